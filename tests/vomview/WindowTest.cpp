// Windows on a real display: a form made through createForm appears, its paint reaches the program on the
// application's thread, what is drawn there is on the screen, and a click comes back as press and release.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "FakeProgram.h"
#include "support/DisplayTest.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/ThreadManager.h"

namespace {

// The initializer runs before main, so the environment is registered before the tests start.
// googletest takes ownership of it and sets it up ahead of each suite, which is why SetUpTestSuite
// can already ask it for the runtime.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment(false));

// Where the shared form lies on the screen. Tests add kLeft and kTop to a point in the form to get
// the screen point: (50, 50) in the form is (170, 140) for the robot.
constexpr int kLeft = 120;
constexpr int kTop = 90;
constexpr int kWidth = 220;
constexpr int kHeight = 160;
// Pixels read from the screen have red in the high byte, the reverse of the colours given to the
// draw kit: a fill with 0x0000FF is read back as 0xFF0000.
constexpr int32_t kRed = 0xFF0000;
constexpr int32_t kWhite = 0xFFFFFF;

// One application and one form serve the whole suite, so events and paints pile up from test to
// test. A test that needs only its own effects takes a count first and looks at what came after
// it.
class FormOnScreen : public DisplayTest {
protected:
    FormOnScreen() : DisplayTest("the window tests") {}

    static void SetUpTestSuite()
    {
        // Returning early leaves s_app null, and a failed start leaves s_form null. SetUp checks
        // both, so no test body runs on a half-built fixture.
        if (!HaveDisplay() || JvmEnvironment::runtime() == nullptr || !JvmEnvironment::runtime()->isHeadless())
            return;
        s_app = new CApplication("windows");
        s_app->onPaint = [](GuiEventRecord& record) {
            {
                // Paints are recorded on the event thread and read on the test's thread, hence the
                // lock; it is released before any drawing. The area arrives as a pointer in param2
                // and is copied, so the list doesn't depend on the pointer after the callback.
                std::lock_guard<std::mutex> guard(s_paintsLock);
                s_paints.push_back({record.target, *reinterpret_cast<const Rect*>(static_cast<intptr_t>(record.param2))});
            }
            auto* g = reinterpret_cast<Java::Graphics*>(static_cast<intptr_t>(record.param1));
            Java::PGDraw* kit = s_app->wrapper()->getDrawKit();
            // The same callback paints every window of this application, but it erases only the
            // shared form's 220 by 160. A larger window keeps its own background to the right of
            // and below that.
            kit->pdrawEraseRectangle(g, Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
            // Colours travel with red in the low byte.
            kit->pdrawFillColor(g, 0x0000FF);
            // The Rect holds edges, not sizes: the red runs from (20, 20) to (100, 80). So (50,
            // 50) must be red and (150, 120) white, and the tests probe those points.
            kit->pdrawFilledRectangle(g, Rect{20, 20, 100, 80});
            return 2;
        };
        if (!s_app->start(JvmEnvironment::runtime()))
            return;
        s_app->runOnEventThread([] {
            s_form = s_app->wrapper()->createForm("form", 0, 0, Rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight},
                                                  0xFFFFFF, true);
            return s_form && s_form->show() == 0 ? 0u : 1u;
        });
    }

    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked about here before going on.
        DisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_app, nullptr);
        ASSERT_NE(s_form, nullptr);
    }

    struct Paint {
        int64_t target;
        Rect area;
    };
    // The paints that reached the application after the first `from`, once every task queued on its event
    // thread so far has run.
    static std::vector<Paint> paintsSince(size_t from)
    {
        // The empty task works as a barrier: when it returns, the tasks queued before it have run.
        // It must come before the lock, because the paint callback takes the same lock on the
        // event thread and waiting for that thread while holding it could deadlock.
        s_app->runOnEventThread([] { return 0u; });
        std::lock_guard<std::mutex> guard(s_paintsLock);
        // The clamp keeps the start iterator within the vector: a `from` beyond the end gives an
        // empty result.
        return std::vector<Paint>(s_paints.begin() + std::min(from, s_paints.size()), s_paints.end());
    }
    static size_t paintCount()
    {
        // The same barrier, so that paints already queued are counted as old and don't turn up in
        // a later paintsSince.
        s_app->runOnEventThread([] { return 0u; });
        std::lock_guard<std::mutex> guard(s_paintsLock);
        return s_paints.size();
    }

    static CApplication* s_app;
    static Java::PGWindow* s_form;
    static std::mutex s_paintsLock;
    static std::vector<Paint> s_paints;
};

