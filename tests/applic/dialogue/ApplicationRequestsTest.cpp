// The application's small requests and the exported send entries: which events wait, the entries of the
// platform's other libraries, a picture of the server's cache asked once, notifications in both modes, the
// help file and the inactivity report.
#include "support/DialogueTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "applic/SendEntries.h"
#include "applic/InternalEvents.h"
#include "applic/PmapEntry.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "applic/ThinCache.h"
#include "applic/ThreadRequests.h"
#include "vomos/CallBacks.h"
#include "vomos/Directories.h"
#include "vomos/DllDesc.h"
#include "vomos/ThreadMessage.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VOSBasicFile.h"
#include "peer/ServerRecords.h"

namespace {

// One client record as the tests compare it: the header fields they need, and the name, which
// stays empty when the flags say none was sent.
struct Record {
    uint8_t command;
    uint16_t option;
    uint8_t flags;
    std::string name;
};

// The client records of a body, with the name when the record carries one.
std::vector<Record> records(const Bytes& body)
{
    // Walks the records by their own lengths. The header has 13 bytes: the command at 0, the
    // option at 1 and 2, the flags at 3 and the length at 9 to 12, low byte first. A command of 0
    // or fewer than 13 bytes left ends the walk.
    std::vector<Record> out;
    size_t at = 0;
    while (at + 13 <= body.size() && body[at] != 0) {
        const uint8_t* r = body.data() + at;
        // The top byte is widened to unsigned first, because shifting an int left by 24 could run
        // into its sign bit.
        const uint32_t length = r[9] | r[10] << 8 | r[11] << 16 | uint32_t(r[12]) << 24;
        Record record{r[0], uint16_t(r[1] | r[2] << 8), r[3], ""};
        // Flag 1 puts a 6-byte id between header and name, and flag 2 announces a zero-terminated
        // name. With flags 3 the name therefore starts at 13 + 6 = 19.
        size_t text = at + 13 + ((r[3] & 1) ? 6 : 0);
        if ((r[3] & 2) != 0)
            while (text < body.size() && body[text] != 0)
                record.name.push_back(char(body[text++]));
        out.push_back(record);
        // The length counts the header too, so a smaller one is malformed; a length of 0 would
        // keep the loop on the same record for good.
        if (length < 13)
            break;
        at += length;
    }
    return out;
}

} // namespace

