// Connecting to the scripted server and signing on: the client's hand-shake fields, the server's
// decisions and refusals, the client-file download the server asks for, the fourteen sign-on values and
// the sign-on's refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/DialogueTestSupport.h"
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "applic/DownloadDirectories.h"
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
#include "vomos/FileDigest.h"
#include "vomos/OSIdentification.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/SystemInfo.h"
#include "vomutil/DskParam.h"
#include "peer/ServerRecords.h"
#include "peer/ServerValues.h"

namespace {

// Holds the text of each message box shown since the last clear. SetUp empties it, and tests that
// loop over cases empty it again, so a box from one case cannot satisfy the next.
std::vector<std::string> g_boxes;
// What the user answers in a message box (1: OK).
int32_t g_boxAnswer = 1;

// Takes the place of the runtime's message box: it keeps the text, drops the other two arguments
// and returns g_boxAnswer at once, so no test waits for a user.
int32_t recordBox(const char* text, const char*, uint32_t)
{
    // Building a std::string from null is undefined, so a null text is kept as an empty one and
    // still counts as a box.
    g_boxes.emplace_back(text ? text : "");
    return g_boxAnswer;
}

// Looks for a part of the text, so tests depend on the number and not on the whole wording. The "=
// " and " : " they put around a number keep it from matching inside a longer one.
bool boxShows(const std::string& part)
{
    for (const std::string& box : g_boxes)
        if (box.find(part) != std::string::npos)
            return true;
    return false;
}

// The download list or files reply as the server writes it: header strings and entries.
void putWord(Bytes& bytes, uint32_t value)
{
    // Lowest byte first, whatever the host's order: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

void putListString(Bytes& bytes, const std::string& text)
{
    // An empty string is the single byte 36 with no terminator. Any other is 1, its characters and
    // a zero, so "a.so" takes six bytes.
    if (text.empty()) {
        bytes.push_back(36);
        return;
    }
    bytes.push_back(1);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// One of these feeds both replies, the list and the files, so a test describes a file once and can
// make the two disagree only through listedContent.
struct ServedFile {
    std::string path;
    uint32_t kind;
    std::string content;
    std::string listedContent; // what the list's digest is of (the content unless given)
};

// The same two words go into each served entry, so the list and the files reply agree on them.
constexpr uint32_t kDay = 20000;
constexpr uint32_t kMilliseconds = 43200000;

// Writes the part of an entry that the list and the files reply share, byte for byte: the path,
// then five words. "vorn-test-lib/a.so" has 18 characters, so its entry takes 20 + 20 = 40 bytes.
Bytes fileWords(const ServedFile& file)
{
    Bytes bytes;
    putListString(bytes, file.path);
    // The size is that of content even when listedContent is given, so a digest can differ while
    // the size word stays the same in both replies.
    for (uint32_t word : {0u, uint32_t(file.content.size()), file.kind, kDay, kMilliseconds})
        putWord(bytes, word);
    return bytes;
}

// Builds the answer to request 52: a header of one byte and five strings, then the entries. No
// entry count is written, so with no files the result is the header alone. The tests that pass
// digests as true also set downloadDigests in the peer's options.
Bytes listOf(const std::vector<ServedFile>& files, bool digests = false)
{
    Bytes bytes{5};
    for (const char* text : {"6.3.12.9", "", "", "", ""})
        putListString(bytes, text);
    for (const ServedFile& file : files) {
        const Bytes words = fileWords(file);
        bytes.insert(bytes.end(), words.begin(), words.end());
        if (digests) {
            // An empty listedContent falls back to the content, so a digest of no bytes cannot be
            // listed for a file that has some.
            const std::string& listed = file.listedContent.empty() ? file.content : file.listedContent;
            uint8_t digest[16];
            vosMd5Bytes(listed.data(), listed.size(), digest);
            // A byte of 1 goes before the 16 digest bytes, which makes 17 more per entry. An empty
            // file gets them too.
            bytes.push_back(1);
            bytes.insert(bytes.end(), digest, digest + 16);
        }
    }
    return bytes;
}

// Builds the answer to request 53. The content follows its entry with no terminator, so only the
// size word tells where the next entry begins; after an empty file it begins at once.
Bytes filesOf(const std::vector<ServedFile>& files)
{
    Bytes bytes;
    for (const ServedFile& file : files) {
        const Bytes words = fileWords(file);
        bytes.insert(bytes.end(), words.begin(), words.end());
        bytes.insert(bytes.end(), file.content.begin(), file.content.end());
    }
    return bytes;
}

// Reads the option from bytes 1 and 2 of the body, low byte first, so 01 00 gives 1. The body must
// have at least three bytes, as nothing here checks it.
uint16_t optionOf(const ClientRequest& request)
{
    return uint16_t(request.body[1] | request.body[2] << 8);
}

// A binary out value as a reply carries it: format 33, its length, its bytes.
Bytes replyBinary(const Bytes& bytes)
{
    // A three-byte value becomes 33, then 3 0 0 0, then its bytes: eight in all.
    return Concat({{33}, Le32(uint32_t(bytes.size())), bytes});
}

// Request 52 answered with the list; the request seen is kept when asked for.
bool serveDownload(ScriptedPeer& peer, const Bytes& list, uint16_t* option)
{
    ClientRequest seen;
    std::string error;
    // Another command at this point ends the script with false, so a client that asks out of order
    // fails the test's ServerPassed check.
    if (!ReceiveClientRequest(peer, &seen, &error) || seen.command != 52)
        return false;
    if (option)
        *option = optionOf(seen);
    // The reply repeats the depth of the request it answers. A lone zero byte stands for the first
    // value and the list travels as the second.
    return peer.SendBody(ServerReply(seen.depth, 0, Concat({{0}, replyBinary(list)})));
}

// Request 53 answered with the files; the request's block is kept when asked for.
bool serveFiles(ScriptedPeer& peer, const Bytes& files, Bytes* asked)
{
    ClientRequest seen;
    std::string error;
    if (!ReceiveClientRequest(peer, &seen, &error) || seen.command != 53)
        return false;
    // A request without a first value leaves asked as it was, and the test that compares it starts
    // with it empty.
    if (asked && seen.first) {
        uint32_t length = 0;
        const uint8_t* bytes = static_cast<const uint8_t*>(GetParamBinary(seen.first, &length));
        // The bytes are copied because seen ends with this call.
        asked->assign(bytes, bytes + length);
    }
    return peer.SendBody(ServerReply(seen.depth, 0, Concat({{0}, replyBinary(files)})));
}

// Request 54, the download's end, with its option.
bool answerFinished(ScriptedPeer& peer, uint16_t* option)
{
    ClientRequest seen;
    std::string error;
    if (!ReceiveClientRequest(peer, &seen, &error) || seen.command != 54)
        return false;
    // The tests find 1 here after a complete download and 0 after one the client gave up.
    if (option)
        *option = optionOf(seen);
    return peer.SendBody(ServerReply(seen.depth));
}

std::string readFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // This text tells a missing file from an empty one, which reads as "".
    if (!file)
        return "<missing>";
    std::string text;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

// Runs a client application on the test's thread against a scripted server on another. A test sets
// m_options, calls Connect or Handshake, then ServerPassed before it looks at what the server's
// script stored. Connect may be called again in the same test, as it first ends the application
// and peer of the call before.
class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_isThinClient = true;
        m_savedDownload = g_automaticDownload;
        // 2 is what the first completed connection leaves behind. Starting from it makes the tests
        // independent of their order; the patch-number test sets 1 itself.
        g_automaticDownload = 2;
        g_boxes.clear();
        // Starts from the default runtime so that only the message box is replaced. TearDown puts
        // the default back.
        AppCommandRuntime runtime = DefaultAppCommandRuntime();
        runtime.messageBox = recordBox;
        SetAppCommandRuntime(runtime);
        CRunTimeTestAccess::install(nullptr, true);
        m_options.timeoutMs = 5000;
        // A signed-on application's end finds the server gone: it is not to look for it again.
        char pattern[] = "/tmp/vorn-connect-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so pattern has to be a writable array and
        // not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        std::FILE* ini = std::fopen((m_dir + "/vorn.ini").c_str(), "w");
        ASSERT_NE(ini, nullptr);
        // Each kind of download gets its own directory under m_dir, so a test can tell from the
        // place of a file which path the client took.
        std::fprintf(ini,
                     "[VornThinClient]\nAttemptReconnect=false\nDownLoadDirectory=%s/download\n"
                     "DownLoadProgramDataDirectory=%s/downloadData\nPreDownLoadDirectory=%s/pre\n"
                     "PreDownLoadProgramDataDirectory=%s/preData\nAskToPreDownLoad=false\n",
                     m_dir.c_str(), m_dir.c_str(), m_dir.c_str(), m_dir.c_str());
        // The text may still be in the stream's buffer until this close, so it comes before the
        // settings are loaded.
        std::fclose(ini);
        setenv("VORN_INI", (m_dir + "/vorn.ini").c_str(), 1);
        LoadDownloadSettings();
        // The download test changes the answer to 6, so it is put back for each test.
        g_boxAnswer = 1;
    }
    void TearDown() override
    {
        // The application goes first, while the runtime and the message box it may use are still
        // installed.
        EndApplication();
        CRunTimeTestAccess::remove();
        SetAppCommandRuntime(DefaultAppCommandRuntime());
        g_automaticDownload = m_savedDownload;
        g_isThinClient = false;
        unsetenv("VORN_INI");
        const std::string remove = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(remove.c_str()), 0);
        // Loaded again with VORN_INI gone, so the settings no longer point into the removed
        // directory.
        LoadDownloadSettings();
    }

