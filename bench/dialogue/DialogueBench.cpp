// An application attached to the scripted peer in this process: the event thread is the benchmark's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "AppTestSupport.h"
#include "CApplication.h"
#include "ProcessFlags.h"
#include "ThinTcpConnection.h"
#include "peer/ScriptedPeer.h"

namespace {

struct Session {
    Session()
    {
        g_isThinClient = true;
        PeerOptions options;
        options.timeoutMs = 10000;
        peer = new ScriptedPeer(options);
        peer->SetQuiet(true);
        auto* connection = new ThinTcpConnection();
        ok = peer->Listen() && connection->Open("127.0.0.1", peer->Port()) == 0 && peer->Accept();
        app = new CApplication("Orders", "Sales", 0);
        app->SetJavaApplication(new RecordingJavaApp());
        // Unregistered targets of an initialised application are answered at once: the dialogue's own cost.
        app->SetInitialized(true);
        ok = ok && app->AttachConnection(connection, 1234, 1);
    }
    ~Session()
    {
        delete app;
        delete peer;
        g_isThinClient = false;
    }
    ScriptedPeer* peer = nullptr;
    CApplication* app = nullptr;
    bool ok = false;
};

void ServerRequestsAnswered(benchmark::State& state)
{
    Session session;
    if (!session.ok) {
        state.SkipWithError("no session");
        return;
    }
    const int perMessage = int(state.range(0));
    Bytes body;
    for (int i = 0; i < perMessage; ++i) {
        // property read (command 3) with two empty values
        const Bytes record = ScriptedPeer::RequestRecord(3, 1, 0, 99, {0, 0});
        body.insert(body.end(), record.begin(), record.end());
    }
    Bytes reply;
    bool keepAlive = false;
    for (auto _ : state) {
        const uint32_t before = session.app->GetMessagesReceived();
        session.peer->SendBody(body);
        while (session.app->GetMessagesReceived() == before)
            session.app->ProcessPendingInput();
        session.peer->Receive(&reply, &keepAlive);
    }
    state.SetItemsProcessed(state.iterations() * perMessage);
}
BENCHMARK(ServerRequestsAnswered)->Arg(100)->UseRealTime();

void WaitingRequestRoundTrip(benchmark::State& state)
{
    Session session;
    if (!session.ok) {
        state.SkipWithError("no session");
        return;
    }
    std::atomic<bool> done{false};
    std::thread server([&] {
        Bytes body;
        bool keepAlive = false;
        const Bytes answer = {0, 1, 0, 0, 0, 0, 0, 0};
        while (!done && session.peer->Receive(&body, &keepAlive))
            session.peer->SendBody(answer);
    });
    for (auto _ : state)
        session.app->SendRequest(2, 4, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    done = true;
    session.peer->Close();
    server.join();
}
BENCHMARK(WaitingRequestRoundTrip)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
