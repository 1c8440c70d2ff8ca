/*
 * Keeps a last-error number for each thread and turns error numbers into English or C library
 * text. FormatMessageText looks first in the table of socket errors, then takes the number as an
 * errno value, either plain or raised by 10000 as WSAErrorFromErrno does. Text is copied into the
 * caller's buffer, cut to fit, and its length is the answer; 0 means there is no text.
 */
#include "win32/Error.h"

#include <cstring>

#include "win32/Winsock.h"

namespace {
// One value per thread, so a failure in one thread does not overwrite the number another is about
// to read.
thread_local DWORD t_lastError = ERROR_SUCCESS;

struct SocketErrorText {
    int error;
    const char* text;
};

// The socket numbers the program reads (WSAGetLastError, WSAErrorFromErrno).
constexpr SocketErrorText kSocketErrors[] = {
    {WSAEINTR, "A blocking operation was interrupted."},
    {WSAEBADF, "The file handle supplied is not valid."},
    {WSAEACCES, "An attempt was made to access a socket in a way forbidden by its access permissions."},
    {WSAEFAULT, "The system detected an invalid pointer address in attempting to use a pointer argument in a call."},
    {WSAEINVAL, "An invalid argument was supplied."},
    {WSAEMFILE, "Too many open sockets."},
    {WSAEWOULDBLOCK, "A non-blocking socket operation could not be completed immediately."},
    {WSAEINPROGRESS, "A blocking operation is currently executing."},
    {WSAENOTSOCK, "An operation was attempted on something that is not a socket."},
    {WSAEADDRINUSE, "Only one usage of each socket address (protocol/network address/port) is normally permitted."},
    {WSAEADDRNOTAVAIL, "The requested address is not valid in its context."},
    {WSAENETDOWN, "A socket operation encountered a dead network."},
    {WSAENETUNREACH, "A socket operation was attempted to an unreachable network."},
    {WSAECONNABORTED, "An established connection was aborted by the software in your host machine."},
    {WSAECONNRESET, "An existing connection was forcibly closed by the remote host."},
    {WSAENOBUFS, "An operation on a socket could not be performed because the system lacked sufficient buffer space "
                 "or because a queue was full."},
    {WSAENOTCONN, "A request to send or receive data was disallowed because the socket is not connected."},
    {WSAESHUTDOWN, "A request to send or receive data was disallowed because the socket had already been shut down."},
    {WSAETIMEDOUT, "A connection attempt failed because the connected party did not properly respond after a period "
                   "of time, or established connection failed because connected host has failed to respond."},
    {WSAECONNREFUSED, "No connection could be made because the target machine actively refused it."},
    {WSAEHOSTUNREACH, "A socket operation was attempted to an unreachable host."},
};

// strerror_r comes in two kinds; either answers the text.
[[maybe_unused]] const char* errnoText(int result, const char* buffer)
{
    // Chosen when strerror_r returns an int: 0 means the text was written into the buffer.
    return result == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* errnoText(const char* result, const char*)
{
    // Chosen when strerror_r returns a pointer. That text may lie outside the scratch buffer, so
    // the returned pointer is what counts.
    return result;
}

DWORD copyText(const char* text, char* buffer, DWORD size)
{
    std::size_t length = std::strlen(text);
    // size must be at least 1, or size - 1 would wrap; FormatMessageText checks that. With size 5,
    // "abcdef" becomes "abcd" and the answer is 4, without the closing zero.
    if (length > size - 1)
        length = size - 1;
    std::memcpy(buffer, text, length);
    buffer[length] = 0;
    return static_cast<DWORD>(length);
}

} // namespace

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}

DWORD FormatMessageText(DWORD error, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    // Leaves an empty string for the paths below that answer 0.
    buffer[0] = 0;
    if (error == ERROR_SUCCESS)
        return copyText("The operation completed successfully.", buffer, size);
    for (const SocketErrorText& entry : kSocketErrors) {
        if (static_cast<DWORD>(entry.error) == error)
            return copyText(entry.text, buffer, size);
    }
    DWORD errnoValue = error;
    // Undoes the shift for errno values without a Windows number of their own: 10071 becomes 71.
    // Socket numbers in the table have already been answered above.
    if (error > 10000 && error < 11000)
        errnoValue = error - 10000;
    // Stops 10000 itself and numbers from 11000 up, which are no errno values.
    if (errnoValue >= 10000)
        return 0;
    char scratch[256];
    const char* text = errnoText(strerror_r(static_cast<int>(errnoValue), scratch, sizeof scratch), scratch);
    // The C library words a number it does not know as "Unknown error N"; FormatMessage has no text then.
    if (!text || !*text || std::strncmp(text, "Unknown error", 13) == 0)
        return 0;
    return copyText(text, buffer, size);
}
