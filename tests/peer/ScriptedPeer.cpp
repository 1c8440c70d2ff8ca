/*
 * Plays the server's end of the protocol for tests, with one client connection at a time. Listen
 * comes first, then Accept, then Handshake, which reads and checks the client's record, answers it
 * and sets up the cipher for the messages that follow. SendBody and the receiving methods count
 * the messages in each direction, and AcceptReconnect reports those counts to a client that comes
 * back after Drop. Failures go through Fail, which keeps the text for the caller and adds it to
 * the log.
 */
#include "peer/ScriptedPeer.h"

#include <poll.h>

#include "datastrm/CWriteDataStream.h"
#include "peer/ClientRecordCheck.h"
#include "PeerTls.h"
#include "general/ResultCodes.h"
#include "vomos/XHeap.h"
#include "win32/Crypt.h"
#include "win32/Socket.h"
#include "win32/Time.h"

#include <cstdio>
#include <cstring>

extern "C" int rpcEncryptMessage(const uint8_t*, uint32_t, uint8_t**, uint32_t*, uint32_t*);
extern "C" int rpcDecryptMessage(const uint8_t*, uint32_t, uint8_t**, uint32_t*, uint32_t);

namespace {

// Supplies the encryption name that Handshake announces when the options give none; a mode not
// listed gives an empty name.
const char* modeName(uint32_t mode)
{
    switch (mode) {
    case MODE_INTERNAL:
        return "Internal";
    case MODE_HOOK:
        return "vorntesthook";
    case MODE_SSL_TLS:
        return "SSL_TLS";
    default:
        return "";
    }
}

} // namespace

// Digits pair up across separators, so "0 A:1b" gives 0A 1B. An odd number of digits clears ok but
// still returns the complete bytes, so "ABC" yields AB; a character that is neither digit nor
// separator returns nothing. Callers must look at ok, because an empty result is also what empty
// text gives.
Bytes ParseHex(const std::string& text, bool* ok)
{
    Bytes out;
    int high = -1;
    *ok = true;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c == ' ' || c == '\t' || c == ':')
            continue;
        else {
            *ok = false;
            return {};
        }
        if (high < 0) {
            high = v;
        } else {
            out.push_back(uint8_t(high << 4 | v));
            high = -1;
        }
    }
    if (high >= 0)
        *ok = false;
    return out;
}

std::string ToHex(const Bytes& bytes, size_t limit)
{
    std::string out;
    // Room for a space, two digits and the terminator.
    char two[4];
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        std::snprintf(two, sizeof two, i ? " %02X" : "%02X", bytes[i]);
        out += two;
    }
    if (bytes.size() > limit)
        out += " ...";
    return out;
}

ScriptedPeer::ScriptedPeer(PeerOptions options) : m_options(std::move(options)) {}

ScriptedPeer::~ScriptedPeer()
{
    // Close does nothing without a connected client, so this also works when Listen or Accept was
    // never called.
    Close();
    if (m_listener != INVALID_SOCKET)
        closesocket(m_listener);
}

// Returns false in every case, so that a caller can write "return Fail(...)" or "ok || Fail(...)"
// and leave at once.
bool ScriptedPeer::Fail(const std::string& text)
{
    m_error = text;
    Note("FAILED: " + text);
    return false;
}

void ScriptedPeer::Note(const std::string& text)
{
    m_log.push_back(text);
    if (!m_quiet)
        std::fprintf(stderr, "peer: %s\n", text.c_str());
}

bool ScriptedPeer::Listen()
{
    m_listener = SocketCreateTcp();
    // Port 0 asks the system for a free port. The one it picks is read back into m_port below,
    // which is also the port the client's record is checked with.
    if (m_listener == INVALID_SOCKET || SocketListenLoopback(m_listener, 0) != 0)
        return Fail("cannot listen on 127.0.0.1: error " + std::to_string(WSAGetLastError()));
    uint32_t address = 0;
    SocketLocalAddress(m_listener, &address, &m_port);
    return true;
}

