// Connecting to the scripted server and signing on: the client's hand-shake fields, the server's
// decisions and refusals, the fourteen sign-on values and the sign-on's refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "DialogueTestSupport.h"
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "datastrm/CReadDataStream.h"
#include "applic/RunTimeState.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "thintcp/ThinTcpChecksum.h"
#include "thintcp/ThinTcpConnection.h"
#include "peer/ClientRequest.h"
#include "peer/ScriptedPeer.h"
#include "vomos/Directories.h"
#include "vomos/OSIdentification.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/SystemInfo.h"
#include "vomutil/DskParam.h"
#include "peer/ServerRecords.h"

namespace {

// Filled by recordBox and searched by boxShows. SetUp clears it, and tests that loop over cases
// clear it again so that one case's boxes do not count for the next.
std::vector<std::string> g_boxes;

// Takes the place of the message box in the command runtime. It answers 1 at once, so a refusal
// never blocks a test, and it stores a null text as an empty one.
int32_t recordBox(const char* text, const char*, uint32_t)
{
    g_boxes.emplace_back(text ? text : "");
    return 1;
}

// Looks for the part anywhere in any box recorded since the last clear, so the order and the
// number of boxes do not matter here.
bool boxShows(const std::string& part)
{
    for (const std::string& box : g_boxes)
        if (box.find(part) != std::string::npos)
            return true;
    return false;
}

// Each test plays the client on its own thread while PeerScript runs the server's side on another.
// m_options is read when Connect() creates the peer, so a test sets its options first, then
// connects, then asks ServerPassed() whether the script went through. Connect() can be called
// repeatedly: each call ends the previous application and peer.
class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_isThinClient = true;
        m_savedDownload = g_automaticDownload;
        // 2 is also what a completed connection leaves here, so tests begin as if the process had
        // connected before. The patch number test sets 1 to get the first connection's behaviour.
        g_automaticDownload = 2;
        g_boxes.clear();
        // Only the message box is replaced; the other entries keep their defaults, and TearDown
        // puts the whole default runtime back.
        AppCommandRuntime runtime = DefaultAppCommandRuntime();
        runtime.messageBox = recordBox;
        SetAppCommandRuntime(runtime);
        CRunTimeTestAccess::install(nullptr, true);
        m_options.timeoutMs = 5000;
        // A signed-on application's end finds the server gone: it is not to look for it again.
        char pattern[] = "/tmp/vorn-connect-XXXXXX";
        // mkdtemp writes the final name into its argument, which is why pattern is an array and
        // not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        std::FILE* ini = std::fopen((m_dir + "/vorn.ini").c_str(), "w");
        ASSERT_NE(ini, nullptr);
        std::fputs("[VornThinClient]\nAttemptReconnect=false\n", ini);
        std::fclose(ini);
        setenv("VORN_INI", (m_dir + "/vorn.ini").c_str(), 1);
    }
    void TearDown() override
    {
        // The application must end while the run time, the recording message box and the ini file
        // are still in place, so this comes before the rest is taken down.
        EndApplication();
        CRunTimeTestAccess::remove();
        SetAppCommandRuntime(DefaultAppCommandRuntime());
        g_automaticDownload = m_savedDownload;
        g_isThinClient = false;
        unsetenv("VORN_INI");
        // rmdir removes only an empty directory, so the file goes first.
        unlink((m_dir + "/vorn.ini").c_str());
        rmdir(m_dir.c_str());
    }

    // A fresh application connects to a fresh peer, which runs server() on its own thread once it has
    // accepted the connection.
    bool Connect(const std::function<bool(ScriptedPeer&)>& server)
    {
        EndApplication();
        m_peer = std::make_unique<ScriptedPeer>(m_options);
        m_peer->SetQuiet(true);
        // Listening starts before the server thread does. The port is therefore known for
        // SetServerPort, and the client can connect even if the thread has not yet reached
        // Accept().
        EXPECT_TRUE(m_peer->Listen()) << m_peer->Error();
        AppRunTime()->SetConnectedServer("127.0.0.1");
        AppRunTime()->SetServerPort(m_peer->Port());
        m_app = new CApplication("Orders", "Sales", 0);
        m_java = new RecordingJavaApp();
        m_app->SetJavaApplication(m_java);
        CApplication::SetThreadApplication(m_app);
        // The script is captured by value: it may still be running after Connect() has returned,
        // when the caller's temporary function object no longer exists.
        m_server.Start([this, server] { return m_peer->Accept() && server(*m_peer); });
        return m_app->Connect();
    }
    bool Handshake()
    {
        return Connect([](ScriptedPeer& peer) { return peer.Handshake(); });
    }
    ::testing::AssertionResult ServerPassed() { return m_server.Passed(*m_peer); }
    void EndApplication()
    {
        // The script works on *m_peer, so it has to finish before the peer is destroyed.
        m_server.Wait();
        // The server goes first: an application's end then has no one to wait for.
        m_peer.reset();
        // Cleared before the delete, so the thread's current application never refers to a
        // destroyed object.
        CApplication::SetThreadApplication(nullptr);
        // The application deletes its Java object.
        delete m_app;
        // Nulling the pointers makes a further call harmless, such as the one in TearDown after a
        // test that has already connected, or the one before the first connection.
        m_app = nullptr;
        m_java = nullptr;
    }

    PeerOptions m_options;
    std::unique_ptr<ScriptedPeer> m_peer;
    CApplication* m_app = nullptr;
    RecordingJavaApp* m_java = nullptr;
    PeerScript m_server;
    uint8_t m_savedDownload = 2;
    std::string m_dir;
};

