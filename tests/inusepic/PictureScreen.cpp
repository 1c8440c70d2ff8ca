// Pictures on a real display, read back through java.awt.Robot: every kind the client decodes drawn by
// DrawPicture, a tile pattern from its phase, a transparent colour, the flood fill, the checkerboard
// pattern in the canvas's colours, and the XOR outline of a dragged window that a second draw removes.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "TestImages.h"
#include "applic/CApplication.h"
#include "drawkit/PGRuntime.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "window/CWindow.h"

namespace {

constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kWaitMs = 10000;
// Windows colour values (red in the low byte); the screen reads 0xRRGGBB.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;

int32_t screenColor(uint32_t color)
{
    return static_cast<int32_t>(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
}

// Lossy kinds come back near their colours.
bool near(int32_t seen, int32_t rgb)
{
    for (int shift : {0, 8, 16}) {
        const int a = (seen >> shift) & 0xFF;
        const int b = (rgb >> shift) & 0xFF;
        if (std::abs(a - b) > 48)
            return false;
    }
    return seen >= 0;
}

class PlainForm : public CWindow {
public:
    uint32_t GetType() const override { return 34; }
    int32_t GetPeerKind() const override { return 6; }
};

CInUsePic* cachedPicture(const Bytes& bytes, int32_t kind)
{
    CInUsePic* picture = nullptr;
    CreatePictureFromValue(&picture, bytes.data(), static_cast<uint32_t>(bytes.size()), kind, true, 0, 0);
    return picture;
}

CInUsePic* g_checkerboard = nullptr;

CInUsePic* checkerboardLoader(uint32_t id, int32_t, uint32_t)
{
    return id == 67 ? g_checkerboard : nullptr;
}

class PicturesOnScreen : public ScreenTest {
protected:
    PicturesOnScreen() : ScreenTest("the window tests") {}

    static void SetUpTestSuite()
    {
        if (!StartScreenApp("pictures"))
            return;
        OnEventThread([] {
            s_form = new PlainForm;
            s_form->SetApplication(s_app);
            s_form->SetBackColor(kWhite);
            if (s_form->Create(0, "pictures", WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr) == 0)
                s_form->ShowWindow(5);
        });
    }

    static void TearDownTestSuite() { StopScreenApp(); }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_form, nullptr);
        ASSERT_NE(s_form->GetPeer(), nullptr);
        // Every test starts on a white form, drawn past any paint of its own.
        onCanvas([](CCanvas& canvas) { canvas.FillRect(Rect{0, 0, kWidth, kHeight}, kWhite); });
        ASSERT_TRUE(m_robot.waitForPixel(kLeft + kWidth - 3, kTop + kHeight - 3, screenColor(kWhite), kWaitMs));
    }

    // Draws on the form's graphics on the event thread, as a paint routine does.
    static void onCanvas(const std::function<void(CCanvas&)>& draw)
    {
        OnEventThread([&draw] {
            CCanvas canvas(s_form);
            draw(canvas);
        });
    }

    // Waits until the screen pixel at the form's (x, y) is near the colour.
    bool shows(int x, int y, uint32_t color)
    {
        const int32_t rgb = screenColor(color);
        return WaitUntil([&] { return near(m_robot.pixel(kLeft + x, kTop + y), rgb); }, 3000);
    }

    static PlainForm* s_form;
};

PlainForm* PicturesOnScreen::s_form = nullptr;

