/*
 * Opens, closes and reads one TCP connection, and reaches the network through a table of transport
 * functions, so that the plain socket and an SSL/TLS library serve the same code. Open resolves
 * the host, connects a socket, then asks the transport for a handle; ReadFully later uses that
 * handle. m_state and m_abort are how a thread that closes the connection tells a waiting thread
 * to stop. After Lose on an SSL/TLS connection, Close must run before Open, which accepts only
 * TCP_CLOSED.
 */
#include "thintcp/ThinTcpConnection.h"

#include "general/ResultCodes.h"
#include "ThinTcpLog.h"
#include "vomos/IniSettings.h"
#include "vomos/ThreadMutex.h"
#include "vomos/XHeap.h"
#include "win32/Socket.h"
#include "win32/Thread.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kSection = "VornThinClient";

// The socket itself serves as the handle, because Open has already made the TCP connection by the
// time this runs.
TransportHandle plainConnect(intptr_t socket, const char*, const char*, uint16_t)
{
    return socket;
}

TransportHandle plainAccept(intptr_t socket)
{
    return socket;
}

// ReadFully and WaitForFirst read a transport's wait result this way: 0 means data is there, a
// negative value means nothing came in time, and a positive value is a network error.
int plainWait(TransportHandle handle, int seconds)
{
    return SocketWaitReadable(SOCKET(handle), uint32_t(seconds));
}

int plainSend(TransportHandle handle, const void* data, int length)
{
    return SocketSend(SOCKET(handle), data, length);
}

int plainReceive(TransportHandle handle, void* buffer, int length)
{
    return SocketRecv(SOCKET(handle), buffer, length);
}

// Leaves the socket open, since CloseSocket closes it right afterwards. The returned 0 becomes
// m_handle, which marks the handle as gone.
TransportHandle plainClose(TransportHandle)
{
    return 0;
}

void realSleep(uint32_t milliseconds)
{
    Sleep(milliseconds);
}

ThreadMutex* g_globalMutex = nullptr;

// Each lock must get the same mutex, so a replacement has to be set before another thread can be
// inside Close; otherwise two threads could hold different mutexes at once.
ThreadMutex& globalMutex()
{
    static ThreadMutex own("VornGlobal");
    return g_globalMutex ? *g_globalMutex : own;
}

} // namespace

const ThinTcpTransport& ThinTcpPlainTransport()
{
    static const ThinTcpTransport plain{plainConnect, plainAccept, plainWait, plainSend, plainReceive, plainClose};
    return plain;
}

ThinTcpSettings& ThinTcpGetSettings()
{
    static ThinTcpSettings settings;
    return settings;
}

void ThinTcpSetGlobalMutex(ThreadMutex* mutex)
{
    g_globalMutex = mutex;
}

void ThinTcpReadSettings()
{
    ThinTcpSettings& s = ThinTcpGetSettings();
    // The limits are applied to the 64-bit value before it is narrowed. A setting of 4294967297
    // becomes 1048576 here, whereas narrowing first would have turned it into 1 and then 400.
    uint64_t block = getIniFileSizeParam(kSection, "TcpBlockSize", 65536);
    if (block < 400)
        block = 400;
    if (block > 1048576)
        block = 1048576;
    s.blockSize = uint32_t(block);
    uint64_t largest = getIniFileSizeParam(kSection, "MaxMessageSize", 64u << 20);
    // below a few kilobytes no form definition would pass; above 1 GiB a length word could exhaust memory
    if (largest < 65536)
        largest = 65536;
    if (largest > (1u << 30))
        largest = 1u << 30;
    s.maxMessageSize = uint32_t(largest);
    // SetEncryption builds the internal key from this word, so a change only affects keys derived
    // later.
    getIniFileStringParam(kSection, "InternalCipherWord", "VornThinClient", s.cipherWord, sizeof s.cipherWord);
}

ThinTcpConnection::ThinTcpConnection()
    : m_cipherMutex(new ThreadMutex("ThinTcpCipher")), m_transport(ThinTcpPlainTransport()), m_sleep(realSleep)
{
}

