// The view: where tabs put the text, the margins with line numbers and markers, the mouse and the caret,
// and scrolling, all seen through what it asks the host to draw.
#include "EditTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Finds the first drawn piece that equals the text as a whole, in the record of the last Paint; -1
// means it was not drawn.
int32_t XOf(const CEditTestHost& host, const std::string& text)
{
    for (const SDrawnText& drawn : host.m_drawn)
        if (drawn.text == text)
            return drawn.x;
    return -1;
}

// With the default margins (four digits of 8 pixels and 8 more, a marker margin of 16, 2 more) the text
// starts at 58.
constexpr int32_t TEXT_LEFT = 4 * 8 + 8 + 16 + 2;

TEST(EditView, TabsAlignTextToTheirStops)
{
    CEditTestHost host;
    host.Call(VE_INIT, 0);
    host.Call(VE_SET_TAB_WIDTH, 4);
    struct SCase {
        const char* text;
        const char* word;
        int32_t column;
    } cases[] = {{"\tb", "b", 4}, {"a\tb", "b", 4}, {"abcd\tb", "b", 8}, {"ab\t\tb", "b", 8}};
    // A tab goes to the next multiple of 4, and from a stop it goes a full width on: "abcd" ends
    // at 4, so its tab leads to 8. In "ab\t\tb" the tabs reach 4 and 8, which puts the b at 58 +
    // 64 = 122.
    for (const auto& c : cases) {
        host.CallText(VE_SET_TEXT, 0, c.text);
        host.Paint();
        EXPECT_EQ(XOf(host, c.word), TEXT_LEFT + 8 * c.column) << c.text;
    }
    host.CallText(VE_SET_TEXT, 0, "a\tbc");
    host.Call(VE_SET_POSITION, 3);
    // The caret stands behind "a", the tab and "b", at columns 1, 4 and 5 in turn.
    EXPECT_EQ(host.Value(VE_GET_COLUMN), 5);
}

TEST(EditView, MarginsShowLineNumbersAndFollowTheirSettings)
{
    CEditTestHost host;
    host.Call(VE_INIT, 0);
    host.CallText(VE_SET_TEXT, 0, "one\ntwo\nthree");
    host.Paint();
    EXPECT_EQ(XOf(host, "one"), TEXT_LEFT);
    EXPECT_GE(XOf(host, "3"), 0);
    host.Call(VE_SET_VIEW_LINE_NUMBERS, 0);
    host.Paint();
    EXPECT_EQ(XOf(host, "3"), -1);
    // Without the numbers their 40 pixels go, and the text moves from 58 to 18; without the marker
    // margin only the last 2 remain.
    EXPECT_EQ(XOf(host, "one"), 16 + 2);
    host.Call(VE_SET_MARGIN, 0);
    host.Paint();
    EXPECT_EQ(XOf(host, "one"), 2);
    EXPECT_EQ(host.Call(VE_SET_MARKER_MARGIN_WIDTH, 61), VRNEDIT_BAD_VALUE);
    // Read before the refused request, to show that a bad value leaves the old width in place.
    int32_t tabs = host.Value(VE_GET_TAB_WIDTH);
    EXPECT_EQ(host.Call(VE_SET_TAB_WIDTH, 101), VRNEDIT_BAD_VALUE);
    EXPECT_EQ(host.Value(VE_GET_TAB_WIDTH), tabs);
}

