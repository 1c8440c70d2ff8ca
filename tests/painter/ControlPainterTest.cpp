// The painters on a canvas that writes down each call: the plain look's rectangles, edges and lines for
// each state, the print look, a skin without pictures falling back to the plain look, and the choice.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "drawkit/JavaObject.h"
#include "guiObjects/CCanvas.h"
#include "painter/CPrintPainter.h"
#include "painter/ControlPainterChoice.h"
#include "painter/GroupCaption.h"
#include "skins/CSkinControl.h"

namespace {

// Every expectation in the case table is built on this one format: the call's name, the four
// edges, then the value in hex without a prefix, as in "fill 10,20,23,33 ffffff". The line holds
// at most 95 characters and snprintf cuts off the rest, so a long item text would lose its
// rectangle.
std::string text(const char* what, const Rect& r, uint32_t value)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s %d,%d,%d,%d %x", what, r.left, r.top, r.right, r.bottom, value);
    return line;
}

// The overrides only append a line to the log, so the order of the log is the order of drawing.
// LineTo alone also goes on to the base class, because the next line has to start where this one
// ended.
class RecordingCanvas : public CCanvas {
public:
    void FillRect(const Rect& r, uint32_t color) override { calls.push_back(text("fill", r, color)); }
    void DrawBorder(const Rect& r, uint32_t edge, uint32_t flags) override
    {
        // Both numbers share one hex value, the edge in the high half and the flags in the low 16
        // bits: edge 0xa with flags 0x200f reads a200f.
        calls.push_back(text("edge", r, edge * 0x10000 + flags));
    }
    void DrawSolidBorder(const Rect& r, uint32_t color) override { calls.push_back(text("frame", r, color)); }
    void DrawFocusRect(const Rect& r) override { calls.push_back(text("focus", r, 0)); }
    void DrawEllipse(const Rect& r) override { calls.push_back(text("ellipse", r, 0)); }
    void LineTo(int32_t x, int32_t y) override
    {
        calls.push_back(text("line", Rect{m_pointX, m_pointY, x, y}, GetPen() ? GetPen()->width : 0));
        CCanvas::LineTo(x, y);
    }
    void DrawPolygon(const Java::Point* points, int32_t count) override
    {
        // Built by hand, as the number of points varies and the fixed buffer of text() would cut a
        // long list.
        std::string line = "polygon";
        for (int32_t i = 0; i < count; ++i)
            line += " " + std::to_string(points[i].x) + "," + std::to_string(points[i].y);
        // A polygon logs the pen's style, not its width as a line does; 9 stands for no pen at
        // all.
        calls.push_back(line + " pen " + std::to_string(GetPen() ? GetPen()->style : 9));
    }
    void DrawText(const char* s, int32_t, Rect& r, uint32_t flags) override
    {
        // The text becomes part of the call's name and the length argument is left out, so "text
        // item 2,0,50,16 20" shows the rectangle and the flags only.
        calls.push_back(text((std::string("text ") + s).c_str(), r, flags));
    }
    void SetTextColor(uint32_t color) override { calls.push_back(text("textcolor", Rect{}, color)); }
    void DrawControlGlyph(Rect& r, uint32_t kind, uint32_t state) override
    {
        // Packed as for the edges: 30200 is kind 3 with state 0x200.
        calls.push_back(text("glyph", r, kind * 0x10000 + state));
    }
    std::vector<std::string> calls;
};

using Paint = std::function<void(const CControlPainter&, CCanvas*)>;

// The painter is held by reference, so it must outlive the test run; the skinned ones below are
// function statics for that reason. The calls must match in full and in order, and an empty list
// means that nothing may be drawn.
struct PaintCase {
    const char* name;
    const CControlPainter& painter;
    Paint paint;
    std::vector<std::string> calls;
};

// 13 x 13, the size GetCheckMarkSize gives without a skin, so the mark fills the rectangle
// exactly.
const Rect kMark{10, 20, 23, 33};

// Only the first flag varies. The second stays false, which gives the square mark; the option case
// sets it and builds its own CheckState.
void checkMark(const CControlPainter& painter, CCanvas* canvas, const Rect& r, bool on)
{
    painter.PaintCheckMark(canvas, r, CheckState{on, false, true, false, false});
}

