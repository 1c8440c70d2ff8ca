// The text-box wrapper over the real text peers: texts, selection, lines, scrolling and the clipboard of a
// plain box; styled runs, paragraphs, RTF in and out and undo of a styled one; and what the wrapper answers
// when the Java side throws. Texts the wrapper hands back are copies the test frees on the private heap.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "FakeProgram.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGFontMetrics.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGTextBox.h"
#include "vomos/SoundAlert.h"
#include "vomos/VornJVM.h"
#include "vomos/XHeap.h"

namespace {

// One started application serves every TextPeers case. WithPeer makes a peer on the event thread,
// hands it to the case's lambda and disposes of it, so those cases share the application and the
// clipboard but not a peer. Texts come back through Take, which owns and frees them. The scrolling
// case keeps its peer beyond one event-thread call to wait for its notices, and the throwing case
// wraps a Java spy object instead of a created control. The held-input test needs no peer and
// compares one string answered by a Java probe.
constexpr uint32_t kVisibleMultiLine = 0x50000004;

// A text answered by the wrapper, taken over and freed once; null stands for "no text".
std::string Take(char* text, bool* wasNull = nullptr)
{
    // Tells a null answer from an allocated empty string; both come back as "".
    if (wasNull)
        *wasNull = text == nullptr;
    std::string copy = text ? text : "";
    // Must follow the copy, which reads the same memory. A null answer reaches this call too.
    vosPrivateHeap().free(text);
    return copy;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes as the wrapper wrote them. A file that cannot be opened reads as
    // "", which fails the callers' comparisons with real content.
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The application is made once for the suite and its peers are touched only inside
// runOnEventThread.
class TextPeers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CApplication("text");
        ASSERT_TRUE(s_app->start(JvmEnvironment::runtime()));
    }
    static void TearDownTestSuite() { s_app->stop(); }

    // A peer of a kind (1 plain, 2 styled, 3 password), made and used on the application's event thread.
    void WithPeer(int32_t kind, const char* text, uint32_t style, std::function<void(Java::PGTextBox&)> work,
                  int32_t width = 200, int32_t height = 60)
    {
        // The captures are references, so this relies on the call returning only after the lambda
        // has run. Cases also read what their work filled in, such as the RTF string, straight
        // afterwards.
        s_app->runOnEventThread([&] {
            Java::PGWindow* window =
                s_app->wrapper()->createSwingControl(kind, text, 0, style, 0, 0, width, height, nullptr);
            auto* peer = static_cast<Java::PGTextBox*>(window);
            // EXPECT and a test instead of ASSERT: a fatal assertion returns void, which does not
            // compile in a lambda that returns a value.
            EXPECT_NE(peer, nullptr);
            if (peer) {
                // A fatal assertion inside the work leaves only the work's own lambda, so the peer
                // is still disposed of and deleted below.
                work(*peer);
                // Disposing goes through the wrapper, so it has to come before the delete.
                peer->dispose();
                delete peer;
            }
            return 0u;
        });
    }

    static std::string TempPath(const char* name)
    {
        // The process id keeps test runs going on side by side from sharing a file. The case that
        // asks for a path removes the file itself.
        return std::string("/tmp/vorn-textbox-") + std::to_string(getpid()) + "-" + name;
    }

    // Shared by all cases, so whatever it gathers, such as received events, has to be measured
    // from a starting point taken in the case.
    static CApplication* s_app;
};

CApplication* TextPeers::s_app = nullptr;

