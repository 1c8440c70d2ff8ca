// The canvas on a drawing kit that records what it is asked, without Java.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawkit/PGDraw.h"
#include "guiObjects/CCanvasOffScreen.h"
#include "guiObjects/RectOps.h"

namespace {

bool same(const Rect& a, const Rect& b)
{
    return EqualRect(a, b);
}

// Keeps what the canvas asks in separate lists and counters for each kind of call, so the order
// within one kind can be checked but not the order between two kinds. The graphics argument is
// ignored throughout.
class RecordingKit : public Java::PGDraw {
public:
    void drawString(Java::Graphics*, const char* text, const Rect&, int32_t) override { texts.emplace_back(text); }
    void pdrawEraseRectangle(Java::Graphics*, const Rect& r, int32_t color) override
    {
        fills.push_back(r);
        colors.push_back(color);
    }
    void psetTransform(Java::Graphics*, double m11, double m12, double m21, double m22, int32_t dx, int32_t dy) override
    {
        // The two integer offsets are widened to double so that all six numbers fit one vector and
        // can be compared in one step.
        transforms.push_back({m11, m12, m21, m22, static_cast<double>(dx), static_cast<double>(dy)});
    }
    void pdrawMode(Java::Graphics*, int32_t mode) override { modes.push_back(mode); }
    void drawStringBaseLine(Java::Graphics*, int32_t, int32_t, uint32_t, const Rect*, const char* text) override
    {
        // Goes into the same list as drawString, so both ways of drawing text are seen in one
        // order.
        texts.emplace_back(text);
    }
    void mdrawWindowControl(Java::Graphics*, const Rect&, int32_t glyph, int32_t style) override
    {
        glyphs.push_back(glyph);
        styles.push_back(style);
    }
    void pdrawTextColor(Java::Graphics*, int32_t color) override { textColors.push_back(color); }
    void pdrawFilledRectangle(Java::Graphics*, const Rect&) override { ++filled; }
    void pdrawRectangle(Java::Graphics*, const Rect&) override { ++outlined; }
    Java::Graphics2D* mgetClonedBuffer(Java::Graphics*, bool, int32_t, int32_t) override
    {
        // A fresh object, so that the off-screen canvas has a graphics of its own that is not
        // null.
        return new Java::Graphics2D();
    }
    void mdestroyBuffer(Java::Graphics*) override { ++destroyed; }
    void mcopyBufferRegions(Java::Graphics*, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                            int32_t h, int32_t i) override
    {
        copies.push_back({a, b, c, d, e, f, h, i});
    }

