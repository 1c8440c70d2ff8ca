// The code editor on a form of the server's: made from its whole record, its properties passed to the
// editing library with their ranges, and its host callback's checks.
#include "VornTextEditFixture.h"

namespace {

TEST_F(VornTextEditDialogueTest, TheRecordsValuesReachTheLibrary)
{
    // The last number of each field is its value, and the values differ where they can be told
    // apart below: 106 gives the tab width 4, 104 the indent 3, 102 the edge column 72 and 111 the
    // line end mode 2.
    CVornTextEdit* editor = load({{106, 2, 4}, {111, 1, 2}, {104, 2, 3}, {102, 2, 72}});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetType(), 30u);
    EXPECT_EQ(editor->GetDefinitionSize(), 123u);
    ASSERT_TRUE(editor->IsLibraryUsable());
    EXPECT_EQ(getInteger(editor, P::TabWidth), 4);
    EXPECT_EQ(getInteger(editor, P::IndentWidth), 3);
    EXPECT_EQ(getInteger(editor, P::EdgeColumn), 72);
    // The mode is checked twice, through the property and through the editor's own accessor,
    // because both have to agree after a load.
    EXPECT_EQ(getInteger(editor, P::EolMode), 2);
    EXPECT_EQ(editor->GetEolMode(), 2u);
}

TEST_F(VornTextEditDialogueTest, PropertiesKeepTheirRangesAndLines)
{
    CVornTextEdit* editor = load({});
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(setText(editor, P::Text, "one\ntwo\nthree"), 0u);
    EXPECT_EQ(getText(editor, P::Text), "one\ntwo\nthree");
    EXPECT_EQ(getInteger(editor, P::LineCount), 3);
    EXPECT_EQ(getInteger(editor, P::CurrentLine), 1);  // 1-based
    EXPECT_EQ(setInteger(editor, P::CurrentLine, 3), 0u);
    EXPECT_EQ(getInteger(editor, P::CurrentLine), 3);
    EXPECT_EQ(getInteger(editor, P::CurrentPosition), 8);

    // Two ways of keeping a range are told apart here. Zoom takes any number, answers 0 and moves
    // it to the nearest limit, so 500 reads back as 150 and -20 as -10. The line end mode and tab
    // width refuse a bad value and keep the one they had.
    struct SCase {
        uint32_t property;
        int32_t value;
        uint32_t answer;
        int32_t readBack;  // -1000: not read back
    } cases[] = {
        {P::Zoom, 500, 0, 150},
        {P::Zoom, -20, 0, -10},
        {P::EolMode, 3, VR_VTE_OUT_OF_RANGE, 2},
        {P::TabWidth, 101, VR_VTE_OUT_OF_RANGE, 8},
        {P::EdgeColumn, 200, 0, 200},
        {P::LineCount, 5, VR_VTE_READ_ONLY_PROPERTY, 3},
        {P::CanUndo, 1, VR_VTE_READ_ONLY_PROPERTY, -1000},
    };
    // The refused cases are judged by the value that stays, so known values are set first: a tab
    // width of 101 must leave 8, and a mode of 3 must leave 2.
    setInteger(editor, P::EolMode, 2);
    setInteger(editor, P::TabWidth, 8);
    for (const auto& c : cases) {
        EXPECT_EQ(setInteger(editor, c.property, c.value), c.answer) << c.property << "=" << c.value;
        if (c.readBack != -1000) {
            EXPECT_EQ(getInteger(editor, c.property), c.readBack) << c.property << "=" << c.value;
        }
    }
    // The refused mode 3 must not have reached the editor's own accessor either.
    EXPECT_EQ(editor->GetEolMode(), 2u);
}

TEST_F(VornTextEditDialogueTest, ModifiedFollowsTheOverrideUntilTextIsSet)
{
    CVornTextEdit* editor = load({});
    ASSERT_NE(editor, nullptr);
    // No text is changed before this, so the 1 read back can come only from the value set here.
    // Setting the text afterwards drops it, and the property reads 0.
    DskParam yes;
    MakeParamBoolean(&yes, true);
    EXPECT_EQ(editor->SetProperty(P::Modified, &yes), 0u);
    EXPECT_EQ(getInteger(editor, P::Modified), 1);
    setText(editor, P::Text, "fresh");
    EXPECT_EQ(getInteger(editor, P::Modified), 0);
}

