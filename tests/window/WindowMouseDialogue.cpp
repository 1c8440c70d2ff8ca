// What the base window tells the server of the mouse: mouseMove, mouseDown, mouseUp, click and dblClick
// with the button, the shift state and the point, and the context-menu request of a right release,
// which goes on to the parent while the server leaves it; every record checked whole as the server
// reads it.
#include "support/WindowDialogueSupport.h"

#include "general/KeyState.h"
#include "window/WindowMessages.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kParentId = 5301;
constexpr uint32_t kWindowId = 5302;
constexpr uint32_t kSenderId = 5303;

Bytes doubleValue(double value)
{
    Bytes bytes(9);
    bytes[0] = 21;
    std::memcpy(bytes.data() + 1, &value, 8);
    return bytes;
}

// The values of a mouse event: button, shift state, x and y, and no second value.
Bytes mouseValues(uint32_t button, uint32_t shift, double x, double y)
{
    return Concat({{30, 4}, IntegerValue(button), IntegerValue(shift), doubleValue(x), doubleValue(y), {0}});
}

Bytes event(uint16_t number, uint32_t target, const Bytes& values)
{
    return ClientRecordBytes(2, number, target, values);
}

// The contextMenu request: the source's id, whether the mouse made it, x and y, then the in-out answer
// that starts true.
Bytes contextMenu(uint32_t target, uint32_t source, bool mouse, int32_t x, int32_t y)
{
    const Bytes sourceId = Concat({{62}, Le32(source)});
    return event(25, target,
                 Concat({{30, 4}, sourceId, BooleanValue(mouse), IntegerValue(uint32_t(x)), IntegerValue(uint32_t(y)),
                         {0x80 | 7, 1}}));
}

// The server's answer to contextMenu: false when it took the request.
Bytes contextAnswer(bool leaveIt)
{
    return ServerReply(1, 0, {0, 0x80 | 7, uint8_t(leaveIt ? 1 : 0)});
}

const Bytes kNoValues = {0, 0};
const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

class MouseWindow : public ServerWindow {
public:
    // The handlers are driven here as the dispatch would.
    using CWindow::OnCommand;
    using CWindow::OnMouseMessage;
    void SetClickArmed(bool on) { m_clickArmed = on; }
    void SetButtonPressed(bool on) { m_buttonPressed = on; }
    bool OnUserMessage(uint32_t code, void* handle, uint32_t high) override
    {
        seen.push_back({code, handle, high});
        return answer;
    }
    struct Seen {
        uint32_t code;
        void* handle;
        uint32_t high;
    };
    std::vector<Seen> seen;
    bool answer = true;
};

class WindowMouseTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        Register(parent, kParentId);
        parent.Place(nullptr, 10, 20, 300, 200);
        Register(window, kWindowId);
        window.Place(&parent, 30, 40, 100, 50);
        SetJavaModifierMask(JAVA_SHIFT_DOWN_MASK | JAVA_ALT_DOWN_MASK);
    }
    void TearDown() override
    {
        SetJavaModifierMask(0);
        WindowDialogueTest::TearDown();
    }
    // Declared first, so that it goes last: a window leaves its parent as it goes.
    ServerWindow parent;
    MouseWindow window;
};

TEST_F(WindowMouseTest, MouseMessagesRaiseTheirEventsWithButtonShiftAndPoint)
{
    struct Case {
        const char* what;
        uint32_t message;
        uint64_t keys;
        bool clickArmed;
        std::vector<Bytes> records;
    };
    const Case cases[] = {
        {"a left press", WM_LBUTTONDOWN, MK_LBUTTON, false, {event(18, kWindowId, mouseValues(1, 5, 7, 8))}},
        {"a right press", WM_RBUTTONDOWN, MK_RBUTTON, false, {event(18, kWindowId, mouseValues(2, 5, 7, 8))}},
        {"a middle press", WM_MBUTTONDOWN, MK_MBUTTON, false, {event(18, kWindowId, mouseValues(3, 5, 7, 8))}},
        {"a right double click counts as a press", WM_RBUTTONDBLCLK, 0, false,
         {event(18, kWindowId, mouseValues(2, 5, 7, 8))}},
        {"a middle double click counts as a press", WM_MBUTTONDBLCLK, 0, false,
         {event(18, kWindowId, mouseValues(3, 5, 7, 8))}},
        {"a left release of an armed click clicks", WM_LBUTTONUP, 0, true,
         {event(22, kWindowId, mouseValues(1, 5, 7, 8)), event(4, kWindowId, kNoValues)}},
        {"a left release without an armed click", WM_LBUTTONUP, 0, false,
         {event(22, kWindowId, mouseValues(1, 5, 7, 8))}},
        {"a middle release", WM_MBUTTONUP, 0, true, {event(22, kWindowId, mouseValues(3, 5, 7, 8))}},
        {"a left double click carries nothing", WM_LBUTTONDBLCLK, MK_LBUTTON, true,
         {event(7, kWindowId, kNoValues)}},
    };
    for (const Case& c : cases) {
        window.SetClickArmed(c.clickArmed);
        window.SetButtonPressed(true);
        const std::vector<Bytes> answers(c.records.size(), ServerReply(1));
        const std::vector<Bytes> sent = Serve(answers, [&] { window.OnMouseMessage(c.message, c.keys, 7, 8); });
        EXPECT_EQ(sent, c.records) << c.what;
        // A left release and a left double click disarm the click and let the button go.
        const bool released = c.message == WM_LBUTTONUP || c.message == WM_LBUTTONDBLCLK;
        EXPECT_EQ(window.IsClickArmed(), c.clickArmed && !released) << c.what;
        EXPECT_EQ(window.IsPressed(), !released) << c.what;
        window.SetClickArmed(false);
    }
}

