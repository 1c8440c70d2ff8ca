#include "win32/Winsock.h"

#include <cerrno>


int WSAStartup(uint16_t version, WSADATA* data)
{
    if (data)
        *data = {version, version};
    return 0;
}

int WSACleanup()
{
    return 0;
}

// The last socket error lives in errno, which every shared library of the process shares, so that a
// library loaded by name (the SSL/TLS library) reports through the same slot. Windows numbers start at
// 10000, above every errno value, so a plain errno left by a system call is translated on reading.
int WSAGetLastError()
{
    const int error = errno;
    return error >= 10000 ? error : WSAErrorFromErrno(error);
}

void WSASetLastError(int error)
{
    errno = error;
}

int WSAErrorFromErrno(int error)
{
    switch (error) {
    case 0:
        return 0;
    case EINTR:
        return WSAEINTR;
    case EBADF:
        return WSAENOTSOCK;
    case EACCES:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EINVAL:
        return WSAEINVAL;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAGAIN: // a receive time-out
        return WSAETIMEDOUT;
    case EINPROGRESS:
        return WSAEINPROGRESS;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE:
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case ENOTCONN:
        return WSAENOTCONN;
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    default:
        return error >= 10000 ? error : 10000 + error;
    }
}