TEST_F(VornTextEditDialogueTest, TheCallbackRefusesWhatIsNotItsOwn)
{
    CVornTextEdit* editor = load({});
    ASSERT_NE(editor, nullptr);
    DskParam result;
    DskParam copyOf;
    MakeParamInteger(&copyOf, 0);
    void* handle = editor->GetHandle();
    // Each of these calls breaks one condition and meets its own answer: no editor, a handle that
    // is not the editor's, a service number that is not served, and a single value where service
    // 24 wants a list.
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, nullptr, 5, &copyOf, &result), VR_VTE_NO_CONTROL);
    // Any address other than the editor's handle will do, so a local variable's is taken.
    int other = 0;
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(&other, editor, 5, &copyOf, &result), VR_VTE_BAD_HANDLE);
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 48, &copyOf, &result), VR_VTE_BAD_SERVICE);
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 24, &copyOf, &result), VR_VTE_NO_LIST);
    // Nine references to give out, then none.
    for (int32_t expected = 2; expected <= 10; ++expected) {
        // The result is made anew each round with an integer output header. The numbers come in
        // order from 2 to 10.
        DskParam index;
        index.header = {DSK_FMT_INTEGER, DSK_MODE_OUTPUT, 0};
        ASSERT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 5, &copyOf, &index), 0u);
        EXPECT_EQ(static_cast<int32_t>(index.body.integer), expected);
    }
    // This is the tenth request in a row with nothing given back, so it has to fail.
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 5, &copyOf, &result), VR_VTE_NO_CANVAS_REF);
    DskParam ten;
    MakeParamInteger(&ten, 10);
    // Service 39 gives reference 10 back. The next request must succeed and hand out 10 again,
    // since the other eight are still held.
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 39, &ten, nullptr), 0u);
    DskParam index;
    index.header = {DSK_FMT_INTEGER, DSK_MODE_OUTPUT, 0};
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(handle, editor, 5, &copyOf, &index), 0u);
    EXPECT_EQ(index.body.integer, 10u);
}

TEST_F(VornTextEditMethodsTest, FilesLoadWithTheLineEndsOfTheModeAndSaveByteForByte)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    // One line end of each kind: a lone CR, a lone LF and a CR LF pair. Each must become exactly
    // one line end of the mode, LF for 2 and CR LF for 0, so the pair may not count as two.
    const std::string mixed("a\rb\nc\r\n");
    EXPECT_EQ(loaded(mixed, 2), "a\nb\nc\n");
    EXPECT_EQ(loaded(mixed, 0), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(loaded("", 0), "");
    // A CR at the end of the first million-byte chunk and its LF at the start of the next stay one.
    std::string large(999999, 'x');
    // The 999999 letters and the CR fill the first 1000000 bytes exactly, and the LF is the first
    // byte after them.
    large += "\r\nyz";
    std::string text = loaded(large, 2);
    // The pair becomes one LF, so 3 characters follow the letters: the line feed, y and z. Two
    // line ends would make it 4.
    EXPECT_EQ(text.size(), 999999u + 3);
    EXPECT_EQ(text.substr(999999), "\nyz");
    // A nul is left out and what follows it is kept.
    EXPECT_EQ(loaded(std::string("ab\0cd", 5), 2), "abcd");

    // The line ends already suit mode 0, so nothing may change. The bytes E9 FF are not valid
    // UTF-8 and must pass through loading and saving as they are.
    const std::string source("int main()\r\n{\r\n\treturn 0;\r\n}\r\n\xe9\xff tail");
    EXPECT_EQ(loaded(source, 0), source);
    // The save writes what the `loaded` call just above left in the editor, so no other load may
    // come between them.
    std::string saved = path("codeedit-save.txt");
    CMethodValues name;
    name.Text(saved);
    // It starts at -1 so that the 0 expected below has to come from the method's result.
    int32_t result = -1;
    EXPECT_EQ(call(57, name, nullptr, &result), 0u);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read(saved), source);

    // The answer 0xFFFFFFFF marks a case where any failure will do; the other two names must give
    // exactly the number listed.
    struct SFailure {
        const char* name;
        uint32_t answer;
    } failures[] = {{"", 15639}, {"/nonexistent/dir/file", 0xFFFFFFFF}, {"/tmp", 5036}};
    for (const auto& f : failures) {
        uint32_t answer = editor->LoadFromFile(f.name);
        if (f.answer == 0xFFFFFFFF)
            EXPECT_NE(answer, 0u) << f.name;
        else
            EXPECT_EQ(answer, f.answer) << f.name;
    }
    CMethodValues none;
    // The method is called directly because `call` passes a list every time, and here there is
    // none.
    EXPECT_EQ(editor->CallMethod(54, nullptr, nullptr), VR_VTE_OUT_OF_RANGE);
}

