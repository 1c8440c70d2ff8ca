// Windows of test classes on a real display: a top-level window with a form's peer holding drawn
// children, painted through the canvas, checked by what the screen shows; the user's clicks and keys
// arrive as window messages on the application's event thread; window timers tick there.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "applic/ThreadMessagePump.h"
#include "applic/WindowTimers.h"
#include "drawkit/GuiEventRecord.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/RectOps.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "win32/Thread.h"
#include "window/CMouseWheel.h"
#include "window/CWindow.h"
#include "window/CWindowScrollBar.h"
#include "window/EventFilter.h"
#include "window/WindowMessages.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"

namespace {

// Drives one shared set of windows on the real display: a form and four drawn children, built once
// on the event thread and reused by the tests. Input comes from a Java robot or from calls run on
// the event thread, and the test thread then polls until the effect shows. ScreenWindow's
// overrides write what reaches them into g_seen or into the window's own paint list, and both are
// guarded by locks because two threads use them. Since the windows are shared, tests that change
// positions, object ids or flags set them back at their end.
constexpr int kLeft = 760;
constexpr int kTop = 600;
constexpr int kWidth = 360;
constexpr int kHeight = 240;
constexpr int kWaitMs = 10000;
// Colours are Windows colour values (red in the low byte); the screen reads 0xRRGGBB.
constexpr uint32_t kBack = 0xFFFFFF;
// Red is 0x0000FF here but 0xFF0000 when read from the screen, so comparisons with pixels go
// through ScreenColor.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kGray = 0xC0C0C0;
// What the notes record besides window messages: an event fired (its number and the window's object id)
// and the scroll requests of the bars.
constexpr uint32_t kFiredEvent = 0x10000;
constexpr uint32_t kHorzScroll = 276;
constexpr uint32_t kVertScroll = 277;
// Java's button masks for java.awt.Robot.
constexpr int kButton1 = 1024;
constexpr int kButton2 = 2048;

// One call of Paint: the window's whole rectangle and the part being updated, both in the form's
// coordinates. The child created at 20, 20 with size 80 by 60 is recorded as {20, 20, 100, 80}.
struct PaintRecord {
    Rect window;
    Rect clip;
};

// One entry of the log. What wParam and lParam hold depends on the message: a mouse entry packs
// the point into lParam, a fired event has its number in wParam and the object id in lParam.
struct Received {
    uint32_t message;
    uint64_t wParam;
    int64_t lParam;
    uint32_t thread;
};

// Everything the windows saw, read by the test thread.
struct Seen {
    // Guards both vectors, which the event thread appends to while the test thread reads or clears
    // them.
    std::mutex lock;
    std::vector<Received> messages;
    std::vector<uint32_t> timers;
};
Seen g_seen;

// Appends to the log from whichever thread delivers the message and stores that thread's id, so a
// test can check that delivery happened on the event thread.
void note(uint32_t message, uint64_t wParam, int64_t lParam)
{
    std::lock_guard<std::mutex> guard(g_seen.lock);
    g_seen.messages.push_back(Received{message, wParam, lParam, GetCurrentThreadId()});
}

// A window whose overrides record their calls instead of acting on them. The type, peer kind and
// colour are fixed at construction; the atomic members and draw let a test change its behaviour.
class ScreenWindow : public CWindow {
public:
    ScreenWindow(uint32_t type, int32_t peerKind, uint32_t color) : m_type(type), m_peerKind(peerKind), m_color(color)
    {
        SetBackColor(color);
    }
    uint32_t GetType() const override { return m_type; }
    int32_t GetPeerKind() const override { return m_peerKind; }
    void EraseBackground(CCanvas* canvas, const Rect&, const Rect& clip, bool) override
    {
        // The clip is filled rather than the window's whole rectangle, so a partial update leaves
        // the rest of the window untouched.
        PaintBackground(canvas, clip);
    }
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override
    {
        {
            // The lock covers just the push, so it is already released when draw runs and the test
            // thread can copy the list meanwhile.
            std::lock_guard<std::mutex> guard(m_lock);
            m_paints.push_back(PaintRecord{window, clip});
        }
        // Without a draw function, as for the form and the red child, nothing is added to the
        // background.
        if (draw)
            draw(canvas, window);
        (void)mode;
    }
    // The point is packed as in a Windows mouse message, y in the high part and x in the low 16
    // bits. A click at x 7, y 9 gives (9 << 16) | 7, which is 589831. The mask on x keeps a
    // negative value from overwriting y.
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override
    {
        // Moves are left out because the robot moves the pointer before it clicks, and the tests
        // expect the press to be the first entry of the log.
        if (message != WM_MOUSEMOVE)
            note(message, keys, (static_cast<int64_t>(y) << 16) | (x & 0xFFFF));
        // Off by default, so a click is merely noted. The context menu test turns it on because
        // the base handling is what leads to the fired event.
        if (baseMouse)
            CWindow::OnMouseMessage(message, keys, x, y);
    }
    // Null unless a test assigns a form; the context menu test does so to give the request a
    // second window to go to.
    CWindow* GetForm() override { return form; }
    void OnKeyDown(uint64_t* key) override { note(WM_KEYDOWN, *key, 0); }
    void OnKeyUp(uint64_t* key) override { note(WM_KEYUP, *key, 0); }
    void OnChar(uint64_t* key) override { note(WM_CHAR, *key, 0); }
    // Alt with a letter ends up here as WM_SYSCOMMAND. Other messages are dropped without a note,
    // which keeps the log short enough to check by position.
    int64_t DefaultProc(uint32_t message, uint64_t wParam, int64_t lParam) override
    {
        if (message == WM_SYSCOMMAND)
            note(message, wParam, lParam);
        return 0;
    }
    bool OnMouseWheel(int32_t code, int32_t lines) override
    {
        // The scroll code goes into wParam and the line count into lParam; the wheel test checks
        // the code.
        note(WM_MOUSEWHEEL, static_cast<uint64_t>(code), lines);
        return true;
    }
    void OnTimer(uint32_t id) override
    {
        // Timer ids have their own list, so this takes the log's lock itself instead of going
        // through note().
        std::lock_guard<std::mutex> guard(g_seen.lock);
        g_seen.timers.push_back(id);
    }
    bool IsControlWindow() override { return controlWindow; }
    // Events go to the server through the form; here they are noted with their first value.
    uint32_t FireEvent(uint32_t event, DskParam*, DskParam*) override
    {
        // The marker 0x10000 lies just above the 16-bit range of window messages, so a fired event
        // cannot be mistaken for one. The object id tells which window fired it.
        note(kFiredEvent, event, static_cast<int64_t>(GetObjectId()));
        // Zero leaves the request unanswered, which the context menu test needs for the form to be
        // asked after the window.
        return 0;
    }
    // The request is recorded but not carried out: bar 0 is noted as horizontal and other values
    // as vertical, with the code in wParam and the asked position in lParam.
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t) override
    {
        note(bar == 0 ? kHorzScroll : kVertScroll, static_cast<uint64_t>(code), position);
        return 0;
    }
    // Atomic, like the other switches, because the test thread may set it while the event thread
    // is reading it.
    std::atomic<bool> controlWindow{false};
    // The base window's own handling of the mouse, for a window on a form.
    std::atomic<bool> baseMouse{false};
    std::atomic<CWindow*> form{nullptr};
    // Returns a copy, so a test can loop over the paints without holding the lock while the window
    // goes on painting.
    std::vector<PaintRecord> paints()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_paints;
    }
    // Read by Paint without a lock, so it has to be set before the window is created, as the
    // suite's setup does.
    std::function<void(CCanvas*, const Rect&)> draw;

