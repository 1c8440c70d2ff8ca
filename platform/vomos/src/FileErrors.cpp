/*
 * Translates errno values into the platform's file error codes, and those codes into English text
 * for messages. A failed system call is first folded into a code, which can later be turned into
 * words. Several errno values share one code, so the exact cause cannot be regained from it.
 */
#include "vomos/FileErrors.h"

#include <cerrno>

// The value comes in as an argument, so callers have to take errno before another call can change
// it. Zero gives VOS_FILE_OK, which means a lost errno would read as success.
uint32_t vosFileErrorFromErrno(int osError)
{
    switch (osError) {
    case 0:
        return VOS_FILE_OK;
    case EACCES:
    case EPERM:
        return VOS_FILE_ACCESS_DENIED;
    case ENOENT:
        return VOS_FILE_NOT_FOUND;
    // ENOENT alone does not tell whether the file or its directory is missing. Callers that know
    // it is the directory choose VOS_FILE_PATH_NOT_FOUND themselves or, like vosFileAccess(), pass
    // ENOTDIR.
    case ENOTDIR:
        return VOS_FILE_PATH_NOT_FOUND;
    case EEXIST:
        return VOS_FILE_EXISTS;
    case EISDIR:
        return VOS_FILE_IS_DIRECTORY;
    case EMFILE:
    case ENFILE:
        return VOS_FILE_TOO_MANY_OPEN;
    case ENOSPC:
    case EDQUOT:
    // An exhausted quota and a file over the size limit count as a full disk, because in each case
    // no more can be written.
    case EFBIG:
        return VOS_FILE_DISK_FULL;
    case EBUSY:
    case ETXTBSY:
        return VOS_FILE_LOCKED;
    case ENAMETOOLONG:
    case ELOOP:
        return VOS_FILE_NAME_TOO_LONG;
    case EROFS:
        return VOS_FILE_READ_ONLY_FS;
    case ENOMEM:
        return VOS_FILE_NO_MEMORY;
    case EINVAL:
        return VOS_FILE_BAD_ARGUMENT;
    case ENOTEMPTY:
        return VOS_FILE_DIR_NOT_EMPTY;
    case EXDEV:
        return VOS_FILE_CROSS_DEVICE;
    // On Linux this is the same number as EAGAIN, so a separate case for EAGAIN would not compile.
    // A non-blocking flock() reports a conflicting lock this way.
    case EWOULDBLOCK:
        return VOS_FILE_SHARING_VIOLATION;
    case ENXIO:
    case ENODEV:
        return VOS_FILE_NOT_PLAIN;
    default:
        return VOS_FILE_ERROR;
    }
}

// Returns string literals and never null, so the result can go straight into a "%s" and must not
// be freed. A new code needs a case here, or it shows as unknown.
const char* vosFileErrorText(uint32_t error)
{
    switch (error) {
    case VOS_FILE_OK: return "No error";
    case VOS_FILE_ERROR: return "The file operation failed";
    case VOS_FILE_ACCESS_DENIED: return "Access denied";
    case VOS_FILE_NOT_FOUND: return "File not found";
    case VOS_FILE_EXISTS: return "The file already exists";
    case VOS_FILE_IS_DIRECTORY: return "The name is a directory";
    case VOS_FILE_TOO_MANY_OPEN: return "Too many open files";
    case VOS_FILE_DISK_FULL: return "The disk is full";
    case VOS_FILE_LOCKED: return "The file is in use";
    case VOS_FILE_READ_FAILED: return "Read error";
    case VOS_FILE_WRITE_FAILED: return "Write error";
    case VOS_FILE_NAME_TOO_LONG: return "The file name is too long";
    case VOS_FILE_NOT_PLAIN: return "Not a plain file";
    case VOS_FILE_BAD_NAME: return "Invalid file name";
    case VOS_FILE_NOT_OPEN: return "The file is not open";
    case VOS_FILE_ALREADY_OPEN: return "The file is already open";
    case VOS_FILE_NOT_READABLE: return "The file is not open for reading";
    case VOS_FILE_NOT_WRITABLE: return "The file is not open for writing";
    case VOS_FILE_BAD_POSITION: return "Invalid file position";
    case VOS_FILE_READ_ONLY_FS: return "The file system is read-only";
    case VOS_FILE_NO_MEMORY: return "Not enough memory";
    case VOS_FILE_END_OF_FILE: return "End of file";
    case VOS_FILE_BAD_ARGUMENT: return "Invalid argument";
    case VOS_FILE_TIMES_FAILED: return "The file times could not be read or set";
    case VOS_FILE_SAME_FILE: return "Source and target are the same file";
    case VOS_FILE_DIR_NOT_EMPTY: return "The directory is not empty";
    case VOS_FILE_CROSS_DEVICE: return "Source and target are on different devices";
    case VOS_FILE_NO_MORE_FILES: return "No more files";
    case VOS_FILE_PATH_NOT_FOUND: return "Path not found";
    case VOS_FILE_ATTRIBUTES_FAILED: return "The file attributes could not be set";
    case VOS_FILE_SHARING_VIOLATION: return "The file is opened by another in a conflicting share mode";
    default: return "Unknown file error";
    }
}
