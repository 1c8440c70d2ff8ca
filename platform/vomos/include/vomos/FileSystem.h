#pragma once
// Operations on files by name. Each answers 0 or a file error number (vomos/FileErrors.h) and leaves the
// operating system's errno of a failure as the thread's last error.
#include <cstdint>

// Access test modes, as _access takes them.
constexpr uint32_t VOS_ACCESS_EXISTS = 0;
constexpr uint32_t VOS_ACCESS_WRITE = 2;
constexpr uint32_t VOS_ACCESS_READ = 4;
constexpr uint32_t VOS_ACCESS_READ_WRITE = 6;

// Attribute bits. Linux has no hidden or archive bit: a name that begins with '.' reads as hidden, and
// setting either bit is accepted and has no effect.
constexpr uint32_t VOS_ATTR_READONLY = 0x01;
constexpr uint32_t VOS_ATTR_HIDDEN = 0x02;
constexpr uint32_t VOS_ATTR_DIRECTORY = 0x10;
constexpr uint32_t VOS_ATTR_ARCHIVE = 0x20;
constexpr uint32_t VOS_ATTR_NORMAL = 0x80;

// 0 when the file exists and allows the access; 5003 when it is missing in an existing directory, 5028
// when a directory of the path is missing, 5002 when the access is not allowed.
uint32_t vosFileAccess(const char* path, uint32_t mode);
// Deletes a file (not a directory).
uint32_t vosDeleteFile(const char* path);
// Renames within one file system; an existing target is replaced.
uint32_t vosRenameFile(const char* from, const char* to);
// Copies the bytes and the permission bits. The target appears complete or not at all. 5004 when it
// exists and failIfExists is set; 5024 for a copy onto the source itself.
uint32_t vosCopyFile(const char* from, const char* to, bool failIfExists);
uint32_t vosGetFileAttributes(const char* path, uint32_t& attributes);
// Only the read-only bit changes anything: it takes away or gives back the owner's write permission.
uint32_t vosSetFileAttributes(const char* path, uint32_t attributes);
// Creates the directory and every missing one above it; an existing directory is success.
uint32_t vosCreateDirectory(const char* path);
// True when the file starts as an executable image does (ELF) and may be executed by this user.
bool vosFileImageLooksExecutable(const char* path);