private:
    uint32_t m_type;
    int32_t m_peerKind;
    uint32_t m_color;
    std::mutex m_lock;
    std::vector<PaintRecord> m_paints;
};


// Presses, releases and turns the wheel as a user does, through java.awt.Robot.
class Keys {
public:
    // A JNIEnv belongs to the thread that asked for it, so an object of this class must be used
    // and destroyed on the thread that constructed it.
    Keys() : m_env(Java::VornJVM::getVornJVM()->getJNIEnv())
    {
        Java::LocalRef<jclass> robotClass(m_env, m_env->FindClass("java/awt/Robot"));
        const jmethodID init = m_env->GetMethodID(robotClass.get(), "<init>", "()V");
        m_press = m_env->GetMethodID(robotClass.get(), "keyPress", "(I)V");
        m_release = m_env->GetMethodID(robotClass.get(), "keyRelease", "(I)V");
        m_wheel = m_env->GetMethodID(robotClass.get(), "mouseWheel", "(I)V");
        m_move = m_env->GetMethodID(robotClass.get(), "mouseMove", "(II)V");
        m_mousePress = m_env->GetMethodID(robotClass.get(), "mousePress", "(I)V");
        m_mouseRelease = m_env->GetMethodID(robotClass.get(), "mouseRelease", "(I)V");
        Java::LocalRef<jobject> robot(m_env, m_env->NewObject(robotClass.get(), init));
        // The local reference ends with the constructor. The global one keeps the robot alive for
        // the later calls, and the destructor has to delete it.
        m_robot = m_env->NewGlobalRef(robot.get());
        m_env->ExceptionClear();
    }
    ~Keys() { m_env->DeleteGlobalRef(m_robot); }
    void press(int key) { m_env->CallVoidMethod(m_robot, m_press, key); }
    void release(int key) { m_env->CallVoidMethod(m_robot, m_release, key); }
    // The pointer is moved first because the wheel goes to the window under it. Positive notches
    // turn towards the user.
    void wheel(int x, int y, int notches)
    {
        m_env->CallVoidMethod(m_robot, m_move, x, y);
        m_env->CallVoidMethod(m_robot, m_wheel, notches);
    }
    void move(int x, int y) { m_env->CallVoidMethod(m_robot, m_move, x, y); }
    void pressButton(int mask) { m_env->CallVoidMethod(m_robot, m_mousePress, mask); }
    void releaseButton(int mask) { m_env->CallVoidMethod(m_robot, m_mouseRelease, mask); }
    // Takes screen coordinates, so callers add kLeft and kTop. Two calls in a row at one point
    // make up a double click.
    void clickButton(int x, int y, int mask)
    {
        move(x, y);
        pressButton(mask);
        releaseButton(mask);
    }

private:
    JNIEnv* m_env;
    jobject m_robot = nullptr;
    jmethodID m_press, m_release, m_wheel, m_move, m_mousePress, m_mouseRelease;
};

