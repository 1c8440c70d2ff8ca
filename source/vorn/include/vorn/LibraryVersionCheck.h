#pragma once
// The version check of one platform library at start-up: a library of the client's own version (6.3.12)
// answers its build number; anything else answers -1.
#include <cstdint>
#include <string>

// A required file of the list of client files: its full path in the install directory when it is there
// (its name of the list mapped to the file next to the program); false, logged, when it is not.
bool LocateRequiredFile(const char* name, std::string& path);

// name: the library; path: where it is, or null to look it up by name; useFileVersion: read the file's
// version record rather than asking the library; quiet: no log line when the version cannot be read.
int32_t CheckAndUpgradeFile(const char* name, const char* path, bool useFileVersion, bool quiet, uint32_t osIdentity,
                            uint32_t fileType);
