/*
 * Checks hand-shake records at the level of single bytes and again through the decoder. Records
 * come from two sources: the write functions under test, and serverRecord, which builds them by
 * hand so that the decoder is also tried on bytes the writers did not make. Both kinds start with
 * their total length, low byte first, and the kind; their 32-bit numbers have the high byte first,
 * and an offset field says where the tail of counts and strings begins. The check words tie a
 * client's hello to the server's answer and yield the session value.
 */
#include "thintcp/ThinTcpHello.h"

#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// 600 is no limit the tests check; the bytes returned are cut to the stream's data length.
Bytes write(const ThinTcpHello& hello)
{
    CWriteDataUniversal stream(600);
    EXPECT_EQ(ThinTcpHelloWrite(hello, stream), VR_OK);
    return {stream.Data(), stream.Data() + stream.GetDataLength()};
}

Bytes slice(const Bytes& b, size_t at, size_t n)
{
    return {b.begin() + long(at), b.begin() + long(at + n)};
}

// Common starting point with fixed words, so that check words and record bytes can be compared
// with constants. The fourth word depends on the first three and has to be computed after them.
ThinTcpHello clientHello()
{
    ThinTcpHello h;
    h.requestKind = HELLO_REQUEST_CONNECT;
    h.protocolWord = HELLO_CLIENT_WORD;
    h.words[0] = 0x11223344;
    h.words[1] = 0x00001000;
    h.words[2] = 0x55667788;
    h.words[3] = ThinTcpHelloCheckWord(h.words[0], h.words[1], h.words[2]);
    h.version[0] = 6;
    h.version[1] = 3;
    // Version 6.3.12 has three different parts, so a swap of two would show.
    h.version[2] = 12;
    h.downloadState = 2;
    h.port = 6000;
    std::snprintf(h.schema, sizeof h.schema, "S");
    // One Latin-1 byte, e acute, which takes two bytes in the record.
    std::snprintf(h.application, sizeof h.application, "\xe9");
    return h;
}

void put32(Bytes& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v >> 24), b[at + 1] = uint8_t(v >> 16), b[at + 2] = uint8_t(v >> 8), b[at + 3] = uint8_t(v);
}

// A server's record: fixed part of the kind, tail at the given offset, then the tail bytes.
Bytes serverRecord(uint8_t kind, const Bytes& tail, uint32_t tailOffset = 0)
{
    // Everything not set below stays 0. A tailOffset of 0 means the true one, directly behind the
    // fixed part; another value makes the record lie.
    const uint32_t fixed = kind == HELLO_KIND_FULL ? HELLO_FULL_SIZE : HELLO_SHORT_SIZE;
    Bytes b(fixed, 0);
    b[2] = kind;
    if (kind == HELLO_KIND_FULL) {
        put32(b, 62, tailOffset ? tailOffset : fixed);
        put32(b, 94, 4321);
        b[98] = 2;
    } else {
        put32(b, 4, tailOffset ? tailOffset : fixed);
        put32(b, 44, 4321);
        b[48] = 2;
        put32(b, 73, 7000);
    }
    b.insert(b.end(), tail.begin(), tail.end());
    // Filled in last, because the length covers the tail as well.
    b[0] = uint8_t(b.size());
    b[1] = uint8_t(b.size() >> 8);
    return b;
}

} // namespace

