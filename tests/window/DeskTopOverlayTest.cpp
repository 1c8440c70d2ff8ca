// The drag outline's overlay: made once for a window, reused by the next outline, and gone with the window.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "window/CDeskTopWindow.h"
#include "window/WindowGlobals.h"

namespace {

TEST(DeskTopOverlay, TheDragOverlayIsMadeOnceAndGoesWithItsWindow)
{
    TestWindow form(34);
    TestWindow child;
    place(form, nullptr, 0, 0, 200, 100);
    place(child, &form, 10, 10, 50, 50);
    ASSERT_EQ(g_pDeskTopOverlay.load(), nullptr);

    ASSERT_EQ(ShowDragRectangle(&child, false, 6, Rect{1, 2, 30, 40}, 0, 3), 0u);
    CWindow* overlay = g_pDeskTopOverlay.load();
    ASSERT_NE(overlay, nullptr);
    const auto* desk = static_cast<CDeskTopWindow*>(overlay);
    EXPECT_EQ(desk->GetOwner(), &child);
    EXPECT_EQ(desk->GetDrawn().rect.right, 30);

    ASSERT_EQ(ShowDragRectangle(&child, false, 6, Rect{5, 6, 35, 45}, 0, 3), 0u);
    EXPECT_EQ(g_pDeskTopOverlay.load(), overlay);
    EXPECT_EQ(desk->GetDrawn().rect.left, 5);

    // The overlay must not outlive the window it draws for.
    child.OnDestroy();
    EXPECT_EQ(g_pDeskTopOverlay.load(), nullptr);
}

} // namespace