// Paints a group box's frame of 100 x 50 at (0, 0) and writes down where the caption goes.
Paint groupFrame(GroupFrame frame)
{
    // The frame is captured by value, since the parameter is gone by the time the test runs the
    // function. The cast holds because PainterTest passes nothing but a RecordingCanvas.
    return [frame](const CControlPainter& painter, CCanvas* canvas) {
        // The expected lines follow from the caption: a font height of 13 puts the top line at y
        // 5, and a caption 30 wide at x 9 breaks it from x 6 to x 40. With a width of 95 the gap
        // would reach past the right line at x 98, so the piece to the right of the caption is
        // left out. Without a caption the top line lies at y 0 and runs unbroken back to x 6.
        const Java::Point at = painter.PaintGroupFrame(canvas, Rect{0, 0, 100, 50}, frame);
        static_cast<RecordingCanvas*>(canvas)->calls.push_back(text("caption", Rect{at.x, at.y, 0, 0}, 0));
    };
}

// A group box skin whose caption sits in a box of a single line, at the skin's offsets and alignment.
const CSkinnedPainter& groupSkinned(uint16_t alignment, uint16_t left, uint16_t top)
{
    // One skin and one painter serve all calls, and gtest builds the whole table before the first
    // test runs. A call with other arguments would therefore change the skin under the earlier
    // cases too; cases with different offsets need a skin of their own.
    static CSkinGroupBox skin;
    if (!skin.m_captionSkin)
        skin.m_captionSkin = new CSkinControl(kSkinGroupCaptionType);
    // Border style 1 is the one-pixel line in m_lineColor, logged as "frame ... ff". For a caption
    // of 30 x 12 at offset 9,0 the line and the 3-pixel margin add 4 on each side: the box is
    // 9,0,47,20 and the text starts at 13,4.
    skin.m_captionSkin->m_borderStyle = 1;
    skin.m_captionSkin->m_lineColor = 0xFF;
    skin.m_captionAlignment = alignment;
    skin.m_captionLeft = left;
    skin.m_captionTop = top;
    static const CSkinnedPainter painter(&skin);
    return painter;
}

// Paints a face of 40 x 20 at (0, 0) and writes down what it leaves to the control.
Paint face(ButtonFace look)
{
    // The painter shrinks r in place, so "inside" shows the rectangle after the call, while the
    // content rectangle comes back in the result.
    return [look](const CControlPainter& painter, CCanvas* canvas) {
        Rect r{0, 0, 40, 20};
        // The two flags are packed as hex digits, so 11 means that both are set. A raised plain
        // face leaves 2,2,38,18 inside its edge and content one pixel further in, 3,3,37,17. The
        // pressed print face has the same inside, but its content starts at 5,3 and keeps the
        // right and bottom at 38,18.
        const ButtonFacePaint left = painter.PaintButtonFace(canvas, r, look);
        static_cast<RecordingCanvas*>(canvas)->calls.push_back(
            text("inside", r, left.fillInside * 0x10 + left.focusMark));
        static_cast<RecordingCanvas*>(canvas)->calls.push_back(text("content", left.content, 0));
    };
}

// Paints a border around 40 x 20 at (0, 0) and writes down the inside it leaves.
Paint border(ControlBorder look)
{
    // As with the face, r is changed by the call: a line takes one pixel from each side, a raised
    // or sunken edge takes two, and style 0 leaves 0,0,40,20 as it was.
    return [look](const CControlPainter& painter, CCanvas* canvas) {
        Rect r{0, 0, 40, 20};
        painter.PaintControlBorder(canvas, r, look);
        static_cast<RecordingCanvas*>(canvas)->calls.push_back(text("inside", r, 0));
    };
}

// One test body serves every look; a new look or state needs only another PaintCase.
class PainterTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PainterTest, DrawsTheState)
{
    // A fresh canvas for each case, so the log starts empty and no pen is set.
    RecordingCanvas canvas;
    GetParam().paint(GetParam().painter, &canvas);
    EXPECT_EQ(canvas.calls, GetParam().calls);
    // A painter that selects a pen has to put the previous one back. A pen left behind would show
    // up in whatever the control draws next.
    EXPECT_EQ(canvas.GetPen(), nullptr) << "the canvas's pen is left as it was";
}

