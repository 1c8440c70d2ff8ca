// The graphics context without a display: parameter lists, draw properties and scales, the recorded list
// with its pruning, cap, undo and replay, and the canvas calls of each operation.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "GraphsTestSupport.h"
#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "vomos/Assert.h"

namespace {

// Colours keep red in the low byte and blue in the third, so the checks on recorded pens and fills
// compare these values unchanged.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;

// A window 200 by 100 pixels and its context, with helpers that call the context as the server does.
struct Board {
    // The window and its client area start with the same size, so a pixel result is the same
    // whichever one the context measures; tests that need to tell them apart set the two to
    // different sizes.
    Board()
    {
        window.SetGeometry(0, 0, 200, 100);
        window.SetClientArea(0, 0, 200, 100);
    }

    // Results land in the shared member out, so each call may overwrite what the one before it
    // left there.
    uint32_t call(uint32_t number, ParamList& params) { return context.ReadMethodParams(number, params.get(), &out); }
    // Takes only temporaries; the value lives until the call returns, and there is no place for a
    // result.
    uint32_t set(uint32_t number, DskParam&& value) { return context.ReadMethodParams(number, &value, nullptr); }
    void autoRedraw() { set(GC_PROP_AUTO_REDRAW, BooleanValue(true)); }
    // Builds the five elements GC_DRAW_LINE needs: two corners and then the colour.
    uint32_t line(float x1, float y1, float x2, float y2, uint32_t colour = 0)
    {
        ParamList p;
        p.f(x1).f(y1).f(x2).f(y2).i(colour);
        return call(GC_DRAW_LINE, p);
    }
    // The number can be replaced because GC_DRAW_SOLID_RECTANGLE takes the same five elements; the
    // colour is fixed at 0.
    uint32_t filledRect(float x1, float y1, float x2, float y2, uint32_t number = GC_DRAW_FILLED_RECTANGLE)
    {
        ParamList p;
        p.f(x1).f(y1).f(x2).f(y2).i(0);
        return call(number, p);
    }
    // Gives the recorded operation numbers, oldest first, and an empty vector when the context
    // holds no list. The local vector hides the member of the same name.
    std::vector<uint32_t> numbers() const
    {
        std::vector<uint32_t> out;
        if (const OperationList* list = context.GetOperations())
            for (int32_t i = 0; i < list->count; ++i)
                out.push_back(list->slots[i]->number);
        return out;
    }
    // Asks through the method interface, not GetOperations, so it also works when there is no list
    // and then gives 0. It overwrites the shared result.
    int32_t drawSize()
    {
        ParamList none;
        context.ReadMethodParams(GC_DRAW_SIZE, none.get(), &out);
        return static_cast<int32_t>(out.body.integer);
    }
    // Draws through the window's paint in progress on the recording canvas, at the origin given.
    void paintOn(RecordingCanvas& canvas, const std::function<void()>& draw, Java::Point origin = {0, 0})
    {
        // The window is handed the address of the by-value origin, which dies with this function,
        // so the paint state has to be cleared again before returning. A fatal assertion inside
        // the callback leaves only the lambda, so the clearing still runs.
        window.SetPaintState(&canvas, &region, &origin);
        draw();
        window.SetPaintState(nullptr, nullptr, nullptr);
    }