bool ScriptedPeer::Accept()
{
    // The wait takes whole seconds, so the limit is rounded up: 1500 ms becomes 2 seconds, and 1
    // ms becomes 1 second instead of 0.
    if (SocketWaitReadable(m_listener, (m_options.timeoutMs + 999) / 1000) != 0)
        return Fail("no client connected within " + std::to_string(m_options.timeoutMs) + " ms");
    m_socket = SocketAccept(m_listener);
    if (m_socket == INVALID_SOCKET)
        return Fail("accept failed: error " + std::to_string(WSAGetLastError()));
    if (m_options.mode == MODE_SSL_TLS) {
        m_tls = PeerTlsAccept(m_socket, m_options.certificateFile, m_options.keyFile, &m_error);
        if (!m_tls)
            return Fail("TLS accept failed: " + m_error);
        // The TLS table's attach function returns 0 and supplies no handle of its own, so the
        // session has to be given here, before Attach.
        m_connection.SetTransport(PeerTlsTransport(), reinterpret_cast<TransportHandle>(m_tls));
    }
    m_connection.Attach(m_socket);
    if (m_options.mode == MODE_SSL_TLS)
        m_connection.SetEncryption("SSL_TLS", 0);
    // The connection's sleep function does nothing here, so the peer spends no time in it.
    m_connection.SetSleep([](uint32_t) {});
    Note("client connected");
    return true;
}

bool ScriptedPeer::WaitReadable()
{
    // Waits in slices of one second until the deadline, so the last slice can run past it: a limit
    // of 1500 ms may take about 2 seconds to fail. A slice answers 0 for data, a positive error
    // code, which fails at once, or a negative value, which starts the next slice. A limit of 0
    // fails without looking at the socket.
    const uint64_t deadline = GetTickCount64() + m_options.timeoutMs;
    while (GetTickCount64() < deadline) {
        const int ready = m_tls ? PeerTlsTransport().waitForData(reinterpret_cast<TransportHandle>(m_tls), 1)
                                : SocketWaitReadable(m_socket, 1);
        if (ready == 0)
            return true;
        if (ready > 0)
            return Fail("wait for data failed: error " + std::to_string(ready));
    }
    return Fail("nothing arrived within " + std::to_string(m_options.timeoutMs) + " ms");
}

bool ScriptedPeer::Pending(uint32_t waitMs, int alsoFd)
{
    // Over SSL/TLS the library may hold decrypted bytes the socket no longer shows; it waits in seconds.
    if (m_tls)
        return PeerTlsTransport().waitForData(reinterpret_cast<TransportHandle>(m_tls), 1) == 0;
    // alsoFd only wakes the poll early: if it alone is ready the answer is still false, and a
    // negative one is left out. Testing revents for anything set, not just POLLIN, lets a hang-up
    // count as pending, so that the next read finds the closed connection.
    pollfd waiting[2] = {{static_cast<int>(m_socket), POLLIN, 0}, {alsoFd, POLLIN, 0}};
    return poll(waiting, alsoFd >= 0 ? 2 : 1, static_cast<int>(waitMs)) > 0 && waiting[0].revents != 0;
}

// The server's record, full or short (as to a reconnect).
uint32_t ScriptedPeer::WriteAnswer(ThinTcpHello& server, bool shortForm)
{
    if (!shortForm)
        return m_connection.WriteFirst(&server);
    server.requestKind = 4;
    CWriteDataUniversal stream(400);
    const uint32_t written = ThinTcpHelloWriteShort(server, stream);
    // The short form is built in memory first; if that fails, its result code is returned and
    // nothing is sent.
    return written == VR_OK ? m_connection.Write(stream.Data(), stream.GetDataLength()) : written;
}

uint32_t ScriptedPeer::ReadClientRecord(ThinTcpHello* hello, Bytes* record)
{
    uint8_t* raw = nullptr;
    uint32_t length = 0;
    const uint32_t read = m_connection.ReadFirst(hello, &raw, &length);
    // ReadFirst leaves the raw record in a private heap buffer, which is copied when present,
    // whatever the result, and then freed. Handshake and AcceptReconnect need the raw bytes as
    // well as the parsed record, because RefuseWrongFields checks the raw ones.
    if (raw)
        record->assign(raw, raw + length);
    vosPrivateHeap().free(raw);
    return read;
}