// Each step goes on from the text and selection the one before it left, so the steps cannot be
// reordered freely.
TEST_F(TextPeers, PlainTextSelectionAndReplacementRoundTrip)
{
    WithPeer(1, "hello", kVisibleMultiLine, [](Java::PGTextBox& box) {
        EXPECT_EQ(Take(box.getText()), "hello");
        box.setText("abc\ndef");
        EXPECT_EQ(box.getLineCount(), 2);
        EXPECT_EQ(box.getSelectionStart(), 0) << "a new text puts the caret at the start";
        // Positions count the line break as one character: 1 to 5 of "abc\ndef" covers b, c, the
        // break and d.
        box.select(1, 5);
        EXPECT_EQ(box.getSelectionStart(), 1);
        EXPECT_EQ(box.getSelectionEnd(), 5);
        EXPECT_EQ(Take(box.getSelectedText()), "bc\nd");
        // The four selected characters give way to one, leaving a, X and ef; the caret lands at 1
        // + 1 = 2.
        box.replaceSelection("X");
        EXPECT_EQ(Take(box.getText()), "aXef");
        EXPECT_EQ(box.getSelectionStart(), 2) << "the caret follows what was put in";
        EXPECT_EQ(box.getSelectionEnd(), 2);
        box.appendText("!");
        EXPECT_EQ(Take(box.getText()), "aXef!");
        box.selectAll();
        // The end is the length of "aXef!", so the appended character is counted.
        EXPECT_EQ(box.getSelectionEnd(), 5);

        // The maximum length bounds what the user types, not what the client sets.
        box.setMaxLength(2);
        // The text has 15 characters against a limit of 2 and must still be taken.
        EXPECT_TRUE(box.setAndTestText("longer than two"));

        // A text box holds RTF as the text it is.
        box.setText("{\\rtf1 x}");
        EXPECT_EQ(Take(box.getText()), "{\\rtf1 x}");

        bool wasNull = false;
        box.setText("");
        EXPECT_EQ(Take(box.getText(), &wasNull), "");
        EXPECT_TRUE(wasNull) << "an empty text is answered as null";
    });
}

TEST_F(TextPeers, FindAnswersThePositionOrMinusOne)
{
    // In "abc def abc def" the word def stands at 4 and 12. Starting at 5 skips the first and
    // finds 12; starting at 12 with the end 0 goes back to 4, not to the match at 12 itself. "de"
    // occurs only inside def, so the whole-word flag 2 finds nothing.
    struct Case {
        const char* what;
        int32_t start, end, flags;
        int32_t found;
    } const cases[] = {
        {"DEF", 0, -1, 0, 4},    // case ignored
        {"DEF", 0, -1, 4, -1},   // case as given
        {"def", 5, -1, 0, 12},   // from a start on
        {"def", 12, 0, 0, 4},    // an end before the start searches backwards
        {"de", 0, -1, 2, -1},    // whole words only
        {"abc", 0, 3, 0, 0},
        {nullptr, 0, -1, 0, -1}, // no text: nothing is called
    };
    WithPeer(1, "abc def abc def", kVisibleMultiLine, [&](Java::PGTextBox& box) {
        for (const Case& c : cases)
            EXPECT_EQ(box.find(c.what, c.start, c.end, c.flags), c.found) << (c.what ? c.what : "null");
    });
}

TEST_F(TextPeers, ClipboardAndUndoWorkOnThePeer)
{
    WithPeer(1, "abcd", kVisibleMultiLine, [](Java::PGTextBox& box) {
        box.select(0, 2);
        box.copy();
        // Asked after the copy, when the clipboard is known to hold text.
        EXPECT_TRUE(box.styleCanPasteFromClipboard());
        // An empty selection at the end, so the paste inserts "ab" instead of replacing the
        // selected "ab".
        box.select(4, 4);
        box.paste();
        EXPECT_EQ(Take(box.getText()), "abcdab");
        EXPECT_TRUE(box.styleCanUndo());
        EXPECT_EQ(box.styleUndoActionInt(), 1);
        // One undo takes back the whole paste, both characters together, and one redo brings them
        // back.
        EXPECT_TRUE(box.styleUndo());
        EXPECT_EQ(Take(box.getText()), "abcd");
        EXPECT_TRUE(box.styleCanRedo());
        EXPECT_TRUE(box.styleRedo());
        EXPECT_EQ(Take(box.getText()), "abcdab");
        // Clearing forgets the steps but leaves the text, which is still "abcdab" for the cut
        // below.
        box.styleClearUndoBuffer();
        EXPECT_FALSE(box.styleCanUndo());
        // Nothing to undo: the call still returns normally.
        EXPECT_TRUE(box.styleUndo());
        // The cut takes "abcd" and leaves the pasted "ab".
        box.select(0, 4);
        box.cut();
        EXPECT_EQ(Take(box.getText()), "ab");
    });
}

