// The code editor's host services as the library calls them: the text conversions, pixmaps and the
// mouse pointer.
#include "VornTextEditFixture.h"

namespace {

using HostServicesTest = VornTextEditMethodsTest;

TEST_F(HostServicesTest, HexadecimalDigitsAndUtf8CharactersConvert)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    // Service 46 turns hexadecimal digits into a UTF-8 character and 47 does the reverse. The
    // answer is a byte count on success but a small error number otherwise, so 1 can mean either;
    // an empty `out` marks the error cases. E9 becomes the two bytes C3 A9, which need 3 bytes
    // with the terminator, so a size of 2 is refused.
    struct SCase {
        const char* name;
        uint32_t service;
        std::string in;
        int32_t size;
        int32_t answer;
        std::string out;  // the buffer after the call when answer is a count
    } cases[] = {
        {"41 is A", 46, "41", 8, 1, "A"},
        {"lower-case e9", 46, "e9", 8, 2, "\xC3\xA9"},
        {"a four-byte character", 46, "1F600", 8, 4, "\xF0\x9F\x98\x80"},
        {"a letter that is no digit", 46, "4G", 8, 4, ""},
        {"above the last code point", 46, "110000", 8, 5, ""},
        {"code point 0", 46, "0", 8, 2, ""},
        {"no room for the terminator", 46, "e9", 2, 3, ""},
        {"no room at all", 46, "41", 0, 1, ""},
        {"A is 41", 47, "A", 8, 2, "41"},
        {"e acute is E9", 47, "\xC3\xA9", 8, 2, "E9"},
        {"a cut sequence", 47, "\xC3", 8, 1, ""},
        {"bytes left over", 47, "AB", 8, 2, ""},
        {"too little room for the digits", 47, "\xC3\xA9", 2, 3, ""},
    };
    for (const auto& c : cases) {
        // The zeroed buffer is larger than any size passed on, so reading it as a string ends
        // inside it.
        char out[16] = {};
        CMethodValues values;
        // The length is that of the text alone, without its terminator.
        values.Text(c.in).Int(static_cast<int32_t>(c.in.size()));
        values.Text("");
        // Text puts in a pointer to its own copy, so the item is turned to the test's buffer,
        // where the service then writes.
        values.Item(2)->body.cstring = out;
        values.Int(c.size);
        int32_t result = -1;
        ASSERT_EQ(serve(c.service, values, &result), 0u) << c.name;
        EXPECT_EQ(result, c.answer) << c.name;
        if (!c.out.empty()) {
            EXPECT_EQ(std::string(out), c.out) << c.name;
        }
    }
}

TEST_F(HostServicesTest, Utf8WidthsRepeatForEveryByteOfACharacter)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    // The literal is split because a hexadecimal escape takes every hexadecimal digit after it,
    // and the b would become part of it. The text has 5 bytes: a, the two of U+00E9, b and a lone
    // FF.
    const std::string text = "a\xC3\xA9" "b\xFF";
    // One entry more than there are bytes, all -1, so an entry the service did not write can be
    // told from a width of 0. The sixth is expected to come back as 0.
    int32_t positions[6] = {-1, -1, -1, -1, -1, -1};
    CMethodValues values;
    values.Text(text).Int(5).Pointer(positions);
    uint32_t answer = serve(26, values);
    if (answer == VR_VTE_NO_FONT)
        GTEST_SKIP() << "no drawing font without the Java side";
    ASSERT_EQ(answer, 0u);
    // Headless fonts may measure 0; the running totals still never fall and repeat within a character.
    EXPECT_GE(positions[1], positions[0]);
    EXPECT_EQ(positions[2], positions[1]);  // both bytes of U+00E9
    EXPECT_GE(positions[3], positions[2]);
    EXPECT_GE(positions[4], positions[3]);  // a bad byte counts as a question mark
    EXPECT_EQ(positions[5], 0);
}