// Sends each event and looks at where it ends up: an event that does not wait stays in the pending
// batch and answers 0 at once, while one that waits goes out as a single record and takes its
// answer from the server's reply.
TEST_F(DialogueTest, EventsAboveSeventyFiveAlwaysWaitAndTheTableDecidesTheRest)
{
    // A select whose first value's second element is an input-output value does not wait.
    DskParam first;
    // Both lists are selects with the same shape and values; only the mode of the second element
    // differs, so that mode alone decides between waiting and queueing.
    DskParam inout;
    MakeParamInteger(&first, 1);
    MakeParamInteger(&inout, 2, DSK_MODE_INOUT);
    DskParam* selectList = AllocateDskParam(DSKPARAMLIST);
    ASSERT_NE(selectList, nullptr);
    MakeParamList2(selectList, &first, &inout);
    DskParam input;
    MakeParamInteger(&input, 2);
    DskParam* plainList = AllocateDskParam(DSKPARAMLIST);
    ASSERT_NE(plainList, nullptr);
    MakeParamList2(plainList, &first, &input);

    // Event 75 is the last one ruled by the table and 76 the first that always waits. The name
    // given with event 4 is not sent, while that of event 76 is.
    const struct {
        uint32_t event;
        DskParam* param1;
        const char* name;
        bool waits;
        uint32_t answer;   // the server's result for a waiting event
        uint32_t expected; // what SendEvent answers
        const char* sentName;
    } cases[] = {
        {21, nullptr, nullptr, false, 0, 0, ""},            // mouseMove
        {24, nullptr, nullptr, false, 0, 0, ""},            // paint
        {66, nullptr, nullptr, false, 0, 0, ""},            // painter_MouseMove
        {29, selectList, nullptr, false, 0, 0, ""},         // select, input-output element
        {29, plainList, nullptr, true, 0, 0, ""},           // select, input element
        {4, nullptr, "ignored", true, 0, 0, ""},            // click: the table's name, none sent
        {75, nullptr, nullptr, true, 0, 0, ""},
        {76, nullptr, "ordersReady", true, 0, 0, "ordersReady"},
        {200, nullptr, nullptr, true, 1010, 0, ""},         // 1010 counts as delivered
        {255, nullptr, nullptr, true, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // An event queued by the row before would otherwise go out with this one and spoil the
        // count of records.
        m_app->GetServerConnection().GetPendingBatch().Clear();
        m_app->GetServerConnection().SetBatchTime(0);
        Bytes sent;
        // The reply must be arranged before the event is sent, because SendEvent does not return
        // until it has arrived. Without a wait nothing reaches the server, so no reply is
        // arranged.
        if (c.waits)
            ServeOneReply(&sent, ServerReply(1, c.answer));
        EXPECT_EQ(m_app->SendEvent(m_target, c.event, c.param1, nullptr, c.name), c.expected);
        EXPECT_EQ(m_app->GetEventsInProgress(), 0u);
        if (!c.waits) {
            EXPECT_TRUE(m_app->GetServerConnection().GetPendingBatch().HasBatch()) << "queued";
            continue;
        }
        ASSERT_TRUE(ScriptPassed());
        EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
        const std::vector<Record> seen = records(sent);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].command, 2u);
        EXPECT_EQ(seen[0].option, c.event);
        EXPECT_EQ(seen[0].name, c.sentName);
        // The name flag must be set exactly when a name follows; a flag without a name would shift
        // how the rest is read.
        EXPECT_EQ((seen[0].flags & 2) != 0, *c.sentName != 0);
    }
    m_app->GetServerConnection().GetPendingBatch().Clear();
    m_app->GetServerConnection().SetBatchTime(0);
    // The elements live on the stack.
    selectList->body.list.count = 0;
    // With a count of 0 the deletion finds no elements, so it frees the list without touching the
    // stack values.
    plainList->body.list.count = 0;
    DeleteDskParam(selectList, 0);
    DeleteDskParam(plainList, 0);
}

// Unlike 1010, which counts as delivered, an abort is both returned to the caller and kept as the
// application's pending error.
TEST_F(DialogueTest, AnEventAnsweredAbortedLeavesItsPendingError)
{
    ServeOneReply(nullptr, ServerReply(1, VR_ABORTED));
    EXPECT_EQ(m_app->SendEvent(m_target, 4, nullptr, nullptr), VR_ABORTED);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(m_app->GetPendingError(), VR_ABORTED);
    // The error stays until it is cleared, so the test removes it before the fixture shuts the
    // application down.
    m_app->SetPendingError(0);
}

