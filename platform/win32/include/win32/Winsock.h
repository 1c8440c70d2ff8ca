#pragma once
// The socket vocabulary the program is written in: handles, Windows socket error numbers, start-up.
#include <cstdint>

// A socket handle; all ones is no socket.
using SOCKET = intptr_t;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

// Windows socket error numbers, as the program tests for them.
constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;

struct WSADATA {
    uint16_t wVersion;
    uint16_t wHighVersion;
};
constexpr uint16_t MAKEWORD(uint8_t low, uint8_t high)
{
    return uint16_t(low | high << 8);
}

// Nothing to start on Linux; answers 0 and the version asked for.
int WSAStartup(uint16_t version, WSADATA* data);
int WSACleanup();

// The calling thread's last socket error (a Windows number); kept in errno, so libraries loaded by name
// share it.
int WSAGetLastError();
void WSASetLastError(int error);
// The Windows number of an errno value; errno values without one become 10000 + errno.
// Values of 10000 and above are taken as Windows numbers already.
int WSAErrorFromErrno(int error);