// The rectangles of the paint events as the Java side sends them, before the window filter takes them.
class PaintEvents {
public:
    // Reached through the hook for Java events that the suite's setup installs. For the two paint
    // ids param2 carries the address of a Rect as a number; events with a zero there are passed
    // over. The rectangle is copied at once, as the record is handed on afterwards.
    void see(const GuiEventRecord& record)
    {
        if ((record.id == 2000 || record.id == 2001) && record.param2) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_rects.push_back(*reinterpret_cast<const Rect*>(static_cast<intptr_t>(record.param2)));
        }
    }
    // Looks for an equal rectangle among those kept so far. A larger one that merely contains it
    // does not count, which lets a test tell a child's own update from one of the whole form.
    bool saw(const Rect& rect)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const Rect& r : m_rects)
            if (EqualRect(r, rect))
                return true;
        return false;
    }

private:
    std::mutex m_lock;
    std::vector<Rect> m_rects;
};
PaintEvents g_paintEvents;

class WindowsOnScreen : public ScreenTest {
protected:
    WindowsOnScreen() : ScreenTest("the window tests") {}

    // Runs once for the whole suite. If the application does not start, the window pointers stay
    // null.
    static void SetUpTestSuite()
    {
        EventThreadHooks hooks;
        // The hook is handed over at the start of the application, so the very first paint events
        // are recorded too.
        hooks.seeJavaEvent = [](const GuiEventRecord& record) { g_paintEvents.see(record); };
        if (!StartScreenApp("screen", hooks))
            return;
        OnEventThread([] {
            // The form has a peer of its own. The children are given peer kind 0 and are drawn on
            // the form's peer.
            s_form = new ScreenWindow(34, 6, kBack);
            s_red = new ScreenWindow(1, 0, kRed);
            s_border = new ScreenWindow(1, 0, kGray);
            s_text = new ScreenWindow(1, 0, kBack);
            s_glass = new ScreenWindow(1, 0, kBlue);
            for (ScreenWindow* w : {s_form, s_red, s_border, s_text, s_glass})
                w->SetApplication(s_app);
            s_border->draw = [](CCanvas* canvas, const Rect& r) { canvas->DrawBorder(r, 0xA, 0xF); };
            s_text->draw = [](CCanvas* canvas, const Rect& r) {
                canvas->SetTextColor(0);
                Rect box = r;
                canvas->DrawText("WWWWWW", -1, box, 0);
            };
            // Its blue must not show: the test expects the red child's colour at 90, 70, which
            // lies inside this window.
            s_glass->SetTransparent(true);
            s_glass->draw = [](CCanvas* canvas, const Rect& r) {
                canvas->FillRect(Rect{r.left, r.top, r.left + 10, r.top + 10}, kGreen);
            };
            // A result other than 0 means the form was not created, so no child is attached to it.
            if (s_form->Create(0, "windows", WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr) != 0)
                return;
            s_red->Create(0, nullptr, WS_VISIBLE, 20, 20, 80, 60, s_form);
            s_border->Create(0, nullptr, WS_VISIBLE, 120, 20, 80, 60, s_form);
            s_text->Create(0, nullptr, WS_VISIBLE, 20, 120, 200, 40, s_form);
            // Covers 60, 40 to 140, 80 and so overlaps the right part of the red child and the
            // left part of the border child. Tests that click the red child stay at x below 60,
            // where this window is not in the way.
            s_glass->Create(0, nullptr, WS_VISIBLE, 60, 40, 80, 40, s_form);
            // Shown after the children exist, so that they take part in the first painting.
            s_form->ShowWindow(5);
        });
    }