TEST_F(DialogueTest, TheExportedEntriesSendOnlyOverTheCallingThreadsApplication)
{
    DskParam value;
    MakeParamInteger(&value, 300);
    // The entries take no application argument; they look up the one set for the calling thread.
    // With none, the first two report VR_NO_APPLICATION while the DotNet ones quietly answer 0.
    CApplication::SetThreadApplication(nullptr);
    EXPECT_EQ(CnetSendToPmap(3, &value, nullptr), VR_NO_APPLICATION);
    const DskObjectId id{7, 123456};
    EXPECT_EQ(ActiveXSendToPmap(5, &value, nullptr, "Grid.Click", &id), VR_NO_APPLICATION);
    EXPECT_EQ(DotNetSendToPmap(1, nullptr, nullptr), 0u);
    EXPECT_EQ(DotNetGuiSendToPmap(1, nullptr, nullptr), 0u);

    // Nothing went out above: the first message the server sees is the one sent with an application.
    CApplication::SetThreadApplication(m_app);
    Bytes body;
    ServeOneReply(&body);
    EXPECT_EQ(ActiveXSendToPmap(5, &value, nullptr, "Grid.Click", &id), 0u);
    ASSERT_TRUE(ScriptPassed());
    std::vector<Record> seen = records(body);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, 57u);
    EXPECT_EQ(seen[0].option, 5u);
    // Flags 3 is 1 + 2: both an object id and a name follow the header.
    EXPECT_EQ(seen[0].flags, 3u);
    EXPECT_EQ(seen[0].name, "Grid.Click");
    // The 6-byte id right after the header: its 16-bit part, then its 32-bit part.
    ASSERT_GE(body.size(), 19u);
    EXPECT_EQ(body[13] | body[14] << 8, 7);
    // Put together byte by byte, as the 32-bit part starts at the odd offset 15. 123456 is
    // 0x0001E240 and arrives as 40 E2 01 00.
    EXPECT_EQ(uint32_t(body[15] | body[16] << 8 | body[17] << 16 | uint32_t(body[18]) << 24), 123456u);

    ServeOneReply(&body);
    EXPECT_EQ(CnetSendToPmap(3, &value, nullptr), 0u);
    ASSERT_TRUE(ScriptPassed());
    seen = records(body);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, 67u);
    EXPECT_EQ(seen[0].option, 3u);
    // This entry has neither id nor name, so neither flag is set.
    EXPECT_EQ(seen[0].flags, 0u);
    // The setting outlives the test, so it must not keep pointing at an application the fixture is
    // about to delete.
    CApplication::SetThreadApplication(nullptr);
}

namespace {

// Stands in for a real picture and keeps just the bytes it was made from, so the test can compare
// them with what the server sent.
struct Picture {
    std::vector<uint8_t> bytes;
};
// Owns the pictures; the cache gets plain pointers to them. It may be emptied only after the cache
// has gone.
std::vector<std::unique_ptr<Picture>> g_madePictures;

VRESULT makePicture(const ThinPictureRequest& request, void** picture, uint16_t* pictureType)
{
    auto made = std::make_unique<Picture>();
    // The bytes are copied, so the picture does not depend on the request's buffer after the call.
    made->bytes.assign(request.bytes, request.bytes + request.length);
    *picture = made.get();
    *pictureType = 3;
    g_madePictures.push_back(std::move(made));
    return 0;
}

// Needs no counting, because the vector above keeps the pictures alive whatever the number of
// users.
void addReference(void*) {}

} // namespace