TEST_F(ConnectTest, TheClientsRecordCarriesItsIdentityAddressAndPatchNumbers)
{
    VomOs::OSIdentification::osClearPatchNumbersForTests();
    VomOs::OSIdentification walk(VomOs::OSIdentification::getMyId());
    const VomOs::OSDownloadFile* file = walk.osGetNextDownloadFile(true);
    // Inactive entries are skipped, because the test needs the number of a file that is active for
    // this system.
    while (file && !file->active)
        file = walk.osGetNextDownloadFile(false);
    ASSERT_NE(file, nullptr);
    // 77 is a recognisable patch number; it must come back in the hello at the index given by the
    // file's own number.
    VomOs::OSIdentification::osSetFilePatchNumber(file->number, 77);
    g_automaticDownload = 1;
    m_options.cacheId[0] = 0x01020304;
    m_options.cacheId[1] = 0x05060708;
    ASSERT_TRUE(Handshake());
    ASSERT_TRUE(ServerPassed());
    const ThinTcpHello& hello = m_peer->ClientHello();
    EXPECT_EQ(hello.osIdentity, VomOs::OSIdentification::getMyId());
    EXPECT_STREQ(hello.ipAddress, "127.0.0.1");
    ASSERT_EQ(hello.patchCount, HELLO_MAX_PATCHES);
    EXPECT_EQ(hello.patches[file->number], 77u);
    // The first completed connection of the process took the server's cache identity.
    EXPECT_EQ(g_automaticDownload, 2);
    // The eight bytes compared are the two 32-bit words of cacheId set above.
    EXPECT_EQ(std::memcmp(AppRunTime()->GetThinCache().ProgramCacheIdentity(), m_options.cacheId, 8), 0);

    // Later connections send no patch numbers.
    ASSERT_TRUE(Handshake());
    ASSERT_TRUE(ServerPassed());
    EXPECT_EQ(m_peer->ClientHello().patchCount, 0u);
    // Patch numbers are kept for the whole process, so they are cleared again for the tests that
    // follow.
    VomOs::OSIdentification::osClearPatchNumbersForTests();
}

TEST_F(ConnectTest, TheKeepAliveIntervalIsHalfTheServersTimeoutButAtLeastAMinute)
{
    // Half of 100000 is 50000, which is raised to 60000; half of 200000 is 100000 and stands; a
    // timeout of 0 also ends at the minimum of 60000.
    const struct {
        uint32_t serverTimeout;
        uint32_t interval;
    } cases[] = {{100000, 60000}, {200000, 100000}, {0, 60000}};
    for (const auto& c : cases) {
        m_options.serverTimeoutMs = c.serverTimeout;
        ASSERT_TRUE(Handshake()) << c.serverTimeout;
        EXPECT_TRUE(ServerPassed());
        EXPECT_EQ(m_app->GetServerConnection().GetKeepAliveInterval(), c.interval) << c.serverTimeout;
    }
}

