// The SSL/TLS library: TLS 1.2 or later over a connected socket, TLS 1.2 only with suites of ephemeral
// key exchange and authenticated encryption, so that no session goes without forward secrecy or over CBC
// with SHA-1 (TLS 1.3 has no other suites). The server's certificate chain is
// checked against the system's store, or the CA file the section names, and so is the host name; a
// setting may turn the check off for a test server, which is then logged as a warning on every
// connection. Settings of the section given (normally "VornThinClient"):
//   SslCaFile        file of trusted CA certificates in PEM form (default: the system store)
//   SslVerifyServer  check the certificate and host name (default true)
//   SslRelayHost, SslRelayPort   a relay to connect to in place of the configured server
#include "vomsec/VomSec.h"

#include "vomos/IniSettings.h"
#include "vomos/VomLog.h"
#include "win32/Socket.h"
#include "win32/Winsock.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

VomLog& secLog()
{
    static VomLog log("vomsec");
    return log;
}

// OpenSSL writes to the socket with write(2), which raises SIGPIPE once the server has gone. The signal
// is held back on this thread for the call and a SIGPIPE that the call raised is taken away, so the
// write answers EPIPE instead of ending the process.
template <typename Call>
int withoutSigpipe(Call call)
{
    sigset_t pipe;
    sigset_t previous;
    sigset_t pending;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigemptyset(&pending);
    pthread_sigmask(SIG_BLOCK, &pipe, &previous);
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    const int answer = call();
    if (!wasPending) {
        const int saved = errno;
        const timespec none{};
        while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
        }
        errno = saved;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return answer;
}

// ECDHE with AES-GCM or ChaCha20-Poly1305, signed by RSA or ECDSA certificates.
constexpr char kTls12Suites[] = "ECDHE+AESGCM:ECDHE+CHACHA20";

struct Session {
    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;
    int fd = -1;
};

std::string lastSslError()
{
    char text[256] = "";
    const unsigned long code = ERR_get_error();
    if (code)
        ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return text[0] ? text : "no further detail";
}

bool isAddress(const char* host)
{
    unsigned char buffer[16];
    return inet_pton(AF_INET, host, buffer) == 1 || inet_pton(AF_INET6, host, buffer) == 1;
}

// The port the socket is connected to, for the log lines: through a relay the client passes the
// configured port, while the connection went to the relay's.
unsigned connectedPort(intptr_t socket, uint16_t configured)
{
    uint32_t address = 0;
    uint16_t port = 0;
    return SocketPeerAddress(SOCKET(socket), &address, &port) == 0 ? port : configured;
}

// A server that answers the hello with a hand-shake failure before choosing a suite has found none of
// the offered ones acceptable; OpenSSL names only the alert.
bool noSharedCipher(const SSL* ssl)
{
    const unsigned long code = ERR_peek_error();
    const int reason = ERR_GET_REASON(code);
    return ERR_GET_LIB(code) == ERR_LIB_SSL && !SSL_get_current_cipher(ssl) &&
           (reason == SSL_R_SSLV3_ALERT_HANDSHAKE_FAILURE || reason == SSL_R_TLSV1_ALERT_INSUFFICIENT_SECURITY);
}

void destroy(Session* session)
{
    if (!session)
        return;
    if (session->ssl)
        SSL_free(session->ssl);
    if (session->context)
        SSL_CTX_free(session->context);
    delete session;
}

// errno carries the Windows socket error the client reads after a -1.
int failWith(int error)
{
    WSASetLastError(error);
    return -1;
}

int ioFailure(Session* session, int answer)
{
    const int kind = SSL_get_error(session->ssl, answer);
    switch (kind) {
    case SSL_ERROR_ZERO_RETURN:
        return 0;
    case SSL_ERROR_SYSCALL: {
        const int error = errno;
        ERR_clear_error();
        if (error == 0)
            return 0; // the peer closed without a close-notify
        return failWith(WSAErrorFromErrno(error));
    }
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
        return failWith(WSAETIMEDOUT);
    default:
        secLog().log("SSL/TLS session failed: %s", lastSslError().c_str());
        return failWith(SSL_ERROR_ABORTED);
    }
}

} // namespace