// A picture request must not carry the queued batch with it, nor lose it. The test queues an
// event, fetches a picture, checks that the batch is back, then fetches again and flushes to show
// that no second picture request went out.
TEST_F(DialogueTest, ACachedPictureIsAskedForOnceAloneAndTheQueuedBatchSurvives)
{
    char pattern[] = "/tmp/vorn-request45-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string directory = pattern;
    std::string temporaryName;
    ASSERT_EQ(vosGetTempFileName(directory + "/", "tmp", temporaryName), 0u);
    VOSBasicFile temporary;
    ASSERT_EQ(temporary.open(temporaryName.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ_WRITE,
                             VOS_FILE_SHARE_ANY, 0),
              0u);
    // The mutex and the file are declared outside the block and the cache inside it, so the cache
    // is destroyed while both still exist.
    ThreadMutex mutex{"VornGlobal"};
    {
        CThinCache cache(mutex, temporary, "6.3.12.2");
        ThinCacheHooks hooks;
        hooks.makePicture = makePicture;
        hooks.addPictureReference = addReference;
        // The cache knows no application itself: on a miss this hook asks over the one set for the
        // calling thread, so that must be set before the first lookup.
        hooks.fetchServerPicture = [](const DskWordPair& reference, DskParam* answer) -> VRESULT {
            return FetchServerPictureForThread(reference, answer);
        };
        cache.SetHooks(hooks);
        cache.Configure(true, 8080);
        CApplication::SetThreadApplication(m_app);

        // A queued mouse move waits in the batch.
        ASSERT_EQ(m_app->SendEvent(m_target, 21, nullptr, nullptr), 0u);
        ASSERT_TRUE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
        // Remembered to show later that the batch comes back with the same size.
        const uint32_t queuedLength = m_app->GetServerConnection().GetPendingBatch().Get()->GetDataLength();

        // These 14 bytes go into the reply behind a four-byte length, of which only the lowest
        // byte is filled in, so the sample must stay below 256 bytes.
        const Bytes pictureBytes = {'P', 'I', 'C', 'T', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        Bytes asked;
        // No value for the reference, a platform binary for the out value.
        ServeOneReply(&asked, ServerReply(1, 0, Concat({{0, 33, uint8_t(pictureBytes.size()), 0, 0, 0}, pictureBytes})));
        const uint32_t reference[2] = {0x1111, 0x2222};
        void* picture = nullptr;
        EXPECT_EQ(cache.GetCachedPicture(reference, &picture, 0), 0u);
        ASSERT_TRUE(ScriptPassed());
        const std::vector<Record> seen = records(asked);
        ASSERT_EQ(seen.size(), 1u) << "request 45 goes alone";
        EXPECT_EQ(seen[0].command, 45u);
        // Its first value: the reference, format 18.
        ASSERT_GE(asked.size(), 22u);
        // The low six bits hold the format, so the upper two are masked off. The 22 bytes needed
        // are 13 of header, 1 of format and 8 of reference.
        EXPECT_EQ(asked[13] & 63, 18);
        EXPECT_EQ(asked[14] | asked[15] << 8, 0x1111);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(static_cast<Picture*>(picture)->bytes, pictureBytes);

        // The queued record is back, unchanged.
        ASSERT_TRUE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
        EXPECT_EQ(m_app->GetServerConnection().GetPendingBatch().Get()->GetDataLength(), queuedLength);
        // A batch time other than 0 shows that the restored batch still has its time, and not just
        // its records.
        EXPECT_NE(m_app->GetServerConnection().GetBatchTime(), 0u);

        // Asked again: the cache answers, and the next message the server sees is the queued batch.
        void* again = nullptr;
        EXPECT_EQ(cache.GetCachedPicture(reference, &again, 0), 0u);
        // The same pointer comes back, so no second picture was made.
        EXPECT_EQ(again, picture);
        Bytes batch;
        ServeOneReply(&batch);
        EXPECT_EQ(m_app->SendRequest(REQ_SEND_BATCH, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
        ASSERT_TRUE(ScriptPassed());
        const std::vector<Record> flushed = records(batch);
        // The queued mouse move comes first and the flush request behind it, both in one message.
        ASSERT_EQ(flushed.size(), 2u);
        EXPECT_EQ(flushed[0].command, 2u);
        EXPECT_EQ(flushed[0].option, 21u);
        EXPECT_EQ(flushed[1].command, REQ_SEND_BATCH);
        CApplication::SetThreadApplication(nullptr);
    }
    temporary.close();
    // Safe to empty only here, after the block has destroyed the cache that held pointers to these
    // pictures.
    g_madePictures.clear();
    std::remove(temporaryName.c_str());
    // The directory can be removed only when empty, so the file goes first.
    std::remove(directory.c_str());
}

// Without an application there is no connection to ask over, so the fetch reports that and does
// not wait for a reply.
TEST(PictureFetch, WithoutAnApplicationOnTheThreadNothingIsAsked)
{
    CApplication::SetThreadApplication(nullptr);
    DskParam* answer = AllocateDskParam(DSKPARAMLIST);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(FetchServerPictureForThread(DskWordPair{1, 2}, answer), VR_NO_APPLICATION);
    DeleteDskParam(answer, 0);
}

namespace {

// Collects the data of each call, so a test sees both how often the call-back ran and with what.
std::vector<int64_t> g_notified;
void notified(int64_t data)
{
    g_notified.push_back(data);
}

} // namespace

TEST_F(DialogueTest, InThinModeANotificationRunsItsCallBackAndNothingIsSent)
{
    g_notified.clear();
    const int64_t callback = vosRegisterGenericCallBack(notified);
    ASSERT_GT(callback, 0);
    EXPECT_EQ(m_app->SendNotification(callback, 77), 0u);
    // A handle that was never registered gives its own result code, and nothing is run.
    EXPECT_EQ(m_app->SendNotification(callback + 1000, 78), VOS_CALLBACK_UNKNOWN);
    // Only 77 is there: the call with the unknown handle added nothing.
    EXPECT_EQ(g_notified, std::vector<int64_t>{77});
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());

    // 8033: counted, request 41 at once.
    Bytes sent;
    // Arranged beforehand, because the message below sends its request within PreTranslateMessage
    // and waits for the answer.
    ServeOneReply(&sent);
    ThreadMessage pending{};
    pending.message = TM_NOTIFICATIONS_PENDING;
    EXPECT_EQ(m_app->PreTranslateMessage(pending), 1);
    ASSERT_TRUE(ScriptPassed());
    const std::vector<Record> seen = records(sent);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, REQ_PROCESS_NOTIFICATIONS);
    // The count was raised by the message and is not lowered by the request's success.
    EXPECT_EQ(m_app->GetNotificationsPending(), 1u);

    // Command 209 hands request 41 to the event thread.
    EXPECT_EQ(m_app->ProcessRequest(209, 0, nullptr, nullptr), 0u);
    EXPECT_FALSE(m_app->GetServerConnection().AreNotificationsDeferred());
    const auto events = m_java->events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().id, IE_PROCESS_NOTIFICATIONS);

    // An ending application runs nothing.
    m_app->SetState(APP_STATE_ENDING);
    // Answers success without running the call-back, so the list still has its one entry.
    EXPECT_EQ(m_app->SendNotification(callback, 79), 0u);
    EXPECT_EQ(g_notified.size(), 1u);
    vosUnregisterGenericCallBack(callback);
}

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Standard mode over the stand-in presentation-map library of the build.
class StandardModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vorn-pmap-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_directory = pattern;
        m_log = m_directory + "/calls.log";
        setenv("VORN_STANDIN_LOG", m_log.c_str(), 1);
        m_library = std::make_unique<DllDesc>((std::string(STANDIN_DIR) + "/libvrnpmap.so").c_str());
        ASSERT_TRUE(m_library->isLoaded());
        g_sendToPmap = m_library->getMethod("PmapFromGui");
        ASSERT_NE(g_sendToPmap, nullptr);
        g_isThinClient = false;
        m_app = new CApplication("Orders", "Sales", 0);
    }
    // The order matters: the application goes while the entry point still works, and the pointer
    // is cleared before the library it points into is unloaded.
    void TearDown() override
    {
        delete m_app;
        g_sendToPmap = nullptr;
        m_library.reset();
        unsetenv("VORN_STANDIN_LOG");
        unsetenv("VORN_STANDIN_VRNPMAP_ANSWER_7");
        std::remove(m_log.c_str());
        std::remove(m_directory.c_str());
    }

    std::string m_directory;
    std::string m_log;
    std::unique_ptr<DllDesc> m_library;
    CApplication* m_app = nullptr;
};

} // namespace

