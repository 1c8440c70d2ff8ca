// Pictures on a real display, read back through java.awt.Robot: every kind the client decodes drawn by
// DrawPicture, a tile pattern from its phase, a transparent colour, the flood fill, the checkerboard
// pattern in the canvas's colours, and the XOR outline of a dragged window that a second draw removes.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/FormScreenTest.h"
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
// Windows colour values (red in the low byte); the screen reads 0xRRGGBB.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;

// Makes the picture through the picture cache. The call's own answer is dropped, so a failure
// shows only as null, which callers check before use. They run this, and the release of the
// picture, on the event thread.
CInUsePic* cachedPicture(const Bytes& bytes, int32_t kind)
{
    CInUsePic* picture = nullptr;
    CreatePictureFromValue(&picture, bytes.data(), static_cast<uint32_t>(bytes.size()), kind, true, 0, 0);
    return picture;
}

// Kept at file scope because the loader below is passed as a plain function and can't capture it.
// The checkerboard test holds the reference; the loader hands the pointer out without adding one.
CInUsePic* g_checkerboard = nullptr;

CInUsePic* checkerboardLoader(uint32_t id, int32_t, uint32_t)
{
    return id == 67 ? g_checkerboard : nullptr;
}

// Lossy kinds come back near their colours.
constexpr int kNear = 48;

class PicturesOnScreen : public FormScreenTest {
protected:
    PicturesOnScreen() : FormScreenTest("the window tests", kNear) {}

    // The form is started once for the suite and the tests draw on separate rectangles of it, so a
    // new test needs an area of its own.
    static void SetUpTestSuite() { StartFormApp("pictures", kLeft, kTop, kWidth, kHeight); }
    static void TearDownTestSuite() { StopScreenApp(); }
};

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
    // The pictures stand side by side with 10 pixels between them: 10, 36, 62 and so on, and after
    // the 32-pixel JPEG 2000 at 166 the icon at 208. The gap leaves white for the check beside
    // each picture.
    int left = 10;
    for (const Case& c : cases) {
        CInUsePic* picture = nullptr;
        const int x = left;
        OnEventThread([&] { picture = cachedPicture(c.bytes, 0); });
        ASSERT_NE(picture, nullptr) << c.name;
        OnCanvas([&](CCanvas& canvas) {
            const Rect r{x, 20, x + static_cast<int32_t>(picture->GetWidth()),
                         20 + static_cast<int32_t>(picture->GetHeight())};
            DrawPicture(picture, &canvas, r, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
        });
        // Quarters are 8 pixels a side, so offsets 4 and 12 hit their middles. The pattern repeats
        // every 16 pixels, so the same points serve the 32-pixel picture.
        EXPECT_TRUE(Shows(x + 4, 24, kRed)) << c.name;
        if (c.quarters) {
            EXPECT_TRUE(Shows(x + 12, 24, kGreen)) << c.name;
            EXPECT_TRUE(Shows(x + 4, 32, kBlue)) << c.name;
            EXPECT_TRUE(Shows(x + 12, 32, kWhite)) << c.name;
        }
        // Nothing beside the picture.
        EXPECT_TRUE(Shows(x + static_cast<int>(picture->GetWidth()) + 2, 24, kWhite)) << c.name;
        OnEventThread([&] { picture->Release(); });
        left += static_cast<int>(picture->GetWidth()) + 10;
    }
}