    static void TearDownTestSuite() { StopScreenApp(); }

    void SetUp() override
    {
        ScreenTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or a fatal failure there
        // has to be checked before the windows are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_form, nullptr);
        ASSERT_NE(s_form->GetPeer(), nullptr);
        // The point 50, 25 lies in the red child above the transparent one. Waiting for its colour
        // keeps a test from reading the screen before the first painting is done.
        ASSERT_TRUE(m_robot.waitForPixel(kLeft + 50, kTop + 25, ScreenColor(kRed), kWaitMs)) << "the form never showed";
    }

    // Copies the log under the lock, so callers can index and loop over it while the event thread
    // adds more.
    static std::vector<Received> messages()
    {
        std::lock_guard<std::mutex> guard(g_seen.lock);
        return g_seen.messages;
    }
    // Called just before a test causes its input, so that the entries found afterwards belong to
    // that input.
    static void clearMessages()
    {
        std::lock_guard<std::mutex> guard(g_seen.lock);
        g_seen.messages.clear();
        g_seen.timers.clear();
    }
    static bool sawMessage(uint32_t message)
    {
        for (const Received& r : messages())
            if (r.message == message)
                return true;
        return false;
    }
    // The mouse button messages seen, in order.
    static std::vector<uint32_t> buttonMessages()
    {
        std::vector<uint32_t> out;
        // The range runs from the left button's press to the middle button's double click. It
        // takes in the nine button messages, while WM_MOUSEMOVE lies just below it and
        // WM_MOUSEWHEEL just above.
        for (const Received& r : messages())
            if (r.message >= WM_LBUTTONDOWN && r.message <= WM_MBUTTONDBLCLK)
                out.push_back(r.message);
        return out;
    }

    static ScreenWindow* s_form;
    static ScreenWindow* s_red;
    static ScreenWindow* s_border;
    static ScreenWindow* s_text;
    static ScreenWindow* s_glass;
};

ScreenWindow* WindowsOnScreen::s_form = nullptr;
ScreenWindow* WindowsOnScreen::s_red = nullptr;
ScreenWindow* WindowsOnScreen::s_border = nullptr;
ScreenWindow* WindowsOnScreen::s_text = nullptr;
ScreenWindow* WindowsOnScreen::s_glass = nullptr;

TEST_F(WindowsOnScreen, ChildrenShowTheirColoursBorderAndText)
{
    // The sample points avoid overlaps: 5, 5 is outside the children, 30, 70 is left of the
    // transparent child, and 180, 60 is right of it.
    EXPECT_EQ(m_robot.pixel(kLeft + 5, kTop + 5), ScreenColor(kBack));
    EXPECT_EQ(m_robot.pixel(kLeft + 30, kTop + 70), ScreenColor(kRed));
    EXPECT_EQ(m_robot.pixel(kLeft + 180, kTop + 60), ScreenColor(kGray));
    // The sunken border's dark top-left edge.
    EXPECT_NE(m_robot.pixel(kLeft + 120, kTop + 20), ScreenColor(kGray));
    // The transparent child shows the red below it and its own green corner above.
    EXPECT_EQ(m_robot.pixel(kLeft + 90, kTop + 70), ScreenColor(kRed));
    EXPECT_EQ(m_robot.pixel(kLeft + 65, kTop + 45), ScreenColor(kGreen));
    // Black text pixels inside the text child's first letters only.
    bool dark = false;
    // Scans a block of 40 by 20 pixels and stops at the first dark one. One colour byte below half
    // is enough for black on white, so the font's exact shape and smoothing do not matter.
    for (int x = kLeft + 20; x < kLeft + 60 && !dark; ++x)
        for (int y = kTop + 120; y < kTop + 140 && !dark; ++y)
            dark = (m_robot.pixel(x, y) & 0xFF) < 0x80;
    EXPECT_TRUE(dark) << "no text drawn at the text child's corner";
    EXPECT_EQ(m_robot.pixel(kLeft + 210, kTop + 155), ScreenColor(kBack));
}