// True means refused, the opposite sense to the methods around it: the error is then set and the
// connection closed, so callers must return false without sending anything.
bool ScriptedPeer::RefuseWrongFields(const Bytes& record, bool reconnect)
{
    ClientRecordContext context;
    context.reconnect = reconnect;
    context.port = m_port;
    context.redirectedFrom = m_redirectedFrom;
    context.sslTls = m_options.mode == MODE_SSL_TLS;
    uint32_t address = 0;
    uint16_t port = 0;
    char dotted[16] = {};
    if (SocketPeerAddress(m_socket, &address, &port) == 0)
        SocketFormatDotted(address, dotted, sizeof dotted);
    context.clientAddress = dotted;
    context.now = GetTickCount();
    context.firstSeen = m_firstRecordTaken;
    context.firstTick = m_clientHello.words[1];
    context.sessionValue = m_answeredReconnectValue;
    context.messagesRead = m_clientMessages;
    context.messagesSent = m_messagesSent;
    const std::string wrong = CheckClientRecord(record, context);
    if (wrong.empty())
        return false;
    // The client is told no by the connection going: it does not wait for an answer that never comes.
    Fail(std::string("client's ") + (reconnect ? "reconnect" : "hand-shake") + " record refused: " + wrong);
    Close();
    return true;
}

bool ScriptedPeer::Handshake()
{
    if (!WaitReadable())
        return false;
    Bytes record;
    const uint32_t read = ReadClientRecord(&m_clientHello, &record);
    if (read != VR_OK)
        return Fail("client's hand-shake record unreadable: result " + std::to_string(read));
    // the protocol word and the check word among them
    if (RefuseWrongFields(record, false))
        return false;
    // Set only once a record has passed, so the checker is not told of an earlier hand-shake that
    // was in fact refused.
    m_firstRecordTaken = true;
    Note("recv hello: kind " + std::to_string(m_clientHello.kind) + " request " +
         std::to_string(m_clientHello.requestKind) + " version " + std::to_string(m_clientHello.version[0]) + "." +
         std::to_string(m_clientHello.version[1]) + "." + std::to_string(m_clientHello.version[2]) + " schema \"" +
         m_clientHello.schema + "\" app \"" + m_clientHello.application + "\" encryption \"" +
         m_clientHello.encryption + "\"");

    ThinTcpHello server;
    server.kind = HELLO_KIND_FULL;
    // A key word from the options makes the answer repeatable; 0 draws a random one for each
    // hand-shake.
    uint32_t key = m_options.keyWord;
    if (!key)
        CryptGenRandom(nullptr, sizeof key, reinterpret_cast<BYTE*>(&key));
    // Comes before the assignments below so that the values from the options have the last word.
    ThinTcpHelloAnswer(m_clientHello, key, &server);
    server.version[0] = 6;
    server.version[1] = 3;
    server.version[2] = 12;
    server.serverTimeout = m_options.serverTimeoutMs;
    server.byteOrder = m_options.marker;
    server.charWidth = m_options.charWidth;
    server.attemptReconnect = m_clientHello.attemptReconnect;
    server.result = m_options.result;
    server.cacheId[0] = m_options.cacheId[0];
    server.cacheId[1] = m_options.cacheId[1];
    // 1 asks for the download; 2 says that no download list follows.
    server.downloadState = m_options.downloadRequired ? 1 : 2;
    server.preDownload = m_options.preDownloadOffered ? 1 : 0;
    server.downloadDigests = m_options.downloadDigests ? 1 : 0;
    // A name in the options changes only what is announced. The cipher really set up below still
    // follows the mode, so a test can make the two differ.
    const std::string encryption = m_options.encryption.empty() ? modeName(m_options.mode) : m_options.encryption;
    std::snprintf(server.encryption, sizeof server.encryption, "%s", encryption.c_str());
    if (!m_options.redirect.empty()) {
        // A name too long for the field is cut short and still ends in a terminator.
        std::snprintf(server.host, sizeof server.host, "%s", m_options.redirect.c_str());
        server.hasListOrRedirect = 1;
    }
    const uint32_t written = WriteAnswer(server, m_options.shortAnswer);
    if (written != VR_OK)
        return Fail("sending the answer failed: result " + std::to_string(written));
    // The internal cipher's value is three words of the answer XORed together: 0x0C, 0x0A and 0x01
    // would give 0x07. The reconnect value is kept beside it because a later reconnect record is
    // checked against it.
    m_sessionValue = server.words[3] ^ server.words[0] ^ server.words[2];
    m_answeredReconnectValue = server.reconnectValue;
    Note("sent hello: marker " + std::to_string(m_options.marker) + " width " + std::to_string(m_options.charWidth) +
         " encryption \"" + encryption + "\"");

    // the client writes in the order this side announced
    m_connection.SetReadSwapped(m_options.marker != 1234);
    // Set up only after the answer has gone out, so neither hand-shake record passes through these
    // ciphers. TLS needs nothing here, since Accept has already put it under the connection.
    if (m_options.mode == MODE_INTERNAL) {
        const uint32_t set = m_connection.SetEncryption("Internal", m_sessionValue);
        if (set != VR_OK)
            return Fail("internal cipher not set up: result " + std::to_string(set));
    } else if (m_options.mode == MODE_HOOK) {
        m_connection.SetHookFunctions(reinterpret_cast<void*>(&rpcEncryptMessage),
                                      reinterpret_cast<void*>(&rpcDecryptMessage));
    }
    return true;
}

