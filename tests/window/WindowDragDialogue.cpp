// The mouse side of a drag as the server sees it: drag-overs with their states while the mouse moves
// over windows it knows, the state 2 of the target the mouse leaves, and the drop at a release; every
// record checked whole.
#include "support/WindowDialogueSupport.h"

#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kFormId = 5501;
constexpr uint32_t kDraggedId = 5502;
constexpr uint32_t kFirstId = 5503;
constexpr uint32_t kSecondId = 5504;

Bytes doubleValue(double value)
{
    Bytes bytes(9);
    bytes[0] = 21;
    std::memcpy(bytes.data() + 1, &value, 8);
    return bytes;
}

Bytes dragOver(uint32_t target, double x, double y, uint32_t state)
{
    return ClientRecordBytes(2, 9, target,
                             Concat({{30, 4}, {62}, Le32(kDraggedId), doubleValue(x), doubleValue(y),
                                     IntegerValue(state), {0}}));
}

Bytes dragDrop(uint32_t target, double x, double y)
{
    return ClientRecordBytes(2, 36, target,
                             Concat({{30, 3}, {62}, Le32(kDraggedId), doubleValue(x), doubleValue(y), {0}}));
}

const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

class WindowDragTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        CApplication::SetThreadApplication(m_app);
        Register(form, kFormId);
        form.Place(nullptr, 0, 0, 400, 300);
        Register(dragged, kDraggedId);
        dragged.Place(&form, 10, 10, 50, 50);
        Register(first, kFirstId);
        first.Place(&form, 100, 10, 80, 80);
        Register(second, kSecondId);
        second.Place(&form, 200, 10, 80, 80);
        m_app->BeginDrag(&dragged);
    }
    void TearDown() override
    {
        m_app->BeginDrag(nullptr);
        CApplication::SetThreadApplication(nullptr);
        WindowDialogueTest::TearDown();
    }

    // Declared first, so that they go last: a window leaves its parent as it goes.
    ServerWindow form{34};
    ServerWindow dragged;
    ServerWindow first;
    ServerWindow second;
};

TEST_F(WindowDragTest, MovesDragOverTheWindowsUnderTheMouseAndAReleaseDrops)
{
    // Points in the dragged window's client area, which lies at 10, 10 on the form. A drag-over of state 1
    // waits in the batch; entering (0) and leaving (2) wait for the server.
    struct Case {
        const char* what;
        int32_t x;
        int32_t y;
        std::vector<Bytes> waited;
        Bytes batch;
    };
    const Case cases[] = {
        {"into the first target", 95, 5, {dragOver(kFirstId, 5, 5, 0)}, {}},
        {"on within it", 97, 6, {}, Concat({dragOver(kFirstId, 7, 6, 1), kFlush})},
        {"out of it into the second", 195, 5, {dragOver(kFirstId, 105, 5, 2), dragOver(kSecondId, 5, 5, 0)}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Bytes> sent = Serve(c.waited.size(), [&] {
            EXPECT_TRUE(dragged.HandleDragMouse(WM_MOUSEMOVE, c.x, c.y)) << c.what;
        });
        EXPECT_EQ(sent, c.waited) << c.what;
        EXPECT_EQ(FlushBody(), c.batch) << c.what;
    }
    EXPECT_EQ(m_app->GetInputState().GetDropTarget(), &second);
    // The release drops on the window under the mouse and ends the drag; the drop waits for the server.
    const std::vector<Bytes> sent = Serve(1, [&] { EXPECT_FALSE(dragged.HandleDragMouse(WM_LBUTTONUP, 196, 7)); });
    EXPECT_EQ(sent, std::vector<Bytes>{dragDrop(kSecondId, 6, 7)});
    EXPECT_EQ(m_app->GetInputState().GetDragWindow(), nullptr);
    EXPECT_FALSE(dragged.IsClickArmed());
}

TEST_F(WindowDragTest, OtherMessagesAreTakenAndAMiddleReleaseDropsOnTheWindowUnderTheMouse)
{
    EXPECT_TRUE(dragged.HandleDragMouse(WM_LBUTTONDOWN, 95, 5)) << "a press during a drag goes nowhere";
    EXPECT_EQ(FlushBody(), Bytes{});
    // The middle button's release drops too; over the form, which the server knows, the form takes it.
    const std::vector<Bytes> sent = Serve(1, [&] { EXPECT_FALSE(dragged.HandleDragMouse(WM_MBUTTONUP, 300, 200)); });
    EXPECT_EQ(sent, std::vector<Bytes>{dragDrop(kFormId, 310, 210)});
    EXPECT_FALSE(dragged.HandleDragMouse(WM_MOUSEMOVE, 5, 5)) << "no drag any more";
}

} // namespace
