#pragma once
// The program's settings: the ini file and, as the section "VornCommandLine", the command line.
//
// Every reader takes (section, key, default) and answers the default when the key is absent; a value it
// cannot read gives the default too, with a log line. logValue asks for an info line naming the value that
// a found key gave. found, when given, tells whether the key was there. Reads may come from any thread.
// The file is read again when it has changed on the disk since the last read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* VOS_COMMAND_LINE_SECTION = "VornCommandLine";

// $VORN_INI when set; else vorn.ini of the current directory when that exists; else
// $XDG_CONFIG_HOME/vorn/vorn.ini (~/.config/vorn/vorn.ini). A missing file is no error.
std::string getIniFileName();
// False when the ini file exists but cannot be read (the program then reports 125 with its name); a
// missing file is ready: every setting has its default.
bool vosIsConfigurationReady();

std::string getIniFileStringParam(const char* section, const char* key, const char* defaultValue,
                                  bool logValue = false, bool* found = nullptr);
// Into a caller's buffer: a longer value is cut to size - 1 bytes and always terminated. Answers the bytes
// copied, without the terminator.
std::size_t getIniFileStringParam(const char* section, const char* key, const char* defaultValue, char* buffer,
                                  std::size_t size, bool logValue = false, bool* found = nullptr);
bool getIniFileBooleanParam(const char* section, const char* key, bool defaultValue, bool logValue = false,
                            bool* found = nullptr);
int32_t getIniFileIntegerParam(const char* section, const char* key, int32_t defaultValue, bool logValue = false,
                               bool* found = nullptr);
// Sizes with metric units of 1024 (vomos/IniValues.h): "64K" is 65536.
uint64_t getIniFileSizeParam(const char* section, const char* key, uint64_t defaultValue, bool logValue = false,
                             bool* found = nullptr);

// Write the key back into the ini file, replaced whole and at once (a temporary file renamed over it), so
// that a reader never sees half a file. False for the command-line section, for a name the syntax cannot
// hold, or when the file cannot be written (logged).
bool setIniStringParam(const char* section, const char* key, const char* value);
bool setIniBooleanParam(const char* section, const char* key, bool value);
// Carries a setting over from the key an older release used: when the ini file's section has oldKey and
// not yet newKey, newKey is written with oldKey's value (oldKey stays, for an older program on the same
// file). Answers true when it wrote the value.
bool vosMaintainIniFile(const char* section, const char* oldKey, const char* newKey);

// Profile strings of a named ini file: an empty or null file means the program's ini file. Other files
// are taken by plain name only, in the directory of the program's ini file: a name with a directory part
// is refused, so that no caller reaches a file elsewhere. With an empty section the answer is the list of
// section names, with an empty key the list of the section's keys: each name ends with a nul and the list
// with a second one. Text beyond the buffer is cut and still terminated. Answers the bytes copied without
// the final terminator.
std::size_t vosGetProfileString(const char* file, const char* section, const char* key, const char* defaultValue,
                                char* buffer, std::size_t size);
bool vosSaveProfileString(const char* file, const char* section, const char* key, const char* value);

// Makes the command line readable as the section "VornCommandLine": every argument key=value, a leading
// '-', "--" or '/' dropped, keys without regard to case, the last of equal keys counting. Another argument
// is ignored (logged by its position). A later call replaces the earlier command line.
void vosCommandLineNowSafe(int argc, const char* const* argv);
// The command line as it was made readable: each argument as key=value, in order.
std::vector<std::string> vosGetCommandLineArguments();
