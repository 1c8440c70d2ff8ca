// The code editor's methods of markers, clip buffers, recordings, keywords and styles: their items'
// checks and what reaches the library.
#include "VornTextEditFixture.h"

#include "general/protocol/Methods.h"

namespace {

namespace M = WindowMethod;
using MarkerMethodsTest = VornTextEditMethodsTest;

std::string Lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

// The rows run in order on one editor and build on each other: the marker set by the first row is
// what the later ones find, until the delete row takes it away. A row moved or inserted in between
// changes what the following rows must expect.
TEST_F(MarkerMethodsTest, DoMarkerKeepsItsLinesOneBased)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    setText(editor, P::Text, Lines(20).c_str());
    struct SCase {
        const char* name;
        int32_t operation, line, marker;
        uint32_t answer;
        int32_t result;  // -1000: not compared
    } cases[] = {
        {"add marker 3 on line 10", 1, 10, 3, 0, -1000},
        {"line 10's mask", 5, 10, 0, 0, 8},
        {"next from line 1 with marker 3", 7, 1, 3, 0, 10},
        {"previous from line 20", 8, 20, 3, 0, 10},
        {"next by mask", 9, 1, 8, 0, 10},
        {"last line of marker 3", 6, 3, 0, 0, 10},
        {"is set, the line as given", 13, 9, 3, 0, 1},
        {"toggle on line 4 (0-based 4)", 14, 4, 5, 0, 1},
        {"its mask", 5, 5, 0, 0, 32},
        {"the handle of line 10", 12, 10, 3, 0, -1000},
        {"delete marker 3 on line 10", 2, 10, 3, 0, 0},
        {"gone", 5, 10, 0, 0, 0},
        {"no line holds it now", 6, 3, 0, 0, 0},
        {"an operation it does not have", 15, 1, 1, VR_VTE_BAD_OPERATION, 0},
        {"marker 32", 1, 10, 32, VR_VTE_OUT_OF_RANGE, -1000},
        {"a handle's line 0", 12, 0, 1, VR_VTE_OUT_OF_RANGE, -1000},
        {"delete-all of marker 32", 3, 32, 0, VR_VTE_OUT_OF_RANGE, -1000},
        {"line below 0", 5, -1, 0, VR_VTE_OUT_OF_RANGE, -1000},
    };
    for (const auto& c : cases) {
        CMethodValues values;
        values.Int(c.operation).Int(c.line).Int(c.marker);
        // The result starts at a value that no row expects, so a call that leaves it unwritten
        // fails the comparison.
        int32_t result = -999;
        EXPECT_EQ(call(M::DoMarker, values, nullptr, &result), c.answer) << c.name;
        // Two kinds of row leave the result out: those where the library hands out a handle, whose
        // number the test can't foresee, and the refusals for a value out of range, where the
        // answer alone counts. The unknown operation is compared, as it has to give 0.
        if (c.result != -1000) {
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
}

// One marker number, 4, is set on several lines with one call and then read back with another,
// both through an integer array among the items.
TEST_F(MarkerMethodsTest, MarkedLinesGoAndComeBackAsArrays)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    setText(editor, P::Text, Lines(10).c_str());
    CMethodValues set;
    set.Int(4).Bool(true).Bool(true);
    // The list only points to this parameter, so it has to live until the call returns.
    DskParam lines;
    lines.header = {DSK_FMT_INTEGER_ARRAY, DSK_MODE_INPUT, 0};
    lines.body.intArray.count = 3;
    lines.body.intArray.items[0] = 2;
    lines.body.intArray.items[1] = 5;
    lines.body.intArray.items[2] = 99;  // no such line: left alone
    // The array is hung in by hand behind the three values added above, which fill indexes 0 to 2.
    // The count must then be raised to 4, or the array would lie outside the list.
    set.List()->body.list.items[3] = &lines;
    set.List()->body.list.count = 4;
    ASSERT_EQ(call(M::SetLinemarkLines, set), 0u);

    CMethodValues get;
    get.Int(4).Bool(false);
    // For reading, the caller supplies the array as an in/out item and the call fills it in place.
    // Two lines come back in ascending order, 2 and 5, since 99 never got a marker in a text of
    // ten lines.
    DskParam found;
    found.header = {DSK_FMT_INTEGER_ARRAY, DSK_MODE_INOUT, 0};
    get.List()->body.list.items[2] = &found;
    get.List()->body.list.count = 3;
    ASSERT_EQ(call(M::GetLinemarkLines, get), 0u);
    ASSERT_EQ(found.body.intArray.count, 2u);
    EXPECT_EQ(found.body.intArray.items[0], 2u);
    EXPECT_EQ(found.body.intArray.items[1], 5u);

    CMethodValues noArray;
    noArray.Int(4).Bool(false).Int(1);
    EXPECT_EQ(call(M::GetLinemarkLines, noArray), VR_VTE_WRONG_ITEM);
    // The third item is as wrong here as in noArray, yet the answer is the one for the range: the
    // marker's number is checked before the array's format.
    CMethodValues badMarker;
    badMarker.Int(32).Bool(false).Int(1);
    EXPECT_EQ(call(M::GetLinemarkLines, badMarker), VR_VTE_OUT_OF_RANGE);
}

// The steps share one editor, and their order matters: the caret goes to the end of the text
// first, so that the recording played later appends to it, and the strings read after that contain
// what was played.
TEST_F(MarkerMethodsTest, ClipBuffersRecordingsAndCaretMoves)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    // Ten characters, a newline and five more make the end of this text position 16, on the second
    // line at column 5. The caret checks below rest on these numbers.
    setText(editor, P::Text, "alpha beta\ngamma");
    CMethodValues put;
    put.Int(3).Text("kept");
    ASSERT_EQ(call(M::SetClipBuffer, put), 0u);
    std::string text;
    CMethodValues three;
    three.Int(3);
    ASSERT_EQ(call(M::GetClipBuffer, three, &text), 0u);
    EXPECT_EQ(text, "kept");
    // A negative buffer number is refused with the same answer in both directions, for reading and
    // for setting.
    CMethodValues negative;
    negative.Int(-1);
    EXPECT_EQ(call(M::GetClipBuffer, negative), VR_VTE_BAD_BUFFER_NUMBER);
    CMethodValues negativeSet;
    negativeSet.Int(-1).Text("x");
    EXPECT_EQ(call(M::SetClipBuffer, negativeSet), VR_VTE_BAD_BUFFER_NUMBER);

