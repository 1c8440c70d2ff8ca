/*
 * Wraps a file descriptor as an open file with a mode, a kind and share rules, and reports results
 * as VOS file codes. open does its work on a local descriptor and stores it only when every step
 * has succeeded; the other operations refuse to work without it. Reading and writing repeat the
 * system call until the whole size is done, the file ends or an error comes. Where a system error
 * is kept, it goes to m_osError beside the returned code.
 */
#include "vomos/VOSBasicFile.h"

#include "vomos/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

VOSBasicFile::~VOSBasicFile()
{
    // The result is dropped here; a caller who must know whether closing failed calls close
    // itself.
    close();
}

uint32_t VOSBasicFile::fail(int osError)
{
    m_osError = osError;
    return vosFileErrorFromErrno(osError);
}

uint32_t VOSBasicFile::open(const char* name, uint32_t /*kind*/, uint32_t mode, uint32_t share, uint32_t flags)
{
    if (isOpen())
        return VOS_FILE_ALREADY_OPEN;
    if (!name || !*name)
        return VOS_FILE_BAD_NAME;
    int access = 0;
    switch (mode) {
    case VOS_FILE_MODE_READ: access = O_RDONLY; break;
    case VOS_FILE_MODE_WRITE: access = O_WRONLY; break;
    case VOS_FILE_MODE_READ_WRITE:
    case VOS_FILE_MODE_UPDATE: access = O_RDWR; break;
    default: return VOS_FILE_BAD_ARGUMENT;
    }
    // Share modes become flock locks, which bind only openers that also take one. Several readers'
    // locks go together, an exclusive one tolerates no other, and the two modes without a lock
    // neither refuse nor are refused.
    int lock = 0;
    switch (share) {
    case VOS_FILE_SHARE_ANY:
    case VOS_FILE_SHARE_ALL: break;
    case VOS_FILE_SHARE_READERS: lock = LOCK_SH; break;
    case VOS_FILE_SHARE_EXCLUSIVE: lock = LOCK_EX; break;
    default: return VOS_FILE_BAD_ARGUMENT;
    }
    // Non-blocking only for the open itself: a named pipe in the path must not hang the caller.
    int openFlags = access | O_CLOEXEC | O_NONBLOCK;
    if (flags & VOS_FILE_CREATE)
        openFlags |= O_CREAT;
    // VOS_FILE_NEW counts only together with VOS_FILE_CREATE; the open then fails if the name
    // already exists.
    if ((flags & VOS_FILE_CREATE) && (flags & VOS_FILE_NEW))
        openFlags |= O_EXCL;
    // The length is cut only once the lock is held, so that a refused opener destroys nothing.
    const int fd = ::open(name, openFlags, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && (flags & VOS_FILE_CREATE))
            return fail(ENOTDIR); // the file may be made, so a directory on the path is missing
        return fail(error);
    }
    // LOCK_NB makes a conflict fail at once instead of waiting for the other holder.
    if (lock && flock(fd, lock | LOCK_NB) != 0) {
        // Kept before the descriptor is closed, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(error); // EWOULDBLOCK: a conflicting share mode
    }
    struct stat info {};
    // Later reads and writes are meant to block, so O_NONBLOCK is taken off while the other status
    // flags stay.
    if (fstat(fd, &info) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    // The flag is passed over for read-only opens and for anything but a plain file, neither of
    // which ftruncate could cut.
    if ((flags & VOS_FILE_TRUNCATE) && access != O_RDONLY && S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    m_fd = fd;
    m_mode = mode;
    m_kind = S_ISDIR(info.st_mode) ? VOS_FILE_IS_DIRECTORY_KIND
             : S_ISREG(info.st_mode) ? VOS_FILE_IS_PLAIN_KIND
                                     : VOS_FILE_IS_OTHER_KIND;
    m_osError = 0;
    return VOS_FILE_OK;
}

uint32_t VOSBasicFile::close()
{
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    const int fd = m_fd;
    // Forgotten before the system call, so the object is closed even when that call fails. Linux
    // frees the descriptor even on EINTR, so a second try could close one that another thread has
    // just opened.
    m_fd = -1;
    m_kind = 0;
    // The lock goes with the descriptor.
    if (::close(fd) != 0 && errno != EINTR)
        return fail(errno);
    return VOS_FILE_OK;
}

// A done smaller than size together with VOS_FILE_OK means that the end was reached. After an
// error, done still tells how many bytes had arrived before it.
uint32_t VOSBasicFile::read(void* buffer, std::size_t size, std::size_t& done)
{
    done = 0;
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    if (m_mode == VOS_FILE_MODE_WRITE)
        return VOS_FILE_NOT_READABLE;
    auto* bytes = static_cast<char*>(buffer);
    while (done < size) {
        const ssize_t got = ::read(m_fd, bytes + done, size - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            m_osError = error;
            return error == EISDIR ? VOS_FILE_IS_DIRECTORY : VOS_FILE_READ_FAILED;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return VOS_FILE_OK;
}

// With 10 bytes asked and 6 left the result is VOS_FILE_END_OF_FILE, yet those 6 are in the buffer
// and the position has moved past them.
uint32_t VOSBasicFile::readExactly(void* buffer, std::size_t size)
{
    std::size_t done = 0;
    const uint32_t error = read(buffer, size, done);
    if (error != VOS_FILE_OK)
        return error;
    return done == size ? VOS_FILE_OK : VOS_FILE_END_OF_FILE;
}

uint32_t VOSBasicFile::write(const void* buffer, std::size_t size)
{
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    if (m_mode == VOS_FILE_MODE_READ)
        return VOS_FILE_NOT_WRITABLE;
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        // The system may take fewer bytes than offered, so the next round goes on from done. After
        // an error, the part already written stays in the file.
        const ssize_t put = ::write(m_fd, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            m_osError = error;
            // A used-up quota and the limit on file size are reported like a full disk.
            return (error == ENOSPC || error == EDQUOT || error == EFBIG) ? VOS_FILE_DISK_FULL
                                                                         : VOS_FILE_WRITE_FAILED;
        }
        done += static_cast<std::size_t>(put);
    }
    return VOS_FILE_OK;
}

uint32_t VOSBasicFile::seek(int64_t offset, uint32_t origin, uint64_t* position)
{
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    int whence = SEEK_SET;
    switch (origin) {
    case VOS_SEEK_BEGIN: whence = SEEK_SET; break;
    case VOS_SEEK_CURRENT: whence = SEEK_CUR; break;
    case VOS_SEEK_END: whence = SEEK_END; break;
    default: return VOS_FILE_BAD_ARGUMENT;
    }
    // A target before the start of the file fails and leaves the position where it was; one past
    // the end is allowed and does not lengthen the file.
    const off_t result = lseek(m_fd, static_cast<off_t>(offset), whence);
    if (result < 0) {
        m_osError = errno;
        return VOS_FILE_BAD_POSITION;
    }
    if (position)
        *position = static_cast<uint64_t>(result);
    return VOS_FILE_OK;
}

uint32_t VOSBasicFile::position(uint64_t& position) const
{
    position = 0;
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    // Moving by 0 from the current place changes nothing and returns the offset. It fails on a
    // pipe, which has no position.
    const off_t result = lseek(m_fd, 0, SEEK_CUR);
    if (result < 0)
        return VOS_FILE_BAD_POSITION;
    position = static_cast<uint64_t>(result);
    return VOS_FILE_OK;
}

uint32_t VOSBasicFile::length(uint64_t& length) const
{
    length = 0;
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    struct stat info {};
    if (fstat(m_fd, &info) != 0)
        return vosFileErrorFromErrno(errno);
    length = static_cast<uint64_t>(info.st_size);
    return VOS_FILE_OK;
}

uint32_t VOSBasicFile::setLength(uint64_t length)
{
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    if (m_mode == VOS_FILE_MODE_READ)
        return VOS_FILE_NOT_WRITABLE;
    // off_t is signed, so a larger value would turn negative in the cast below.
    if (length > static_cast<uint64_t>(INT64_MAX))
        return VOS_FILE_BAD_POSITION;
    // A longer file is filled up with zeros, and the read and write position does not move.
    if (ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        return fail(errno);
    return VOS_FILE_OK;
}

bool VOSBasicFile::isEof() const
{
    uint64_t at = 0;
    uint64_t size = 0;
    // A file that is closed or has no position counts as ended, so a loop that reads until the end
    // stops.
    if (position(at) != VOS_FILE_OK || length(size) != VOS_FILE_OK)
        return true;
    return at >= size;
}

uint32_t VOSBasicFile::times(VosFileTimes& times) const
{
    times = VosFileTimes{};
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    struct statx info {};
    // The empty path with AT_EMPTY_PATH asks about the open descriptor itself, so a file renamed
    // since then is still the right one.
    if (statx(m_fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return VOS_FILE_TIMES_FAILED;
    times.accessed = info.stx_atime.tv_sec;
    times.modified = info.stx_mtime.tv_sec;
    // A file system without birth times gives the older of change and modification time.
    if (info.stx_mask & STATX_BTIME)
        times.created = info.stx_btime.tv_sec;
    else
        times.created = info.stx_ctime.tv_sec < info.stx_mtime.tv_sec ? info.stx_ctime.tv_sec : info.stx_mtime.tv_sec;
    return VOS_FILE_OK;
}

uint32_t VOSBasicFile::setTimes(const VosFileTimes& times)
{
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    // Fractions of a second are set to 0, and the creation time is left out because futimens
    // cannot set it.
    const timespec both[2] = {{static_cast<time_t>(times.accessed), 0}, {static_cast<time_t>(times.modified), 0}};
    if (futimens(m_fd, both) != 0) {
        m_osError = errno;
        return VOS_FILE_TIMES_FAILED;
    }
    return VOS_FILE_OK;
}

uint32_t VOSBasicFile::commit()
{
    if (!isOpen())
        return VOS_FILE_NOT_OPEN;
    // EINVAL means that this kind of file cannot be synchronised, which counts as success.
    if (fsync(m_fd) != 0 && errno != EINVAL)
        return fail(errno);
    return VOS_FILE_OK;
}