TEST_F(PicturesOnScreen, EveryKindIsDrawnWithItsColoursInPlace)
{
    struct Case {
        const char* name;
        Bytes bytes;
        bool quarters;       // the four quarters; else all red
    };
    const Case cases[] = {
        {"BMP", EncodeImage(FIF_BMP, 16, 16, Quarters), true},
        {"run-length BMP", EncodeRleBmp(16, 16, Quarters), true},
        {"JPEG", EncodeImage(FIF_JPEG, 16, 16, Quarters), true},
        {"PNG", EncodeImage(FIF_PNG, 16, 16, Quarters), true},
        {"GIF", EncodeImage(FIF_GIF, 16, 16, Quarters), true},
        {"TIFF", EncodeImage(FIF_TIFF, 16, 16, Quarters), true},
        {"JPEG 2000", EncodeImage(FIF_JP2, 32, 32, Quarters), true},
        {"icon", MakeIconFile(1, 16, 16, 0xFF0000), false},
        {"cursor", MakeIconFile(2, 16, 16, 0xFF0000), false},
        {"icon holding a PNG", MakePngIconFile(16, 16, Quarters), true},
    };
    int left = 10;
    for (const Case& c : cases) {
        CInUsePic* picture = nullptr;
        const int x = left;
        OnEventThread([&] { picture = cachedPicture(c.bytes, 0); });
        ASSERT_NE(picture, nullptr) << c.name;
        onCanvas([&](CCanvas& canvas) {
            const Rect r{x, 20, x + static_cast<int32_t>(picture->GetWidth()),
                         20 + static_cast<int32_t>(picture->GetHeight())};
            DrawPicture(picture, &canvas, r, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
        });
        EXPECT_TRUE(shows(x + 4, 24, kRed)) << c.name;
        if (c.quarters) {
            EXPECT_TRUE(shows(x + 12, 24, kGreen)) << c.name;
            EXPECT_TRUE(shows(x + 4, 32, kBlue)) << c.name;
            EXPECT_TRUE(shows(x + 12, 32, kWhite)) << c.name;
        }
        // Nothing beside the picture.
        EXPECT_TRUE(shows(x + static_cast<int>(picture->GetWidth()) + 2, 24, kWhite)) << c.name;
        OnEventThread([&] { picture->Release(); });
        left += static_cast<int>(picture->GetWidth()) + 10;
    }
}

TEST_F(PicturesOnScreen, AStretchedPictureFillsItsRectangle)
{
    CInUsePic* picture = nullptr;
    OnEventThread([&] { picture = cachedPicture(EncodeImage(FIF_PNG, 16, 16, Quarters), 0); });
    ASSERT_NE(picture, nullptr);
    onCanvas([&](CCanvas& canvas) {
        DrawPicture(picture, &canvas, Rect{100, 100, 164, 164}, 0, 0, true, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
    });
    EXPECT_TRUE(shows(100 + 20, 100 + 20, kRed));
    EXPECT_TRUE(shows(100 + 44, 100 + 20, kGreen));
    EXPECT_TRUE(shows(100 + 20, 100 + 44, kBlue));
    OnEventThread([&] { picture->Release(); });
}

TEST_F(PicturesOnScreen, ATilePatternRepeatsFromItsPhase)
{
    CInUsePic* tile = nullptr;
    OnEventThread([&] { tile = cachedPicture(EncodeImage(FIF_PNG, 16, 16, Quarters), PICTURE_TILE); });
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->GetKind(), PICTURE_TILE);
    // Offset 24 is phase 8: the rectangle begins inside the pattern's green quarter.
    onCanvas([&](CCanvas& canvas) {
        DrawPicture(tile, &canvas, Rect{200, 40, 264, 72}, 24, 0, true, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
    });
    for (int repeat = 0; repeat < 64; repeat += 16) {
        EXPECT_TRUE(shows(200 + repeat + 2, 42, kGreen)) << repeat;
        EXPECT_TRUE(shows(200 + repeat + 10, 42, kRed)) << repeat;
        EXPECT_TRUE(shows(200 + repeat + 10, 50, kBlue)) << repeat;
    }
    OnEventThread([&] { tile->Release(); });
}

TEST_F(PicturesOnScreen, ATransparentColourLetsTheBackgroundThrough)
{
    CInUsePic* gif = nullptr;
    OnEventThread([&] { gif = cachedPicture(EncodeImage(FIF_GIF, 16, 16, Quarters), 0); });
    ASSERT_NE(gif, nullptr);
    onCanvas([&](CCanvas& canvas) {
        canvas.FillRect(Rect{300, 100, 340, 140}, kBlack);
        DrawPicture(gif, &canvas, Rect{310, 110, 326, 126}, 0, 0, false, PICTURE_SRCCOPY, kWhite, 1);
    });
    EXPECT_TRUE(shows(314, 114, kRed));
    EXPECT_TRUE(shows(314, 122, kBlue));
    // The white quarter shows the black below it.
    EXPECT_TRUE(shows(322, 122, kBlack));
    OnEventThread([&] { gif->Release(); });
}

TEST_F(PicturesOnScreen, AFloodFillFillsUpToTheBorderColour)
{
    onCanvas([](CCanvas& canvas) {
        canvas.FillRect(Rect{400, 100, 460, 102}, kBlack);
        canvas.FillRect(Rect{400, 138, 460, 140}, kBlack);
        canvas.FillRect(Rect{400, 100, 402, 140}, kBlack);
        canvas.FillRect(Rect{458, 100, 460, 140}, kBlack);
        canvas.SetFillColor(kGreen);
        canvas.FloodFill(s_form, true, 430, 120, kBlack, 0);
    });
    EXPECT_TRUE(shows(430, 120, kGreen));
    EXPECT_TRUE(shows(404, 104, kGreen));
    EXPECT_TRUE(shows(401, 120, kBlack));
    EXPECT_TRUE(shows(470, 120, kWhite));
    EXPECT_TRUE(shows(430, 95, kWhite));
}

TEST_F(PicturesOnScreen, TheCheckerboardTakesTheCanvasColours)
{
    OnEventThread([] { g_checkerboard = cachedPicture(MakeTwoColourBmp(8, 8, kBlack, kWhite, 40), PICTURE_TILE); });
    ASSERT_NE(g_checkerboard, nullptr);
    SetBitmapResourceLoader(checkerboardLoader);
    onCanvas([](CCanvas& canvas) { canvas.FillCheckerPattern(Rect{500, 40, 540, 80}, kRed, kBlue); });
    // Entry 0 (the top-left pixel) takes colour 2, entry 1 colour 1; the pattern repeats over the rectangle.
    EXPECT_TRUE(shows(500, 40, kBlue));
    EXPECT_TRUE(shows(501, 40, kRed));
    EXPECT_TRUE(shows(501, 41, kBlue));
    EXPECT_TRUE(shows(530, 70, kBlue));
    EXPECT_TRUE(shows(531, 70, kRed));
    EXPECT_TRUE(shows(541, 70, kWhite));
    SetBitmapResourceLoader(nullptr);
    OnEventThread([] {
        g_checkerboard->Release();
        g_checkerboard = nullptr;
    });
}

TEST_F(PicturesOnScreen, TheDragOutlineIsRemovedByASecondDraw)
{
    // White in exclusive-or inverts what lies below: black on the form, cyan on the red square.
    struct Case {
        const char* name;
        bool banded;
        int32_t thickness;
    };
    const Case cases[] = {{"a thin outline", false, 1}, {"a banded outline", true, 4}};
    const Rect outline{100, 200, 220, 300};
    onCanvas([](CCanvas& canvas) { canvas.FillRect(Rect{90, 240, 110, 260}, kRed); });
    ASSERT_TRUE(shows(100, 250, kRed));
    auto area = [&] { return m_robot.capture(kLeft + 88, kTop + 198, 136, 106); };
    const std::vector<int32_t> before = area();
    ASSERT_FALSE(before.empty());
    for (const Case& c : cases) {
        auto drawOutline = [&](CCanvas& canvas) { canvas.DrawHatchedFrame(0, outline, c.banded, kWhite, c.thickness); };
        onCanvas(drawOutline);
        EXPECT_TRUE(WaitUntil([&] { return area() != before; }, 3000)) << c.name << ": no outline";
        if (!c.banded) {
            EXPECT_TRUE(shows(160, outline.top, kBlack)) << c.name;
            EXPECT_TRUE(shows(outline.left, 250, 0xFFFF00)) << c.name;
        }
        onCanvas(drawOutline);
        EXPECT_TRUE(WaitUntil([&] { return area() == before; }, 3000)) << c.name << ": the outline stayed";
    }
}

} // namespace
