// The server's drawing methods on a real display: a control with auto-redraw draws lines, rectangles, an
// ellipse and text as the screen shows them, the same pixels come back when its form is hidden and shown
// again (the recorded list replayed), and drawSize answers the count left after pruning.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/AppTestSupport.h"
#include "GraphsTestSupport.h"
#include "inusepic/CInUsePic.h"
#include "support/BackgroundWindow.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "applic/ThinCache.h"
#include "applic/InternalEvents.h"
#include "applic/ThreadMessagePump.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGRuntime.h"
#include "general/ResultCodes.h"
#include "inusepic/PictureCache.h"
#include "vomos/Directories.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "win32/Thread.h"
#include "window/EventFilter.h"
#include "window/GraphicsContextCalls.h"

namespace {

constexpr int kLeft = 300;
constexpr int kTop = 200;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kChildX = 20;
constexpr int kChildY = 20;
constexpr int kWaitMs = 10000;
// Colours carry red in the low byte, so kRed is 0x0000FF. ScreenColor converts them before they
// are compared with captured pixels.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kGray = 0xC0C0C0;

// A window that lets a test send drawing numbers straight to its graphics context.
class ScreenWindow : public BackgroundWindow {
public:
    using BackgroundWindow::BackgroundWindow;
    // A drawing method or draw property as the server's request reaches the window's context.
    uint32_t Draw(uint32_t number, DskParam* value, DskParam* out = nullptr)
    {
        GraphicsContextCalls* calls = GetGraphicsContextCalls();
        // The context is made at the first drawing and then kept, so properties and recorded
        // drawings carry over from one call to the next.
        if (!m_pGraphicsContext)
            m_pGraphicsContext = calls->Create(this);
        return calls->ReadMethodParams(m_pGraphicsContext, number, value, out);
    }
};


// All tests of the suite share one form and one drawing control, made once on the event thread.
// What a test draws or sets therefore stays for those after it, and the points they probe have to
// allow for that.
class DrawingOnScreen : public ScreenTest {
protected:
    DrawingOnScreen() : ScreenTest("the drawing tests") {}

    static void SetUpTestSuite()
    {
        RegisterGraphicsContext();
        if (!StartScreenApp("drawing"))
            return;
        // Windows are created and used on the event thread; the test thread only reads the screen
        // and waits.
        OnEventThread([] {
            s_form = new ScreenWindow(34, 6, kGray);
            s_canvas = new ScreenWindow(1, 0, kWhite);
            s_form->SetApplication(s_app);
            s_canvas->SetApplication(s_app);
            // If the form cannot be created, the control is not created either, since it needs the
            // form as its parent.
            if (s_form->Create(0, "drawing", WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr) != 0)
                return;
            // The control is 260 by 180, the size that the screen captures and the snapshot test
            // rely on.
            s_canvas->Create(0, nullptr, WS_VISIBLE, kChildX, kChildY, 260, 180, s_form);
            s_form->ShowWindow(5);
        });
    }

    static void TearDownTestSuite() { StopScreenApp(); }

    void SetUp() override
    {
        // A skipped or failed base set-up has to end here, because at() dereferences s_form, which
        // is still null when the application did not start.
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AssertFormShows(s_form, at(5), atY(5), ScreenColor(kWhite), kWaitMs);
    }

    // Screen coordinates of a point of the drawing control's client area.
    static int at(int x) { return kLeft + s_form->GetClientOffsetX() + kChildX + x; }
    // For y = 5 this is 200 + 20 + 5 = 225 plus the form's client offset, which is asked of the
    // form because its frame and caption decide it.
    static int atY(int y) { return kTop + s_form->GetClientOffsetY() + kChildY + y; }
    int32_t pixelAt(int x, int y) { return m_robot.pixel(at(x), atY(y)); }

    static uint32_t draw(uint32_t number, ParamList& params, DskParam* out = nullptr)
    {
        uint32_t result = 0;
        // The lambda writes to a local by reference and the result is returned right after, so
        // this relies on OnEventThread waiting until the lambda has run.
        OnEventThread([&] { result = s_canvas->Draw(number, params.get(), out); });
        return result;
    }
    // Taking the value as an rvalue lets callers pass a temporary, which lives until the call has
    // returned.
    static uint32_t set(uint32_t number, DskParam&& value)
    {
        uint32_t result = 0;
        OnEventThread([&] { result = s_canvas->Draw(number, &value); });
        return result;
    }