TEST(EditView, MousePlacesTheCaretAndDragSelects)
{
    CEditTestHost host;
    host.Call(VE_INIT, 0);
    host.CallText(VE_SET_TEXT, 0, "alpha beta\ngamma delta\n");
    // Packs x and y as two 32-bit numbers into the first slot, x first.
    auto mouse = [&](uint32_t request, uint32_t flags, int32_t x, int32_t y) {
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        std::memcpy(block, &x, 4);
        std::memcpy(reinterpret_cast<char*>(block) + 4, &y, 4);
        host.Call(request, flags, block);
    };
    mouse(VE_MOUSE_DOWN, 1, TEXT_LEFT + 8 * 2 + 1, 20);  // line 1, just past the second byte's left edge
    // Height 20 lies in the second row, 16 to 31. "alpha beta" and its newline take 11 bytes, and
    // 17 pixels into the text is nearest to the edge after two bytes.
    EXPECT_EQ(host.Value(VE_GET_POSITION), 11 + 2);
    // The drag runs from byte 2 to byte 5 of "gamma", which leaves "mma" selected.
    mouse(VE_MOUSE_MOVE, 1, TEXT_LEFT + 8 * 5, 20);
    mouse(VE_MOUSE_UP, 0, TEXT_LEFT + 8 * 5, 20);
    EXPECT_EQ(host.Text(VE_GET_SEL_TEXT), "mma");
    mouse(VE_MOUSE_DOUBLE, 1, TEXT_LEFT + 8 * 8, 20);
    EXPECT_EQ(host.Text(VE_GET_SEL_TEXT), "delta");
    mouse(VE_MOUSE_DOWN, 1, TEXT_LEFT + 4000, 300);  // below the text: its end
    // The lines have 11 and 12 bytes, so the text ends at 23.
    EXPECT_EQ(host.Value(VE_GET_POSITION), 23);
}

TEST(EditView, ScrollingMovesTheFirstLineAndTellsTheScrollBar)
{
    CEditTestHost host;
    host.Call(VE_INIT, 0);
    std::string text;
    for (int i = 1; i <= 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    host.CallText(VE_SET_TEXT, 0, text);
    EXPECT_EQ(host.Value(VE_GET_LINES_ON_SCREEN), 20);
    struct SCase {
        uint32_t code;
        int32_t value;
        int32_t first;
    } cases[] = {{1, 1, 1}, {1, 3, 4}, {3, 0, 24}, {2, 0, 4}, {0, 10, 0}, {4, 50, 50}, {7, 0, 100}, {6, 0, 0}};
    for (const auto& c : cases) {
        host.m_services.clear();
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {static_cast<uint32_t>(c.value)};
        host.Call(VE_VSCROLL, c.code, block);
        EXPECT_EQ(host.Value(VE_GET_FIRST_VISIBLE_LINE), c.first) << c.code << "/" << c.value;
    }
    host.Call(VE_VSCROLL, 4, std::array<uint64_t, 5>{30}.data());
    host.Paint();
    EXPECT_EQ(host.m_drawn.front().y, 12);  // the first row's baseline
    EXPECT_GE(XOf(host, "line 31"), 0);
    EXPECT_EQ(XOf(host, "line 30"), -1);
    // Moving the caret off the screen brings it back into view.
    host.m_services.clear();
    host.Call(VE_SET_LINE, 80);
    EXPECT_EQ(host.Value(VE_GET_FIRST_VISIBLE_LINE), 61);
    EXPECT_NE(std::find(host.m_services.begin(), host.m_services.end(), 43u), host.m_services.end());
}

TEST(EditView, MarkersDrawInTheMarginAndMoveWithEdits)
{
    CEditTestHost host;
    host.Call(VE_INIT, 0);
    host.CallText(VE_SET_TEXT, 0, "a\nb\nc\n");
    // Slot 0 holds the marker's number, and the request's own parameter is the line, here 1.
    uint64_t marker[VRNEDIT_BLOCK_SLOTS] = {2};
    int32_t handle = 0;
    host.Call(VE_MARKER_ADD, 1, marker, &handle);
    EXPECT_GT(handle, 0);
    host.Call(VE_SET_POSITION, 0);
    host.CallText(VE_REPLACE_SEL, 0, "x\ny\n");
    EXPECT_EQ(host.Value(VE_MARKER_LINE_FROM_HANDLE, static_cast<uint32_t>(handle)), 3);
    // Searches take a bit mask of marker numbers, so marker 2 is bit 2.
    uint64_t mask[VRNEDIT_BLOCK_SLOTS] = {1u << 2};
    int32_t next = 0;
    host.Call(VE_MARKER_NEXT, 0, mask, &next);
    EXPECT_EQ(next, 3);
    host.Call(VE_MARKER_PREVIOUS, 2, mask, &next);
    EXPECT_EQ(next, -1);
    host.m_services.clear();
    host.Paint();
    EXPECT_NE(std::find(host.m_services.begin(), host.m_services.end(), 7u), host.m_services.end());
    host.Call(VE_MARKER_DELETE_HANDLE, static_cast<uint32_t>(handle));
    EXPECT_EQ(host.Value(VE_MARKER_GET, 3), 0);
}

}  // namespace
