// The default button's look while the focus moves over a form, and the access key of a control's caption.
#include "ControlTestSupport.h"

namespace {

using ControlFocus = ControlTest;

// Each case puts three controls on one form and asks one of them, the one holding the focus, to
// settle the default look. While the focus is on no push button, the first default button that is
// shown gets the look; a focused push button takes it away from both.
TEST_F(ControlFocus, TheFirstShownEnabledDefaultButtonShowsAsDefaultWhileTheFocusIsNoPushButton)
{
    struct Case {
        const char* what;
        bool focusIsPushButton;
        bool firstHidden;
        bool focusIsFirst;
        // The values a button was told, in order: {true} is a single call, while {} means the
        // button was not called at all, as for the default button that holds the focus itself.
        std::vector<bool> first;
        std::vector<bool> second;
    } cases[] = {
        {"focus on a text", false, false, false, {true}, {false}},
        {"focus on another push button", true, false, false, {false}, {false}},
        {"the first hidden: the second stands in", false, true, false, {false}, {true}},
        {"the focus on the default button itself", true, false, true, {}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestControl* focus = make(0, 0, 0, 10, 10, nullptr, 19, 1);
        TestControl* first = make(0, 0, 0, 10, 10, nullptr, 3, 2);
        TestControl* second = make(0, 0, 0, 10, 10, nullptr, 3, 3);
        // Both are default buttons, so that hiding the first leaves a second one to stand in.
        first->defaultButton = second->defaultButton = true;
        first->pushButton = second->pushButton = true;
        focus->pushButton = c.focusIsPushButton;
        if (c.firstHidden)
            first->SetVisible(false);
        (c.focusIsFirst ? first : focus)->SetDefaultButtonLook();
        EXPECT_EQ(first->shownAsDefault, c.first);
        EXPECT_EQ(second->shownAsDefault, c.second);
        // All cases share the fixture's form, so default buttons left behind would be found by the
        // next case.
        for (TestControl* made : {focus, first, second})
            made->Destroy();
    }
}

// The answer is 2 for the access key of an enabled control, in either case of the letter, 1 for
// the same key on a disabled one, and 0 for no match. A doubled ampersand marks no key, so "Save
// && go" does not answer to G.
TEST_F(ControlFocus, TheAccessKeyOfTheCaption)
{
    struct Case {
        const char* caption;
        uint32_t key;
        bool enabled;
        uint32_t answer;
    } cases[] = {
        {"&Save", 'S', true, 2}, {"&Save", 's', true, 2}, {"&Save", 'X', true, 0},
        {"&Save", 'S', false, 1}, {"Save && go", 'G', true, 0}, {"", 'S', true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caption << " " << char(c.key));
        // The caption has to be there at creation, so the control is built here step by step; it
        // gets its owner form before its window.
        auto* control = new TestControl(3);
        control->SetOwnerForm(form);
        ASSERT_EQ(control->Create(0, c.caption, WS_VISIBLE | 0x44000000, 0, 0, 10, 10, form), 0u);
        control->SetEnabledField(c.enabled);
        EXPECT_EQ(control->OnMnemonic(c.key), c.answer);
        control->Destroy();
    }
}

} // namespace
