// What a user sees of a form with a label, a button and a check box on a display: the label's text, the
// button's raised face and the check box's tick after a real click, read from the screen's pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "applic/CApplication.h"
#include "control/CCheckBox.h"
#include "control/ControlRegistration.h"
#include "drawkit/PGDraw.h"
#include "form/CForm.h"
#include "controlbase/ControlMakers.h"
#include "general/DskParamOps.h"
#include "guiObjects/CCanvas.h"
#include "painter/ControlPainterChoice.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"
#include "peer/ControlParts.h"
#include "peer/FormRecords.h"

namespace {

constexpr int kLeft = 700;
constexpr int kTop = 500;
constexpr int kWaitMs = 10000;
// Colours as the screen reads them (0xRRGGBB); the records hold Windows colours (red in the low byte).
constexpr int32_t kFormRgb = 0x40A0E0;
constexpr uint32_t kFormColor = 0xE0A040;
constexpr int32_t kFaceRgb = 0xC8C8C8;
constexpr uint32_t kFaceColor = 0xC8C8C8;
constexpr int32_t kBarRgb = 0xFF0000;
constexpr uint32_t kBarColor = 0x0000FF;

// The form of 300 by 200 at (kLeft, kTop) with its three controls in client coordinates.
Bytes formRecord()
{
    FormSpec form;
    form.objectId = 7000;
    form.left = kLeft;
    form.top = kTop;
    form.clientWidth = 300;
    form.clientHeight = 200;
    form.backColor = kFormColor;
    form.borderStyle = 0;
    form.caption = "Controls";
    ControlSpec label;
    label.type = ControlSpec::kLabel;
    label.objectId = 7001;
    label.left = 20, label.top = 20, label.width = 200, label.height = 24;
    label.foreColor = 0;
    label.caption = "WWW MMM";
    label.name = "total";
    ControlSpec button;
    button.type = ControlSpec::kButton;
    button.objectId = 7002;
    button.left = 20, button.top = 60, button.width = 100, button.height = 30;
    button.backColor = kFaceColor;
    button.foreColor = 0;
    button.caption = "OK";
    button.name = "ok";
    button.fields = ClassPartFields(ButtonPart{});
    ControlSpec box;
    box.type = ControlSpec::kCheckBox;
    box.objectId = 7003;
    box.left = 20, box.top = 110, box.width = 150, box.height = 20;
    box.foreColor = 0;
    box.caption = "Paid";
    box.name = "paid";
    ControlSpec bar;
    bar.type = ControlSpec::kProgressBar;
    bar.objectId = 7004;
    bar.left = 20, bar.top = 150, bar.width = 200, bar.height = 20;
    bar.foreColor = kBarColor;
    bar.name = "progress";
    form.controls = {label, button, box, bar};
    return FormRecord(form);
}

class ControlsOnScreen : public ScreenTest {
protected:
    ControlsOnScreen() : ScreenTest("the control screen tests") {}

    static void SetUpTestSuite()
    {
        if (!StartScreenApp("screen"))
            return;
        OnEventThread([] {
            RegisterControls();
            static Bytes record = formRecord();
            s_form = new CForm(s_app);
            s_loaded = s_form->LoadDefinition(record.data(), static_cast<uint32_t>(record.size()));
            if (s_loaded == 0)
                s_form->ShowWindow(5);
        });
    }
    static void TearDownTestSuite() { StopScreenApp(); }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_form, nullptr) << s_why;
        ASSERT_EQ(s_loaded, 0u);
        // The client area's corner: the first pixel of the form's colour from where the form was placed.
        ASSERT_TRUE(WaitUntil([this] { return findClient(); })) << "the form never showed";
    }

    bool findClient()
    {
        const std::vector<int32_t> pixels = m_robot.capture(kLeft, kTop, 60, 60);
        for (int y = 0; y < 60 && !pixels.empty(); ++y)
            for (int x = 0; x < 60; ++x)
                if (pixels[y * 60 + x] == kFormRgb) {
                    m_clientX = kLeft + x;
                    m_clientY = kTop + y;
                    return true;
                }
        return false;
    }
    // The pixels of a rectangle of the client area that have the colour.
    int count(int left, int top, int width, int height, int32_t rgb)
    {
        const std::vector<int32_t> pixels = m_robot.capture(m_clientX + left, m_clientY + top, width, height);
        int n = 0;
        for (int32_t pixel : pixels)
            n += pixel == rgb;
        return n;
    }
    // Pixels darker than mid grey: text, ticks and shadows.
    int dark(int left, int top, int width, int height)
    {
        const std::vector<int32_t> pixels = m_robot.capture(m_clientX + left, m_clientY + top, width, height);
        int n = 0;
        for (int32_t pixel : pixels)
            n += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 0x60;
        return n;
    }

    int m_clientX = 0;
    int m_clientY = 0;
    static CForm* s_form;
    static uint32_t s_loaded;
};
CForm* ControlsOnScreen::s_form = nullptr;
uint32_t ControlsOnScreen::s_loaded = 0xFFFFFFFF;