// Writes the bytes just as given, with no header and no compression, and does not add to
// m_messagesSent. This lets a script send data that SendBody could not produce.
bool ScriptedPeer::SendRaw(const Bytes& bytes)
{
    const uint32_t result = m_connection.Write(bytes.data(), uint32_t(bytes.size()));
    Note("sent raw " + std::to_string(bytes.size()) + " bytes: " + ToHex(bytes, 16));
    return result == VR_OK || Fail("raw write failed: result " + std::to_string(result));
}

bool ScriptedPeer::SendBody(const Bytes& body)
{
    // The first h bytes of the buffer are left free for the header: were h 4, a body of 10 bytes
    // would need 14.
    const uint32_t h = m_connection.HeaderSize();
    uint32_t length = uint32_t(h + body.size());
    auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(length));
    if (!body.empty())
        std::memcpy(buffer + h, body.data(), body.size());
    // Takes the addresses of buffer and length, so both may be changed. What is written and freed
    // afterwards must be these variables, not values saved earlier.
    uint32_t result = m_connection.WritePrepare(&buffer, &length, m_options.compress);
    if (result == VR_OK)
        result = m_connection.Write(buffer, length);
    vosPrivateHeap().free(buffer);
    if (result != VR_OK)
        return Fail("sending a message failed: result " + std::to_string(result));
    // Keep-alives are left out, as they are in the count of received messages, because the counts
    // given at a reconnect cover messages with a body only.
    if (!body.empty())
        ++m_messagesSent;
    Note(body.empty() ? std::string("sent keep-alive") : "sent " + DescribeBody(body));
    return true;
}

bool ScriptedPeer::SendKeepAlive()
{
    // A keep-alive is a header without a body, which the receiving side recognises by a length
    // equal to the header size.
    return SendBody({});
}

bool ScriptedPeer::Receive(Bytes* body, bool* keepAlive)
{
    return ReceiveUnlessClosed(body, keepAlive, nullptr);
}