TEST(Hello, ClientRecordBytes)
{
    const Bytes b = write(clientHello());
    // 300 fixed, 4 patch count, 4 string count, nine strings: '$' each but 6 ("S") and 7 (e acute in UTF-8)
    const size_t total = 300 + 4 + 4 + 7 + 3 + 4;
    ASSERT_EQ(b.size(), total);
    EXPECT_EQ(slice(b, 0, 5), (Bytes{uint8_t(total), uint8_t(total >> 8), 235, 0, 44}));
    EXPECT_EQ(slice(b, 22, 8), (Bytes{0x56, 0x52, 0x4E, 0x43, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(slice(b, 42, 12), (Bytes{0, 0, 0, 6, 0, 0, 0, 3, 0, 0, 0, 12}));
    EXPECT_EQ(b[56], 2);
    // 0x012C is 300, the offset of the tail.
    EXPECT_EQ(slice(b, 62, 4), (Bytes{0, 0, 1, 0x2C}));
    // 0x04D2 is 1234, the client's byte-order marker, followed by the character width 1; the
    // server records here carry 4321 and 2.
    EXPECT_EQ(slice(b, 94, 5), (Bytes{0, 0, 0x04, 0xD2, 1}));
    EXPECT_EQ((Bytes{b[100], b[102], b[104], b[107], b[117]}), (Bytes{1, 1, 1, 1, 1}));
    // 0x1770 is port 6000.
    EXPECT_EQ(slice(b, 122, 4), (Bytes{0, 0, 0x17, 0x70}));
    EXPECT_EQ(slice(b, 300, b.size() - 300),
              (Bytes{0, 0, 0, 0, 0, 0, 0, 9, '$', '$', '$', '$', '$', 25, 'S', 0, 25, 0xC3, 0xA9, 0, '$', '$'}));
}

TEST(Hello, CheckWordsAndSessionValue)
{
    // Worked out by hand from the hand-shake's formulas for r1 0x11223344, t 0x1000, r2 0x55667788 and
    // the server's key-number word 0xCAFEBABE: every server of the protocol gets these same words.
    const ThinTcpHello client = clientHello();
    EXPECT_EQ(client.words[3], 0xC379872Du);
    ThinTcpHello server;
    ThinTcpHelloAnswer(client, 0xCAFEBABE, &server);
    EXPECT_EQ(server.words[0], 0xE13DE1A5u);
    EXPECT_EQ(server.words[1], 0xC379C72Du);
    EXPECT_EQ(server.words[2], 0x684A3B6Fu);
    EXPECT_EQ(server.words[3], 0xCAFEBABEu);
    uint32_t session = 0;
    EXPECT_EQ(ThinTcpHelloVerify(client, server, &session), VR_OK);
    EXPECT_EQ(session, 0x43896074u);
    // One flipped bit in any of the first three words has to be noticed. The fourth is left out,
    // being the key-number word that the server chooses.
    for (int word = 0; word < 3; ++word) {
        ThinTcpHello wrong = server;
        wrong.words[word] ^= 1;
        EXPECT_EQ(ThinTcpHelloVerify(client, wrong, &session), VR_NOT_A_SERVER) << word;
    }
    // The words still match, so only the protocol word can give away an answer that carries the
    // client's own mark.
    ThinTcpHello clientWord = server;
    clientWord.protocolWord = HELLO_CLIENT_WORD;
    EXPECT_EQ(ThinTcpHelloVerify(client, clientWord, &session), VR_NOT_A_SERVER);
}

TEST(Hello, FullRecordRoundTripKeepsWhatTheClientKeeps)
{
    ThinTcpHello sent = clientHello();
    // With state 2, as clientHello sets it, no patch numbers are written.
    sent.downloadState = 1;
    sent.patchCount = 2;
    sent.patches[0] = 7;
    sent.patches[1] = 0x01020304;
    std::snprintf(sent.computerName, sizeof sent.computerName, "box");
    std::snprintf(sent.host, sizeof sent.host, "server,6001");
    const Bytes b = write(sent);
    ThinTcpHello got;
    ASSERT_EQ(ThinTcpHelloDecode(b.data(), uint32_t(b.size()), &got), VR_OK);
    EXPECT_EQ(got.patchCount, 2u);
    EXPECT_EQ(got.patches[1], 0x01020304u);
    EXPECT_STREQ(got.application, "\xe9");
    EXPECT_STREQ(got.host, "server,6001");
    EXPECT_STREQ(got.computerName, ""); // strings 4 and 5 are read and dropped
    EXPECT_EQ(got.words[3], sent.words[3]);
    EXPECT_EQ(got.port, 6000u);
}

TEST(Hello, ShortRecordFillsTheFullFields)
{
    // The tail of a short record starts with the string count; there is no patch count before it.
    const Bytes b = serverRecord(HELLO_KIND_SHORT, {0, 0, 0, 1, 25, 'x', 0});
    ThinTcpHello got;
    ASSERT_EQ(ThinTcpHelloDecode(b.data(), uint32_t(b.size()), &got), VR_OK);
    EXPECT_EQ(got.kind, HELLO_KIND_SHORT);
    EXPECT_EQ(got.byteOrder, 4321u);
    EXPECT_EQ(got.charWidth, 2);
    EXPECT_EQ(got.port, 7000u);
    // The record is zero apart from the few fields serverRecord fills, so the ones expected here
    // come from the decoder.
    EXPECT_EQ((Bytes{got.byte54, got.compression, got.downloadState, got.byte107, got.byte108}), (Bytes{1, 0, 2, 1, 1}));
    EXPECT_STREQ(got.downloadVersion, "x");
}

TEST(Hello, ServerRecordWithNineStringsLeavesFourAndFiveEmpty)
{
    Bytes tail{0, 0, 0, 0, 0, 0, 0, 9};
    // Each string is its own number, so a field shows which position it was filled from.
    for (int i = 1; i <= 9; ++i) {
        tail.push_back(25);
        tail.push_back(uint8_t('0' + i));
        tail.push_back(0);
    }
    const Bytes b = serverRecord(HELLO_KIND_FULL, tail);
    ThinTcpHello got;
    ASSERT_EQ(ThinTcpHelloDecode(b.data(), uint32_t(b.size()), &got), VR_OK);
    EXPECT_STREQ(got.encryption, "3");
    EXPECT_STREQ(got.computerName, "");
    EXPECT_STREQ(got.userName, "");
    EXPECT_STREQ(got.host, "9");
}

TEST(Hello, RecordsThatLieAreRefused)
{
    // Patch count 0, string count 1, lead byte 25, then 70 letters and the nul: well formed, so
    // only the text's length can be refused.
    Bytes tooLong(9 + 70 + 1, 'a');
    const uint8_t lead[9] = {0, 0, 0, 0, 0, 0, 0, 1, 25};
    std::memcpy(tooLong.data(), lead, 9);
    tooLong.back() = 0;
    struct Case {
        const char* what;
        Bytes record;
        uint32_t result;
    } cases[] = {
        {"tail offset past the end", serverRecord(HELLO_KIND_FULL, {}, 400), VR_READ_FAILED},
        {"26 patch numbers", serverRecord(HELLO_KIND_FULL, {0, 0, 0, 26}), VR_READ_FAILED},
        {"patch numbers past the end", serverRecord(HELLO_KIND_FULL, {0, 0, 0, 5, 0, 0, 0, 1}), VR_READ_FAILED},
        {"string count past the end", serverRecord(HELLO_KIND_FULL, {0, 0, 0, 0, 0, 0, 0, 3, '$'}), VR_READ_FAILED},
        {"string without its nul", serverRecord(HELLO_KIND_FULL, {0, 0, 0, 0, 0, 0, 0, 1, 25, 'a', 'b'}), VR_READ_FAILED},
        {"string longer than its room", serverRecord(HELLO_KIND_FULL, tooLong), VR_READ_FAILED},
        {"wrong kind", Bytes{5, 0, 234, 0, 0}, VR_NOT_A_SERVER},
        {"too short", Bytes{200, 0, 235}, VR_READ_FAILED},
    };
    // Each record goes into a fresh hello with its true size, which keeps the stated lengths and
    // counts the only thing that lies.
    for (const Case& c : cases) {
        ThinTcpHello got;
        EXPECT_EQ(ThinTcpHelloDecode(c.record.data(), uint32_t(c.record.size()), &got), c.result) << c.what;
    }
}

TEST(Hello, ShortRecordRoundTrip)
{
    ThinTcpHello sent;
    sent.requestKind = 4;
    sent.result = 7;
    sent.byteOrder = 4321;
    sent.charWidth = 2;
    sent.port = 6001;
    sent.reconnectValue = 99;
    std::snprintf(sent.encryption, sizeof sent.encryption, "Internal");
    CWriteDataUniversal stream(200);
    ASSERT_EQ(ThinTcpHelloWriteShort(sent, stream), VR_OK);
    const Bytes b(stream.Data(), stream.Data() + stream.GetDataLength());
    EXPECT_EQ(b[2], HELLO_KIND_SHORT);
    // The tail starts at 93, right behind the short fixed part.
    EXPECT_EQ(slice(b, 4, 4), (Bytes{0, 0, 0, 93}));
    // 0x10E1 is 4321.
    EXPECT_EQ(slice(b, 44, 5), (Bytes{0, 0, 0x10, 0xE1, 2}));
    ThinTcpHello got;
    ASSERT_EQ(ThinTcpHelloDecode(b.data(), uint32_t(b.size()), &got), VR_OK);
    EXPECT_EQ(got.kind, HELLO_KIND_SHORT);
    EXPECT_EQ(got.result, 7u);
    EXPECT_EQ(got.reconnectValue, 99u);
    EXPECT_EQ(got.port, 6001u);
    EXPECT_STREQ(got.encryption, "Internal");
    // Not set in sent; a decoded short record shows 2 here, as in the hand-built one above.
    EXPECT_EQ(got.downloadState, 2);
}

TEST(Hello, FullAndShortRecordsEndWithTheSameStrings)
{
    ThinTcpHello hello = clientHello();
    std::snprintf(hello.encryption, sizeof hello.encryption, "Internal");
    std::snprintf(hello.host, sizeof hello.host, "server,6001");
    const Bytes full = write(hello); // download state 2: no patch numbers, the strings from 304
    CWriteDataUniversal stream(400);
    ASSERT_EQ(ThinTcpHelloWriteShort(hello, stream), VR_OK);
    const Bytes brief(stream.Data(), stream.Data() + stream.GetDataLength());
    // From 304 in the full record, behind its patch count, and from the end of the fixed part in
    // the short one, both slices begin with the string count.
    EXPECT_EQ(slice(full, 304, full.size() - 304), slice(brief, HELLO_SHORT_SIZE, brief.size() - HELLO_SHORT_SIZE));
    EXPECT_EQ(full[0] | full[1] << 8, int(full.size()));
    EXPECT_EQ(brief[0] | brief[1] << 8, int(brief.size()));
}