TEST_F(TextPeers, PasswordTextIsNeverCopiedOut)
{
    // Puts a known text on the clipboard first. The clipboard outlives this peer, so the final
    // paste shows whether the password box wrote over it.
    WithPeer(1, "public", kVisibleMultiLine, [](Java::PGTextBox& plain) {
        plain.selectAll();
        plain.copy();
    });
    WithPeer(3, "secret", 0x50000020, [](Java::PGTextBox& password) {
        EXPECT_EQ(Take(password.getText()), "secret");
        password.selectAll();
        password.copy();
        // A cut must neither fill the clipboard nor remove the text, hence the unchanged "secret"
        // below.
        password.cut();
        EXPECT_EQ(Take(password.getText()), "secret");
        // Emptied so that the pasted text stands alone. Pasting into a password box is allowed;
        // only copying out is not.
        password.setText("");
        password.paste();
        EXPECT_EQ(Take(password.getText()), "public");
    });
}

// A wrapped line's rows begin where the text breaks, each found once, and a long line that does not wrap
// is one row.
TEST_F(TextPeers, RowsBeginWhereTheLineWraps)
{
    // Ten words of six characters and twenty of seven, spaces included: 200 characters in all.
    std::string words;
    for (int i = 0; i < 30; ++i)
        words += "word" + std::to_string(i) + " ";
    WithPeer(1, (words + "\nend").c_str(), kVisibleMultiLine, [&](Java::PGTextBox& box) {
        const int32_t rows = box.getLineCount();
        // Fatal, because with a single row the loop below would check nothing and still pass.
        ASSERT_GT(rows, 3) << "thirty words wrap in 80 pixels";
        EXPECT_EQ(box.styleGetLineIndex(0), 0);
        for (int32_t row = 1; row < rows; ++row) {
            const int32_t start = box.styleGetLineIndex(row);
            // Row starts must rise strictly. The two lookups that follow test both sides of each
            // break: the start belongs to this row, the character before it to the previous one.
            ASSERT_GT(start, box.styleGetLineIndex(row - 1)) << row;
            EXPECT_EQ(box.styleGetLineFromCharacterIndex(start), row);
            EXPECT_EQ(box.styleGetLineFromCharacterIndex(start - 1), row - 1);
        }
        // The first line fills 0 to 199 and its break is at 200, so "end" begins at 201.
        EXPECT_EQ(box.styleGetLineIndex(rows - 1), static_cast<int32_t>(words.size()) + 1) << "the last line";
    }, 80, 200);
    // The same default width of 200, but with a style under which 10000 characters stay on one
    // row.
    WithPeer(1, std::string(10000, 'x').c_str(), 0x80, [](Java::PGTextBox& box) {
        EXPECT_EQ(box.getLineCount(), 1);
    });
}

