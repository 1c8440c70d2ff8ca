// The frame and the status line: one class whose flag decides type, record layout and defaults; the own
// border that the client area leaves out; the properties' ranges; and the answers the aligner asks.
#include "ControlClassTestSupport.h"

#include "control/CFrame.h"
#include "control/CLabel.h"
#include "guiObjects/CCanvas.h"

namespace {

using FrameTest = ControlClassTest;

// The class part of the frame (116 bytes) or the status line (112), every byte field given the value.
std::vector<FormField> framePart(bool frame, const std::vector<std::pair<uint32_t, uint32_t>>& bytes)
{
    // The three colours stand at the same offsets in both layouts. The byte fields do not, so
    // callers must give offsets of the layout they load.
    std::vector<FormField> fields = {{90, 4, 0x11}, {94, 4, 0x22}, {98, 4, 0x33}};
    for (const auto& [at, value] : bytes)
        fields.push_back({at, 1, value});
    (void)frame;
    return fields;
}

// Checks what the constructor alone sets, before a record is loaded. Both flavours share the
// background colour and border style 1; the rest depends on the flag.
TEST_F(FrameTest, TheFlagDecidesTypeSizeAndDefaults)
{
    struct Case {
        bool frame;
        uint32_t type, size, fore;
        uint8_t alignContainer, innerWidth, boundaryBrush;
        bool autoSize;
    } cases[] = {
        {true, 7, 116, 0x80000008, 0, 4, 1, false},
        {false, 17, 112, 0x80000012, 2, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CFrame frame(c.frame);
        EXPECT_EQ(frame.GetType(), c.type);
        EXPECT_EQ(frame.GetDefinitionSize(), c.size);
        EXPECT_EQ(frame.GetDefaultForeColor(), c.fore);
        EXPECT_EQ(frame.GetDefaultBackColor(), 0x8000000Fu);
        EXPECT_EQ(frame.GetAlignContainer(), c.alignContainer);
        EXPECT_EQ(frame.GetBevelInnerWidth(), c.innerWidth);
        EXPECT_EQ(frame.GetBoundaryBrush(), c.boundaryBrush);
        EXPECT_EQ(frame.IsAutoSize(), c.autoSize);
        EXPECT_EQ(frame.GetBorderStyle(), 1);
        EXPECT_EQ(frame.OnNcHitTest(3, 3), 1);
    }
}

// Values that occur once in a record show where a field is read. The caption alignment is the 4 at
// 106 in the frame but the 8 at 102 in the status line, and the outer bevel's width is the 6 at
// 110 against the 9 at 107. The status line's container code of 2 equals its constructor's
// default.
TEST_F(FrameTest, EachFlavourReadsItsOwnRecordLayout)
{
    struct Case {
        const char* what;
        uint8_t type;
        uint32_t size;
        std::vector<std::pair<uint32_t, uint32_t>> bytes;
        uint8_t alignment, alignChildren, alignContainer, inner, innerWidth, outer, outerWidth, brush, boundary;
        bool clip, transparent, wordWrap, autoSize;
    } cases[] = {
        {"frame", 7, 116,
            {{104, 1}, {105, 3}, {106, 4}, {107, 2}, {108, 5}, {109, 1}, {110, 6}, {111, 0}, {112, 7}, {113, 1},
                {114, 1}, {115, 0}},
            4, 1, 3, 2, 5, 1, 6, 0, 7, true, true, false, false},
        {"status line", 17, 112,
            {{102, 8}, {103, 0}, {104, 2}, {105, 3}, {106, 1}, {107, 9}, {108, 1}, {109, 2}, {110, 1}, {111, 1}},
            8, 0, 2, 2, 3, 1, 9, 1, 2, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CForm* loaded = Load({ClassRecord(c.type, c.size, framePart(c.type == 7, c.bytes), ControlCommonValues("", "f"))});
        // Casts the form's control to the class under test, so both record types must have
        // produced a CFrame.
        auto* frame = Only<CFrame>(loaded);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetBevelColor(), 0x11u);
        EXPECT_EQ(frame->GetBevelShadowColor(), 0x22u);
        EXPECT_EQ(frame->GetBoundaryColor(), 0x33u);
        EXPECT_EQ(frame->GetCaptionAlignment(), c.alignment);
        EXPECT_EQ(frame->GetAlignChildren(), c.alignChildren);
        EXPECT_EQ(frame->GetAlignContainer(), c.alignContainer);
        EXPECT_EQ(frame->GetBevelInner(), c.inner);
        EXPECT_EQ(frame->GetBevelInnerWidth(), c.innerWidth);
        EXPECT_EQ(frame->GetBevelOuter(), c.outer);
        EXPECT_EQ(frame->GetBevelOuterWidth(), c.outerWidth);
        EXPECT_EQ(frame->GetBoundaryBrush(), c.brush);
        EXPECT_EQ(frame->GetBoundaryWidth(), c.boundary);
        EXPECT_EQ(frame->GetClipControls(), c.clip);
        EXPECT_EQ(frame->IsTransparent(), c.transparent);
        EXPECT_EQ(frame->IsWordWrap(), c.wordWrap);
        EXPECT_EQ(frame->IsAutoSize(), c.autoSize);
    }
    // The status line's record is shorter than the frame's: a frame cut there is refused.
    Load({ClassRecord(7, 112, {}, {})}, VR_SERVER_RECORD_CUT);
}

// The border is the inner bevel's width if that bevel is set, plus the outer one's if set, plus
// the band's width. The record gives 4 + 4 + 4 = 12. With the outer bevel off its width of 50 is
// ignored and 8 remains, while brush 0 takes nothing from the band.
TEST_F(FrameTest, TheOwnBorderCountsOnlyTheBevelsThatAreSet)
{
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, int32_t>> settings;
        int32_t border;
    } cases[] = {
        {"the frame's defaults", {}, 12},
        {"no outer bevel with a width of 50", {{704, 0}, {705, 50}}, 8},
        {"a solid band still counts", {{707, 0}}, 12},
        {"nothing but the band", {{702, 0}, {704, 0}, {709, 3}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrame frame(true);
        // Bytes 107 and 108 are the inner bevel and its width, 109 and 110 the outer one, 111 and
        // 112 the band's brush and width. Properties 702, 704, 705, 707 and 709 then change some
        // of them case by case.
        Bytes record = ClassRecord(7, 116,
            framePart(true, {{107, 1}, {108, 4}, {109, 2}, {110, 4}, {111, 1}, {112, 4}}), ControlCommonValues("", "f"));
        ASSERT_EQ(LoadInto(frame, record), 0u);
        for (const auto& [property, value] : c.settings)
            ASSERT_EQ(SetValue(frame, property, IntegerSetting(value)), 0u);
        EXPECT_EQ(frame.OwnBorderWidth(), c.border);
        // The client size is worked out anew from the changed border: 120 - 2 * 12 = 96 for the
        // first case.
        frame.RecalcGeometry();
        // 120 x 30 less the own border on each side (the record gives no line border).
        EXPECT_EQ(frame.GetClientWidth(), 120 - 2 * c.border);
        EXPECT_EQ(frame.GetClientOffsetX(), c.border);
        // The border has to come off a rectangle passed in by a caller just as it comes off the
        // frame's own client area.
        Rect r{0, 0, 100, 100};
        frame.AdjustClientRect(r);
        EXPECT_EQ(r.left, c.border);
    }
}

// The own border is 1 for each bevel and 1 for the band, 3 in all.
TEST_F(FrameTest, AStatusLineIsAsHighAsItsBorderAndContent)
{
    CFrame line(false);
    Bytes record = ClassRecord(17, 112,
        framePart(false, {{103, 0}, {104, 1}, {105, 1}, {106, 2}, {107, 1}, {108, 0}, {109, 1}}),
        ControlCommonValues("", "status"));
    ASSERT_EQ(LoadInto(line, record), 0u);
    EXPECT_EQ(line.OwnBorderWidth(), 3);
    // Property 3 is the border style; a single line adds 1 pixel on each side, outside the own
    // border.
    ASSERT_EQ(SetValue(line, 3, IntegerSetting(1)), 0u);
    line.RecalcGeometry();
    // 2 * (1 + 3) around the client height.
    EXPECT_EQ(line.GetHeight(120), 8 + line.GetClientHeight());
    CFrame frame(true);
    // A frame, unlike the status line, answers with its stored height whatever its border and
    // content are.
    EXPECT_EQ(frame.GetHeight(120), frame.GetHeightField());
}

// The values lie just outside their ranges: 8 for property 700, 50 for 705 and 6 for 713 are
// accepted in other tests, while 9, 51 and 7 are refused here.
TEST_F(FrameTest, AValueOutsideItsRangeChangesNothing)
{
    struct Case {
        uint32_t property;
        int32_t value;
    } cases[] = {{700, 9}, {702, 3}, {703, 51}, {704, -1}, {705, 51}, {707, 2}, {709, 51}, {712, 3}, {713, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        CFrame frame(true);
        // The loaded record leaves the checked fields at 0, so a refused value that was stored all
        // the same would show. A new frame for each case keeps one case from hiding another.
        Bytes record = ClassRecord(7, 116, framePart(true, {}), ControlCommonValues("", "f"));
        ASSERT_EQ(LoadInto(frame, record), 0u);
        EXPECT_EQ(SetValue(frame, c.property, IntegerSetting(c.value)), VR_VALUE_OUT_OF_RANGE);
        EXPECT_EQ(frame.GetCaptionAlignment(), 0);
        EXPECT_EQ(frame.GetBevelInner(), 0);
        EXPECT_EQ(frame.GetAlignContainer(), 0);
    }
    CFrame frame(true);
    // The value 1 is not the trouble here: the property does not take an integer, and the type is
    // refused with a code of its own.
    EXPECT_EQ(SetValue(frame, 710, IntegerSetting(1)), VR_WRONG_PARAM_TYPE);
}

// The dock kind is derived from two properties, and the alignment of the children comes before
// auto size: the second case has both set and answers 10, not 11.
TEST_F(FrameTest, TheAlignerReadsTheFramesCodes)
{
    struct Case {
        const char* what;
        uint8_t alignChildren;
        bool autoSize;
        int32_t dockKind;
    } docks[] = {{"children first", 1, false, 7}, {"children second", 2, true, 10}, {"auto size", 0, true, 11},
                 {"none", 0, false, 0}};
    for (const Case& c : docks) {
        SCOPED_TRACE(c.what);
        CFrame frame(true);
        ASSERT_EQ(SetValue(frame, 714, BooleanSetting(c.autoSize)), 0u);
        ASSERT_EQ(SetValue(frame, 712, IntegerSetting(c.alignChildren)), 0u);
        EXPECT_EQ(frame.GetDockKind(), c.dockKind);
    }
    CFrame frame(true);
    // Alignment 9 and container code 5 are two names for the same side, and setting the first
    // updates the second. Code 3 has no such counterpart, so the container code stays at 5.
    frame.SetAlignment(9);
    EXPECT_EQ(frame.GetAlignContainer(), 5);
    EXPECT_EQ(frame.GetAlignment(), 9);
    EXPECT_TRUE(frame.IsWidthAligned());
    frame.SetAlignment(3);
    EXPECT_EQ(frame.GetAlignContainer(), 5) << "other codes leave it as it was";
}

// Container code 5 also reads as alignment 9 here, the reverse of the way from SetAlignment to the
// container code.
TEST_F(FrameTest, AligningOneFrameAtTheSideTurnsItsSiblingToTheSameSide)
{
    CFrame first(true);
    CFrame second(true);
    for (CFrame* frame : {&first, &second}) {
        Bytes record = ClassRecord(7, 116, framePart(true, {}), ControlCommonValues("", "f"));
        ASSERT_EQ(LoadInto(*frame, record), 0u);
    }
    // The second frame must already hold 6 when the first one takes 5; that is what gives the
    // first something to turn.
    ASSERT_EQ(SetValue(second, 713, IntegerSetting(6)), 0u);
    ASSERT_EQ(SetValue(first, 713, IntegerSetting(5)), 0u);
    EXPECT_EQ(second.GetAlignContainer(), 5);
    EXPECT_EQ(first.GetAlignment(), 9);
    EXPECT_EQ(second.GetAlignment(), 9);
}

// Both frames must be aligned to share anything. Two single lines share 1 pixel, even with a band
// of 4. Without lines and outer bevels the smaller band counts, here the 2 of the second frame. A
// line next to no line, or an outer bevel, gives 0.
TEST_F(FrameTest, AdjacentFramesShareTheBorderTheyHaveInCommon)
{
    struct Case {
        const char* what;
        uint8_t containerA, containerB, styleA, styleB, outerB, widthB;
        int32_t shared;
    } cases[] = {
        {"both single lines", 1, 2, 1, 1, 0, 4, 1},
        {"one not aligned", 0, 2, 1, 1, 0, 4, 0},
        {"bare bands, the smaller", 1, 2, 0, 0, 0, 2, 2},
        {"an outer bevel", 1, 2, 0, 0, 1, 2, 0},
        {"a single line and none", 1, 2, 1, 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrame a(true);
        CFrame b(true);
        ASSERT_EQ(SetValue(a, 713, IntegerSetting(c.containerA)), 0u);
        ASSERT_EQ(SetValue(b, 713, IntegerSetting(c.containerB)), 0u);
        ASSERT_EQ(SetValue(a, 3, IntegerSetting(c.styleA)), 0u);
        ASSERT_EQ(SetValue(b, 3, IntegerSetting(c.styleB)), 0u);
        // The first frame's outer bevel is cleared in each case, so that only the second one's
        // decides between the bare bands and the bevel.
        ASSERT_EQ(SetValue(a, 704, IntegerSetting(0)), 0u);
        ASSERT_EQ(SetValue(b, 704, IntegerSetting(c.outerB)), 0u);
        ASSERT_EQ(SetValue(b, 709, IntegerSetting(c.widthB)), 0u);
        EXPECT_EQ(a.GetSharedBorderWidth(&b), c.shared);
    }
}

// A canvas that keeps where each text went and with which format.
class TextCanvas : public CCanvas {
public:
    // Draws nothing and leaves the rectangle as it was. Only the last call's place and format are
    // kept, so a test must check the count before it relies on them.
    void DrawText(const char*, int32_t, Rect& r, uint32_t flags) override
    {
        where = r;
        format = flags;
        ++drawn;
    }
    Rect where{};
    uint32_t format = 0;
    int drawn = 0;
};

// The alignment codes run in groups of three: 0 to 2 left, 3 to 5 right, 6 to 8 centred. The
// format shows the group in its low bits: 0x112 is no clipping (0x100), word break (0x10) and
// right (2).
TEST_F(FrameTest, TheCaptionStandsInOneOfNinePlaces)
{
    // Without the Java kit the caption measures as large as its room, so it fits and is drawn unclipped;
    // the height it is moved by is read from the screen.
    struct Case {
        uint8_t alignment;
        uint32_t format;
    } cases[] = {{0, 0x110}, {1, 0x110}, {2, 0x110}, {3, 0x112}, {4, 0x112},
                 {5, 0x112}, {6, 0x111}, {7, 0x111}, {8, 0x111}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        CFrame frame(true);
        frame.SetText("Notes");
        ASSERT_EQ(SetValue(frame, 700, IntegerSetting(c.alignment)), 0u);
        TextCanvas canvas;
        frame.Paint(&canvas, Rect{0, 0, 200, 100}, Rect{0, 0, 200, 100}, 0);
        // Exactly one call, or the place and format read below could belong to another text.
        ASSERT_EQ(canvas.drawn, 1);
        EXPECT_EQ(canvas.format, c.format);
        EXPECT_EQ(canvas.where.left, 1) << "one pixel in from the left";
    }
    // This frame never gets a text, so Paint must not reach DrawText.
    CFrame empty(true);
    TextCanvas canvas;
    empty.Paint(&canvas, Rect{0, 0, 200, 100}, Rect{0, 0, 200, 100}, 0);
    EXPECT_EQ(canvas.drawn, 0) << "an empty caption draws nothing";
}

// The frame is 120 by 30 and its record gives it no border, so a child of 60 by 20 fits up to left
// 120 - 60 = 60 and top 30 - 20 = 10. A child at 100, 20 is moved back to 60, 10, and negative
// places become 0.
TEST_F(FrameTest, AnAutoSizedFrameMovesItsChildrenBackInside)
{
    CFrame frame(true);
    Bytes record = ClassRecord(7, 116, framePart(true, {}), ControlCommonValues("", "f"));
    ASSERT_EQ(LoadInto(frame, record), 0u);
    struct Case {
        const char* what;
        int32_t left, top;
        bool autoSize;
        int32_t movedLeft, movedTop;
    } cases[] = {
        {"a negative left and top", -10, -5, true, 0, 0},
        {"past the right and bottom", 100, 20, true, 60, 10},
        {"wider than the frame stops at 0", -30, 0, true, 0, 0},
        {"inside stays", 5, 5, true, 5, 5},
        {"without auto size nothing moves", -10, -5, false, -10, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame is shared by the cases, so auto size is set anew each time; the last case
        // needs it off again.
        ASSERT_EQ(SetValue(frame, 714, BooleanSetting(c.autoSize)), 0u);
        // The window deletes itself when it goes.
        auto* child = new CLabel;
        child->SetOwnerForm(form);
        ASSERT_EQ(child->Create(0, "", WS_VISIBLE | 0x40000000, c.left, c.top, 60, 20, &frame), 0u);
        // The children are moved during this call, not when they are created, so the places are
        // read after it.
        frame.ArrangeChildren(Rect{});
        EXPECT_EQ(child->GetLeft(), c.movedLeft);
        EXPECT_EQ(child->GetTop(), c.movedTop);
        // Takes the child off the shared frame before the next case adds its own.
        child->Destroy();
    }
}

} // namespace
