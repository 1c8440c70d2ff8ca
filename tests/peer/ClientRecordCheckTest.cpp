// The peer's check of the client's hand-shake record: a record as the client fills it passes, and each
// field filled wrongly or left out is named.
#include "peer/ClientRecordCheck.h"

#include "datastrm/CWriteDataStream.h"
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpHello.h"
#include "vomos/OSIdentification.h"
#include "vomos/SystemInfo.h"
#include "win32/Time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Shared by the records and the contexts, which must agree on the port; the redirection test uses
// the next one for the second server.
constexpr uint16_t kPort = 6000;

// What the connection's WriteFirst adds (the system's names), and the bytes it sends.
Bytes written(ThinTcpHello hello)
{
    // The hello was passed by value, so the names go into a copy and the caller can change its own
    // record and write it again.
    std::snprintf(hello.computerName, sizeof hello.computerName, "%s", vosGetComputerName().c_str());
    std::snprintf(hello.userName, sizeof hello.userName, "%s", vosGetUserName().c_str());
    CWriteDataUniversal stream(600);
    EXPECT_EQ(ThinTcpHelloWrite(hello, stream), 0u);
    // The bytes are copied out here because the stream that owns them ends with this function.
    return {stream.Data(), stream.Data() + stream.GetDataLength()};
}

ThinTcpHello firstRecord()
{
    ThinTcpHello hello;
    // A connection that was never opened is enough here: its mode and address are all that is
    // asked of it, and the address is replaced on the next line by the one firstContext expects.
    PrepareTestClientRecord(ThinTcpConnection(), kPort, &hello);
    std::snprintf(hello.ipAddress, sizeof hello.ipAddress, "127.0.0.1");
    // The check compares neither of these two texts in a first record; they show that filled
    // optional strings pass.
    std::snprintf(hello.schema, sizeof hello.schema, "Sales");
    std::snprintf(hello.application, sizeof hello.application, "Orders");
    return hello;
}

ClientRecordContext firstContext()
{
    ClientRecordContext context;
    context.port = kPort;
    context.clientAddress = "127.0.0.1";
    // Must be read after the record was prepared. A clock read earlier could lie behind the
    // record's tick, and the unsigned age would then wrap to a huge value. The tests build the
    // record in an earlier statement for this reason.
    context.now = GetTickCount();
    return context;
}

// The reconnect record as the table of the reconnect fills it.
ThinTcpHello reconnectRecord(uint32_t firstTick)
{
    // Built from an empty hello and not by PrepareTestClientRecord, since the versions, ticks and
    // check word of a first record must be 0 in a reconnect.
    ThinTcpHello hello;
    hello.requestKind = HELLO_REQUEST_RECONNECT;
    hello.osIdentity = uint32_t(VomOs::OSIdentification::getMyId());
    hello.protocolWord = HELLO_CLIENT_WORD;
    hello.firstTick = firstTick;
    // The counters at 74 and 78: three messages sent by the client and two received, which are the
    // figures the reconnect test puts into its context.
    hello.reconnect[0] = 3;
    hello.reconnect[1] = 2;
    // A first record needs 1 in these two bytes, but in a reconnect no rule names them, so
    // RestIsZero demands 0.
    hello.byte107 = 0;
    hello.byte117 = 0;
    hello.port = kPort;
    // This is the server setting, the one text besides the computer and user names that may be
    // filled in a reconnect.
    std::snprintf(hello.host, sizeof hello.host, "appserver");
    return hello;
}

} // namespace

TEST(ClientRecordCheck, TheClientsFirstRecordPassesWithTheTickCountAgainAt66)
{
    const ThinTcpHello hello = firstRecord();
    // The word at 66 repeats the one at 30; the check relies on the two being equal.
    EXPECT_EQ(hello.firstTick, hello.words[1]);
    EXPECT_EQ(CheckClientRecord(written(hello), firstContext()), "");
    // On an SSL/TLS connection the same record must also name the setting in string 3, so it is
    // added to a copy.
    ClientRecordContext tls = firstContext();
    tls.sslTls = true;
    ThinTcpHello ssl = hello;
    std::snprintf(ssl.encryption, sizeof ssl.encryption, "SSL_TLS");
    EXPECT_EQ(CheckClientRecord(written(ssl), tls), "");
}