    // A fresh application connects to a fresh peer, which runs server() on its own thread once it has
    // accepted the connection.
    bool Connect(const std::function<bool(ScriptedPeer&)>& server)
    {
        EndApplication();
        // The peer is built from the options as they stand now; a change made after Connect has no
        // effect on it.
        m_peer = std::make_unique<ScriptedPeer>(m_options);
        m_peer->SetQuiet(true);
        // The peer must listen before its port is read and before the client connects; the
        // connection can then wait until the server's thread reaches Accept. EXPECT is used
        // because ASSERT cannot leave a function that returns bool.
        EXPECT_TRUE(m_peer->Listen()) << m_peer->Error();
        AppRunTime()->SetConnectedServer("127.0.0.1");
        AppRunTime()->SetServerPort(m_peer->Port());
        m_app = new CApplication("Orders", "Sales", 0);
        m_java = new RecordingJavaApp();
        m_app->SetJavaApplication(m_java);
        CApplication::SetThreadApplication(m_app);
        // server is captured by value because the script can go on after Connect returns, as it
        // does for a sign-on.
        m_server.Start([this, server] { return m_peer->Accept() && server(*m_peer); });
        // This is the client's result only. Whether the script went as planned is for ServerPassed
        // to say.
        return m_app->GetServerConnection().Connect();
    }
    bool Handshake()
    {
        return Connect([](ScriptedPeer& peer) { return peer.Handshake(); });
    }
    ::testing::AssertionResult ServerPassed() { return m_server.Passed(*m_peer); }
    void EndApplication()
    {
        // The script's thread uses *m_peer, so it has to finish before the peer is destroyed.
        m_server.Wait();
        // The server goes first: an application's end then has no one to wait for.
        m_peer.reset();
        // Cleared before the delete so that the thread is not left with a pointer to a deleted
        // application. On the first Connect m_app is null and the delete does nothing.
        CApplication::SetThreadApplication(nullptr);
        // The application deletes its Java object.
        delete m_app;
        m_app = nullptr;
        m_java = nullptr;
    }