// With a null closed, a lost connection is a failure like any other. Otherwise closed is set and
// false returned without an error text, so the caller must look at closed to tell an expected end
// from a failure.
bool ScriptedPeer::ReceiveUnlessClosed(Bytes* body, bool* keepAlive, bool* closed)
{
    body->clear();
    *keepAlive = false;
    if (!WaitReadable())
        return false;
    ThinTcpHeader header{};
    uint32_t result = m_connection.ReadHeader(&header);
    if (result == VR_CONNECTION_LOST && closed) {
        *closed = true;
        Note("client closed the connection");
        return false;
    }
    if (result != VR_OK)
        return Fail("reading a header failed: result " + std::to_string(result));
    const uint32_t h = m_connection.HeaderSize();
    // A compressed message has a negative length, which the cast turns into a huge number: -20
    // becomes 4294967276 and is not mistaken for a keep-alive.
    if (uint32_t(header.length) == h) {
        *keepAlive = true;
        Note("recv keep-alive");
        return true;
    }
    uint8_t* data = nullptr;
    uint32_t length = 0, expected = 0, received = 0, tick = 0;
    result = m_connection.ReadBody(false, &data, &length, &expected, &received, &tick, header);
    // The body arrives in a private heap buffer that this method must free, so it is copied out
    // first.
    if (result == VR_OK && data)
        body->assign(data, data + length);
    vosPrivateHeap().free(data);
    if (result != VR_OK)
        return Fail("reading a body failed: result " + std::to_string(result));
    // Reached only for a body read in full. AcceptReconnect reports this count, so counting a
    // broken read would tell the client that a lost message had arrived.
    ++m_clientMessages;
    for (const std::string& line : DescribeClientBody(*body))
        Note(std::string("recv ") + (header.length < 0 ? "(compressed) " : "") + line);
    return true;
}

bool ScriptedPeer::ExpectBody(const Bytes& prefix)
{
    Bytes body;
    bool keepAlive = false;
    if (!Receive(&body, &keepAlive))
        return false;
    // Keep-alives are not passed over here, so one arriving first fails the step even if the right
    // message is behind it.
    if (keepAlive)
        return Fail("expected a message starting " + ToHex(prefix) + ", got a keep-alive");
    // Only the start has to match: 01 02 accepts 01 02 03, and an empty prefix accepts any message
    // with a body. The size test comes first, since std::equal would otherwise read past the end
    // of a shorter body.
    if (body.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), body.begin()))
        return Fail("expected a message starting " + ToHex(prefix) + ", got " + ToHex(body));
    return true;
}

bool ScriptedPeer::ExpectKeepAlive()
{
    Bytes body;
    bool keepAlive = false;
    if (!Receive(&body, &keepAlive))
        return false;
    return keepAlive || Fail("expected a keep-alive, got " + ToHex(body));
}

bool ScriptedPeer::ExpectClose()
{
    Bytes body;
    bool keepAlive = false;
    bool closed = false;
    // Keep-alives are passed over, and each one starts the time limit afresh. The loop ends on a
    // close or on a failure, and closed tells which; after a failure the error text is already
    // set.
    while (ReceiveUnlessClosed(&body, &keepAlive, &closed)) {
        if (!keepAlive)
            return Fail("expected the client to close, got " + ToHex(body));
    }
    return closed;
}

void ScriptedPeer::Close()
{
    if (m_socket == INVALID_SOCKET)
        return;
    m_connection.Close();
    m_socket = INVALID_SOCKET;
    // The session itself is freed by the transport's close function, so the pointer is only
    // cleared. That also returns WaitReadable and Pending to the plain socket for the next client.
    m_tls = nullptr;
    Note("closed");
}

Bytes ScriptedPeer::RequestRecord(uint8_t command, int16_t option, uint8_t depth, uint32_t target, const Bytes& params)
{
    // Numbers go low byte first: option -2 becomes FE FF, and target 0x01020304 becomes 04 03 02
    // 01.
    const uint8_t head[8] = {command, uint8_t(option), uint8_t(uint16_t(option) >> 8), depth,
                             uint8_t(target), uint8_t(target >> 8), uint8_t(target >> 16), uint8_t(target >> 24)};
    Bytes r(8 + params.size());
    std::memcpy(r.data(), head, 8);
    if (!params.empty())
        std::memcpy(r.data() + 8, params.data(), params.size());
    return r;
}