TEST_F(HostServicesTest, PixmapsAreMadeEndedAndNeverDrawnOn)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    CMethodValues base;
    // Service 5 takes a bare integer and no list, so the list parameter itself is turned into one.
    MakeParamInteger(base.List(), 0);
    int32_t pixmapRef = 0;
    int32_t drawRef = 0;
    ASSERT_EQ(serve(5, base, &pixmapRef), 0u);
    ASSERT_EQ(serve(5, base, &drawRef), 0u);
    CMethodValues make;
    // A pixmap is made on a reference that service 5 gave out before; the ids then count up from
    // 1.
    make.Int(pixmapRef).Int(3).Int(0).Int(0);
    int32_t id = 0;
    ASSERT_EQ(serve(4, make, &id), 0u);
    EXPECT_EQ(id, 1);
    CMethodValues again;
    again.Int(drawRef).Int(4).Int(0).Int(0);
    ASSERT_EQ(serve(4, again, &id), 0u);
    EXPECT_EQ(id, 2);
    CMethodValues end;
    // Ending pixmap 2 makes `drawRef` an ordinary drawing reference again, while `pixmapRef` still
    // stands for pixmap 1. The table below needs one of each kind.
    end.Int(drawRef).Int(2);
    ASSERT_EQ(serve(38, end), 0u);

    struct SCase {
        const char* name;
        uint32_t service;
        // The functions capture by reference, and both references have their final values by now.
        std::function<void(CMethodValues&)> fill;
        uint32_t answer;
    } cases[] = {
        {"fill from a pixmap", 1, [&](CMethodValues& v) { v.Int(drawRef).Rectangle(0, 0, 8, 8).Int(pixmapRef); }, 0},
        {"fill onto a pixmap", 1, [&](CMethodValues& v) { v.Int(pixmapRef).Rectangle(0, 0, 8, 8).Int(pixmapRef); },
         VR_VTE_OUT_OF_RANGE},
        {"fill from what is no pixmap", 1, [&](CMethodValues& v) { v.Int(drawRef).Rectangle(0, 0, 8, 8).Int(drawRef); },
         VR_VTE_OUT_OF_RANGE},
        {"line fill onto a pixmap", 13,
         [&](CMethodValues& v) { v.Int(pixmapRef).Rectangle(0, 0, 8, 8).Int(pixmapRef).Int(0).Int(1); },
         VR_VTE_OUT_OF_RANGE},
        {"an ellipse on a pixmap", 6, [&](CMethodValues& v) { v.Int(pixmapRef).Rectangle(0, 0, 8, 8).Int(0).Int(0); }, 0},
        {"a rounded rectangle", 8,
         [&](CMethodValues& v) { v.Int(drawRef).Rectangle(0, 0, 8, 8).Int(2).Int(2).Int(0).Int(0xFFFFFF); }, 0},
        {"a reference out of range", 6, [&](CMethodValues& v) { v.Int(11).Rectangle(0, 0, 8, 8).Int(0).Int(0); },
         VR_VTE_OUT_OF_RANGE},
        {"end of pixmap id 0", 38, [&](CMethodValues& v) { v.Int(pixmapRef).Int(0); }, VR_VTE_OUT_OF_RANGE},
        {"a hexadecimal text without its size", 46, [&](CMethodValues& v) { v.Text("41").Int(2).Text(""); },
         VR_VTE_ITEM_COUNT},
        {"a font description without a block", 28,
         [&](CMethodValues& v) { v.Text("x").Float(1).Int(0).Int(0).Int(0).Int(0).Int(0); }, VR_VTE_WRONG_ITEM},
    };
    // The fills want a pixmap as source and something else as target, so swapping either is
    // refused, while the ellipse on a pixmap answers 0. Reference 11 is just past the last one,
    // 10.
    for (const auto& c : cases) {
        CMethodValues values;
        c.fill(values);
        EXPECT_EQ(serve(c.service, values), c.answer) << c.name;
    }
}

TEST_F(HostServicesTest, TheFontDescriptionIsCutAtTheBlocksSize)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    // Filled without a terminator, so a zero found after the call must have been written by the
    // service. Of the 4 bytes one goes to it, which leaves at most 3 characters.
    char name[4] = {'x', 'x', 'x', 'x'};
    CMethodValues values;
    values.Block(name, sizeof name).Float(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    ASSERT_EQ(serve(28, values), 0u);
    // The service answers by writing into the items it was given, so the length is read from the
    // list after the call and not from a result.
    const DskBinaryBlock& block = values.Item(0)->body.binaryBlockPtr;
    EXPECT_LE(block.length, 3u);
    // The check before has the length at 3 or less, which keeps this index inside the array.
    EXPECT_EQ(name[block.length], '\0');
    // Item 6 is the last of the seven; it went in as 0 and must come back as the editor's
    // background colour.
    EXPECT_EQ(values.Item(6)->body.integer, editor->GetBackColor());
}

TEST_F(HostServicesTest, TheLibrarysArrowIsTheCustomCursor)
{
    editor = load({});
    ASSERT_NE(editor, nullptr);
    DskParam cursor;
    // The library's cursor numbers are not all passed on as they are: 16 comes back as 31 and 17
    // as 1, while 11 stays 11.
    MakeParamInteger(&cursor, 16);
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(editor->GetHandle(), editor, 41, &cursor, nullptr), 0u);
    EXPECT_EQ(editor->GetMousePointerProperty(), 31);
    MakeParamInteger(&cursor, 17);
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(editor->GetHandle(), editor, 41, &cursor, nullptr), 0u);
    EXPECT_EQ(editor->GetMousePointerProperty(), 1);
    MakeParamInteger(&cursor, 11);
    EXPECT_EQ(CVornTextEdit::ScintillaCallback(editor->GetHandle(), editor, 41, &cursor, nullptr), 0u);
    EXPECT_EQ(editor->GetMousePointerProperty(), 11);
}

}  // namespace
