// libFuzzer target: messages from the server, read by the application's read thread from a connection
// whose transport plays the bytes, walked record by record and dispatched into a registry of test
// objects that record what reaches them, answer, fail, hold events and wait for replies of their own;
// the application itself is object 1 (its commands but the library call and the profile files).
//
// Input: one byte of settings, then messages, each a u16 little-endian length and that many bytes of
// body (the last one takes what is left). Settings: bit 0 the application is initialised (an unknown
// target is then answered 0 rather than run on the application); bits 1-2 the trace level.
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "applic/DialogueTrace.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomos/CallBacks.h"
#include "vomos/Event.h"
#include "vomos/XHeap.h"
#include "win32/Tls.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Test objects' server ids: 5 and 202 share a bucket of the server-id table.
constexpr uint32_t kApplicationId = 1;
constexpr uint32_t kObjectId = 4711;
constexpr uint32_t kWindowId = 4712;
constexpr uint32_t kNeighbourId = 5;
constexpr uint32_t kNeighbour2Id = 202;
constexpr uint8_t kMaxNesting = 3;
constexpr auto kHangLimit = std::chrono::seconds(8);

// What a request's option asks of the test object that gets it.
constexpr uint32_t kHoldEvents = 0x0001;  // FilterRequest answers true
constexpr uint32_t kNested = 0x0002;      // a waiting request of the client's own, out records by bits 8-10
constexpr uint32_t kWriteOut = 0x0004;    // the out values are written
constexpr uint32_t kFail = 0x0008;        // answers 14010
constexpr uint32_t kPending = 0x0010;     // sets the application's pending error
constexpr uint32_t kQueueEvent = 0x0020;  // queues an event, so the reply travels behind it

// The server's side of the connection: the framed messages the read thread reads, and the end of them.
// Past the last message a read waits until the connection is closed, or ends the connection at once
// when the application waits for a reply that will never come.
struct PlayedStream {
    std::vector<uint8_t> bytes;
    std::atomic<size_t> at{0};
    std::atomic<bool> closed{false};
    std::atomic<bool> drained{false};
    std::atomic<CApplication*> application{nullptr};
    std::atomic<ThinTcpConnection*> connection{nullptr};
    std::shared_ptr<VosWakeup> harness = std::make_shared<VosWakeup>();
    std::mutex lock;
    std::condition_variable changed;
    std::atomic<uint32_t> sent{0};
};
PlayedStream* g_stream;

TransportHandle connectPlayed(intptr_t, const char*, const char*, uint16_t) { return 1; }
TransportHandle acceptPlayed(intptr_t) { return 1; }

int waitPlayed(TransportHandle, int)
{
    PlayedStream& s = *g_stream;
    if (s.at < s.bytes.size())
        return 0;
    {
        std::lock_guard<std::mutex> guard(s.harness->lock);
        s.drained = true;
    }
    s.harness->changed.notify_all();
    std::unique_lock<std::mutex> guard(s.lock);
    for (;;) {
        ThinTcpConnection* connection = s.connection;
        if (s.closed || (connection && connection->Aborted()))
            return -1;
        CApplication* app = s.application;
        if (app && app->GetServerConnection().GetProcessingDepth() > 0)
            return WSAECONNRESET;
        s.changed.wait_for(guard, std::chrono::milliseconds(1));
    }
}

int sendPlayed(TransportHandle, const void*, int length)
{
    ++g_stream->sent;
    return length;
}

int receivePlayed(TransportHandle, void* buffer, int length)
{
    PlayedStream& s = *g_stream;
    const size_t at = s.at;
    const size_t left = s.bytes.size() - at;
    if (!left)
        return 0;
    const size_t n = size_t(length) < left ? size_t(length) : left;
    std::memcpy(buffer, s.bytes.data() + at, n);
    s.at = at + n;
    return int(n);
}

TransportHandle closePlayed(TransportHandle)
{
    {
        std::lock_guard<std::mutex> guard(g_stream->lock);
        g_stream->closed = true;
    }
    g_stream->changed.notify_all();
    return 0;
}

const ThinTcpTransport kPlayed{connectPlayed, acceptPlayed, waitPlayed, sendPlayed, receivePlayed, closePlayed};

// Out records of a nested request, by kind: each owns what it points at except a block the reply
// hands the message buffer to.
struct OutRecords {
    DskParam records[2]{};
    char text[16] = {};
    uint8_t bytes[16] = {};