TEST_F(ControlsOnScreen, TheLabelShowsItsTextOnTheFormsColour)
{
    // The text stands in the label's left part on the form's colour, which the label inherits.
    EXPECT_TRUE(WaitUntil([this] { return dark(20, 20, 100, 24) > 40; }));
    EXPECT_GT(count(20, 20, 200, 24, kFormRgb), 200 * 24 / 2);
    // Right of the text nothing is drawn.
    EXPECT_EQ(dark(150, 20, 70, 24), 0);
}

TEST_F(ControlsOnScreen, TheButtonShowsARaisedFaceWithItsCaptionCentred)
{
    EXPECT_TRUE(WaitUntil([this] { return count(20, 60, 100, 30, kFaceRgb) > 100 * 30 / 2; }));
    // The caption in the middle third, none in the outer thirds but the frame's shadow.
    EXPECT_GT(dark(53, 66, 34, 18), 10);
    EXPECT_EQ(dark(24, 64, 25, 22), 0);
    EXPECT_EQ(dark(91, 64, 25, 22), 0);
    // The frame's dark shadow runs along the bottom edge.
    EXPECT_GT(dark(20, 86, 100, 4), 50);
}

TEST_F(ControlsOnScreen, AClickOnTheCheckBoxTicksIt)
{
    CCheckBox* box = nullptr;
    OnEventThread([&] {
        for (CWindow* w = s_form->GetFirstControl(); w; w = static_cast<CControl*>(w)->GetNextControl())
            if (w->GetType() == WindowType::CheckBox)
                box = static_cast<CCheckBox*>(w);
    });
    ASSERT_NE(box, nullptr);
    // The glyph box at the left of the check box, centred in its height.
    const int glyphLeft = 20;
    const int glyphTop = 110 + (box->GetClientHeight() - 13) / 2;
    EXPECT_TRUE(WaitUntil([this] { return dark(20 + 20, 110, 60, 20) > 10; })) << "no caption";
    const int before = dark(glyphLeft + 2, glyphTop + 2, 9, 9);
    m_robot.click(m_clientX + glyphLeft + 6, m_clientY + glyphTop + 6);
    EXPECT_TRUE(WaitUntil([&] { return box->GetValue(); })) << "the click did not toggle the box";
    EXPECT_TRUE(WaitUntil([&] { return dark(glyphLeft + 2, glyphTop + 2, 9, 9) > before + 5; }))
        << "no tick drawn";
}

// The pixels of a 40 by 40 buffer after the drawing, as PNG bytes.
std::string drawnPixels(Java::PGDraw* kit, const std::function<void(CCanvas*)>& draw)
{
    Java::Graphics2D* graphics = kit->mcreateOffscreenBuffer(40, 40);
    if (!graphics)
        return {};
    {
        CCanvas canvas(graphics);
        canvas.FillRect(Rect{0, 0, 40, 40}, 0x808080);
        draw(&canvas);
    }
    uint32_t size = 0;
    void* bytes = kit->mcreateByteBufferFromBuffer(graphics, Rect{0, 0, 40, 40}, size);
    std::string pixels(static_cast<const char*>(bytes), bytes ? size : 0);
    vosPrivateHeap().free(bytes);
    kit->mdestroyBuffer(graphics);
    delete graphics;
    return pixels;
}