// Static, because the skinned painter below is built on its address and the choice test uses the
// same object.
const CSkinControl& buttonSkinWithoutPictures()
{
    static const CSkinButton skin;
    return skin;
}

// With no picture to draw, this painter has to log exactly what the plain one does; its face and
// check cases repeat the plain expectations word for word.
const CSkinnedPainter& skinnedWithoutPictures()
{
    static const CSkinnedPainter painter(&buttonSkinWithoutPictures());
    return painter;
}

// A skin type of its own, as the progress fill is asked of a progress bar skin and not of a
// button's.
const CSkinnedPainter& progressSkinnedWithoutBar()
{
    static const CSkinProgressBar skin;
    static const CSkinnedPainter painter(&skin);
    return painter;
}

// Each entry is name, painter, painting function and expected log. The name becomes the end of the
// test's name through the lambda at the bottom, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Looks, PainterTest,
    ::testing::Values(
        PaintCase{"PlainCheckOff", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) { checkMark(p, c, kMark, false); },
                  {"fill 10,20,23,33 ffffff", "edge 10,20,23,33 a000f"}},
        // The tick: a two-pixel pen from the left third down to the bottom and up to the right.
        PaintCase{"PlainCheckOn", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) { checkMark(p, c, kMark, true); },
                  {"fill 10,20,23,33 ffffff", "edge 10,20,23,33 a000f", "line 13,26,15,29 2",
                   "line 15,29,20,23 2"}},
        // A lower rectangle keeps the mark square and at the left.
        PaintCase{"PlainCheckInLowRect", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) { checkMark(p, c, Rect{0, 0, 20, 9}, true); },
                  {"fill 0,0,9,9 ffffff", "edge 0,0,9,9 a000f", "line 3,4,3,5 2", "line 3,5,6,3 2"}},
        PaintCase{"PlainOptionOn", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // The second flag makes the mark round. The dot lies 4 pixels inside the
                      // ring on each side, which leaves 5 x 5 of the 13 x 13.
                      p.PaintCheckMark(c, kMark, CheckState{true, true, true, false, false});
                  },
                  {"ellipse 10,20,23,33 0", "ellipse 14,24,19,29 0"}},
        PaintCase{"PrintCheckOn", PrintPainter(),
                  [](const CControlPainter& p, CCanvas* c) { checkMark(p, c, kMark, true); },
                  {"frame 10,20,23,33 0", "line 10,20,23,33 0", "line 22,20,9,33 0"}},
        PaintCase{"PrintCheckOff", PrintPainter(),
                  [](const CControlPainter& p, CCanvas* c) { checkMark(p, c, kMark, false); },
                  {"frame 10,20,23,33 0"}},
        PaintCase{"PlainFaceRaised", PlainPainter(), face(ButtonFace{}),
                  {"edge 0,0,40,20 5000f", "inside 2,2,38,18 11", "content 3,3,37,17 0"}},
        // The frame of the focused or default button takes the place of the inner margin.
        PaintCase{"PlainFaceFramedDown", PlainPainter(),
                  face(ButtonFace{true, false, true, false, true, true}),
                  {"frame 0,0,40,20 0", "edge 1,1,39,19 a000f", "inside 3,3,37,17 11", "content 6,4,37,17 0"}},
        PaintCase{"PrintFaceDown", PrintPainter(), face(ButtonFace{true, false, true, false, false, false}),
                  {"edge 0,0,40,20 a000f", "inside 2,2,38,18 11", "content 5,3,38,18 0"}},
        PaintCase{"SkinWithoutPicturesFaceIsPlain", skinnedWithoutPictures(), face(ButtonFace{}),
                  {"edge 0,0,40,20 5000f", "inside 2,2,38,18 11", "content 3,3,37,17 0"}},
        PaintCase{"SkinWithoutPicturesCheckIsPlain", skinnedWithoutPictures(),
                  [](const CControlPainter& p, CCanvas* c) { checkMark(p, c, kMark, false); },
                  {"fill 10,20,23,33 ffffff", "edge 10,20,23,33 a000f"}},
        PaintCase{"PlainArrowDownPressed", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // Pressed shows in the edge alone, a000f for 5000f. The triangle stays
                      // centred on 8,8: its base runs from x 5 to 11 at y 7 and its tip is at y 9.
                      p.PaintArrow(c, Rect{0, 0, 16, 16}, ArrowState{ArrowDirection::Down, true, true, false});
                  },
                  {"fill 0,0,16,16 8000000f", "edge 0,0,16,16 a000f", "polygon 5,7 11,7 8,9 pen 5"}},
        PaintCase{"PlainArrowLeft", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // The same triangle turned: the base runs from y 5 to 11 at x 9 and the tip
                      // is at x 7.
                      p.PaintArrow(c, Rect{0, 0, 16, 16}, ArrowState{ArrowDirection::Left, true, false, false});
                  },
                  {"fill 0,0,16,16 8000000f", "edge 0,0,16,16 5000f", "polygon 9,5 9,11 7,8 pen 5"}},
        // On paper the arrow is the print surface's own glyph.
        PaintCase{"PrintArrowUpPressed", PrintPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // No fill, edge or polygon may appear here; the single glyph call carries
                      // both the direction and the pressed state.
                      p.PaintArrow(c, Rect{0, 0, 16, 16}, ArrowState{ArrowDirection::Up, true, true, false});
                  },
                  {"glyph 0,0,16,16 30200"}},
        PaintCase{"PrintArrowRight", PrintPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      p.PaintArrow(c, Rect{0, 0, 16, 16}, ArrowState{ArrowDirection::Right, false, false, false});
                  },
                  {"glyph 0,0,16,16 30003"}},
        PaintCase{"PlainSelectedFocusedItem", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // PaintListItem returns the text colour to use, and the case hands it on as
                      // a control would. The selection replaces both colours passed in: neither
                      // 0xFFFFFF nor 0 is in the log, but 8000000d for the fill and 8000000e for
                      // the text.
                      const uint32_t fore =
                          p.PaintListItem(c, Rect{0, 0, 50, 16}, ListItemState{true, true, true, 0xFFFFFF, 0});
                      p.PaintItemText(c, Rect{2, 0, 50, 16}, ItemText{"item", nullptr, fore, 0x20});
                  },
                  {"fill 0,0,50,16 8000000d", "focus 0,0,50,16 0", "textcolor 0,0,0,0 8000000e",
                   "text item 2,0,50,16 20"}},
        PaintCase{"PlainEmptyTextDrawsNothing", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // Not even the text colour may be set for an empty text.
                      p.PaintItemText(c, Rect{0, 0, 50, 16}, ItemText{"", nullptr, 0, 0});
                  },
                  {}},
        PaintCase{"PlainProgressFillIsTheBarsColour", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) { p.PaintProgressFill(c, Rect{0, 0, 30, 10}, 0xFF); },
                  {"fill 0,0,30,10 ff"}},
        PaintCase{"SkinWithoutBarFillsPlain", progressSkinnedWithoutBar(),
                  [](const CControlPainter& p, CCanvas* c) { p.PaintProgressFill(c, Rect{0, 0, 30, 10}, 0xFF); },
                  {"fill 0,0,30,10 ff"}},
        // A control's border: the line of its colour inside one pixel, the edges inside two, none for 0.
        PaintCase{"PlainBorderLine", PlainPainter(), border(ControlBorder{1, 0xFF}),
                  {"frame 0,0,40,20 ff", "inside 1,1,39,19 0"}},
        PaintCase{"PlainBorderSunken", PlainPainter(), border(ControlBorder{2, 0}),
                  {"edge 0,0,40,20 a200f", "inside 2,2,38,18 0"}},
        PaintCase{"PlainBorderRaised", PlainPainter(), border(ControlBorder{3, 0}),
                  {"edge 0,0,40,20 5200f", "inside 2,2,38,18 0"}},
        PaintCase{"PlainNoBorder", PlainPainter(), border(ControlBorder{0, 0}), {"inside 0,0,40,20 0"}},
        PaintCase{"PrintBorderIsPlain", PrintPainter(), border(ControlBorder{2, 0}),
                  {"edge 0,0,40,20 a200f", "inside 2,2,38,18 0"}},
        PaintCase{"PlainHasNoBackground", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      p.PaintControlBackground(c, Rect{0, 0, 40, 20}, ControlBackground{0, 0, true});
                  },
                  {}},
        PaintCase{"SkinWithoutPicturesHasNoBackground", skinnedWithoutPictures(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // The values 3 and 4 differ from the plain case on purpose of no effect:
                      // without a picture nothing is logged either way.
                      p.PaintControlBackground(c, Rect{0, 0, 40, 20}, ControlBackground{3, 4, true});
                  },
                  {}},
        PaintCase{"PlainHeaderCellPressed", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // Passed by reference and shrunk by the two pixels of the edge, from
                      // 0,0,60,18 to 2,2,58,16.
                      Rect r{0, 0, 60, 18};
                      p.PaintHeaderCell(c, r, HeaderCellState{true, false});
                      static_cast<RecordingCanvas*>(c)->calls.push_back(text("inside", r, 0));
                  },
                  {"fill 0,0,60,18 8000000f", "edge 0,0,60,18 a000f", "inside 2,2,58,16 0"}},
        PaintCase{"PlainGroupFrameNone", PlainPainter(), groupFrame(GroupFrame{.captionWidth = 30, .fontHeight = 13}),
                  {"caption 9,0,0,0 0"}},
        PaintCase{"PlainGroupFrameSingleWithoutCaption", PlainPainter(), groupFrame(GroupFrame{.borderStyle = 1}),
                  {"line 6,0,0,0 1", "line 0,0,0,48 1", "line 0,48,98,48 1", "line 98,48,98,0 1", "line 98,0,6,0 1",
                   "caption 9,0,0,0 0"}},
        // The shadow frame, then the highlight one pixel inside it, both broken for the caption.
        PaintCase{"PlainGroupFrameEtchedWithCaption", PlainPainter(),
                  groupFrame(GroupFrame{.borderStyle = 2, .captionWidth = 30, .fontHeight = 13}),
                  {"line 6,5,0,5 1", "line 0,5,0,48 1", "line 0,48,98,48 1", "line 98,48,98,5 1", "line 98,5,40,5 1",
                   "line 6,6,1,6 1", "line 1,6,1,48 1", "line 0,49,99,49 1", "line 99,49,99,4 1", "line 97,6,40,6 1",
                   "caption 9,0,0,0 0"}},
        PaintCase{"PlainGroupFrameCaptionWiderThanTheBox", PlainPainter(),
                  groupFrame(GroupFrame{.borderStyle = 1, .captionWidth = 95, .fontHeight = 13}),
                  {"line 6,5,0,5 1", "line 0,5,0,48 1", "line 0,48,98,48 1", "line 98,48,98,5 1",
                   "caption 9,0,0,0 0"}},
        PaintCase{"PlainFrameLineAndSolidBand", PlainPainter(),
                  [](const CControlPainter& p, CCanvas* c) {
                      // The line takes one pixel, leaving 1,1,19,9. The band of 2 is four fills:
                      // top and bottom run the full width and own the corners, the sides fill only
                      // y 3 to 7, so no pixel is painted twice. What remains is 3,3,17,7. The
                      // outer width of 4 takes no room, as its bevel has no kind.
                      Rect r{0, 0, 20, 10};
                      p.PaintFrameBevels(c, r, FrameBevels{.borderStyle = 1, .singleColor = 0xFF, .outerWidth = 4,
                                                           .inner = 1, .boundaryWidth = 2, .boundary = 0x33});
                      static_cast<RecordingCanvas*>(c)->calls.push_back(text("inside", r, 0));
                  },
                  // The bevels of kind 0 or width 0 are left out; the band goes round the inside of the line.
                  {"frame 0,0,20,10 ff", "fill 1,1,19,3 33", "fill 1,3,3,7 33", "fill 17,3,19,7 33",
                   "fill 1,7,19,9 33", "inside 3,3,17,7 0"}},
        // The box grows by its line and 3 pixels on each side; the text starts inside both.
        PaintCase{"SkinnedGroupCaptionInALineBox", groupSkinned(0, 9, 0),
                  groupFrame(GroupFrame{.borderStyle = 1, .captionWidth = 30, .captionHeight = 12, .fontHeight = 13}),
                  {"frame 9,0,47,20 ff", "caption 13,4,0,0 0"}},
        // A dialog's box keeps the plain place and no box, whatever the skin says.
        PaintCase{"SkinnedGroupCaptionOfADialogBox", groupSkinned(0, 9, 0),
                  groupFrame(GroupFrame{.borderStyle = 1, .captionWidth = 30, .captionHeight = 12, .fontHeight = 13,
                                        .dialogItem = true}),
                  {"caption 9,0,0,0 0"}},
        PaintCase{"PrintGroupFrameIsTheSameLines", PrintPainter(), groupFrame(GroupFrame{.borderStyle = 1}),
                  {"line 6,0,0,0 1", "line 0,0,0,48 1", "line 0,48,98,48 1", "line 98,48,98,0 1", "line 98,0,6,0 1",
                   "caption 9,0,0,0 0"}}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

