// Forms on a real display as a user drives them: Tab and Shift+Tab typed on the keyboard move the focus
// through the tab-stop controls in tab order, a form shown modally keeps the other forms from taking
// the mouse until it is hidden, and a form printed by the server's method comes out on paper as it looks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <cstdio>

#include <unistd.h>

#include "support/AppTestSupport.h"
#include "PrintedPage.h"
#include "PrintingCanvas/CPrintingCanvas.h"
#include "PrintingCanvas/PrintService.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "vrnprnt/PrintJob.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "applic/ThreadMessagePump.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGRuntime.h"
#include "form/CForm.h"
#include "controlbase/CControl.h"
#include "form/FormRegistration.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/VornJVM.h"
#include "win32/Thread.h"
#include "window/EventFilter.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr int kLeft = 700;
constexpr int kTop = 500;
constexpr int kDialogLeft = 200;
constexpr int kDialogTop = 150;
constexpr int kWaitMs = 10000;
constexpr int kJavaTab = 9;
constexpr int kJavaShift = 16;
constexpr uint32_t kControlColour = 0x00C000;  // a Windows colour value: green

// A control drawn on its form's peer that takes the focus and notes the presses it gets.
class ScreenControl : public CControl {
public:
    uint32_t GetType() const override { return 1; }
    uint32_t GetDefinitionSize() override { return 90; }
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
    std::atomic<int> presses{0};
};


template <class T>
T onEventThreadValue(std::function<T()> read)
{
    T value{};
    OnEventThread([&] { value = read(); });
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
            previous->SetNextControl(c);
        else
            form->SetFirstControl(c);
        previous = c;
        controls.push_back(c);
    }
    return form;
}

class FormsOnScreen : public ScreenTest {
protected:
    FormsOnScreen() : ScreenTest("the form screen tests") {}

    static void SetUpTestSuite()
    {
        RegisterForms();
        if (!StartScreenApp("forms"))
            return;
        OnEventThread([] {
            s_form = makeForm(s_app, kLeft, kTop, {true, true, false, true}, s_controls);
            s_dialog = makeForm(s_app, kDialogLeft, kDialogTop, {true}, s_dialogControls);
            s_form->Show(0);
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
        ASSERT_TRUE(m_robot.waitForPixel(kLeft + 40, kTop + 50, 0x00C000, kWaitMs)) << "the form never showed";
    }    static CWindow* focus()
    {
        return onEventThreadValue<CWindow*>([] { return GetFocusWindow(); });
    }
    // The form's peer frame has the client area below its caption: a point of a control on the screen.
    static void clientPoint(CForm* form, CWindow* control, int& x, int& y)
    {
        OnEventThread([&] {
            Java::Point p{control->GetLeft() + 10, control->GetTop() + 10};
            form->ClientToScreen(p);
            x = p.x;
            y = p.y;
        });
    }

    static CForm* s_form;
    static CForm* s_dialog;
    static std::vector<ScreenControl*> s_controls;
    static std::vector<ScreenControl*> s_dialogControls;
};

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
    ASSERT_TRUE(WaitUntil([&] { return onEventThreadValue<bool>([] { return s_form->IsActiveForm(); }); }))
        << "the form never became active";
    OnEventThread([] { s_controls[0]->SetFocus(0); });
    ASSERT_EQ(focus(), s_controls[0]);
    // The third control is no tab stop: Tab passes it and wraps round to the first.
    for (int expected : {1, 3, 0, 1}) {
        m_robot.type(kJavaTab);
        EXPECT_TRUE(WaitUntil([&] { return focus() == s_controls[expected]; })) << "Tab to control " << expected;
    }
    m_robot.press(kJavaShift);
    for (int expected : {0, 3}) {
        m_robot.type(kJavaTab);
        EXPECT_TRUE(WaitUntil([&] { return focus() == s_controls[expected]; })) << "Shift+Tab to control " << expected;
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
        OnEventThread([&] { result.store(s_dialog->Show(1)); });
        returned.store(true);
        jvm->detachCurrentThread();
    });
    const bool modal =
        WaitUntil([&] { return onEventThreadValue<CForm*>([] { return s_app->GetModalState().GetModalForm(); }) == s_dialog; });
    if (!modal) {
        // Nothing more to see; the show is ended so that its thread can be joined.
        OnEventThread([] { s_dialog->SetVisible(false); });
        WaitUntil([&] { return returned.load(); });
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
    EXPECT_TRUE(WaitUntil([&] { return s_dialogControls[0]->presses.load() > 0; }));
    EXPECT_EQ(s_controls[0]->presses.load(), before);
    EXPECT_FALSE(returned.load());

    OnEventThread([] { s_dialog->SetVisible(false); });
    EXPECT_TRUE(WaitUntil([&] { return returned.load(); })) << "the modal show never returned";
    if (returned.load())
        shower.join();
    else
        shower.detach();
    EXPECT_EQ(result.load(), 0u);
    EXPECT_TRUE(onEventThreadValue<bool>([] { return s_form->IsEnabledProperty(); }));
    EXPECT_EQ(onEventThreadValue<CForm*>([] { return s_app->GetModalState().GetModalForm(); }), nullptr);
    m_robot.click(x, y);
    EXPECT_TRUE(WaitUntil([&] { return s_controls[0]->presses.load() > before; }));
}

} // namespace

