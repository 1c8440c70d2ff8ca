#pragma once
// The real vornpg on a display against the scripted server, as far as a windowed application's run: the
// server signs it on with start data of kind 'G' and then drives it with whole messages, serving every
// request the client waits on meanwhile, and reads the client's records whole.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peer/ClientServing.h"
#include "peer/ScriptedPeer.h"
#include "peer/ServerRecords.h"
#include "peer/StartData.h"

class FormSession {
public:
    static constexpr uint32_t kApplicationId = 9001;

    explicit FormSession(const std::string& display)
    {
        m_runner.setEnv("DISPLAY", display);
        PeerOptions options;
        options.timeoutMs = 20000;
        m_peer = std::make_unique<ScriptedPeer>(options);
        m_peer->SetQuiet(true);
        m_serving = std::make_unique<ClientServing>(*m_peer);
    }
    ~FormSession()
    {
        if (m_run.pid > 0 && !m_run.ended)
            m_runner.wait(m_run, 1);
    }

    ProgramRunner& runner() { return m_runner; }
    ProgramRun& run() { return m_run; }
    ScriptedPeer& peer() { return *m_peer; }
    ClientServing& serving() { return *m_serving; }
    const std::vector<Bytes>& records() const { return m_serving->Records(); }
    std::string output() const { return m_run.pid > 0 ? "\n" + m_runner.output(m_run) : std::string(); }

    // Connects, signs on with the start data of a windowed application and leaves its run request
    // waiting at depth 1, where the server builds its forms.
    ::testing::AssertionResult Start(const std::string& ini = "AttemptReconnect=false\n")
    {
        if (!m_peer->Listen())
            return ::testing::AssertionFailure() << m_peer->Error();
        m_runner.writeIni("[VornThinClient]\n" + ini);
        m_run = m_runner.start({"app=Orders", "schema=Sales", "appServer=127.0.0.1",
                                "AppServerPort=" + std::to_string(m_peer->Port())});
        if (!m_peer->Accept() || !m_peer->Handshake())
            return ::testing::AssertionFailure() << m_peer->Error() << output();
        const bool started =
            m_serving->AwaitRequest(29, 20000) &&
            m_serving->Send(Concat({ScriptedPeer::RequestRecord(208, 0, 1, 0, {}), StartDataValues(kApplicationId, 'G')}), 1) &&
            m_peer->SendBody(ServerReply(1, 0)) && m_serving->AwaitRequest(20, 20000);
        return Result(started);
    }

    // Sends the body and serves the client until its reply at the depth.
    ::testing::AssertionResult Send(const Bytes& body, uint8_t depth) { return Result(m_serving->Send(body, depth)); }
    ::testing::AssertionResult AwaitRecord(const Bytes& expected, uint32_t timeoutMs = 20000)
    {
        return Result(m_serving->AwaitRecord(expected, timeoutMs));
    }
    ::testing::AssertionResult AwaitRequest(uint8_t command, uint32_t timeoutMs = 20000)
    {
        return Result(m_serving->AwaitRequest(command, timeoutMs));
    }

    // Serves the client until the condition holds: a client waiting on a request of its own paints
    // nothing meanwhile, so every wait for the screen goes through here.
    ::testing::AssertionResult ServeUntil(const std::function<bool()>& condition, uint32_t timeoutMs = 10000)
    {
        return Result(m_serving->ServeUntil(condition, timeoutMs));
    }

private:
    ::testing::AssertionResult Result(bool ok) const
    {
        if (ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (m_serving->Error().empty() ? m_peer->Error() : m_serving->Error())
                                             << output();
    }

    ProgramRunner m_runner;
    ProgramRun m_run;
    std::unique_ptr<ScriptedPeer> m_peer;
    std::unique_ptr<ClientServing> m_serving;
};