TEST_F(ConnectTest, TheServersResultWordRefusesTheConnectionUnlessItRequiresADownload)
{
    // The same result 14136 appears with and without the download flag, so only the flag explains
    // why one case is refused with a box and the other connects silently.
    const struct {
        uint32_t result;
        bool download;
        bool connects;
        const char* shown; // null: nothing shown
    } cases[] = {
        {14136, false, false, "= 14136 : "},
        {14150, false, false, "= 14150 : "},
        // The download deals with what the server found wrong.
        {14136, true, true, nullptr},
        {0, true, true, nullptr},
    };
    for (const auto& c : cases) {
        g_boxes.clear();
        m_options.result = c.result;
        m_options.downloadRequired = c.download;
        EXPECT_EQ(Handshake(), c.connects) << c.result << " " << c.download;
        // The script passes in the refused cases too: the server's part of the hand-shake
        // completes, and it is the client that turns the result into a refusal.
        EXPECT_TRUE(ServerPassed());
        if (c.shown) {
            EXPECT_TRUE(boxShows(c.shown)) << c.result;
            EXPECT_TRUE(boxShows("Thin client initiation failed.")) << c.result;
        } else {
            EXPECT_TRUE(g_boxes.empty()) << c.result << ": " << (g_boxes.empty() ? "" : g_boxes[0]);
        }
        // The read thread must run exactly when the connection was accepted; a refused one leaves
        // none behind.
        EXPECT_EQ(m_app->GetServerConnection().IsReadThreadRunning(), c.connects) << c.result;
    }
}

TEST_F(ConnectTest, ARecordOfAnotherKindIsRefusedAndOneOfNoKindMeansAnOldServer)
{
    // Both records are sent raw in place of the hand-shake and differ only in their last byte: 0
    // leads to 14173 and 7 to 14136.
    const struct {
        Bytes record;
        const char* shown;
    } cases[] = {
        {{3, 0, 0}, "= 14173 : "},
        {{3, 0, 7}, "= 14136 : "},
    };
    for (const auto& c : cases) {
        g_boxes.clear();
        const Bytes record = c.record;
        EXPECT_FALSE(Connect([record](ScriptedPeer& peer) { return peer.SendRaw(record); }));
        EXPECT_TRUE(ServerPassed());
        EXPECT_TRUE(boxShows(c.shown)) << c.shown << ": " << (g_boxes.empty() ? "" : g_boxes[0]);
    }
}

// The sign-on request as the server reads it, answered with result.
bool readSignOn(ScriptedPeer& peer, ClientRequest* seen, uint32_t result)
{
    // The reply needs the depth read from the request, so receiving comes first and a failed
    // receive sends nothing. The error text is dropped; the test learns of the failure through
    // ServerPassed().
    std::string error;
    return ReceiveClientRequest(peer, seen, &error) && peer.SendBody(ServerReply(seen->depth, result));
}

TEST_F(ConnectTest, SignOnSendsItsFourteenValuesWithTheSessionValue)
{
    // One picture the server knows by its reference.
    VOSBasicFile& temporary = AppRunTime()->GetTemporaryCacheFile();
    std::string temporaryName;
    ASSERT_EQ(vosGetTempFileName(::testing::TempDir(), "tmp", temporaryName), 0u);
    // The picture cache needs an open file behind it before SavePictureCacheData can store the 64
    // bytes.
    ASSERT_EQ(temporary.open(temporaryName.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ_WRITE, VOS_FILE_SHARE_ANY, 0),
              0u);
    const std::vector<uint8_t> picture(64, 0x5A);
    const uint32_t reference[2] = {0x10, 0x20};
    ASSERT_EQ(AppRunTime()->SavePictureCacheData(picture.data(), 64, 0, reference), 1u);
    ASSERT_TRUE(AppRunTime()->IsFirstSignOn());

    ClientRequest seen;
    // Connect() returns after the hand-shake while the script goes on and waits for the request
    // that SignOn() sends from this thread. seen is filled on the server's thread, so it is
    // examined only after ServerPassed().
    ASSERT_TRUE(Connect([&seen](ScriptedPeer& peer) { return peer.Handshake() && readSignOn(peer, &seen, 0); }));
    EXPECT_TRUE(m_app->SignOn());
    ASSERT_TRUE(ServerPassed());
    temporary.close();
    std::remove(temporaryName.c_str());

    EXPECT_EQ(seen.command, 29u);
    ASSERT_EQ(seen.values.size(), 14u);
    const std::vector<DskParam*>& v = seen.values;
    EXPECT_STREQ(GetParamString(v[0], 0), "Sales");
    EXPECT_STREQ(GetParamString(v[1], 0), "Orders");
    EXPECT_EQ(v[2]->body.integer, 0u); // not a read-only user
    EXPECT_EQ(v[3]->body.integer, m_app->GetAppNumber());
    EXPECT_EQ(v[4]->body.integer, 0u);
    // The cached pictures: their count, then reference, length and check word of each.
    const std::vector<uint32_t> pictures = BinaryWords(v[5]);
    // One word for the count and four for the single picture: two of reference, one of length and
    // one of check word.
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0], 1u);
    EXPECT_EQ(pictures[1], 0x10u);
    EXPECT_EQ(pictures[2], 0x20u);
    EXPECT_EQ(pictures[3], 64u);
    EXPECT_EQ(pictures[4], Crc32Words(picture.data(), 64));
    uint32_t localeLength = 0;
    EXPECT_NE(GetParamBinary(v[6], &localeLength), nullptr);
    EXPECT_GT(localeLength, 0u);
    std::string user = vosGetUserName();
    // The expected name is cut to 260 characters, so the comparison also holds for a longer user
    // name.
    EXPECT_STREQ(GetParamString(v[7], 0), user.substr(0, 260).c_str());
    // No cached forms: a count of 0.
    EXPECT_EQ(BinaryWords(v[8]), std::vector<uint32_t>{0});
    EXPECT_EQ(v[9]->body.integer, m_peer->SessionValue());
    // Without this check the comparison above would also pass if both sides had simply left the
    // value at 0.
    EXPECT_NE(m_peer->SessionValue(), 0u);
    EXPECT_EQ(v[10]->body.integer, 1u);
    EXPECT_EQ(v[11]->body.integer, 1234u);
    EXPECT_EQ(v[12]->header.format, DSK_FMT_BOOLEAN);
    EXPECT_EQ(v[12]->body.boolean, 1u);
    EXPECT_STREQ(GetParamString(v[13], 0), "");

    EXPECT_TRUE(m_app->IsSignedOn());
    // A "G" application has signed on: later refusals are shown only when the table names them.
    EXPECT_FALSE(AppRunTime()->IsFirstSignOn());
}

