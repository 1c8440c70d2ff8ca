#pragma once
// A file opened by name, read and written in place. Every operation answers 0 or a file error number
// (vomos/FileErrors.h); the operating system's errno of the last failure stays in lastOsError().
#include <cstddef>
#include <cstdint>

// The kind argument of open records how the caller means to use the bytes; Linux opens every kind alike.
constexpr uint32_t VOS_FILE_KIND_BINARY = 1;
constexpr uint32_t VOS_FILE_KIND_TEXT = 2;
constexpr uint32_t VOS_FILE_KIND_NATIVE = 4;

// Access modes.
constexpr uint32_t VOS_FILE_MODE_READ_WRITE = 0;
constexpr uint32_t VOS_FILE_MODE_READ = 1;
constexpr uint32_t VOS_FILE_MODE_WRITE = 2;
constexpr uint32_t VOS_FILE_MODE_UPDATE = 3; // read and write, as 0

// Share modes, kept with advisory locks (flock) among the processes that open through this class.
constexpr uint32_t VOS_FILE_SHARE_ANY = 0;       // no lock
constexpr uint32_t VOS_FILE_SHARE_READERS = 1;   // a shared lock: only other share-1 openers may join
constexpr uint32_t VOS_FILE_SHARE_EXCLUSIVE = 2; // an exclusive lock: every other locking opener is refused
constexpr uint32_t VOS_FILE_SHARE_ALL = 3;       // no lock

// Open flags.
constexpr uint32_t VOS_FILE_CREATE = 0x01;     // create the file when it is missing
constexpr uint32_t VOS_FILE_NEW = 0x02;        // with CREATE: refuse (5004) when it exists
constexpr uint32_t VOS_FILE_TRUNCATE = 0x04;   // cut an existing file to length 0
constexpr uint32_t VOS_FILE_NORMAL = 0x80;     // plain attributes (no effect on Linux)

// What an open file is (kind()).
constexpr uint32_t VOS_FILE_IS_DIRECTORY_KIND = 1;
constexpr uint32_t VOS_FILE_IS_PLAIN_KIND = 2;
constexpr uint32_t VOS_FILE_IS_OTHER_KIND = 3;

// Seek origins.
constexpr uint32_t VOS_SEEK_BEGIN = 0;
constexpr uint32_t VOS_SEEK_CURRENT = 1;
constexpr uint32_t VOS_SEEK_END = 2;

// File times in seconds since 1970-01-01 UTC. Linux cannot set a creation time: setTimes leaves it.
struct VosFileTimes {
    int64_t created = 0;
    int64_t accessed = 0;
    int64_t modified = 0;
};

class VOSBasicFile {
public:
    VOSBasicFile() = default;
    virtual ~VOSBasicFile();
    VOSBasicFile(const VOSBasicFile&) = delete;
    VOSBasicFile& operator=(const VOSBasicFile&) = delete;

    // 5030 when another opener's lock conflicts with the share mode.
    uint32_t open(const char* name, uint32_t kind, uint32_t mode, uint32_t share, uint32_t flags);
    uint32_t close();
    bool isOpen() const { return m_fd >= 0; }

    // Reads up to size bytes; done is 0 at the end of the file (the answer is still 0).
    uint32_t read(void* buffer, std::size_t size, std::size_t& done);
    // Reads exactly size bytes; 5021 when the file ends first.
    uint32_t readExactly(void* buffer, std::size_t size);
    // Writes every byte or answers the error.
    uint32_t write(const void* buffer, std::size_t size);
    uint32_t seek(int64_t offset, uint32_t origin, uint64_t* position = nullptr);
    uint32_t position(uint64_t& position) const;
    uint32_t length(uint64_t& length) const;
    uint32_t setLength(uint64_t length);
    bool isEof() const;
    uint32_t times(VosFileTimes& times) const;
    uint32_t setTimes(const VosFileTimes& times);
    // Puts the written bytes on the disk.
    uint32_t commit();

    uint32_t kind() const { return m_kind; }
    int lastOsError() const { return m_osError; }

protected:
    uint32_t fail(int osError);

    int m_fd = -1;
    uint32_t m_mode = VOS_FILE_MODE_READ;
    uint32_t m_kind = 0;
    int m_osError = 0;
};