    std::vector<std::string> texts;
    std::vector<Rect> fills;
    std::vector<int32_t> colors;
    std::vector<std::vector<double>> transforms;
    std::vector<int32_t> modes;
    std::vector<int32_t> glyphs;
    std::vector<int32_t> styles;
    std::vector<int32_t> textColors;
    std::vector<std::vector<int32_t>> copies;
    int filled = 0;
    int outlined = 0;
    int destroyed = 0;
};

// A canvas on the recording kit and a stand-in graphics object it never hands to Java.
class KitCanvas : public CCanvas {
public:
    // The canvas keeps both addresses as given, so the kit and the graphics have to outlive it.
    KitCanvas(RecordingKit* kit, Java::Graphics* graphics)
    {
        m_pPGDraw = kit;
        m_pGraphics = graphics;
    }
};

class Canvas : public ::testing::Test {
protected:
    // The kit and the graphics are declared before the canvas, which takes their addresses, and so
    // they are also destroyed after it.
    RecordingKit kit;
    Java::Graphics2D graphics;
    KitCanvas canvas{&kit, &graphics};
};

TEST(CanvasWithoutGraphics, DrawsNothingAndAnswersDefaults)
{
    // No kit and no graphics are set here. The drawing calls pass by returning at all, while the
    // draw mode is still remembered.
    CCanvas canvas;
    Rect r{0, 0, 10, 10};
    canvas.FillRect(r, 0xFF);
    canvas.DrawText("abc", 3, r, 0);
    EXPECT_EQ(canvas.GetPixelColor(1, 1), -1);
    EXPECT_FALSE(canvas.IsPrinting());
    EXPECT_EQ(canvas.AddImageIndex(), 0);
    canvas.LineTo(5, 6);
    canvas.SetDrawMode(7);
    EXPECT_EQ(canvas.GetDrawMode(), 7u);
}

TEST_F(Canvas, EraseRectangleNormalisesANegativeWidth)
{
    // The width of -5 puts the other edge at 10 - 5 = 5, so left and right have to change places
    // to give 5 to 10.
    canvas.EraseRectangle(10, 0, -5, 4, 0x123456);
    ASSERT_EQ(kit.fills.size(), 1u);
    EXPECT_TRUE(same(kit.fills[0], Rect{5, 0, 10, 4}));
    EXPECT_EQ(kit.colors[0], 0x123456);
}

TEST_F(Canvas, RectEdgesFillFourBands)
{
    // The top and left bands take the first colour and stop at 9. The right and bottom bands take
    // the second and run to 10, so the corners at the top right and bottom left belong to them.
    canvas.DrawRectEdges(0, 0, 10, 10, 1, 2);
    ASSERT_EQ(kit.fills.size(), 4u);
    EXPECT_TRUE(same(kit.fills[0], Rect{0, 0, 9, 1}));
    EXPECT_TRUE(same(kit.fills[1], Rect{0, 0, 1, 9}));
    EXPECT_TRUE(same(kit.fills[2], Rect{9, 0, 10, 10}));
    EXPECT_TRUE(same(kit.fills[3], Rect{0, 9, 10, 10}));
    EXPECT_EQ(kit.colors[0], 1);
    EXPECT_EQ(kit.colors[3], 2);
}

TEST_F(Canvas, TextWithALengthIsDrawnFromACopyAndTheCallersTextStays)
{
    // A read-only literal: writing a terminator into it would fault.
    static const char* const kText = "abcdef";
    Rect r{0, 0, 100, 20};
    // A length of 3 draws "abc", -1 draws up to the terminator and 0 draws nothing, which is why
    // three calls leave two texts.
    canvas.DrawText(kText, 3, r, 0);
    canvas.DrawText(kText, -1, r, 0);
    canvas.DrawText(kText, 0, r, 0);
    ASSERT_EQ(kit.texts.size(), 2u);
    EXPECT_EQ(kit.texts[0], "abc");
    EXPECT_EQ(kit.texts[1], "abcdef");
    EXPECT_STREQ(kText, "abcdef");
    // The copy has to hold a long piece as well: 300 of the 600 characters must arrive uncut.
    const std::string longText(600, 'x');
    canvas.DrawText(longText.c_str(), 300, r, 0);
    EXPECT_EQ(kit.texts.back().size(), 300u);
}

TEST_F(Canvas, PushesCombineAndPopsApplyTheNewTop)
{
    canvas.PushScale(2, 3, 10, 20);
    // The newly pushed transform is applied first and the one below it second, so the shift of 5,
    // 5 is scaled and then moved: 5 * 2 + 10 = 20 and 5 * 3 + 20 = 35.
    canvas.PushTransform(tagXFORM{1, 0, 0, 1, 5, 5});
    ASSERT_EQ(canvas.GetTransformCount(), 2u);
    const tagXFORM* top = canvas.GetTopTransform();
    EXPECT_FLOAT_EQ(top->m11, 2);
    EXPECT_FLOAT_EQ(top->m22, 3);
    EXPECT_FLOAT_EQ(top->dx, 5 * 2 + 10);
    EXPECT_FLOAT_EQ(top->dy, 5 * 3 + 20);
    // The top entry is checked before this call, because the pop takes away what the pointer
    // refers to.
    canvas.PopTransform();
    ASSERT_FALSE(kit.transforms.empty());
    EXPECT_EQ(kit.transforms.back(), (std::vector<double>{2, 0, 0, 3, 10, 20}));
    canvas.PopTransform();
    // With the stack empty the kit is given the identity, so the last scale does not stay in
    // force.
    EXPECT_EQ(kit.transforms.back(), (std::vector<double>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(canvas.GetTransformCount(), 0u);
}

TEST_F(Canvas, StateSettersCallTheKitOnlyOnAChange)
{
    canvas.SetTextColor(0xFF);
    canvas.SetTextColor(0xFF);
    EXPECT_EQ(kit.textColors.size(), 1u);
    // Copy is the mode a new canvas already has, so the kit hears nothing.
    canvas.SetDrawMode(DRAW_MODE_COPY);
    EXPECT_TRUE(kit.modes.empty());
    canvas.SetDrawMode(DRAW_MODE_XOR);
    canvas.Reset();
    // The 7 comes from the switch to exclusive-or and the 13 from Reset.
    EXPECT_EQ(kit.modes, (std::vector<int32_t>{7, 13}));
    EXPECT_EQ(canvas.GetTextColor(), 0x80000000u);
}

TEST_F(Canvas, NoFillStyleDrawsOnlyTheOutline)
{
    Rect r{0, 0, 5, 5};
    canvas.SetFillStyle(5);
    canvas.DrawRectangle(r);
    // Setting a colour ends the no-fill state. The second rectangle therefore goes to the filled
    // call and not to the outline call, which leaves one of each.
    canvas.SetFillColor(0xFF);
    canvas.DrawRectangle(r);
    EXPECT_EQ(kit.outlined, 1);
    EXPECT_EQ(kit.filled, 1);
}

TEST_F(Canvas, OffScreenCopiesUseTheSameArgumentOrder)
{
    const Rect r{10, 20, 50, 70};
    {
        // The inner block ends the off-screen canvas before the checks, so that the buffer it
        // gives back is already counted.
        CCanvasOffScreen offScreen(&canvas, 100, 100);
        ASSERT_NE(offScreen.GetGraphics(), nullptr);
        // The position passed is the region's own corner, so the target and source corners of the
        // recorded call come out equal.
        offScreen.CopyCanvasRegion(&canvas, r, r.left, r.top);
        offScreen.CopyToSource(r);
    }
    ASSERT_EQ(kit.copies.size(), 2u);
    // Target corners, then the buffer's source corners: a positive width on both sides.
    EXPECT_EQ(kit.copies[0], (std::vector<int32_t>{10, 20, 50, 70, 10, 20, 50, 70}));
    // Copying back reads the buffer from its origin, so the source ends at the region's size: 50 -
    // 10 = 40 wide and 70 - 20 = 50 high.
    EXPECT_EQ(kit.copies[1], (std::vector<int32_t>{10, 20, 50, 70, 0, 0, 40, 50}));
    EXPECT_EQ(kit.destroyed, 1);
}

TEST_F(Canvas, BaseLineTextWithALengthIsACopy)
{
    static const char* const kText = "abcdef";
    canvas.DrawTextBaseLine(0, 10, 0, nullptr, kText, 2);
    canvas.DrawTextBaseLine(0, 10, 0, nullptr, kText, 0);
    ASSERT_EQ(kit.texts.size(), 1u);
    EXPECT_EQ(kit.texts[0], "ab");
}

TEST_F(Canvas, CaptionButtonGlyphs)
{
    struct Case {
        uint32_t state;
        int32_t glyph;
        int32_t style;
    };
    // The low digit of the state picks the glyph: 0, 1, 2 and 3 give 8, 1, 2 and 4. The bit 0x1000
    // adds 16 and 0x100 adds 256, so 0x1102 gives 2 + 16 + 256 = 274. The bit 0x200 leaves the
    // glyph alone and turns style 3 into 2.
    const Case cases[] = {{0, 8, 3}, {1, 1, 3}, {2, 2, 3}, {3, 4, 3}, {0x100, 264, 3}, {0x1001, 17, 3},
                          {0x1102, 274, 3}, {0x200, 8, 2}};
    for (const Case& c : cases) {
        // The cases share one kit, so the lists are emptied for the count of one to hold each
        // time.
        kit.glyphs.clear();
        kit.styles.clear();
        Rect r{0, 0, 16, 14};
        canvas.DrawControlGlyph(r, 1, c.state);
        ASSERT_EQ(kit.glyphs.size(), 1u) << c.state;
        EXPECT_EQ(kit.glyphs[0], c.glyph) << c.state;
        EXPECT_EQ(kit.styles[0], c.style) << c.state;
    }
}

TEST_F(Canvas, ThinHatchedFrameIsAnExclusiveOrOutline)
{
    canvas.DrawHatchedFrame(0, Rect{0, 0, 50, 40}, false, 0xFF, 1);
    EXPECT_EQ(kit.outlined, 1);
    // The mode goes to exclusive-or for the outline and back to copy after it, and no pen is left
    // selected.
    EXPECT_EQ(kit.modes, (std::vector<int32_t>{7, 13}));
    EXPECT_EQ(canvas.GetPen(), nullptr);
}

TEST(RectOps, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDivRound(-120, 3, 120), -3);
    // 3 / 2 is 1.5 and goes up to 2, while -1.5 goes down to -2. Plain integer division would give
    // 1 and -1.
    EXPECT_EQ(MulDivRound(3, 1, 2), 2);
    EXPECT_EQ(MulDivRound(-3, 1, 2), -2);
    EXPECT_EQ(MulDivRound(1, 1, 3), 0);
    // A divisor of 0 is answered with 0 instead of being divided by.
    EXPECT_EQ(MulDivRound(5, 5, 0), 0);
    Rect out{};
    // The two rectangles only share the edge at 5. The right edge is not part of a rectangle, so
    // nothing is in common.
    EXPECT_FALSE(IntersectRect(out, Rect{0, 0, 5, 5}, Rect{5, 0, 9, 5}));
    // The union is the smallest rectangle around both, so it also covers the gap between them.
    UnionRect(out, Rect{0, 0, 5, 5}, Rect{10, 10, 20, 20});
    EXPECT_TRUE(EqualRect(out, Rect{0, 0, 20, 20}));
}

} // namespace