std::string ScriptedPeer::DescribeBody(const Bytes& body)
{
    char line[160];
    if (body.empty())
        return "empty body";
    const uint8_t kind = body[0];
    if (kind == 0 && body.size() >= 6) {
        // The top byte is made unsigned before the shift, because from 0x80 upwards it would reach
        // the sign bit of an int.
        const uint32_t result = body[2] | body[3] << 8 | body[4] << 16 | uint32_t(body[5]) << 24;
        std::snprintf(line, sizeof line, "reply depth %u result %u (%zu bytes): ", body[1], result, body.size());
    } else if (kind >= 1 && kind <= 253 && body.size() >= 8) {
        const uint32_t target = body[4] | body[5] << 8 | body[6] << 16 | uint32_t(body[7]) << 24;
        // Going through int16_t brings the sign back, so the bytes FE FF print as -2.
        std::snprintf(line, sizeof line, "record command %u option %d depth %u target %u (%zu bytes): ", kind,
                      int(int16_t(body[1] | body[2] << 8)), body[3], target, body.size());
    } else {
        std::snprintf(line, sizeof line, "record type %u (%zu bytes): ", kind, body.size());
    }
    return line + ToHex(body, 24);
}

// Client records have a head of 13 bytes, against 8 in the server's: command, two bytes of option,
// flags, four of target, depth and four of length. The length includes the head and leads to the
// next record, so a body of 33 bytes may hold one record of 20 and one of 13.
std::vector<std::string> ScriptedPeer::DescribeClientBody(const Bytes& body)
{
    std::vector<std::string> lines;
    size_t at = 0;
    char line[200];
    while (at < body.size()) {
        const uint8_t* r = body.data() + at;
        const size_t left = body.size() - at;
        if (r[0] == 0) {
            if (left < 6) {
                lines.push_back("reply record cut short: " + ToHex(Bytes(r, r + left)));
                break;
            }
            const uint32_t result = r[2] | r[3] << 8 | r[4] << 16 | uint32_t(r[5]) << 24;
            std::snprintf(line, sizeof line, "reply depth %u result %u (%zu bytes): ", r[1], result, left);
            lines.push_back(line + ToHex(Bytes(r, r + left), 24));
            break; // a reply ends the message
        }
        if (left < 13) {
            lines.push_back("record cut short: " + ToHex(Bytes(r, r + left)));
            break;
        }
        const uint32_t target = r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24;
        const uint32_t length = r[9] | r[10] << 8 | r[11] << 16 | uint32_t(r[12]) << 24;
        std::snprintf(line, sizeof line, "record command %u option %u flags %u target %u depth %u (%u bytes): ", r[0],
                      unsigned(r[1] | r[2] << 8), r[3], target, r[8], length);
        // A length below 13 or beyond the bytes left is not used: with 20 bytes left and a length
        // of 40, the 20 are shown. A smaller length would put the end of the range before r + 13,
        // and 0 would keep the loop on the same record for good.
        const size_t size = length >= 13 && length <= left ? length : left;
        lines.push_back(line + ToHex(Bytes(r + 13, r + size), 24));
        if (length < 13 || length > left)
            break; // the length is not to be trusted: the rest is one record
        at += length;
    }
    if (lines.empty())
        lines.push_back("empty body");
    return lines;
}

// Ends the connection but keeps the listener, the message counts and the first hand-shake record,
// which AcceptReconnect needs when the client returns.
void ScriptedPeer::Drop()
{
    if (m_socket == INVALID_SOCKET)
        return;
    m_connection.Close();
    m_socket = INVALID_SOCKET;
    m_tls = nullptr;
    Note("dropped the connection");
}

// A connected client is not affected. A later AcceptReconnect fails at once instead of waiting out
// its time limit.
void ScriptedPeer::StopListening()
{
    if (m_listener == INVALID_SOCKET)
        return;
    closesocket(m_listener);
    m_listener = INVALID_SOCKET;
    Note("stopped listening");
}

