// The focus as the server sees it: the activeControl notice of the form once per change, the focus
// leaving a control that is disabled, and the windows that may not take it; every record checked whole.
#include "support/WindowDialogueSupport.h"

#include "window/WindowPeers.h"

#include <tuple>

namespace {

// Moves the focus around a small window tree and checks two things after a step: which window
// GetFocusWindow names, and the exact bytes FlushBody returns for the server. The fixture
// registers a form that holds two controls and a frame, with a third control inside the frame. A
// flush empties the batch, so a test flushes after its preparation and the next comparison sees
// only the step under test.
constexpr uint32_t kFormId = 5401;
constexpr uint32_t kFirstId = 5402;
constexpr uint32_t kSecondId = 5403;
constexpr uint32_t kFrameId = 5404;
constexpr uint32_t kInnerId = 5405;

// A window on a form of the test, which takes the focus.
class FocusWindow : public ServerWindow {
public:
    explicit FocusWindow(uint32_t type = 1) : ServerWindow(type) {}
    // A window with no form set is its own form; the fixture relies on this for the form itself.
    CWindow* GetForm() override { return form ? form : this; }
    bool CanHaveFocus() override { return true; }
    // Writes the flag alone, so hiding a window here runs no other code that could move the focus.
    void SetVisibleFlag(bool on) { m_visible = on; }
    CWindow* form = nullptr;
};

// The record is addressed to the form, and the control's id travels in the body as four bytes
// between the leading byte (64 | 62 = 126) and a closing 0.
Bytes activeControl(uint32_t control)
{
    return ClientRecordBytes(15, 67, kFormId, Concat({{uint8_t(1 << 6 | 62)}, Le32(control), {0}}));
}

// Ends each batch that carries a notice. A step that changes nothing is expected to give no bytes
// at all, not a lone flush.
const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

class WindowFocusTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        CApplication::SetThreadApplication(m_app);
        Register(form, kFormId);
        form.Place(nullptr, 0, 0, 400, 300);
        for (auto [window, id, left] : {std::tuple{&first, kFirstId, 10}, std::tuple{&second, kSecondId, 100},
                                        std::tuple{&frame, kFrameId, 200}}) {
            Register(*window, id);
            window->Place(&form, left, 10, 80, 80);
            window->form = &form;
        }
        Register(inner, kInnerId);
        inner.Place(&frame, 5, 5, 40, 20);
        // The form is set directly, although the parent is the frame: the notice names the form,
        // while the enabled state follows the parents.
        inner.form = &form;
    }
    void TearDown() override
    {
        // The focus window is kept outside the fixture, so it is cleared before the member windows
        // are destroyed.
        StoreFocusWindow(nullptr);
        CApplication::SetThreadApplication(nullptr);
        WindowDialogueTest::TearDown();
    }

    // Declared first, so that they go last: a window leaves its parent as it goes.
    FocusWindow form{34};
    FocusWindow frame;
    FocusWindow first;
    FocusWindow second;
    FocusWindow inner;
};

TEST_F(WindowFocusTest, TheFormHearsOfItsActiveControlOncePerChange)
{
    struct Case {
        const char* what;
        FocusWindow* window;
        Bytes batch;
    };
    // The rows depend on their order, since each starts from the focus the row before it left.
    const Case cases[] = {
        {"the first control", &first, Concat({activeControl(kFirstId), kFlush})},
        {"the same control again", &first, {}},
        {"the second control", &second, Concat({activeControl(kSecondId), kFlush})},
        {"back to the first", &first, Concat({activeControl(kFirstId), kFlush})},
        {"a control inside a frame", &inner, Concat({activeControl(kInnerId), kFlush})},
    };
    for (const Case& c : cases) {
        c.window->SetFocus(1);
        EXPECT_EQ(GetFocusWindow(), c.window) << c.what;
        EXPECT_EQ(FlushBody(), c.batch) << c.what;
    }
}

TEST_F(WindowFocusTest, AWindowThatMayNotTakeTheFocusLeavesItWhereItIs)
{
    first.SetFocus(1);
    FlushBody();
    struct Case {
        const char* what;
        FocusWindow* changed;
        bool hide; // else disable
    };
    const Case cases[] = {
        {"hidden", &inner, true},
        {"its frame's enabled property cleared", &frame, false},
    };
    for (const Case& c : cases) {
        if (c.hide)
            c.changed->SetVisibleFlag(false);
        else
            c.changed->SetEnabled(false);
        inner.SetFocus(1);
        EXPECT_EQ(GetFocusWindow(), &first) << c.what;
        if (c.hide)
            c.changed->SetVisibleFlag(true);
        else
            c.changed->SetEnabled(true);
        // The change is already undone here, so the empty batch covers the refused focus and the
        // undoing alike.
        EXPECT_EQ(FlushBody(), Bytes{}) << c.what;
    }
    frame.SetEnabled(false);
    EXPECT_FALSE(inner.IsEnabledWithSheets(false)) << "the frame it lies in is disabled";
    EXPECT_TRUE(inner.IsEnabledProperty()) << "its own property is still set";
    frame.SetEnabled(true);
    EXPECT_TRUE(inner.IsEnabledWithSheets(false));
}

TEST_F(WindowFocusTest, DisablingWhatHoldsTheFocusHandsItToTheForm)
{
    struct Case {
        const char* what;
        FocusWindow* focused;
        FocusWindow* disabled;
        CWindow* focusAfter;
    };
    // Disabling the holder or a window around it moves the focus; disabling a window that does not
    // hold it, as in the last row, leaves it alone.
    const Case cases[] = {
        {"the focused control itself", &first, &first, &form},
        {"the frame the focused control lies in", &inner, &frame, &form},
        {"another control", &second, &first, &second},
    };
    for (const Case& c : cases) {
        c.focused->SetFocus(1);
        FlushBody();
        c.disabled->SetEnabled(false);
        EXPECT_EQ(GetFocusWindow(), c.focusAfter) << c.what;
        EXPECT_FALSE(c.disabled->IsEffectivelyEnabled()) << c.what;
        // The form is no control: the server hears of no active control.
        EXPECT_EQ(FlushBody(), Bytes{}) << c.what;
        c.disabled->SetEnabled(true);
    }
}

} // namespace