    // Tests change these before they connect.
    PeerOptions m_options;
    std::unique_ptr<ScriptedPeer> m_peer;
    // Owned by the fixture and deleted in EndApplication, whereas m_java belongs to the
    // application once it is set there.
    CApplication* m_app = nullptr;
    RecordingJavaApp* m_java = nullptr;
    PeerScript m_server;
    uint8_t m_savedDownload = 2;
    std::string m_dir;
};

TEST_F(ConnectTest, TheClientsRecordCarriesItsIdentityAddressAndPatchNumbers)
{
    // The patch numbers are shared by the whole process, so they are cleared here and again at the
    // end.
    VomOs::OSIdentification::osClearPatchNumbersForTests();
    VomOs::OSIdentification walk(VomOs::OSIdentification::getMyId());
    // true starts the walk and false continues it. Inactive files are passed over, and the walk
    // gives null if none is active.
    const VomOs::OSDownloadFile* file = walk.osGetNextDownloadFile(true);
    while (file && !file->active)
        file = walk.osGetNextDownloadFile(false);
    ASSERT_NE(file, nullptr);
    VomOs::OSIdentification::osSetFilePatchNumber(file->number, 77);
    // Makes the next connection count as the first of the process, the one that sends patch
    // numbers and takes the cache identity.
    g_automaticDownload = 1;
    m_options.cacheId[0] = 0x01020304;
    m_options.cacheId[1] = 0x05060708;
    ASSERT_TRUE(Handshake());
    ASSERT_TRUE(ServerPassed());
    const ThinTcpHello& hello = m_peer->ClientHello();
    EXPECT_EQ(hello.osIdentity, VomOs::OSIdentification::getMyId());
    EXPECT_STREQ(hello.ipAddress, "127.0.0.1");
    // The count is the full table although one number was set, because the position in the table
    // is the file's number.
    ASSERT_EQ(hello.patchCount, HELLO_MAX_PATCHES);
    EXPECT_EQ(hello.patches[file->number], 77u);
    // The first completed connection of the process took the server's cache identity.
    EXPECT_EQ(g_automaticDownload, 2);
    EXPECT_EQ(std::memcmp(AppRunTime()->GetThinCache().ProgramCacheIdentity(), m_options.cacheId, 8), 0);

    // Later connections send no patch numbers.
    ASSERT_TRUE(Handshake());
    ASSERT_TRUE(ServerPassed());
    // Connect has replaced m_peer, so the client's record is asked of the new peer.
    EXPECT_EQ(m_peer->ClientHello().patchCount, 0u);
    VomOs::OSIdentification::osClearPatchNumbersForTests();
}