TEST_F(WindowsOnScreen, EachChildPaintsInItsPlaceWithinTheUpdate)
{
    struct Case {
        ScreenWindow* window;
        Rect place;
    };
    // The places are the creation arguments turned into edges: 120, 20 with size 80 by 60 becomes
    // {120, 20, 200, 80}.
    for (const Case& c : {Case{s_red, Rect{20, 20, 100, 80}}, Case{s_border, Rect{120, 20, 200, 80}},
                          Case{s_text, Rect{20, 120, 220, 160}}}) {
        const std::vector<PaintRecord> paints = c.window->paints();
        ASSERT_FALSE(paints.empty());
        for (const PaintRecord& p : paints) {
            EXPECT_TRUE(EqualRect(p.window, c.place));
            // The clip may be smaller than the child, since an update can cover part of it, but
            // must not reach outside it.
            EXPECT_TRUE(RectContains(c.place, p.clip));
        }
    }
}

TEST_F(WindowsOnScreen, InvalidatingOneChildRepaintsExactlyItsRectangle)
{
    const Rect place{120, 20, 200, 80};
    // Earlier paints are already in the list, so the test waits for the count to grow.
    const std::size_t before = s_border->paints().size();
    OnEventThread([] { s_border->Invalidate(); });
    // The form's peer is asked for exactly the child's rectangle, and the child alone paints it.
    ASSERT_TRUE(WaitUntil([&] { return g_paintEvents.saw(place); }));
    ASSERT_TRUE(WaitUntil([&] { return s_border->paints().size() > before; }));
    bool whole = false;
    for (const PaintRecord& p : s_border->paints())
        whole = whole || EqualRect(p.clip, place);
    EXPECT_TRUE(whole);
}

TEST_F(WindowsOnScreen, MovingAChildRepaintsTheUnionOfOldAndNew)
{
    const std::size_t before = s_form->paints().size();
    // The old place is {20, 120, 220, 160} and the new one {40, 170, 240, 210}, so the form has to
    // repaint {20, 120, 240, 210} in one update.
    OnEventThread([] { s_text->SetWindowPos(40, 170, 200, 40, 0, 0); });
    ASSERT_TRUE(WaitUntil([&] {
        for (const PaintRecord& p : s_form->paints())
            if (EqualRect(p.clip, Rect{20, 120, 240, 210}))
                return true;
        return false;
    })) << "form paints: " << s_form->paints().size() - before;
    EXPECT_TRUE(m_robot.waitForPixel(kLeft + 25, kTop + 150, ScreenColor(kBack), kWaitMs));
    // Later tests expect the text child at its first position.
    OnEventThread([] { s_text->SetWindowPos(20, 120, 200, 40, 0, 0); });
}

TEST_F(WindowsOnScreen, ClicksArriveInTheChildsClientCoordinatesOnTheEventThread)
{
    clearMessages();
    // The child starts at 20, 20 in the form, so this screen point is 7, 9 in the child's own
    // coordinates.
    m_robot.click(kLeft + 20 + 7, kTop + 20 + 9);
    // The release is the last message of a click; once it is there, the press is too.
    ASSERT_TRUE(WaitUntil([] { return sawMessage(WM_LBUTTONUP); }));
    const std::vector<Received> seen = messages();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(seen[0].lParam, (9 << 16) | 7);
    EXPECT_EQ(seen[1].message, WM_LBUTTONUP);
    EXPECT_EQ(seen[0].thread, s_app->GetEventThreadId());
}