    static ScreenWindow* s_form;
    static ScreenWindow* s_canvas;
};

ScreenWindow* DrawingOnScreen::s_form = nullptr;
ScreenWindow* DrawingOnScreen::s_canvas = nullptr;

TEST_F(DrawingOnScreen, AutoRedrawDrawingShowsAndComesBackAfterHideAndShow)
{
    // Auto-redraw has to be on before the first drawing, because the replay after hiding needs the
    // recorded list.
    ASSERT_EQ(set(GC_PROP_AUTO_REDRAW, BooleanValue(true)), VR_OK);
    set(GC_PROP_DRAW_WIDTH, IntegerValue(3));
    ParamList redLine;
    // Four floats give the two end points and an integer the colour; the rectangles and the
    // ellipse use the same layout for their corners.
    redLine.f(10).f(10).f(110).f(10).i(kRed);
    EXPECT_EQ(draw(GC_DRAW_LINE, redLine), VR_OK);
    set(GC_PROP_DRAW_WIDTH, IntegerValue(1));
    ParamList outline;
    outline.f(10).f(30).f(80).f(80).i(kBlue);
    EXPECT_EQ(draw(GC_DRAW_RECTANGLE, outline), VR_OK);
    ParamList solid;
    solid.f(100).f(30).f(150).f(80).i(kGreen);
    EXPECT_EQ(draw(GC_DRAW_SOLID_RECTANGLE, solid), VR_OK);
    set(GC_PROP_FILL_COLOR, IntegerValue(kRed));
    ParamList ellipse;
    ellipse.f(160).f(30).f(240).f(90).i(kBlue);
    EXPECT_EQ(draw(GC_DRAW_ELLIPSE, ellipse), VR_OK);
    set(GC_PROP_FONT_SIZE, RealValue(16));
    ParamList text;
    text.t("WWWW").f(10).f(110).i(0);
    EXPECT_EQ(draw(GC_DRAW_TEXT_AT, text), VR_OK);

    struct Probe {
        const char* what;
        int x, y;
        uint32_t colour;
    };
    const Probe probes[] = {
        {"the line", 60, 10, kRed},          {"the line is 3 wide", 60, 11, kRed},
        {"above the line", 60, 14, kWhite},  {"the outline's left edge", 10, 55, kBlue},
        {"inside the outline", 45, 55, kWhite}, {"the solid rectangle", 125, 55, kGreen},
        {"the ellipse's fill", 200, 60, kRed}, {"outside the ellipse", 162, 32, kWhite},
    };
    auto checkProbes = [&] {
        for (const Probe& p : probes)
            EXPECT_EQ(pixelAt(p.x, p.y), ScreenColor(p.colour)) << p.what;
    };
    // The screen may lag behind the drawing call, so one known pixel is awaited before the others
    // are read directly.
    ASSERT_TRUE(m_robot.waitForPixel(at(125), atY(55), ScreenColor(kGreen), kWaitMs));
    checkProbes();
    // A single dark pixel in the text's area is enough, which keeps the check independent of the
    // font's exact shapes and smoothing.
    auto textShows = [&] {
        for (int32_t rgb : m_robot.capture(at(10), atY(110), 80, 24))
            if ((rgb & 0xFF) < 0x80)
                return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(textShows)) << "no text drawn";
    // Captured only after the text, the last drawing, has shown; an earlier capture could lack it
    // and differ from the replay.
    const std::vector<int32_t> before = m_robot.capture(at(0), atY(0), 260, 180);

    // Hidden, the desktop shows where the drawing was; shown again, the list is replayed.
    OnEventThread([] { s_form->ShowWindow(0); });
    // The green has to vanish first. Otherwise the next wait could succeed on the old pixels
    // before anything was replayed.
    ASSERT_TRUE(WaitUntil([&] { return pixelAt(125, 55) != ScreenColor(kGreen); }));
    OnEventThread([] { s_form->ShowWindow(5); });
    ASSERT_TRUE(m_robot.waitForPixel(at(125), atY(55), ScreenColor(kGreen), kWaitMs));
    checkProbes();
    EXPECT_EQ(m_robot.capture(at(0), atY(0), 260, 180), before) << "the replay differs from the first drawing";

    // The same solid rectangle again replaces the older one: the count stays.
    DskParam out{};
    ParamList none;
    draw(GC_DRAW_SIZE, none, &out);
    const uint32_t count = out.body.integer;
    // The three changes are width 1, the fill colour and the font size. Width 3 was set before the
    // first drawing, so it belongs to the starting state and is no entry.
    EXPECT_EQ(count, 8u);  // five drawings and the three property changes between them
    draw(GC_DRAW_SOLID_RECTANGLE, solid);
    draw(GC_DRAW_SIZE, none, &out);
    EXPECT_EQ(out.body.integer, count);
}

// A bottom-up 24-bit BMP of one colour (a Windows colour value, red in the low byte).
std::vector<uint8_t> solidBmp(int width, int height, uint32_t colour)
{
    // BMP rows are padded to a multiple of four bytes: 16 pixels take 48 bytes as they are, while
    // 5 pixels take 15 and are padded to 16.
    const int row = (width * 3 + 3) & ~3;
    // The pixels follow a 14-byte file header and a 40-byte information header, so a 16 by 16
    // picture has 54 + 768 = 822 bytes.
    const uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::vector<uint8_t> bmp(size, 0);
    // BMP numbers are little-endian; writing them byte by byte also avoids unaligned stores, as
    // offsets 2 and 10 are not multiples of four.
    auto put32 = [&bmp](std::size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bmp[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    // Header fields not written here stay zero, which for the compression field means plain
    // pixels. A positive height marks the rows as bottom-up.
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bmp[26] = 1, bmp[28] = 24;
    put32(34, static_cast<uint32_t>(row * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &bmp[54 + static_cast<std::size_t>(y * row + x * 3)];
            // BMP stores blue, green, red, the reverse of the colour value's byte order, so kBlue
            // becomes FF 00 00.
            px[0] = static_cast<uint8_t>(colour >> 16), px[1] = static_cast<uint8_t>(colour >> 8);
            px[2] = static_cast<uint8_t>(colour);
        }
    return bmp;
}

TEST_F(DrawingOnScreen, PicturesDrawAtTheirPlaceOrStretched)
{
    const std::vector<uint8_t> bmp = solidBmp(16, 16, kBlue);
    ParamList placed;
    // Without a size the picture keeps its 16 by 16 pixels and covers (200, 110) to (215, 125), so
    // (217, 127) must not be blue.
    placed.b(bmp.data(), static_cast<uint32_t>(bmp.size())).f(200).f(110);
    EXPECT_EQ(draw(GC_DRAW_PICTURE_AT, placed), VR_OK);
    ParamList stretched;
    // Unstretched, it would end at (215, 155); only stretching to (250, 175) turns (247, 172)
    // blue.
    stretched.b(bmp.data(), static_cast<uint32_t>(bmp.size())).f(200).f(140).f(250).f(175);
    EXPECT_EQ(draw(GC_DRAW_PICTURE_IN, stretched), VR_OK);
    ASSERT_TRUE(m_robot.waitForPixel(at(205), atY(115), ScreenColor(kBlue), kWaitMs));
    EXPECT_EQ(pixelAt(215, 125), ScreenColor(kBlue));
    EXPECT_NE(pixelAt(217, 127), ScreenColor(kBlue)) << "drawn larger than the picture";
    EXPECT_TRUE(m_robot.waitForPixel(at(247), atY(172), ScreenColor(kBlue), kWaitMs))
        << "not stretched into its rectangle";
}

// Method 245's outline in exclusive-or: the same call again removes it, and the next one draws it anew.
TEST_F(DrawingOnScreen, DeskTopOutlineAppearsAndTheSameCallRemovesIt)
{
    const int32_t white = ScreenColor(kWhite);
    // An exclusive-or outline shows only as a change of what lies beneath, so the test first makes
    // sure that the spot is white.
    ASSERT_EQ(pixelAt(120, 130), white);
    ParamList outline;
    // Left is 180 and right is 120, so the sides must be swapped to give x from 120 to 179. The
    // probes are on the left edge at (120, 130) and in the top right corner at (179, 100).
    outline.i(0).i(180).i(100).i(120).i(170).i(kRed).i(1);  // right left of left: the same outline
    auto drawOutline = [&] {
        uint32_t result = 0;
        OnEventThread([&] { result = s_canvas->DrawDeskTopRectangle(outline.get()); });
        return result;
    };
    // The second round shows that a removal leaves no trace that would turn the next call into
    // another removal.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(drawOutline(), VR_OK);
        EXPECT_TRUE(WaitUntil([&] { return pixelAt(120, 130) != white; })) << "no outline";
        EXPECT_NE(pixelAt(179, 100), white);
        EXPECT_EQ(pixelAt(150, 130), white) << "the outline is filled";
        ASSERT_EQ(drawOutline(), VR_OK);
        EXPECT_TRUE(WaitUntil([&] { return pixelAt(120, 130) == white && pixelAt(179, 100) == white; }))
            << "the second call left the outline";
    }
    ParamList tooShort;
    // Six values where the method takes seven: the call is refused.
    tooShort.i(0).i(1).i(2).i(3).i(4).i(5);
    uint32_t refused = 0;
    OnEventThread([&] { refused = s_canvas->DrawDeskTopRectangle(tooShort.get()); });
    EXPECT_EQ(refused, VR_WRONG_PARAM_TYPE);
}

} // namespace

// createPictureAsType: the window's painting comes back converted into the picture type asked for.
TEST_F(DrawingOnScreen, APaintedPictureComesBackInTheTypeAsked)
{
    ParamList solid;
    solid.f(10).f(10).f(60).f(60).i(kGreen);
    ASSERT_EQ(draw(GC_DRAW_SOLID_RECTANGLE, solid), VR_OK);
    // The painting itself (PNG) as it stands, and converted through the image library into BMP.
    for (const auto& [type, kind] : {std::pair{8, PICTURE_PNG}, std::pair{1, PICTURE_BMP}}) {
        SCOPED_TRACE(type);
        ParamList asked;
        asked.i(0).i(0).i(24).i(type);  // no frame, no children, 24 bits, the type
        DskParam* out = AllocateDskParam(0);
        uint32_t result = 0;
        OnEventThread([&] { result = s_canvas->CallMethod(89, asked.get(), out); });
        EXPECT_EQ(result, VR_OK);
        uint32_t length = 0;
        const auto* bytes = static_cast<const uint8_t*>(GetParamBinary(out, &length));
        ASSERT_NE(bytes, nullptr);
        // The type is read from the returned bytes themselves, so a picture left unconverted would
        // fail for BMP.
        EXPECT_EQ(GetPictureType(bytes, length), kind);
        // The parameter is deleted last, after the bytes obtained from it have been examined.
        DeleteDskParam(out, 0);
    }
}

// A picture value asking for a snapshot of a control by its object id: the control as it shows now.
TEST_F(DrawingOnScreen, ASnapshotOfAControlIsAPictureOfItsPainting)
{
    constexpr uint32_t kObjectId = 7001;
    s_canvas->SetObjectId(kObjectId);
    // The capture finds the control by its id, so the id is set before registering and cleared
    // only after unregistering.
    s_app->RegisterObject(s_canvas);
    VRESULT result = VR_OK;
    void* picture = nullptr;
    void* none = nullptr;
    VRESULT unknown = VR_OK;
    OnEventThread([&] {
        result = CaptureControlImage(kObjectId, false, true, &picture);
        unknown = CaptureControlImage(kObjectId + 1, false, true, &none);
    });
    // Undone before the first assertion, since a failing ASSERT leaves the test at once and the
    // control is shared by the suite.
    s_app->UnregisterObject(s_canvas);
    s_canvas->SetObjectId(0);
    EXPECT_EQ(result, VR_OK);
    ASSERT_NE(picture, nullptr);
    auto* snapshot = static_cast<CInUsePic*>(picture);
    EXPECT_EQ(snapshot->GetWidth(), 260u);
    EXPECT_EQ(snapshot->GetHeight(), 180u);
    // The capture hands its caller a reference, which is given back here once the size has been
    // checked.
    snapshot->Release();
    // An id that no object has is not an error: the call succeeds and the picture stays null.
    EXPECT_EQ(unknown, VR_OK);
    EXPECT_EQ(none, nullptr);
}