// Close only shuts a plain socket down, so CloseSocket must still follow to release the
// descriptor. The cipher mutex goes last.
ThinTcpConnection::~ThinTcpConnection()
{
    if (m_noBufferFailures)
        thinTcpLog().log("Warning: this client had %u WSAENOBUFS (tcp error 10055) failures (tcp is out of resources) "
                         "during this session",
                         m_noBufferFailures);
    Close();
    // Both are null after TakeOver has moved them to another connection, which then destroys them.
    if (m_cipherHash)
        CryptDestroyHash(m_cipherHash);
    if (m_cipherKey)
        CryptDestroyKey(m_cipherKey);
    CloseSocket();
    vosPrivateHeap().free(m_configuredHost);
    delete m_cipherMutex;
}

void ThinTcpConnection::Attach(SOCKET socket)
{
    if (m_socket != INVALID_SOCKET && m_socket != socket)
        CloseSocket();
    m_socket = socket;
    // A handle already given through SetTransport is kept. Only without one does the transport
    // make a handle from the socket.
    if (!m_handle)
        m_handle = m_transport.connect(socket, kSection, "", 0);
    m_state = TCP_CONNECTED;
    m_abort = false;
}

void ThinTcpConnection::SetTransport(const ThinTcpTransport& transport, TransportHandle handle)
{
    m_transport = transport;
    if (handle)
        m_handle = handle;
}

void ThinTcpConnection::SetHookFunctions(void* encrypt, void* decrypt)
{
    m_hookEncrypt = encrypt;
    m_hookDecrypt = decrypt;
    m_mode = MODE_HOOK;
}

// Can be called repeatedly, since it clears what it has released. The transport's close comes
// first, while the socket below it is still open.
void ThinTcpConnection::CloseSocket()
{
    if (m_handle)
        m_handle = m_transport.close(m_handle);
    if (m_socket != INVALID_SOCKET) {
        SocketShutdownBoth(m_socket);
        closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }
}

