/*
 * Reads and writes settings kept in ini files, and serves the key=value pairs of the command line
 * as one more section. A typed getter passes through lookUpSetting and lookUp, which picks the
 * source by section, to currentFile, which parses a file again only when stat shows a change; the
 * getter then converts the text or falls back to its default. Writes meet in setInFile, which
 * changes a fresh copy and replaces the file by rename. g_settingsLock guards both the file cache
 * and the command-line list. Command-line settings are found only after vosCommandLineNowSafe has
 * stored them.
 */
#include "vomos/IniSettings.h"

#include "vomos/Directories.h"
#include "vomos/FileSystem.h"
#include "vomos/IniFile.h"
#include "vomos/IniValues.h"
#include "vomos/VomLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The stat fields are those seen just before the content was read, so a file changed between the
// two steps differs at the next look and is read again.
struct CachedFile {
    bool exists = false;
    timespec modified {};
    off_t size = 0;
    ino_t inode = 0;
    IniFile content;
};

// Not recursive: code that holds it must not call lookUp, setInFile or anything else here that
// takes it.
std::mutex g_settingsLock;
std::map<std::string, CachedFile> g_files;                      // by path, under g_settingsLock
// Kept in the order of the arguments, which lookUp relies on to choose between equal keys.
std::vector<std::pair<std::string, std::string>> g_commandLine; // under g_settingsLock

// Building a std::string from a null pointer is undefined, so null becomes the empty string here.
std::string text(const char* value)
{
    return value ? value : "";
}

// Returns true only once read has reported the end of the file with 0. A read interrupted by a
// signal is repeated.
bool readWholeFile(const std::string& path, std::string& content)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char block[8192];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            close(fd);
            return got == 0;
        }
        content.append(block, static_cast<std::size_t>(got));
    }
}

// The file's content as it is now; g_settingsLock is held.
const IniFile& currentFile(const std::string& path)
{
    // A path seen for the first time gets an entry with exists false, so a missing file matches it
    // at once and nothing is parsed. The returned reference holds only while the lock is held,
    // because setInFile erases entries.
    CachedFile& cached = g_files[path];
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // The inode is compared too, so a file put in place by rename, as writeAtomically does, is
    // noticed even when its size and time are the same.
    if (exists == cached.exists &&
        (!exists || (info.st_mtim.tv_sec == cached.modified.tv_sec && info.st_mtim.tv_nsec == cached.modified.tv_nsec &&
                     info.st_size == cached.size && info.st_ino == cached.inode)))
        return cached.content;
    // For a file that has gone the fields return to zero, and an empty text is parsed in place of
    // the old content.
    cached.exists = exists;
    cached.modified = exists ? info.st_mtim : timespec{};
    cached.size = exists ? info.st_size : 0;
    cached.inode = exists ? info.st_ino : 0;
    std::string content;
    if (exists && !readWholeFile(path, content))
        vomLog("The settings file %s could not be read (%s)", path.c_str(), std::strerror(errno));
    cached.content.parse(content);
    return cached.content;
}

// Looks the key up where its section lives: the command line or the ini file.
bool lookUp(const std::string& iniFile, const char* section, const char* key, std::string& value)
{
    if (!section || !key)
        return false;
    std::lock_guard<std::mutex> guard(g_settingsLock);
    if (vosSameName(section, VOS_COMMAND_LINE_SECTION)) {
        // Searched from the back, so the last of several equal keys wins: after mode=a mode=b the
        // key mode gives b. A key that is absent here is not looked for in the ini file.
        for (auto it = g_commandLine.rbegin(); it != g_commandLine.rend(); ++it) {
            if (vosSameName(it->first, key)) {
                value = it->second;
                return true;
            }
        }
        return false;
    }
    return currentFile(iniFile).get(section, key, value);
}

