// An application attached to a server over the loopback in this process: the event thread is the
// benchmark's, the server runs on a thread of its own. The server frames messages as the scripted peer
// does but keeps no log line per message, so neither its formatting nor a growing log is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "support/AppTestSupport.h"
#include "applic/CApplication.h"
#include "applic/CBaseObject.h"
#include "general/DskParamOps.h"
#include "applic/InternalEvents.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
#include "drawkit/PGApplication.h"
#include "peer/ScriptedPeer.h"
#include "vomos/XHeap.h"
#include "win32/Socket.h"
#include "win32/Time.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kTargetId = 4711;
constexpr uint8_t kCommandGetProperty = 3;
constexpr int16_t kPropertyEnabled = 25;
constexpr uint32_t kPropertyValue = 0x01020304;
constexpr int kBatch = 100;

// The server's side of the loopback: plain framing, no hand-shake.
class CBenchServer {
public:
    ~CBenchServer()
    {
        if (m_listener != INVALID_SOCKET)
            closesocket(m_listener);
    }
    bool Listen()
    {
        m_listener = SocketCreateTcp();
        if (m_listener == INVALID_SOCKET || SocketListenLoopback(m_listener, 0) != 0)
            return false;
        uint32_t address = 0;
        return SocketLocalAddress(m_listener, &address, &m_port) == 0;
    }
    uint16_t Port() const { return m_port; }
    bool Accept()
    {
        if (SocketWaitReadable(m_listener, 10) != 0)
            return false;
        const SOCKET socket = SocketAccept(m_listener);
        if (socket == INVALID_SOCKET)
            return false;
        m_connection.Attach(socket);
        m_socket = socket;
        m_connection.SetSleep([](uint32_t) {});
        return true;
    }
    bool SendBody(const Bytes& body)
    {
        const uint32_t h = m_connection.HeaderSize();
        uint32_t length = uint32_t(h + body.size());
        auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(length));
        if (!buffer)
            return false;
        std::memcpy(buffer + h, body.data(), body.size());
        uint32_t result = m_connection.WritePrepare(&buffer, &length, false);
        if (result == VR_OK)
            result = m_connection.Write(buffer, length);
        vosPrivateHeap().free(buffer);
        return result == VR_OK;
    }
    // Waits until the client's next message can be read (false after 10 s).
    bool WaitReadable()
    {
        const uint64_t deadline = GetTickCount64() + 10000;
        while (GetTickCount64() < deadline) {
            const int ready = SocketWaitReadable(m_socket, 1);
            if (ready == 0)
                return true;
            if (ready > 0)
                return false;
        }
        return false;
    }
    // The client's next message with a body; keep-alives are skipped.
    bool Receive(Bytes* body)
    {
        for (;;) {
            if (!WaitReadable())
                return false;
            ThinTcpHeader header{};
            if (m_connection.ReadHeader(&header) != VR_OK)
                return false;
            if (uint32_t(header.length) == m_connection.HeaderSize())
                continue;
            uint8_t* data = nullptr;
            uint32_t length = 0, expected = 0, received = 0, tick = 0;
            const uint32_t result =
                m_connection.ReadBody(false, &data, &length, &expected, &received, &tick, header);
            if (result == VR_OK && data)
                body->assign(data, data + length);
            vosPrivateHeap().free(data);
            return result == VR_OK;
        }
    }

private:
    SOCKET m_listener = INVALID_SOCKET;
    SOCKET m_socket = INVALID_SOCKET;
    uint16_t m_port = 0;
    ThinTcpConnection m_connection;
};

// Counts the read thread's announcements so that the event thread can wait for them as it does when
// it runs the application's event loop.
class CCountingJavaApp : public Java::PGApplication {
public:
    CCountingJavaApp() : Java::PGApplication(nullptr) {}
    void postInternalEvent(uint32_t id, uint32_t, int64_t, int64_t) override
    {
        if (id != IE_MESSAGE_ARRIVED)
            return;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            ++m_arrivals;
        }
        m_changed.notify_one();
    }
    // Waits at most a millisecond for an announcement beyond seen.
    void WaitBeyond(uint64_t seen)
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_changed.wait_for(hold, std::chrono::milliseconds(1), [&] { return m_arrivals > seen; });
    }
    uint64_t Arrivals()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_arrivals;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    uint64_t m_arrivals = 0;
};

