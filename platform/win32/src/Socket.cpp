/*
 * Wraps the Linux socket calls for IPv4 behind functions that report failure the Windows way.
 * Addresses pass through in network byte order and ports in host order, with ipv4 and nameOf
 * converting the ports. Most failures go through fail, which translates errno into a Windows
 * number and stores it for WSAGetLastError. SocketWaitReadable and SocketResolve have answers of
 * their own.
 */
#include "win32/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int fail()
{
    // Reads errno, so it must run before another library call can change it.
    WSASetLastError(WSAErrorFromErrno(errno));
    return SOCKET_ERROR;
}

int check(int answer)
{
    return answer < 0 ? fail() : answer;
}

sockaddr_in ipv4(uint32_t address, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = address;
    a.sin_port = htons(port);
    return a;
}

int nameOf(int (*query)(int, sockaddr*, socklen_t*), SOCKET s, uint32_t* address, uint16_t* port)
{
    sockaddr_in a{};
    socklen_t size = sizeof a;
    if (query(int(s), reinterpret_cast<sockaddr*>(&a), &size) < 0)
        return fail();
    *address = a.sin_addr.s_addr;
    *port = ntohs(a.sin_port);
    return 0;
}

} // namespace

SOCKET SocketCreateTcp()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fail();
        return INVALID_SOCKET;
    }
    return fd;
}

int SocketBindAny(SOCKET s)
{
    // Port 0 lets the system pick a free port; SocketLocalAddress tells which.
    const sockaddr_in a = ipv4(htonl(INADDR_ANY), 0);
    return check(bind(int(s), reinterpret_cast<const sockaddr*>(&a), sizeof a));
}

int SocketListenLoopback(SOCKET s, uint16_t port)
{
    const int on = 1;
    // Must come before bind to have an effect. Its own result is not checked, as a port that
    // cannot be had shows in bind.
    setsockopt(int(s), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in a = ipv4(htonl(INADDR_LOOPBACK), port);
    if (bind(int(s), reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0)
        return fail();
    return check(listen(int(s), 8));
}

SOCKET SocketAccept(SOCKET listener)
{
    int fd;
    // The close-on-exec flag is asked for again, because an accepted socket does not inherit it
    // from the listener.
    do
        fd = accept4(int(listener), nullptr, nullptr, SOCK_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        fail();
        return INVALID_SOCKET;
    }
    return fd;
}

int SocketConnect(SOCKET s, uint32_t address, uint16_t port)
{
    const sockaddr_in a = ipv4(address, port);
    return check(connect(int(s), reinterpret_cast<const sockaddr*>(&a), sizeof a));
}

int SocketSetLinger(SOCKET s, bool on, int seconds)
{
    const linger l{on ? 1 : 0, seconds};
    return check(setsockopt(int(s), SOL_SOCKET, SO_LINGER, &l, sizeof l));
}

int SocketSetNoDelay(SOCKET s, bool on)
{
    const int value = on ? 1 : 0;
    return check(setsockopt(int(s), IPPROTO_TCP, TCP_NODELAY, &value, sizeof value));
}

int SocketSetReceiveTimeout(SOCKET s, uint32_t milliseconds)
{
    timeval t{};
    // 1500 ms becomes 1 s and 500000 us. 0 means no time limit, and an expired wait later shows in
    // SocketRecv as WSAETIMEDOUT.
    t.tv_sec = milliseconds / 1000;
    t.tv_usec = (milliseconds % 1000) * 1000;
    return check(setsockopt(int(s), SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t));
}

// Answers 0 when a receive will not block, -1 when the time is up and otherwise a positive Windows
// error number. The -1 sets no last error.
int SocketWaitReadable(SOCKET s, uint32_t seconds)
{
    pollfd p{int(s), POLLIN, 0};
    const int ready = poll(&p, 1, int(seconds * 1000));
    if (ready < 0) {
        const int error = WSAErrorFromErrno(errno);
        WSASetLastError(error);
        return error;
    }
    if (ready == 0)
        return -1;
    if (p.revents & POLLNVAL) {
        WSASetLastError(WSAENOTSOCK);
        return WSAENOTSOCK;
    }
    // readable, closed or in error: the receive that follows tells which
    return 0;
}

int SocketSend(SOCKET s, const void* data, int length)
{
    ssize_t sent;
    // MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE. The answer may be
    // less than length, and the caller then has to send the rest.
    do
        sent = send(int(s), data, size_t(length), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent < 0 ? fail() : int(sent);
}

int SocketRecv(SOCKET s, void* buffer, int length)
{
    ssize_t got;
    do
        got = recv(int(s), buffer, size_t(length), 0);
    while (got < 0 && errno == EINTR);
    // 0 means the peer has closed its side, if length was above 0.
    return got < 0 ? fail() : int(got);
}

int SocketShutdownBoth(SOCKET s)
{
    return check(shutdown(int(s), SHUT_RDWR));
}

int closesocket(SOCKET s)
{
    // Not repeated on EINTR: Linux has released the descriptor by then, and its number may already
    // belong to another thread's file.
    return check(close(int(s)));
}

bool SocketParseDotted(const char* text, uint32_t* address)
{
    in_addr a{};
    if (!text || inet_pton(AF_INET, text, &a) != 1)
        return false;
    *address = a.s_addr;
    return true;
}

void SocketFormatDotted(uint32_t address, char* text, size_t size)
{
    in_addr a{};
    a.s_addr = address;
    // The longest address needs 16 bytes with its closing zero; a smaller buffer may end up as an
    // empty string.
    if (!inet_ntop(AF_INET, &a, text, socklen_t(size)) && size)
        text[0] = 0;
}

int SocketResolve(const char* host, uint32_t* addresses, int capacity)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int answer = getaddrinfo(host, nullptr, &hints, &found);
    if (answer != 0) {
        // getaddrinfo returns codes of its own instead of errno values, so they are translated
        // here.
        WSASetLastError(answer == EAI_AGAIN ? WSATRY_AGAIN : answer == EAI_FAIL ? WSANO_RECOVERY : WSAHOST_NOT_FOUND);
        return 0;
    }
    int count = 0;
    for (addrinfo* a = found; a && count < capacity; a = a->ai_next) {
        const uint32_t address = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
        bool seen = false;
        // Repeated addresses are dropped and the resolver's order is kept.
        for (int i = 0; i < count; ++i)
            seen = seen || addresses[i] == address;
        if (!seen)
            addresses[count++] = address;
    }
    freeaddrinfo(found);
    if (count == 0)
        WSASetLastError(WSAHOST_NOT_FOUND);
    return count;
}

int SocketLocalAddress(SOCKET s, uint32_t* address, uint16_t* port)
{
    return nameOf(getsockname, s, address, port);
}

int SocketPeerAddress(SOCKET s, uint32_t* address, uint16_t* port)
{
    return nameOf(getpeername, s, address, port);
}
