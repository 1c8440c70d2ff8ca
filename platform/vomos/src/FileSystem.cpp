/*
 * Wraps POSIX calls for testing, deleting, renaming and copying files, for attributes and for
 * making directories, and reports the outcome as platform codes. Functions that return a code
 * answer a null or empty path with VOS_FILE_BAD_NAME before any system call. Failed system calls
 * mostly go through failWith(), which keeps the raw errno as the last error beside the coarser
 * code. Attributes are not stored anywhere; they are derived from the file's type, access rights
 * and name.
 */
#include "vomos/FileSystem.h"

#include "vomos/FileErrors.h"
#include "vomos/VOSBasicFile.h"
#include "win32/Error.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

uint32_t failWith(int osError)
{
    SetLastError(static_cast<DWORD>(osError));
    return vosFileErrorFromErrno(osError);
}

// The directory part of a path, "." when it has none.
std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // For "/file" the general cut would leave an empty string instead of the root.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

uint32_t vosFileAccess(const char* path, uint32_t mode)
{
    if (!path || !*path)
        return VOS_FILE_BAD_NAME;
    // F_OK is 0, so a mode with neither bit tests only that the file exists.
    int how = F_OK;
    if (mode & VOS_ACCESS_WRITE)
        how |= W_OK;
    if (mode & VOS_ACCESS_READ)
        how |= R_OK;
    if (access(path, how) == 0)
        return VOS_FILE_OK;
    const int error = errno;
    // ENOENT is split in two here: if the parent directory exists, the file is missing; if not,
    // ENOTDIR makes the result VOS_FILE_PATH_NOT_FOUND. The last error then holds ENOTDIR too.
    if (error == ENOENT && !isDirectory(directoryOf(path)))
        return failWith(ENOTDIR);
    return failWith(error);
}

uint32_t vosDeleteFile(const char* path)
{
    if (!path || !*path)
        return VOS_FILE_BAD_NAME;
    if (unlink(path) != 0)
        return failWith(errno);
    return VOS_FILE_OK;
}

uint32_t vosRenameFile(const char* from, const char* to)
{
    if (!from || !*from || !to || !*to)
        return VOS_FILE_BAD_NAME;
    // rename() replaces an existing target and cannot cross file systems; that case comes back as
    // VOS_FILE_CROSS_DEVICE.
    if (rename(from, to) != 0)
        return failWith(errno);
    return VOS_FILE_OK;
}

uint32_t vosCopyFile(const char* from, const char* to, bool failIfExists)
{
    if (!from || !*from || !to || !*to)
        return VOS_FILE_BAD_NAME;
    struct stat source {};
    if (stat(from, &source) != 0)
        return failWith(errno);
    if (!S_ISREG(source.st_mode))
        return VOS_FILE_NOT_PLAIN;
    struct stat target {};
    const bool targetExists = stat(to, &target) == 0;
    // Device and inode identify a file whatever its spelling, so links to the source are caught
    // too. This test comes before failIfExists, so copying a file onto itself gives
    // VOS_FILE_SAME_FILE either way.
    if (targetExists && target.st_dev == source.st_dev && target.st_ino == source.st_ino)
        return VOS_FILE_SAME_FILE;
    if (targetExists && failIfExists)
        return VOS_FILE_EXISTS;

    VOSBasicFile input;
    uint32_t error = input.open(from, VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ, VOS_FILE_SHARE_ANY, 0);
    if (error != VOS_FILE_OK)
        return error;
    // Written beside the target and renamed over it, so that no reader sees half a file.
    std::string staging = std::string(to) + ".vorncopy-" + std::to_string(getpid());
    // The process id in the staging name keeps two processes copying to one target apart. Staging
    // in the target's directory avoids a rename between file systems.
    VOSBasicFile output;
    error = output.open(staging.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_ANY,
                        VOS_FILE_CREATE | VOS_FILE_TRUNCATE);
    if (error != VOS_FILE_OK)
        return error;
    char block[65536];
    for (;;) {
        std::size_t done = 0;
        error = input.read(block, sizeof block, done);
        if (error != VOS_FILE_OK || done == 0)
            break;
        error = output.write(block, done);
        if (error != VOS_FILE_OK)
            break;
    }
    // The commit has to succeed before the rename, so that a failure here leaves the old target in
    // place.
    if (error == VOS_FILE_OK)
        error = output.commit();
    output.close();
    // The mode is set before the rename, so the target never appears under its name with other
    // permissions. The mask 07777 drops the file type and keeps the permission and special bits.
    if (error == VOS_FILE_OK && chmod(staging.c_str(), source.st_mode & 07777) != 0)
        error = failWith(errno);
    if (error == VOS_FILE_OK && rename(staging.c_str(), to) != 0)
        error = failWith(errno);
    if (error != VOS_FILE_OK)
        unlink(staging.c_str());
    return error;
}