TEST_F(WindowsOnScreen, KeysArriveAsKeyMessagesAndAltFAsTheMenuKey)
{
    clearMessages();
    m_robot.click(kLeft + 30, kTop + 30);
    // Waits for the click to end before the log is cleared, so that its release cannot slip in
    // among the key messages.
    ASSERT_TRUE(WaitUntil([] { return sawMessage(WM_LBUTTONUP); }));
    OnEventThread([] { SetFocusWindow(s_red); });
    clearMessages();
    Keys keys;
    constexpr int kVkA = 0x41;
    constexpr int kVkF = 0x46;
    constexpr int kVkAlt = 0x12;
    keys.press(kVkA);
    keys.release(kVkA);
    // The release comes last, so waiting for it ensures that the press and the character have been
    // logged.
    ASSERT_TRUE(WaitUntil([] { return sawMessage(WM_KEYUP); })) << "no key reached the focus window";
    std::vector<Received> seen = messages();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(seen[0].wParam, 65u);
    EXPECT_EQ(seen[1].message, WM_CHAR);
    EXPECT_EQ(seen[2].message, WM_KEYUP);
    EXPECT_EQ(seen[0].thread, s_app->GetEventThreadId());

    clearMessages();
    // F goes down and up while Alt is held, which makes it a menu key instead of a character.
    keys.press(kVkAlt);
    keys.press(kVkF);
    keys.release(kVkF);
    keys.release(kVkAlt);
    ASSERT_TRUE(WaitUntil([] { return sawMessage(WM_SYSCOMMAND); }));
    for (const Received& r : messages())
        if (r.message == WM_SYSCOMMAND) {
            EXPECT_EQ(r.wParam, 0xF100u);
            // Either case is accepted, so the state of Caps Lock does not decide the result.
            EXPECT_TRUE(r.lParam == 'f' || r.lParam == 'F') << r.lParam;
        }
}

TEST_F(WindowsOnScreen, WheelArrivesAtTheWindowUnderThePointer)
{
    clearMessages();
    Keys keys;
    // The point 150, 40 is in the border child, just right of the transparent one, which ends at
    // 140.
    keys.wheel(kLeft + 150, kTop + 40, 1);
    ASSERT_TRUE(WaitUntil([] { return sawMessage(WM_MOUSEWHEEL); }));
    for (const Received& r : messages())
        if (r.message == WM_MOUSEWHEEL) {
            EXPECT_EQ(r.wParam, 1u);  // a notch towards the user: a line down
            EXPECT_EQ(r.thread, s_app->GetEventThreadId());
        }
}

TEST_F(WindowsOnScreen, TimerOneThousandOneFiresOnceAndTheWheelStepRepeatsUntilKilled)
{
    clearMessages();
    OnEventThread([] {
        SetWindowTimer(s_red, TIMER_BUBBLE_HELP, 30);
        SetWindowTimer(s_red, TIMER_MOUSE_WHEEL, 30);
    });
    auto count = [](uint32_t id) {
        std::lock_guard<std::mutex> guard(g_seen.lock);
        std::size_t n = 0;
        for (uint32_t t : g_seen.timers)
            n += t == id ? 1 : 0;
        return n;
    };
    // Both timers were set to 30, so by the fourth wheel tick a repeating help timer would have
    // shown more than one tick.
    ASSERT_TRUE(WaitUntil([&] { return count(TIMER_MOUSE_WHEEL) >= 4; }));
    OnEventThread([] { KillWindowTimer(s_red, TIMER_MOUSE_WHEEL); });
    // Read after the kill has run on the thread where the timers tick, so no tick can still be
    // under way and the count is final.
    const std::size_t atKill = count(TIMER_MOUSE_WHEEL);
    EXPECT_EQ(count(TIMER_BUBBLE_HELP), 1u);
    // A further bubble-help timer ticks once more, after which the stopped step has not come back.
    OnEventThread([] { SetWindowTimer(s_red, TIMER_BUBBLE_HELP, 60); });
    ASSERT_TRUE(WaitUntil([&] { return count(TIMER_BUBBLE_HELP) == 2; }));
    EXPECT_EQ(count(TIMER_MOUSE_WHEEL), atKill);
}