TEST_F(PicturesOnScreen, AStretchedPictureFillsItsRectangle)
{
    CInUsePic* picture = nullptr;
    OnEventThread([&] { picture = cachedPicture(EncodeImage(FIF_PNG, 16, 16, Quarters), 0); });
    ASSERT_NE(picture, nullptr);
    OnCanvas([&](CCanvas& canvas) {
        DrawPicture(picture, &canvas, Rect{100, 100, 164, 164}, 0, 0, true, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
    });
    EXPECT_TRUE(Shows(100 + 20, 100 + 20, kRed));
    EXPECT_TRUE(Shows(100 + 44, 100 + 20, kGreen));
    EXPECT_TRUE(Shows(100 + 20, 100 + 44, kBlue));
    OnEventThread([&] { picture->Release(); });
}

TEST_F(PicturesOnScreen, ATilePatternRepeatsFromItsPhase)
{
    CInUsePic* tile = nullptr;
    OnEventThread([&] { tile = cachedPicture(EncodeImage(FIF_PNG, 16, 16, Quarters), PICTURE_TILE); });
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->GetKind(), PICTURE_TILE);
    // Offset 24 is phase 8: the rectangle begins inside the pattern's green quarter.
    OnCanvas([&](CCanvas& canvas) {
        DrawPicture(tile, &canvas, Rect{200, 40, 264, 72}, 24, 0, true, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
    });
    // With phase 8, x 202 shows pattern column 10, green, and x 210 shows column 18, which wraps
    // to 2, red. y 50 is row 10, so the same column is blue there. The rectangle's 64 pixels hold
    // four repeats.
    for (int repeat = 0; repeat < 64; repeat += 16) {
        EXPECT_TRUE(Shows(200 + repeat + 2, 42, kGreen)) << repeat;
        EXPECT_TRUE(Shows(200 + repeat + 10, 42, kRed)) << repeat;
        EXPECT_TRUE(Shows(200 + repeat + 10, 50, kBlue)) << repeat;
    }
    OnEventThread([&] { tile->Release(); });
}

TEST_F(PicturesOnScreen, ATransparentColourLetsTheBackgroundThrough)
{
    CInUsePic* gif = nullptr;
    OnEventThread([&] { gif = cachedPicture(EncodeImage(FIF_GIF, 16, 16, Quarters), 0); });
    ASSERT_NE(gif, nullptr);
    OnCanvas([&](CCanvas& canvas) {
        // The form is white like the quarter to be left out, so only a ground of another colour
        // can tell a transparent pixel from a drawn one.
        canvas.FillRect(Rect{300, 100, 340, 140}, kBlack);
        DrawPicture(gif, &canvas, Rect{310, 110, 326, 126}, 0, 0, false, PICTURE_SRCCOPY, kWhite, 1);
    });
    EXPECT_TRUE(Shows(314, 114, kRed));
    EXPECT_TRUE(Shows(314, 122, kBlue));
    // The white quarter shows the black below it.
    EXPECT_TRUE(Shows(322, 122, kBlack));
    OnEventThread([&] { gif->Release(); });
}

TEST_F(PicturesOnScreen, AFloodFillFillsUpToTheBorderColour)
{
    // Four strips, 2 pixels thick, close a frame around 402 to 458 by 102 to 138. A gap would let
    // the fill run out over the form, which the two white checks outside would catch.
    OnCanvas([](CCanvas& canvas) {
        canvas.FillRect(Rect{400, 100, 460, 102}, kBlack);
        canvas.FillRect(Rect{400, 138, 460, 140}, kBlack);
        canvas.FillRect(Rect{400, 100, 402, 140}, kBlack);
        canvas.FillRect(Rect{458, 100, 460, 140}, kBlack);
        canvas.SetFillColor(kGreen);
        canvas.FloodFill(s_form, true, 430, 120, kBlack, 0);
    });
    EXPECT_TRUE(Shows(430, 120, kGreen));
    EXPECT_TRUE(Shows(404, 104, kGreen));
    EXPECT_TRUE(Shows(401, 120, kBlack));
    EXPECT_TRUE(Shows(470, 120, kWhite));
    EXPECT_TRUE(Shows(430, 95, kWhite));
}

TEST_F(PicturesOnScreen, TheCheckerboardTakesTheCanvasColours)
{
    OnEventThread([] { g_checkerboard = cachedPicture(MakeTwoColourBmp(8, 8, kBlack, kWhite, 40), PICTURE_TILE); });
    ASSERT_NE(g_checkerboard, nullptr);
    SetBitmapResourceLoader(checkerboardLoader);
    OnCanvas([](CCanvas& canvas) { canvas.FillCheckerPattern(Rect{500, 40, 540, 80}, kRed, kBlue); });
    // Entry 0 (the top-left pixel) takes colour 2, entry 1 colour 1; the pattern repeats over the rectangle.
    EXPECT_TRUE(Shows(500, 40, kBlue));
    // Odd sums of the offsets use entry 1, even ones entry 0: (501, 40) gives 1 and red, (501, 41)
    // gives 2 and blue, (530, 70) gives 60 and blue. x 541 lies past the right edge.
    EXPECT_TRUE(Shows(501, 40, kRed));
    EXPECT_TRUE(Shows(501, 41, kBlue));
    EXPECT_TRUE(Shows(530, 70, kBlue));
    EXPECT_TRUE(Shows(531, 70, kRed));
    EXPECT_TRUE(Shows(541, 70, kWhite));
    // The loader goes first, so that nothing can be handed the picture once it is released.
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
    OnCanvas([](CCanvas& canvas) { canvas.FillRect(Rect{90, 240, 110, 260}, kRed); });
    // The square has to be on the screen before the reference capture, or the final comparison
    // could not match.
    ASSERT_TRUE(Shows(100, 250, kRed));
    // Covers 88 to 224 by 198 to 304 in the form, the outline with a margin, moved by the form's
    // place on the screen because Robot reads screen coordinates.
    auto area = [&] { return m_robot.capture(kLeft + 88, kTop + 198, 136, 106); };
    const std::vector<int32_t> before = area();
    ASSERT_FALSE(before.empty());
    for (const Case& c : cases) {
        // Exclusive-or cancels only when both draws have the same arguments, so both use this
        // lambda. The second case relies on the first having restored the area, since the
        // reference is captured once.
        auto drawOutline = [&](CCanvas& canvas) { canvas.DrawHatchedFrame(0, outline, c.banded, kWhite, c.thickness); };
        OnCanvas(drawOutline);
        EXPECT_TRUE(WaitUntil([&] { return area() != before; }, 3000)) << c.name << ": no outline";
        if (!c.banded) {
            EXPECT_TRUE(Shows(160, outline.top, kBlack)) << c.name;
            // Red 0x0000FF exclusive-or white 0xFFFFFF is 0xFFFF00, cyan in the Windows order.
            EXPECT_TRUE(Shows(outline.left, 250, 0xFFFF00)) << c.name;
        }
        OnCanvas(drawOutline);
        EXPECT_TRUE(WaitUntil([&] { return area() == before; }, 3000)) << c.name << ": the outline stayed";
    }
}

} // namespace
