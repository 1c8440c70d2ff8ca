// The client's own forms on a real display: a message box of each type shows its buttons, Enter presses the
// default button and Esc the cancel button, and the pressed button's result comes back to the caller; the
// reconnect notice names the server and the application in red and goes again; the download progress
// shows its text and a bar filled to its percent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "applic/BuiltInForms.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "control/CPicture.h"
#include "control/ControlRegistration.h"
#include "drawkit/PGRuntime.h"
#include "form/CForm.h"
#include "controlbase/CControl.h"
#include "controlbase/ControlMakers.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "vomos/VornJVM.h"

namespace {

// Drives the built-in forms on a real display and checks both the controls behind them and the
// pixels they paint. One application serves the whole suite: forms are built, read and destroyed
// on its event thread, while the test thread clicks and types through the robot and polls until a
// condition holds. A message box needs a further thread, because its call blocks until a button
// closes it. Forms are looked up by name, so a form has to be gone before another of the same name
// is sought.
constexpr int kWaitMs = 10000;
constexpr int kJavaEnter = 10;
constexpr int kJavaEscape = 27;

// The screen's metrics and colours from the Java runtime, as the program asks them.
uint32_t javaColour(int32_t index)
{
    // While there is no runtime the colour reads as 0, so a caller gets black and not a crash.
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    return runtime ? runtime->getSystemColor(index) : 0;
}
uint32_t javaMetric(int32_t index)
{
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    return runtime ? runtime->getSystemMetrics(index) : 0;
}
// Static storage keeps this valid for the whole run; SetUpTestSuite hands out its address.
constexpr SystemValueSource kJavaValues{javaColour, javaMetric};

// Carries a result from the event thread back to the calling thread. The lambda writes into a
// local by reference, so this relies on OnEventThread returning only after the lambda has run. T
// must be default constructible and assignable.
template <class T>
T onEventThreadValue(const std::function<T()>& read)
{
    T value{};
    OnEventThread([&] { value = read(); });
    return value;
}

// Holds copied values and no control pointer, so the test thread can go on reading them after the
// box has closed and its controls are gone.
struct ShownButton {
    std::string caption;
    bool isDefault;
    bool cancel;
    Rect screen;
};

// A null form means that nothing of the name was shown. The form pointer is borrowed and good only
// while the form lives, whereas the rectangles and texts are copies and outlast it.
struct ShownForm {
    CForm* form = nullptr;
    Rect screen{0, 0, 0, 0};
    std::vector<ShownButton> buttons;
    std::string text;
};

// The shown client form of the name with what it shows, looked up on the event thread.
ShownForm findShown(CApplication* app, const char* name)
{
    // The whole walk is one step on the event thread, so the form chain and the control lists
    // cannot change halfway through and the result is a single consistent snapshot.
    return onEventThreadValue<ShownForm>([&] {
        ShownForm shown;
        // The walk goes on after a match. If two forms of the name were shown, form would be the
        // later one and buttons would hold those of both, so callers need the name to be shown at
        // most once.
        for (CForm* f = app->GetFormChain(); f; f = f->GetNextForm()) {
            // The null test has to come before the comparison, since building a std::string from a
            // null pointer is undefined.
            if (!f->IsShown() || !f->GetName() || std::string(f->GetName()) != name)
                continue;
            shown.form = f;
            f->GetAbsoluteRect(shown.screen);
            for (CControl* c = f->GetFirstControl(); c; c = c->GetNextControl()) {
                const std::string cname = c->GetName() ? c->GetName() : "";
                // Buttons are recognised by their control name, not by their type. Any other
                // control with a caption supplies the text, and the last one in the list wins.
                if (cname == "Dialog Btn") {
                    ShownButton b{c->GetCaption() ? c->GetCaption() : "", c->IsDefaultButton(),
                                  c->IsCancelButton(), {}};
                    c->GetAbsoluteRect(b.screen);
                    shown.buttons.push_back(b);
                } else if (c->GetCaption()) {
                    shown.text = c->GetCaption();
                }
            }
        }
        return shown;
    });
}

class BuiltInFormsOnScreen : public ScreenTest {
protected:
    BuiltInFormsOnScreen() : ScreenTest("the built-in form screen tests") {}

