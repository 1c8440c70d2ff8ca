#pragma once
// The version check of one platform library at start-up: a library of the client's own version (6.3.12)
// answers its build number; anything else answers -1.
#include <cstdint>

// name: the library; path: where it is, or null to look it up by name; useFileVersion: read the file's
// version record rather than asking the library; quiet: no log line when the version cannot be read.
int32_t CheckAndUpgradeFile(const char* name, const char* path, bool useFileVersion, bool quiet, uint32_t osIdentity,
                            uint32_t fileType);