// Method 210: the form's picture with its controls goes onto the job's page at the job's offsets, moved
// down by the server's shift, and the form keeps its own frame skin (none) afterwards.
TEST_F(FormsOnScreen, APrintedFormComesOutOnThePageAsItLooks)
{
    char dir[] = "/tmp/vornformprintXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string ps = std::string(dir) + "/form.ps";
    const std::string ppm = std::string(dir) + "/form.ppm";
    constexpr int kOffsetX = 100;
    constexpr int kOffsetY = 20;
    constexpr int kShift = 30;
    const uint32_t job = StartPrintJob(ps.c_str(), true, kOffsetX, kOffsetY);
    // The server's list: an element of its own, the job, another, and the shift.
    auto printList = [](uint32_t jobId, DskParam (&values)[4], DskParam& list) {
        const uint32_t numbers[4] = {0, jobId, 0, static_cast<uint32_t>(kShift)};
        for (uint32_t i = 0; i < 4; ++i) {
            MakeParamInteger(&values[i], numbers[i]);
            MakeParamListElement(&list, i, &values[i]);
        }
        list.body.list.count = 4;
    };
    DskParam values[4];
    DskParam list{};
    printList(job, values, list);
    DskParam unknownValues[4];
    DskParam unknown{};
    printList(job + 1000, unknownValues, unknown);
    DskParam shortList{};
    MakeParamListElement(&shortList, 0, &values[0]);
    MakeParamListElement(&shortList, 1, &values[1]);
    shortList.body.list.count = 2;
    uint32_t printed = 1;
    uint32_t unknownJob = 0;
    uint32_t tooShort = 0;
    int formWidth = 0;
    int formHeight = 0;
    int clientX = 0;
    int clientY = 0;
    OnEventThread([&] {
        printed = s_form->CallMethod(210, &list, nullptr);
        unknownJob = s_form->CallMethod(210, &unknown, nullptr);
        tooShort = s_form->CallMethod(210, &shortList, nullptr);
        formWidth = s_form->GetWidthField();
        formHeight = s_form->GetHeightField();
        clientX = s_form->GetClientOffsetX();
        clientY = s_form->GetClientOffsetY();
        EXPECT_EQ(s_form->GetFrameSkin(), nullptr) << "the print left its frame skin on the form";
    });
    EXPECT_EQ(printed, VR_OK);
    EXPECT_EQ(unknownJob, VR_OUT_OF_MEMORY);
    EXPECT_EQ(tooShort, VR_WRONG_PARAM_TYPE);

    CSurface* surface = nullptr;
    ASSERT_TRUE(GetSurfaceAndOffsets(job, &surface, nullptr, nullptr, nullptr));
    const PrintOperation* image = nullptr;
    for (const PrintOperation& op : static_cast<CPrintSurface*>(surface)->page())
        if (op.kind == PrintOperation::Image)
            image = &op;
    ASSERT_NE(image, nullptr) << "no picture of the form on the page";
    EXPECT_EQ(image->values[0], kOffsetX);
    EXPECT_EQ(image->values[1], kOffsetY + kShift);
    EXPECT_EQ(image->values[2] - image->values[0], formWidth);
    EXPECT_EQ(image->values[3] - image->values[1], formHeight);
    {
        // The red line the page reader finds its margin by.
        CPrintingCanvas line(surface, job);
        const CanvasPen red{0, 3, 0, 0x0000FF};
        line.SetLineAttributes(&red);
        line.MoveTo(100, 300);
        line.LineTo(600, 300);
        line.Reset();
    }
    RegisterPrintService();
    ASSERT_EQ(EndPrintJob(job), 0u);
    PrintedPage page;
    std::string why;
    ASSERT_TRUE(page.Read(ps, ppm, why)) << why;

    // Each control in green at its place in the form's client area.
    const int left = kOffsetX + clientX;
    const int top = kOffsetY + kShift + clientY;
    for (int i = 0; i < 4; ++i) {
        const int x = left + 20 + 80 * i;
        EXPECT_GT(page.Count(x + 4, top + 34, x + 56, top + 66, PrintedPage::Green), 52 * 32 * 9 / 10) << "control " << i;
    }
    EXPECT_EQ(page.Count(left + 84, top + 34, left + 96, top + 66, PrintedPage::Green), 0) << "between the controls";
    if (!HasFailure()) {
        std::remove(ps.c_str());
        std::remove(ppm.c_str());
        rmdir(dir);
    } else {
        std::printf("page kept at %s\n", ppm.c_str());
    }
}