TEST_F(WindowMouseTest, AMoveNamesTheFirstButtonHeldAndWaitsInTheBatch)
{
    struct Case {
        const char* what;
        uint64_t keys;
        uint32_t button;
    };
    const Case cases[] = {
        {"left and right held", MK_LBUTTON | MK_RBUTTON, 1},
        {"right and middle held", MK_RBUTTON | MK_MBUTTON, 2},
        {"middle held", MK_MBUTTON | MK_SHIFT, 3},
        {"no button", MK_CONTROL, 0},
    };
    for (const Case& c : cases) {
        window.OnMouseMessage(WM_MOUSEMOVE, c.keys, -3, 9);
        EXPECT_EQ(FlushBody(), Concat({event(21, kWindowId, mouseValues(c.button, 5, -3, 9)), kFlush})) << c.what;
    }
}

TEST_F(WindowMouseTest, ARightReleaseAsksForTheContextMenuUpToTheParentWhileTheServerLeavesIt)
{
    // The child's client point 7, 8 lies at 47, 68 outermost; both requests name the child at its own point.
    const Bytes mouseUp = event(22, kWindowId, mouseValues(2, 5, 7, 8));
    struct Case {
        const char* what;
        std::vector<Bytes> answers;
        std::vector<Bytes> records;
    };
    const Case cases[] = {
        {"the server takes it", {ServerReply(1), contextAnswer(false)},
         {mouseUp, contextMenu(kWindowId, kWindowId, true, 7, 8)}},
        {"the server leaves it: the parent asks too", {ServerReply(1), contextAnswer(true), contextAnswer(true)},
         {mouseUp, contextMenu(kWindowId, kWindowId, true, 7, 8), contextMenu(kParentId, kWindowId, true, 7, 8)}},
    };
    for (const Case& c : cases) {
        const std::vector<Bytes> sent =
            Serve(c.answers, [&] { window.OnMouseMessage(WM_RBUTTONUP, 0, 7, 8); });
        EXPECT_EQ(sent, c.records) << c.what;
    }
}

TEST_F(WindowMouseTest, TheContextMenuNeedsAServerWindowOnBothSidesAndAForm)
{
    // A part of the window that the server does not know asks on the window's behalf.
    ServerWindow part;
    part.SetApplication(m_app);
    part.Place(&window, 2, 3, 20, 10);
    const int64_t atPart = (int64_t(20 + 40 + 3 + 4) << 16) | (10 + 30 + 2 + 5);
    std::vector<Bytes> sent = Serve({contextAnswer(false)}, [&] { part.OnContextMenu(&part, atPart); });
    EXPECT_EQ(sent, (std::vector<Bytes>{contextMenu(kWindowId, kWindowId, true, 7, 7)}));
    // The keyboard's request (x = -1) is no mouse's; its point is still taken into the source's client area.
    sent = Serve({contextAnswer(false)}, [&] { window.OnContextMenu(&window, 0xFFFFFFFF); });
    EXPECT_EQ(sent, (std::vector<Bytes>{contextMenu(kWindowId, kWindowId, false, -41, -61)}));
    // No source, or no form: nothing is asked.
    window.OnContextMenu(nullptr, 0);
    window.hasForm = false;
    window.OnContextMenu(&window, 0);
    window.hasForm = true;
    EXPECT_FALSE(m_app->GetServerConnection().GetPendingBatch().HasBatch());
    part.SetParent(nullptr, true);
}

TEST_F(WindowMouseTest, ACommandGoesToTheWindowOfTheSendingPeer)
{
    MouseWindow sender;
    sender.SetApplication(m_app);
    sender.SetObjectId(kSenderId);
    sender.SetPeer(fakePeer(0x5000));
    m_app->RegisterObject(&sender);
    window.SetPeer(fakePeer(0x6000));
    struct Case {
        const char* what;
        uint64_t wParam;
        int64_t handle;
        bool answer;
        bool result;
        std::size_t seen;
    };
    const Case cases[] = {
        {"no handle", 0x00070001, 0, true, false, 0},
        {"the window's own peer", 0x00070001, 0x6000, true, false, 0},
        {"a peer no window has", 0x00070001, 0x7000, true, false, 0},
        {"the sender takes it", 0x00070001, 0x5000, true, true, 1},
        {"the sender declines it", 0x00090002, 0x5000, false, false, 1},
    };
    for (const Case& c : cases) {
        sender.seen.clear();
        sender.answer = c.answer;
        EXPECT_EQ(window.OnCommand(c.wParam, c.handle), c.result) << c.what;
        ASSERT_EQ(sender.seen.size(), c.seen) << c.what;
        if (c.seen == 0)
            continue;
        EXPECT_EQ(sender.seen[0].code, uint32_t(c.wParam >> 16)) << c.what;
        EXPECT_EQ(sender.seen[0].handle, fakePeer(0x5000)) << c.what;
        EXPECT_EQ(sender.seen[0].high, uint32_t(c.wParam >> 16)) << c.what;
    }
    m_app->UnregisterObject(&sender);
    sender.SetPeer(nullptr);
    window.SetPeer(nullptr);
}

} // namespace
