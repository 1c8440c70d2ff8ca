// Framing, the first read's refusals and the blocking loops, over a scripted transport in place of a
// socket: each wait answers what the script says, so time-outs take no real time.
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpChecksum.h"
#include "thintcp/ThinTcpHello.h"
#include "general/ResultCodes.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "vomsec/VomSec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// What the fake peer does: waits answer the front of 'waits' (data when empty), receives take from
// 'incoming', sends land in 'sent' with the piece sizes recorded.
struct Script {
    // An answer of 0 means ready, -1 means a second went by with nothing, and a socket error code
    // makes the wait itself fail with that error.
    std::deque<int> waits;
    Bytes incoming;
    // Bytes are not removed from incoming; readAt marks how far the receives have come. A test
    // that puts in new bytes without a fresh Script has to set readAt back to 0.
    size_t readAt = 0;
    Bytes sent;
    std::vector<int> pieces;
    // Both limits cap a single call, not the total, which makes the connection loop for the rest.
    int sendLimit = 1 << 30;
    int receiveLimit = 1 << 30;
    int receiveError = 0; // a receive past the data answers -1 with this error (0: answers 0, closed)
    int sendError = 0;
    // Not owned. It points at a connection inside a test, and g outlives that test, so SetUp has
    // to replace g before the next one waits.
    ThinTcpConnection* abortOnWait = nullptr;
} g;

// Ignores its arguments and answers at once: thirty scripted answers of -1 stand for thirty
// seconds.
int fakeWait(TransportHandle, int)
{
    // Close runs before the answer is chosen, so the caller gets an ordinary answer and can learn
    // of the abort only from the connection's own state.
    if (g.abortOnWait)
        g.abortOnWait->Close();
    // Ready by default, so tests that do not care about waits script none. Once incoming is used
    // up as well, the receive reports a closed peer or the scripted error, which ends a loop that
    // would otherwise wait too long.
    if (g.waits.empty())
        return 0;
    const int w = g.waits.front();
    g.waits.pop_front();
    return w;
}

int fakeSend(TransportHandle, const void* data, int length)
{
    // The error stays set, so each later send fails too until the script changes; nothing is added
    // to sent or pieces.
    if (g.sendError) {
        WSASetLastError(g.sendError);
        return -1;
    }
    // Reports fewer bytes than offered when the limit is lower, as a real socket may; the caller
    // has to go on from there.
    const int n = length < g.sendLimit ? length : g.sendLimit;
    g.sent.insert(g.sent.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
    g.pieces.push_back(n);
    return n;
}

int fakeReceive(TransportHandle, void* buffer, int length)
{
    // The scripted bytes come first, and the error or the close shows only after the last of them.
    const size_t left = g.incoming.size() - g.readAt;
    if (left == 0) {
        if (g.receiveError) {
            WSASetLastError(g.receiveError);
            return -1;
        }
        return 0;
    }
    // The smallest of the room offered, the bytes left and receiveLimit. With a limit of 2, a
    // four-byte header takes two receives.
    size_t n = size_t(length) < left ? size_t(length) : left;
    n = n < size_t(g.receiveLimit) ? n : size_t(g.receiveLimit);
    std::memcpy(buffer, g.incoming.data() + g.readAt, n);
    g.readAt += n;
    return int(n);
}

// Connect and accept give the same dummy handle that the tests pass to SetTransport. The fakes
// never look at it, since their state is all in g.
TransportHandle fakeConnect(intptr_t, const char*, const char*, uint16_t)
{
    return 1;
}
TransportHandle fakeAccept(intptr_t)
{
    return 1;
}
TransportHandle fakeClose(TransportHandle)
{
    return 0;
}

// Initialised by position, so the order here has to follow the members of ThinTcpTransport.
const ThinTcpTransport kFake{fakeConnect, fakeAccept, fakeWait, fakeSend, fakeReceive, fakeClose};

std::vector<std::string> g_logged;
// Keeps the text alone, without the level and the other string. Lines pile up until g_logged is
// cleared.
void capture(VomLogLevel, const char*, const char* text)
{
    g_logged.push_back(text);
}

// Searches all lines kept since the last clear, so a match may come from an earlier step of the
// same test.
bool logged(const std::string& part)
{
    for (const auto& line : g_logged)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

class Framing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script and the captured lines are globals; without this a test would start with the
        // leftovers of the one before.
        g = Script{};
        g_logged.clear();
        vomSetLogSink(capture);
        // The transport goes in before Attach, and with the dummy handle 1 no real socket is
        // needed, hence INVALID_SOCKET. Tests that build further connections repeat the two calls
        // in this order.
        connection.SetTransport(kFake, 1);
        connection.Attach(INVALID_SOCKET);
        // Pauses the connection asks for return at once, in keeping with the waits.
        connection.SetSleep([](uint32_t) {});
    }
    // The sink is global, so it is taken out again to keep capture from collecting lines of tests
    // outside this fixture.
    void TearDown() override { vomSetLogSink(nullptr); }

    // Lays a message out as a sender does, with room for the header in front of the body, and
    // returns the finished bytes, header included.
    Bytes prepare(const Bytes& body, bool compress)
    {
        const uint32_t h = connection.HeaderSize();
        uint32_t length = uint32_t(h + body.size());
        auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(length));
        // data() of an empty vector may be null, and memcpy must not be given a null pointer even
        // for zero bytes.
        if (!body.empty())
            std::memcpy(buffer + h, body.data(), body.size());
        // Pointer and length go in by address because WritePrepare may change the length or put
        // another buffer in place; from here on only the values it leaves count. EXPECT rather
        // than ASSERT, as gtest's fatal assertions need a function that returns void.
        EXPECT_EQ(connection.WritePrepare(&buffer, &length, compress), VR_OK);
        Bytes out(buffer, buffer + length);
        vosPrivateHeap().free(buffer);
        return out;
    }

    // Takes the header from the caller, so incoming has to hold the body alone. It reads on the
    // fixture's connection, not on one a test has built.
    uint32_t readBody(Bytes* body, const ThinTcpHeader& header)
    {
        uint8_t* data = nullptr;
        uint32_t length = 0, expected = 0, received = 0, tick = 0;
        const uint32_t result = connection.ReadBody(false, &data, &length, &expected, &received, &tick, header);
        // Without a buffer the caller's body keeps its old content, so the result has to be looked
        // at first.
        if (data)
            body->assign(data, data + length);
        vosPrivateHeap().free(data);
        return result;
    }

    ThinTcpConnection connection;
};