// A registered object that answers a property read with its stored value.
class CPropertyTarget : public CBaseObject {
public:
    uint32_t GetObjectKind() const override { return 7; }
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam*, DskParam* param2) override
    {
        if (command != kCommandGetProperty || option != uint32_t(kPropertyEnabled) || !param2)
            return VR_NOT_HANDLED;
        ++reads;
        return MakeParamInteger(param2, kPropertyValue, DSK_MODE_OUTPUT);
    }
    uint64_t reads = 0;
};

struct Session {
    Session()
    {
        g_isThinClient = true;
        // No runtime: the application stands on its own, its runtime calls answered by the doubles.
        CRunTimeTestAccess::remove();
        auto* connection = new ThinTcpConnection();
        ok = server.Listen() && connection->Open("127.0.0.1", server.Port()) == 0 && server.Accept();
        app = new CApplication("Orders", "Sales", 0);
        java = new CCountingJavaApp();
        app->SetJavaApplication(java);
        app->SetInitialized(true);
        target.SetObjectId(kTargetId);
        app->RegisterObject(&target);
        ok = ok && app->GetServerConnection().Attach(connection, 1234, 1);
    }
    ~Session()
    {
        app->UnregisterObject(&target);
        delete app;
        g_isThinClient = false;
    }
    // Runs the event thread's part until count more messages have been taken from the read thread.
    void ProcessMessages(uint64_t count)
    {
        const uint64_t until = app->GetServerConnection().GetMessagesReceived() + count;
        while (app->GetServerConnection().GetMessagesReceived() < until) {
            java->WaitBeyond(seen);
            seen = java->Arrivals();
            app->ProcessPendingInput();
        }
    }
    CBenchServer server;
    CPropertyTarget target;
    CApplication* app = nullptr;
    CCountingJavaApp* java = nullptr;
    bool ok = false;
    uint64_t seen = 0;
};

// The server's property read: the value comes back as the second (output) value.
Bytes PropertyRead()
{
    return ScriptedPeer::RequestRecord(kCommandGetProperty, kPropertyEnabled, 0, kTargetId,
                                       {0, uint8_t(DSK_MODE_OUTPUT << 6 | DSK_FMT_INTEGER)});
}

// The client's answer to a property read: reply record, depth 0, result 0, no first value, the integer.
bool IsPropertyAnswer(const Bytes& body)
{
    const Bytes want = {0, 0, 0, 0, 0, 0, 0, uint8_t(DSK_MODE_OUTPUT << 6 | DSK_FMT_INTEGER), 4, 3, 2, 1};
    return body == want;
}

// The server sends batches of property reads, one request a message, keeping one batch ahead of the
// answers it reads, until told to stop.
class CReadingServer {
public:
    explicit CReadingServer(CBenchServer& server) : m_server(server), m_thread([this] { Run(); }) {}
    ~CReadingServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Lets the server end after the batch whose answers it is reading; the caller goes on processing
    // until Finished().
    void Stop() { m_stop = true; }
    bool Finished() const { return m_finished; }
    bool Failed() const { return m_failed; }
    uint64_t Answered() const { return m_answered; }

private:
    bool SendBatch()
    {
        for (int i = 0; i < kBatch; ++i)
            if (!m_server.SendBody(m_request))
                return false;
        return true;
    }
    void Run()
    {
        bool ok = SendBatch();
        Bytes reply;
        while (ok) {
            const bool last = m_stop;
            if (!last)
                ok = SendBatch();
            for (int i = 0; ok && i < kBatch; ++i) {
                reply.clear();
                ok = m_server.Receive(&reply) && IsPropertyAnswer(reply);
                if (ok)
                    ++m_answered;
            }
            if (last)
                break;
        }
        m_failed = !ok;
        m_finished = true;
    }

    CBenchServer& m_server;
    const Bytes m_request = PropertyRead();
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_failed{false};
    std::atomic<uint64_t> m_answered{0};
    std::thread m_thread;
};

