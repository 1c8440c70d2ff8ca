/*
 * Tests the client's side of the dialogue with a server by connecting an application to a
 * ScriptedPeer over loopback. The peer's steps run on a PeerScript thread while the test's thread
 * makes the client's calls, and the test then joins the script and checks its result.
 * RequestTarget is the registered object that records the requests reaching the client and answers
 * them. ProcessNext() handles incoming messages once their arrival events have been posted.
 */
#include "support/DialogueTestSupport.h"

#include "applic/InternalEvents.h"
#include "general/ProcessFlags.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomutil/DskParam.h"

uint32_t RequestTarget::ProcessRequest(uint32_t command, uint32_t option, DskParam* param1, DskParam* param2)
{
    if (onRequest)
        onRequest();
    // A missing parameter is recorded as format 0. The depth is taken here, before a nested
    // request can change it.
    seen.push_back(Seen{command, option, param1 ? param1->header.format : uint16_t(0),
                        param2 ? param2->header.format : uint16_t(0),
                        m_application->GetServerConnection().GetProcessingDepth()});
    // Sends a request from inside the handling of another and keeps its result for the test. A
    // nestedOn of 0 turns this off, even for command 0.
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
    // Listening comes first because it settles the port. The system completes the connection from
    // the listen queue, so Open() can return before Accept() is called on this same thread.
    ASSERT_TRUE(m_peer->Listen()) << m_peer->Error();
    auto* connection = new ThinTcpConnection();
    ASSERT_EQ(connection->Open("127.0.0.1", m_peer->Port()), 0u);
    if (m_transport)
        connection->SetTransport(*m_transport, 0);
    ASSERT_TRUE(m_peer->Accept()) << m_peer->Error();
    m_app = new CApplication("Orders", "Sales", 0);
    m_java = new RecordingJavaApp();
    m_app->SetJavaApplication(m_java);
    m_target = new RequestTarget(m_app);
    m_target->SetObjectId(kTargetId);
    m_app->RegisterObject(m_target);
    ASSERT_TRUE(m_app->GetServerConnection().Attach(connection, 1234, 1));
}

void DialogueTest::TearDown()
{
    // The script uses the peer, so its thread must end before anything is taken down.
    m_script.Wait();
    // Null when an assertion in SetUp failed before the application was made.
    if (m_app) {
        // The scripted peer answers no sign-off it was not told of.
        m_app->SetSignedOn(false);
        // Unregistered before the application goes and deleted after it, so the application does
        // not meet a deleted target.
        m_app->UnregisterObject(m_target);
        delete m_app;
    }
    delete m_target;
    m_peer.reset();
    g_isThinClient = false;
}

void DialogueTest::ProcessNext()
{
    // Counts over the whole test: the second call waits until two arrival events have been posted
    // in total.
    const std::size_t want = ++m_announced;
    for (int round = 0; round < 50; ++round) {
        std::size_t arrivals = 0;
        const std::vector<PostedEvent> events = m_java->events();
        for (const PostedEvent& event : events)
            arrivals += event.id == IE_MESSAGE_ARRIVED ? 1 : 0;
        if (arrivals >= want)
            break;
        // Other kinds of event may come in between, so it waits for one more of any kind and then
        // counts again. Fifty rounds of 100 ms give about five seconds at most, after which the
        // input is processed anyway.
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

void PeerScript::Start(std::function<bool()> steps)
{
    if (m_thread.joinable()) {
        ADD_FAILURE() << "the peer's side of the test before was not waited for";
        // Assigning to a std::thread that is still joinable would end the program.
        m_thread.join();
    }
    m_passed = false;
    m_error.clear();
    m_thread = std::thread([this, steps]() { m_passed = steps(); });
}

::testing::AssertionResult PeerScript::Passed(const ScriptedPeer& peer)
{
    if (!m_thread.joinable())
        return ::testing::AssertionFailure() << "no peer's side ran";
    // The join also makes m_passed and m_error, which the script's thread writes, readable here
    // without a lock.
    m_thread.join();
    if (!m_error.empty())
        return ::testing::AssertionFailure() << m_error;
    if (!m_passed)
        return ::testing::AssertionFailure() << peer.Error();
    return ::testing::AssertionSuccess();
}

// Reasons add up, as in "a; b". The result is always false, so a step can end with a return of
// this call.
bool PeerScript::Fails(const std::string& reason)
{
    m_error += m_error.empty() ? reason : "; " + reason;
    return false;
}

void PeerScript::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool DialogueTest::ReceiveMessage(Bytes* body)
{
    bool keepAlive = false;
    if (!m_peer->Receive(body, &keepAlive))
        return false;
    return !keepAlive || ScriptFails("a keep-alive came where a message was expected");
}

bool DialogueTest::ReceiveRequest(uint8_t command)
{
    Bytes body;
    if (!ReceiveMessage(&body))
        return false;
    // Bytes 9 to 12 hold the length, lowest byte first, and it counts the whole body: 0D 00 00 00
    // is 13, the shortest that passes. Shorter bodies give 0 without being read.
    const uint32_t length = body.size() >= 13 ? body[9] | body[10] << 8 | body[11] << 16 | uint32_t(body[12]) << 24 : 0;
    if (body.size() < 13 || body[0] != command || body[8] != 1 || length != body.size())
        return ScriptFails("expected request " + std::to_string(command) + ", got " + ToHex(body));
    return true;
}

// The script keeps the pointer but copies the reply, so the buffer must live until the script is
// joined and should not be read before that.
void DialogueTest::ServeOneReply(Bytes* received, const Bytes& reply)
{
    Script([this, received, reply]() {
        Bytes body;
        const bool came = ReceiveMessage(&body);
        if (received)
            *received = body;
        // answered even so, so that a client that waits is not left waiting
        return m_peer->SendBody(reply) && came;
    });
}

std::vector<ClientRecord> DialogueTest::FlushBatch()
{
    Bytes batch;
    ServeOneReply(&batch);
    EXPECT_EQ(m_app->SendRequest(31, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    EXPECT_TRUE(ScriptPassed());
    return ClientRecords(batch);
}
