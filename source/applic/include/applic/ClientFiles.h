#pragma once
// File operations of the client-file download and the library checks: finding a file in a tree,
// deleting with retries, starting a program, and the conversions between file times and the platform's
// time stamps.
#include <cstdint>
#include <string>
#include <vector>

#include "general/TimeStamp.h"

// Looks for a file of that name (case ignored) in directory and its subdirectories, depth first; the
// first found gives its full path.
bool FindFileInTree(const std::string& directory, const char* name, std::string& path);
// true when the file is gone (or never was). After the tries, asks the user whether to try again (not in
// unattended mode, where the failure is only logged).
bool DeleteFileWithRetry(const char* path, int32_t tries, int32_t pauseMs);
// Starts the program with the argument array in the working directory; 0 or the system's error number.
// Linux has no elevation to ask for: a program that may not run here fails with its error.
uint32_t RunElevated(const char* program, const std::vector<std::string>& arguments, const char* workingDirectory);
// A file's time (seconds since 1970 UTC) as a local time stamp (days since 1970 and milliseconds of the
// day), and back.
TimeStamp LocalStampFromFileTime(int64_t seconds);
int64_t FileTimeFromLocalStamp(const TimeStamp& stamp);