TEST_F(VornTextEditMethodsTest, MethodsCheckTheirItems)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    setText(editor, P::Text, "first\nsecond cat\nthird cat");
    std::string text;
    CMethodValues line1;
    // Lines count from 1, so 2 is the second line, and its text comes with its line feed.
    line1.Int(2);
    EXPECT_EQ(call(5, line1, &text), 0u);
    EXPECT_EQ(text, "second cat\n");
    // Each case fills its own item list through a function, since a list can only grow and could
    // not be reused for the next case.
    struct SCase {
        const char* name;
        uint32_t method;
        std::function<void(CMethodValues&)> fill;
        uint32_t answer;
    } cases[] = {
        {"getLine 0", 5, [](CMethodValues& v) { v.Int(0); }, VR_VTE_OUT_OF_RANGE},
        {"addText mode 5", 260, [](CMethodValues& v) { v.Int(5).Text("x"); }, VR_VTE_BAD_OPERATION},
        {"addText empty", 260, [](CMethodValues& v) { v.Int(3).Text(""); }, 0},
        {"range backwards", 72, [](CMethodValues& v) { v.Int(10).Int(5); }, VR_VTE_OUT_OF_RANGE},
        {"range to the end", 72, [](CMethodValues& v) { v.Int(10).Int(-1); }, 0},
        {"caret width 11", 264, [](CMethodValues& v) { v.Text("caret.width").Int(11); }, VR_VTE_BAD_SETTING},
        {"caret width 3", 264, [](CMethodValues& v) { v.Text("caret.width").Int(3); }, 0},
        {"name in another case", 264, [](CMethodValues& v) { v.Text("Caret.width").Int(3); }, VR_VTE_UNKNOWN_SETTING},
        {"write-only setting", 70, [](CMethodValues& v) { v.Text("fold.margin.color"); }, VR_VTE_WRITE_ONLY_SETTING},
        {"find without text", 48,
         [](CMethodValues& v) { v.Text("").Int(0).Int(1).Bool(true).Bool(false).Bool(false).Int(0); },
         VR_VTE_OUT_OF_RANGE},
        {"find with six items", 48, [](CMethodValues& v) { v.Text("a").Int(0).Int(1).Bool(true).Bool(false).Bool(false); },
         VR_VTE_ITEM_COUNT},
        {"raw message 0", 79, [](CMethodValues& v) { v.Int(0).Int(0).Int(0); }, VR_VTE_OUT_OF_RANGE},
        {"raw message with an address", 79, [](CMethodValues& v) { v.Int(153).Int(10).Int(4096); }, VR_VTE_OUT_OF_RANGE},
        {"raw integer message", 79, [](CMethodValues& v) { v.Int(154).Int(0).Int(0); }, 0},
    };
    // The cases run in order on one editor, so settings accepted by one are still there for the
    // next and for the checks after the loop.
    for (const auto& c : cases) {
        CMethodValues values;
        c.fill(values);
        EXPECT_EQ(call(c.method, values), c.answer) << c.name;
    }
    // The width reads 3, the one value the table had accepted; the 11 before it was refused.
    CMethodValues width;
    width.Text("caret.width");
    int32_t value = 0;
    EXPECT_EQ(call(70, width, nullptr, &value), 0u);
    EXPECT_EQ(value, 3);

    // find, then replaceAll.
    CMethodValues find;
    // The answer is an offset from 0: "first" and its line feed take 6 characters and "second "
    // takes 7, so the first "cat" is at 13.
    find.Text("cat").Int(0).Int(1).Bool(true).Bool(false).Bool(false).Int(0);
    int32_t found = 0;
    EXPECT_EQ(call(48, find, nullptr, &found), 0u);
    EXPECT_EQ(found, 13);
    CMethodValues all;
    all.Text("cat").Text("dog").Int(1).Int(1).Bool(false).Bool(false).Bool(false).Int(0);
    int32_t count = 0;
    // The form's first change waits for the server's answer; the editor's own events are posted.
    Serve(1, [&] { EXPECT_EQ(call(78, all, nullptr, &count), 0u); });
    // The posts are taken once into a copy, so both events can be looked for in any order.
    auto posted = TakePosted(0);
    auto has = [&](int64_t event) {
        for (const auto& [message, value] : posted)
            if (message == 8026 && value == event)
                return true;
        return false;
    };
    EXPECT_TRUE(has(23));  // firstChange
    EXPECT_TRUE(has(6));   // change
    EXPECT_EQ(count, 2);
    EXPECT_EQ(getText(editor, P::Text), "first\nsecond dog\nthird dog");
}