TEST_F(StandardModeTest, ANotificationGoesAsRequestSevenAndAnAbortCountsAsSuccess)
{
    // The call-back's handle and its data go out as two values, logged as 44:5 and 44:6, with no
    // target, name or id.
    EXPECT_EQ(m_app->SendNotification(5, 6), 0u);
    EXPECT_NE(readAll(m_log).find("vrnpmap command 7 option 0 target 0 name - values 44:5 44:6 id -"),
              std::string::npos)
        << readAll(m_log);

    // 1205 is the abort: SendNotification turns it into 0 and leaves no pending error, whereas an
    // aborted SendEvent in thin mode keeps one.
    setenv("VORN_STANDIN_VRNPMAP_ANSWER_7", "1205", 1);
    EXPECT_EQ(m_app->SendNotification(5, 6), 0u);
    EXPECT_EQ(m_app->GetPendingError(), 0u);
    EXPECT_EQ(m_app->GetBusyCount(), 0u);

    setenv("VORN_STANDIN_VRNPMAP_ANSWER_7", "77", 1);
    // Other failures reach the caller unchanged.
    EXPECT_EQ(m_app->SendNotification(5, 6), 77u);
}

TEST_F(StandardModeTest, EveryRequestGoesToThePresentationMapLibraryAtOnce)
{
    RequestTarget target(m_app);
    target.SetObjectId(4242);
    // The second part, 65536, does not fit in 16 bits, so the logged 9.65536 shows that it is
    // passed on whole.
    uint32_t id[2] = {9, 65536};
    EXPECT_EQ(m_app->SendRequest(57, 4, &target, "Grid.Click", nullptr, nullptr, id, false), 0u);
    EXPECT_NE(readAll(m_log).find("vrnpmap command 57 option 4 target 4242 name Grid.Click values - - id 9.65536"),
              std::string::npos)
        << readAll(m_log);
}

