// The document: its line index after every kind of edit, undo and redo in groups, the save point, and
// markers that stay with their text.
#include "CEditDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The line starts of a text, worked out from its bytes alone.
std::vector<int64_t> ModelStarts(const std::string& text)
{
    // The first line starts at 0 even in an empty text, so there is always one start. An LF ends a
    // line, and a CR does so only when no LF follows: "a\r\nb" gives 0 and 3, while "a\rx\nb"
    // gives 0, 2 and 4. A line end in last place adds a start equal to the text's length.
    std::vector<int64_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts.push_back(static_cast<int64_t>(i) + 1);
    return starts;
}

std::vector<int64_t> Starts(const CEditDocument& doc)
{
    // Asks the document for each start through its own index, so that a comparison with
    // ModelStarts tests the index and not just the text.
    std::vector<int64_t> starts;
    for (int64_t line = 0; line < doc.LineCount(); ++line)
        starts.push_back(doc.LineStart(line));
    return starts;
}

void Insert(CEditDocument& doc, int64_t at, const std::string& text)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on
    // with the text unchanged.
    ASSERT_TRUE(doc.Insert(at, text.data(), static_cast<int64_t>(text.size())));
}

// One edit on a fresh document. The position is a byte offset into the initial text, and for a
// deletion the text field is parsed as a decimal length.
struct SEditCase {
    const char* name;
    const char* initial;
    bool insert;
    int64_t position;
    const char* text;  // inserted text, or the length to delete as a number
    const char* expected;
};

TEST(EditDocument, LineIndexFollowsEveryLineEnd)
{
    // Edits beside a CR or LF can change starts outside the edited bytes. For example, "ab\r\ncd"
    // has starts 0 and 4; an x at 3 makes the CR a line end of its own, giving 0, 3 and 5.
    const SEditCase cases[] = {
        {"plain insert", "ab\ncd", true, 1, "x", "axb\ncd"},
        {"new line", "abcd", true, 2, "\n", "ab\ncd"},
        {"LF after CR joins it", "ab\rcd", true, 3, "\n", "ab\r\ncd"},
        {"CR before LF joins it", "ab\ncd", true, 2, "\r", "ab\r\ncd"},
        {"text between CR and LF splits them", "ab\r\ncd", true, 3, "x", "ab\rx\ncd"},
        {"delete the LF of a pair", "ab\r\ncd", false, 3, "1", "ab\rcd"},
        {"delete between CR and LF joins them", "a\rx\nb", false, 2, "1", "a\r\nb"},
        {"delete a line", "1\n2\n3\n4", false, 2, "2", "1\n3\n4"},
        {"insert at the start", "a\nb", true, 0, "x\ny\n", "x\ny\na\nb"},
        {"empty last line", "ab", true, 2, "\n", "ab\n"},
    };
    for (const SEditCase& c : cases) {
        CEditDocument doc;
        Insert(doc, 0, c.initial);
        if (c.insert)
            Insert(doc, c.position, c.text);
        else
            ASSERT_TRUE(doc.Delete(c.position, std::stoll(c.text)));
        EXPECT_EQ(doc.Text(), c.expected) << c.name;
        EXPECT_EQ(Starts(doc), ModelStarts(c.expected)) << c.name;
    }
}

TEST(EditDocument, LineIndexStaysRightUnderRandomEdits)
{
    // The fixed seed gives the same sequence in each run, so the step number in a failure message
    // is enough to come back to it.
    std::mt19937 random(7);
    const char* pieces[] = {"a", "\r", "\n", "\r\n", "xy\nz", "\r\r", "q"};
    CEditDocument doc;
    std::string model;
    for (int step = 0; step < 4000; ++step) {
        // The place may equal the text's length, which is the valid position for appending.
        int64_t at = model.empty() ? 0 : static_cast<int64_t>(random() % (model.size() + 1));
        if (random() % 3 == 0 && !model.empty()) {
            // The length is 1 to 4, cut to what is left behind the place. At the very end it
            // becomes 0, and the text must then stay as it is.
            int64_t length = std::min<int64_t>(static_cast<int64_t>(random() % 4) + 1,
                                               static_cast<int64_t>(model.size()) - at);
            doc.Delete(at, length);
            model.erase(static_cast<size_t>(at), static_cast<size_t>(length));
        } else {
            std::string piece = pieces[random() % 7];
            Insert(doc, at, piece);
            model.insert(static_cast<size_t>(at), piece);
        }
        ASSERT_EQ(doc.Text(), model);
        ASSERT_EQ(Starts(doc), ModelStarts(model)) << "after step " << step;
    }
    for (int64_t p = 0; p <= doc.Length(); ++p) {
        std::vector<int64_t> starts = ModelStarts(model);
        int64_t line = std::upper_bound(starts.begin(), starts.end(), p) - starts.begin() - 1;
        ASSERT_EQ(doc.LineOf(p), line);
    }
}

