#pragma once
// An application connected to the scripted peer over the loopback, without a hand-shake (plain
// framing), the peer's side of a test on a thread of its own, and a target object that records the
// server's requests that reach it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/AppTestSupport.h"
#include "applic/CApplication.h"
#include "peer/ScriptedPeer.h"
#include "peer/ServerRecords.h"

// The peer's side of a test on a thread of its own, beside the test's thread (the application's event
// thread). The steps answer false where they cannot go on; the peer's error, or what Fails noted, says why.
class PeerScript {
public:
    PeerScript() = default;
    PeerScript(const PeerScript&) = delete;
    PeerScript& operator=(const PeerScript&) = delete;
    ~PeerScript() { Wait(); }

    void Start(std::function<bool()> steps);
    // Waits for the steps to end: whether every one passed, else what went wrong.
    ::testing::AssertionResult Passed(const ScriptedPeer& peer);
    // In the steps: notes what went wrong and answers false. The steps may go on, so that a client that
    // waits gets its answer; they have failed even so.
    bool Fails(const std::string& reason);
    void Wait();

private:
    std::thread m_thread;
    bool m_passed = false;
    std::string m_error;
};

class RequestTarget : public CBaseObject {
public:
    struct Seen {
        uint32_t command;
        uint32_t option;
        uint16_t format1;
        uint16_t format2;
        uint8_t depth;
    };
    explicit RequestTarget(CApplication* application) : m_application(application) {}
    uint32_t GetObjectKind() const override { return 7; }
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* param1, DskParam* param2) override;
    std::vector<Seen> seen;
    std::map<uint32_t, uint32_t> results; // by command
    // Runs inside a request of this command: a waiting request of the client's own.
    uint32_t nestedOn = 0;
    uint32_t nestedResult = 0xFFFFFFFF;
    // Runs at the start of every request that reaches the target.
    std::function<void()> onRequest;

private:
    CApplication* m_application;
};

class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Waits until the read thread has announced a message (3005), then processes it as the event thread.
    void ProcessNext();
    Bytes Values(const Bytes& p1, const Bytes& p2) const;

    // The peer's side of the test (a PeerScript over m_peer).
    void Script(std::function<bool()> steps) { m_script.Start(std::move(steps)); }
    ::testing::AssertionResult ScriptPassed() { return m_script.Passed(*m_peer); }
    bool ScriptFails(const std::string& reason) { return m_script.Fails(reason); }
    // In the steps: the client's next message with a body; a keep-alive in its place is a failure.
    bool ReceiveMessage(Bytes* body);
    // In the steps: the client's next message is its one request of this command, at depth 1.
    bool ReceiveRequest(uint8_t command);
    // The peer's side of one waiting request: the client's next message (into *received when given),
    // answered with reply.
    void ServeOneReply(Bytes* received = nullptr, const Bytes& reply = ServerReply(1));
    // Sends request 31 with the peer answering it: the records of the batch it flushed.
    std::vector<ClientRecord> FlushBatch();

    PeerOptions m_options;
    // Set before SetUp: the connection's transport, in place before the read thread uses it.
    const ThinTcpTransport* m_transport = nullptr;
    std::unique_ptr<ScriptedPeer> m_peer;
    CApplication* m_app = nullptr;
    RecordingJavaApp* m_java = nullptr;
    RequestTarget* m_target = nullptr;
    std::size_t m_announced = 0;

private:
    PeerScript m_script;
};

constexpr uint32_t kTargetId = 4711;