uint32_t ThinTcpConnection::Open(const char* host, uint16_t port, char* address, uint32_t addressSize)
{
    if (m_state != TCP_CLOSED)
        return VR_NOT_CONNECTED;
    // a socket that Close only shut down goes now
    if (m_socket != INVALID_SOCKET)
        CloseSocket();
    m_state = TCP_OPENING;
    m_abort = false;
    // Common exit for failures once a socket exists. Callers log WSAGetLastError before it,
    // because closing the socket may change that value.
    auto failed = [this](uint32_t result) {
        CloseSocket();
        m_state = TCP_CLOSED;
        return result;
    };

    m_socket = SocketCreateTcp();
    if (m_socket == INVALID_SOCKET) {
        thinTcpLog().log("Open::Create of socket failed: error %u", unsigned(WSAGetLastError()));
        m_state = TCP_CLOSED;
        return VR_CONNECT_FAILED;
    }
    if (SocketBindAny(m_socket) != 0) {
        thinTcpLog().log("Open::Bind of socket failed: error %u", unsigned(WSAGetLastError()));
        return failed(VR_CONNECT_FAILED);
    }
    uint32_t addresses[16];
    int count = 0;
    // A dotted address needs no name lookup. Otherwise up to 16 addresses are collected and tried
    // in order.
    if (SocketParseDotted(host, &addresses[0])) {
        count = 1;
    } else {
        count = SocketResolve(host, addresses, 16);
        if (count == 0) {
            thinTcpLog().log("Open::App Server host name not found: error %u", unsigned(WSAGetLastError()));
            return failed(VR_HOST_NOT_FOUND);
        }
    }
    // Linger lets closesocket wait up to 5 seconds for unsent data to go out; no-delay sends small
    // records at once instead of gathering them.
    if (SocketSetLinger(m_socket, true, 5) != 0 || SocketSetNoDelay(m_socket, true) != 0) {
        thinTcpLog().log("Open::Set of connection options failed: error %u", unsigned(WSAGetLastError()));
        return failed(VR_CONNECT_FAILED);
    }
    int lastError = 0;
    int connected = -1;
    // With three addresses of which the first two refuse, the loop ends with connected = 2, and
    // addresses[2] is the one reported to the caller. After the last failure no new socket is
    // made, and the old one is closed by failed.
    for (int i = 0; i < count && connected < 0; ++i) {
        if (SocketConnect(m_socket, addresses[i], port) == 0) {
            connected = i;
            break;
        }
        // Saved at once, since later calls may overwrite it; after the loop it separates an
        // interrupted connect (VR_CANCELLED) from an ordinary failure.
        lastError = WSAGetLastError();
        char dotted[16];
        SocketFormatDotted(addresses[i], dotted, sizeof dotted);
        thinTcpLog().log("Connect failed for app server tcp address: %.15s error %u", dotted, unsigned(lastError));
        // a failed connect leaves the socket unusable; the next address needs a fresh one
        if (i + 1 < count) {
            closesocket(m_socket);
            m_socket = SocketCreateTcp();
            if (m_socket == INVALID_SOCKET || SocketBindAny(m_socket) != 0 || SocketSetLinger(m_socket, true, 5) != 0 ||
                SocketSetNoDelay(m_socket, true) != 0)
                return failed(VR_CONNECT_FAILED);
        }
    }
    if (connected < 0)
        return failed(lastError == WSAEINTR ? VR_CANCELLED : VR_CONNECT_FAILED);
    if (address && addressSize)
        SocketFormatDotted(addresses[connected], address, addressSize);

    // UseSslTls stores the server name the user asked for when the connection is redirected to
    // another host. The transport gets that name, while the socket goes to the host passed in.
    const char* configuredHost = m_configuredHost ? m_configuredHost : host;
    const uint16_t configuredPort = m_configuredHost ? m_configuredPort : port;
    if (m_mode == MODE_SSL_TLS) {
        // The timeout covers only the transport's connect, so a silent peer cannot hold Open
        // there. It is set back to 0 before normal traffic, where long pauses are allowed.
        if (SocketSetReceiveTimeout(m_socket, 60000) != 0) {
            thinTcpLog().log("Open::Set of connection timeout for ssl failed: error %u", unsigned(WSAGetLastError()));
            return failed(VR_CONNECT_FAILED);
        }
        m_handle = m_transport.connect(m_socket, kSection, configuredHost, configuredPort);
        if (SocketSetReceiveTimeout(m_socket, 0) != 0) {
            thinTcpLog().log("Open::Unset of connection timeout for ssl failed: error %u", unsigned(WSAGetLastError()));
            return failed(VR_CONNECT_FAILED);
        }
    } else {
        m_handle = m_transport.connect(m_socket, kSection, configuredHost, configuredPort);
    }
    if (!m_handle)
        return failed(VR_CONNECT_FAILED);
    m_state = TCP_CONNECTED;

    // The addresses serve only the log line, so a failure here does not fail the open.
    uint32_t peer = 0, local = 0;
    uint16_t peerPort = 0, localPort = 0;
    char peerText[16] = "", localText[16] = "";
    SocketPeerAddress(m_socket, &peer, &peerPort);
    SocketFormatDotted(peer, peerText, sizeof peerText);
    if (SocketLocalAddress(m_socket, &local, &localPort) != 0) {
        thinTcpLog().log("Failed to obtain the client's tcp address for display, getsockname returned network error=%u",
                         unsigned(WSAGetLastError()));
    } else {
        SocketFormatDotted(local, localText, sizeof localText);
        thinTcpLog().info("App Server Tcp address = %s port=%u, Client Tcp address = %s port=%u", peerText,
                          unsigned(peerPort), localText, unsigned(localPort));
    }
    return VR_OK;
}