TEST_F(ConnectTest, ARefusedSignOnIsShownByItsResultAndTheSessionGivenUp)
{
    // The number shown need not be the server's: 1459 appears as 14178. 1213 names the library
    // text "Sales" and 1214 the name "Orders", while 1205, 1701 and 1217 stay silent even at the
    // first sign-on.
    const struct {
        uint32_t result;
        bool firstSignOn;
        const char* shown; // null: nothing shown
        const char* text;  // and the text it names
    } cases[] = {
        {1459, true, "= 14178 : ", nullptr},
        {1213, true, "= 1213 : ", "Sales"},
        {1214, true, "= 1214 : ", "Orders"},
        {1205, true, nullptr, nullptr},
        {1701, true, nullptr, nullptr},
        {1217, true, nullptr, nullptr},
        {1999, true, "= 1999 : ", nullptr},
        // Once a GUI application has signed on, an unlisted refusal is not shown.
        {1999, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        g_boxes.clear();
        // Nothing in the loop sets the flag again, and all cases share one run time, so a case
        // with firstSignOn false has to stay after those that need it true.
        if (!c.firstSignOn)
            AppRunTime()->ClearFirstSignOn();
        ClientRequest seen;
        const uint32_t result = c.result;
        ASSERT_TRUE(Connect([&seen, result](ScriptedPeer& peer) {
            return peer.Handshake() && readSignOn(peer, &seen, result);
        }));
        EXPECT_FALSE(m_app->SignOn()) << c.result;
        EXPECT_TRUE(ServerPassed());
        EXPECT_FALSE(m_app->IsSignedOn());
        // A refusal still marks the application as initialised, although it is not signed on.
        EXPECT_TRUE(m_app->IsInitialized()) << c.result;
        ASSERT_NE(m_app->GetServerConnection().GetTransport(), nullptr);
        EXPECT_TRUE(m_app->GetServerConnection().GetTransport()->Aborted()) << c.result;
        if (!c.shown) {
            EXPECT_TRUE(g_boxes.empty()) << c.result << ": " << (g_boxes.empty() ? "" : g_boxes[0]);
            continue;
        }
        // Exactly one box: a refusal must not be reported twice.
        ASSERT_EQ(g_boxes.size(), 1u) << c.result;
        EXPECT_NE(g_boxes[0].find(c.shown), std::string::npos) << g_boxes[0];
        if (c.text) {
            EXPECT_NE(g_boxes[0].find(c.text), std::string::npos) << g_boxes[0];
        }
    }
}

} // namespace
