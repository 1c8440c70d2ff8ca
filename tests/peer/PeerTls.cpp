/*
 * Gives the peer the server side of TLS by putting OpenSSL behind the function table that the
 * connection calls through. PeerTlsAccept does the hand-shake on a socket that is already accepted
 * and returns the session as an opaque pointer. The caller passes that pointer back as the
 * transport handle, and the wait, send, receive and close functions cast it to the session again.
 * Closing frees the session, so the handle must not be used afterwards.
 */
#include "PeerTls.h"

#include <csignal>

#include "win32/Socket.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cerrno>

namespace {

struct PeerSession {
    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;
    SOCKET socket = INVALID_SOCKET;
};

std::string sslError()
{
    char text[256] = "";
    // Takes the oldest queued error; the queue is then emptied so that a later failure does not
    // report a leftover from this one.
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return text;
}

void destroy(PeerSession* s)
{
    if (s->ssl)
        SSL_free(s->ssl);
    if (s->context)
        SSL_CTX_free(s->context);
    delete s;
}

TransportHandle keep(intptr_t, const char*, const char*, uint16_t)
{
    return 0; // Attach: the handle was set with the transport
}

TransportHandle none(intptr_t)
{
    return 0;
}

int waitFor(TransportHandle h, int seconds)
{
    auto* s = reinterpret_cast<PeerSession*>(h);
    // Bytes OpenSSL has already decrypted no longer show on the socket, so waiting on the socket
    // alone could time out with data at hand.
    if (SSL_pending(s->ssl) > 0)
        return 0;
    return SocketWaitReadable(s->socket, uint32_t(seconds));
}

int io(PeerSession* s, int answer)
{
    if (answer > 0)
        return answer;
    const int kind = SSL_get_error(s->ssl, answer);
    // A TLS close notify, or a system call failure with errno 0, gives 0 as recv does at the end
    // of a stream. Other failures become a reset connection in the socket error code.
    if (kind == SSL_ERROR_ZERO_RETURN || (kind == SSL_ERROR_SYSCALL && errno == 0))
        return 0;
    WSASetLastError(WSAECONNRESET);
    return -1;
}

int sendTo(TransportHandle h, const void* data, int length)
{
    auto* s = reinterpret_cast<PeerSession*>(h);
    return io(s, SSL_write(s->ssl, data, length));
}

int receiveFrom(TransportHandle h, void* buffer, int length)
{
    auto* s = reinterpret_cast<PeerSession*>(h);
    return io(s, SSL_read(s->ssl, buffer, length));
}

TransportHandle closeSession(TransportHandle h)
{
    auto* s = reinterpret_cast<PeerSession*>(h);
    SSL_shutdown(s->ssl);
    destroy(s);
    return 0;
}

} // namespace

void* PeerTlsAccept(SOCKET socket, const std::string& certificateFile, const std::string& keyFile, std::string* error)
{
    // The peer's TLS writes raise no SIGPIPE when the client has gone: held back on the peer's thread.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    auto* s = new PeerSession;
    s->socket = socket;
    s->context = SSL_CTX_new(TLS_server_method());
    if (!s->context || SSL_CTX_set_min_proto_version(s->context, TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(s->context, certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(s->context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        *error = "certificate or key not usable: " + sslError();
        destroy(s);
        return nullptr;
    }
    s->ssl = SSL_new(s->context);
    // SSL_set_fd does not hand over the socket: SSL_free leaves it open, so after a refused
    // hand-shake it still belongs to the caller.
    SSL_set_fd(s->ssl, int(socket));
    if (SSL_accept(s->ssl) != 1) {
        *error = "hand-shake refused: " + sslError();
        destroy(s);
        return nullptr;
    }
    return s;
}

const ThinTcpTransport& PeerTlsTransport()
{
    static const ThinTcpTransport transport{keep, none, waitFor, sendTo, receiveFrom, closeSession};
    return transport;
}