    explicit OutRecords(uint32_t kind)
    {
        for (DskParam& r : records)
            r.header.mode = DSK_MODE_OUTPUT;
        switch (kind) {
        case 1:
            paramCreateVornAny(&records[0], DSK_CREATE_FLAGS, nullptr);
            paramCreateVornAny(&records[1], DSK_CREATE_FLAGS, nullptr);
            break;
        case 2:
            paramCreateVornString(&records[0], "", 0, 8, DSK_CREATE_FLAGS);
            MakeParamInteger(&records[1], 0, DSK_MODE_OUTPUT);
            break;
        case 3:
            records[0].header.format = DSK_FMT_CHAR_BLOCK;
            records[0].body.charBlockPtr = {text, 0, sizeof text, 0};
            records[1].header.format = DSKBINARYBLOCKPOINTER;
            records[1].body.binaryBlockPtr = {bytes, 0, sizeof bytes, 0};
            break;
        case 4:
            // No buffers of their own: a binary reply as the message's last value hands it the message.
            records[0].header.format = DSKBINARYBLOCKPOINTER;
            records[1].header.format = DSKBINARYBLOCKPOINTER;
            break;
        case 5: {
            DskParam* element = AllocateDskParam(DSK_FMT_ANY);
            if (element)
                paramCreateVornAny(element, DSK_CREATE_FLAGS, nullptr);
            records[0].header.format = DSKPARAMLIST;
            records[0].body.list.count = element ? 1 : 0;
            records[0].body.list.items[0] = element;
            break;
        }
        case 6:
            records[0].header.format = DSK_FMT_UTF8_BUFFER;
            records[0].body.utf8 = {text, sizeof text, 0, 0};
            break;
        case 7:
            paramCreateVornBinary(&records[0], nullptr, 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
            break;
        default:
            break;
        }
    }

    ~OutRecords()
    {
        for (DskParam& r : records) {
            if (r.header.format == DSKBINARYBLOCKPOINTER) {
                if (r.body.binaryBlockPtr.buffer && r.body.binaryBlockPtr.buffer != bytes)
                    vosPrivateHeap().free(r.body.binaryBlockPtr.buffer);
                r.header.format = DSK_FMT_NONE;
            }
            // Texts in the caller's buffers belong to this record.
            if (r.header.format == DSK_FMT_CHAR_BLOCK || r.header.format == DSK_FMT_UTF8_BUFFER ||
                r.header.format == DSKCSTRING)
                r.header.format = DSK_FMT_NONE;
            DeleteDskParam(&r, 1);
        }
    }
};

uint32_t behave(CApplication& app, CBaseObject& target, uint32_t option, DskParam* param1, DskParam* param2)
{
    if (option & kPending)
        app.SetPendingError(VR_WRONG_PARAM_TYPE);
    if (option & kQueueEvent)
        app.SendRequest(2, 76, &target, nullptr, nullptr, nullptr, nullptr, false);
    if ((option & kNested) && app.GetServerConnection().GetProcessingDepth() < kMaxNesting) {
        OutRecords out((option >> 8) & 7);
        app.SendRequest(20, int32_t(option >> 11), &target, nullptr, &out.records[0], &out.records[1], nullptr,
                        true);
    }
    if (option & kWriteOut) {
        // As a handler answers: the server's own input text in the message is no place for an answer.
        const uint8_t bytes[5] = {1, 2, 3, 4, 5};
        if (!param1 || param1->header.format != DSKCSTRING)
            SetParamString(param1, "answer");
        SetParamBinary(param2, bytes, sizeof bytes);
    }
    return (option & kFail) ? VR_NOT_HANDLED : VR_OK;
}

class RecordingObject : public CBaseObject {
public:
    explicit RecordingObject(CApplication& app) : m_app(app) {}
    uint32_t GetObjectKind() const override { return 7; }
    bool FilterRequest(uint32_t, uint32_t option) override { return option & kHoldEvents; }
    uint32_t ProcessRequest(uint32_t, uint32_t option, DskParam* param1, DskParam* param2) override
    {
        ++requests;
        return behave(m_app, *this, option, param1, param2);
    }
    uint32_t requests = 0;

private:
    CApplication& m_app;
};

class RecordingWindow : public CWindowBase {
public:
    explicit RecordingWindow(CApplication& app) : m_app(app) { SetApplication(&app); }
    bool FilterRequest(uint32_t, uint32_t option) override { return option & kHoldEvents; }
    uint32_t ProcessRequest(uint32_t, uint32_t option, DskParam* param1, DskParam* param2) override
    {
        ++requests;
        return behave(m_app, *this, option, param1, param2);
    }
    uint32_t requests = 0;

private:
    CApplication& m_app;
};

// The application's own commands, except those that reach the machine's files and libraries.
class FuzzApplication : public CApplication {
public:
    FuzzApplication() : CApplication("Orders", "Sales", 0) {}
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* param1, DskParam* param2) override
    {
        if ((command == APP_CMD_THIN_CLIENT_COMMAND || command == APP_CMD_THIN_CLIENT_COMMAND_EX) &&
            (option == APP_SUB_CALL_LIBRARY || option == APP_SUB_GET_PROFILE_STRING ||
             option == APP_SUB_SET_PROFILE_STRING))
            return VR_NOT_HANDLED;
        return CApplication::ProcessRequest(command, option, param1, param2);
    }
};