extern "C" {

intptr_t sslClientConnect(intptr_t socket, const char* section, const char* host, uint16_t port)
{
    if (!section)
        section = "VornThinClient";
    if (!host)
        host = "";
    const unsigned used = connectedPort(socket, port);
    auto* session = new Session;
    session->fd = int(socket);
    session->context = SSL_CTX_new(TLS_client_method());
    if (!session->context || !SSL_CTX_set_min_proto_version(session->context, TLS1_2_VERSION) ||
        SSL_CTX_set_cipher_list(session->context, kTls12Suites) != 1) {
        secLog().log("SSL/TLS connection to %s port %u refused: no TLS context (%s)", host, used,
                     lastSslError().c_str());
        destroy(session);
        return 0;
    }
    const bool verify = getIniFileBooleanParam(section, "SslVerifyServer", true);
    const std::string caFile = getIniFileStringParam(section, "SslCaFile", "");
    if (verify) {
        const int loaded = caFile.empty() ? SSL_CTX_set_default_verify_paths(session->context)
                                          : SSL_CTX_load_verify_locations(session->context, caFile.c_str(), nullptr);
        if (loaded != 1) {
            secLog().log("SSL/TLS connection to %s port %u refused: the trusted certificates of \"%s\" cannot be read (%s)",
                         host, used, caFile.empty() ? "the system store" : caFile.c_str(),
                         lastSslError().c_str());
            destroy(session);
            return 0;
        }
        SSL_CTX_set_verify(session->context, SSL_VERIFY_PEER, nullptr);
    } else {
        SSL_CTX_set_verify(session->context, SSL_VERIFY_NONE, nullptr);
        secLog().log("Warning: SSL/TLS server certificate verification is turned off (SslVerifyServer) for %s port %u; "
                     "the connection is not protected against impersonation",
                     host, used);
    }
    session->ssl = SSL_new(session->context);
    if (!session->ssl || SSL_set_fd(session->ssl, session->fd) != 1) {
        secLog().log("SSL/TLS connection to %s port %u refused: %s", host, used, lastSslError().c_str());
        destroy(session);
        return 0;
    }
    if (*host && !isAddress(host))
        SSL_set_tlsext_host_name(session->ssl, host);
    if (verify) {
        const bool hostSet = isAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session->ssl), host) == 1
                                             : SSL_set1_host(session->ssl, host) == 1;
        if (!*host || !hostSet) {
            secLog().log("SSL/TLS connection refused: no host name \"%s\" to check the server's certificate against",
                         host);
            destroy(session);
            return 0;
        }
    }
    if (withoutSigpipe([&] { return SSL_connect(session->ssl); }) != 1) {
        const long verified = SSL_get_verify_result(session->ssl);
        if (verify && verified != X509_V_OK)
            secLog().log("SSL/TLS connection to %s port %u refused: the server's certificate failed its check (%s)", host,
                         used, X509_verify_cert_error_string(verified));
        else if (noSharedCipher(session->ssl))
            secLog().log("SSL/TLS connection to %s port %u refused: the hand-shake failed, no shared cipher: "
                         "the server offers no TLS 1.3 and no TLS 1.2 suite of ephemeral key exchange and "
                         "authenticated encryption (%s)",
                         host, used, lastSslError().c_str());
        else
            secLog().log("SSL/TLS connection to %s port %u refused: the hand-shake failed (%s)", host, used,
                         lastSslError().c_str());
        destroy(session);
        return 0;
    }
    secLog().info("SSL/TLS connection to %s port %u: %s, %s", host, used, SSL_get_version(session->ssl),
                  SSL_get_cipher_name(session->ssl));
    return reinterpret_cast<intptr_t>(session);
}

intptr_t sslServerAccept(intptr_t)
{
    secLog().log("sslServerAccept: this library serves clients only");
    return 0;
}

int sslDataPresent(intptr_t handle, int seconds)
{
    auto* session = reinterpret_cast<Session*>(handle);
    if (!session)
        return WSAENOTSOCK;
    if (SSL_pending(session->ssl) > 0)
        return 0;
    return SocketWaitReadable(session->fd, uint32_t(seconds < 0 ? 0 : seconds));
}

int sslNetSend(intptr_t handle, const void* data, int length)
{
    auto* session = reinterpret_cast<Session*>(handle);
    if (!session)
        return failWith(WSAENOTSOCK);
    if (length <= 0)
        return 0;
    const int answer = withoutSigpipe([&] { return SSL_write(session->ssl, data, length); });
    return answer > 0 ? answer : ioFailure(session, answer);
}

int sslNetRecv(intptr_t handle, void* buffer, int length)
{
    auto* session = reinterpret_cast<Session*>(handle);
    if (!session)
        return failWith(WSAENOTSOCK);
    if (length <= 0)
        return 0;
    // A read may write too (a key update answered).
    const int answer = withoutSigpipe([&] { return SSL_read(session->ssl, buffer, length); });
    return answer > 0 ? answer : ioFailure(session, answer);
}

intptr_t sslNetClose(intptr_t handle)
{
    auto* session = reinterpret_cast<Session*>(handle);
    if (session && session->ssl)
        withoutSigpipe([&] { return SSL_shutdown(session->ssl); });
    destroy(session);
    return 0;
}

char* sslGetNetworkInfo(const char* section, uint16_t* port, uint16_t* rememberedPort)
{
    (void)rememberedPort;
    *port = 0;
    if (!section)
        return nullptr;
    const std::string host = getIniFileStringParam(section, "SslRelayHost", "");
    const int32_t relayPort = getIniFileIntegerParam(section, "SslRelayPort", 0);
    if (host.empty() || relayPort <= 0 || relayPort > 65535)
        return nullptr;
    *port = uint16_t(relayPort);
    return strdup(host.c_str());
}
}
