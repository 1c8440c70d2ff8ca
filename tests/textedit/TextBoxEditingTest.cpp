// The user's typing into a text box: each character checked in the text it would make, a refused one
// beeping and leaving the text, Backspace and Delete, and the firstChange and change events of each edit.
#include "TextBoxTestSupport.h"
#include "vomos/SoundAlert.h"

namespace {

// Feeds characters through OnChar, and in one test a key code through OnKeyDown, into boxes filled
// by Make, then compares the text, the rise in the alert count and the events the box noted. The
// alert count runs on from test to test, so only its difference from a value read before the keys
// means anything. The noted events also pile up until cleared, so a test that looks at a single
// edit clears them between steps. The server's settings go through SetValue, whose result is
// compared as well.
constexpr uint64_t kBackspace = 8;

// Keeps the order and any repeats, so a test can demand an exact sequence of 23 and 6 while other
// events the box notes do not disturb it.
std::vector<uint32_t> changeEvents(const std::vector<uint32_t>& events)
{
    std::vector<uint32_t> kept;
    for (uint32_t event : events)
        if (event == 23 || event == 6)
            kept.push_back(event);
    return kept;
}

TEST_F(TextBoxTest, TypedKeysAreCheckedAndARefusedOneBeepsAndLeavesTheText)
{
    struct Case {
        const char* what;
        // Filled by position: the first number is the maximum length, the fifth the case mode and
        // the sixth the data type, so a reordered TextBoxPart would change what these rows test.
        TextBoxPart part;
        const char* start;
        std::vector<uint64_t> keys;
        const char* text;
        // Counted over the whole row of keys: with a limit of 3, a, b and c go in silently and d
        // adds the single beep.
        uint32_t beeps;
    } cases[] = {
        {"plain letters", {}, "", {'a', 'b', 'c'}, "abc", 0},
        {"first letter upper", {0, 0, 0, 0, 3}, "", {'a', 'b'}, "Ab", 0},
        {"a digit first with first letter upper", {0, 0, 0, 0, 3}, "", {'1'}, "", 1},
        {"all upper", {0, 0, 0, 0, 2}, "", {'x', 'y'}, "XY", 0},
        {"beyond the maximum length", {3}, "", {'a', 'b', 'c', 'd'}, "abc", 1},
        {"backspace in a full box", {3}, "", {'a', 'b', 'c', kBackspace}, "ab", 0},
        {"backspace in an empty box", {}, "", {kBackspace}, "", 0},
        {"a letter in a number box", {0, 0, 0, 0, 0, 1}, "", {'1', 'x', '2'}, "12", 1},
        {"a sign in an unsigned box", {0, 0, 0, 0, 0, 1}, "", {'-'}, "", 1},
        {"a read-only box", {0, 0, 0, 0, 0, 0, 1, 0, 1}, "kept", {'a'}, "kept", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingTextBox box;
        Make(box, c.part, c.start);
        const uint32_t before = vosSoundAlertCount();
        for (uint64_t key : c.keys)
            Type(box, key);
        EXPECT_EQ(box.GetTextString(), c.text);
        EXPECT_EQ(vosSoundAlertCount() - before, c.beeps);
    }
}

TEST_F(TextBoxTest, FirstChangeComesWithTheFirstEditAndAgainAfterTheBoxIsCleared)
{
    NotingTextBox box;
    Make(box, {});
    Type(box, 'a');
    EXPECT_EQ(changeEvents(box.events), (std::vector<uint32_t>{23, 6}));
    box.events.clear();
    Type(box, 'b');
    EXPECT_EQ(changeEvents(box.events), (std::vector<uint32_t>{6}));
    box.events.clear();
    Type(box, kBackspace);
    Type(box, kBackspace);
    // The Backspaces take "ab" to "a" and then to nothing. The 23 among their events does not use
    // up the next one: the letter typed into the emptied box must bring 23 again.
    EXPECT_EQ(changeEvents(box.events), (std::vector<uint32_t>{6, 23, 6}));
    box.events.clear();
    Type(box, 'c');
    EXPECT_EQ(changeEvents(box.events), (std::vector<uint32_t>{23, 6}));
}

TEST_F(TextBoxTest, DeleteAtTheEndDeletesAndReportsNothing)
{
    NotingTextBox box;
    Make(box, {}, "abc");
    // 3 is the length of "abc", so nothing stands after that position for Delete to remove;
    // without this step the test would prove nothing, hence the ASSERT.
    ASSERT_EQ(SetValue(box, 1913, IntegerSetting(3)), 0u);
    // Delete has to arrive as a key-down, because 46 passed to OnChar would be a full stop.
    uint64_t key = 46;
    box.OnKeyDown(&key);
    EXPECT_EQ(box.GetTextString(), "abc");
    EXPECT_TRUE(changeEvents(box.events).empty());
}

TEST_F(TextBoxTest, ARefusedServerSelTextOnlyBeeps)
{
    NotingTextBox box;
    TextBoxPart part;
    part.maxLength = 4;
    Make(box, part, "abc");
    ASSERT_EQ(SetValue(box, 1913, IntegerSetting(3)), 0u);
    const uint32_t before = vosSoundAlertCount();
    // "xy" would make five characters where four are allowed. The call still answers 0, so the
    // beep and the unchanged text are the only signs of the refusal.
    EXPECT_EQ(SetValue(box, 1914, TextSetting("xy")), 0u);
    EXPECT_EQ(box.GetTextString(), "abc");
    EXPECT_EQ(vosSoundAlertCount() - before, 1u);
    // One more character makes exactly four, which the limit admits, and it lands at the end: the
    // refused text before it did not disturb the position.
    EXPECT_EQ(SetValue(box, 1914, TextSetting("d")), 0u);
    EXPECT_EQ(box.GetTextString(), "abcd");
    EXPECT_EQ(SetValue(box, 1914, IntegerSetting(1)), 14006u);
}

} // namespace