TEST_F(TextPeers, ScrollingByLinesIsToldAsTheFirstVisibleLine)
{
    // Taken before the peer exists, so that a scroll notice left by an earlier case cannot satisfy
    // the wait below.
    const size_t before = s_app->received().size();
    // Kept outside the lambda because the notices name the peer by its address; it must stay alive
    // until the wait is over.
    Java::PGTextBox* box = nullptr;
    s_app->runOnEventThread([&] {
        box = static_cast<Java::PGTextBox*>(s_app->wrapper()->createSwingControl(
            1, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 0, kVisibleMultiLine, 0, 0, 200, 45, nullptr));
        if (!box)
            return 1u;
        // Ten short lines in a box 45 high: more text than fits, without which the scrolling steps
        // would have nowhere to go.
        EXPECT_EQ(box->getLineCount(), 10);
        EXPECT_EQ(box->getFirstLine(), 0);
        const int32_t total = box->getScrollExtent(true, 3);
        const int32_t visible = box->getScrollExtent(true, 2);
        EXPECT_GT(total, visible);
        box->scrollText(2, 3);
        EXPECT_EQ(box->getFirstLine(), 3);
        EXPECT_GT(box->getScrollExtent(true, 1), 0);
        box->scrollText(1, 5);
        EXPECT_EQ(box->getScrollExtent(false, 1), 0) << "wrapped text has nothing to scroll sideways";
        box->select(0, 0);
        box->scrollCaretIntoView(false);
        EXPECT_EQ(box->getFirstLine(), 0);
        // Far more pages than there are; the offset stops where the last visible part ends with
        // the text, at total minus visible.
        box->scrollTextPage(2, 1000);
        EXPECT_EQ(box->getScrollExtent(true, 1), total - visible) << "kept within the text";
        return 0u;
    });
    ASSERT_NE(box, nullptr);
    // The notices reach the application as the peer's scroll events, the first line in the second value.
    EXPECT_TRUE(s_app->waitFor([&](const std::vector<CApplication::Received>& r) {
        // Only records from this case count, and the value 3 with this peer's address picks out
        // the scroll by three lines among the others.
        for (size_t i = before; i < r.size(); ++i)
            if (r[i].record.id == 2009 && r[i].record.param1 == 1 && r[i].record.param2 == 3 &&
                r[i].record.target == static_cast<int64_t>(reinterpret_cast<intptr_t>(box)))
                return true;
        return false;
    }));
    // Back on the event thread for the disposal, which WithPeer would otherwise do.
    s_app->runOnEventThread([&] {
        box->dispose();
        delete box;
        return 0u;
    });
}

TEST_F(TextPeers, StyledRunsAndParagraphsRoundTrip)
{
    WithPeer(2, "", kVisibleMultiLine, [](Java::PGTextBox& rich) {
        rich.setText("Hello world\nsecond");
        // Covers "Hello" only, so the four settings below must end at position 5.
        rich.select(0, 5);
        rich.styleSetFontBold(true);
        rich.styleSetFontColor(0x0000FF);
        rich.styleSetFontFamily("Arial");
        rich.styleSetFontSize(20);
        Java::PGStyledCharacterMetrics* bold = rich.styleGetCharacterFormat(true);
        ASSERT_NE(bold, nullptr);
        EXPECT_TRUE(bold->isBold());
        EXPECT_EQ(bold->getColor(), 0x0000FF);
        EXPECT_EQ(bold->getSize(), 20);
        // The format answers the face actually used, not the name asked for, so this needs a
        // machine where Arial resolves to Liberation Sans.
        EXPECT_STREQ(bold->getFaceName(), "Liberation Sans");
        // Each format answered belongs to the caller, who deletes it before asking for the next.
        delete bold;
        // "world" was outside the earlier selection and must not have turned bold.
        rich.select(6, 11);
        Java::PGStyledCharacterMetrics* plain = rich.styleGetCharacterFormat(true);
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->isBold());
        delete plain;

        // An empty face passes no name and still sets the rest.
        rich.styleSetCharacterFormat(true, "", 14, 0x00FF00, false, true, true, false);
        Java::PGStyledCharacterMetrics* set = rich.styleGetCharacterFormat(true);
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(set->isItalic());
        EXPECT_TRUE(set->isUnderline());
        EXPECT_EQ(set->getSize(), 14);
        EXPECT_EQ(set->getColor(), 0x00FF00);
        delete set;

        // The selection still lies in the first line, so the paragraph calls set and read that
        // paragraph.
        rich.styleSetParagraphAlignment(2);
        rich.styleSetParagraphLeftIndent(36.0f);
        rich.styleSetParagraphFirstLineIndent(9.0f);
        const int32_t stops[] = {36, 72};
        // The count goes with the array, and stops are read back from index 0, so stop 1 is 72.
        rich.styleSetParagraphTabStops(stops, 2);
        EXPECT_EQ(rich.styleGetParagraphAlignment(), 2);
        EXPECT_FLOAT_EQ(rich.styleGetParagraphLeftIndent(), 36.0f);
        EXPECT_FLOAT_EQ(rich.styleGetParagraphFirstLineIndent(), 9.0f);
        EXPECT_EQ(rich.styleGetParagraphTabStopCount(), 2);
        EXPECT_EQ(rich.styleGetParagraphTabStop(1), 72);
        // Null with a count of 0 removes the stops.
        rich.styleSetParagraphTabStops(nullptr, 0);
        EXPECT_EQ(rich.styleGetParagraphTabStopCount(), 0);

        EXPECT_EQ(Take(rich.styleGetLine(1)), "second");
        // "Hello world" has 11 characters and its break is the twelfth, so the second line starts
        // at 12. There is no third line, hence -1 below.
        EXPECT_EQ(rich.styleGetLineIndex(1), 12);
        EXPECT_EQ(rich.styleGetLineIndex(2), -1);
        EXPECT_EQ(rich.styleGetLineLength(1), 6);
        EXPECT_EQ(rich.styleGetLineFromCharacterIndex(13), 1);
        // "Hello" kept its size 20 when only "world" was set to 14.
        EXPECT_GT(rich.styleGetLineHeight(0), rich.styleGetLineHeight(1)) << "the 20-point run makes it higher";
    });
}

