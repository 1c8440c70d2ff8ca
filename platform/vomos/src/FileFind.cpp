/*
 * Lists the entries of a directory whose names match a wildcard pattern. findFirst() opens the
 * directory, stores path and pattern and hands over to findNext(), which reads on until a name
 * fits. The open directory is the state between calls; it is closed at the end of the listing,
 * after a read error, by a new findFirst() or by the destructor. Entries come in readdir() order,
 * and "." and ".." are reported when they match.
 */
#include "vomos/FileFind.h"

#include "vomos/FileErrors.h"
#include "vomos/FileSystem.h"
#include "win32/Error.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

bool VosFindData::isDirectory() const
{
    return (attributes & VOS_ATTR_DIRECTORY) != 0;
}

bool vosMatchFilePattern(const char* pattern, const char* name)
{
    if (!pattern || !name)
        return false;
    // As on Windows, "*.*" also takes names without a dot, which the general match below would
    // reject.
    if (std::strcmp(pattern, "*.*") == 0)
        return true;
    // Iterative match with one back-track point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (star) {
            // On a mismatch the last '*' swallows one more character. With "*ab" and "aab", 'b'
            // fails against the second 'a', so matching restarts there with "ab" and succeeds.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

VosFindFile::~VosFindFile()
{
    close();
}

void VosFindFile::close()
{
    if (m_dir)
        closedir(static_cast<DIR*>(m_dir));
    m_dir = nullptr;
}

uint32_t VosFindFile::findFirst(const char* directory, const char* pattern, VosFindData& data)
{
    close();
    if (!directory || !*directory)
        return VOS_FILE_BAD_NAME;
    DIR* dir = opendir(directory);
    if (!dir) {
        SetLastError(static_cast<DWORD>(errno));
        return errno == ENOENT ? VOS_FILE_PATH_NOT_FOUND : vosFileErrorFromErrno(errno);
    }
    m_dir = dir;
    m_directory = directory;
    if (m_directory.back() != '/')
        m_directory += '/';
    m_pattern = pattern && *pattern ? pattern : "*";
    return findNext(data);
}

uint32_t VosFindFile::findNext(VosFindData& data)
{
    if (!m_dir)
        return VOS_FILE_NO_MORE_FILES;
    for (;;) {
        // readdir() returns null both at the end and on failure; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        const dirent* entry = readdir(static_cast<DIR*>(m_dir));
        if (!entry) {
            // Saved first, as closing the directory can change errno.
            const int error = errno;
            close();
            return error == 0 ? VOS_FILE_NO_MORE_FILES : vosFileErrorFromErrno(error);
        }
        if (!vosMatchFilePattern(m_pattern.c_str(), entry->d_name))
            continue;
        data = VosFindData{};
        data.name = entry->d_name;
        // An entry that vanished since the listing still counts; its details stay empty.
        struct stat info {};
        const std::string full = m_directory + entry->d_name;
        // stat() follows links, so a link shows the size and time of its target.
        if (stat(full.c_str(), &info) == 0) {
            data.size = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
            data.modified = info.st_mtim.tv_sec;
        }
        vosGetFileAttributes(full.c_str(), data.attributes);
        return VOS_FILE_OK;
    }
}