    // The caret to the document's end, and its line and column into the items.
    CMethodValues toEnd;
    toEnd.Int(2).Int(0).Int(0);
    ASSERT_EQ(call(M::MoveCaret, toEnd), 0u);
    EXPECT_EQ(getInteger(editor, P::CurrentPosition), 16);
    CMethodValues where;
    where.Int(1).Int(-1).Int(-1);
    // The -1 in the second and third items can be neither a line nor a column, so the values
    // checked below must have been written there by the call.
    int32_t found = 0;
    ASSERT_EQ(call(M::GetCoordinates, where, nullptr, &found), 0u);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(static_cast<int32_t>(where.Item(1)->body.integer), 1);  // the library's 0-based line
    EXPECT_EQ(static_cast<int32_t>(where.Item(2)->body.integer), 5);
    CMethodValues badMove;
    badMove.Int(5).Int(0).Int(0);
    EXPECT_EQ(call(M::MoveCaret, badMove), VR_VTE_BAD_OPERATION);
    // The operation is a good one here; the text in place of an integer is what gets the call
    // refused.
    CMethodValues moveWithText;
    moveWithText.Int(1).Text("x").Int(0);
    EXPECT_EQ(call(M::MoveCaret, moveWithText), VR_VTE_WRONG_ITEM);