// The length word counts the header as well as the body, and a negative one marks a compressed
// body.
int32_t word0(const Bytes& message)
{
    int32_t w;
    std::memcpy(&w, message.data(), 4);
    return w;
}

} // namespace

TEST_F(Framing, CompressionThreshold)
{
    // One byte apart on purpose: 19 bytes stay plain and give 4 + 19 = 23, while 20 equal bytes
    // get compressed and turn the word negative.
    const Bytes nineteen(19, 'a'), twenty(20, 'a');
    EXPECT_EQ(word0(prepare(nineteen, true)), 4 + 19);
    const Bytes packed = prepare(twenty, true);
    EXPECT_LT(word0(packed), 0);
    // The magnitude is the size after compression, not the size of the plain body.
    EXPECT_EQ(uint32_t(-word0(packed)), packed.size());
    // incompressible data of 20 bytes goes out as it is
    Bytes noise(20);
    // Modulo 256 this gives 20 different bytes (11, 48, 85, ...), so there is no repeat to pack
    // and the word stays 4 + 20 = 24.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 37 + 11);
    EXPECT_EQ(word0(prepare(noise, true)), 24);
}

TEST_F(Framing, KeepAlivesAndByteOrder)
{
    // A message without a body is a bare header whose length counts itself: 4 bytes plain, 8 with
    // the internal cipher, whose second word holds the checksum and is 0 here.
    EXPECT_EQ(prepare({}, false), (Bytes{4, 0, 0, 0}));
    ASSERT_EQ(connection.SetEncryption("internal", 77), VR_OK);
    EXPECT_EQ(connection.HeaderSize(), 8u);
    EXPECT_EQ(prepare({}, false), (Bytes{8, 0, 0, 0, 0, 0, 0, 0}));
    // Marker 4321 turns the header words to high byte first: the length 8 + 4 = 12 becomes 0, 0,
    // 0, 12, where the keep-alives above had the low byte first. The checksum turns with it and is
    // taken over the plain body, not the encrypted one.
    connection.SetPeerMarker(4321);
    const Bytes message = prepare({1, 2, 3, 4}, false);
    EXPECT_EQ(Bytes(message.begin(), message.begin() + 4), (Bytes{0, 0, 0, 12}));
    const uint32_t sum = ThinTcpChecksum(Bytes{1, 2, 3, 4}.data(), 4);
    EXPECT_EQ(Bytes(message.begin() + 4, message.begin() + 8),
              (Bytes{uint8_t(sum >> 24), uint8_t(sum >> 16), uint8_t(sum >> 8), uint8_t(sum)}));
}