uint32_t vosGetFileAttributes(const char* path, uint32_t& attributes)
{
    attributes = 0;
    if (!path || !*path)
        return VOS_FILE_BAD_NAME;
    struct stat info {};
    if (stat(path, &info) != 0)
        return failWith(errno);
    if (S_ISDIR(info.st_mode))
        attributes |= VOS_ATTR_DIRECTORY;
    // access() judges for the real user of this process, so the same file can be read-only for one
    // user and not for another.
    if (access(path, W_OK) != 0)
        attributes |= VOS_ATTR_READONLY;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        attributes |= VOS_ATTR_HIDDEN;
    // VOS_ATTR_NORMAL stands alone: it is set only when no other attribute applies.
    if (attributes == 0)
        attributes = VOS_ATTR_NORMAL;
    return VOS_FILE_OK;
}

uint32_t vosSetFileAttributes(const char* path, uint32_t attributes)
{
    if (!path || !*path)
        return VOS_FILE_BAD_NAME;
    struct stat info {};
    if (stat(path, &info) != 0)
        return failWith(errno);
    // Only the read-only attribute has an effect. Setting it turns 0644 into 0444; clearing it
    // gives write permission back to the owner alone, so 0664 ends as 0644 after both steps.
    mode_t mode = info.st_mode & 07777;
    if (attributes & VOS_ATTR_READONLY)
        mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    if (mode != (info.st_mode & 07777) && chmod(path, mode) != 0) {
        SetLastError(static_cast<DWORD>(errno));
        return VOS_FILE_ATTRIBUTES_FAILED;
    }
    return VOS_FILE_OK;
}

uint32_t vosCreateDirectory(const char* path)
{
    if (!path || !*path)
        return VOS_FILE_BAD_NAME;
    const std::string whole(path);
    // Makes each level in turn: "/a/b" yields "/a" at position 2 and "/a/b" at 4. Starting at 1
    // skips the leading slash, which would give an empty part.
    for (std::size_t at = 1; at <= whole.size(); ++at) {
        if (at != whole.size() && whole[at] != '/')
            continue;
        const std::string part = whole.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return failWith(errno);
    }
    // EEXIST was accepted above for levels already there, but a plain file gives it too, so the
    // final path is checked.
    if (!isDirectory(whole))
        return failWith(ENOTDIR);
    return VOS_FILE_OK;
}

bool vosFileImageLooksExecutable(const char* path)
{
    if (!path || !*path || access(path, X_OK) != 0)
        return false;
    VOSBasicFile file;
    if (file.open(path, VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ, VOS_FILE_SHARE_ANY, 0) != VOS_FILE_OK)
        return false;
    if (file.kind() != VOS_FILE_IS_PLAIN_KIND)
        return false;
    unsigned char magic[4] = {};
    if (file.readExactly(magic, sizeof magic) != VOS_FILE_OK)
        return false;
    // These four bytes open every ELF image. A script is therefore turned down even when it has
    // execute permission.
    return magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}