TEST_F(TextPeers, RtfGoesOutAndComesBackWithItsRuns)
{
    // Outlives the first peer, so that a second, fresh peer has to rebuild the runs from the RTF
    // alone.
    std::string rtf;
    WithPeer(2, "", kVisibleMultiLine, [&](Java::PGTextBox& rich) {
        rich.setText("Bold plain");
        rich.select(0, 4);
        rich.styleSetFontBold(true);
        rtf = Take(rich.styleGetTextInRTF());
        EXPECT_NE(Take(rich.styleGetSelectedTextRTF()).find("Bold"), std::string::npos);
        EXPECT_EQ(Take(rich.styleGetSelectedText()), "Bold");

        const std::string file = TempPath("out.rtf");
        // Start 0 with count -1 saves the whole text. The last argument chooses plain text over
        // RTF.
        EXPECT_TRUE(rich.rtfSave(file.c_str(), 0, -1, false));
        // Finding the prefix at 0 with a search that may not go past 0 is a test for "starts
        // with".
        EXPECT_EQ(ReadFile(file).rfind("{\\rtf", 0), 0u);
        const std::string plain = TempPath("out.txt");
        // The selection 5..10 is saved with a count one above its length.
        EXPECT_TRUE(rich.rtfSave(plain.c_str(), 5, 6, true));
        EXPECT_EQ(ReadFile(plain), "plain");
        EXPECT_FALSE(rich.rtfSave("/nonexistent/dir/out.rtf", 0, -1, false));
        std::remove(plain.c_str());

        // Emptied first, so the text read back can only come from the file.
        rich.setText("");
        rich.rtfOpen(file.c_str());
        EXPECT_EQ(Take(rich.styleGetText()), "Bold plain");
        // Position 10 is the end of "Bold plain", so the file's text is inserted there instead of
        // replacing anything.
        rich.select(10, 10);
        rich.rtfOpenSelection(file.c_str());
        EXPECT_EQ(Take(rich.getText()), "Bold plainBold plain");
        std::remove(file.c_str());
    });
    ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;

    WithPeer(2, "", kVisibleMultiLine, [&](Java::PGTextBox& other) {
        other.setText(rtf.c_str());
        EXPECT_EQ(Take(other.styleGetText()), "Bold plain");
        // Character 1 lies in "Bold" and character 6 in "plain", so the two checks fall on either
        // side of the run's end.
        other.select(1, 2);
        Java::PGStyledCharacterMetrics* run = other.styleGetCharacterFormat(true);
        ASSERT_NE(run, nullptr);
        EXPECT_TRUE(run->isBold());
        delete run;
        other.select(6, 7);
        run = other.styleGetCharacterFormat(true);
        ASSERT_NE(run, nullptr);
        EXPECT_FALSE(run->isBold());
        delete run;

        // RTF put in at the selection, and RTF as a text set in at a position.
        other.select(4, 10);
        other.styleReplaceSelectionRTF("{\\rtf1\\ansi {\\i !}}");
        EXPECT_EQ(Take(other.getText()), "Bold!");
        other.styleSetTextFromString("{\\rtf1\\ansi X}", 0);
        EXPECT_EQ(Take(other.getText()), "XBold!");
        // A position beyond the six characters puts the text at the end.
        other.styleSetTextFromString("y", 99);
        EXPECT_EQ(Take(other.getText()), "XBold!y");

        // "XBold!y" holds one o, so one replacement is counted. The next call finds only a capital
        // B and answers 0.
        EXPECT_EQ(other.styleReplace("o", "00", 0, -1, 0), 1);
        EXPECT_EQ(other.styleReplace("b", "B", 0, -1, 4), 0) << "case as given";
        EXPECT_EQ(Take(other.getText()), "XB00ld!y");
        EXPECT_EQ(Take(other.styleGetLineRTF(0)).rfind("{\\rtf", 0), 0u);
    });
}