std::string g_traceDirectory;

// Each message framed as the plain mode has it: the total length, header included, then the body.
void frameMessages(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    size_t at = 0;
    while (at < size) {
        size_t length = size - at;
        if (length >= 2) {
            const size_t announced = size_t(data[at]) | size_t(data[at + 1]) << 8;
            at += 2;
            length = announced < size - at ? announced : size - at;
        } else {
            at = size;
            length = 0;
        }
        const uint32_t total = uint32_t(length + 4);
        const uint8_t header[4] = {uint8_t(total), uint8_t(total >> 8), uint8_t(total >> 16), uint8_t(total >> 24)};
        out.insert(out.end(), header, header + 4);
        out.insert(out.end(), data + at, data + at + length);
        at += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (vosGetVornThreadStore() == TLS_OUT_OF_INDEXES)
        vosSetVornThreadStore(TlsAlloc());
    char pattern[] = "/tmp/vorn-fuzz-receive-XXXXXX";
    if (mkdtemp(pattern)) {
        g_traceDirectory = std::string(pattern) + "/";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(g_traceDirectory, ignored);
        });
    }
    g_isThinClient = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    const uint8_t settings = data[0];
    PlayedStream stream;
    frameMessages(data + 1, size - 1, stream.bytes);
    if (stream.bytes.empty())
        return 0;
    g_stream = &stream;
    ThinTcpGetSettings().maxMessageSize = 1 << 20;

    auto* app = new FuzzApplication();
    app->GetServerConnection().SetReconnectAllowed(false);
    app->SetObjectId(kApplicationId);
    app->RegisterObject(app);
    app->SetInitialized(settings & 1);
    RecordingObject object(*app);
    RecordingWindow window(*app);
    RecordingObject neighbour(*app);
    RecordingObject neighbour2(*app);
    object.SetObjectId(kObjectId);
    window.SetObjectId(kWindowId);
    neighbour.SetObjectId(kNeighbourId);
    neighbour2.SetObjectId(kNeighbour2Id);
    CBaseObject* objects[] = {&object, &window, &neighbour, &neighbour2};
    for (CBaseObject* o : objects)
        app->RegisterObject(o);

    std::string traceFile;
    if (const uint8_t level = (settings >> 1) & 3; level && level < 3 && !g_traceDirectory.empty()) {
        auto* trace = new CDialogueTrace();
        if (trace->OpenFile(level, g_traceDirectory.c_str()))
            traceFile = trace->GetFileName();
        if (!app->GetServerConnection().SetTrace(trace))
            delete trace;
    }

    auto* connection = new ThinTcpConnection();
    connection->SetTransport(kPlayed, 1);
    connection->Attach(INVALID_SOCKET);
    connection->SetSleep([](uint32_t) {});
    stream.application = app;
    stream.connection = connection;
    if (!app->GetServerConnection().Attach(connection, 1234, 1))
        std::abort();
    Event* input = app->GetServerConnection().GetInputEvent();
    input->setWatcher(stream.harness);

    // As the event thread: each message once the read thread has it, until the last is done or the
    // application gives its connection up.
    const auto start = std::chrono::steady_clock::now();
    while (!app->IsEnding()) {
        {
            std::unique_lock<std::mutex> guard(stream.harness->lock);
            stream.harness->changed.wait_for(guard, std::chrono::milliseconds(100),
                                             [&] { return input->isCaused() || stream.drained; });
        }
        if (input->isCaused())
            app->ProcessPendingInput();
        else if (stream.drained)
            break;
        if (std::chrono::steady_clock::now() - start > kHangLimit)
            std::abort();
    }
    input->setWatcher(nullptr);

    // Whatever the messages held, every request has left the application as it found it.
    if (app->GetBusyCount() != 0 || app->GetCountedRequestDepth() != 0 ||
        app->GetServerConnection().GetProcessingDepth() != 0)
        std::abort();
    for (CBaseObject* o : objects)
        app->UnregisterObject(o);
    app->UnregisterObject(app);
    stream.application = nullptr;
    delete app;
    g_stream = nullptr;
    if (!traceFile.empty())
        std::remove(traceFile.c_str());
    return 0;
}
