// Skin painting on a recording canvas: where the nine parts of a window image go, the border styles, the
// browse buttons' shares, the drop button and the scroll-bar thumb.
#include "SkinTestSupport.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"

namespace {

// Collects the drawn pictures of one size, in drawing order. The recorded value is width * 1000 +
// height, so Picture(8, 30) is found as 8030; a fill or a line does not count, even with an equal
// value.
std::vector<CanvasCall> Pictures(const RecordingCanvas& canvas, uint32_t size)
{
    std::vector<CanvasCall> found;
    for (const CanvasCall& call : canvas.calls) {
        if ((call.what == "image" || call.what == "tile") && call.value == size)
            found.push_back(call);
    }
    return found;
}

} // namespace

using SkinPaintingTest = SkinTest;

TEST_F(SkinPaintingTest, ACentrePictureFillsTheRectangleOnlyWhenTheCentreIsFilled)
{
    CSkinWindowImage image;
    image.SetCentre(Picture(10, 10));
    RecordingCanvas canvas;
    Rect r{0, 0, 100, 50};
    image.Paint(&canvas, r, true);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].r, (Rect{0, 0, 100, 50}));
    EXPECT_TRUE(canvas.calls[0].stretch);
    canvas.calls.clear();
    image.Paint(&canvas, r, false);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(r, (Rect{0, 0, 100, 50}));
    // Without a centre picture the colour fills the centre.
    image.SetCentre(nullptr);
    image.SetCentreColor(0x123456);
    image.Paint(&canvas, r, true);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].what, "fill");
    EXPECT_EQ(canvas.calls[0].value, 0x123456u);
}

TEST_F(SkinPaintingTest, ATallCornerKeepsItsHeightOnlyOverASideEdgeAtLeastAsWide)
{
    struct Case {
        int leftWidth;
        int32_t cornerBottom;
    };
    // The corner is 8 wide and 30 high beside a top edge of 20. A left edge of 10 covers its
    // width, so the corner keeps 30 and the edge starts at 40; one of 6 does not, so the corner is
    // cut to 20 and the edge starts at 30.
    for (const Case& c : {Case{10, 30}, Case{6, 20}}) {
        CSkinWindowImage frame;
        frame.m_top = Picture(5, 20);
        frame.m_topLeft = Picture(8, 30);
        frame.m_left = Picture(c.leftWidth, 7);
        RecordingCanvas canvas;
        Rect r{10, 10, 210, 110};
        frame.Paint(&canvas, r, false);
        const auto corner = Pictures(canvas, 8 * 1000 + 30);
        ASSERT_EQ(corner.size(), 1u);
        EXPECT_EQ(corner[0].r, (Rect{10, 10, 18, 10 + c.cornerBottom})) << c.leftWidth;
        EXPECT_FALSE(corner[0].stretch);
        const auto left = Pictures(canvas, static_cast<uint32_t>(c.leftWidth) * 1000 + 7);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].r, (Rect{10, 10 + c.cornerBottom, 10 + c.leftWidth, 110})) << c.leftWidth;
        const auto top = Pictures(canvas, 5 * 1000 + 20);
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0].r, (Rect{18, 10, 210, 30}));
        // The inner rectangle counts the edges only.
        EXPECT_EQ(r, (Rect{10 + c.leftWidth, 30, 210, 110}));
    }
}

TEST_F(SkinPaintingTest, ATallTopRightCornerKeepsItsHeightBesideAShortOrAbsentTopLeft)
{
    CSkinWindowImage frame;
    frame.m_top = Picture(5, 12);
    frame.m_topRight = Picture(9, 25);
    frame.m_right = Picture(9, 4);
    frame.m_bottom = Picture(5, 3);
    frame.m_bottomRight = Picture(9, 3);
    RecordingCanvas canvas;
    Rect r{0, 0, 120, 80};
    frame.Paint(&canvas, r, false);
    const auto corner = Pictures(canvas, 9 * 1000 + 25);
    ASSERT_EQ(corner.size(), 1u);
    // The corner takes the last 9 columns, 111 to 120, and keeps its 25 rows although the top edge
    // has 12, because the right edge is as wide as the corner. The right edge runs from 25 down to
    // 77, where the 3 rows of the bottom begin.
    EXPECT_EQ(corner[0].r, (Rect{111, 0, 120, 25}));
    const auto right = Pictures(canvas, 9 * 1000 + 4);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].r, (Rect{111, 25, 120, 77}));
    const auto top = Pictures(canvas, 5 * 1000 + 12);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].r, (Rect{0, 0, 111, 12}));
    EXPECT_EQ(r, (Rect{0, 12, 111, 77}));
}