TEST_F(TextPeers, RtfTheKitCannotReadLeavesTheStyledTextAsItWas)
{
    // More groups closed than opened: the kit refuses the text.
    const char* unreadable = "{\\rtf1 }}}}} x";
    // Every way of putting RTF in is tried with the same bad text, and each must leave "keep this"
    // whole, including the selected "keep".
    WithPeer(2, "", kVisibleMultiLine, [&](Java::PGTextBox& rich) {
        rich.setText("keep this");
        rich.select(0, 4);
        rich.setText(unreadable);
        EXPECT_EQ(Take(rich.styleGetText()), "keep this");
        rich.select(0, 4);
        rich.replaceSelection(unreadable);
        EXPECT_EQ(Take(rich.styleGetText()), "keep this") << "the selection stays when the RTF does not read";
        rich.styleReplaceSelectionRTF(unreadable);
        rich.styleSetTextFromString(unreadable, 2);
        EXPECT_EQ(Take(rich.styleGetText()), "keep this");
        // Shows that the refusals left no broken state behind in the peer.
        rich.setText("{\\rtf1\\ansi fine}");
        EXPECT_EQ(Take(rich.styleGetText()), "fine") << "the peer goes on reading good RTF";
    });
}

TEST_F(TextPeers, ZoomAndSettingsAreKept)
{
    WithPeer(2, "text", kVisibleMultiLine, [](Java::PGTextBox& rich) {
        EXPECT_EQ(rich.styleGetZoom(), 100);
        rich.styleSetZoom(150);
        EXPECT_EQ(rich.styleGetZoom(), 150);
        rich.styleSetLineWidth(72.0f);
        rich.styleSetIgnoreTab(true);
        rich.styleSetURLDetect(true);
        // Set before the paste, as editability decides both whether the paste is taken and what
        // the paste question answers, whatever the clipboard holds.
        rich.setEditable(false);
        rich.paste();
        EXPECT_EQ(Take(rich.getText()), "text") << "a read-only peer takes no paste";
        EXPECT_FALSE(rich.styleCanPasteFromClipboard());
    });
}

// Refused input beeps through the Java toolkit: counted always, silent and harmless without a display.
TEST_F(TextPeers, TheAlertSoundGoesThroughTheRuntime)
{
    // Must exist before the sound is asked for, or a logged failure would be missed.
    LogCapture log;
    // The count runs on across the process, so only its growth by one is compared.
    const uint32_t before = vosSoundAlertCount();
    s_app->runOnEventThread([] {
        vosSoundAlert();
        return 0u;
    });
    EXPECT_EQ(vosSoundAlertCount(), before + 1);
    EXPECT_FALSE(log.contains("PGRuntime::beep()"));
}

