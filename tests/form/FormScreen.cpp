// Forms on a real display as a user drives them: Tab and Shift+Tab typed on the keyboard move the focus
// through the tab-stop controls in tab order, and a form shown modally keeps the other forms from taking
// the mouse until it is hidden.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AppTestSupport.h"
#include "ScreenRobot.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "applic/ThreadMessagePump.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGRuntime.h"
#include "form/CForm.h"
#include "form/ControlServices.h"
#include "form/FormRegistration.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/VornJVM.h"
#include "win32/Thread.h"
#include "window/EventFilter.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr int32_t kWorkRun = 100;
constexpr int kLeft = 700;
constexpr int kTop = 500;
constexpr int kDialogLeft = 200;
constexpr int kDialogTop = 150;
constexpr int kWaitMs = 10000;
constexpr int kJavaTab = 9;
constexpr int kJavaShift = 16;
constexpr uint32_t kControlColour = 0x00C000;  // a Windows colour value: green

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

// A control drawn on its form's peer that takes the focus and notes the presses it gets.
class ScreenControl : public CWindow {
public:
    uint32_t GetType() const override { return 1; }
    int32_t GetPeerKind() const override { return 0; }
    CWindow* GetForm() override { return form; }
    bool CanHaveFocus() override { return true; }
    void EraseBackground(CCanvas* canvas, const Rect&, const Rect& clip, bool) override
    {
        PaintBackground(canvas, clip);
    }
    void OnMouseMessage(uint32_t message, uint64_t, int32_t, int32_t) override
    {
        if (message == WM_LBUTTONDOWN)
            ++presses;
    }
    CForm* form = nullptr;
    ScreenControl* next = nullptr;
    std::atomic<int> presses{0};
};

class ScreenControls : public CControlServices {
public:
    CWindow* GetNextControl(CWindow* c) override { return static_cast<ScreenControl*>(c)->next; }
    void SetNextControl(CWindow* c, CWindow* next) override
    {
        static_cast<ScreenControl*>(c)->next = static_cast<ScreenControl*>(next);
    }
};
ScreenControls g_controls;

class FormProgramCalls final : public JavaBridge::ProgramCalls {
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
        Thread* thread = ThreadManager::attachJVMThread("form screen test posting thread");
        application->SetPostingThread(thread, GetCurrentThreadId());
        uint32_t bound = 1;
        Java::PGRuntime::getInstance()->callInvokeAndWait(application, 0, 0, WORK_BIND_THREAD, 0, 0, &bound);
        bindResult.store(bound);
        while (!stop.load()) {
            if (thread)
                thread->waitMessage(nullptr, 20);
            DispatchThreadMessages(application, thread);
        }
        CApplication::SetThreadApplication(nullptr);
        stopped.store(true);
    }
    int FilterJavaEvent(GuiEventRecord* record) override { return FilterWindowEvent(s_application, record); }
    int DispatchEvent(CApplication* application, GuiEventRecord* record) override
    {
        return application ? application->DispatchEvent(record) : 0;
    }
    CApplication* CurrentApplication() override { return CApplication::ApplicationFromThread(); }
    const char* AnimationWindowName(void*) override { return ""; }
    void PlayAnimation(void*) override {}

    static CApplication* s_application;
    std::atomic<uint32_t> bindResult{0xFFFFFFFF};
    std::atomic<bool> stop{false};
    std::atomic<bool> stopped{false};
};
CApplication* FormProgramCalls::s_application = nullptr;
FormProgramCalls g_calls;

void onEventThread(std::function<void()> work)
{
    uint32_t result = 0;
    Java::PGRuntime::getInstance()->callInvokeAndWait(FormProgramCalls::s_application, 0, 0, kWorkRun,
                                                      reinterpret_cast<int64_t>(&work), 0, &result);
}

template <class T>
T onEventThreadValue(std::function<T()> read)
{
    T value{};
    onEventThread([&] { value = read(); });
    return value;
}