TEST_F(VornTextEditMethodsTest, KeyBindingsListAndRemove)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    CMethodValues text;
    // A key is its character in the low 16 bits with the 2 above them, so this one is 131072 + 84
    // = 131156. The 50 letters are more than the 45 the listing shows.
    text.Int(2 << 16 | 'T').Text(std::string(50, 'a'));
    EXPECT_EQ(call(263, text), 0u);
    CMethodValues escaped;
    // The text holds a real tab and one backslash, both of which the listing must write as
    // escapes.
    escaped.Int(2 << 16 | 'U').Text("a\tb\\");
    EXPECT_EQ(call(263, escaped), 0u);
    CMethodValues event;
    // Key 112 has no bits above the low 16 and is bound to event 7, which the listing shows as
    // "#7" instead of a quoted text.
    event.Int(112).Int(7);
    EXPECT_EQ(call(267, event), 0u);
    std::string listing;
    CMethodValues none;
    // Without a parameter for the result the listing has nowhere to go, and the call is refused.
    EXPECT_EQ(editor->CallMethod(61, nullptr, nullptr), VR_WRONG_PARAM_TYPE);
    DskParam out;
    out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
    EXPECT_EQ(editor->CallMethod(61, nullptr, &out), 0u);
    // The text is copied into `listing` before DeleteDskParam lets go of the result it belongs to.
    listing = CommandText(&out, 0) ? CommandText(&out, 0) : "";
    DeleteDskParam(&out, 1);
    EXPECT_NE(listing.find(std::to_string(2 << 16 | 'T') + "=\"" + std::string(45, 'a') + "...\n"), std::string::npos);
    EXPECT_NE(listing.find(std::to_string(2 << 16 | 'U') + "=\"a\\tb\\\\\n"), std::string::npos);
    EXPECT_NE(listing.find("112=#7\n"), std::string::npos);
    // The test binds nothing to this key, so Undo is there from the start.
    EXPECT_NE(listing.find(std::to_string(2 << 16 | 'Z') + "=Undo\n"), std::string::npos);

    // Key 0 with any text removes every text binding.
    CMethodValues clear;
    clear.Int(0).Text("x");
    EXPECT_EQ(call(263, clear), 0u);
    // The same parameter is used for a second result, so its header is set back to an empty
    // output.
    out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
    editor->CallMethod(61, nullptr, &out);
    listing = CommandText(&out, 0) ? CommandText(&out, 0) : "";
    DeleteDskParam(&out, 1);
    // An equals sign and a quote open each text binding in the listing, so their absence shows
    // that both are gone. The event binding has no quote and must remain.
    EXPECT_EQ(listing.find("=\""), std::string::npos);
    EXPECT_NE(listing.find("112=#7\n"), std::string::npos);
}

}  // namespace