// A peer whose Java operations throw: the answers of the failure table, and one log line each.
TEST_F(TextPeers, OperationsThatThrowAnswerTheirDefaults)
{
    jclass spy = LoadTestClass(SPY_TEXT_COMPOSITE_CLASS, "SpyTextComposite");
    ASSERT_NE(spy, nullptr);
    LogCapture log;
    s_app->runOnEventThread([&] {
        JNIEnv* env = Java::VornJVM::getVornJVM()->getJNIEnv();
        jobject object = env->NewObject(spy, env->GetMethodID(spy, "<init>", "()V"));
        // Wraps the spy object directly instead of creating a control, so every call below runs
        // into a Java method that throws.
        Java::PGTextBox* box = Java::PGTextBox::fromJava(object);
        EXPECT_NE(box, nullptr);
        if (!box)
            return 0u;
        // The default here is -1 because 0 would be a valid position; the counting calls below
        // answer 0.
        EXPECT_EQ(box->find("x", 0, -1, 0), -1);
        EXPECT_EQ(box->getLineCount(), 0);
        EXPECT_EQ(box->getSelectionStart(), 0);
        EXPECT_EQ(box->getText(), nullptr);
        EXPECT_FALSE(box->rtfSave("/tmp/x.rtf", 0, -1, false));
        EXPECT_FALSE(box->setAndTestText("x"));
        // Returns nothing, so its failure shows only in the log.
        box->setText("x");
        EXPECT_FALSE(box->styleUndo());
        EXPECT_EQ(box->styleGetParagraphLeftIndent(), 0.0f);
        EXPECT_EQ(box->styleReplace("a", "b", 0, -1, 0), 0);
        // A replacement that cannot be made: no call, 0.
        EXPECT_EQ(box->styleReplace("a", nullptr, 0, -1, 0), 0);
        delete box;
        return 0u;
    });
    // The prefix names the class that logs: getText and styleUndo, though called on a text box,
    // report as PGText.
    for (const char* line : {"PGTextBox::find(): caused an exception", "PGTextBox::getLineCount(): caused an exception",
                             "PGText::getSelectionStart(): caused an exception",
                             "PGText::getText: CallObjectMethod() caused an exception",
                             "PGTextBox::rtfSave: CallBooleanMethod() caused an exception",
                             "PGTextBox::setAndTestText: CallBooleanMethod() caused an exception",
                             "PGTextBox::setText: CallVoidMethod() caused an exception",
                             "PGText::styleUndo: caused an exception",
                             "PGTextBox::styleGetParagraphLeftIndent: caused an exception",
                             "PGTextBox::styleReplace: CallIntMethod() caused an exception"})
        EXPECT_TRUE(log.contains(line)) << line;
}

// The order held input reaches the text in: a key waits until it is decided and everything before it is,
// a refused key is dropped, and a mouse event that came while keys waited stays behind them.
TEST(HeldInput, DecisionsReleaseEventsInArrivalOrder)
{
    jclass probe = LoadTestClass(HELD_INPUT_PROBE_CLASS, "vornkit/portableGUI/utility/HeldInputProbe");
    ASSERT_NE(probe, nullptr);
    JNIEnv* env = Java::VornJVM::getVornJVM()->getJNIEnv();
    const jmethodID run = env->GetStaticMethodID(probe, "run", "()Ljava/lang/String;");
    ASSERT_NE(run, nullptr);
    auto* answer = static_cast<jstring>(env->CallStaticObjectMethod(probe, run));
    // Checked before the answer is used, since JNI string calls must not be made with an exception
    // pending.
    ASSERT_FALSE(env->ExceptionCheck());
    const char* chars = env->GetStringUTFChars(answer, nullptr);
    // Copied before the release below, after which the JNI characters are no longer valid.
    const std::string reached = chars;
    env->ReleaseStringUTFChars(answer, chars);
    env->DeleteLocalRef(answer);
    // Bars part the steps. The two blank ones let nothing through; the fourth lets a, the release
    // and b out together in that order.
    EXPECT_EQ(reached, "press | | | a release b | empty");
}

} // namespace