// The record sent to the server a redirection names is the one built for the first server: its port,
// and the download flag cleared while the patch numbers still follow.
TEST(ClientRecordCheck, ARedirectedRecordKeepsTheFirstServersPort)
{
    ThinTcpHello hello = firstRecord();
    // State 0 calls for 25 patch numbers, while the flag at 106 stays 0 as prepared for state 2.
    // Without a redirection that pair would be reported.
    hello.downloadState = 0;
    hello.patchCount = HELLO_MAX_PATCHES;
    ClientRecordContext context = firstContext();
    // The server that reads the record listens on 6001, yet the record must still say 6000, the
    // port in redirectedFrom.
    context.port = kPort + 1;
    context.redirectedFrom = kPort;
    EXPECT_EQ(CheckClientRecord(written(hello), context), "");
    hello.hasListOrRedirect = 1;
    EXPECT_NE(CheckClientRecord(written(hello), context).find("offset 106 (a download list follows): got 1, expected 0"),
              std::string::npos);
}

TEST(ClientRecordCheck, EachFieldFilledWronglyOrLeftOutIsNamed)
{
    // Each case spoils a good record and gives the beginning of the message it must cause. Where
    // fields depend on each other, the case adjusts the others too, so that the named one is at
    // fault.
    const struct {
        const char* named;
        std::function<void(ThinTcpHello&)> change;
    } cases[] = {
        {"offset 66 (the tick count again): got 0", [](ThinTcpHello& h) { h.firstTick = 0; }},
        {"offset 22 (the client's fixed protocol word)", [](ThinTcpHello& h) { h.protocolWord = HELLO_SERVER_WORD; }},
        {"offset 38 (check word of the words at 26, 30 and 34)", [](ThinTcpHello& h) { h.words[3] ^= 1; }},
        {"offset 30 (the tick count at connection time)",
         [](ThinTcpHello& h) {
             // The repeated tick and the check word are brought into line below, which leaves the
             // age of the tick as the fault: now - tick wraps to nearly 2^32.
             h.words[1] += 60000; // ahead of the peer's clock
             h.firstTick = h.words[1];
             h.words[3] = ThinTcpHelloCheckWord(h.words[0], h.words[1], h.words[2]);
         }},
        {"offset 18 (the client's operating-system identity): got 0", [](ThinTcpHello& h) { h.osIdentity = 0; }},
        {"offset 4 (request kind): got 58, expected 44", [](ThinTcpHello& h) { h.requestKind = HELLO_REQUEST_RECONNECT; }},
        {"offset 42 (the client's major version): got 5", [](ThinTcpHello& h) { h.version[0] = 5; }},
        {"offset 50 (the client's third version number)", [](ThinTcpHello& h) { h.version[2] = 0; }},
        {"offset 6 (the server's result code)", [](ThinTcpHello& h) { h.result = 1; }},
        {"offset 70 (the value of a reconnect)", [](ThinTcpHello& h) { h.reconnectValue = 9; }},
        {"offset 82 (a counter of a reconnect)", [](ThinTcpHello& h) { h.reconnect[2] = 600; }},
        {"offset 94 (byte-order marker): got 4321", [](ThinTcpHello& h) { h.byteOrder = 4321; }},
        {"offset 98 (the client's character width): got 2", [](ThinTcpHello& h) { h.charWidth = 2; }},
        {"offset 100 (a byte the record sets to 1): got 0", [](ThinTcpHello& h) { h.byte100 = 0; }},
        {"offset 101 (server tracing asked for): got 1", [](ThinTcpHello& h) { h.serverTrace = 1; }},
        {"offset 103 (the application's compact flag): got 1", [](ThinTcpHello& h) { h.compact = 1; }},
        {"offset 107 (a byte the record sets to 1): got 0", [](ThinTcpHello& h) { h.byte107 = 0; }},
        {"offset 117 (a byte the record sets to 1): got 0", [](ThinTcpHello& h) { h.byte117 = 0; }},
        {"offset 108 (a byte the record leaves 0): got 1", [](ThinTcpHello& h) { h.byte108 = 1; }},
        {"offset 110 (a byte the record leaves 0): got 1", [](ThinTcpHello& h) { h.installerLog = 1; }},
        {"offset 122 (the application server's port): got 0", [](ThinTcpHello& h) { h.port = 0; }},
        {"offset 127 (the server's UUID as the client holds it)", [](ThinTcpHello& h) { h.uuid[15] = 1; }},
        // a download list announced but not sent
        {"offset 300 (count of patch numbers): got 0, expected 25",
         [](ThinTcpHello& h) {
             // State and flag agree here, but the patch count is still 0, so the fault shows in
             // the tail and not at 106.
             h.downloadState = 1;
             h.hasListOrRedirect = 1;
         }},
        {"offset 106 (a download list follows): got 1, expected 0", [](ThinTcpHello& h) { h.hasListOrRedirect = 1; }},
        {"offset 56 (automatic-download state): got 3", [](ThinTcpHello& h) { h.downloadState = 3; }},
        {"string 1 (a download version, in download state 1 only)",
         [](ThinTcpHello& h) { std::snprintf(h.downloadVersion, sizeof h.downloadVersion, "7"); }},
        {"string 8 (the client's own address): got \"\"", [](ThinTcpHello& h) { h.ipAddress[0] = 0; }},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so that no change carries over to the next.
        ThinTcpHello hello = firstRecord();
        c.change(hello);
        const std::string wrong = CheckClientRecord(written(hello), firstContext());
        // Searched for and not compared whole, as one change can cause several messages: state 3
        // at 56 also makes the check expect 1 at 106 and 25 patch numbers.
        EXPECT_NE(wrong.find(c.named), std::string::npos) << c.named << "\n" << wrong;
    }
}

