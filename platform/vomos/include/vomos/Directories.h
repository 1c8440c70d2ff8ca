#pragma once
// The program's directories. Every answer is an absolute path that ends with '/', or empty when the
// directory cannot be determined (the reason is logged).
#include <cstdint>
#include <string>

// The directory of the program file (/proc/self/exe).
std::string vosGetInstallDirectory();
// The program file's own name, without its directory; empty when it cannot be read.
std::string vosGetProgramFileName();
// The installation's home: the directory above the install directory.
std::string vosGetHomeDirectory();
// $XDG_DATA_HOME/vorn/, else ~/.local/share/vorn/ (a relative XDG_DATA_HOME is ignored, as XDG says).
std::string vosGetProgramDataDirectory();
// "work/" under the program-data directory, created (mode 0700) when it is missing.
std::string vosGetWorkDirectory();
// $TMPDIR when it is an absolute path, else /tmp/.
std::string vosGetTempPath();
std::string vosGetCurrentDirectory();
// Backslashes become '/', and a non-empty path gets one trailing '/'.
std::string vosNormaliseDirectory(const std::string& path);
// Creates a new empty file "<directory><prefix>XXXXXX" with a unique tail and answers its path in name;
// 0 or a file error number.
uint32_t vosGetTempFileName(const std::string& directory, const char* prefix, std::string& name);