TEST(EditDocument, TypingJoinsOneUndoStepAndOtherEditsStandAlone)
{
    CEditDocument doc;
    for (char c : std::string("abc"))
        ASSERT_TRUE(doc.Insert(doc.Length(), &c, 1, true));
    // Without this break "de" would join the undo step of "abc", as consecutive typed characters
    // do. The later ">" is inserted without the typing flag and forms a third step.
    doc.BreakTyping();
    for (char c : std::string("de"))
        ASSERT_TRUE(doc.Insert(doc.Length(), &c, 1, true));
    Insert(doc, 0, ">");
    EXPECT_EQ(doc.Text(), ">abcde");
    const char* afterUndo[] = {"abcde", "abc", ""};
    for (const char* expected : afterUndo) {
        EXPECT_GE(doc.Undo(), 0);
        EXPECT_EQ(doc.Text(), expected);
    }
    EXPECT_FALSE(doc.CanUndo());
    // Undo answers -1 when no step is left, and a value of 0 or more when it has undone one.
    EXPECT_EQ(doc.Undo(), -1);
    EXPECT_GE(doc.Redo(), 0);
    EXPECT_EQ(doc.Text(), "abc");
    // A new edit forgets what could be redone.
    Insert(doc, 3, "!");
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(doc.Text(), "abc!");
}

TEST(EditDocument, GroupUndoesAsOneAndSavePointTellsModified)
{
    CEditDocument doc;
    Insert(doc, 0, "one two");
    doc.SetSavePoint();
    EXPECT_FALSE(doc.IsModified());
    doc.BeginGroup();
    doc.Delete(0, 3);
    Insert(doc, 0, "1");
    doc.BeginGroup();  // nested groups are one group
    Insert(doc, doc.Length(), "!");
    // Only the outer EndGroup may close the group. If this inner one did, the three edits could
    // still undo as one here, but anything added before the outer end would fall outside.
    doc.EndGroup();
    doc.EndGroup();
    EXPECT_EQ(doc.Text(), "1 two!");
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    EXPECT_EQ(doc.Text(), "one two");
    // Being modified is a matter of where the history stands relative to the save point: undoing
    // back to it clears the state, and redoing sets it again.
    EXPECT_FALSE(doc.IsModified());
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());
    // Emptying the history while the document is modified also makes the present state the saved
    // one.
    doc.EmptyUndo();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
}

TEST(EditDocument, MarkersMoveWithTheirLines)
{
    // Insertions use the text field and deletions the length field; the other one is left empty or
    // zero.
    struct SMarkerCase {
        const char* name;
        bool insert;
        int64_t position;  // in "l0\nl1\nl2\nl3\n", marker on line 2
        const char* text;
        int64_t length;
        int64_t expectedLine;
    };
    const SMarkerCase cases[] = {
        {"lines inserted above", true, 0, "a\nb\n", 0, 4},
        {"line start of the marked line", true, 6, "new\n", 0, 3},
        {"inside the marked line", true, 7, "\n", 0, 2},
        {"after the marked line", true, 9, "z\n", 0, 2},
        {"line above deleted", false, 3, "", 3, 1},
        {"marked line joined to the one above", false, 5, "", 1, 1},
        {"marked line deleted with the one below", false, 6, "", 6, 2},
    };
    for (const SMarkerCase& c : cases) {
        CEditDocument doc;
        Insert(doc, 0, "l0\nl1\nl2\nl3\n");
        int handle = doc.AddMarkerHandle(2, 5);
        if (c.insert)
            Insert(doc, c.position, c.text);
        else
            doc.Delete(c.position, c.length);
        EXPECT_EQ(doc.LineOfHandle(handle), c.expectedLine) << c.name;
        // The whole mask is compared, so marker 5 has to be there alone, and the loop below makes
        // sure no copy stays behind on another line.
        EXPECT_EQ(doc.Markers(c.expectedLine), 1u << 5) << c.name;
        for (int64_t line = 0; line < doc.LineCount(); ++line) {
            if (line != c.expectedLine) {
                EXPECT_EQ(doc.Markers(line), 0u) << c.name << " line " << line;
            }
        }
    }
}

TEST(EditDocument, RefusesTextsOverItsLimitAndBadPlaces)
{
    CEditDocument doc;
    Insert(doc, 0, "abc");
    EXPECT_FALSE(doc.Insert(4, "x", 1));
    EXPECT_FALSE(doc.Insert(-1, "x", 1));
    EXPECT_FALSE(doc.Delete(2, 2));
    // Together with the three bytes present this length is over the limit. The source holds far
    // fewer bytes than claimed, so the refusal has to come before anything is copied.
    EXPECT_FALSE(doc.Insert(0, "x", CEditDocument::MAX_LENGTH));
    EXPECT_EQ(doc.Text(), "abc");
}

}  // namespace
