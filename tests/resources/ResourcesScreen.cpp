// The program's own pictures and a kind-97 drawing on a real display, read back through java.awt.Robot:
// an icon of the resources, a hatch fill with its pattern bitmap, and an SVG drawing scaled into its
// rectangle.
#include <gtest/gtest.h>

#include <string>

#include "support/AppTestSupport.h"
#include "support/FormScreenTest.h"
#include "applic/CApplication.h"
#include "drawkit/PGRuntime.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "window/CWindow.h"

namespace {

constexpr int kLeft = 260;
constexpr int kTop = 180;
constexpr int kWidth = 400;
constexpr int kHeight = 240;
// Windows colour values (red in the low byte).
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kIconBlue = 0xDC3C14;  // the application icon's tile

constexpr int kNear = 24;

class ResourcesOnScreen : public FormScreenTest {
protected:
    ResourcesOnScreen() : FormScreenTest("the window tests", kNear) {}

    static void SetUpTestSuite() { StartFormApp("resources", kLeft, kTop, kWidth, kHeight); }
    static void TearDownTestSuite() { StopScreenApp(); }
};

TEST_F(ResourcesOnScreen, TheApplicationIconAndAHatchFill)
{
    CInUsePic* icon = nullptr;
    OnEventThread([&] { icon = LoadIconResource(2, PICTURE_PLAIN_ICON); });
    ASSERT_NE(icon, nullptr);
    const int size = static_cast<int>(icon->GetWidth());
    ASSERT_GE(size, 16);
    OnCanvas([&](CCanvas& canvas) {
        DrawPicture(icon, &canvas, Rect{20, 20, 20 + size, 20 + size}, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
        // Horizontal hatch lines (pattern bitmap 73) in red over white.
        canvas.SetFillColorStyle(kRed, 2);
        canvas.DrawRectangle(Rect{100, 20, 180, 100});
    });
    // The tile's blue inside its margin, the transparent corner shows the form.
    const int margin = size / 16 + 1;
    EXPECT_TRUE(Shows(20 + margin, 20 + margin, kIconBlue));
    EXPECT_TRUE(Shows(20 + size - margin - 1, 20 + margin, kIconBlue));
    EXPECT_TRUE(Shows(20, 20, kWhite));
    // Row 4 of every 8 carries the line, counted from the form's origin.
    EXPECT_TRUE(Shows(140, 44, kRed));
    EXPECT_TRUE(Shows(150, 52, kRed));
    EXPECT_TRUE(Shows(140, 45, kWhite));
    EXPECT_TRUE(Shows(140, 49, kWhite));
    OnEventThread([&] { icon->Release(); });
}

TEST_F(ResourcesOnScreen, AnSvgDrawingIsScaledIntoItsRectangle)
{
    const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<svg viewBox='0 0 40 20' "
                             "xmlns:vorn=\"http://vorn.example/svg\">"
                             "<rect width='40' height='20' fill='#0000ff'/>"
                             "<rect x='20' width='20' height='10' fill='#ff0000'/></svg>";
    CInUsePic* picture = nullptr;
    OnEventThread([&] {
        CInUsePic::Make(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), 0, &picture);
    });
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetKind(), PICTURE_SVG);
    OnCanvas([&](CCanvas& canvas) {
        DrawPicture(picture, &canvas, Rect{200, 100, 280, 140}, 0, 0, true, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
    });
    // Twice the drawing's size: blue on the left and below, red in the top-right quarter.
    EXPECT_TRUE(Shows(210, 110, kBlue));
    EXPECT_TRUE(Shows(270, 110, kRed));
    EXPECT_TRUE(Shows(270, 130, kBlue));
    EXPECT_TRUE(Shows(285, 110, kWhite));
    EXPECT_TRUE(Shows(210, 145, kWhite));
    OnEventThread([&] { picture->Release(); });
}

} // namespace