CApplication* FormOnScreen::s_app = nullptr;
Java::PGWindow* FormOnScreen::s_form = nullptr;
std::mutex FormOnScreen::s_paintsLock;
std::vector<FormOnScreen::Paint> FormOnScreen::s_paints;

TEST_F(FormOnScreen, AppearsWhereItWasPlaced)
{
    // Its background lies on the black root window of a display without a window manager.
    EXPECT_TRUE(m_robot.waitForPixel(kLeft + kWidth - 10, kTop + kHeight - 10, kWhite, 10000));
    // A point five pixels up and left of the corner must not be white. With the white pixel inside
    // seen first, this shows that the form begins near its place and doesn't merely cover the
    // area.
    EXPECT_NE(m_robot.pixel(kLeft - 5, kTop - 5), kWhite);
    Rect bounds{};
    // getBounds fills the caller's Rect and returns its address. Right and bottom are edges, here
    // 120 + 220 = 340 and 90 + 160 = 250.
    ASSERT_EQ(s_form->getBounds(bounds), &bounds);
    EXPECT_EQ(bounds.left, kLeft);
    EXPECT_EQ(bounds.top, kTop);
    EXPECT_EQ(bounds.right, kLeft + kWidth);
    EXPECT_EQ(bounds.bottom, kTop + kHeight);
}

TEST_F(FormOnScreen, PaintReachesTheApplicationThreadAndIsShown)
{
    // The whole history is searched, without a count, because the form's first paint may have come
    // before this test began.
    ASSERT_TRUE(s_app->waitFor([](const std::vector<CApplication::Received>& r) {
        for (const auto& e : r)
            if (e.record.id == 2000 || e.record.id == 2001)
                return true;
        return false;
    }));
    // This too covers all paints so far, so it relies on s_form being the only window of this
    // application painted up to now. The tests that add hidden and child windows stand further
    // down.
    for (const auto& e : s_app->received()) {
        if (e.record.id != 2000 && e.record.id != 2001)
            continue;
        EXPECT_EQ(e.thread, s_app->eventThread());
        EXPECT_EQ(e.record.target, static_cast<int64_t>(reinterpret_cast<intptr_t>(s_form)));
    }
    EXPECT_TRUE(m_robot.waitForPixel(kLeft + 50, kTop + 50, kRed, 10000));
    EXPECT_EQ(m_robot.pixel(kLeft + 150, kTop + 120), kWhite);
}

TEST_F(FormOnScreen, InvalidateAsksForAPaintOfTheArea)
{
    // Counted before the request, so that an older paint can't satisfy the wait.
    const size_t before = s_app->received().size();
    EXPECT_EQ(s_form->invalidate(10, 10, 30, 20), 0);
    ASSERT_TRUE(s_app->waitFor([before](const std::vector<CApplication::Received>& r) {
        for (size_t i = before; i < r.size(); ++i)
            if (r[i].record.id == 2000)
                return true;
        return false;
    }));
}

TEST_F(FormOnScreen, AreasAskedBeforeThePaintRunsArePaintedOnceTogether)
{
    const size_t before = paintCount();
    // While the event thread is busy, as it is with a request that builds a form of many controls.
    s_app->runOnEventThread([] {
        // All four requests are made within one task. The event thread can't run a paint between
        // them, so they are still pending together when the task ends and must come out as a
        // single paint.
        return static_cast<uint32_t>(s_form->invalidate(10, 10, 30, 20) | s_form->invalidate(100, 60, 20, 20) |
                                     s_form->invalidate(40, 100, 10, 10) | s_form->invalidate(0, 0, 0, 0));
    });
    const std::vector<Paint> paints = paintsSince(before);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].target, static_cast<int64_t>(reinterpret_cast<intptr_t>(s_form)));
    // The empty area asks for all of the window.
    EXPECT_EQ(paints[0].area.left, 0);
    EXPECT_EQ(paints[0].area.top, 0);
    EXPECT_EQ(paints[0].area.right, kWidth);
    EXPECT_EQ(paints[0].area.bottom, kHeight);

    const size_t next = paintCount();
    s_app->runOnEventThread([] {
        return static_cast<uint32_t>(s_form->invalidate(10, 10, 30, 20) | s_form->invalidate(100, 60, 20, 20));
    });
    const std::vector<Paint> joined = paintsSince(next);
    ASSERT_EQ(joined.size(), 1u);
    // invalidate takes x, y, width and height. The areas reach from (10, 10) to (40, 30) and from
    // (100, 60) to (120, 80), and the smallest rectangle around both is (10, 10) to (120, 80).
    EXPECT_EQ(joined[0].area.left, 10);
    EXPECT_EQ(joined[0].area.top, 10);
    EXPECT_EQ(joined[0].area.right, 120);
    EXPECT_EQ(joined[0].area.bottom, 80);
}