uint32_t ThinTcpConnection::Close()
{
    ThreadMutexLock lock(globalMutex());
    m_state = TCP_LOST;
    // Set before the shutdown, so that a thread woken by it already finds the mark and does not
    // start another wait.
    m_abort = true;
    // Another thread may be waiting on a plain socket this moment: shutting it down ends the wait and
    // the peer sees the end, while the descriptor stays until the connection goes or opens again, so
    // that no later socket reuses its number under that thread. An SSL/TLS session is closed here
    // only by the thread that uses it.
    if (m_socket != INVALID_SOCKET) {
        if (m_mode == MODE_SSL_TLS)
            CloseSocket();
        else
            SocketShutdownBoth(m_socket);
    }
    m_state = TCP_CLOSED;
    return VR_OK;
}

// On failure the caller's text is left unchanged.
bool ThinTcpConnection::LocalAddress(char* text, uint32_t size) const
{
    uint32_t local = 0;
    uint16_t localPort = 0;
    if (m_socket == INVALID_SOCKET || SocketLocalAddress(m_socket, &local, &localPort) != 0)
        return false;
    SocketFormatDotted(local, text, size);
    return true;
}

// A plain connection ends up TCP_CLOSED through Close. An SSL/TLS one stays TCP_LOST with its
// session open, because this may not be the thread that uses it.
void ThinTcpConnection::Lose()
{
    m_state = TCP_LOST;
    if (m_mode == MODE_SSL_TLS)
        m_abort = true;
    else
        Close();
}

// Moves the cipher state rather than copying it: the key and hash have one owner, and nulling them
// in the previous connection keeps its destructor from destroying them. The socket and handle are
// not taken. The abort mark at the end stops waits still running on the previous connection.
void ThinTcpConnection::TakeOver(ThinTcpConnection* previous)
{
    m_bytesBefore = previous->m_bytesBefore.load();
    m_bytesAfter = previous->m_bytesAfter.load();
    m_mode = previous->m_mode;
    m_hookEncrypt = previous->m_hookEncrypt;
    m_hookDecrypt = previous->m_hookDecrypt;
    {
        ThreadMutexLock lock(*previous->m_cipherMutex);
        m_cipherKey = previous->m_cipherKey;
        m_cipherHash = previous->m_cipherHash;
        previous->m_cipherKey = nullptr;
        previous->m_cipherHash = nullptr;
    }
    if (m_mode == MODE_SSL_TLS)
        m_transport = previous->m_transport;
    previous->m_abort = true;
}

// Returns length when the buffer is filled, 0 when the peer closed and -1 on error. A close after
// some bytes also gives 0, so callers must compare with the full length and cannot learn how much
// arrived.
int ThinTcpConnection::ReadFully(void* buffer, int length)
{
    // A peer that stops in the middle of a record must not hold the reading thread for ever: the rest
    // is waited for in one-second steps, as long as a body may pause, and the abort mark ends the wait.
    constexpr int kPartialReadSeconds = 30;
    uint8_t* at = static_cast<uint8_t*>(buffer);
    int done = 0;
    while (done < length) {
        // The first receive has no wait of its own, so callers that need a limit wait beforehand,
        // as ReadFirst does. The 30 seconds start again after each piece: a peer sending one byte
        // every 20 seconds is still read to the end.
        if (done > 0) {
            int waited = -1;
            for (int second = 0; second < kPartialReadSeconds && waited < 0 && !m_abort; ++second)
                waited = m_transport.waitForData(m_handle, 1);
            if (m_abort) {
                WSASetLastError(WSAEINTR);
                return -1;
            }
            if (waited != 0) {
                // A wait that ran out leaves waited at -1 and is reported as WSAETIMEDOUT; a
                // positive value is itself the error code.
                WSASetLastError(waited > 0 ? waited : WSAETIMEDOUT);
                return -1;
            }
        }
        const int got = m_transport.receive(m_handle, at + done, length - done);
        if (got == 0 || got == -1)
            return got;
        if (got < 0)
            return -1;
        done += got;
    }
    return done;
}