// The box is 200 x 100 at 10,20 and the caption 40 x 16, which leaves 160 x 84 free. Left captions
// start at x 10, right ones at 170 and centred ones at 90; top, middle and bottom are y 20, 62 and
// 104. The offset is added to that: bottom right with -10,-4 gives 160,100.
TEST(GroupCaptionTest, TheCaptionBoxStandsByItsAlignmentAndKeepsInsideTheBox)
{
    // An offset that would leave the box is not applied in part. On the left, both 200 and -5 give
    // x 10, and on the right, 5 gives 170. The centred caption with -100 would start at -10 and is
    // expected at the right limit, 170.
    struct Case {
        const char* what;
        int32_t offsetX, offsetY;
        uint16_t alignment;
        Rect placed;
    } cases[] = {
        {"top left at the offsets", 9, 2, 0, {19, 22, 59, 38}},
        {"left, an offset past the free space", 200, 0, 0, {10, 20, 50, 36}},
        {"left, a negative offset", -5, 0, 2, {10, 104, 50, 120}},
        {"middle left", 9, 0, 1, {19, 62, 59, 78}},
        {"top right", 0, 0, 3, {170, 20, 210, 36}},
        {"top right, an offset past the edge", 5, 0, 3, {170, 20, 210, 36}},
        {"bottom right, inward", -10, -4, 5, {160, 100, 200, 116}},
        {"top centre", 0, 0, 6, {90, 20, 130, 36}},
        {"middle centre, an offset outside", -100, 0, 7, {170, 62, 210, 78}},
        {"bottom centre", 4, 0, 8, {94, 104, 134, 120}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, since the EXPECT checks let the loop go on to the next one.
        SCOPED_TRACE(c.what);
        const Rect placed = PlaceGroupCaption(Rect{10, 20, 210, 120}, 40, 16, c.offsetX, c.offsetY, c.alignment);
        EXPECT_EQ(placed.left, c.placed.left);
        EXPECT_EQ(placed.top, c.placed.top);
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
}

// The addresses are compared, not the drawing: the plain and the print painter are single shared
// objects, so the same address means the same look.
TEST(PainterChoiceTest, PrintingWinsOverTheSkinAndNoSkinIsPlain)
{
    const CSkinControl* skin = &buttonSkinWithoutPictures();
    EXPECT_EQ(&*CControlPainterChoice(nullptr, false), &PlainPainter());
    EXPECT_EQ(&*CControlPainterChoice(nullptr, true), &PrintPainter());
    EXPECT_EQ(&*CControlPainterChoice(skin, true), &PrintPainter());
    // Here only the other two painters are ruled out; that the skinned one falls back to the plain
    // look is left to the case table.
    const CControlPainterChoice skinned(skin, false);
    EXPECT_NE(&*skinned, &PlainPainter());
    EXPECT_NE(&*skinned, &PrintPainter());
}

TEST(PainterChoiceTest, MarkSizeIsTheSkinPictureOrThirteen)
{
    // Zero at first, so that 13 can only come from the call.
    int32_t width = 0;
    int32_t height = 0;
    CControlPainterChoice(nullptr, false)->GetCheckMarkSize(CheckState{}, width, height);
    EXPECT_EQ(width, 13);
    EXPECT_EQ(height, 13);
    const CSkinCheckBox skin;
    CControlPainterChoice(&skin, false)->GetCheckMarkSize(CheckState{}, width, height);
    EXPECT_EQ(width, 13) << "a check skin without a picture keeps the plain size";
}

} // namespace