TEST_F(ConnectTest, TheKeepAliveIntervalIsHalfTheServersTimeoutButAtLeastAMinute)
{
    // Half of 100000 is 50000, under a minute, so 60000 applies. Half of 200000 is 100000 and
    // stands. A timeout of 0 also gives the minute.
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
        // With a required download the server has to go on past the hand-shake. Its list is empty,
        // so the client asks for no files and request 54 follows 52 directly.
        const bool connected = c.download ? Connect([](ScriptedPeer& peer) {
            return peer.Handshake() && serveDownload(peer, listOf({}), nullptr) && answerFinished(peer, nullptr);
        })
                                          : Handshake();
        EXPECT_EQ(connected, c.connects) << c.result << " " << c.download;
        EXPECT_TRUE(ServerPassed());
        if (c.shown) {
            EXPECT_TRUE(boxShows(c.shown)) << c.result;
            EXPECT_TRUE(boxShows("Thin client initiation failed.")) << c.result;
        } else {
            EXPECT_TRUE(g_boxes.empty()) << c.result << ": " << (g_boxes.empty() ? "" : g_boxes[0]);
        }
        // The read thread runs only where the connection was completed; a refusal must not leave
        // one behind.
        EXPECT_EQ(m_app->GetServerConnection().IsReadThreadRunning(), c.connects) << c.result;
    }
}

TEST_F(ConnectTest, ARecordOfAnotherKindIsRefusedAndOneOfNoKindMeansAnOldServer)
{
    // The two records differ only in their last byte: 0 leads to 14173 and 7 to 14136.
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
        // The peer sends its bytes without a hand-shake, so its script passes although the client
        // refuses the connection.
        EXPECT_FALSE(Connect([record](ScriptedPeer& peer) { return peer.SendRaw(record); }));
        EXPECT_TRUE(ServerPassed());
        EXPECT_TRUE(boxShows(c.shown)) << c.shown << ": " << (g_boxes.empty() ? "" : g_boxes[0]);
    }
}