TEST_F(FormOnScreen, HiddenFormIsNotPaintedUntilShown)
{
    const size_t before = paintCount();
    Java::PGWindow* hidden = nullptr;
    s_app->runOnEventThread([&] {
        // Decorated, so that its frame has a native window before it is shown.
        hidden = s_app->wrapper()->createForm("hidden", 0, 0, Rect{900, 100, 1000, 200}, 0xFFFFFF, false);
        return hidden && hidden->invalidate(0, 0, 0, 0) == 0 ? 0u : 1u;
    });
    ASSERT_NE(hidden, nullptr);
    const int64_t target = static_cast<int64_t>(reinterpret_cast<intptr_t>(hidden));
    // Counts only paints whose target is the hidden form, since the shared form may be painted in
    // the same span. Each call passes the barrier in paintsSince, so a count of zero means that no
    // paint was still queued.
    const auto paintsOfHidden = [&](size_t from) {
        size_t n = 0;
        for (const Paint& p : paintsSince(from))
            n += p.target == target ? 1 : 0;
        return n;
    };
    EXPECT_EQ(paintsOfHidden(before), 0u);
    // A fresh count, so that only paints from show() onwards are accepted. One or more will do, as
    // showing may ask for several.
    const size_t shown = paintCount();
    EXPECT_EQ(s_app->runOnEventThread([&] { return static_cast<uint32_t>(hidden->show()); }), 0u);
    EXPECT_GE(paintsOfHidden(shown), 1u);
    // What that paint drew is on the screen.
    EXPECT_TRUE(m_robot.waitForPixel(900 + 50, 100 + 50, kRed, 10000));
    // The test owns the window it got from createForm: it is disposed on the event thread first,
    // and only then deleted.
    s_app->runOnEventThread([&] { return static_cast<uint32_t>(hidden->dispose()); });
    delete hidden;
}

