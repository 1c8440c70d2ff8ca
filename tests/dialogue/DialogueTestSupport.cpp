/*
 * Connects a CApplication to a ScriptedPeer and lets tests step through the server's messages one
 * at a time. SetUp joins the two over the loopback, ProcessNext waits for an announced message and
 * processes it on the test's thread, and RequestTarget records what arrives and answers with the
 * result the test chose.
 */
#include "DialogueTestSupport.h"

#include "applic/InternalEvents.h"
#include "general/ProcessFlags.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomutil/DskParam.h"

uint32_t RequestTarget::ProcessRequest(uint32_t command, uint32_t option, DskParam* param1, DskParam* param2)
{
    if (onRequest)
        onRequest();
    seen.push_back(Seen{command, option, param1 ? param1->header.format : uint16_t(0),
                        param2 ? param2->header.format : uint16_t(0), m_application->GetProcessingDepth()});
    // The second condition keeps the default of 0 from matching a command 0.
    if (command == nestedOn && nestedOn != 0)
        nestedResult = m_application->SendRequest(20, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    const auto found = results.find(command);
    return found == results.end() ? 0 : found->second;
}

void DialogueTest::SetUp()
{
    g_isThinClient = true;
    m_options.timeoutMs = 5000;
    m_peer = std::make_unique<ScriptedPeer>(m_options);
    m_peer->SetQuiet(true);
    ASSERT_TRUE(m_peer->Listen()) << m_peer->Error();
    auto* connection = new ThinTcpConnection();
    // Open can finish before Accept is called because the peer is already listening, so one thread
    // is enough.
    ASSERT_EQ(connection->Open("127.0.0.1", m_peer->Port()), 0u);
    ASSERT_TRUE(m_peer->Accept()) << m_peer->Error();
    m_app = new CApplication("Orders", "Sales", 0);
    m_java = new RecordingJavaApp();
    m_app->SetJavaApplication(m_java);
    m_target = new RequestTarget(m_app);
    m_target->SetObjectId(kTargetId);
    m_app->RegisterObject(m_target);
    // Attached last, so that the target is registered before any request can arrive.
    ASSERT_TRUE(m_app->AttachConnection(connection, 1234, 1));
}

void DialogueTest::TearDown()
{
    if (m_app) {
        // The scripted peer answers no sign-off it was not told of.
        m_app->SetSignedOn(false);
        m_app->UnregisterObject(m_target);
        delete m_app;
    }
    delete m_target;
    m_peer.reset();
    g_isThinClient = false;
}

void DialogueTest::ProcessNext()
{
    const std::size_t want = ++m_announced;
    // At most 50 waits of 100 ms, about five seconds. Any event ends a wait, so arrivals are
    // recounted over the whole list each round.
    for (int round = 0; round < 50; ++round) {
        std::size_t arrivals = 0;
        const std::vector<PostedEvent> events = m_java->events();
        for (const PostedEvent& event : events)
            arrivals += event.id == IE_MESSAGE_ARRIVED ? 1 : 0;
        if (arrivals >= want)
            break;
        m_java->waitForEvents(events.size() + 1, 100);
    }
    m_app->ProcessPendingInput();
}

Bytes DialogueTest::Values(const Bytes& p1, const Bytes& p2) const
{
    Bytes all = p1;
    all.insert(all.end(), p2.begin(), p2.end());
    return all;
}