// The sign-on request as the server reads it, answered with result.
bool readSignOn(ScriptedPeer& peer, ClientRequest* seen, uint32_t result)
{
    std::string error;
    // The command is not checked here, so a caller that cares has to look at seen->command, as the
    // next test does for 29.
    return ReceiveClientRequest(peer, seen, &error) && peer.SendBody(ServerReply(seen->depth, result));
}

TEST_F(ConnectTest, SignOnSendsItsFourteenValuesWithTheSessionValue)
{
    // One picture the server knows by its reference.
    VOSBasicFile& temporary = AppRunTime()->GetTemporaryCacheFile();
    std::string temporaryName;
    ASSERT_EQ(vosGetTempFileName(::testing::TempDir(), "tmp", temporaryName), 0u);
    // The cache file must be open before a picture is saved, since the sign-on reports what the
    // cache holds.
    ASSERT_EQ(temporary.open(temporaryName.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ_WRITE, VOS_FILE_SHARE_ANY, 0),
              0u);
    const std::vector<uint8_t> picture(64, 0x5A);
    const uint32_t reference[2] = {0x10, 0x20};
    ASSERT_EQ(AppRunTime()->SavePictureCacheData(picture.data(), 64, 0, reference), 1u);
    // Checked beforehand so that the flag found cleared at the end is known to be the work of this
    // sign-on.
    ASSERT_TRUE(AppRunTime()->IsFirstSignOn());

    ClientRequest seen;
    // The server's thread fills seen while SignOn waits for the reply, so it is read only after
    // ServerPassed.
    ASSERT_TRUE(Connect([&seen](ScriptedPeer& peer) { return peer.Handshake() && readSignOn(peer, &seen, 0); }));
    EXPECT_TRUE(m_app->SignOn());
    ASSERT_TRUE(ServerPassed());
    // Closed and removed before the checks of the values, whose ASSERTs would leave the test at
    // once and the file behind.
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
    // One word for the count and four for the single picture: two of reference, its length and its
    // check word.
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0], 1u);
    EXPECT_EQ(pictures[1], 0x10u);
    EXPECT_EQ(pictures[2], 0x20u);
    EXPECT_EQ(pictures[3], 64u);
    EXPECT_EQ(pictures[4], Crc32Words(picture.data(), 64));
    uint32_t localeLength = 0;
    // The locale's bytes depend on the machine, so only their presence is checked.
    EXPECT_NE(GetParamBinary(v[6], &localeLength), nullptr);
    EXPECT_GT(localeLength, 0u);
    std::string user = vosGetUserName();
    // A user name longer than 260 characters is sent cut to that length.
    EXPECT_STREQ(GetParamString(v[7], 0), user.substr(0, 260).c_str());
    // No cached forms: a count of 0.
    EXPECT_EQ(BinaryWords(v[8]), std::vector<uint32_t>{0});
    EXPECT_EQ(v[9]->body.integer, m_peer->SessionValue());
    // Without this, the comparison above would also hold if both sides had stayed at zero.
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
        // Nothing in the loop sets the flag again, so the case that clears it stands last. The
        // 1999 case before it shows that earlier refusals leave the flag set.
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
        // A refusal leaves the application initialised though not signed on, while its connection
        // is aborted.
        EXPECT_TRUE(m_app->IsInitialized()) << c.result;
        ASSERT_NE(m_app->GetServerConnection().GetTransport(), nullptr);
        EXPECT_TRUE(m_app->GetServerConnection().GetTransport()->Aborted()) << c.result;
        if (!c.shown) {
            EXPECT_TRUE(g_boxes.empty()) << c.result << ": " << (g_boxes.empty() ? "" : g_boxes[0]);
            continue;
        }
        // Exactly one box is required, and the ASSERT protects the index into g_boxes below.
        ASSERT_EQ(g_boxes.size(), 1u) << c.result;
        EXPECT_NE(g_boxes[0].find(c.shown), std::string::npos) << g_boxes[0];
        if (c.text) {
            EXPECT_NE(g_boxes[0].find(c.text), std::string::npos) << g_boxes[0];
        }
    }
}