    // A recording set by the server plays at the caret; reading it gives it back in the third item.
    CMethodValues record;
    // Operation 5 stores the recording, two entries with a newline after each. It has to come
    // before operation 3, which plays it, and operation 4, which reads it.
    record.Int(5).Int(0).Text("T!\nT?\n");
    ASSERT_EQ(call(M::RecordReply, record), 0u);
    // The second item is the number of runs. One run types "!" and "?", so two of them at position
    // 16 add "!?!?" to the end of "gamma".
    CMethodValues play;
    play.Int(3).Int(2).Text("");
    // The form's first change waits for the server's answer.
    Serve(1, [&] { EXPECT_EQ(call(M::RecordReply, play), 0u); });
    EXPECT_EQ(getText(editor, P::Text), "alpha beta\ngamma!?!?");
    CMethodValues fetch;
    fetch.Int(4).Int(0).Text("");
    // The text comes back in the item that was passed in, so that item has to be in/out and not
    // just input.
    fetch.Item(2)->header.mode = DSK_MODE_INOUT;
    ASSERT_EQ(call(M::RecordReply, fetch), 0u);
    const char* fetched = CommandText(fetch.Item(2), 0);
    EXPECT_EQ(std::string(fetched ? fetched : ""), "T!\nT?\n");
    // The item now holds the text the call put there. It is released only after the comparison
    // above has read it.
    DeleteDskParam(fetch.Item(2), 1);
    CMethodValues badRecord;
    badRecord.Int(8).Int(0).Text("");
    EXPECT_EQ(call(M::RecordReply, badRecord), VR_VTE_BAD_OPERATION);

    // The text of the caret's line and the whole text, as strings.
    CMethodValues line;
    line.Int(2).Int(0);
    ASSERT_EQ(call(M::GetStuffAsString, line, &text), 0u);
    EXPECT_EQ(text, "gamma!?!?");
    CMethodValues whole;
    whole.Int(6).Int(0);
    ASSERT_EQ(call(M::GetStuffAsString, whole, &text), 0u);
    EXPECT_EQ(text, "alpha beta\ngamma!?!?");
    // A kind of 0 counts as a value out of range, not as a bad operation, unlike the unknown first
    // items of MoveCaret and RecordReply above.
    CMethodValues kindZero;
    kindZero.Int(0).Int(0);
    EXPECT_EQ(call(M::GetStuffAsString, kindZero), VR_VTE_OUT_OF_RANGE);

    // The first item goes in as false, so the 1 expected in it shows that the call wrote it.
    CMethodValues states;
    states.Bool(false).Bool(true).Bool(true).Bool(true);
    ASSERT_EQ(call(M::GetToggleKeyStates, states), 0u);
    EXPECT_EQ(states.Item(0)->body.boolean, 1);  // insert mode
}

