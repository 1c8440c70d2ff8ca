// What a control paints of itself, as a canvas sees it: its border by style around the client area,
// nothing without a frame, its background in the colour in force, and the border of the print path.
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "guiObjects/CCanvas.h"

namespace {

// Gives the four edges as "left,top,right,bottom", so that a drawing call can be compared, and
// shown on failure, as plain text.
std::string rectText(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Records the drawing calls a control makes.
class RecordingCanvas : public CCanvas {
public:
    void FillRect(const Rect& r, uint32_t color) override { note("fill " + rectText(r) + " " + hex(color)); }
    void DrawSolidBorder(const Rect& r, uint32_t color) override { note("line " + rectText(r) + " " + hex(color)); }
    void DrawBorder(const Rect& r, uint32_t edge, uint32_t flags) override
    {
        note("edge " + rectText(r) + " " + std::to_string(edge) + " " + hex(flags));
    }
    // Kept in the order of the calls, so a comparison also checks that the background is filled
    // before the border is drawn over it.
    std::vector<std::string> calls;

private:
    static std::string hex(uint32_t value)
    {
        // A 32-bit value needs at most 8 hex digits and the closing zero, so 16 characters always
        // hold it.
        char text[16];
        std::snprintf(text, sizeof text, "%X", value);
        return text;
    }
    void note(const std::string& call) { calls.push_back(call); }
};

using ControlPaint = ControlTest;

// Border and colour arrive as properties 3 and 80, the way the server sets them. The colour shows
// only in the single line; the sunken and raised edges do not use it.
TEST_F(ControlPaint, TheBorderIsDrawnByItsStyleAroundTheClientArea)
{
    struct Case {
        const char* what;
        uint8_t border;
        std::vector<std::string> calls;
    } cases[] = {
        {"no border, no frame: nothing", 0, {}},
        {"single line in its colour", 1, {"line 5,5,55,35 FF00"}},
        {"sunken", 2, {"edge 5,5,55,35 10 200F"}},
        {"raised", 3, {"edge 5,5,55,35 5 200F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestControl* control = make(0, 0, 0, 50, 30);
        TestValue colour = IntegerParam(0xFF00);
        control->SetProperty(80, &colour.param);
        TestValue style = IntegerParam(c.border);
        control->SetProperty(3, &style.param);
        RecordingCanvas canvas;
        // The rectangle starts at 5,5 to show that the border follows the place it is given, not
        // the control's own 0,0.
        control->PaintNonClient(&canvas, Rect{5, 5, 55, 35});
        EXPECT_EQ(canvas.calls, c.calls);
        control->Destroy();
    }
}

// Only the second rectangle, the part to be repainted, is filled, not the whole 50 by 30. The
// colour is looked up through the parent, as the control's own is COLOR_PARENT.
TEST_F(ControlPaint, TheBackgroundIsFilledInTheColourInForce)
{
    TestControl* box = make(0, 0, 0, 100, 100);
    TestControl* control = make(0, 0, 0, 50, 30, box);
    box->SetBackColor(0x123456);
    control->SetBackColor(COLOR_PARENT);
    RecordingCanvas canvas;
    control->EraseBackground(&canvas, Rect{0, 0, 50, 30}, Rect{10, 10, 20, 20}, true);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"fill 10,10,20,20 123456"}));
}

TEST_F(ControlPaint, ThePrintBorderShrinksTheRectangleToItsInside)
{
    struct Case {
        uint8_t border;
        std::vector<std::string> calls;
        // PaintBorder changes the rectangle it is handed, leaving the space for the content.
        // Border 2 steps in twice: it fills and draws at 1,1,39,19 and leaves 2,2,38,18.
        Rect inside;
    } cases[] = {
        {0, {"fill 0,0,40,20 80000005"}, {0, 0, 40, 20}},
        {1, {"fill 0,0,40,20 80000005", "line 0,0,40,20 0"}, {1, 1, 39, 19}},
        {2, {"fill 1,1,39,19 80000005", "line 1,1,39,19 0"}, {2, 2, 38, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.border));
        TestControl* control = make(0, 0, 0, 40, 20);
        control->SetBorderStyleField(c.border);
        RecordingCanvas canvas;
        Rect rect{0, 0, 40, 20};
        control->PaintBorder(&canvas, rect, true, nullptr);
        EXPECT_EQ(canvas.calls, c.calls);
        EXPECT_EQ(rectText(rect), rectText(c.inside));
        RecordingCanvas untouched;
        Rect same{0, 0, 40, 20};
        // The same call with the flag off must not touch the canvas at all.
        control->PaintBorder(&untouched, same, false, nullptr);
        EXPECT_TRUE(untouched.calls.empty());
        control->Destroy();
    }
}

} // namespace
