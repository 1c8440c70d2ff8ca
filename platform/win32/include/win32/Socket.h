#pragma once
// IPv4 stream sockets with Windows results: operations answer 0 (or a count) on success and
// SOCKET_ERROR on failure, the error then in WSAGetLastError().
#include "win32/Winsock.h"

#include <cstddef>
#include <cstdint>

SOCKET SocketCreateTcp();
int SocketBindAny(SOCKET s);
// Binds to 127.0.0.1 (port 0: the system picks one) and listens.
int SocketListenLoopback(SOCKET s, uint16_t port);
SOCKET SocketAccept(SOCKET listener);
// address: IPv4 in network order.
int SocketConnect(SOCKET s, uint32_t address, uint16_t port);
int SocketSetLinger(SOCKET s, bool on, int seconds);
int SocketSetNoDelay(SOCKET s, bool on);
// 0 turns the time-out off.
int SocketSetReceiveTimeout(SOCKET s, uint32_t milliseconds);
// 0 data ready, -1 time-out, else the Windows socket error.
int SocketWaitReadable(SOCKET s, uint32_t seconds);
// Bytes moved, 0 when the peer closed, SOCKET_ERROR on error. Sending never raises SIGPIPE.
int SocketSend(SOCKET s, const void* data, int length);
int SocketRecv(SOCKET s, void* buffer, int length);
int SocketShutdownBoth(SOCKET s);
int closesocket(SOCKET s);

// Dotted address text to network order; false when the text is not one.
bool SocketParseDotted(const char* text, uint32_t* address);
void SocketFormatDotted(uint32_t address, char* text, size_t size);
// The host's IPv4 addresses in network order (at most capacity); answers their count, 0 with the
// Windows error (11001 not found) in WSAGetLastError() when there are none.
int SocketResolve(const char* host, uint32_t* addresses, int capacity);
// Both ends of a connected socket; address in network order.
int SocketLocalAddress(SOCKET s, uint32_t* address, uint16_t* port);
int SocketPeerAddress(SOCKET s, uint32_t* address, uint16_t* port);