// A form at the given place with controls across it; tabStops says which of them are tab stops.
CForm* makeForm(CApplication* app, int left, int top, const std::vector<bool>& tabStops,
                std::vector<ScreenControl*>& controls)
{
    auto* form = new CForm(app);
    form->LinkIntoFormChain();
    if (form->Create(0, "form", 0, left, top, 80 * static_cast<int>(tabStops.size()) + 40, 120, nullptr) != 0)
        return form;
    ScreenControl* previous = nullptr;
    for (std::size_t i = 0; i < tabStops.size(); ++i) {
        auto* c = new ScreenControl;
        c->SetApplication(app);
        c->form = form;
        c->SetBackColor(kControlColour);
        c->Create(0, nullptr, WS_VISIBLE | (tabStops[i] ? WS_TABSTOP : 0), 20 + 80 * static_cast<int>(i), 30, 60, 40,
                  form);
        if (previous)
            previous->next = c;
        else
            form->SetFirstControl(c);
        previous = c;
        controls.push_back(c);
    }
    return form;
}

class FormsOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!HaveDisplay())
            return;
        Java::PGRuntime* runtime = Java::PGRuntime::getInstance();
        if (!runtime || !runtime->isHeadless()) {
            s_why = "no Java runtime that can show windows";
            return;
        }
        CRunTimeTestAccess::install(nullptr, true);
        CRunTimeTestAccess::setDisplayAvailable(true);
        JavaBridge::RegisterProgramCalls(&g_calls);
        RegisterControlServices(&g_controls);
        RegisterForms();
        s_app = new CApplication("forms", "Tests", 0);
        FormProgramCalls::s_application = s_app;
        runtime->startNewApplication(s_app, s_app->GetName());
        if (!waitUntil([] { return g_calls.bindResult.load() != 0xFFFFFFFF; }) || g_calls.bindResult.load() != 0) {
            s_why = "the event thread was not bound";
            return;
        }
        onEventThread([] {
            s_form = makeForm(s_app, kLeft, kTop, {true, true, false, true}, s_controls);
            s_dialog = makeForm(s_app, kDialogLeft, kDialogTop, {true}, s_dialogControls);
            s_form->Show(0);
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
                FAIL() << "no display for the form screen tests (DISPLAY is not set)";
            GTEST_SKIP() << "no display";
        }
        ASSERT_NE(s_app, nullptr) << s_why;
        ASSERT_EQ(g_calls.bindResult.load(), 0u) << s_why;
        ASSERT_NE(s_form, nullptr);
        ASSERT_NE(s_form->GetPeer(), nullptr);
        ASSERT_TRUE(m_robot.ok());
        ASSERT_TRUE(m_robot.waitForPixel(kLeft + 40, kTop + 50, 0x00C000, kWaitMs)) << "the form never showed";
    }
    void TearDown() override
    {
        if (!HasFailure() || !m_robot.ok())
            return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_robot.screenshot(std::string(info->test_suite_name()) + "." + info->name() + ".png");
    }
    static CWindow* focus()
    {
        return onEventThreadValue<CWindow*>([] { return GetFocusWindow(); });
    }
    // The form's peer frame has the client area below its caption: a point of a control on the screen.
    static void clientPoint(CForm* form, CWindow* control, int& x, int& y)
    {
        onEventThread([&] {
            Java::Point p{control->GetLeft() + 10, control->GetTop() + 10};
            form->ClientToScreen(p);
            x = p.x;
            y = p.y;
        });
    }

    ScreenRobot m_robot;
    static const char* s_why;
    static CApplication* s_app;
    static CForm* s_form;
    static CForm* s_dialog;
    static std::vector<ScreenControl*> s_controls;
    static std::vector<ScreenControl*> s_dialogControls;
};

const char* FormsOnScreen::s_why = "";
CApplication* FormsOnScreen::s_app = nullptr;
CForm* FormsOnScreen::s_form = nullptr;
CForm* FormsOnScreen::s_dialog = nullptr;
std::vector<ScreenControl*> FormsOnScreen::s_controls;
std::vector<ScreenControl*> FormsOnScreen::s_dialogControls;