// For most rows only the return code is compared, so this test holds the limits of the items and
// not their effect on the text. Several rows stand on both sides of a limit: indicator 7 and 8,
// symbol 10255 and 10256. The size has a gap: 73 is refused and 1000 accepted. Operation 4 of
// ChangeKeywords wants list 0 and refuses list 1, which operation 1 accepts. For italic, -1 is
// accepted and 2 refused.
TEST_F(MarkerMethodsTest, KeywordsAndStylesCheckTheirItems)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    struct SCase {
        const char* name;
        uint32_t method;
        // A row holds a function that adds its items rather than the items themselves, so the loop
        // can give it a new, empty CMethodValues and rows with different numbers and types of
        // items fit one table.
        std::function<void(CMethodValues&)> fill;
        uint32_t answer;
    } cases[] = {
        {"keywords of list 1", M::ChangeKeywords, [](CMethodValues& v) { v.Int(1).Int(1).Text("int char"); }, 0},
        {"added to list 2", M::ChangeKeywords, [](CMethodValues& v) { v.Int(2).Int(2).Text("return"); }, 0},
        {"list 10", M::ChangeKeywords, [](CMethodValues& v) { v.Int(1).Int(10).Text("x"); }, VR_VTE_OUT_OF_RANGE},
        {"clear with list 1", M::ChangeKeywords, [](CMethodValues& v) { v.Int(4).Int(1).Text(""); }, VR_VTE_OUT_OF_RANGE},
        {"clear with list 0", M::ChangeKeywords, [](CMethodValues& v) { v.Int(4).Int(0).Text(""); }, 0},
        {"operation 5", M::ChangeKeywords, [](CMethodValues& v) { v.Int(5).Int(1).Text(""); }, VR_VTE_BAD_OPERATION},
        {"a group", M::KeywordListGroup, [](CMethodValues& v) { v.Int(1).Text("c").Int(1).Text("if else"); }, 0},
        {"a group 0", M::KeywordListGroup, [](CMethodValues& v) { v.Int(0).Text("c").Int(1).Text("if"); },
         VR_VTE_OUT_OF_RANGE},
        {"style 5 in bold", M::SetStyleAttributes,
         [](CMethodValues& v) { v.Int(5).Text("Monospaced").Int(10).Int(0xFF).Int(-1).Int(1).Int(-1).Int(-1).Int(0); }, 0},
        {"style 128", M::SetStyleAttributes,
         [](CMethodValues& v) { v.Int(128).Text("").Int(10).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0); },
         VR_VTE_OUT_OF_RANGE},
        {"size 73", M::SetStyleAttributes,
         [](CMethodValues& v) { v.Int(1).Text("").Int(73).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0); },
         VR_VTE_OUT_OF_RANGE},
        {"size 1000", M::SetStyleAttributes,
         [](CMethodValues& v) { v.Int(1).Text("").Int(1000).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0); }, 0},
        {"without the ninth item", M::SetStyleAttributes,
         [](CMethodValues& v) { v.Int(1).Text("").Int(10).Int(0).Int(0).Int(0).Int(0).Int(0); }, VR_VTE_ITEM_COUNT},
        {"italic 2", M::SetStyleAttributes,
         [](CMethodValues& v) { v.Int(1).Text("").Int(10).Int(0).Int(0).Int(0).Int(2).Int(0).Int(0); },
         VR_VTE_OUT_OF_RANGE},
        {"a range in style 5", M::SetTextRangeToStyle, [](CMethodValues& v) { v.Int(0).Int(3).Int(5).Int(0); }, 0},
        {"a range of length 0", M::SetTextRangeToStyle, [](CMethodValues& v) { v.Int(0).Int(0).Int(5).Int(0); },
         VR_VTE_OUT_OF_RANGE},
        {"indicator 8", M::SetIndicatorAttributes, [](CMethodValues& v) { v.Int(8).Int(0).Int(0); }, VR_VTE_OUT_OF_RANGE},
        {"indicator 7", M::SetIndicatorAttributes, [](CMethodValues& v) { v.Int(7).Int(6).Int(0xFF); }, 0},
        {"a marker's symbol", M::SetLinemarkAttributes, [](CMethodValues& v) { v.Int(3).Int(10255).Int(0).Int(0xFF); }, 0},
        {"symbol 10256", M::SetLinemarkAttributes, [](CMethodValues& v) { v.Int(3).Int(10256).Int(0).Int(0); },
         VR_VTE_OUT_OF_RANGE},
        {"word characters", M::SetWordCharacterSets, [](CMethodValues& v) { v.Text("abc_").Text(" ").Text(".,"); }, 0},
        {"indent to tabs", M::ConvertIndentWhitespace, [](CMethodValues& v) { v.Bool(true); }, 0},
        {"a language's name", M::GetLangName, [](CMethodValues& v) { v.Int(2); }, 0},
        {"language 0", M::GetLangName, [](CMethodValues& v) { v.Int(0); }, VR_VTE_OUT_OF_RANGE},
        {"line height of line 0", M::GetLineHeight, [](CMethodValues& v) { v.Int(0); }, VR_VTE_OUT_OF_RANGE},
    };
    for (const auto& c : cases) {
        CMethodValues values;
        c.fill(values);
        EXPECT_EQ(call(c.method, values), c.answer) << c.name;
    }
    std::string names;
    CMethodValues none;
    // This method takes no items, so it is called on the editor directly, with null for the
    // parameters and an empty output parameter for the text.
    DskParam out;
    out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
    ASSERT_EQ(editor->CallMethod(M::GetKeyActionNames, nullptr, &out), 0u);
    // A std::string must not be assigned a null pointer. With no text in the answer, names stays
    // empty and the search below fails with a readable message.
    names = CommandText(&out, 0) ? CommandText(&out, 0) : "";
    // The text has been copied into names by now, so the parameter can be released before the
    // check.
    DeleteDskParam(&out, 1);
    EXPECT_NE(names.find("Undo=3029\n"), std::string::npos) << names;
}

}  // namespace
