#pragma once
// Error numbers of the file family. 0 is success; every failure of a file, find or directory operation
// answers one of these, and the operating system's own error (errno) stays available beside it.
#include <cstdint>

constexpr uint32_t VOS_FILE_OK = 0;
constexpr uint32_t VOS_FILE_ERROR = 5001;            // any failure without a more precise number
constexpr uint32_t VOS_FILE_ACCESS_DENIED = 5002;    // permissions, or a read-only file opened to write
constexpr uint32_t VOS_FILE_NOT_FOUND = 5003;        // the file does not exist (its directory does)
constexpr uint32_t VOS_FILE_EXISTS = 5004;           // the file exists and must not be replaced
constexpr uint32_t VOS_FILE_IS_DIRECTORY = 5005;     // a directory where a file was wanted
constexpr uint32_t VOS_FILE_TOO_MANY_OPEN = 5006;    // the process or system has no file handle left
constexpr uint32_t VOS_FILE_DISK_FULL = 5007;        // no room left on the device (or quota)
constexpr uint32_t VOS_FILE_LOCKED = 5008;           // the file is busy (a running program, a held lock)
constexpr uint32_t VOS_FILE_READ_FAILED = 5009;      // an input/output error while reading
constexpr uint32_t VOS_FILE_WRITE_FAILED = 5010;     // an input/output error while writing
constexpr uint32_t VOS_FILE_NAME_TOO_LONG = 5011;    // a name or path beyond the system's limits
constexpr uint32_t VOS_FILE_NOT_PLAIN = 5012;        // not a regular file (device, pipe, socket)
constexpr uint32_t VOS_FILE_BAD_NAME = 5013;         // an empty or malformed name
constexpr uint32_t VOS_FILE_NOT_OPEN = 5014;         // the file object holds no open file
constexpr uint32_t VOS_FILE_ALREADY_OPEN = 5015;     // open on a file object that is open already
constexpr uint32_t VOS_FILE_NOT_READABLE = 5016;     // read on a file opened for writing only
constexpr uint32_t VOS_FILE_NOT_WRITABLE = 5017;     // write on a file opened for reading only
constexpr uint32_t VOS_FILE_BAD_POSITION = 5018;     // a seek before the start or beyond the limits
constexpr uint32_t VOS_FILE_READ_ONLY_FS = 5019;     // the file system is mounted read-only
constexpr uint32_t VOS_FILE_NO_MEMORY = 5020;        // the system had no memory for the operation
constexpr uint32_t VOS_FILE_END_OF_FILE = 5021;      // nothing was read: the end of the file
constexpr uint32_t VOS_FILE_BAD_ARGUMENT = 5022;     // an open mode, share mode or argument not known
constexpr uint32_t VOS_FILE_TIMES_FAILED = 5023;     // the file's times could not be read or set
constexpr uint32_t VOS_FILE_SAME_FILE = 5024;        // a copy onto itself
constexpr uint32_t VOS_FILE_DIR_NOT_EMPTY = 5025;    // a directory to remove still holds entries
constexpr uint32_t VOS_FILE_CROSS_DEVICE = 5026;     // a rename across file systems
constexpr uint32_t VOS_FILE_NO_MORE_FILES = 5027;    // a directory enumeration has run to its end
constexpr uint32_t VOS_FILE_PATH_NOT_FOUND = 5028;   // a directory on the path does not exist
constexpr uint32_t VOS_FILE_ATTRIBUTES_FAILED = 5029; // the file's attributes could not be set
constexpr uint32_t VOS_FILE_SHARING_VIOLATION = 5030; // another opener holds the file in a conflicting share mode

// The file error for an errno value (0 gives 0, an unknown one VOS_FILE_ERROR).
uint32_t vosFileErrorFromErrno(int osError);
// A short English text for a file error number; "Unknown file error" for another number.
const char* vosFileErrorText(uint32_t error);