TEST_F(WindowsOnScreen, DoubleClickOnAControlWindowArrivesAsItsDoubleClick)
{
    // The flag is set on the form although the clicks land in the red child. With it the second
    // press turns into a double click; without it, below, it stays a press.
    s_form->controlWindow = true;
    clearMessages();
    Keys mouse;
    mouse.clickButton(kLeft + 40, kTop + 30, kButton1);
    mouse.clickButton(kLeft + 40, kTop + 30, kButton1);
    ASSERT_TRUE(WaitUntil([] { return buttonMessages().size() >= 4; }));
    s_form->controlWindow = false;
    EXPECT_EQ(buttonMessages(), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                       WM_LBUTTONUP}));
    // On a window that is not a control the second press stays a press.
    clearMessages();
    mouse.clickButton(kLeft + 40, kTop + 30, kButton1);
    mouse.clickButton(kLeft + 40, kTop + 30, kButton1);
    ASSERT_TRUE(WaitUntil([] { return buttonMessages().size() >= 4; }));
    EXPECT_EQ(buttonMessages(), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN,
                                                       WM_LBUTTONUP}));
}

TEST_F(WindowsOnScreen, DraggingAChildDragsOverAndDropsOnTheWindowUnderTheMouse)
{
    constexpr uint32_t kDragOver = 9;
    constexpr uint32_t kDragDrop = 36;
    OnEventThread([] {
        // The ids go into the fired events, so 71 stands for the dragged window and 72 for the
        // target.
        s_red->SetObjectId(71);
        s_border->SetObjectId(72);
        s_app->BeginDrag(s_red);
        SetTrackingWindow(s_red);
    });
    clearMessages();
    Keys mouse;
    // The first move stays inside the dragged child and the second enters the border child, so the
    // drag-over has to name a window other than its source.
    mouse.move(kLeft + 50, kTop + 50);
    mouse.move(kLeft + 150, kTop + 50);
    ASSERT_TRUE(WaitUntil([] {
        for (const Received& r : messages())
            if (r.message == kFiredEvent && r.wParam == kDragOver && r.lParam == 72)
                return true;
        return false;
    })) << "no drag-over reached the window under the mouse";
    mouse.clickButton(kLeft + 160, kTop + 60, kButton1);
    ASSERT_TRUE(WaitUntil([] {
        for (const Received& r : messages())
            if (r.message == kFiredEvent && r.wParam == kDragDrop)
                return true;
        return false;
    })) << "no drop";
    // Checks each drop in the log, so one fired at the dragged window would fail the test as well.
    for (const Received& r : messages()) {
        if (r.message == kFiredEvent && r.wParam == kDragDrop) {
            EXPECT_EQ(r.lParam, 72);
        }
    }
    bool ended = false;
    // The result is read right after the call, which works because OnEventThread returns only once
    // the lambda has run.
    OnEventThread([&] { ended = s_app->GetInputState().GetDragWindow() == nullptr && GetTrackingWindow() == nullptr; });
    EXPECT_TRUE(ended);
    OnEventThread([] {
        s_red->SetObjectId(0);
        s_border->SetObjectId(0);
    });
}

TEST_F(WindowsOnScreen, MiddlePressOverAScrollableWindowScrollsItWithTheMouse)
{
    OnEventThread([] {
        // The position starts in the middle of 0 to 1000, so a request to scroll down can be
        // recognised by a position above 500.
        uint32_t info[SIW_COUNT] = {SIF_ALL, 0, 1000, 100, 100, 20, 500, 500};
        s_border->SetScrollInfo(1, info, false);
    });
    clearMessages();
    Keys mouse;
    mouse.clickButton(kLeft + 150, kTop + 50, kButton2);
    bool running = false;
    ASSERT_TRUE(WaitUntil([&] {
        // The input state belongs to the event thread, so each poll reads it there.
        OnEventThread([&] { running = s_app->GetInputState().GetMouseWheelWindow() != nullptr; });
        return running;
    })) << "no auto-scroll indicator";
    // Well below the indicator the bar moves down on every tick.
    mouse.move(kLeft + 150, kTop + 140);
    mouse.move(kLeft + 150, kTop + 150);
    ASSERT_TRUE(WaitUntil([] {
        int downward = 0;
        // The mouse rests by now, so three requests further down show that the scrolling repeats
        // without new movement.
        for (const Received& r : messages())
            downward += r.message == kVertScroll && r.wParam == 5u && r.lParam > 500 ? 1 : 0;
        return downward >= 3;
    })) << "the window was not scrolled";
    // A click ends the mode without reaching the window.
    const std::size_t presses = buttonMessages().size();
    mouse.clickButton(kLeft + 150, kTop + 150, kButton1);
    ASSERT_TRUE(WaitUntil([&] {
        OnEventThread([&] { running = s_app->GetInputState().GetMouseWheelWindow() != nullptr; });
        return !running;
    }));
    bool tracking = true;
    OnEventThread([&] {
        tracking = GetTrackingWindow() != nullptr;
        // Zero values with the full mask take the bar away again, so that later tests find the
        // child without a scroll range.
        uint32_t off[SIW_COUNT] = {SIF_ALL, 0, 0, 0, 0, 0, 0, 0};
        s_border->SetScrollInfo(1, off, false);
    });
    EXPECT_FALSE(tracking);
    std::vector<uint32_t> after = buttonMessages();
    // Just the press is ruled out; a release may still arrive once the mode is over.
    for (std::size_t i = presses; i < after.size(); ++i)
        EXPECT_NE(after[i], WM_LBUTTONDOWN);
}

} // namespace

