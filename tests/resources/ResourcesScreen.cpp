// The program's own pictures and a kind-97 drawing on a real display, read back through java.awt.Robot:
// an icon of the resources, a hatch fill with its pattern bitmap, and an SVG drawing scaled into its
// rectangle.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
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
constexpr int kWaitMs = 10000;
// Windows colour values (red in the low byte).
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kIconBlue = 0xDC3C14;  // the application icon's tile

int32_t screenColor(uint32_t color)
{
    return static_cast<int32_t>(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
}

bool near(int32_t seen, int32_t rgb)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(((seen >> shift) & 0xFF) - ((rgb >> shift) & 0xFF)) > 24)
            return false;
    }
    return seen >= 0;
}

class PlainForm : public CWindow {
public:
    uint32_t GetType() const override { return 34; }
    int32_t GetPeerKind() const override { return 6; }
};

class ResourcesOnScreen : public ScreenTest {
protected:
    ResourcesOnScreen() : ScreenTest("the window tests") {}

    static void SetUpTestSuite()
    {
        if (!StartScreenApp("resources"))
            return;
        OnEventThread([] {
            s_form = new PlainForm;
            s_form->SetApplication(s_app);
            s_form->SetBackColor(kWhite);
            if (s_form->Create(0, "resources", WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr) == 0)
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
        onCanvas([](CCanvas& canvas) { canvas.FillRect(Rect{0, 0, kWidth, kHeight}, kWhite); });
        ASSERT_TRUE(m_robot.waitForPixel(kLeft + kWidth - 3, kTop + kHeight - 3, screenColor(kWhite), kWaitMs));
    }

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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
        while (!near(m_robot.pixel(kLeft + x, kTop + y), rgb)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    static PlainForm* s_form;
};

PlainForm* ResourcesOnScreen::s_form = nullptr;

TEST_F(ResourcesOnScreen, TheApplicationIconAndAHatchFill)
{
    CInUsePic* icon = nullptr;
    OnEventThread([&] { icon = LoadIconResource(2, PICTURE_PLAIN_ICON); });
    ASSERT_NE(icon, nullptr);
    const int size = static_cast<int>(icon->GetWidth());
    ASSERT_GE(size, 16);
    onCanvas([&](CCanvas& canvas) {
        DrawPicture(icon, &canvas, Rect{20, 20, 20 + size, 20 + size}, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
        // Horizontal hatch lines (pattern bitmap 73) in red over white.
        canvas.SetFillColorStyle(kRed, 2);
        canvas.DrawRectangle(Rect{100, 20, 180, 100});
    });
    // The tile's blue inside its margin, the transparent corner shows the form.
    const int margin = size / 16 + 1;
    EXPECT_TRUE(shows(20 + margin, 20 + margin, kIconBlue));
    EXPECT_TRUE(shows(20 + size - margin - 1, 20 + margin, kIconBlue));
    EXPECT_TRUE(shows(20, 20, kWhite));
    // Row 4 of every 8 carries the line, counted from the form's origin.
    EXPECT_TRUE(shows(140, 44, kRed));
    EXPECT_TRUE(shows(150, 52, kRed));
    EXPECT_TRUE(shows(140, 45, kWhite));
    EXPECT_TRUE(shows(140, 49, kWhite));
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
    onCanvas([&](CCanvas& canvas) {
        DrawPicture(picture, &canvas, Rect{200, 100, 280, 140}, 0, 0, true, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
    });
    // Twice the drawing's size: blue on the left and below, red in the top-right quarter.
    EXPECT_TRUE(shows(210, 110, kBlue));
    EXPECT_TRUE(shows(270, 110, kRed));
    EXPECT_TRUE(shows(270, 130, kBlue));
    EXPECT_TRUE(shows(285, 110, kWhite));
    EXPECT_TRUE(shows(210, 145, kWhite));
    OnEventThread([&] { picture->Release(); });
}

} // namespace
