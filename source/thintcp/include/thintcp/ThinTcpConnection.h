#pragma once
// One application's TCP connection to the application server: the socket, the hand-shake, the framing
// of messages and the encryption mode.
#include "general/protocol/ByteOrder.h"
#include "win32/Crypt.h"
#include "win32/Winsock.h"

#include <atomic>
#include <cstdint>

class ThreadMutex;
struct ThinTcpHello;
struct ThinTcpSocketErrors;
struct SslTlsLibrary;

using TransportHandle = intptr_t;

// The six functions a connection moves its bytes through: the socket's own, or the SSL/TLS library's.
struct ThinTcpTransport {
    TransportHandle (*connect)(intptr_t socket, const char* section, const char* host, uint16_t port);
    TransportHandle (*accept)(intptr_t socket);
    int (*waitForData)(TransportHandle handle, int seconds); // 0 data, negative time-out, else error
    int (*send)(TransportHandle handle, const void* data, int length);
    int (*receive)(TransportHandle handle, void* buffer, int length);
    TransportHandle (*close)(TransportHandle handle);
};
const ThinTcpTransport& ThinTcpPlainTransport();

// The message header by encryption mode: word 0 in every mode, word 1 in modes 1 and 2, word 2 in mode 2.
struct ThinTcpHeader {
    int32_t length;    // total, header included; negative when the body is compressed
    uint32_t checksum; // of the body after compression, before encryption
    uint32_t word;     // the encryption-hook library's word for this body
};

// Transport settings of the section "VornThinClient", read at start-up.
struct ThinTcpSettings {
    uint32_t blockSize = 65535;              // "TcpBlockSize", 400 to 1,048,576, default 65536
    uint32_t maxMessageSize = 64u << 20;     // "MaxMessageSize": the largest message taken from a peer
    char cipherWord[64] = "VornThinClient";  // "InternalCipherWord": start of the internal key text
};
ThinTcpSettings& ThinTcpGetSettings();
void ThinTcpReadSettings();
// Close runs under the program's global mutex "VornGlobal"; until the runtime names it, the transport
// uses one of its own by that name.
void ThinTcpSetGlobalMutex(ThreadMutex* mutex);
// The internal cipher's cryptographic context belongs to the runtime, which makes it on first use; until
// the runtime names its source (and in tests without one), the transport makes one of its own.
void ThinTcpSetCipherContextSource(HCRYPTPROV (*source)());

enum ThinTcpState : uint32_t { TCP_CLOSED = 0, TCP_OPENING = 1, TCP_CONNECTED = 2, TCP_LOST = 3 };
enum ThinTcpMode : uint32_t { MODE_NONE = 0, MODE_INTERNAL = 1, MODE_HOOK = 2, MODE_SSL_TLS = 3 };

class ThinTcpConnection {
public:
    ThinTcpConnection();
    ~ThinTcpConnection();
    ThinTcpConnection(const ThinTcpConnection&) = delete;
    ThinTcpConnection& operator=(const ThinTcpConnection&) = delete;

    // address, when given, receives the dotted address connected to.
    uint32_t Open(const char* host, uint16_t port, char* address = nullptr, uint32_t addressSize = 0);
    uint32_t Close();
    // The socket's own dotted address; false when the system cannot tell it.
    bool LocalAddress(char* text, uint32_t size) const;
    uint32_t WriteFirst(ThinTcpHello* hello);
    uint32_t ReadFirst(ThinTcpHello* hello);
    void TakeOver(ThinTcpConnection* previous);

    uint32_t HeaderSize() const { return m_mode == MODE_INTERNAL ? 8 : m_mode == MODE_HOOK ? 12 : 4; }
    // buffer: header room, then the body, on the private heap; it may be replaced and the length change.
    uint32_t WritePrepare(uint8_t** buffer, uint32_t* length, bool compress);
    uint32_t Write(const uint8_t* buffer, uint32_t length);
    uint32_t ReadHeader(ThinTcpHeader* header);
    uint32_t ReadBody(bool resume, uint8_t** body, uint32_t* bodyLength, uint32_t* expected, uint32_t* received,
                      uint32_t* tick, const ThinTcpHeader& header);

    uint32_t SetEncryption(const char* name, uint32_t keyNumber);
    uint32_t UseSslTls();
    // A server name and port replaced by what the SSL/TLS library's network information names.
    static bool ApplySslNetworkInfo(SslTlsLibrary* table, char* serverName, uint32_t nameSize, uint16_t* port,
                                    bool remember);

    uint32_t State() const { return m_state; }
    uint32_t Mode() const { return m_mode; }
    uint32_t PeerMarker() const { return m_peerMarker; }
    void SetPeerMarker(uint32_t marker) { m_peerMarker = marker; }
    bool Aborted() const { return m_abort; }
    // Marks the connection closing and aborts its waits without closing it: an SSL/TLS session is
    // closed only by the thread that uses it.
    void RequestClose()
    {
        m_state = TCP_LOST;
        m_abort = true;
    }
    uint32_t BytesBeforeCompression() const { return m_bytesBefore; }
    uint32_t BytesAfterCompression() const { return m_bytesAfter; }

    // Tests and the server peer: a connection over an already connected socket (state connected), and a
    // replaceable transport and pause.
    void Attach(SOCKET socket);
    void SetTransport(const ThinTcpTransport& transport, TransportHandle handle);
    void SetSleep(void (*sleep)(uint32_t milliseconds)) { m_sleep = sleep; }
    void SetHookFunctions(void* encrypt, void* decrypt);
    // The server peer of another byte order reads the client's header words swapped.
    void SetReadSwapped(bool swapped) { m_readSwapped = swapped; }
    // The server peer checks the client's record byte by byte: ReadFirst that also hands over the
    // record as it came (raw, on the private heap, the caller frees it; rawLength as the record says),
    // once the whole record was read.
    uint32_t ReadFirst(ThinTcpHello* hello, uint8_t** raw, uint32_t* rawLength);

private:
    int ReadFully(void* buffer, int length);
    uint32_t WaitForFirst();
    void Lose();
    // Logs a socket error e as the transfer's kind says and answers its result (losing the connection
    // on an abort or reset).
    uint32_t SocketError(int e, const ThinTcpSocketErrors& kind);
    void CloseSocket();
    uint32_t Crypt(uint8_t* data, uint32_t length, bool encrypt);

    SOCKET m_socket = INVALID_SOCKET;
    std::atomic<uint32_t> m_state{TCP_CLOSED}; // Close may come from another thread
    uint32_t m_mode = MODE_NONE;
    uint32_t m_peerMarker = BYTE_ORDER_NATIVE;
    HCRYPTKEY m_cipherKey = nullptr;
    HCRYPTHASH m_cipherHash = nullptr;
    ThreadMutex* m_cipherMutex;
    TransportHandle m_handle = 0;
    ThinTcpTransport m_transport;
    char* m_configuredHost = nullptr;
    uint16_t m_configuredPort = 0;
    std::atomic<bool> m_abort{false};
    void* m_hookEncrypt = nullptr;
    void* m_hookDecrypt = nullptr;
    // Counted by the read thread for what arrives and by the event thread for what goes out.
    std::atomic<uint32_t> m_bytesBefore{0};
    std::atomic<uint32_t> m_bytesAfter{0};
    uint32_t m_noBufferFailures = 0;
    void (*m_sleep)(uint32_t milliseconds);
    bool m_readSwapped = false;
};