// The plain check mark, drawn with the canvas's own calls, is the drawing kit's check box.
TEST_F(ControlsOnScreen, ThePlainCheckMarkIsTheDrawingKitsCheckBoxPixelForPixel)
{
    struct MarkCase {
        Rect r;
        bool on;
    };
    const MarkCase cases[] = {{{5, 5, 18, 18}, false}, {{5, 5, 18, 18}, true}, {{3, 4, 30, 13}, true},
                              {{0, 2, 13, 30}, true}, {{7, 7, 12, 12}, true}};
    for (const MarkCase& c : cases) {
        std::string glyph;
        std::string painted;
        OnEventThread([&] {
            CCanvas probe(static_cast<Java::Graphics*>(nullptr));
            Java::PGDraw* kit = probe.GetDrawKit();
            if (!kit)
                return;
            glyph = drawnPixels(kit, [&](CCanvas* canvas) {
                Rect r = c.r;
                canvas->DrawControlGlyph(r, 4, c.on ? 0x400 : 0);
            });
            painted = drawnPixels(kit, [&](CCanvas* canvas) {
                PlainPainter().PaintCheckMark(canvas, c.r, CheckState{c.on, false, true, false, false});
            });
        });
        ASSERT_FALSE(glyph.empty());
        EXPECT_TRUE(glyph == painted) << "the mark at " << c.r.left << "," << c.r.top << " on " << c.on;
    }
}

TEST_F(ControlsOnScreen, TheProgressBarFillsItsShareAndShowsItAcrossTheBar)
{
    CWindow* bar = nullptr;
    OnEventThread([&] {
        bar = static_cast<CWindow*>(s_app->FindObject(7004));
        DskParam percent{};
        MakeParamInteger(&percent, 50);
        if (bar)
            bar->SetProperty(910, &percent);
    });
    ASSERT_NE(bar, nullptr);
    // The left half in the fore colour, the right half on the form's colour; the text "50%" in the
    // middle is drawn in the back colour over the bar and in the fore colour beside it.
    EXPECT_TRUE(WaitUntil([this] { return count(20, 150, 80, 20, kBarRgb) > 80 * 20 * 9 / 10; }));
    EXPECT_EQ(count(140, 150, 80, 20, kBarRgb), 0);
    EXPECT_GT(count(100, 150, 20, 20, kBarRgb), 10);
    EXPECT_GT(count(100, 150, 20, 20, kFormRgb), 10);
    EXPECT_GT(count(120, 150, 20, 20, kBarRgb), 10);
}

TEST_F(ControlsOnScreen, AnAutoSizedRightAlignedLabelKeepsItsRightEdgeAsItsTextGrows)
{
    CWindow* label = nullptr;
    int32_t right = 0, shortWidth = 0, longWidth = 0, longLeft = 0, longRight = 0, height = 0;
    OnEventThread([&] {
        label = static_cast<CWindow*>(s_app->FindObject(7001));
        if (!label)
            return;
        right = label->GetLeft() + label->GetWidthField();
        DskParam value{};
        MakeParamInteger(&value, 5);
        label->SetProperty(900, &value);
        MakeParamBoolean(&value, true);
        label->SetProperty(901, &value);
        shortWidth = label->GetWidthField();
        MakeParamText(&value, const_cast<char*>("WWW MMM WWW MMM WWW"));
        label->SetProperty(902, &value);
        longWidth = label->GetWidthField();
        longLeft = label->GetLeft();
        longRight = longLeft + label->GetWidthField();
        height = label->GetHeightField();
    });
    ASSERT_NE(label, nullptr);
    // Sized to the text: narrower than the 200 pixels of the record, wider for the longer text, one
    // line high, and the right edge where it was.
    EXPECT_GT(shortWidth, 20);
    EXPECT_LT(shortWidth, 200);
    EXPECT_GT(longWidth, shortWidth * 2);
    EXPECT_EQ(longRight, right);
    EXPECT_GT(height, 8);
    EXPECT_LT(height, 24);
    // What is drawn ends at the right edge, and where the label stood before nothing of it is left.
    EXPECT_TRUE(WaitUntil([&] { return dark(right - 12, 20, 12, 24) > 5; }));
    ASSERT_GT(longLeft, 22);
    EXPECT_TRUE(WaitUntil([&] { return dark(20, 20, longLeft - 22, 24) == 0; }, 2000));
}

} // namespace