TEST_F(FormsOnScreen, TabAndShiftTabMoveTheFocusThroughTheTabStopsInOrder)
{
    int x = 0;
    int y = 0;
    clientPoint(s_form, s_controls[0], x, y);
    m_robot.click(x, y);
    ASSERT_TRUE(waitUntil([&] { return onEventThreadValue<bool>([] { return s_form->IsActiveForm(); }); }))
        << "the form never became active";
    onEventThread([] { s_controls[0]->SetFocus(0); });
    ASSERT_EQ(focus(), s_controls[0]);
    // The third control is no tab stop: Tab passes it and wraps round to the first.
    for (int expected : {1, 3, 0, 1}) {
        m_robot.type(kJavaTab);
        EXPECT_TRUE(waitUntil([&] { return focus() == s_controls[expected]; })) << "Tab to control " << expected;
    }
    m_robot.press(kJavaShift);
    for (int expected : {0, 3}) {
        m_robot.type(kJavaTab);
        EXPECT_TRUE(waitUntil([&] { return focus() == s_controls[expected]; })) << "Shift+Tab to control " << expected;
    }
    m_robot.release(kJavaShift);
    EXPECT_EQ(onEventThreadValue<CWindow*>([] { return s_form->GetFocusControl(); }), s_controls[3]);
}

TEST_F(FormsOnScreen, AModalFormKeepsTheOtherFormFromTheMouseUntilItIsHidden)
{
    std::atomic<bool> returned{false};
    std::atomic<uint32_t> result{1};
    // The modal show returns only when the loop ends, so it runs from a thread of its own.
    std::thread shower([&] {
        Java::VornJVM* jvm = Java::VornJVM::getVornJVM();
        jvm->attachCurrentThread("modal show");
        onEventThread([&] { result.store(s_dialog->Show(1)); });
        returned.store(true);
        jvm->detachCurrentThread();
    });
    const bool modal =
        waitUntil([&] { return onEventThreadValue<CForm*>([] { return s_app->GetModalForm(); }) == s_dialog; });
    if (!modal) {
        // Nothing more to see; the show is ended so that its thread can be joined.
        onEventThread([] { s_dialog->SetVisible(false); });
        waitUntil([&] { return returned.load(); });
        shower.join();
        FAIL() << "the dialog never ran modally (the show returned: " << returned.load() << ", " << result.load() << ")";
    }
    EXPECT_FALSE(onEventThreadValue<bool>([] { return s_form->IsEnabledProperty(); }));
    EXPECT_TRUE(m_robot.waitForPixel(kDialogLeft + 40, kDialogTop + 50, 0x00C000, kWaitMs));
    int x = 0;
    int y = 0;
    const int before = s_controls[0]->presses.load();
    clientPoint(s_form, s_controls[0], x, y);
    m_robot.click(x, y);
    // A click on the modal form afterwards arrives; the one before it on the disabled form did not.
    int dx = 0;
    int dy = 0;
    clientPoint(s_dialog, s_dialogControls[0], dx, dy);
    m_robot.click(dx, dy);
    EXPECT_TRUE(waitUntil([&] { return s_dialogControls[0]->presses.load() > 0; }));
    EXPECT_EQ(s_controls[0]->presses.load(), before);
    EXPECT_FALSE(returned.load());

    onEventThread([] { s_dialog->SetVisible(false); });
    EXPECT_TRUE(waitUntil([&] { return returned.load(); })) << "the modal show never returned";
    if (returned.load())
        shower.join();
    else
        shower.detach();
    EXPECT_EQ(result.load(), 0u);
    EXPECT_TRUE(onEventThreadValue<bool>([] { return s_form->IsEnabledProperty(); }));
    EXPECT_EQ(onEventThreadValue<CForm*>([] { return s_app->GetModalForm(); }), nullptr);
    m_robot.click(x, y);
    EXPECT_TRUE(waitUntil([&] { return s_controls[0]->presses.load() > before; }));
}

} // namespace