// The Java side's cursor type of a peer (java.awt.Cursor's numbers).
int javaCursorType(Java::PGWindow* peer)
{
    JNIEnv* env = Java::VornJVM::getVornJVM()->getJNIEnv();
    Java::LocalRef<jclass> component(env, env->FindClass("java/awt/Component"));
    Java::LocalRef<jclass> cursorClass(env, env->FindClass("java/awt/Cursor"));
    const jmethodID getCursor = env->GetMethodID(component.get(), "getCursor", "()Ljava/awt/Cursor;");
    const jmethodID getType = env->GetMethodID(cursorClass.get(), "getType", "()I");
    Java::LocalRef<jobject> cursor(env, env->CallObjectMethod(peer->getJavaObject(), getCursor));
    const int type = cursor.get() ? env->CallIntMethod(cursor.get(), getType) : -1;
    // JNI forbids most calls while an exception is pending, and this function is called again and
    // again while a test waits.
    env->ExceptionClear();
    return type;
}

TEST_F(WindowsOnScreen, TheCursorIsSetOnThePeerThatShowsTheWindowUnderTheMouse)
{
    struct Case {
        const char* what;
        bool resource;
        int32_t id;
        int javaType;
    };
    // Neighbouring cases differ in their Java type, so a cursor left from the case before cannot
    // satisfy the wait. The arrow comes last and leaves the peer with the plain cursor.
    const Case cases[] = {
        {"the text cursor", false, CURSOR_IBEAM, 2},
        {"the hand", false, CURSOR_HAND, 12},
        {"the drag-move cursor of the program's resources", true, 22, -1},  // a custom cursor
        {"the arrow", false, CURSOR_ARROW, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnEventThread([&c] {
            // The red child draws on the form's peer, which takes the cursor.
            g_pMouseOverWindow.store(s_red);
            if (c.resource)
                SetCustomCursor(static_cast<uint32_t>(c.id));
            else
                SetCursorForWindow(c.id);
        });
        EXPECT_TRUE(WaitUntil([&c] { return javaCursorType(s_form->GetPeer()) == c.javaType; }))
            << "Java cursor type " << javaCursorType(s_form->GetPeer());
    }
}

TEST_F(WindowsOnScreen, ARightClickAsksTheWindowAndThenItsFormForTheContextMenu)
{
    constexpr int kButton3 = 4096;
    constexpr uint32_t kContextMenu = 25;
    OnEventThread([] {
        s_form->SetObjectId(80);
        s_red->SetObjectId(81);
        // The form names itself as its form, so asking either window for its form leads to the
        // same one.
        s_form->form = s_form;
        s_red->form = s_form;
        s_red->baseMouse = true;
    });
    clearMessages();
    Keys mouse;
    mouse.clickButton(kLeft + 40, kTop + 40, kButton3);
    // The test's server leaves every request, so the form is asked after the window.
    const auto asked = [] {
        std::vector<int64_t> targets;
        for (const Received& r : messages())
            if (r.message == kFiredEvent && r.wParam == kContextMenu)
                targets.push_back(r.lParam);
        return targets;
    };
    EXPECT_TRUE(WaitUntil([&] { return asked().size() >= 2; })) << "context menu asked of " << asked().size();
    // The exact list also fails when a window is asked twice or the form is asked first.
    EXPECT_EQ(asked(), (std::vector<int64_t>{81, 80}));
    OnEventThread([] {
        s_red->baseMouse = false;
        s_red->form = nullptr;
        s_form->form = nullptr;
        s_red->SetObjectId(0);
        s_form->SetObjectId(0);
    });
}