TEST_F(ConnectTest, APreDownloadStagesTheFetchedFilesAndTheSessionGoesOn)
{
    m_options.preDownloadOffered = true;
    m_options.downloadDigests = true;
    const std::vector<ServedFile> files = {
        {"vorn-test-lib/a.so", 4, "alpha", ""},
        {"vorn-test-lib/sub/b.txt", 4, "bravo!", ""},
        {"vorn-test-data/c.ini", 6, "", ""},
    };
    // 99 is neither of the options the client sends, so a later 1 proves that the server's thread
    // stored it.
    uint16_t listOption = 99;
    uint16_t finished = 99;
    Bytes asked;
    ASSERT_TRUE(Connect([&](ScriptedPeer& peer) {
        return peer.Handshake() && serveDownload(peer, listOf(files, true), &listOption) &&
               serveFiles(peer, filesOf(files), &asked) && answerFinished(peer, &finished);
    }));
    EXPECT_TRUE(ServerPassed());
    EXPECT_EQ(listOption, 1);
    EXPECT_EQ(finished, 1);
    // The request names each missing file by its kind and its list path.
    Bytes expected;
    // Built with the same writers as the list. For a.so that is 4 bytes of kind and 20 of path,
    // and the entries follow each other in list order.
    for (const ServedFile& file : files) {
        putWord(expected, file.kind);
        putListString(expected, file.path);
    }
    EXPECT_EQ(asked, expected);
    // The two files of kind 4 arrive in the pre-download directory with their subdirectories, and
    // the one of kind 6 in the program data directory.
    EXPECT_EQ(readFile(m_dir + "/pre/vorn-test-lib/a.so"), "alpha");
    EXPECT_EQ(readFile(m_dir + "/pre/vorn-test-lib/sub/b.txt"), "bravo!");
    // An empty file must still be created: a skipped one would read as "<missing>".
    EXPECT_EQ(readFile(m_dir + "/preData/vorn-test-data/c.ini"), "");
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
}

TEST_F(ConnectTest, ADownloadStopsAtAFileThatIsNotTheListedOneOrAPathThatLeavesItsDirectory)
{
    m_options.downloadRequired = true;
    m_options.downloadDigests = true;
    // The user agrees: the server's identity is not proved, so the client asks even unasked.
    g_boxAnswer = 6;
    // "alpha" and "other" both have five bytes, so the sizes agree and only the digest shows that
    // the file is not the listed one.
    const std::vector<ServedFile> altered = {{"vorn-test-lib/a.so", 2, "alpha", "other"}};
    uint16_t finished = 99;
    // The list itself is acceptable here, so the client still asks for the files and finds the
    // difference once it has them. It then reports the end with option 0.
    EXPECT_FALSE(Connect([&](ScriptedPeer& peer) {
        return peer.Handshake() && serveDownload(peer, listOf(altered, true), nullptr) &&
               serveFiles(peer, filesOf(altered), nullptr) && answerFinished(peer, &finished);
    }));
    EXPECT_TRUE(ServerPassed());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(readFile(m_dir + "/download/vorn-test-lib/a.so"), "<missing>");
    EXPECT_TRUE(boxShows("New files must be downloaded")) << (g_boxes.empty() ? "" : g_boxes[0]);

    // A path through the parent, an absolute one and one with a drive letter. Each is refused from
    // the list alone, so this script goes from request 52 to 54 and serves no files.
    for (const char* path : {"../escaped.so", "/tmp/vorn-escaped.so", "c:/escaped.so"}) {
        g_boxes.clear();
        const std::vector<ServedFile> outside = {{path, 2, "x", ""}};
        finished = 99;
        EXPECT_FALSE(Connect([&](ScriptedPeer& peer) {
            return peer.Handshake() && serveDownload(peer, listOf(outside, true), nullptr) &&
                   answerFinished(peer, &finished);
        })) << path;
        EXPECT_TRUE(ServerPassed()) << path;
        EXPECT_EQ(finished, 0) << path;
        EXPECT_TRUE(boxShows("= 14173 : ")) << path;
    }
    // This is where "../escaped.so" would land when taken from the download directory.
    EXPECT_EQ(readFile(m_dir + "/escaped.so"), "<missing>");
    EXPECT_EQ(readFile("/tmp/vorn-escaped.so"), "<missing>");
}

} // namespace
