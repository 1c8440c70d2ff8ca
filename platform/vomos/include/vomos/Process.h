#pragma once
// Starting another program. The program gets its arguments as an array, never through a shell, so that
// no text of an argument can change what runs.
#include <cstdint>
#include <string>
#include <vector>

// Starts program (a path) with the arguments after its name, in workingDirectory (null: this one's);
// 0 and the process number in *processId, or the operating system's error number.
uint32_t vosStartProcess(const char* program, const std::vector<std::string>& arguments,
                         const char* workingDirectory, int* processId);
