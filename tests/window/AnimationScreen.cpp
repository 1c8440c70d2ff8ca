// An animated GIF on a real display: its frames follow each other on the screen where the picture's window
// is, drawn by the animation's own thread, until the animation is stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "support/AppTestSupport.h"
#include "GifTestFiles.h"
#include "support/BackgroundWindow.h"
#include "support/ScreenTest.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGRuntime.h"
#include "inusepic/CInUsePic.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "win32/Thread.h"
#include "window/CPictureAnimation.h"
#include "window/CWindow.h"
#include "window/EventFilter.h"

namespace {

constexpr int kLeft = 140;
constexpr int kTop = 120;
constexpr int kWaitMs = 10000;
// The frames' colours as the screen reads them (0xRRGGBB), in the order of BasicGifTable's entries 1 to 3.
constexpr int32_t kRed = 0xFF0000;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0x0000FF;

class AnimationOnScreen : public ScreenTest {
protected:
    AnimationOnScreen() : ScreenTest("the window tests") {}

    static void SetUpTestSuite()
    {
        EventThreadHooks hooks;
        // The animation thread runs the picture's frames as the runtime runs it.
        hooks.animationWindowName = &CPictureAnimation::ThreadWindowName;
        hooks.playAnimation = &CPictureAnimation::RunThread;
        if (!StartScreenApp("animation", hooks))
            return;
        OnEventThread([] {
            s_form = new BackgroundWindow(34, 6, 0xFFFFFF);
            s_picture = new BackgroundWindow(1, 0, 0xFFFFFF);
            s_picture->SetName("animated picture");
            for (BackgroundWindow* w : {s_form, s_picture})
                w->SetApplication(s_app);
            if (s_form->Create(0, "animation", WS_VISIBLE, kLeft, kTop, 200, 160, nullptr) != 0)
                return;
            s_picture->Create(0, nullptr, WS_VISIBLE, 20, 20, 60, 60, s_form);
            s_form->ShowWindow(5);
        });
    }

    static void TearDownTestSuite() { StopScreenApp(); }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AssertFormShows(s_form, kLeft + 150, kTop + 100, 0xFFFFFF, kWaitMs);
    }

    static BackgroundWindow* s_form;
    static BackgroundWindow* s_picture;
};

BackgroundWindow* AnimationOnScreen::s_form = nullptr;
BackgroundWindow* AnimationOnScreen::s_picture = nullptr;

TEST_F(AnimationOnScreen, AGifOfThreeFramesPlaysOnItsWindowUntilItIsStopped)
{
    // Three full frames of 60 x 60, red, green and blue, each shown for a fifth of a second.
    GifTestFile file;
    file.width = 60;
    file.height = 60;
    file.globalTable = BasicGifTable();
    for (uint8_t index : {1, 2, 3})
        file.frames.push_back(SolidGifFrame(0, 0, 60, 60, index, 20, 1));
    const GifBytes gif = EncodeGif(file);

    CPictureAnimation* animation = nullptr;
    VRESULT started = 1;
    OnEventThread([&] {
        CInUsePic* picture = nullptr;
        if (CInUsePic::Make(gif.data(), static_cast<uint32_t>(gif.size()), PICTURE_ANY, &picture) != VR_OK)
            return;
        GifBytes copy = gif;
        animation = CPictureAnimation::LoadFrames(picture, s_picture, copy.data(), static_cast<uint32_t>(copy.size()));
        picture->Release();
        if (animation)
            started = animation->Start(0);
    });
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(started, VR_OK);

    // The picture's middle shows one frame after the other, and comes round again.
    const int x = kLeft + 50;
    const int y = kTop + 50;
    for (int32_t color : {kRed, kGreen, kBlue, kRed, kGreen})
        EXPECT_TRUE(m_robot.waitForPixel(x, y, color, kWaitMs)) << std::hex << color;

    bool stopped = false;
    OnEventThread([&] { stopped = animation->StopAndWait(false, 5000); });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(animation->IsRunning());
    // Stopped, it keeps the frame it showed last: within a second no other frame comes.
    const int32_t last = m_robot.pixel(x, y);
    for (int32_t color : {kRed, kGreen, kBlue}) {
        if (color == last)
            continue;
        EXPECT_FALSE(m_robot.waitForPixel(x, y, color, 500)) << std::hex << color;
    }
    OnEventThread([&] { animation->Delete(); });
}

} // namespace