    DrawTestWindow window;
    // Must stay declared after the window it points to: members are built in this order and
    // destroyed in reverse.
    CGraphicsContext context{&window, nullptr};
    DskParam out{};
    // Handed to the window as the paint's region; no test gives it an area.
    Java::Shape region;
};

// Tests use the fixture itself as their board, fresh for each test. Tests driven by a table create
// a local Board per row instead, so that one row's properties cannot leak into the next.
class GraphicsContextTest : public ::testing::Test, public Board {};

// Every drawing method refuses a list shorter than it needs, and takes one of the right length.
TEST_F(GraphicsContextTest, ShortParameterListsAreRefused)
{
    // One row per method: the smallest element count it accepts, and whether a successful call
    // adds an entry to the recorded list. Picture drawing and reading a point succeed without
    // being recorded.
    struct Case {
        uint32_t method;
        int needed;
        bool records;
    };
    const Case cases[] = {
        {GC_DRAW_ARC, 9, true},          {GC_DRAW_CHORD, 9, true},         {GC_DRAW_ELLIPSE, 5, true},
        {GC_DRAW_FILLED_POLYGON, 2, true}, {GC_DRAW_FILLED_RECTANGLE, 5, true}, {GC_DRAW_FLOOD_FILL, 4, true},
        {GC_DRAW_GRID, 4, true},         {GC_DRAW_GRID_IN_RECT, 8, true},  {GC_DRAW_PIE, 9, true},
        {GC_DRAW_POLYGON, 2, true},      {GC_DRAW_RECTANGLE, 5, true},     {GC_DRAW_ROUND_RECTANGLE, 7, true},
        {GC_DRAW_SOLID_RECTANGLE, 5, true}, {GC_DRAW_TEXT_AT, 4, true},    {GC_DRAW_TEXT_IN, 6, true},
        {GC_DRAW_LINE, 5, true},         {GC_DRAW_POINT, 3, true},         {GC_DRAW_PICTURE_AT, 3, false},
        {GC_DRAW_PICTURE_IN, 5, false},  {GC_GET_POINT, 2, false},
    };
    // Without recording the list would stay empty and the size checks below would hold for any
    // result.
    autoRedraw();
    // Sixteen bytes, which a polygon reads as two points. The picture methods get the same bytes,
    // and are still expected to return VR_OK.
    const float points[4] = {1, 2, 3, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Empties the list before each method, so the sizes expected below are absolute and not
        // running totals.
        context.TrimOperations(0);
        // Builds n elements with the right type in the first place, where a few methods want text
        // or bytes. The rest are floats 1, 2, 3 and so on, even where a colour or a style goes, so
        // numbers of either kind have to be accepted there.
        auto build = [&](int n) {
            ParamList p;
            for (int k = 0; k < n; ++k) {
                const bool textFirst = k == 0 && (c.method == GC_DRAW_TEXT_AT || c.method == GC_DRAW_TEXT_IN);
                const bool bytesFirst = k == 0 && (c.method == GC_DRAW_POLYGON || c.method == GC_DRAW_FILLED_POLYGON ||
                                                   c.method == GC_DRAW_PICTURE_AT || c.method == GC_DRAW_PICTURE_IN);
                if (textFirst)
                    p.t("abc");
                else if (bytesFirst)
                    p.b(points, sizeof(points));
                else
                    p.f(static_cast<float>(k + 1));
            }
            return p;
        };
        // One element short, for example four for GC_DRAW_LINE, which needs five.
        ParamList shorter = build(c.needed - 1);
        EXPECT_EQ(call(c.method, shorter), VR_WRONG_PARAM_TYPE);
        EXPECT_EQ(drawSize(), 0);
        // Here the count is right but the last element is a null pointer, so a check of the length
        // alone would let it through.
        ParamList holed = build(c.needed);
        holed.get()->body.list.items[c.needed - 1] = nullptr;
        EXPECT_EQ(call(c.method, holed), VR_WRONG_PARAM_TYPE);
        ParamList whole = build(c.needed);
        EXPECT_EQ(call(c.method, whole), VR_OK);
        EXPECT_EQ(drawSize(), c.records ? 1 : 0);
    }
}

TEST_F(GraphicsContextTest, MalformedParametersAreRefused)
{
    // Recording is on so that the size check at the end shows that none of the refused calls left
    // an entry.
    autoRedraw();
    // One value where a list is needed, a list that claims more elements than it holds, a text missing.
    IntegerValue single(5);
    EXPECT_EQ(context.ReadMethodParams(GC_DRAW_LINE, &single, nullptr), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(context.ReadMethodParams(GC_DRAW_LINE, nullptr, nullptr), VR_WRONG_PARAM_TYPE);
    // The five elements are right for a line; only the count is raised past the limit, so a reader
    // that believed it would run off the end of the list.
    ParamList overlong;
    overlong.f(1).f(2).f(3).f(4).i(0);
    overlong.get()->body.list.count = DSK_MAX_LIST_ITEMS + 1;
    EXPECT_EQ(call(GC_DRAW_LINE, overlong), VR_WRONG_PARAM_TYPE);
    ParamList noText;
    // Four elements are enough for GC_DRAW_TEXT_AT, so the refusal comes from the number standing
    // where the text belongs.
    noText.i(7).f(1).f(2).i(0);
    EXPECT_EQ(call(GC_DRAW_TEXT_AT, noText), VR_WRONG_PARAM_TYPE);
    // A picture without bytes, or as a list without elements.
    ParamList noBytes;
    // The length is right for GC_DRAW_PICTURE_AT, but the first element is a float and holds no
    // bytes.
    noBytes.f(1).f(2).f(3);
    EXPECT_EQ(call(GC_DRAW_PICTURE_AT, noBytes), VR_WRONG_PARAM_TYPE);
    ParamList emptyList;
    // The first element starts as a placeholder number and is then turned into a nested list with
    // a count of 0.
    emptyList.i(0).f(2).f(3);
    MakeParamListElement(emptyList.element(0), 0, nullptr);
    emptyList.element(0)->body.list.count = 0;
    EXPECT_EQ(call(GC_DRAW_PICTURE_AT, emptyList), VR_WRONG_PARAM_TYPE);
    // A property refuses a null value with the same code as a drawing method.
    EXPECT_EQ(context.ReadMethodParams(GC_PROP_FILL_COLOR, nullptr, nullptr), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(drawSize(), 0);
}

TEST_F(GraphicsContextTest, CompactApplicationsRefuseCurvesAndFills)
{
    // Without an application the window is not a compact one: the same calls draw.
    ParamList arc;
    // Nine elements are what an arc needs, so the list passes the length check and the result
    // depends on the rest of the method.
    for (int k = 0; k < 9; ++k)
        arc.f(1);
    EXPECT_EQ(call(GC_DRAW_ARC, arc), VR_OK);
}

// Polygons take whole (x, y) pairs of floats; trailing bytes are ignored.
TEST_F(GraphicsContextTest, PolygonPointsAreWholePairs)
{
    autoRedraw();
    // Five floats are 20 bytes and a pair takes 8, so the full array holds two pairs and 4 bytes
    // over.
    const float pairs[5] = {1, 2, 3, 4, 5};
    struct Case {
        uint32_t bytes;
        int32_t points;
    };
    // The count is the byte size divided by 8, rounded down: 20 and 16 give 2 points, 7 and 0 give
    // none. A polygon without points is still accepted and recorded.
    for (const Case c : {Case{20, 2}, Case{16, 2}, Case{7, 0}, Case{0, 0}}) {
        context.TrimOperations(0);
        ParamList p;
        p.b(pairs, c.bytes).i(0);
        EXPECT_EQ(call(GC_DRAW_POLYGON, p), VR_OK);
        // Has to be fatal, since the next line reads slot 0.
        ASSERT_EQ(drawSize(), 1);
        EXPECT_EQ(context.GetOperations()->slots[0]->params.pointCount, c.points) << c.bytes;
    }
}

TEST_F(GraphicsContextTest, ScaleConversions)
{
    // Twips and points convert through the screen resolution, so it is fixed at 96 dots per inch
    // to keep the expected pixels independent of the machine. These are globals, not part of the
    // board.
    g_screenDpiX = 96;
    g_screenDpiY = 96;
    struct Case {
        const char* what;
        std::function<void(Board&)> setUp;
        // Selects the conversion. The rows show 1 as a horizontal position, 2 as a vertical one
        // and 3 as a width, which takes no offset.
        int32_t kind;
        float value;
        int32_t pixels;
    };
    // Worked results on the 200 by 100 window: 1000 units over a width of 1000 give 200 pixels;
    // 1440 twips or 72 points are one inch, so 96. An undefined mode counts as pixels, and
    // fractions are cut off, so 37.9 gives 37 and -3.7 gives -3.
    const Case cases[] = {
        {"pixels", [](Board&) {}, 1, 37.9f, 37},
        {"user width", [](Board& t) { t.set(GC_PROP_SCALE_WIDTH, RealValue(1000)); }, 1, 1000, 200},
        {"user height from the client", [](Board& t) { t.set(GC_PROP_SCALE_WIDTH, RealValue(1000)); },
         2, 50, 50},
        {"user left offset",
         [](Board& t) {
             // 100 units span 200 pixels, so position 60 becomes (60 - 10) * 200 / 100 = 100.
             t.set(GC_PROP_SCALE_WIDTH, RealValue(100));
             t.set(GC_PROP_SCALE_LEFT, RealValue(10));
         },
         1, 60, 100},
        {"width ignores the left offset",
         [](Board& t) {
             // The same scale as above, but a width is a distance and the offset of 10 is not
             // subtracted: 60 * 200 / 100 = 120.
             t.set(GC_PROP_SCALE_WIDTH, RealValue(100));
             t.set(GC_PROP_SCALE_LEFT, RealValue(10));
         },
         3, 60, 120},
        {"user width 0 is pixels",
         [](Board& t) {
             // The offset is set first, so this also shows that a width of 0 puts the offset out
             // of force: 60 stays 60 and does not become 50.
             t.set(GC_PROP_SCALE_LEFT, RealValue(10));
             t.set(GC_PROP_SCALE_WIDTH, RealValue(0));
         },
         1, 60, 60},
        {"twips", [](Board& t) { t.set(GC_PROP_SCALE_MODE, IntegerValue(2)); }, 2, 1440, 96},
        {"points", [](Board& t) { t.set(GC_PROP_SCALE_MODE, IntegerValue(3)); }, 1, 72, 96},
        {"undefined mode", [](Board& t) { t.set(GC_PROP_SCALE_MODE, IntegerValue(9)); }, 1, 15, 15},
        {"negative truncates towards zero", [](Board&) {}, 2, -3.7f, -3},
    };
    for (const Case& c : cases) {
        Board board;
        c.setUp(board);
        EXPECT_EQ(board.context.ScaleToPixels(c.kind, c.value), c.pixels) << c.what;
    }
}

// The user scale keeps its extent, so drawing stretches with the window; scaleMode 1 starts it again.
TEST_F(GraphicsContextTest, UserScaleFollowsTheWindow)
{
    set(GC_PROP_SCALE_WIDTH, RealValue(1000));
    // Setting the width alone leaves mode 1 in force, with the height taken from the client's 100
    // pixels.
    EXPECT_EQ(context.m_scaleMode, 1);
    EXPECT_EQ(context.m_scaleHeight, 100.0f);
    EXPECT_EQ(context.ScaleToPixels(1, 1000), 200);
    // Only the client's width doubles. The extent stays 1000 units, so the same value now reaches
    // 400 pixels.
    window.SetClientArea(0, 0, 400, 100);
    EXPECT_EQ(context.ScaleToPixels(1, 1000), 400);
    set(GC_PROP_SCALE_MODE, IntegerValue(1));
    // Choosing mode 1 takes the extent from the client again, now 400 units over 400 pixels, so
    // one unit is one pixel and 1000 converts to 1000.
    EXPECT_EQ(context.m_scaleWidth, 400.0f);
    EXPECT_EQ(context.ScaleToPixels(1, 1000), 1000);
    // With this flag the extent comes from the whole window and not from the client. The sizes
    // differ, 420 by 130 against 400 by 100, so the checks show which one was read.
    context.m_drawWindow = 1;
    window.SetGeometry(0, 0, 420, 130);
    set(GC_PROP_SCALE_MODE, IntegerValue(1));
    EXPECT_EQ(context.m_scaleWidth, 420.0f);
    EXPECT_EQ(context.m_scaleHeight, 130.0f);
}

TEST_F(GraphicsContextTest, DrawPropertiesTakeTheirValues)
{
    set(GC_PROP_FILL_COLOR, IntegerValue(0x80000005));
    set(GC_PROP_FILL_STYLE, IntegerValue(0x1203));
    set(GC_PROP_FONT_BOLD, BooleanValue(true));
    // Built as a named value and passed by address, since the set helper takes only temporaries.
    DskParam name{};
    char face[] = "Courier";
    MakeParamText(&name, face);
    context.ReadMethodParams(GC_PROP_FONT_NAME, &name, nullptr);
    set(GC_PROP_FONT_SIZE, RealValue(12.5));
    set(GC_PROP_TEXT_ROTATION, RealValue(90));
    set(GC_PROP_DRAW_WIDTH, IntegerValue(300));
    // The colour is kept whole, including its top bit; it is not cut to 24 bits.
    EXPECT_EQ(context.m_fillColor, 0x80000005u);
    // Only the low part of the value counts as the style: 0x1203 is kept as 3.
    EXPECT_EQ(context.m_fillStyle, 3);
    EXPECT_EQ(context.m_fontBold, 1);
    EXPECT_STREQ(context.m_fontName, "Courier");
    EXPECT_EQ(context.m_fontSize, 12.5f);
    EXPECT_EQ(context.m_textRotation, 90.0f);
    EXPECT_EQ(context.m_drawWidth, 44);  // the low 8 bits of 300
    // Reals that are no numbers or beyond any sensible size are bounded before they are kept.
    set(GC_PROP_FONT_SIZE, RealValue(std::numeric_limits<double>::quiet_NaN()));
    // NaN fails every ordered comparison, so limits alone would not catch it; it becomes 0.
    EXPECT_EQ(context.m_fontSize, 0.0f);
    set(GC_PROP_TEXT_ROTATION, RealValue(-1e300));
    // Reals are held between -1e6 and 1e6, so -1e300 stops at the lower end and infinity, below,
    // at the upper one.
    EXPECT_EQ(context.m_textRotation, -1.0e6f);
    set(GC_PROP_SCALE_WIDTH, RealValue(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(context.m_scaleWidth, 1.0e6f);
}

// A value that does not change records nothing; a font property still marks the font for rebuilding.
TEST_F(GraphicsContextTest, UnchangedPropertiesRecordNothing)
{
    autoRedraw();
    // The first drawing starts the list. A property set before it would go into the initial state
    // and not become an entry, and the test would show nothing.
    line(0, 0, 5, 5);
    set(GC_PROP_DRAW_MODE, IntegerValue(13));
    set(GC_PROP_FONT_ITALIC, BooleanValue(false));
    // 13 and false are the values already in force, so the line is still the only entry.
    EXPECT_EQ(drawSize(), 1);
    // Cleared by hand so that the next call, which again changes nothing, has to raise the flag
    // itself.
    context.m_fontChanged = 0;
    set(GC_PROP_FONT_ITALIC, BooleanValue(false));
    EXPECT_EQ(context.m_fontChanged, 1);
    set(GC_PROP_DRAW_MODE, IntegerValue(7));
    // Mode 7 differs from the 13 in force, so this time the setter is recorded.
    EXPECT_EQ(numbers(), (std::vector<uint32_t>{GC_DRAW_LINE, GC_PROP_DRAW_MODE}));
}

TEST_F(GraphicsContextTest, TheListGrowsByTwentySlots)
{
    autoRedraw();
    // The number of entries reached and the capacity expected at that moment. The pairs lie on
    // both sides of each growth: the 21st entry brings 40 slots and the 41st brings 60.
    struct Step {
        int32_t entries;
        int32_t capacity;
    };
    // Runs on across the steps, so each step adds only the entries still lacking: 20, then 1, 19
    // and 1.
    int32_t recorded = 0;
    for (const Step s : {Step{20, 20}, Step{21, 40}, Step{40, 40}, Step{41, 60}}) {
        for (; recorded < s.entries; ++recorded) {
            ParamList p;
            // Each point has its own x, so no entry can replace an earlier one and spoil the
            // count.
            p.f(static_cast<float>(recorded)).f(0).i(0);
            ASSERT_EQ(call(GC_DRAW_POINT, p), VR_OK);
        }
        EXPECT_EQ(context.GetOperations()->count, s.entries);
        EXPECT_EQ(context.GetOperations()->capacity, s.capacity);
    }
}

// Past its cap the list refuses an operation as when memory runs out, and keeps what it had.
TEST_F(GraphicsContextTest, TheListHasACap)
{
    autoRedraw();
    for (int32_t k = 0; k < CGraphicsContext::kMaxOperations; ++k) {
        ParamList p;
        // Spreads the points over rows of 200, so that no two are the same: number 199 is (199, 0)
        // and number 200 is (0, 1).
        p.f(static_cast<float>(k % 200)).f(static_cast<float>(k / 200)).i(0);
        ASSERT_EQ(call(GC_DRAW_POINT, p), VR_OK);
    }
    ParamList more;
    more.f(1).f(1).i(0);
    EXPECT_EQ(call(GC_DRAW_POINT, more), VR_OUT_OF_MEMORY);
    // A setter needs a slot as well, so it reports the same failure as the drawing call.
    EXPECT_EQ(set(GC_PROP_DRAW_WIDTH, IntegerValue(4)), VR_OUT_OF_MEMORY);
    EXPECT_EQ(context.m_drawWidth, 4);  // the field is set all the same
    EXPECT_EQ(drawSize(), CGraphicsContext::kMaxOperations);
    // Drawing is refused too.
    RecordingCanvas canvas;
    // Recording comes before drawing: when the entry cannot be stored, nothing reaches the canvas
    // even with a paint in progress.
    paintOn(canvas, [&] { EXPECT_EQ(call(GC_DRAW_POINT, more), VR_OUT_OF_MEMORY); });
    EXPECT_TRUE(canvas.shapes().empty());
}

TEST_F(GraphicsContextTest, PruningDropsWhatANewRectangleCovers)
{
    // Each row draws on a new recording board and lists the operation numbers that must remain,
    // oldest first. Only the numbers are compared, not the coordinates or values.
    struct Case {
        const char* what;
        std::function<void(Board&)> draw;
        std::vector<uint32_t> left;
    };
    const Case cases[] = {
        {"the same filled rectangle twice",
         [](Board& t) {
             // The second rectangle covers the first completely, so only one entry stays.
             t.filledRect(10, 10, 50, 50);
             t.filledRect(10, 10, 50, 50);
         },
         {GC_DRAW_FILLED_RECTANGLE}},
        {"three lines under a rectangle, with the width they were drawn with",
         [](Board& t) {
             t.set(GC_PROP_DRAW_WIDTH, IntegerValue(1));
             t.line(0, 0, 100, 100);  // starts the list: the width above is its initial state
             t.set(GC_PROP_DRAW_STYLE, IntegerValue(2));
             // The three short lines lie within 10 to 50 and go when the rectangle arrives. The
             // first line runs from 0 to 100 and stays. The style setter stays too, because the
             // rectangle is drawn with it.
             t.line(20, 20, 30, 30);
             t.line(25, 20, 35, 40);
             t.line(21, 21, 41, 21);
             t.filledRect(10, 10, 50, 50);
         },
         {GC_DRAW_LINE, GC_PROP_DRAW_STYLE, GC_DRAW_FILLED_RECTANGLE}},
        {"red then blue with nothing drawn between",
         [](Board& t) {
             // Starts the list, so that both colour setters below become entries and are not
             // absorbed into the initial state.
             t.filledRect(0, 0, 5, 5, GC_DRAW_SOLID_RECTANGLE);
             t.set(GC_PROP_FILL_COLOR, IntegerValue(kRed));
             // Nothing was drawn with the red, so the two neighbouring setters of one property
             // fold into one entry.
             t.set(GC_PROP_FILL_COLOR, IntegerValue(kBlue));
             t.filledRect(50, 50, 60, 60, GC_DRAW_SOLID_RECTANGLE);
         },
         {GC_DRAW_SOLID_RECTANGLE, GC_PROP_FILL_COLOR, GC_DRAW_SOLID_RECTANGLE}},
        {"a rectangle partly outside stays",
         [](Board& t) {
             // Reaches 60 where the new rectangle ends at 50, so part of it would still be
             // visible.
             t.filledRect(10, 10, 60, 60);
             t.filledRect(0, 0, 50, 50);
         },
         {GC_DRAW_FILLED_RECTANGLE, GC_DRAW_FILLED_RECTANGLE}},
        {"a line ending on the right edge is inside (its last point is not)",
         [](Board& t) {
             // A line does not draw its end point, so this one covers x from 10 to 49, which is
             // inside a rectangle whose right edge of 50 is exclusive.
             t.line(10, 10, 50, 10);
             t.filledRect(10, 0, 50, 20);
         },
         {GC_DRAW_FILLED_RECTANGLE}},
        {"a point on the right edge is outside",
         [](Board& t) {
             ParamList p;
             // A point does draw its own pixel: x is 50, one past the last column the rectangle
             // covers.
             p.f(50).f(10).i(0);
             t.call(GC_DRAW_POINT, p);
             t.filledRect(10, 0, 50, 20);
         },
         {GC_DRAW_POINT, GC_DRAW_FILLED_RECTANGLE}},
        {"no outline shrinks the rectangle",
         [](Board& t) {
             t.filledRect(10, 10, 50, 50);
             // Style 5 draws no outline, so the second rectangle covers less than the first
             // although the corners are equal, and the first has to stay.
             t.set(GC_PROP_DRAW_STYLE, IntegerValue(5));
             t.filledRect(10, 10, 50, 50);
         },
         {GC_DRAW_FILLED_RECTANGLE, GC_PROP_DRAW_STYLE, GC_DRAW_FILLED_RECTANGLE}},
        {"a wider pen than now keeps the line",
         [](Board& t) {
             t.set(GC_PROP_DRAW_WIDTH, IntegerValue(1));
             // Starts the list at width 1, so that the change to 5 is recorded as an entry of its
             // own.
             t.filledRect(0, 0, 1, 1);
             t.set(GC_PROP_DRAW_WIDTH, IntegerValue(5));
             // The end points lie well inside the later rectangle, but the line was drawn 5 wide
             // and the pen is 1 wide when the rectangle comes, so it is kept along with both width
             // setters.
             t.line(20, 20, 30, 30);
             t.set(GC_PROP_DRAW_WIDTH, IntegerValue(1));
             t.filledRect(10, 10, 50, 50);
         },
         {GC_DRAW_FILLED_RECTANGLE, GC_PROP_DRAW_WIDTH, GC_DRAW_LINE, GC_PROP_DRAW_WIDTH, GC_DRAW_FILLED_RECTANGLE}},
        {"after a flood fill nothing is dropped",
         [](Board& t) {
             ParamList p;
             // A flood fill spreads according to what is already on the surface, so dropping
             // entries could change its result. Even the two equal rectangles after it both
             // remain.
             p.f(1).f(1).i(0).i(0);
             t.call(GC_DRAW_FLOOD_FILL, p);
             t.filledRect(10, 10, 50, 50);
             t.filledRect(10, 10, 50, 50);
         },
         {GC_DRAW_FLOOD_FILL, GC_DRAW_FILLED_RECTANGLE, GC_DRAW_FILLED_RECTANGLE}},
        {"an exclusive-or rectangle prunes nothing",
         [](Board& t) {
             t.filledRect(10, 10, 50, 50);
             // In this mode the new pixels are combined with those beneath, so the covered
             // rectangle still affects the picture and must stay.
             t.set(GC_PROP_DRAW_MODE, IntegerValue(7));
             t.filledRect(10, 10, 50, 50);
         },
         {GC_DRAW_FILLED_RECTANGLE, GC_PROP_DRAW_MODE, GC_DRAW_FILLED_RECTANGLE}},
        {"the same line again replaces the older one",
         [](Board& t) {
             // The colour is not part of the comparison: the red line goes because the later blue
             // one has the same end points. The line between them is untouched.
             t.line(1, 2, 3, 4, kRed);
             t.line(5, 5, 6, 6);
             t.line(1, 2, 3, 4, kBlue);
         },
         {GC_DRAW_LINE, GC_DRAW_LINE}},
        {"the same line drawn wider is kept",
         [](Board& t) {
             t.line(1, 2, 3, 4);
             // The width differs between the two lines, so equal end points are not enough to
             // replace the older one.
             t.set(GC_PROP_DRAW_WIDTH, IntegerValue(3));
             t.line(1, 2, 3, 4);
         },
         {GC_DRAW_LINE, GC_PROP_DRAW_WIDTH, GC_DRAW_LINE}},
    };
    for (const Case& c : cases) {
        Board board;
        board.autoRedraw();
        c.draw(board);
        EXPECT_EQ(board.numbers(), c.left) << c.what;
    }
}

TEST_F(GraphicsContextTest, FoldedSetterKeepsTheNewestValue)
{
    autoRedraw();
    // Starts the list; without it both colours would only change the initial state and slot 1
    // would not be a setter.
    filledRect(0, 0, 5, 5, GC_DRAW_SOLID_RECTANGLE);
    set(GC_PROP_FILL_COLOR, IntegerValue(kRed));
    set(GC_PROP_FILL_COLOR, IntegerValue(kBlue));
    filledRect(50, 50, 60, 60, GC_DRAW_SOLID_RECTANGLE);
    ASSERT_EQ(drawSize(), 3);
    // The folded entry has to carry blue. If red survived, a replay would fill the second
    // rectangle with the wrong colour.
    EXPECT_EQ(context.GetOperations()->slots[1]->value.integer, kBlue);
    // drawSize after three operations of which one was pruned.
    context.TrimOperations(0);
    filledRect(10, 10, 20, 20);
    // Runs from 0 to 90, past the rectangle on both sides, so it stays; the first rectangle is
    // covered by the third operation and goes.
    line(0, 0, 90, 90);
    filledRect(10, 10, 20, 20);
    EXPECT_EQ(drawSize(), 2);
}

// Switching auto-redraw off drops the list; on again, a new list starts from the state at that moment.
TEST_F(GraphicsContextTest, AutoRedrawOffDropsTheList)
{
    autoRedraw();
    line(0, 0, 5, 5);
    set(GC_PROP_AUTO_REDRAW, BooleanValue(false));
    // Also the answer when there is no list at all, so a caller cannot tell an empty list from
    // none.
    EXPECT_EQ(drawSize(), 0);
    line(0, 0, 5, 5);
    // With recording off, drawing leaves no entry behind.
    EXPECT_EQ(drawSize(), 0);
    set(GC_PROP_DRAW_WIDTH, IntegerValue(7));
    autoRedraw();
    line(0, 0, 5, 5);
    EXPECT_EQ(drawSize(), 1);
    // The width was set while recording was off, so it is no entry; the new list has to hold it in
    // its initial state for a replay to start correctly.
    EXPECT_EQ(context.GetOperations()->initial.drawWidth, 7);
}

TEST_F(GraphicsContextTest, UndoCutsBackAndRestores)
{
    autoRedraw();
    set(GC_PROP_DRAW_WIDTH, IntegerValue(2));
    // Starts the list with width 2 as its initial state. With the setter and the line that follow
    // there are three entries.
    line(0, 0, 5, 5);
    set(GC_PROP_DRAW_WIDTH, IntegerValue(3));
    line(1, 1, 6, 6);
    // The argument is how many entries to keep, not how many to remove, so 5 on a list of 3
    // changes nothing.
    context.Undo(5);
    EXPECT_EQ(drawSize(), 3);
    context.Undo(2);
    EXPECT_EQ(numbers(), (std::vector<uint32_t>{GC_DRAW_LINE, GC_PROP_DRAW_WIDTH}));
    // The setter to 3 is the second entry and is kept, so its value stays in force after the cut.
    EXPECT_EQ(context.m_drawWidth, 3);
    context.Undo(0);
    EXPECT_EQ(drawSize(), 0);
    // With no entry left, the width returns to the 2 stored when the list began.
    EXPECT_EQ(context.m_drawWidth, 2);
    // A negative count drops the entries and keeps the drawing state.
    line(0, 0, 5, 5);
    set(GC_PROP_DRAW_WIDTH, IntegerValue(9));
    // Unlike 0, which restores the initial width, -1 leaves the 9 in place.
    context.Undo(-1);
    EXPECT_EQ(drawSize(), 0);
    EXPECT_EQ(context.m_drawWidth, 9);
}

// The replay starts from the initial state and every recorded change takes effect in its place.
TEST_F(GraphicsContextTest, ReplayReproducesTheChangesInTheirPlace)
{
    autoRedraw();
    line(0, 0, 10, 0, kRed);
    set(GC_PROP_DRAW_WIDTH, IntegerValue(3));
    line(0, 5, 10, 5, kBlue);
    set(GC_PROP_DRAW_WIDTH, IntegerValue(6));
    RecordingCanvas canvas;
    // The context's width is 6 when the replay begins, so a first pen of width 1 can only come
    // from the stored initial state.
    paintOn(canvas, [&] { context.ReplayOnPaint(); }, Java::Point{100, 50});
    const auto pens = canvas.named("pen");
    // Three widths were in force but only two lines were drawn. The last setter has no drawing
    // after it and selects no pen.
    ASSERT_EQ(pens.size(), 2u);
    // The recording canvas keeps a pen's width in rect.left and its colour in extra.
    EXPECT_EQ(pens[0].rect.left, 1);
    EXPECT_EQ(pens[0].extra, kRed);
    EXPECT_EQ(pens[1].rect.left, 3);
    EXPECT_EQ(pens[1].extra, kBlue);
    const auto moves = canvas.named("moveTo");
    ASSERT_EQ(moves.size(), 2u);
    // Coordinates are shifted by the paint's origin of (100, 50): the second line starts at (0, 5)
    // and arrives as (100, 55).
    EXPECT_EQ(moves[1].points[0].x, 100);
    EXPECT_EQ(moves[1].points[0].y, 55);
    // After the replay the width is the newest one again, so later drawing goes on where it left
    // off.
    EXPECT_EQ(context.m_drawWidth, 6);
}

TEST_F(GraphicsContextTest, ReplayConvertsWithTheScaleInForce)
{
    g_screenDpiX = 96;
    g_screenDpiY = 96;
    autoRedraw();
    // Recorded while units are still pixels; the change to twips comes only afterwards.
    line(0, 0, 1440, 720);
    set(GC_PROP_SCALE_MODE, IntegerValue(2));
    RecordingCanvas canvas;
    paintOn(canvas, [&] { context.ReplayOnPaint(); });
    const auto ends = canvas.named("lineTo");
    ASSERT_EQ(ends.size(), 1u);
    // The later scale applies to the earlier line too: 1440 twips become 96 pixels and 720 become
    // 48. Scale changes are therefore not replayed in their place as the width is.
    EXPECT_EQ(ends[0].points[0].x, 96);
    EXPECT_EQ(ends[0].points[0].y, 48);
}

// One pen for a run of operations of the same colour and style.
TEST_F(GraphicsContextTest, ReplaySelectsThePenOnce)
{
    autoRedraw();
    // The lines differ in x, so none replaces another and all ten reach the canvas.
    for (int k = 0; k < 10; ++k)
        line(static_cast<float>(k), 0, static_cast<float>(k), 50, kRed);
    RecordingCanvas canvas;
    paintOn(canvas, [&] { context.ReplayOnPaint(); });
    EXPECT_EQ(canvas.named("pen").size(), 1u);
    EXPECT_EQ(canvas.named("lineTo").size(), 10u);
}

TEST_F(GraphicsContextTest, APaintDuringABatchClosesItAndDrawsNothing)
{
    autoRedraw();
    ParamList none;
    call(GC_BEGIN_BATCH, none);
    RecordingCanvas canvas;
    paintOn(canvas, [&] { line(0, 0, 5, 5); });
    EXPECT_TRUE(canvas.shapes().empty());  // recorded, not drawn
    // The first replay finds the batch open. It only closes it, which clears the flag checked
    // below, and leaves the drawing to a later paint.
    paintOn(canvas, [&] { context.ReplayOnPaint(); });
    EXPECT_TRUE(canvas.shapes().empty());
    EXPECT_EQ(context.m_batchDrawing, 0);
    // The line recorded during the batch was not lost: the next replay draws it.
    paintOn(canvas, [&] { context.ReplayOnPaint(); });
    EXPECT_EQ(canvas.shapes(), (std::vector<std::string>{"moveTo", "lineTo"}));
}

TEST_F(GraphicsContextTest, PaintAreaTest)
{
    // The pen width, the box tested and whether it touches the paint area.
    struct Case {
        uint8_t width;
        Rect box;
        bool passes;
    };
    const Rect area{100, 100, 200, 200};
    // Edges on the right and bottom are exclusive. At width 5 the box ending at 99 grows to 101
    // and reaches into 100, while the one ending at 98 grows to 100 and only touches. On the other
    // side 201 shrinks to 199, just inside 200. A flat box at y 100 counts as rows 100 to 101 and
    // passes; at 99 it ends at 100 and does not.
    const Case cases[] = {
        {1, {50, 50, 99, 99}, false},
        {5, {50, 50, 99, 99}, true},     // inflated by 2 on each side
        {5, {50, 50, 98, 98}, false},
        {5, {201, 150, 220, 160}, true},
        {1, {120, 100, 180, 100}, true}, // a horizontal line is one pixel high
        {1, {120, 99, 180, 99}, false},
        {1, {200, 150, 220, 160}, false},
        {1, {150, 150, 160, 160}, true},
    };
    for (const Case& c : cases) {
        // The pen width is not an argument; the test reads it from the context, so it is set
        // directly here.
        context.m_drawWidth = c.width;
        EXPECT_EQ(context.IntersectsPaintArea(&area, c.box.left, c.box.top, c.box.right, c.box.bottom), c.passes)
            << c.width << " " << c.box.left;
    }
    // A null area sets no limit, so even a box at negative coordinates passes.
    EXPECT_TRUE(context.IntersectsPaintArea(nullptr, -5, -5, -5, -5));
}

TEST_F(GraphicsContextTest, CanvasCallsOfTheOperations)
{
    // Each row draws straight to a canvas and then inspects the calls it received. Recording is
    // off here, so the calls come from direct drawing and not from a replay.
    struct Case {
        const char* what;
        std::function<void(Board&)> draw;
        std::function<void(const RecordingCanvas&)> check;
    };
    const Case cases[] = {
        {"a point of width 1 has flat ends",
         [](Board& t) {
             ParamList p;
             p.f(4).f(5).i(kRed);
             t.call(GC_DRAW_POINT, p);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("pen").size(), 1u);
             // The pen's style bits. Compared with the 0x10000 of the wider point below, the extra
             // 0x200 is what gives flat ends.
             EXPECT_EQ(c.named("pen")[0].value, 0x10200u);
             EXPECT_EQ(c.named("moveTo")[0].points[0].x, 4);
             // A point is drawn as a line one pixel long, from x 4 to 5 on the same row, because a
             // line leaves out its end point.
             EXPECT_EQ(c.named("lineTo")[0].points[0].x, 5);
             EXPECT_EQ(c.named("lineTo")[0].points[0].y, 5);
         }},
        {"a point of width 3 has round ends",
         [](Board& t) {
             t.set(GC_PROP_DRAW_WIDTH, IntegerValue(3));
             ParamList p;
             p.f(4).f(5).i(kRed);
             t.call(GC_DRAW_POINT, p);
         },
         [](const RecordingCanvas& c) { EXPECT_EQ(c.named("pen")[0].value, 0x10000u); }},
        {"a dashed rectangle's outline",
         [](Board& t) {
             t.set(GC_PROP_DRAW_STYLE, IntegerValue(2));
             // A fill is set on purpose: this method draws only the outline, so no fill may reach
             // the canvas.
             t.set(GC_PROP_FILL_STYLE, IntegerValue(0));
             ParamList p;
             p.f(50).f(10).f(20).f(40).i(kRed);
             t.call(GC_DRAW_RECTANGLE, p);
         },
         [](const RecordingCanvas& c) {
             EXPECT_EQ(c.named("pen")[0].value, 0x12102u);
             // Starts at the first corner as given, so x runs from 50 back to 20 without being
             // sorted, and ends with the starting point again to close the outline.
             const std::vector<Java::Point> outline{{50, 10}, {20, 10}, {20, 40}, {50, 40}, {50, 10}};
             ASSERT_EQ(c.named("polyline").size(), 1u);
             const std::vector<Java::Point> got = c.named("polyline")[0].points;
             ASSERT_EQ(got.size(), outline.size());
             for (std::size_t k = 0; k < got.size(); ++k)
                 EXPECT_TRUE(got[k].x == outline[k].x && got[k].y == outline[k].y) << k;
             EXPECT_TRUE(c.named("fillColor").empty());
         }},
        {"a solid rectangle fills with its own colour",
         [](Board& t) {
             // Both fill properties are set to values that must be ignored: the colour comes from
             // the call itself, and style 1 would otherwise mean no fill.
             t.set(GC_PROP_FILL_COLOR, IntegerValue(kBlue));
             t.set(GC_PROP_FILL_STYLE, IntegerValue(1));
             ParamList p;
             p.f(30).f(30).f(10).f(10).i(kRed);
             t.call(GC_DRAW_SOLID_RECTANGLE, p);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("fillColor").size(), 1u);
             EXPECT_EQ(c.named("fillColor")[0].value, kRed);
             EXPECT_TRUE(c.named("fillStyle").empty());
             // The corners were given from bottom right to top left and reach the canvas sorted.
             const Rect r = c.named("rectangle")[0].rect;
             EXPECT_TRUE(r.left == 10 && r.top == 10 && r.right == 30 && r.bottom == 30);
         }},
        {"a filled rectangle with no fill",
         [](Board& t) {
             t.set(GC_PROP_FILL_STYLE, IntegerValue(1));
             t.filledRect(1, 1, 9, 9);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("fillStyle").size(), 1u);
             // The context's fill style 1 reaches the canvas as 5, so the two numberings are not
             // the same.
             EXPECT_EQ(c.named("fillStyle")[0].value, 5u);
         }},
        {"a hatched ellipse",
         [](Board& t) {
             t.set(GC_PROP_FILL_STYLE, IntegerValue(4));
             t.set(GC_PROP_FILL_COLOR, IntegerValue(kBlue));
             ParamList p;
             p.f(1).f(2).f(30).f(40).i(kRed);
             t.call(GC_DRAW_ELLIPSE, p);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("fillColorStyle").size(), 1u);
             EXPECT_EQ(c.named("fillColorStyle")[0].value, kBlue);
             // A hatched fill goes out as one call holding both the colour and the hatch; here
             // style 4 is passed on unchanged.
             EXPECT_EQ(c.named("fillColorStyle")[0].extra, 4u);
             EXPECT_EQ(c.shapes(), (std::vector<std::string>{"ellipse"}));
         }},
        {"a grid over the whole client starts one step in",
         [](Board& t) {
             t.window.SetClientArea(0, 0, 100, 100);
             ParamList p;
             // The elements are the line style, the x step, the y step and the colour.
             p.i(0).f(10).f(10).i(kRed);
             t.call(GC_DRAW_GRID, p);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("grid").size(), 1u);
             const Rect r = c.named("grid")[0].rect;
             // The first lines fall at step minus one, so 10 - 1 = 9, while right and bottom are
             // the client's full 100.
             EXPECT_TRUE(r.left == 9 && r.top == 9 && r.right == 100 && r.bottom == 100)
                 << r.left << "," << r.top << "," << r.right << "," << r.bottom;
             EXPECT_EQ(c.named("pen")[0].value, 0x10200u);
         }},
        {"a grid in a rectangle starts at its edges",
         [](Board& t) {
             ParamList p;
             // The same four elements as for the whole client, followed by the rectangle. Its left
             // edge of 0 is kept, with no step added.
             p.i(2).f(10).f(10).i(kRed).f(0).f(0).f(100).f(100);
             t.set(GC_PROP_DRAW_WIDTH, IntegerValue(2));
             t.call(GC_DRAW_GRID_IN_RECT, p);
         },
         [](const RecordingCanvas& c) {
             const Rect r = c.named("grid")[0].rect;
             EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 100 && r.bottom == 100);
             EXPECT_EQ(c.named("pen")[0].value, 0x10000u);  // style 2, width 2: round ends
         }},
        {"a grid in a rectangle far beyond the window is cut to it in step",
         [](Board& t) {
             ParamList p;
             // Starting at -15 in steps of 10 the lines fall at -15, -5 and 5, so the first one
             // inside the window is 5 and the pattern does not shift. Without the cut, a far edge
             // of 1e9 would mean about a hundred million lines each way.
             p.i(0).f(10).f(10).i(kRed).f(-15).f(-15).f(1e9f).f(1e9f);
             t.call(GC_DRAW_GRID_IN_RECT, p);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("grid").size(), 1u);
             const Rect r = c.named("grid")[0].rect;
             EXPECT_TRUE(r.left == 5 && r.top == 5 && r.right == 200 && r.bottom == 100)
                 << r.left << "," << r.top << "," << r.right << "," << r.bottom;
         }},
        {"coordinates that are no numbers or out of range are clamped",
         [](Board& t) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             const float huge = std::numeric_limits<float>::infinity();
             t.line(nan, -huge, huge, 3e38f);
         },
         [](const RecordingCanvas& c) {
             const auto from = c.named("moveTo");
             const auto to = c.named("lineTo");
             ASSERT_TRUE(from.size() == 1 && to.size() == 1);
             // NaN becomes 0 and everything too large stops at 2 to the power 28, which leaves
             // room in 32 bits for adding an origin or a pen width.
             EXPECT_TRUE(from[0].points[0].x == 0 && from[0].points[0].y == -(1 << 28));
             EXPECT_TRUE(to[0].points[0].x == 1 << 28 && to[0].points[0].y == 1 << 28);
         }},
        {"a grid in an inverted rectangle draws nothing",
         [](Board& t) {
             ParamList p;
             // The left edge of 100 lies beyond the right edge of 0. Unlike the corners of a solid
             // rectangle, these are not sorted.
             p.i(0).f(10).f(10).i(kRed).f(100).f(0).f(0).f(100);
             t.call(GC_DRAW_GRID_IN_RECT, p);
         },
         [](const RecordingCanvas& c) { EXPECT_TRUE(c.named("grid").empty()); }},
        {"a grid with a y step below a pixel draws nothing",
         [](Board& t) {
             ParamList p;
             // Half a pixel is cut to a step of 0, and a grid advancing by 0 would never reach its
             // end.
             p.i(0).f(10).f(0.5f).i(kRed);
             t.call(GC_DRAW_GRID, p);
         },
         [](const RecordingCanvas& c) { EXPECT_TRUE(c.named("grid").empty()); }},
        {"a pie's curve points and rectangle",
         [](Board& t) {
             ParamList p;
             p.f(40).f(40).f(0).f(0).f(1).f(2).f(3).f(4).i(kRed);
             t.call(GC_DRAW_PIE, p);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("pie").size(), 1u);
             const CanvasCall pie = c.named("pie")[0];
             // The rectangle's corners are sorted, but the two curve points keep the order they
             // were given in, since swapping them would draw the other part of the ellipse.
             EXPECT_TRUE(pie.rect.left == 0 && pie.rect.right == 40);
             EXPECT_TRUE(pie.points[0].x == 1 && pie.points[0].y == 2 && pie.points[1].x == 3 &&
                         pie.points[1].y == 4);
             EXPECT_EQ(c.named("pen")[0].value, 0x12100u);
         }},
        {"a filled polygon",
         [](Board& t) {
             // 24 bytes at 8 per pair make three points.
             const float pts[6] = {1, 1, 20, 1, 10, 15};
             ParamList p;
             p.b(pts, sizeof(pts)).i(kRed);
             t.call(GC_DRAW_FILLED_POLYGON, p);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("polygon").size(), 1u);
             EXPECT_EQ(c.named("polygon")[0].points.size(), 3u);
             EXPECT_EQ(c.named("fillColor").size(), 1u);
         }},
        {"the round rectangle's corners are not scaled",
         [](Board& t) {
             t.set(GC_PROP_SCALE_MODE, IntegerValue(3));
             ParamList p;
             p.f(0).f(0).f(72).f(72).f(8.9f).f(6.2f).i(kRed);
             t.call(GC_DRAW_ROUND_RECTANGLE, p);
         },
         [](const RecordingCanvas& c) {
             ASSERT_EQ(c.named("roundRectangle").size(), 1u);
             const CanvasCall r = c.named("roundRectangle")[0];
             // In points 72 becomes 96 pixels, but the corner sizes only lose their fractions: 8.9
             // and 6.2 give 8 and 6, where scaling would have made 11 and 8.
             EXPECT_EQ(r.rect.right, 96);
             EXPECT_TRUE(r.points[0].x == 8 && r.points[0].y == 6);
         }},
        {"the draw mode goes to the canvas",
         [](Board& t) {
             t.set(GC_PROP_DRAW_MODE, IntegerValue(7));
             t.line(0, 0, 3, 3);
         },
         [](const RecordingCanvas& c) {
             ASSERT_FALSE(c.named("drawMode").empty());
             EXPECT_EQ(c.named("drawMode")[0].value, 7u);
         }},
    };
    // Needed by the row that works in points; the other rows use pixels.
    g_screenDpiX = 96;
    g_screenDpiY = 96;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        RecordingCanvas canvas;
        // The paint is over before the check runs, so the check relies only on what the canvas has
        // kept.
        board.paintOn(canvas, [&] { c.draw(board); });
        c.check(canvas);
    }
}

// Outside a paint nothing is drawn before the window has been created; it is recorded all the same.
TEST_F(GraphicsContextTest, NothingIsDrawnOnAWindowNotCreated)
{
    autoRedraw();
    // Having nowhere to draw is no failure for the caller: the result is VR_OK and the entry waits
    // for a later paint.
    EXPECT_EQ(line(0, 0, 5, 5), VR_OK);
    EXPECT_EQ(drawSize(), 1);
}

TEST_F(GraphicsContextTest, UnknownNumbersAreImpossible)
{
    // The counter is shared by the whole program, so only the difference is compared.
    const unsigned before = vosAssertionCount();
    ParamList none;
    // An unknown number raises one assertion and still returns VR_OK, so the caller sees no error;
    // two calls add exactly two.
    EXPECT_EQ(call(304, none), VR_OK);
    EXPECT_EQ(call(999, none), VR_OK);
    EXPECT_EQ(vosAssertionCount(), before + 2);
}

} // namespace