// Processes what the server still sends after it was told to stop; false when it failed.
bool Drain(Session& session, CReadingServer& reader)
{
    reader.Stop();
    const uint64_t deadline = GetTickCount64() + 20000;
    while (!reader.Finished() && !reader.Failed() && GetTickCount64() < deadline) {
        session.java->WaitBeyond(session.seen);
        session.seen = session.java->Arrivals();
        session.app->ProcessPendingInput();
    }
    return reader.Finished() && !reader.Failed();
}

void ServerRequestsAnswered(benchmark::State& state)
{
    Session session;
    if (!session.ok) {
        state.SkipWithError("no session");
        return;
    }
    CReadingServer reader(session.server);
    const uint64_t readsBefore = session.target.reads;
    for (auto _ : state)
        session.ProcessMessages(kBatch);
    const uint64_t processed = state.iterations() * kBatch;
    if (!Drain(session, reader)) {
        state.SkipWithError("the server missed an answer");
        return;
    }
    if (session.target.reads - readsBefore < processed) {
        state.SkipWithError("a property read did not reach its handler");
        return;
    }
    state.SetItemsProcessed(int64_t(processed));
    state.counters["requests_per_s"] = benchmark::Counter(double(processed), benchmark::Counter::kIsRate);
    state.counters["target_per_s"] = 100000;
}
BENCHMARK(ServerRequestsAnswered)->UseRealTime()->MinTime(1.0);

double Percentile(std::vector<double>& values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, std::size_t(fraction * double(values.size())));
    return values[index];
}

void WaitingRequestRoundTrip(benchmark::State& state)
{
    Session session;
    if (!session.ok) {
        state.SkipWithError("no session");
        return;
    }
    // The server's own turn-around: from the request being readable to its reply written.
    std::vector<double> peerUs;
    peerUs.reserve(1 << 20);
    // The server answers until it has answered total requests; the benchmark sets it once it knows.
    std::atomic<uint64_t> total{UINT64_MAX};
    std::thread server([&] {
        Bytes body;
        const Bytes answer = {0, 1, 0, 0, 0, 0, 0, 0};
        uint64_t answered = 0;
        while (answered < total && session.server.WaitReadable()) {
            const Clock::time_point start = Clock::now();
            if (!session.server.Receive(&body) || !session.server.SendBody(answer))
                break;
            ++answered;
            peerUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    });
    std::vector<double> roundUs;
    roundUs.reserve(1 << 20);
    uint32_t failed = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (session.app->SendRequest(2, 4, nullptr, nullptr, nullptr, nullptr, nullptr, true) != VR_OK)
            ++failed;
        roundUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // One more request, untimed, wakes a server that waits for the next one.
    total = roundUs.size() + 1;
    session.app->SendRequest(2, 4, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    server.join();
    if (!peerUs.empty())
        peerUs.pop_back();
    if (failed != 0) {
        state.SkipWithError("a waiting request failed");
        return;
    }
    state.counters["p50_us"] = Percentile(roundUs, 0.50);
    state.counters["p99_us"] = Percentile(roundUs, 0.99);
    state.counters["peer_p50_us"] = Percentile(peerUs, 0.50);
    state.counters["peer_p99_us"] = Percentile(peerUs, 0.99);
}
BENCHMARK(WaitingRequestRoundTrip)->UseRealTime()->MinTime(1.0);

// Resident size of this process in kilobytes.
double ResidentKb()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    return read == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// One million property reads (10,000 batches of 100) after a warm-up of 100 batches.
void MemoryOverMillionRequests(benchmark::State& state)
{
    Session session;
    if (!session.ok) {
        state.SkipWithError("no session");
        return;
    }
    CReadingServer reader(session.server);
    session.ProcessMessages(100 * kBatch);
    const double warm = ResidentKb();
    const uint64_t readsBefore = session.target.reads;
    for (auto _ : state)
        session.ProcessMessages(10000 * kBatch);
    const double end = ResidentKb();
    const uint64_t processed = session.target.reads - readsBefore;
    if (!Drain(session, reader)) {
        state.SkipWithError("the server missed an answer");
        return;
    }
    state.counters["requests"] = double(processed);
    state.counters["rss_warm_kb"] = warm;
    state.counters["rss_end_kb"] = end;
    state.counters["rss_ratio"] = warm > 0 ? end / warm : 0;
}
BENCHMARK(MemoryOverMillionRequests)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
