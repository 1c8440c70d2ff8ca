// The form's event rules that need no server: the key lists with their modifiers, and the one resize
// that waits to be sent.
#include <gtest/gtest.h>

#include <vector>

#include "FormTestSupport.h"
#include "general/KeyState.h"

namespace {

// Calls two CForm rules directly. KeyListMatches compares the entries of a list with a pressed
// key: these three bits are the modifiers an entry asks for, the low bits its key code, and a low
// part of 0 stands for any key. The resize mark is set by FireEvent and handed out once by
// TakeResizePosted.
constexpr uint32_t kShift = 1u << 29;
constexpr uint32_t kCtrl = 1u << 30;
constexpr uint32_t kAlt = 1u << 31;

TEST(FormKeyLists, AnEntryMatchesItsKeyWithItsModifiersHeld)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> keys;
        uint32_t code;
        uint32_t held;
        bool matches;
    };
    // An any-key entry leaves out the keys of the modifiers it asks for (16 Shift, 17 Ctrl, 18
    // Alt), but naming such a key outright matches it. Alt held although entry 0 does not ask for
    // it does not stop the match.
    const Case cases[] = {
        {"Ctrl+A with Ctrl held", {kCtrl | 65}, 65, JAVA_CTRL_DOWN_MASK, true},
        {"Ctrl+A without Ctrl", {kCtrl | 65}, 65, 0, false},
        {"Ctrl+A for B", {kCtrl | 66}, 65, JAVA_CTRL_DOWN_MASK, false},
        {"Ctrl with any key", {kCtrl}, 65, JAVA_CTRL_DOWN_MASK, true},
        {"Ctrl with any key: not Ctrl itself", {kCtrl}, 17, JAVA_CTRL_DOWN_MASK, false},
        {"Alt+Shift with any key: not Shift itself", {kAlt | kShift}, 16, JAVA_ALT_DOWN_MASK | JAVA_SHIFT_DOWN_MASK,
         false},
        {"Alt+Shift with any key: not Alt itself", {kAlt | kShift}, 18, JAVA_ALT_DOWN_MASK | JAVA_SHIFT_DOWN_MASK,
         false},
        {"Alt+Shift with F", {kAlt | kShift}, 70, JAVA_ALT_DOWN_MASK | JAVA_SHIFT_DOWN_MASK, true},
        {"Alt+Shift with only Alt held", {kAlt | kShift}, 70, JAVA_ALT_DOWN_MASK, false},
        {"Ctrl+A's own key listed plainly", {kCtrl | 17}, 17, JAVA_CTRL_DOWN_MASK, true},
        {"any key, no modifiers", {0}, 13, JAVA_ALT_DOWN_MASK, true},
        {"the second entry", {66, 65}, 65, 0, true},
        {"no entry", {}, 65, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CForm::KeyListMatches(c.keys.data(), uint16_t(c.keys.size()), c.code, c.held), c.matches)
            << c.what;
}

using FormResize = FormTest;

TEST_F(FormResize, OneResizeWaitsToBeSentHoweverOftenItIsRaised)
{
    CForm form(app);
    form.SetObjectId(7001);
    // The answer is 0 whether or not a resize is posted, so only the mark tells.
    EXPECT_EQ(form.FireEvent(28), 0u);
    EXPECT_TRUE(form.IsResizePosted());
    EXPECT_EQ(form.FireEvent(28), 0u);
    EXPECT_TRUE(form.TakeResizePosted());
    EXPECT_FALSE(form.TakeResizePosted());

    // A form the server does not know posts nothing.
    CForm unknown(app);
    EXPECT_EQ(unknown.FireEvent(28), 0u);
    EXPECT_FALSE(unknown.IsResizePosted());
}

} // namespace
