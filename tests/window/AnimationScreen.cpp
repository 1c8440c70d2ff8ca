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
#include "support/ScreenRobot.h"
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

constexpr int32_t kWorkRun = 100;
constexpr int kLeft = 140;
constexpr int kTop = 120;
constexpr int kWaitMs = 10000;
// The frames' colours as the screen reads them (0xRRGGBB), in the order of BasicGifTable's entries 1 to 3.
constexpr int32_t kRed = 0xFF0000;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0x0000FF;

bool waitUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class PlainWindow : public CWindow {
public:
    PlainWindow(uint32_t type, int32_t peerKind, uint32_t color) : m_type(type), m_peerKind(peerKind)
    {
        SetBackColor(color);
    }
    uint32_t GetType() const override { return m_type; }
    int32_t GetPeerKind() const override { return m_peerKind; }
    void EraseBackground(CCanvas* canvas, const Rect&, const Rect& clip, bool) override
    {
        PaintBackground(canvas, clip);
    }

private:
    uint32_t m_type;
    int32_t m_peerKind;
};

// The program's calls as the bridge reaches them: binding the event thread, running the test's work there,
// and the animation threads the Java side starts.
class AnimationProgramCalls final : public JavaBridge::ProgramCalls {
public:
    uint32_t ApplicationThreadEvent(CApplication* application, int32_t, int32_t, int32_t kind, int64_t data1,
                                    int64_t) override
    {
        if (!application)
            return 0;
        if (kind == WORK_BIND_THREAD)
            return application->BindEventThread();
        if (kind == kWorkRun)
            (*reinterpret_cast<std::function<void()>*>(data1))();
        return 0;
    }
    void HelperThreadMain(CApplication* application) override
    {
        application->ClaimForPostingThread();
        CApplication::SetThreadApplication(application);
        Thread* thread = ThreadManager::attachJVMThread("animation screen posting thread");
        application->SetPostingThread(thread, GetCurrentThreadId());
        uint32_t bound = 1;
        Java::PGRuntime::getInstance()->callInvokeAndWait(application, 0, 0, WORK_BIND_THREAD, 0, 0, &bound);
        bindResult.store(bound);
        while (!stop.load() && thread)
            thread->waitMessage(nullptr, 20);
        CApplication::SetThreadApplication(nullptr);
        stopped.store(true);
    }
    int FilterJavaEvent(GuiEventRecord* record) override { return FilterWindowEvent(s_application, record); }
    int DispatchEvent(CApplication* application, GuiEventRecord* record) override
    {
        return application ? application->DispatchEvent(record) : 0;
    }
    CApplication* CurrentApplication() override { return CApplication::ApplicationFromThread(); }
    const char* AnimationWindowName(void* animation) override { return CPictureAnimation::ThreadWindowName(animation); }
    void PlayAnimation(void* animation) override { CPictureAnimation::RunThread(animation); }

    static CApplication* s_application;
    std::atomic<uint32_t> bindResult{0xFFFFFFFF};
    std::atomic<bool> stop{false};
    std::atomic<bool> stopped{false};
};
CApplication* AnimationProgramCalls::s_application = nullptr;
AnimationProgramCalls g_calls;

void onEventThread(std::function<void()> work)
{
    uint32_t result = 0;
    Java::PGRuntime::getInstance()->callInvokeAndWait(AnimationProgramCalls::s_application, 0, 0, kWorkRun,
                                                      reinterpret_cast<int64_t>(&work), 0, &result);
}

class AnimationOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!HaveDisplay())
            return;
        Java::PGRuntime* runtime = Java::PGRuntime::getInstance();
        if (!runtime || !runtime->isHeadless()) {
            s_why = "no Java runtime that shows windows";
            return;
        }
        CRunTimeTestAccess::install(nullptr, true);
        CRunTimeTestAccess::setDisplayAvailable(true);
        JavaBridge::RegisterProgramCalls(&g_calls);
        s_app = new CApplication("animation", "Tests", 0);
        AnimationProgramCalls::s_application = s_app;
        runtime->startNewApplication(s_app, s_app->GetName());
        if (!waitUntil([] { return g_calls.bindResult.load() != 0xFFFFFFFF; }) || g_calls.bindResult.load() != 0) {
            s_why = "the event thread was not bound";
            return;
        }
        onEventThread([] {
            s_form = new PlainWindow(34, 6, 0xFFFFFF);
            s_picture = new PlainWindow(1, 0, 0xFFFFFF);
            s_picture->SetName("animated picture");
            for (PlainWindow* w : {s_form, s_picture})
                w->SetApplication(s_app);
            if (s_form->Create(0, "animation", WS_VISIBLE, kLeft, kTop, 200, 160, nullptr) != 0)
                return;
            s_picture->Create(0, nullptr, WS_VISIBLE, 20, 20, 60, 60, s_form);
            s_form->ShowWindow(5);
        });
    }

    static void TearDownTestSuite()
    {
        g_calls.stop.store(true);
        waitUntil([] { return g_calls.stopped.load(); }, 2000);
    }

    void SetUp() override
    {
        if (!HaveDisplay()) {
            if (InCI())
                FAIL() << "no display for the window tests (DISPLAY is not set)";
            GTEST_SKIP() << "no display";
        }
        ASSERT_NE(s_app, nullptr) << s_why;
        ASSERT_EQ(g_calls.bindResult.load(), 0u) << s_why;
        ASSERT_NE(s_form, nullptr);
        ASSERT_NE(s_form->GetPeer(), nullptr);
        ASSERT_TRUE(m_robot.ok());
        ASSERT_TRUE(m_robot.waitForPixel(kLeft + 150, kTop + 100, 0xFFFFFF, kWaitMs)) << "the form never showed";
    }

    void TearDown() override
    {
        if (!HasFailure() || !m_robot.ok())
            return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_robot.screenshot(std::string(info->test_suite_name()) + "." + info->name() + ".png");
    }

    ScreenRobot m_robot;
    static const char* s_why;
    static CApplication* s_app;
    static PlainWindow* s_form;
    static PlainWindow* s_picture;
};

const char* AnimationOnScreen::s_why = "";
CApplication* AnimationOnScreen::s_app = nullptr;
PlainWindow* AnimationOnScreen::s_form = nullptr;
PlainWindow* AnimationOnScreen::s_picture = nullptr;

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
    onEventThread([&] {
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
    onEventThread([&] { stopped = animation->StopAndWait(false, 5000); });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(animation->IsRunning());
    // Stopped, it keeps the frame it showed last: within a second no other frame comes.
    const int32_t last = m_robot.pixel(x, y);
    for (int32_t color : {kRed, kGreen, kBlue}) {
        if (color == last)
            continue;
        EXPECT_FALSE(m_robot.waitForPixel(x, y, color, 500)) << std::hex << color;
    }
    onEventThread([&] { animation->Delete(); });
}

} // namespace