TEST(ClientRecordCheck, BytesBeyondTheFieldsAndTheTailsShapeAreChecked)
{
    // In download state 2 the tail holds no patch numbers: the string count at 304, strings 1 to 3
    // empty ('$'), string 4 (tag 25) from 311.
    const struct {
        // These cases change the written bytes, to reach what no field of the hello sets: unnamed
        // bytes, the total length, the string count and the size of the record.
        const char* named;
        std::function<void(Bytes&)> change;
    } cases[] = {
        {"offset 200 (a byte the record leaves 0): got 7", [](Bytes& b) { b[200] = 7; }},
        {"offset 0 (total length of the record)", [](Bytes& b) { b.push_back(0); }},
        {"string 4 (the computer name)", [](Bytes& b) { b[312] = '#'; }},
        {"offset 304 (count of strings): got 8, expected 9", [](Bytes& b) { b[307] = 8; }},
        {"fewer than the 300 of its fixed part", [](Bytes& b) { b.resize(120); }},
    };
    for (const auto& c : cases) {
        Bytes record = written(firstRecord());
        // The changes at 307 and 312 rely on this layout: 307 is the low byte of the big-endian
        // string count at 304, and 312 is the first character of string 4. If the tag is elsewhere
        // the cases would test something else, so the test stops.
        ASSERT_EQ(record[311], 25);
        c.change(record);
        const std::string wrong = CheckClientRecord(record, firstContext());
        EXPECT_NE(wrong.find(c.named), std::string::npos) << c.named << "\n" << wrong;
    }
}

TEST(ClientRecordCheck, AReconnectNamesTheFirstConnectionsTick)
{
    const uint32_t firstTick = GetTickCount() - 5000;
    // The counts below equal those in the record, which is the limit of both rules: at least 3
    // sent and at most 2 received.
    ClientRecordContext context = firstContext();
    context.reconnect = true;
    context.firstSeen = true;
    context.firstTick = firstTick;
    context.messagesRead = 3;
    context.messagesSent = 2;
    EXPECT_EQ(CheckClientRecord(written(reconnectRecord(firstTick)), context), "");

    // Spoils the tick at 66 alone; the record is used again at the end, where the same 0 must
    // pass.
    ThinTcpHello wrongTick = reconnectRecord(0);
    EXPECT_NE(CheckClientRecord(written(wrongTick), context).find("offset 66 (the tick count of the first connection): got 0"),
              std::string::npos);
    ThinTcpHello withText = reconnectRecord(firstTick);
    std::snprintf(withText.application, sizeof withText.application, "Orders");
    EXPECT_NE(CheckClientRecord(written(withText), context).find("string 7 (empty in a reconnect record)"),
              std::string::npos);
    ThinTcpHello countedLess = reconnectRecord(firstTick);
    // Two sent is one fewer than the three the server has read, which cannot be true.
    countedLess.reconnect[0] = 2;
    EXPECT_NE(CheckClientRecord(written(countedLess), context).find("offset 74 (messages sent by the client): got 2"),
              std::string::npos);
    // A peer that did not take the first connection cannot tell its tick.
    context.firstSeen = false;
    EXPECT_EQ(CheckClientRecord(written(wrongTick), context), "");
}
