#pragma once
// The entry points of the SSL/TLS library, which the client loads by name and resolves at run time.
// Handles are the library's sessions; a socket is passed as its handle value.
#include <cstdint>

#define VOMSEC_EXPORT __attribute__((visibility("default")))

extern "C" {
// A session over a connected socket, or 0. section names the ini section of the library's settings;
// host is the name the server's certificate is checked against; the log lines name the port the socket
// is connected to (a relay's), port only when the system cannot tell it.
VOMSEC_EXPORT intptr_t sslClientConnect(intptr_t socket, const char* section, const char* host, uint16_t port);
// Not used by the client.
VOMSEC_EXPORT intptr_t sslServerAccept(intptr_t socket);
// 0 data ready, negative time-out, positive error.
VOMSEC_EXPORT int sslDataPresent(intptr_t session, int seconds);
// Bytes moved, 0 when closed, -1 on error (the Windows socket error then in errno).
VOMSEC_EXPORT int sslNetSend(intptr_t session, const void* data, int length);
VOMSEC_EXPORT int sslNetRecv(intptr_t session, void* buffer, int length);
// Ends the session and answers the new handle value (0).
VOMSEC_EXPORT intptr_t sslNetClose(intptr_t session);
// A relay host (malloc'ed; the caller frees it) and its port named by the section, or null and port 0.
VOMSEC_EXPORT char* sslGetNetworkInfo(const char* section, uint16_t* port, uint16_t* rememberedPort);
}

// Errors of the library beyond the system's: the peer aborted the session, the session was cancelled.
constexpr int SSL_ERROR_ABORTED = 31017;
constexpr int SSL_ERROR_CANCELLED = 31018;

using SslClientConnectFn = decltype(&sslClientConnect);
using SslServerAcceptFn = decltype(&sslServerAccept);
using SslDataPresentFn = decltype(&sslDataPresent);
using SslNetSendFn = decltype(&sslNetSend);
using SslNetRecvFn = decltype(&sslNetRecv);
using SslNetCloseFn = decltype(&sslNetClose);
using SslGetNetworkInfoFn = decltype(&sslGetNetworkInfo);

// The encryption-hook library's entry points (mode 2).
extern "C" {
typedef int (*RpcEncryptMessageFn)(const uint8_t* data, uint32_t length, uint8_t** outData, uint32_t* outLength,
                                   uint32_t* word);
typedef int (*RpcDecryptMessageFn)(const uint8_t* data, uint32_t length, uint8_t** outData, uint32_t* outLength,
                                   uint32_t word);
}
