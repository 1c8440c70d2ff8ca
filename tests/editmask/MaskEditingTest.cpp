// The user's edits of one part: typed characters into their slots, insert mode, the literal a typed
// separator skips to, Backspace and Delete around literals and thousands separators, the caret keys and
// pasting.
#include "MaskTestLocales.h"
#include "editmask/MaskEditing.h"

#include <gtest/gtest.h>

namespace {

// One typed character and its result. Equal start and end are a caret, otherwise a selection that
// the character replaces. In rows with a fault, after and caret are fillers that are not compared.
struct TypeCase {
    const char* mask;
    const char* text;    // "_" an empty position
    int32_t start, end;
    char typed;
    bool insertMode;
    uint32_t fault;
    const char* after;   // on success
    int32_t caret;
};

// MaskTypeChar works on a part definition and a plain text, so no control or window is needed.
TEST(MaskEditing, TypedCharactersFillTheirSlots)
{
    // Inserting pushes the later characters along: 3 typed before 12_ gives 312, but a full 123
    // has no room and is refused, while overwriting gives 423. An R mask fills from the right, so
    // __1 becomes _12 and the caret stays at 3. In 9,999 the digits are grouped again after each
    // edit: 123__ with a 4 becomes 1,234, and the caret lands at 5, not 4, because the comma moved
    // in before it.
    const TypeCase cases[] = {
        {"99/99", "__/__", 0, 0, '1', true, 0, "1_/__", 1},
        {"99/99", "1_/__", 1, 1, '2', true, 0, "12/__", 3},         // past the literal
        {"99/99", "12/__", 3, 3, '3', true, 0, "12/3_", 4},
        {"99/99", "__/__", 0, 0, 'x', true, MaskResult::BadNumberChar, "", 0},
        {"99/99", "__/__", 0, 0, '/', true, 0, "__/__", 3},          // a separator skips to the next field
        {"999", "12_", 0, 0, '3', true, 0, "312", 1},
        {"999", "123", 0, 0, '4', true, MaskResult::BeyondMask, "", 0},
        {"999", "123", 0, 0, '4', false, 0, "423", 1},
        {"999", "123", 0, 3, '7', true, 0, "7__", 1},                // over a selection
        {"R999", "___", 3, 3, '1', true, 0, "__1", 3},
        {"R999", "__1", 3, 3, '2', true, 0, "_12", 3},
        {"R999", "123", 3, 3, '4', true, MaskResult::BeyondMask, "", 0},
        {">AA", "__", 0, 0, 'q', true, 0, "Q_", 1},
        {"AA", "__", 0, 0, '5', true, MaskResult::NotALetter, "", 0},
        {"9,999", "1,23_", 4, 4, '4', true, 0, "1,234", 5},
        {"9,999", "123__", 3, 3, '4', true, 0, "1,234", 5},          // laid out anew, the caret after the 4
        {"", "ab", 1, 1, 'x', true, 0, "axb", 2},
    };
    const MaskLocale us = UsMaskLocale();
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.text + " <- " + c.typed);
        const MaskPartDef part = FirstPart(c.mask, us);
        MaskEdit edit;
        // Stored() turns the table's "_" into the empty mark the functions work with, and Shown()
        // turns it back for comparing.
        EXPECT_EQ(MaskTypeChar(part, us, Stored(c.text), c.start, c.end, c.typed, c.insertMode, edit), c.fault);
        if (c.fault == 0) {
            EXPECT_EQ(Shown(edit.text), c.after);
            EXPECT_EQ(edit.caret, c.caret);
        }
    }
}

// answer and after are independent. A deletion answers 0 with a new text, a caret move answers
// Moved with none, and a key left to the text box answers 0 with none.
struct KeyCase {
    const char* mask;
    const char* text;
    int32_t start, end;
    uint32_t key;
    uint32_t answer;
    const char* after;  // null: the text did not change
    int32_t caret;
};