// When given, found is written in both cases. It tells whether the key was present, not whether a
// getter could make sense of its value.
bool lookUpSetting(const char* section, const char* key, std::string& value, bool logValue, bool* found)
{
    const bool present = lookUp(getIniFileName(), section, key, value);
    if (found)
        *found = present;
    if (present && logValue)
        vomInfo("Setting [%s] %s = %s", section, key, value.c_str());
    return present;
}

void logUnreadable(const char* section, const char* key, const std::string& value, const char* kind)
{
    vomLog("Setting [%s] %s: \"%s\" is not %s; the default is used", section, key, value.c_str(), kind);
}

// Copies what fits and always terminates it, returning the length without the terminator: "hello"
// into 4 bytes gives "hel" and 3. A null or zero-sized buffer is left alone and gives 0.
std::size_t copyCut(const std::string& value, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    const std::size_t length = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    return length;
}

// Writes the whole file beside the old one and renames it over, keeping the old file's permissions.
bool writeAtomically(const std::string& path, const std::string& content)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    // A path directly under the root, such as /a.ini, leaves an empty directory name, and there is
    // nothing to make.
    if (slash != std::string::npos && !directory.empty() && vosCreateDirectory(directory.c_str()) != 0) {
        vomLog("The settings directory %s could not be made", directory.c_str());
        return false;
    }
    // The temporary file stands in the target's own directory because rename cannot cross file
    // systems. mkstemp overwrites the six X in place, so staging holds the real name afterwards.
    std::string staging = path + ".XXXXXX";
    const int fd = mkstemp(staging.data());
    if (fd < 0) {
        vomLog("The settings file %s could not be written (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat old {};
    // mkstemp opens the file to its owner alone, so the mode has to be set. The mask drops the
    // file type bits from st_mode; a file that is new gets 0644.
    fchmod(fd, stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    std::size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than it was offered, so done advances by what was taken and the
    // rest is offered again. A result of 0 counts as a failure, which keeps the loop from
    // spinning.
    while (ok && done < content.size()) {
        const ssize_t put = write(fd, content.data() + done, content.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        ok = put > 0;
        if (ok)
            done += static_cast<std::size_t>(put);
    }
    // Flushed before the rename, so that the final name does not come to stand for data that has
    // not reached the disk.
    ok = ok && fsync(fd) == 0;
    const int error = errno;
    close(fd);
    if (ok && rename(staging.c_str(), path.c_str()) != 0) {
        ok = false;
    }
    // Up to a successful rename the old file has not been touched, so a failure costs only the
    // temporary one.
    if (!ok) {
        vomLog("The settings file %s could not be written (%s)", path.c_str(), std::strerror(error ? error : errno));
        unlink(staging.c_str());
    }
    return ok;
}

bool setInFile(const std::string& path, const char* section, const char* key, const char* value)
{
    if (!section || !key || !vosValidIniName(section) || !vosValidIniName(key)) {
        vomLog("Setting not written: a section or key name is not valid");
        return false;
    }
    // lookUp answers this section from the command line, so a value written to the file under it
    // would not be found again.
    if (vosSameName(section, VOS_COMMAND_LINE_SECTION))
        return false;
    std::lock_guard<std::mutex> guard(g_settingsLock);
    // Read fresh from the disk, so that another writer's change is kept.
    g_files.erase(path);
    // A copy is changed, not the cached entry, so the cache does not hold a value that the disk
    // may fail to receive.
    IniFile file = currentFile(path);
    file.set(section, key, text(value));
    const bool ok = writeAtomically(path, file.text());
    // Dropped whether or not the write worked, so the next look-up takes its content from the
    // disk.
    g_files.erase(path);
    return ok;
}

// The profile file for a caller's name, or empty when the name is refused.
std::string profileFile(const char* file)
{
    const std::string ini = getIniFileName();
    if (!file || !*file)
        return ini;
    const std::string name(file);
    // Without separators or dot names, the result stays in the directory of the main ini file.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..") {
        vomLog("Profile file refused: only a plain file name is taken (%s)", file);
        return {};
    }
    // The slash is kept by the + 1: with conf/vorn.ini, the name a.ini becomes conf/a.ini. Without
    // a slash the name is used as it is.
    const std::size_t slash = ini.find_last_of('/');
    return (slash == std::string::npos ? std::string() : ini.substr(0, slash + 1)) + name;
}

// Writes the names one after another, each with its terminator, and one more terminator after the
// last. The result counts the names' terminators but not the final one. With size 8, "ab" and
// "cdef" become ab\0cde\0\0 and the result is 7: the second name is cut to the 3 bytes of room
// left.
std::size_t copyNameList(const std::vector<std::string>& names, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    // Room is kept for the list's second terminator.
    std::size_t at = 0;
    for (const std::string& name : names) {
        // Stops unless at least one character and its terminator still fit before the byte
        // reserved for the final terminator.
        if (at + 1 >= size - 1)
            break;
        const std::size_t room = size - 1 - at - 1;
        const std::size_t length = name.size() < room ? name.size() : room;
        std::memcpy(buffer + at, name.data(), length);
        at += length;
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    return at;
}

} // namespace

// The first match wins: the VORN_INI variable, an existing vorn.ini in the current directory, the
// XDG configuration directory, then .config under HOME. If none applies, the name in the current
// directory is returned although no file is there. It is worked out on each call, so a change of
// environment or directory can switch files.
std::string getIniFileName()
{
    const char* fromEnvironment = std::getenv("VORN_INI");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    if (vosFileAccess("vorn.ini", VOS_ACCESS_EXISTS) == 0)
        return vosGetCurrentDirectory() + "vorn.ini";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only absolute paths are taken from this variable and from HOME; an empty or relative value
    // falls through to the next choice.
    if (config && config[0] == '/')
        return vosNormaliseDirectory(config) + "vorn/vorn.ini";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return vosNormaliseDirectory(home) + ".config/vorn/vorn.ini";
    return vosGetCurrentDirectory() + "vorn.ini";
}

bool vosIsConfigurationReady()
{
    const std::string name = getIniFileName();
    // Having no file counts as ready, since the getters then work from their defaults. Only a file
    // that exists but is not a regular, readable one gives false.
    if (vosFileAccess(name.c_str(), VOS_ACCESS_EXISTS) != 0)
        return true;
    struct stat info {};
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(name.c_str(), R_OK) == 0;
}

std::string getIniFileStringParam(const char* section, const char* key, const char* defaultValue, bool logValue,
                                  bool* found)
{
    std::string value;
    if (!lookUpSetting(section, key, value, logValue, found))
        return text(defaultValue);
    return value;
}

// The result is the length after cutting, so a caller cannot tell from it alone that the value was
// longer.
std::size_t getIniFileStringParam(const char* section, const char* key, const char* defaultValue, char* buffer,
                                  std::size_t size, bool logValue, bool* found)
{
    return copyCut(getIniFileStringParam(section, key, defaultValue, logValue, found), buffer, size);
}

bool getIniFileBooleanParam(const char* section, const char* key, bool defaultValue, bool logValue, bool* found)
{
    std::string value;
    if (!lookUpSetting(section, key, value, logValue, found))
        return defaultValue;
    bool result = defaultValue;
    // An unreadable value is logged and replaced by the default, while found stays true because
    // the key was there.
    if (!vosParseIniBoolean(value, result)) {
        logUnreadable(section, key, value, "a boolean");
        return defaultValue;
    }
    return result;
}

int32_t getIniFileIntegerParam(const char* section, const char* key, int32_t defaultValue, bool logValue, bool* found)
{
    std::string value;
    if (!lookUpSetting(section, key, value, logValue, found))
        return defaultValue;
    int32_t result = defaultValue;
    // A number beyond 32 bits does not end here: vosParseIniInteger clamps it and returns true.
    if (!vosParseIniInteger(value, result)) {
        logUnreadable(section, key, value, "a number");
        return defaultValue;
    }
    return result;
}

uint64_t getIniFileSizeParam(const char* section, const char* key, uint64_t defaultValue, bool logValue, bool* found)
{
    std::string value;
    if (!lookUpSetting(section, key, value, logValue, found))
        return defaultValue;
    uint64_t result = defaultValue;
    if (!vosParseIniSize(value, result)) {
        logUnreadable(section, key, value, "a size");
        return defaultValue;
    }
    return result;
}

// A null value is stored as an empty one; it does not remove the key.
bool setIniStringParam(const char* section, const char* key, const char* value)
{
    return setInFile(getIniFileName(), section, key, value);
}

bool setIniBooleanParam(const char* section, const char* key, bool value)
{
    return setInFile(getIniFileName(), section, key, value ? "true" : "false");
}

// Copies the value of oldKey to newKey when only oldKey is present, and leaves oldKey in the file.
// False means either that there was nothing to carry over or that the write failed.
bool vosMaintainIniFile(const char* section, const char* oldKey, const char* newKey)
{
    if (!section || !oldKey || !newKey || vosSameName(section, VOS_COMMAND_LINE_SECTION))
        return false;
    const std::string path = getIniFileName();
    std::string value;
    {
        // The block ends the lock before setInFile takes the same mutex, which would otherwise
        // deadlock. For that reason value is a copy that outlives the block.
        std::lock_guard<std::mutex> guard(g_settingsLock);
        const IniFile& content = currentFile(path);
        std::string present;
        if (!content.get(section, oldKey, value) || content.get(section, newKey, present))
            return false;
    }
    return setInFile(path, section, newKey, value.c_str());
}

// Without a section the buffer receives the list of section names, and without a key the key names
// of that section, both in the form copyNameList writes. This path goes straight to the file and
// does not consult the command line.
std::size_t vosGetProfileString(const char* file, const char* section, const char* key, const char* defaultValue,
                                char* buffer, std::size_t size)
{
    const std::string path = profileFile(file);
    if (path.empty())
        return copyCut(text(defaultValue), buffer, size);
    std::string value;
    {
        std::lock_guard<std::mutex> guard(g_settingsLock);
        const IniFile& content = currentFile(path);
        if (!section || !*section)
            return copyNameList(content.sectionNames(), buffer, size);
        if (!key || !*key)
            return copyNameList(content.keyNames(section), buffer, size);
        if (!content.get(section, key, value))
            value = text(defaultValue);
    }
    return copyCut(value, buffer, size);
}

bool vosSaveProfileString(const char* file, const char* section, const char* key, const char* value)
{
    const std::string path = profileFile(file);
    if (path.empty())
        return false;
    return setInFile(path, section, key, value);
}

// Replaces the whole stored list. The pairs are built first, so the lock is held only for the
// move.
void vosCommandLineNowSafe(int argc, const char* const* argv)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 1; argv && i < argc; ++i) {
        const char* argument = argv[i] ? argv[i] : "";
        if (std::strncmp(argument, "--", 2) == 0)
            argument += 2;
        else if (argument[0] == '-' || argument[0] == '/')
            argument += 1;
        // Split at the first equals sign, so the value may contain more of them: --path=a=b gives
        // the key path and the value a=b. An argument with nothing before the sign is skipped.
        const char* equals = std::strchr(argument, '=');
        if (!equals || equals == argument) {
            vomInfo("Command-line argument %d is not key=value and is ignored", i);
            continue;
        }
        pairs.emplace_back(std::string(argument, static_cast<std::size_t>(equals - argument)), std::string(equals + 1));
    }
    std::lock_guard<std::mutex> guard(g_settingsLock);
    g_commandLine = std::move(pairs);
}

// Rebuilds the stored pairs as key=value in their order. Leading dashes or slashes are gone,
// ignored arguments are absent, and repeated keys all appear.
std::vector<std::string> vosGetCommandLineArguments()
{
    std::lock_guard<std::mutex> guard(g_settingsLock);
    std::vector<std::string> arguments;
    arguments.reserve(g_commandLine.size());
    for (const auto& pair : g_commandLine)
        arguments.push_back(pair.first + "=" + pair.second);
    return arguments;
}