    // The suite shares one application, started only where there is a display. The control and
    // form makers are registered before the application starts, so that they are in place for the
    // first form it makes.
    static void SetUpTestSuite()
    {
        if (!HaveDisplay())
            return;
        RegisterControls();
        RegisterForms();
        StartScreenApp("Orders");
        SetSystemValueSource(&kJavaValues);
        RefreshMonitorRects();
    }
    // Runs even when the set-up returned early for want of a display, so StopScreenApp is also
    // called with no application started.
    static void TearDownTestSuite() { StopScreenApp(); }
    void shot(const std::string& name) { m_robot.screenshot("BuiltInFormsOnScreen." + name + ".png"); }
};


TEST_F(BuiltInFormsOnScreen, AMessageBoxShowsTheButtonsOfItsTypeAndEnterOrEscPressesTheRightOne)
{
    // The type's lowest digit picks the set of buttons, and the hundreds digit moves the default:
    // with 0x03 Enter gives 6 (Yes), with 0x203 it gives 2 (Cancel, the third button), and with
    // 0x104 it gives 7 (No, the second). The 0x30 row shows that an icon leaves the buttons alone
    // and that Esc on a lone OK still gives 1.
    struct Case {
        uint32_t type;
        std::vector<std::string> captions;
        int key;
        int32_t result;
    } cases[] = {
        {0x00, {"OK"}, kJavaEnter, 1},
        {0x30, {"OK"}, kJavaEscape, 1},
        {0x01, {"OK", "Cancel"}, kJavaEnter, 1},
        {0x01, {"OK", "Cancel"}, kJavaEscape, 2},
        {0x02, {"&Abort", "&Retry", "&Ignore"}, kJavaEnter, 3},
        {0x03, {"&Yes", "&No", "Cancel"}, kJavaEnter, 6},
        {0x203, {"&Yes", "&No", "Cancel"}, kJavaEnter, 2},
        {0x103, {"&Yes", "&No", "Cancel"}, kJavaEscape, 2},
        {0x104, {"&Yes", "&No"}, kJavaEnter, 7},
        {0x05, {"&Retry", "Cancel"}, kJavaEscape, 2},
    };
    bool shotTaken = false;
    for (const Case& c : cases) {
        SCOPED_TRACE("type 0x" + std::to_string(c.type) + (c.key == kJavaEnter ? " Enter" : " Esc"));
        // Written on other threads and polled here, hence atomic. The starting -1 is no button's
        // result, so a call that never stored one cannot pass for a success.
        std::atomic<bool> returned{false};
        std::atomic<int32_t> result{-1};
        // The box runs modally: its call returns only when a button closed it.
        std::thread caller([&] {
            // A native thread has to be attached to the Java machine before it uses it, and
            // detached again before it ends.
            Java::VornJVM* jvm = Java::VornJVM::getVornJVM();
            jvm->attachCurrentThread("message box caller");
            // The box occupies the event thread for as long as it is open, yet findShown is
            // answered on that same thread meanwhile. The test therefore depends on the modal call
            // still dispatching events.
            OnEventThread([&] {
                result.store(BuiltInForms().MessageBox(s_app, "Save the changes to the order?", "Orders", c.type));
            });
            // Set after the result is stored, so whoever sees returned as true also sees the final
            // result.
            returned.store(true);
            jvm->detachCurrentThread();
        });
        ShownForm box;
        // Waits for the button count as well as the form, so a box caught before its buttons are
        // complete is not judged. On a timeout box keeps the last lookup, which the closing by
        // hand below uses.
        const bool shown = WaitUntil([&] {
            box = findShown(s_app, "MsgBox Form");
            return box.form && box.buttons.size() == c.captions.size();
        });
        if (shown) {
            std::vector<std::string> captions;
            for (const ShownButton& b : box.buttons)
                captions.push_back(b.caption);
            // The form's list runs in tab order: left to right.
            EXPECT_EQ(captions, c.captions);
            EXPECT_EQ(box.text, "Save the changes to the order?");
            if (!shotTaken && c.type == 0x03) {
                // The screen has had time to paint once the last button's face differs from the desktop.
                const ShownButton& last = box.buttons.back();
                // Compares a point 3 pixels inside the button's corner with the desktop near the
                // screen's corner. The outcome is not checked: on a timeout the screenshot is
                // taken all the same.
                WaitUntil([&] {
                    return m_robot.pixel(last.screen.left + 3, last.screen.top + 3) != m_robot.pixel(2, 2);
                });
                shot("YesNoCancel");
                shotTaken = true;
            }
            // A click on the box's text makes it the window that takes the keys.
            m_robot.click(box.screen.left + 20, box.screen.top + (box.screen.bottom - box.screen.top) / 3);
            // A key typed before the box is active would go to another window. The wait is short
            // and its outcome ignored, since a lost key shows up below as a call that does not
            // return.
            WaitUntil([&] { return onEventThreadValue<bool>([&] { return box.form->IsActiveForm(); }); }, 3000);
            m_robot.type(c.key);
        }
        // The thread must be joined whatever happened, because destroying a joinable std::thread
        // ends the program. The code 99 is no result in the table, so a box closed this way is not
        // mistaken for one that answered its key.
        if (!WaitUntil([&] { return returned.load(); })) {
            // The box is closed by hand so that the caller can be joined.
            OnEventThread([&] {
                if (box.form)
                    box.form->OnLockDialogCommand(99);
            });
            WaitUntil([&] { return returned.load(); });
        }
        caller.join();
        // Stands after the join on purpose: a failing ASSERT leaves the function at once, which
        // must not happen while the thread is still joinable.
        ASSERT_TRUE(shown) << "the message box never showed its buttons";
        EXPECT_EQ(result.load(), c.result);
        // The box is gone: no client form of the name is shown any more.
        EXPECT_TRUE(WaitUntil([&] { return findShown(s_app, "MsgBox Form").form == nullptr; }));
    }
}

TEST_F(BuiltInFormsOnScreen, TheReconnectNoticeNamesTheServerAndTheApplicationInRedAndGoesAgain)
{
    // Set before the form is made, since the notice's text is expected to carry this server name.
    CRunTimeTestAccess::setAppServer("orders.example.net");
    CForm* notice = nullptr;
    OnEventThread([&] {
        notice = BuiltInForms().MakeReconnectForm(s_app);
        if (notice)
            BuiltInForms().Show(notice, 4);
    });
    ASSERT_NE(notice, nullptr);
    const ShownForm shown = findShown(s_app, "Reconnect form");
    ASSERT_EQ(shown.form, notice);
    EXPECT_NE(shown.text.find("\r\nApp Server: orders.example.net Application: Orders"), std::string::npos)
        << shown.text;
    // A third down the screen, centred, and across its red text.
    EXPECT_LT(shown.screen.top, 1024 / 2);
    const int width = shown.screen.right - shown.screen.left;
    // The middle of a screen 1280 wide is 640. The 2 pixels of tolerance absorb the rounding of
    // odd widths: left 440 and width 401 give 440 + 200 = 640.
    EXPECT_LE(std::abs(shown.screen.left + width / 2 - 640), 2);
    // Takes a fresh capture at every call and uses only the copied rectangle, so it still works
    // once the notice is destroyed. The limits admit shades of red: 0xC81E1E has r 200, g 30 and b
    // 30 and counts.
    const auto hasRed = [&] {
        const std::vector<int32_t> pixels =
            m_robot.capture(shown.screen.left, shown.screen.top, width, shown.screen.bottom - shown.screen.top);
        for (int32_t p : pixels) {
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > 180 && g < 80 && b < 80)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(WaitUntil(hasRed)) << "no red text on the notice";
    shot("Reconnect");

    OnEventThread([&] { BuiltInForms().Destroy(notice); });
    EXPECT_TRUE(WaitUntil([&] { return findShown(s_app, "Reconnect form").form == nullptr; }));
    // The form leaves the chain before the screen is necessarily repainted, so the pixels are
    // waited for separately.
    EXPECT_TRUE(WaitUntil([&] { return !hasRed(); })) << "the notice stayed on the screen";
}

} // namespace

namespace {

TEST_F(BuiltInFormsOnScreen, TheDownloadProgressShowsItsTextAndFillsItsBarToThePercent)
{
    CForm* progress = nullptr;
    uint32_t error = 1;
    OnEventThread([&] {
        progress = BuiltInForms().MakeProgressForm(s_app, &error);
        if (progress)
            BuiltInForms().SetProgress(progress, "Downloading data: 20000 of 40000 bytes", 50);
    });
    ASSERT_NE(progress, nullptr) << error;
    const ShownForm shown = findShown(s_app, "Progress form");
    ASSERT_EQ(shown.form, progress);
    EXPECT_EQ(shown.text, "Downloading data: 20000 of 40000 bytes");
    const int width = shown.screen.right - shown.screen.left;
    const int height = shown.screen.bottom - shown.screen.top;
    EXPECT_GE(width, 500);
    // The bar's navy fills the left half of its lower part; the last quarter, beyond the centred
    // percentage, has none.
    const auto navy = [&](int left, int span) {
        int count = 0;
        for (int32_t p : m_robot.capture(shown.screen.left + left, shown.screen.top + height / 2 + 2, span,
                                         height / 2 - 6))
            count += (p & 0xFFFFFF) == 0x000080;
        return count;
    };
    // At a width of 500 this samples x from 10 to 240, short of the middle at 250.
    EXPECT_TRUE(WaitUntil([&] { return navy(10, width / 2 - 20) > 100; })) << "no bar";
    // Samples x from 375 to 490 at a width of 500. It needs no wait of its own: the bar has been
    // seen painted by now, so a count of 0 does not merely mean that nothing was drawn yet.
    EXPECT_EQ(navy(width * 3 / 4, width / 4 - 10), 0);
    shot("Progress");
    OnEventThread([&] { BuiltInForms().Destroy(progress); });
    EXPECT_TRUE(WaitUntil([&] { return findShown(s_app, "Progress form").form == nullptr; }));
}

} // namespace

namespace {

// The rectangles are nested, each relative to its parent, so a point of the icon on the screen is
// clientOrigin plus the panel's corner plus the icon's. When found is false the other fields keep
// their defaults.
struct ShownImage {
    bool found = false;
    Rect panel{0, 0, 0, 0};       // in the box's client area
    Rect icon{0, 0, 0, 0};        // in the panel
    bool iconInPanel = false;
    int32_t textLeft = -1;        // in the panel
    bool textInPanel = false;
    Java::Point clientOrigin{0, 0};  // on the screen
};

// Where the shown box has its panel, its icon and its text.
ShownImage findImage(CForm* box)
{
    return onEventThreadValue<ShownImage>([&] {
        ShownImage shown;
        // The text lies in the panel, and the icon beside it.
        CWindow* text = nullptr;
        // The form's control list also reaches the label inside the panel, so the search starts
        // from the label and climbs to its parent.
        for (CControl* c = box->GetFirstControl(); c; c = c->GetNextControl()) {
            if (c->GetName() && std::string(c->GetName()) == "Dialog Label")
                text = c;
        }
        CWindow* panel = text ? text->GetParent() : nullptr;
        // Panel and icon bear the same name, and only their place in the tree tells them apart:
        // the panel is a child of the box, the icon a child of the panel.
        if (panel && (!panel->GetName() || std::string(panel->GetName()) != "MsgBox Image" || panel->GetParent() != box))
            panel = nullptr;
        CWindow* icon = nullptr;
        for (CWindow* c = panel ? panel->GetTopChild() : nullptr; c; c = c->GetNextLower()) {
            if (c->GetName() && std::string(c->GetName()) == "MsgBox Image")
                icon = c;
        }
        if (!panel || !text)
            return shown;
        // A missing icon is no failure here: found needs just the panel and the text, and
        // iconInPanel reports the icon.
        shown.found = true;
        shown.panel = Rect{panel->GetLeft(), panel->GetTop(), panel->GetLeft() + panel->GetWidthField(),
                           panel->GetTop() + panel->GetHeightField()};
        if (icon) {
            shown.icon = Rect{icon->GetLeft(), icon->GetTop(), icon->GetLeft() + icon->GetWidthField(),
                              icon->GetTop() + icon->GetHeightField()};
            shown.iconInPanel = true;
        }
        shown.textLeft = text->GetLeft();
        shown.textInPanel = true;
        // Converts in place: the point goes in as the client area's 0, 0 and comes out as its
        // position on the screen.
        box->ClientToScreen(shown.clientOrigin);
        return shown;
    });
}

// Sets the application's caption table as the server's command 216 does; none takes it away.
void setServerCaptions(CApplication* app, const std::vector<std::string>& captions)
{
    OnEventThread([&] {
        if (captions.empty()) {
            DskParam none{};
            none.header.format = DSK_FMT_NULL;
            app->ProcessRequest(216, 0, &none, nullptr);
            return;
        }
        DskParam texts[11]{};
        DskParam* list = AllocateDskParam(DSKPARAMLIST);
        for (uint32_t i = 0; i < 11 && list; ++i) {
            MakeParamText(&texts[i], const_cast<char*>(captions[i].c_str()));
            MakeParamListElement(list, i, &texts[i]);
        }
        if (!list)
            return;
        list->body.list.count = 11;
        app->ProcessRequest(216, 0, list, nullptr);
        // The list elements live on this stack and their texts in captions, so the list is emptied
        // before it is deleted and only the list itself is left to release.
        list->body.list.count = 0;
        DeleteDskParam(list, 0);
    });
}

TEST_F(BuiltInFormsOnScreen, AMessageBoxShowsItsIconInItsPanelBesideTheTextAndTheServersCaptions)
{
    // Type 0x11 is the OK and Cancel pair of 0x01 plus the stop icon of 0x10. The icon takes 10 to
    // 42, and a gap of 25 puts the text at 67; without an icon the text itself starts at 10.
    struct Case {
        const char* what;
        uint32_t type;
        std::vector<std::string> server;  // the server's caption table, none when empty
        std::vector<std::string> captions;
        int32_t textLeft;
    } cases[] = {
        {"a stop icon with the server's captions", 0x11,
         {"Gut", "Abbrechen", "", "", "", "", "", "", "", "", ""}, {"Gut", "Abbrechen"}, 67},
        {"no icon and the built-in captions", 0x01, {}, {"OK", "Cancel"}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the box is opened, as the captions are expected on its buttons from
        // the start.
        setServerCaptions(s_app, c.server);
        std::atomic<bool> returned{false};
        std::atomic<int32_t> result{-1};
        std::thread caller([&] {
            Java::VornJVM* jvm = Java::VornJVM::getVornJVM();
            jvm->attachCurrentThread("message box caller");
            OnEventThread([&] {
                result.store(BuiltInForms().MessageBox(s_app, "The order could not be saved.", "Orders", c.type));
            });
            returned.store(true);
            jvm->detachCurrentThread();
        });
        ShownForm box;
        const bool shown = WaitUntil([&] {
            box = findShown(s_app, "MsgBox Form");
            return box.form && box.buttons.size() == c.captions.size();
        });
        if (shown) {
            std::vector<std::string> captions;
            for (const ShownButton& b : box.buttons)
                captions.push_back(b.caption);
            EXPECT_EQ(captions, c.captions);
            const ShownImage image = findImage(box.form);
            EXPECT_TRUE(image.found) << "no panel with the text";
            // The panel fills the client area above the buttons and holds the text.
            EXPECT_EQ(image.panel.left, 0);
            EXPECT_EQ(image.panel.top, 0);
            EXPECT_TRUE(image.textInPanel);
            EXPECT_EQ(image.textLeft, c.textLeft);
            // The text position doubles as the mark of the case with an icon.
            if (c.textLeft == 67) {
                EXPECT_TRUE(image.iconInPanel);
                EXPECT_EQ(image.icon.left, 10);
                EXPECT_EQ(image.icon.top, 10);
                EXPECT_EQ(image.icon.right, 42);
                EXPECT_EQ(image.icon.bottom, 42);
                // The stop sign's red, above the white cross in its middle.
                const int x = image.clientOrigin.x + 10 + 16;
                const int y = image.clientOrigin.y + 10 + 5;
                const auto red = [&] {
                    const int32_t p = m_robot.pixel(x, y);
                    return p >= 0 && ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
                };
                EXPECT_TRUE(WaitUntil(red)) << "no red icon at " << x << ", " << y;
                shot("StopIcon");
            }
            m_robot.click(box.screen.left + 20, box.screen.top + (box.screen.bottom - box.screen.top) / 3);
            WaitUntil([&] { return onEventThreadValue<bool>([&] { return box.form->IsActiveForm(); }); }, 3000);
            m_robot.type(kJavaEscape);
        }
        if (!WaitUntil([&] { return returned.load(); })) {
            OnEventThread([&] {
                if (box.form)
                    box.form->OnLockDialogCommand(99);
            });
            WaitUntil([&] { return returned.load(); });
        }
        caller.join();
        ASSERT_TRUE(shown) << "the message box never showed its buttons";
        EXPECT_EQ(result.load(), 2);
        EXPECT_TRUE(WaitUntil([&] { return findShown(s_app, "MsgBox Form").form == nullptr; }));
    }
    // The application outlives this test, so the table is taken away again for whatever test runs
    // next.
    setServerCaptions(s_app, {});
}

} // namespace