TEST_F(Framing, InternalCipherRoundTripAndChecksumMismatch)
{
    ASSERT_EQ(connection.SetEncryption("Internal", 12345), VR_OK);
    const Bytes body{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    const Bytes first = prepare(body, false);
    const Bytes second = prepare(body, false);
    EXPECT_EQ(first, second); // a fresh key stream for every body
    // Compared from byte 8, behind the length and checksum words.
    EXPECT_NE(Bytes(first.begin() + 8, first.end()), body);

    // The reader shares nothing with the writer but the key number and the bytes, so both sides
    // have to derive the same key stream on their own.
    ThinTcpConnection reader;
    reader.SetTransport(kFake, 1);
    reader.Attach(INVALID_SOCKET);
    ASSERT_EQ(reader.SetEncryption("Internal", 12345), VR_OK);
    // Holds header and body together: ReadHeader takes the first 8 bytes, and ReadBody goes on
    // behind them with the header just filled in.
    g.incoming = first;
    ThinTcpHeader header{};
    ASSERT_EQ(reader.ReadHeader(&header), VR_OK);
    Bytes got;
    uint8_t* data = nullptr;
    uint32_t length = 0, expected = 0, received = 0, tick = 0;
    ASSERT_EQ(reader.ReadBody(false, &data, &length, &expected, &received, &tick, header), VR_OK);
    EXPECT_EQ(Bytes(data, data + length), body);
    vosPrivateHeap().free(data);

    // another key number: the checksum of the decrypted body no longer matches
    ThinTcpConnection other;
    other.SetTransport(kFake, 1);
    other.Attach(INVALID_SOCKET);
    ASSERT_EQ(other.SetEncryption("Internal", 54321), VR_OK);
    g.incoming = first;
    // The reader before left readAt at the end of the message, and assigning incoming does not
    // move it.
    g.readAt = 0;
    ASSERT_EQ(other.ReadHeader(&header), VR_OK);
    data = nullptr;
    // The wrong key does not disturb the header read, because the length word is not encrypted;
    // only the checksum over the decrypted body gives it away.
    EXPECT_EQ(other.ReadBody(false, &data, &length, &expected, &received, &tick, header), VR_CHECKSUM_MISMATCH);
    vosPrivateHeap().free(data);
    EXPECT_TRUE(logged("Thin client decryption crc32 mismatch"));
}

TEST_F(Framing, WriteInBlocks)
{
    // The settings are shared by all connections and SetUp does not reset them, so the test puts
    // the block size back at its end.
    ThinTcpGetSettings().blockSize = 400;
    Bytes message(1000, 7);
    EXPECT_EQ(connection.Write(message.data(), 1000), VR_OK);
    EXPECT_EQ(g.pieces, (std::vector<int>{400, 400, 200}));
    g.pieces.clear();
    // The sends start with 1000, 700, 400 and 100 bytes left. After a short send the next block is
    // measured from where the last one stopped; finishing the old block first would give 300, 100,
    // 300, 100, 200.
    g.sendLimit = 300; // the transport takes less than a block
    EXPECT_EQ(connection.Write(message.data(), 1000), VR_OK);
    EXPECT_EQ(g.pieces, (std::vector<int>{300, 300, 300, 100}));
    ThinTcpGetSettings().blockSize = 65535;
}

TEST_F(Framing, WriteErrors)
{
    const uint8_t byte = 1;
    struct Case {
        int error;
        uint32_t result;
        bool lost;
    } cases[] = {{WSAECONNRESET, VR_CONNECTION_LOST, true}, {WSAEINTR, VR_CANCELLED, false},
                 {WSAENOBUFS, VR_CANCELLED, false}, {WSAEACCES, VR_WRITE_FAILED, false}};
    for (const Case& c : cases) {
        // A new writer for each case, as a lost connection would colour the next result.
        ThinTcpConnection writer;
        writer.SetTransport(kFake, 1);
        writer.Attach(INVALID_SOCKET);
        g.sendError = c.error;
        EXPECT_EQ(writer.Write(&byte, 1), c.result) << c.error;
        // Of these errors only the reset takes the connection out of TCP_CONNECTED; a cancelled or
        // failed write leaves it connected.
        EXPECT_EQ(writer.State() != TCP_CONNECTED, c.lost) << c.error;
    }
    EXPECT_TRUE(logged("Thin Client write request aborted/reset (network error 10054)"));
}

TEST_F(Framing, EachTransferTellsItsOwnSocketErrors)
{
    enum Transfer { WRITE, HEADER, BODY };
    struct Case {
        Transfer transfer;
        int error;
        uint32_t result;
        bool lost;
        const char* line;
    };
    // The transport's own abort and cancel codes count only for a header read; everything else is a
    // plain failure of the transfer.
    const Case cases[] = {
        {WRITE, WSAECONNABORTED, VR_CONNECTION_LOST, true, "Thin Client write request aborted/reset (network error 10053)"},
        {WRITE, WSAEINTR, VR_CANCELLED, false, "Thin Client write request cancelled (network error 10004)"},
        {WRITE, WSAENOBUFS, VR_CANCELLED, false, "Thin Client write request cancelled (network error 10055)"},
        {WRITE, SSL_ERROR_ABORTED, VR_WRITE_FAILED, false, "Thin Client write request failed (network error 31017)"},
        {WRITE, SSL_ERROR_CANCELLED, VR_WRITE_FAILED, false, "Thin Client write request failed (network error 31018)"},
        {HEADER, WSAECONNRESET, VR_CONNECTION_LOST, true, "Thin Client read request aborted/reset (network error 10054)"},
        {HEADER, SSL_ERROR_ABORTED, VR_CONNECTION_LOST, true, "Thin Client read request aborted/reset (network error 31017)"},
        {HEADER, WSAEINTR, VR_CANCELLED, false, "Thin Client read request cancelled (network error 10004)"},
        {HEADER, SSL_ERROR_CANCELLED, VR_CANCELLED, false, "Thin Client read request cancelled (network error 31018)"},
        {HEADER, WSAENOBUFS, VR_READ_FAILED, false, "Thin Client read request failed (network error 10055)"},
        {BODY, WSAECONNABORTED, VR_CONNECTION_LOST, true, "Thin Client read binary request aborted/reset (network error 10053)"},
        {BODY, WSAEINTR, VR_CANCELLED, false, "Thin Client read binary request cancelled (network error 10004)"},
        {BODY, SSL_ERROR_ABORTED, VR_READ_FAILED, false, "Thin Client read binary request failed (network error 31017)"},
        {BODY, SSL_ERROR_CANCELLED, VR_READ_FAILED, false, "Thin Client read binary request failed (network error 31018)"},
        {BODY, WSAEACCES, VR_READ_FAILED, false, "Thin Client read binary request failed (network error 10013)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The log is compared as a whole below, so it has to start empty for each case.
        g = Script{};
        g_logged.clear();
        ThinTcpConnection peer;
        peer.SetTransport(kFake, 1);
        peer.Attach(INVALID_SOCKET);
        uint32_t result = 0;
        if (c.transfer == WRITE) {
            const uint8_t byte = 1;
            g.sendError = c.error;
            result = peer.Write(&byte, 1);
        } else {
            // Reads get the error as the answer of their wait, whereas the write above gets it
            // through the last socket error of a failed send.
            g.waits = {c.error};
            // Promises six body bytes, so that ReadBody has something to wait for.
            ThinTcpHeader header{4 + 6, 0, 0};
            uint8_t* data = nullptr;
            uint32_t length = 0, expected = 0, received = 0, tick = 0;
            result = c.transfer == HEADER
                         ? peer.ReadHeader(&header)
                         : peer.ReadBody(false, &data, &length, &expected, &received, &tick, header);
            vosPrivateHeap().free(data);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(peer.State() != TCP_CONNECTED, c.lost);
        // Equality with a one-line vector also fails on a second line, so each error has to be
        // logged exactly once.
        EXPECT_EQ(g_logged, std::vector<std::string>{c.line});
    }
}

TEST_F(Framing, HeaderLengthsOutsideTheLimitsAreRefused)
{
    ThinTcpGetSettings().maxMessageSize = 1 << 20;
    // 0 and 3 are shorter than the header, -3 and -4 leave no room for a compressed block, and the
    // next two exceed the limit by one byte with either sign. INT32_MIN has no positive
    // counterpart in 32 bits, so negating it as an int32_t would overflow.
    for (int32_t length : {0, 3, -4, -3, (1 << 20) + 1, -(1 << 20) - 1, INT32_MIN}) {
        ThinTcpConnection reader;
        reader.SetTransport(kFake, 1);
        reader.Attach(INVALID_SOCKET);
        g.incoming.assign(4, 0);
        std::memcpy(g.incoming.data(), &length, 4);
        g.readAt = 0;
        ThinTcpHeader header{};
        EXPECT_EQ(reader.ReadHeader(&header), VR_READ_FAILED) << length;
        EXPECT_NE(reader.State(), uint32_t(TCP_CONNECTED));
        // The body read gets the same length directly and must not accept it either. It runs on
        // the fixture's connection, since reader is no longer connected.
        header.length = length;
        Bytes body;
        EXPECT_NE(readBody(&body, header), VR_OK) << length;
    }
    ThinTcpGetSettings().maxMessageSize = 64u << 20;
}

TEST_F(Framing, ThirtyEmptySecondsEndTheBody)
{
    ThinTcpHeader header{4 + 10, 0, 0};
    // data after 29 empty seconds still arrives
    g.waits.assign(29, -1);
    g.incoming = Bytes(10, 5);
    Bytes body;
    EXPECT_EQ(readBody(&body, header), VR_OK);
    EXPECT_EQ(body, Bytes(10, 5));

    // 30 empty seconds over the whole call, not in a row
    g = Script{};
    g.incoming = Bytes(4, 1);
    // Four of the ten bytes arrive between two runs of 15 empty seconds. If data restarted the
    // count, the used-up script would lead to a receive of 0 and to VR_CONNECTION_LOST instead.
    g.waits.assign(15, -1);
    g.waits.push_back(0);
    for (int i = 0; i < 15; ++i)
        g.waits.push_back(-1);
    EXPECT_EQ(readBody(&body, header), VR_READ_FAILED);
    EXPECT_TRUE(logged("remaining 6 bytes of 10 total data sent failed to arrive (timed out after 30 seconds)"));
    EXPECT_NE(connection.State(), uint32_t(TCP_CONNECTED));
}

TEST_F(Framing, AHeaderThatStopsHalfWayTimesOut)
{
    // Ready at first, two bytes of the header, then thirty empty seconds.
    g.waits.push_back(0);
    g.waits.insert(g.waits.end(), 30, -1);
    g.incoming = Bytes{14, 0};
    ThinTcpHeader header{};
    EXPECT_EQ(connection.ReadHeader(&header), VR_READ_FAILED);
    // 10060 is WSAETIMEDOUT. The script only ever answered -1, so the read itself supplies this
    // number.
    EXPECT_TRUE(logged("Thin Client read request failed (network error 10060)"));

    // The rest arriving within that time completes the header.
    g = Script{};
    g.receiveLimit = 2;
    // Two bytes, two empty seconds, then the other two. The connection is the one whose read just
    // failed, and the 14 and 0 it got then must not count towards this header.
    g.waits = {0, -1, -1, 0};
    g.incoming = Bytes{4, 0, 0, 0};
    EXPECT_EQ(connection.ReadHeader(&header), VR_OK);
    EXPECT_EQ(header.length, 4);
}

TEST_F(Framing, AbortEndsTheWaits)
{
    // The first wait closes the connection and still answers -1; the read has to notice and stop,
    // though 99 more empty answers are lined up.
    g.waits.assign(100, -1);
    g.abortOnWait = &connection;
    ThinTcpHeader header{};
    EXPECT_EQ(connection.ReadHeader(&header), VR_CONNECTION_LOST);
}

TEST_F(Framing, ReadErrorsAndClosedPeer)
{
    ThinTcpHeader header{};
    // With no waits and no data scripted, the wait says ready and the receive fails, the other way
    // an error can reach a read.
    g.receiveError = WSAECONNRESET;
    EXPECT_EQ(connection.ReadHeader(&header), VR_CONNECTION_LOST);
    EXPECT_TRUE(logged("Thin Client read request aborted/reset (network error 10054)"));

    ThinTcpConnection reader;
    reader.SetTransport(kFake, 1);
    reader.Attach(INVALID_SOCKET);
    g = Script{};
    // Two of the six promised bytes come, then a receive of 0: a peer that closes in mid-body
    // counts as a lost connection, not as a time-out.
    g.incoming = {1, 2};
    Bytes body;
    uint8_t* data = nullptr;
    uint32_t length = 0, expected = 0, received = 0, tick = 0;
    ThinTcpHeader six{4 + 6, 0, 0};
    EXPECT_EQ(reader.ReadBody(false, &data, &length, &expected, &received, &tick, six), VR_CONNECTION_LOST);
    vosPrivateHeap().free(data);
    EXPECT_TRUE(logged("Thin Client read header binary failed - connection closed"));
}

TEST_F(Framing, CompressedBodiesThatLie)
{
    // a valid block of 16 plain bytes whose trailer claims more, less, or a huge size
    const Bytes good{0x61, 0x62, 0x63, 0x64, 0xE3, 0x62, 0x63, 0x64, 0x60, 0x10, 0, 0, 0};
    for (uint32_t trailer : {15u, 17u, 0u, 0xFFFFFFF0u}) {
        Bytes block = good;
        // The trailer is the last four bytes, low byte first. The block keeps its 13 bytes, so the
        // header's -(4 + 13) = -17 is true and only the trailer lies.
        std::memcpy(block.data() + block.size() - 4, &trailer, 4);
        ThinTcpHeader header{-int32_t(4 + block.size()), 0, 0};
        g = Script{};
        g.incoming = block;
        Bytes body{9};
        uint8_t* data = nullptr;
        uint32_t length = 0, expected = 0, received = 0, tick = 0;
        EXPECT_EQ(connection.ReadBody(false, &data, &length, &expected, &received, &tick, header), VR_READ_FAILED)
            << trailer;
        // A refused block hands out no buffer, which is why nothing is freed in this loop.
        EXPECT_EQ(data, nullptr);
    }
    EXPECT_TRUE(logged("Decompression failed - error"));
    // The same connection then reads the true block, so a refused one must not leave it unusable.
    g = Script{};
    g.incoming = good;
    Bytes body;
    ThinTcpHeader header{-int32_t(4 + good.size()), 0, 0};
    EXPECT_EQ(readBody(&body, header), VR_OK);
    EXPECT_EQ(body, (Bytes{'a', 'b', 'c', 'd', 'a', 'b', 'c', 'd', 'a', 'b', 'c', 'd', 'a', 'b', 'c', 'd'}));
}

TEST_F(Framing, FirstRecordRefusals)
{
    ThinTcpHello hello;
    g.incoming = {'G', 'E', 'T', ' ', '/'};
    EXPECT_EQ(connection.ReadFirst(&hello), VR_READ_FAILED);
    EXPECT_TRUE(logged("Browser request received in thin Client read first - connection aborted)"));

    g = Script{};
    g_logged.clear();
    // A complete record of 10 bytes whose third byte, the kind, is 99. This refusal is silent,
    // hence the cleared log.
    g.incoming = {10, 0, 99, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(connection.ReadFirst(&hello), VR_NOT_A_SERVER);
    EXPECT_TRUE(g_logged.empty());

    g = Script{};
    // Only two bytes before the close, too few even to reach the kind byte.
    g.incoming = {235, 0};
    EXPECT_EQ(connection.ReadFirst(&hello), VR_READ_FAILED);
    EXPECT_TRUE(logged("Thin Client read first failed (wrong length received"));

    g = Script{};
    // The length has its low byte first: 44 + 1 * 256 = 300.
    g.incoming = {44, 1, 235, 0, 0}; // says 300 bytes, sends 5
    EXPECT_EQ(connection.ReadFirst(&hello), VR_READ_FAILED);
    EXPECT_TRUE(logged("Thin Client read first data failed"));

    g = Script{};
    // The read has to give up within 60 empty seconds; past them the script would say ready and
    // the peer would look closed.
    g.waits.assign(60, -1);
    EXPECT_EQ(connection.ReadFirst(&hello), VR_READ_FAILED);
    EXPECT_TRUE(logged("Thin Client read first request timed out"));

    g = Script{};
    // The first read reports a reset as VR_READ_FAILED, where ReadHeader answers
    // VR_CONNECTION_LOST to the same code.
    g.waits = {WSAECONNRESET};
    EXPECT_EQ(connection.ReadFirst(&hello), VR_READ_FAILED);
    EXPECT_TRUE(logged("Thin Client read first request failed (network error 10054)"));
}

TEST_F(Framing, EncryptionChoices)
{
    ThinTcpConnection c;
    EXPECT_EQ(c.SetEncryption("", 0), VR_OK);
    EXPECT_EQ(c.Mode(), uint32_t(MODE_NONE));
    // The further name after the comma does not keep the first from choosing SSL/TLS.
    EXPECT_EQ(c.SetEncryption("ssl_tls,mylib", 0), VR_OK);
    EXPECT_EQ(c.Mode(), uint32_t(MODE_SSL_TLS));
    ThinTcpConnection hook;
    EXPECT_EQ(hook.SetEncryption("no-such-hook-library", 0), VR_ENCRYPTION_SETUP_FAILED);
    // A library that cannot be loaded leaves the mode at none, not at a half-made setup.
    EXPECT_EQ(hook.Mode(), uint32_t(MODE_NONE));
    EXPECT_TRUE(logged("no-such-hook-library: failed to load encryption library"));
}

TEST_F(Framing, TakeOverMovesTheCipher)
{
    ThinTcpConnection first;
    ASSERT_EQ(first.SetEncryption("Internal", 9), VR_OK);
    ThinTcpConnection second;
    // The mode moves along with the cipher and the source ends up aborted, so only one of the two
    // carries on.
    second.TakeOver(&first);
    EXPECT_EQ(second.Mode(), uint32_t(MODE_INTERNAL));
    EXPECT_TRUE(first.Aborted());
}

TEST(TransportSettings, ReadAndClamped)
{
    char dir[] = "/tmp/vorn-settings-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string ini = std::string(dir) + "/vorn.ini";
    FILE* file = std::fopen(ini.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("[VornThinClient]\nTcpBlockSize=100\nMaxMessageSize=2M\nInternalCipherWord=Other\n", file);
    // Closing flushes the text; the settings are read from the file by name afterwards.
    std::fclose(file);
    setenv("VORN_INI", ini.c_str(), 1);
    ThinTcpReadSettings();
    const ThinTcpSettings& s = ThinTcpGetSettings();
    // 100 lies below the smallest block size and is raised to 400, while the suffix in 2M
    // multiplies by 1 << 20.
    EXPECT_EQ(s.blockSize, 400u);
    EXPECT_EQ(s.maxMessageSize, 2u << 20);
    EXPECT_STREQ(s.cipherWord, "Other");
    // Puts the defaults back for the tests that follow, as the settings are shared.
    ThinTcpGetSettings() = ThinTcpSettings{};
    unsetenv("VORN_INI");
    // The file goes first, because rmdir removes only an empty directory.
    std::remove(ini.c_str());
    rmdir(dir);
}

namespace {

// A scripted encryption hook: how each side answers decides where its output lands and how long it is.
enum class Hook { InPlace, Shorter, Longer, Refuse, NoOutput, InPlaceLonger, AboveTheLimit, Corrupt };
// The hooks are plain functions without a context argument, so the case under test reaches them
// through these globals.
Hook g_encryptAs = Hook::InPlace;
Hook g_decryptAs = Hook::InPlace;
// Output that does not fit in place lives here, owned by the script and overwritten by the next
// call, so the connection has to copy it and must not free it.
Bytes g_hookOut;
constexpr uint8_t kMask = 0x5A;

int scriptedEncrypt(const uint8_t* data, uint32_t length, uint8_t** out, uint32_t* outLength, uint32_t* word)
{
    *word = 0;
    switch (g_encryptAs) {
    case Hook::Refuse:
        return 1;
    case Hook::NoOutput:
        *out = nullptr;
        return 0;
    case Hook::Shorter: // the first byte travels in the header's word
        *word = data[0];
        // The first byte is left out of the output and goes unmasked through the word; 300 bytes
        // become 299.
        g_hookOut.assign(data + 1, data + length);
        break;
    case Hook::Longer:
        // Four extra bytes in front make 300 bytes 304, more than the buffer being sent has room
        // for.
        g_hookOut = {'H', 'O', 'O', 'K'};
        g_hookOut.insert(g_hookOut.end(), data, data + length);
        break;
    // Also taken by the kinds that matter only to decryption.
    default: {
        auto* inPlace = const_cast<uint8_t*>(data);
        for (uint32_t i = 0; i < length; ++i)
            inPlace[i] ^= kMask;
        *out = inPlace;
        *outLength = length;
        return 0;
    }
    }
    // Reached only by the cases that fill g_hookOut; the in-place case has returned already.
    for (uint8_t& byte : g_hookOut)
        byte ^= kMask;
    *out = g_hookOut.data();
    *outLength = uint32_t(g_hookOut.size());
    return 0;
}

int scriptedDecrypt(const uint8_t* data, uint32_t length, uint8_t** out, uint32_t* outLength, uint32_t word)
{
    auto* inPlace = const_cast<uint8_t*>(data);
    switch (g_decryptAs) {
    case Hook::Refuse:
        return 1;
    case Hook::NoOutput:
        *out = nullptr;
        return 0;
    case Hook::Shorter: // undoes the shorter encryption: a longer output elsewhere
        g_hookOut.assign(data, data + length);
        for (uint8_t& byte : g_hookOut)
            byte ^= kMask;
        // Put in after the unmasking, since the word carried this byte unmasked.
        g_hookOut.insert(g_hookOut.begin(), uint8_t(word));
        break;
    case Hook::Longer: // undoes the longer encryption: a shorter output elsewhere
        g_hookOut.assign(data, data + length);
        for (uint8_t& byte : g_hookOut)
            byte ^= kMask;
        g_hookOut.erase(g_hookOut.begin(), g_hookOut.begin() + 4);
        break;
    case Hook::AboveTheLimit:
        // One byte more than a message may have. The test lowers the limit to 4096, which keeps
        // this at 4097 bytes.
        g_hookOut.assign(ThinTcpGetSettings().maxMessageSize + 1u, 0);
        break;
    default:
        for (uint32_t i = 0; i < length; ++i)
            inPlace[i] ^= kMask;
        // Flips one bit after a correct decryption, so length and pointer are right and only the
        // checksum can tell.
        if (g_decryptAs == Hook::Corrupt)
            inPlace[0] ^= 1;
        *out = inPlace;
        *outLength = g_decryptAs == Hook::InPlaceLonger ? length + 1 : length;
        return 0;
    }
    *out = g_hookOut.data();
    *outLength = uint32_t(g_hookOut.size());
    return 0;
}

} // namespace

TEST_F(Framing, EncryptionHookOutputsInPlaceOrElsewhereAndTheirFailures)
{
    struct Case {
        const char* name;
        Hook encrypt;
        Hook decrypt;
        // Expected results of WritePrepare and of ReadBody; the second is not looked at when
        // preparing fails.
        uint32_t prepared;
        uint32_t read;
    };
    const Case cases[] = {
        {"in place", Hook::InPlace, Hook::InPlace, VR_OK, VR_OK},
        {"shorter output copied over the body, longer one replacing the buffer", Hook::Shorter, Hook::Shorter, VR_OK,
         VR_OK},
        {"longer output in a bigger buffer, shorter one copied over the body", Hook::Longer, Hook::Longer, VR_OK,
         VR_OK},
        {"encryption refused", Hook::Refuse, Hook::InPlace, VR_ENCRYPTION_FAILED, 0},
        {"encryption without output", Hook::NoOutput, Hook::InPlace, VR_ENCRYPTION_FAILED, 0},
        {"decryption refused", Hook::InPlace, Hook::Refuse, VR_OK, VR_DECRYPTION_FAILED},
        {"decryption without output", Hook::InPlace, Hook::NoOutput, VR_OK, VR_DECRYPTION_FAILED},
        {"in place, yet longer than its buffer", Hook::InPlace, Hook::InPlaceLonger, VR_OK, VR_DECRYPTION_FAILED},
        {"longer than the largest message", Hook::InPlace, Hook::AboveTheLimit, VR_OK, VR_DECRYPTION_FAILED},
        {"checksum of the decrypted body", Hook::InPlace, Hook::Corrupt, VR_OK, VR_CHECKSUM_MISMATCH},
    };
    const uint32_t savedLimit = ThinTcpGetSettings().maxMessageSize;
    ThinTcpGetSettings().maxMessageSize = 4096;
    Bytes body(300);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = uint8_t(i * 7 + 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = Script{};
        g_encryptAs = c.encrypt;
        g_decryptAs = c.decrypt;
        ThinTcpConnection writer;
        writer.SetTransport(kFake, 1);
        writer.Attach(INVALID_SOCKET);
        // Set before HeaderSize is asked, because encryption makes the header longer and the body
        // has to start behind it.
        writer.SetHookFunctions(reinterpret_cast<void*>(scriptedEncrypt), reinterpret_cast<void*>(scriptedDecrypt));
        const uint32_t h = writer.HeaderSize();
        uint32_t length = uint32_t(h + body.size());
        auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(length));
        std::memcpy(buffer + h, body.data(), body.size());
        ASSERT_EQ(writer.WritePrepare(&buffer, &length, false), c.prepared);
        // Taken from buffer and length as WritePrepare left them, since a longer output moves the
        // message to a bigger buffer.
        g.incoming.assign(buffer, buffer + length);
        vosPrivateHeap().free(buffer);
        if (c.prepared != VR_OK)
            continue;

        ThinTcpConnection reader;
        reader.SetTransport(kFake, 1);
        reader.Attach(INVALID_SOCKET);
        reader.SetHookFunctions(reinterpret_cast<void*>(scriptedEncrypt), reinterpret_cast<void*>(scriptedDecrypt));
        ThinTcpHeader header{};
        ASSERT_EQ(reader.ReadHeader(&header), VR_OK);
        uint8_t* data = nullptr;
        // Starts at 0 apart from the writer's length, so the comparison below relies on what
        // ReadBody reports.
        uint32_t got = 0, expected = 0, received = 0, tick = 0;
        EXPECT_EQ(reader.ReadBody(false, &data, &got, &expected, &received, &tick, header), c.read);
        if (c.read == VR_OK) {
            EXPECT_EQ(Bytes(data, data + got), body);
        }
        vosPrivateHeap().free(data);
    }
    ThinTcpGetSettings().maxMessageSize = savedLimit;
}