TEST(Inactivity, TheReportTurnsBothPeriodsOffAndANegativePeriodMeansNoTimer)
{
    // The flag is global, so it is set before the application is made and put back after the inner
    // block has destroyed it.
    g_isThinClient = true;
    {
        CApplication app("Orders", "Sales", 0);
        DskParam seconds;
        MakeParamInteger(&seconds, 90);
        EXPECT_EQ(app.ProcessRequest(215, 0, &seconds, nullptr), 0u);
        EXPECT_EQ(app.GetConfiguredInactivityTimeout(), 90u);
        // Reporting the inactivity clears the configured period as well as the running one, so the
        // 90 seconds must be set anew to take effect again.
        app.SendInactiveTimeout();
        // Nothing restarts the timer from the configured period any more.
        EXPECT_EQ(app.GetInactivityTimeout(), 0u);
        EXPECT_EQ(app.GetConfiguredInactivityTimeout(), 0u);

        DskParam negative;
        // As an unsigned number -5 is 4294967291. It must be read as signed, or it would become a
        // period of over a hundred years.
        MakeParamInteger(&negative, static_cast<uint32_t>(-5));
        EXPECT_EQ(app.ProcessRequest(215, 0, &negative, nullptr), 0u);
        EXPECT_EQ(app.GetInactivityTimeout(), 0u);
        EXPECT_EQ(app.GetConfiguredInactivityTimeout(), 0u);
    }
    g_isThinClient = false;
}

// The help request nests: while the outer one waits for its answer, the server sends command 161
// again. The client must answer that inner request without asking for the file a second time.
TEST_F(DialogueTest, HelpAsksTheServerForItsFileOnceAndNothingWhileItIsShown)
{
    LogCapture log;
    // The first body is the question for the help file; the second is what the client sends back
    // while it is still waiting.
    Bytes asked, meanwhile;
    Script([&] {
        // While the client waits, the server asks for help again: nothing more is asked.
        if (!ReceiveMessage(&asked) || !m_peer->SendBody(ScriptedPeer::RequestRecord(161, 0, 1, 0, {0, 0})) ||
            !ReceiveMessage(&meanwhile))
            return false;
        // The answer: a platform string for the out value.
        const Bytes values = {25, 'o', 'r', 'd', 'e', 'r', 's', '.', 'h', 'l', 'p', 0, 0};
        return m_peer->SendBody(ServerReply(1, 0, values));
    });
    EXPECT_EQ(m_app->ProcessRequest(161, 0, nullptr, nullptr), 0u);
    ASSERT_TRUE(ScriptPassed());
    const std::vector<Record> seen = records(asked);
    int helpRequests = 0;
    // Counts command 11 in the message sent meanwhile; a single one would mean that the nested
    // request had asked again.
    for (const Record& record : records(meanwhile))
        helpRequests += record.command == 11 ? 1 : 0;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].command, 11u);
    EXPECT_EQ(seen[0].name, "helpFile");
    EXPECT_EQ(helpRequests, 0);
    // The mark that held back the nested request must be cleared at the end, even though no viewer
    // was found, or help could not be asked for again.
    EXPECT_FALSE(m_app->IsShowingHelp());
    EXPECT_TRUE(log.contains("Help file orders.hlp not shown: no help viewer"));
}