bool ScriptedPeer::AcceptReconnect(const ReconnectAnswer& answer)
{
    if (m_listener == INVALID_SOCKET)
        return Fail("not listening");
    // Accept overwrites m_socket and m_tls, so the old connection has to be closed before it runs.
    Drop();
    if (!Accept() || !WaitReadable())
        return false;
    Bytes record;
    const uint32_t read = ReadClientRecord(&m_reconnectHello, &record);
    if (read != VR_OK)
        return Fail("client's reconnect record unreadable: result " + std::to_string(read));
    const ThinTcpHello& c = m_reconnectHello;
    // Tested before the field check, which is told to expect a reconnect record and would
    // otherwise blame a single field for a wrong kind of record.
    if (c.requestKind != HELLO_REQUEST_RECONNECT)
        return Fail("expected a reconnect record (request 58), got request " + std::to_string(c.requestKind));
    if (RefuseWrongFields(record, true))
        return false;
    Note("recv reconnect: sent " + std::to_string(c.reconnect[0]) + " received " + std::to_string(c.reconnect[1]) +
         " partial " + std::to_string(c.reconnect[2]) + " of " + std::to_string(c.reconnect[3]));

    ThinTcpHello server;
    server.result = answer.result;
    server.osIdentity = 7;
    server.protocolWord = HELLO_SERVER_WORD;
    server.version[0] = 6;
    server.version[1] = 3;
    server.version[2] = 12;
    server.serverTimeout = 60000;
    server.byteOrder = m_options.marker;
    server.charWidth = m_options.charWidth;
    server.downloadState = 2;
    server.firstTick = c.firstTick;
    server.reconnectValue = c.reconnectValue;
    // countAdjust lets a test claim a wrong count: with 5 messages received, -1 reports 4. The sum
    // is made in 64 bits and then cut to 32, so 0 with -1 reports 4294967295.
    server.reconnect[0] = uint32_t(int64_t(m_clientMessages) + answer.countAdjust);
    server.reconnect[1] = m_messagesSent;
    if (answer.continueRead) {
        server.reconnect[2] = c.reconnect[2];
        server.reconnect[3] = c.reconnect[3];
    }
    // Comes after continueRead, so these numbers win when both are given; a continueFrom of 0
    // leaves the earlier values alone.
    if (answer.continueFrom) {
        server.reconnect[2] = answer.continueFrom;
        server.reconnect[3] = answer.continueTotal;
    }
    if (answer.shortForm)
        server.kind = HELLO_KIND_SHORT;
    const uint32_t written = WriteAnswer(server, answer.shortForm);
    if (written != VR_OK)
        return Fail("sending the reconnect answer failed: result " + std::to_string(written));
    Note("sent reconnect answer: " + std::string(answer.shortForm ? "short" : "full") + " count " +
         std::to_string(server.reconnect[0]) + " result " + std::to_string(answer.result));
    return true;
}

bool ScriptedPeer::SendPartial(const Bytes& body, uint32_t cut)
{
    const uint32_t h = m_connection.HeaderSize();
    uint32_t length = uint32_t(h + body.size());
    auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(length));
    if (!body.empty())
        std::memcpy(buffer + h, body.data(), body.size());
    uint32_t result = m_connection.WritePrepare(&buffer, &length, m_options.compress);
    // cut counts bytes after the header in the prepared message, so with compression it is a
    // position in the compressed data. If h were 8, a cut of 10 in a message of 30 would send 18
    // bytes and keep 12. A cut past the end sends everything and leaves no rest.
    const uint32_t first = h + cut < length ? h + cut : length;
    if (result == VR_OK)
        result = m_connection.Write(buffer, first);
    // The rest is copied before the buffer is freed, and only if the first part went out.
    if (result == VR_OK)
        m_rest.assign(buffer + first, buffer + length);
    vosPrivateHeap().free(buffer);
    if (result != VR_OK)
        return Fail("sending part of a message failed: result " + std::to_string(result));
    Note("sent " + std::to_string(first) + " of " + std::to_string(length) + " bytes of " + DescribeBody(body));
    return true;
}

bool ScriptedPeer::SendRest()
{
    // These bytes were prepared along with the first part, so they are written as they are;
    // preparing them again would put a second header inside the message.
    const uint32_t result = m_connection.Write(m_rest.data(), uint32_t(m_rest.size()));
    if (result != VR_OK)
        return Fail("sending the rest of a message failed: result " + std::to_string(result));
    // The message counts as sent only now, so a reconnect between the two parts reports it as not
    // yet sent.
    ++m_messagesSent;
    Note("sent the remaining " + std::to_string(m_rest.size()) + " bytes");
    m_rest.clear();
    return true;
}