TEST_F(FormOnScreen, ClickArrivesAsPressAndReleaseWithItsPosition)
{
    ASSERT_TRUE(m_robot.waitForPixel(kLeft + kWidth - 10, kTop + kHeight - 10, kWhite, 10000));
    m_robot.click(kLeft + 40, kTop + 50);
    // Order matters: a release counts only if a press came before it in the history.
    auto pressAndRelease = [](const std::vector<CApplication::Received>& r) {
        bool press = false;
        for (const auto& e : r) {
            press = press || e.record.id == 501;
            if (press && e.record.id == 502)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(s_app->waitFor(pressAndRelease));
    // Positions are counted from the form, so the screen click at (160, 140) arrives as (40, 50).
    // No count was taken, so every click this application has had is checked; an earlier test
    // clicking elsewhere would break this.
    for (const auto& e : s_app->received()) {
        if (e.record.id != 501 && e.record.id != 502)
            continue;
        EXPECT_EQ(e.record.x, 40);
        EXPECT_EQ(e.record.y, 50);
        EXPECT_EQ(e.record.param2, 1);  // button 1
        EXPECT_EQ(e.thread, s_app->eventThread());
        EXPECT_EQ(e.record.target, static_cast<int64_t>(reinterpret_cast<intptr_t>(s_form)));
    }
}

TEST_F(FormOnScreen, HideShowAndMoveAreSeenOnTheScreen)
{
    CApplication app("moving");
    ASSERT_TRUE(app.start(JvmEnvironment::runtime()));
    Java::PGWindow* form = nullptr;
    app.runOnEventThread([&] {
        form = app.wrapper()->createForm("moving", 0, 0, Rect{700, 100, 800, 200}, 0xFFFFFF, true);
        return form && form->show() == 0 ? 0u : 1u;
    });
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(m_robot.waitForPixel(750, 150, kWhite, 10000));
    EXPECT_EQ(form->hide(), 0);
    // Black is the root window showing again where the form was.
    EXPECT_TRUE(m_robot.waitForPixel(750, 150, 0x000000, 10000));
    // Unlike createForm, which takes edges, setBounds takes a position and a size: the form now
    // spans 300 to 400 from top to bottom. It is moved while hidden, so it must reappear only at
    // the new place.
    EXPECT_EQ(form->setBounds(700, 300, 100, 100), 0);
    EXPECT_EQ(form->setTitle("moved"), 0);
    EXPECT_EQ(form->show(), 0);
    EXPECT_EQ(form->toFront(), 0);
    EXPECT_TRUE(m_robot.waitForPixel(750, 350, kWhite, 10000));
    EXPECT_EQ(m_robot.pixel(750, 150), 0x000000);
    Rect bounds{};
    ASSERT_EQ(form->getBounds(bounds), &bounds);
    EXPECT_EQ(bounds.top, 300);
    EXPECT_EQ(bounds.bottom, 400);
    EXPECT_EQ(form->dispose(), 0);
    EXPECT_TRUE(m_robot.waitForPixel(750, 350, 0x000000, 10000));
    delete form;
    app.stop();
}

TEST_F(FormOnScreen, AnotherApplicationsClickStaysWithIt)
{
    CApplication other("other");
    ASSERT_TRUE(other.start(JvmEnvironment::runtime()));
    Java::PGWindow* form = nullptr;
    other.runOnEventThread([&] {
        form = other.wrapper()->createForm("other", 0, 0, Rect{500, 400, 600, 480}, 0xFFFFFF, true);
        return form && form->show() == 0 ? 0u : 1u;
    });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(m_robot.waitForPixel(590, 470, kWhite, 10000));
    // Taken from the first application just before the click, so that its own earlier clicks
    // aren't mistaken for the other's.
    const size_t before = s_app->received().size();
    m_robot.click(520, 430);
    ASSERT_TRUE(other.waitFor([](const std::vector<CApplication::Received>& r) {
        for (const auto& e : r)
            if (e.record.id == 502)
                return true;
        return false;
    }));
    for (const auto& e : other.received()) {
        if (e.record.id == 501 || e.record.id == 502) {
            EXPECT_EQ(e.thread, other.eventThread());
            // The click at (520, 430) less the form's corner at (500, 400).
            EXPECT_EQ(e.record.x, 20);
            EXPECT_EQ(e.record.y, 30);
        }
    }
    for (size_t i = before; i < s_app->received().size(); ++i) {
        const uint32_t id = s_app->received()[i].record.id;
        EXPECT_TRUE(id != 501 && id != 502) << "the first application got the other's click";
    }
    EXPECT_NE(other.eventThread(), s_app->eventThread());
    other.runOnEventThread([&] { return static_cast<uint32_t>(form->dispose()); });
    delete form;
    other.stop();
}

TEST_F(FormOnScreen, ChildFormIsAWindowOfItsOwnPlacedFromItsOwner)
{
    ASSERT_TRUE(m_robot.waitForPixel(kLeft + kWidth - 10, kTop + kHeight - 10, kWhite, 10000));
    // Bigger than its owner and reaching past the owner's right and bottom edges.
    constexpr int kX = 200;
    constexpr int kY = 150;
    constexpr int kChildWidth = 260;
    constexpr int kChildHeight = 180;
    // Green has the same value in both byte orders, so one constant serves as the background given
    // to the form and as the pixel expected on the screen.
    constexpr int32_t kGreen = 0x00FF00;
    Java::PGWindow* child = nullptr;
    s_app->runOnEventThread([&] {
        child = s_app->wrapper()->createChildForm("child", 0, 0, Rect{kX, kY, kX + kChildWidth, kY + kChildHeight},
                                                  kGreen, s_form, true);
        return child && child->show() == 0 ? 0u : 1u;
    });
    ASSERT_NE(child, nullptr);
    // The paint erases only the owner's size; the rest shows the child's own background.
    const int farX = kLeft + kX + kChildWidth - 15;
    // The probe is the screen point (565, 405), or (245, 165) in the child: outside the 220 by 160
    // that the paint erases, and outside the owner as well.
    const int farY = kTop + kY + kChildHeight - 15;
    EXPECT_TRUE(m_robot.waitForPixel(farX, farY, kGreen, 10000)) << "the child form is not seen whole";
    EXPECT_TRUE(m_robot.waitForPixel(kLeft + kX + 50, kTop + kY + 50, kRed, 10000));

    Rect bounds{};
    ASSERT_EQ(child->getBounds(bounds), &bounds);
    // The bounds come back counted from the owner, as they were given, and not as screen
    // positions.
    EXPECT_EQ(bounds.left, kX);
    EXPECT_EQ(bounds.top, kY);
    EXPECT_EQ(bounds.right, kX + kChildWidth);
    EXPECT_EQ(bounds.bottom, kY + kChildHeight);

    const size_t before = s_app->received().size();
    m_robot.click(farX, farY);
    const int64_t target = static_cast<int64_t>(reinterpret_cast<intptr_t>(child));
    // The target is compared too, because a release delivered to the owner would have the same id.
    ASSERT_TRUE(s_app->waitFor([&](const std::vector<CApplication::Received>& r) {
        for (size_t i = before; i < r.size(); ++i)
            if (r[i].record.id == 502 && r[i].record.target == target)
                return true;
        return false;
    })) << "the click did not reach the child form";
    for (size_t i = before; i < s_app->received().size(); ++i) {
        const CApplication::Received e = s_app->received()[i];
        if (e.record.id != 501 && e.record.id != 502)
            continue;
        EXPECT_EQ(e.record.target, target);
        EXPECT_EQ(e.record.x, kChildWidth - 15);
        EXPECT_EQ(e.record.y, kChildHeight - 15);
    }

    // Moved through the same convention, counted from the owner.
    EXPECT_EQ(child->setBounds(kX - 100, kY, kChildWidth, kChildHeight), 0);
    EXPECT_TRUE(m_robot.waitForPixel(farX - 100, farY, kGreen, 10000));
    ASSERT_EQ(child->getBounds(bounds), &bounds);
    EXPECT_EQ(bounds.left, kX - 100);

    s_app->runOnEventThread([&] { return static_cast<uint32_t>(child->dispose()); });
    delete child;
}

TEST_F(FormOnScreen, HiddenWindowGivenAStateIsShown)
{
    // The window code shows a form "normal", "maximised" or "minimised" by its state alone.
    CApplication app("states");
    ASSERT_TRUE(app.start(JvmEnvironment::runtime()));
    Java::PGWindow* form = nullptr;
    Java::PGWindow* owned = nullptr;
    app.runOnEventThread([&] {
        form = app.wrapper()->createForm("state", 0, 0, Rect{900, 500, 1000, 600}, 0xFFFFFF, true);
        // This window has no owner, so its place is counted from the screen, and the probe at
        // (950, 750) is its middle.
        owned = app.wrapper()->createChildForm("owned", 0, 0, Rect{900, 700, 1000, 800}, 0xFFFFFF, nullptr, false);
        return form && owned ? 0u : 1u;
    });
    ASSERT_NE(form, nullptr);
    ASSERT_NE(owned, nullptr);
    // Both windows exist but show() is never called on them; black here confirms that the form is
    // still hidden before its state is set.
    EXPECT_EQ(m_robot.pixel(950, 550), 0x000000);
    EXPECT_EQ(form->setWindowState(0), 0);
    EXPECT_EQ(owned->setWindowState(0), 0);
    EXPECT_TRUE(m_robot.waitForPixel(950, 550, kWhite, 10000)) << "the form was not shown";
    EXPECT_TRUE(m_robot.waitForPixel(950, 750, kWhite, 10000)) << "the owned window was not shown";
    app.runOnEventThread([&] { return static_cast<uint32_t>(form->dispose() | owned->dispose()); });
    delete form;
    delete owned;
    app.stop();
}

TEST_F(FormOnScreen, KeysArriveAsPressedTypedAndReleased)
{
    ASSERT_TRUE(m_robot.waitForPixel(kLeft + kWidth - 10, kTop + kHeight - 10, kWhite, 10000));
    // A click gives the form the focus; then the key goes to it.
    m_robot.click(kLeft + 60, kTop + 60);
    // The form has the focus when its latest focus event is a gain (another form may have taken it).
    ASSERT_TRUE(s_app->waitFor([](const std::vector<CApplication::Received>& r) {
        const int64_t form = static_cast<int64_t>(reinterpret_cast<intptr_t>(s_form));
        // Walks back from the newest event, so the form's latest focus change decides. If that is
        // a loss, the answer is false and the wait goes on until a gain follows or time runs out.
        for (auto it = r.rbegin(); it != r.rend(); ++it) {
            if (it->record.target != form)
                continue;
            if (it->record.id == 1004)
                return true;
            if (it->record.id == 1005)
                return false;
        }
        return false;
    })) << "the form did not get the focus";
    m_robot.type(0x41);  // the A key
    auto typed = [](const std::vector<CApplication::Received>& r) {
        bool pressed = false;
        bool typedA = false;
        for (const auto& e : r) {
            // param1 holds the key code for a press or release and the character for a typed
            // event, so the same key appears as 0x41 and as 'a'. The release counts only once both
            // others have been seen.
            pressed = pressed || (e.record.id == 401 && e.record.param1 == 0x41);
            typedA = typedA || (e.record.id == 400 && e.record.param1 == 'a');
            if (pressed && typedA && e.record.id == 402 && e.record.param1 == 0x41)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(s_app->waitFor(typed));
}

} // namespace