TEST(MaskEditing, EditingKeysMoveAndDeleteAroundLiterals)
{
    using namespace MaskKey;
    // Deleting at a thousands separator takes a digit, since the comma only follows from the
    // grouping. Delete at 1 in 1,234 removes the 2, and the remaining 134 needs no comma, which
    // leaves 134__. Right with a selection from 1 to 4 only collapses it to its end.
    const KeyCase cases[] = {
        {"99/99", "12/34", 3, 3, Backspace, 0, nullptr, 2},           // after a literal: back over it only
        {"99/99", "12/34", 2, 2, Backspace, 0, "1_/34", 1},
        {"99/99", "12/34", 0, 0, Backspace, 0, nullptr, 0},
        {"99/99", "12/34", 0, 0, Delete, 0, "2_/34", 0},              // the field closes up
        {"99/99", "12/34", 5, 5, Delete, 0, nullptr, 5},
        {"99/99", "12/34", 0, 5, Delete, 0, "__/__", 0},
        {"9,999", "1,234", 1, 1, Delete, 0, "134__", 1},              // on the separator: the digit after it
        {"9,999", "1,234", 2, 2, Backspace, 0, "234__", 0},           // after the separator: the digit before it
        {"99/99", "12/34", 4, 4, Home, MaskResult::Moved, nullptr, 0},
        {"99/99", "12/34", 0, 0, End, MaskResult::Moved, nullptr, 5},
        {"99/99", "12/34", 1, 1, Right, MaskResult::Moved, nullptr, 3},   // past the literal
        {"99/99", "12/34", 3, 3, Left, MaskResult::Moved, nullptr, 1},
        {"99/99", "12/34", 0, 0, Left, 0, nullptr, 0},                    // left to the text box
        {"99/99", "12/34", 5, 5, Right, 0, nullptr, 5},
        {"99/99", "12/34", 1, 4, Right, MaskResult::Moved, nullptr, 4},
        {"999", "1__", 1, 1, Right, MaskResult::Moved, nullptr, 3},       // over the empty number places
        {"", "abc", 1, 1, Right, 0, nullptr, 1},
        {"dd/MM", "31/__", 1, 1, Delete, 0, "3_/__", 1},
    };
    const MaskLocale us = UsMaskLocale();
    for (const KeyCase& c : cases) {
        // Many rows share mask and text, so the trace also names key and position.
        SCOPED_TRACE(std::string(c.mask) + " " + c.text + " key " + std::to_string(c.key) + " at " +
                     std::to_string(c.start));
        const MaskPartDef part = FirstPart(c.mask, us);
        MaskEdit edit;
        EXPECT_EQ(MaskEditKey(part, us, Stored(c.text), c.start, c.end, c.key, edit), c.answer);
        EXPECT_EQ(edit.changed, c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(Shown(edit.text), c.after);
        }
        // The caret is compared only where the edit sets it. Backspace is listed by itself because
        // stepping back over a literal, from 3 to 2 in 12/34, answers 0 and changes no text. For
        // other keys that do nothing, the row's caret is not checked.
        if (c.answer == MaskResult::Moved || c.after || c.key == Backspace) {
            EXPECT_EQ(edit.caret, c.caret);
        }
    }
}

TEST(MaskEditing, TheCaretStandsOnlyWhereInputGoes)
{
    const MaskLocale us = UsMaskLocale();
    // The literals stand at 0 and 3, the input positions at 1, 2, 4 and 5. So 0 moves on to 1, and
    // 3 moves on to 4 although position 2 is still empty.
    const MaskPartDef date = FirstPart("(99)99", us);
    EXPECT_EQ(PlaceMaskCaret(date, Stored("(__)__"), 0), 1);
    EXPECT_EQ(PlaceMaskCaret(date, Stored("(1_)__"), 3), 4) << "a field after a literal";
    EXPECT_EQ(FocusMaskCaret(date, Stored("(__)__")), 1);
    const MaskPartDef number = FirstPart("9999", us);
    EXPECT_EQ(PlaceMaskCaret(number, Stored("12__"), 4), 2) << "back over the empty number places";
    // A right-aligned number grows from its right edge, so an empty one takes the caret at 3,
    // behind its last place.
    const MaskPartDef right = FirstPart("R999", us);
    EXPECT_EQ(FocusMaskCaret(right, Stored("___")), 3);
}

TEST(MaskEditing, PastingFillsFieldsOnlyWhereTheyFit)
{
    const MaskLocale us = UsMaskLocale();
    const MaskPartDef part = FirstPart("99/99", us);
    MaskEdit edit;
    // The slash in the pasted text falls on the mask's own and takes no slot.
    ASSERT_EQ(MaskPaste(part, us, Stored("__/__"), 0, 0, "12/05", edit), 0u);
    EXPECT_EQ(Shown(edit.text), "12/05");
    // From 3 only two slots remain. The 12 would fit but the rest would not, so the whole paste is
    // refused.
    EXPECT_EQ(MaskPaste(part, us, Stored("__/__"), 3, 3, "12/05", edit), MaskResult::BeyondMask);
    // The selection is emptied first, so the 9 lands in the first slot and nothing of 12/34 is
    // left.
    ASSERT_EQ(MaskPaste(part, us, Stored("12/34"), 0, 5, "9", edit), 0u);
    EXPECT_EQ(Shown(edit.text), "9_/__");
}

} // namespace