TEST_F(SkinPaintingTest, AControlBorderDrawsItsStyleAndLeavesTheInsideRectangle)
{
    CSkinControl skin(1);
    skin.m_lineColor = 0xFF;
    skin.m_frame.m_left = Picture(3, 3);
    skin.m_frame.m_top = Picture(3, 4);
    struct Case {
        uint32_t mode;
        uint8_t skinStyle, controlStyle;
        const char* drawn;  // "" nothing
        uint32_t value;
        Rect after;
    };
    // In mode 0 the skin's style counts, so the last row draws nothing although the control asks
    // for 2. Mode 1 draws nothing for control style 0, and mode 2 goes by the control: its style 1
    // gives a line in the skin's colour in place of the picture frame. A line shrinks the
    // rectangle by 1 on every side, the frame by its pictures, 3 on the left and 4 above, and the
    // edges of styles 2 and 3 leave it as it is.
    for (const Case& c : {Case{0, 1, 0, "line", 0xFF, {1, 1, 49, 19}}, Case{0, 2, 0, "edge", 10, {0, 0, 50, 20}},
                          Case{0, 3, 0, "edge", 5, {0, 0, 50, 20}}, Case{0, 4, 0, "image", 3004, {3, 4, 50, 20}},
                          Case{1, 4, 0, "", 0, {0, 0, 50, 20}}, Case{2, 4, 1, "line", 0xFF, {1, 1, 49, 19}},
                          Case{0, 0, 2, "", 0, {0, 0, 50, 20}}}) {
        skin.m_borderMode = c.mode;
        skin.m_borderStyle = c.skinStyle;
        RecordingCanvas canvas;
        Rect r{0, 0, 50, 20};
        skin.PaintBorder(&canvas, r, c.controlStyle);
        EXPECT_EQ(r, c.after) << c.mode << int(c.skinStyle) << int(c.controlStyle);
        if (*c.drawn == 0) {
            EXPECT_TRUE(canvas.calls.empty());
            // No call was recorded, so calls[0] below must not be touched.
            continue;
        }
        ASSERT_FALSE(canvas.calls.empty());
        EXPECT_EQ(canvas.calls[0].what, c.drawn);
        EXPECT_EQ(canvas.calls[0].value, c.value);
    }
}

TEST_F(SkinPaintingTest, BrowseButtonsShareTheWidthFromTheLeftAndShowTheActiveOnesState)
{
    CSkinBrowseButtons browse;
    for (CSkinButtonSimple& button : browse.m_buttons) {
        button.m_normal = Picture(4, 4);
        button.m_hot = Picture(5, 5);
        button.m_pressed = Picture(6, 6);
    }
    RecordingCanvas canvas;
    browse.Paint(&canvas, Rect{0, 0, 103, 20}, true, true, 3);
    ASSERT_EQ(canvas.calls.size(), 4u);
    // 103 over four buttons is 25.75, so the first three take 26 and the last the remaining 25.
    const Rect parts[4] = {{0, 0, 26, 20}, {26, 0, 52, 20}, {52, 0, 78, 20}, {78, 0, 103, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(canvas.calls[static_cast<size_t>(i)].r, parts[i]);
        // The active button is counted from 1: the 3 passed above is the third part, drawn with
        // its pressed picture, while the others keep the normal one.
        EXPECT_EQ(canvas.calls[static_cast<size_t>(i)].value, i == 2 ? 6006u : 4004u);
    }
    canvas.calls.clear();
    browse.Paint(&canvas, Rect{0, 0, 103, 20}, true, false, 1);
    EXPECT_EQ(canvas.calls[0].value, 5005u);
}

TEST_F(SkinPaintingTest, TheDropButtonSitsInsideTheBorderOrCentredAtItsInset)
{
    CSkinComboBox combo;
    combo.m_dropButton.m_normal = Picture(16, 10);
    combo.m_borderStyle = 2;
    RecordingCanvas canvas;
    combo.PaintDropButton(&canvas, Rect{0, 0, 120, 22}, true, false, false);
    ASSERT_EQ(canvas.calls.size(), 1u);
    // Inside a border of 2 the right edge is 120 - 2 = 118 and the left 118 - 16 = 102, and the
    // picture is stretched over the height from 2 to 20.
    EXPECT_EQ(canvas.calls[0].r, (Rect{102, 2, 118, 20}));
    EXPECT_TRUE(canvas.calls[0].stretch);
    canvas.calls.clear();
    combo.m_borderStyle = 4;
    combo.m_dropInset = 3;
    combo.PaintDropButton(&canvas, Rect{0, 0, 120, 22}, true, false, false);
    ASSERT_EQ(canvas.calls.size(), 1u);
    // With style 4 the inset counts from the right, 120 - 3 = 117, and the picture keeps its size,
    // centred in the height: (22 - 10) / 2 = 6, down to 16.
    EXPECT_EQ(canvas.calls[0].r, (Rect{101, 6, 117, 16}));
    // Hot and pressed takes its own picture when there is one.
    canvas.calls.clear();
    combo.m_dropHotPressed = Picture(12, 12);
    combo.PaintDropButton(&canvas, Rect{0, 0, 120, 22}, true, true, true);
    EXPECT_EQ(canvas.calls[0].value, 12012u);
}

TEST_F(SkinPaintingTest, AScrollBarThumbIsPaintedOnlyByASkinThatHasOne)
{
    CSkinScrollBar bar(9);
    RecordingCanvas canvas;
    EXPECT_FALSE(bar.PaintPart(&canvas, Rect{0, 0, 40, 16}, true, false, false));
    EXPECT_TRUE(canvas.calls.empty());
    // A thumb without a centre of its own gets the skin's centre colour under it.
    bar.m_thumb = new CSkinWindowImage;
    // The left picture makes the thumb present without giving it a centre, so the paint below
    // takes two calls, the fill first and then this picture.
    bar.m_thumb->m_left = Picture(3, 3);
    bar.m_frame.SetCentreColor(0xABCDEF);
    bar.m_thumbHot = new CSkinWindowImage;
    bar.m_thumbHot->SetCentre(Picture(7, 7));
    EXPECT_TRUE(bar.PaintPart(&canvas, Rect{0, 0, 40, 16}, true, false, false));
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].what, "fill");
    EXPECT_EQ(canvas.calls[0].value, 0xABCDEFu);
    canvas.calls.clear();
    EXPECT_TRUE(bar.PaintPart(&canvas, Rect{0, 0, 40, 16}, true, false, true));
    // The hot thumb has its own centre, so the single call is its picture and no fill comes before
    // it.
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].value, 7007u);
}
