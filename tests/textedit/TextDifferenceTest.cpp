// The compact report of a changed text: which texts go whole, and the prefix, old end, check value and
// middle of those that go as a difference; the new text rebuilt from them is the text typed.
#include <gtest/gtest.h>

#include <string>

#include "textedit/TextDifference.h"

namespace {

// Checks ComputeTextDifference against a table of old and new texts, and works out the check value
// separately by XOR over the bytes of the new text. Each row first settles whether a difference is
// made at all; only then are its fields compared and the new text put together again from the old
// text's head, the middle and the old text's tail. The cast to an unsigned byte matters: a
// negative char would otherwise spread its sign into the bits above the lowest eight.
uint32_t xorOf(const std::string& text)
{
    uint32_t check = 0;
    for (const char c : text)
        check ^= static_cast<uint8_t>(c);
    return check;
}

TEST(TextDifference, WhichChangesGoAsADifferenceAndWhatItHolds)
{
    const std::string equal150(150, 'a');
    std::string oneByte = equal150;
    oneByte[10] = 'Z';
    // The change of letter at 60 fixes where the insertion must be found; within a run of one
    // letter, several positions could give the same text.
    const std::string text120 = std::string(60, 'x') + std::string(60, 'y');
    std::string withLineFeed(200, 'b');
    withLineFeed[50] = '\n';
    struct Case {
        const char* what;
        std::string oldText;
        std::string newText;
        // When false, the expected numbers and middle after it are not looked at.
        bool difference;
        uint32_t prefix;
        // An offset into the old text where the shared tail begins. For the insertion it equals
        // the prefix, 60, so no old byte is replaced. For the deleted last byte the prefix already
        // covers all 119 new bytes, so the tail is empty and oldEnd is 120, although the texts end
        // in the same letter.
        uint32_t oldEnd;
        std::string middle;
    } const cases[] = {
        {"one byte changed in the middle", equal150, oneByte, true, 10, 11, "Z"},
        {"three bytes appended", text120, text120 + "123", true, 120, 120, "123"},
        {"the last byte deleted", text120, text120.substr(0, 119), true, 119, 120, ""},
        {"a stretch inserted", text120, text120.substr(0, 60) + "NEW" + text120.substr(60), true, 60, 60, "NEW"},
        {"nothing shared", text120, std::string(120, 'q'), false, 0, 0, ""},
        {"an old text with a line feed", withLineFeed, withLineFeed + "c", false, 0, 0, ""},
        {"a short old text", "short", std::string(120, 'q'), false, 0, 0, ""},
        {"a short new text", text120, "x", false, 0, 0, ""},
        {"an empty new text", text120, "", false, 0, 0, ""},
        {"an empty old text", "", text120, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextDifference difference;
        // A wrong answer here ends the whole test, not just this row, since the fields compared
        // below would mean nothing.
        ASSERT_EQ(ComputeTextDifference(c.oldText, c.newText, difference), c.difference);
        if (!c.difference)
            continue;
        EXPECT_EQ(difference.prefix, c.prefix);
        EXPECT_EQ(difference.oldEnd, c.oldEnd);
        EXPECT_EQ(difference.middle, c.middle);
        EXPECT_EQ(difference.check, xorOf(c.newText));
        EXPECT_LE(difference.check, 255u);
        const std::string rebuilt =
            c.oldText.substr(0, difference.prefix) + difference.middle + c.oldText.substr(difference.oldEnd);
        // Catches offsets that look plausible but do not fit together, as it uses prefix, middle
        // and oldEnd in one go.
        EXPECT_EQ(rebuilt, c.newText);
    }
}

} // namespace
