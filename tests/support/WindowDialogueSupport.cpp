/*
 * Runs the client against a scripted peer: the script is set up first, the client then acts, and
 * ScriptPassed tells whether the peer's side went as expected. It also ties test windows to the
 * application and collects the window messages posted to the Java side.
 */
#include "support/WindowDialogueSupport.h"

#include <cstring>
#include <memory>

#include "applic/InternalEvents.h"
#include "drawkit/GuiEventRecord.h"
#include "vomos/XHeap.h"

void WindowDialogueTest::TearDown()
{
    for (ServerWindow* window : m_registered)
        m_app->UnregisterObject(window);
    m_registered.clear();
    DialogueTest::TearDown();
}

// The window stays the caller's and is kept by address, so it must live until TearDown unregisters
// it.
void WindowDialogueTest::Register(ServerWindow& window, uint32_t objectId)
{
    window.SetObjectId(objectId);
    window.SetApplication(m_app);
    m_app->RegisterObject(&window);
    m_registered.push_back(&window);
}

Bytes WindowDialogueTest::Exchange(const Bytes& body)
{
    Bytes reply;
    Script([this, body, &reply]() { return m_peer->SendBody(body) && ReceiveMessage(&reply); });
    ProcessNext();
    EXPECT_TRUE(ScriptPassed());
    return reply;
}

Bytes WindowDialogueTest::FlushBody()
{
    // Without a pending batch no script is set up and no request is sent.
    if (!m_app->GetServerConnection().GetPendingBatch().HasBatch())
        return {};
    Bytes batch;
    ServeOneReply(&batch);
    EXPECT_EQ(m_app->SendRequest(31, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    EXPECT_TRUE(ScriptPassed());
    return batch;
}

std::vector<Bytes> WindowDialogueTest::Serve(const std::vector<Bytes>& answers, const std::function<void()>& client)
{
    auto received = std::make_shared<std::vector<Bytes>>();
    Script([this, answers, received]() {
        bool passed = true;
        for (const Bytes& answer : answers) {
            Bytes body;
            // ReceiveMessage stands before passed so that a failed step does not keep the script
            // from receiving and answering the rest.
            passed = ReceiveMessage(&body) && passed;
            received->push_back(body);
            passed = m_peer->SendBody(answer) && passed;
        }
        return passed;
    });
    client();
    EXPECT_TRUE(ScriptPassed());
    return *received;
}

std::vector<Bytes> WindowDialogueTest::Serve(std::size_t count, const std::function<void()>& client)
{
    return Serve(std::vector<Bytes>(count, ServerReply(1)), client);
}

// Takes the window messages posted from index before onwards and frees their records, so the same
// range must not be taken twice. An index at or past the end gives an empty list.
std::vector<std::pair<uint32_t, int64_t>> WindowDialogueTest::TakePosted(std::size_t before)
{
    std::vector<std::pair<uint32_t, int64_t>> messages;
    const std::vector<PostedEvent> events = m_java->events();
    for (std::size_t i = before; i < events.size(); ++i) {
        if (events[i].id != IE_WINDOW_MESSAGE)
            continue;
        auto* record = reinterpret_cast<GuiEventRecord*>(static_cast<uintptr_t>(events[i].data1));
        if (!record)
            continue;
        messages.emplace_back(record->id, record->param1);
        vosPrivateHeap().free(record);
    }
    if (events.size() > m_postedSeen)
        m_postedSeen = events.size();
    return messages;
}
