/*
 * Works out the directories the program lives in and writes to. The locations come from
 * /proc/self/exe, from environment variables, from the password database and from the current
 * directory. Directory results end in '/', so a file name can be appended directly, and an empty
 * string means that the place is unknown. The work directory builds on the program-data directory,
 * which may build on the user's home, and each step passes an empty result on.
 */
#include "vomos/Directories.h"

#include "vomos/FileErrors.h"
#include "vomos/FileSystem.h"
#include "vomos/VomLog.h"
#include "win32/Error.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A relative value counts as unset, since its meaning would change with the current directory.
std::string absoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

std::string userHome()
{
    std::string home = absoluteEnv("HOME");
    if (!home.empty())
        return home;
    // getpwuid_r() stores the entry's strings in this buffer, so pw_dir is copied into the
    // returned string before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string parentOf(const std::string& directory)
{
    // directory ends with '/'; its parent is up to the slash before that one.
    if (directory.size() < 2)
        return directory;
    // The search starts before the closing slash: "/opt/app/bin/" has 13 characters, so it starts
    // at index 11, finds the slash at 8 and gives "/opt/app/".
    const std::size_t slash = directory.find_last_of('/', directory.size() - 2);
    return slash == std::string::npos ? directory : directory.substr(0, slash + 1);
}

} // namespace

std::string vosNormaliseDirectory(const std::string& path)
{
    std::string result = path;
    for (char& c : result) {
        if (c == '\\')
            c = '/';
    }
    // An empty path stays empty; with a slash added, an unknown directory would turn into the
    // root.
    if (!result.empty() && result.back() != '/')
        result += '/';
    return result;
}

std::string vosGetInstallDirectory()
{
    char path[PATH_MAX];
    // readlink() writes no terminator, so one byte is held back for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        vomLog("The program's own file could not be found (%s)", std::strerror(errno));
        return {};
    }
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash)
        return {};
    // Cutting after the slash keeps it: "/opt/app/bin/tool" becomes "/opt/app/bin/".
    slash[1] = '\0';
    return path;
}

std::string vosGetProgramFileName()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    path[length] = '\0';
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::string vosGetHomeDirectory()
{
    const std::string install = vosGetInstallDirectory();
    return install.empty() ? install : parentOf(install);
}

std::string vosGetProgramDataDirectory()
{
    std::string base = absoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = userHome();
        if (home.empty()) {
            vomLog("No home directory: the program-data directory is unknown");
            return {};
        }
        base = vosNormaliseDirectory(home) + ".local/share";
    }
    return vosNormaliseDirectory(base) + "vorn/";
}

std::string vosGetWorkDirectory()
{
    const std::string data = vosGetProgramDataDirectory();
    if (data.empty())
        return {};
    const std::string work = data + "work/";
    struct stat info {};
    if (stat(work.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return work;
    const uint32_t error = vosCreateDirectory(work.c_str());
    if (error != VOS_FILE_OK) {
        vomLog("The work directory %s could not be made: %s", work.c_str(), vosFileErrorText(error));
        return {};
    }
    // vosCreateDirectory() asks for mode 0755, so the new directory is narrowed to its owner here.
    // A directory that was already there returned above with its mode unchanged.
    chmod(work.c_str(), 0700);
    return work;
}

std::string vosGetTempPath()
{
    const std::string dir = absoluteEnv("TMPDIR");
    return vosNormaliseDirectory(dir.empty() ? std::string("/tmp") : dir);
}

std::string vosGetCurrentDirectory()
{
    char path[PATH_MAX];
    if (!getcwd(path, sizeof path)) {
        vomLog("The current directory could not be read (%s)", std::strerror(errno));
        return {};
    }
    return vosNormaliseDirectory(path);
}

uint32_t vosGetTempFileName(const std::string& directory, const char* prefix, std::string& name)
{
    name.clear();
    if (directory.empty())
        return VOS_FILE_BAD_NAME;
    std::string pattern = vosNormaliseDirectory(directory) + (prefix ? prefix : "") + "XXXXXX";
    // mkstemp() replaces the X's in place and so needs a writable, terminated buffer. It also
    // creates the file, so on success the name belongs to an existing empty file that the caller
    // has to remove.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        const int error = errno;
        SetLastError(static_cast<DWORD>(error));
        return error == ENOENT ? VOS_FILE_PATH_NOT_FOUND : vosFileErrorFromErrno(error);
    }
    close(fd);
    name = buffer.data();
    return VOS_FILE_OK;
}
