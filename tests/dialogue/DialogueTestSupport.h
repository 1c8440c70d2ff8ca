#pragma once
// An application connected to the scripted peer over the loopback, without a hand-shake (plain
// framing), and a target object that records the server's requests that reach it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "AppTestSupport.h"
#include "applic/CApplication.h"
#include "peer/ScriptedPeer.h"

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

    PeerOptions m_options;
    std::unique_ptr<ScriptedPeer> m_peer;
    CApplication* m_app = nullptr;
    RecordingJavaApp* m_java = nullptr;
    RequestTarget* m_target = nullptr;
    std::size_t m_announced = 0;
};

constexpr uint32_t kTargetId = 4711;
