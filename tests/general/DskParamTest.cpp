/*
 * Checks how DskParam records are created, filled, read and deleted, and how converted text is
 * read from a byte range. The header's format decides which part of the body a call uses, so the
 * tests either build a record with a helper or set format and body by hand. Results are then
 * compared with the record, the caller's buffer or the returned pointer. Records on the stack are
 * deleted with 1, which keeps their storage; those from AllocateDskParam are deleted with 0, which
 * frees them too.
 */
#include "general/DskParamOps.h"

#include "vomos/Assert.h"
#include "vomos/CodePage.h"
#include "vomos/VornString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

namespace {

// Asks the value's accessor directly instead of GetParamString, so a setter's result is checked
// without relying on the getter. The record must already hold a string value, as the accessor is
// called unchecked.
std::string platformText(DskParam& record)
{
    char* text = nullptr;
    EXPECT_EQ(record.body.value.accessor(DSKOP_GET_TEXT, record.body.value.context, &text, nullptr), 0u);
    // A missing text gets its own marker, so it can't pass for an empty one.
    return text ? text : "<null>";
}

// The caller owns the returned record. The tests hand it to a list, whose deletion releases it as
// well.
DskParam* newString(const char* text)
{
    DskParam* record = AllocateDskParam(DSKVORNSTRING);
    EXPECT_EQ(paramCreateVornString(record, text, uint32_t(std::strlen(text)), DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), 0u);
    return record;
}

} // namespace

TEST(DskParam, RecordSizesFollowTheFormat)
{
    EXPECT_EQ(DSK_SMALL_RECORD_SIZE, 40u);
    EXPECT_EQ(DSK_LARGE_RECORD_SIZE, 528u);
    for (uint16_t format : {2, 10, 11, 13, 30, 55})
        EXPECT_EQ(dskRecordSize(format), DSK_LARGE_RECORD_SIZE) << format;
    for (uint16_t format : {1, 4, 14, 25, 34, 51, 54, 57, 60})
        EXPECT_EQ(dskRecordSize(format), DSK_SMALL_RECORD_SIZE) << format;
    // A record built over used memory starts all zero, to the last list slot.
    alignas(DskParam) unsigned char used[sizeof(DskParam)];
    // The non-zero fill exposes a field that construction leaves unset.
    std::memset(used, 0xAA, sizeof used);
    // Without parentheses after the type, the zeros must come from DskParam's own initialisation,
    // not from the new expression.
    const DskParam* built = new (used) DskParam;
    EXPECT_EQ(built->header.format, 0u);
    EXPECT_EQ(built->body.list.items[63], nullptr);
    EXPECT_EQ(built->body.inlineString.text[517], 0);

    DskParam* record = AllocateDskParam(DSKPARAMLIST);
    ASSERT_NE(record, nullptr);
    // The format passed to AllocateDskParam picks the record's size but is not stored: the header
    // still says 0.
    EXPECT_EQ(record->header.format, 0u);
    // A small record of 40 bytes would end long before this slot, so the read also needs the large
    // size.
    EXPECT_EQ(record->body.list.items[63], nullptr);
    DeleteDskParam(record, 0);
}

TEST(DskParam, SetParamStringByTargetFormat)
{
    DskParam integer;
    MakeParamInteger(&integer, 7);
    EXPECT_EQ(SetParamString(&integer, "abc"), VR_OK);
    // An integer target receives the length of the text, here 3 for "abc", in place of the old 7.
    EXPECT_EQ(integer.body.integer, 3u);

    DskParam empty;
    // A record with no format yet becomes a string value, and a null text counts as empty.
    EXPECT_EQ(SetParamString(&empty, nullptr), VR_OK);
    EXPECT_EQ(empty.header.format, DSKVORNSTRING);
    EXPECT_EQ(platformText(empty), "");
    EXPECT_EQ(SetParamString(&empty, "now longer"), VR_OK);
    EXPECT_EQ(platformText(empty), "now longer");
    DeleteDskParam(&empty, 1);

    char buffer[8] = "-------";
    DskParam cstring;
    MakeParamText(&cstring, buffer);
    EXPECT_EQ(SetParamString(&cstring, "hey"), VR_OK);
    EXPECT_STREQ(buffer, "hey");

    // A character block takes the text only when it and its nul fit the capacity.
    char block[4] = "xyz";
    DskParam charBlock;
    charBlock.header.format = DSK_FMT_CHAR_BLOCK;
    charBlock.body.charBlockPtr = {block, 0, sizeof block, 0};
    // Three characters and the nul fill the 4 bytes exactly; "abcd" would need 5 and is refused
    // before anything is written.
    EXPECT_EQ(SetParamString(&charBlock, "abc"), VR_OK);
    EXPECT_STREQ(block, "abc");
    EXPECT_EQ(SetParamString(&charBlock, "abcd"), VR_BUFFER_TOO_SMALL);
    EXPECT_STREQ(block, "abc");

    // The shared empty text is never written.
    DskParam constant;
    MakeParamEmptyText(&constant);
    EXPECT_EQ(SetParamString(&constant, "x"), VR_BUFFER_TOO_SMALL);
    EXPECT_STREQ(GetParamString(&constant, 0), "");

    // These records carry nothing but a format, so the refusal rests on the format alone. The
    // UTF-8 string is refused like the others.
    for (uint16_t format : {DSK_FMT_BOOLEAN, DSK_FMT_VORN_BINARY, DSK_FMT_VORN_STRING_UTF8, DSK_FMT_DOUBLE}) {
        DskParam other;
        other.header.format = format;
        EXPECT_EQ(SetParamString(&other, "a"), VR_WRONG_PARAM_TYPE) << format;
    }
}

TEST(DskParam, SetParamStringIntoLists)
{
    DskParam list, element;
    MakeParamListElement(&list, 0, &element);
    EXPECT_EQ(list.body.list.count, 0u);
    // The text goes through the list to the element, which changes from no format to a string,
    // although the list's count is 0.
    EXPECT_EQ(SetParamString(&list, "first"), VR_OK);
    EXPECT_EQ(element.header.format, DSKVORNSTRING);
    EXPECT_EQ(platformText(element), "first");
    // The element lives on the stack, so it is released by itself; deleting the list would release
    // its elements as heap records.
    DeleteDskParam(&element, 1);

    DskParam a, b, full;
    MakeParamList2(&full, &a, &b);
    // A list that already has its two elements does not pass the text on to either of them, and a
    // list given no element at all is refused too.
    EXPECT_EQ(SetParamString(&full, "x"), VR_WRONG_PARAM_TYPE);
    DskParam bare;
    bare.header.format = DSKPARAMLIST;
    EXPECT_EQ(SetParamString(&bare, "x"), VR_WRONG_PARAM_TYPE);
}

TEST(DskParam, GetParamStringByFormatAndIndex)
{
    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    MakeParamList2(list, newString("one"), newString("two"));
    EXPECT_STREQ(GetParamString(list, 0), "one");
    EXPECT_STREQ(GetParamString(list, 1), "two");
    // The first index past the two elements gives null, and so does 64, which lies outside the 64
    // slots.
    EXPECT_EQ(GetParamString(list, 2), nullptr);
    EXPECT_EQ(GetParamString(list, 64), nullptr);

    char text[] = "plain";
    DskParam cstring;
    MakeParamText(&cstring, text);
    // This compares addresses: the getter returns the caller's own text, not a copy. For a record
    // that is not a list, index 1 gives null.
    EXPECT_EQ(GetParamString(&cstring, 0), text);
    EXPECT_EQ(GetParamString(&cstring, 1), nullptr);

    DskParam inlineString;
    inlineString.header.format = DSK_FMT_INLINE_STRING;
    inlineString.body.inlineString.length = 3;
    std::memcpy(inlineString.body.inlineString.text, "abcdef", 6);
    // The stored length of 3 ends the text, though six characters were copied in.
    EXPECT_STREQ(GetParamString(&inlineString, 0), "abc");

    DskParam any;
    paramCreateVornAny(&any, DSK_CREATE_FLAGS, nullptr);
    // For this format the result is the record's own address, cast to a character pointer, and
    // must not be read as text.
    EXPECT_EQ(GetParamString(&any, 0), reinterpret_cast<char*>(&any));
    DeleteDskParam(&any, 1);

    DskParam integer;
    MakeParamInteger(&integer, 1);
    EXPECT_EQ(GetParamString(&integer, 0), nullptr);
    EXPECT_EQ(GetParamString(nullptr, 0), nullptr);
    DeleteDskParam(list, 0);
}

TEST(DskParam, SetAndGetParamBinary)
{
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    uint32_t length = 99;

    DskParam created;
    EXPECT_EQ(SetParamBinary(&created, bytes, 5), VR_OK);
    EXPECT_EQ(created.header.format, DSK_FMT_VORN_BINARY);
    const void* data = GetParamBinary(&created, &length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(std::memcmp(data, bytes, 5), 0);
    DeleteDskParam(&created, 1);

    // A value that refuses the bytes (beyond its maximum) is reported, not taken for success.
    DskParam limited;
    paramCreateVornBinary(&limited, bytes, 2, 3, DSK_CREATE_FLAGS);
    // The value holds 2 bytes with a maximum of 3, so 5 are refused while exactly 3 are accepted.
    EXPECT_EQ(SetParamBinary(&limited, bytes, 5), VOMUTIL_TOO_LONG);
    EXPECT_EQ(SetParamBinary(&limited, bytes, 3), VR_OK);
    DeleteDskParam(&limited, 1);

    DskParam integer;
    MakeParamInteger(&integer, 0);
    EXPECT_EQ(SetParamBinary(&integer, bytes, 5), VR_OK);
    // As with text, an integer takes the number of bytes, not their content.
    EXPECT_EQ(integer.body.integer, 5u);

    uint8_t buffer[4] = {};
    DskParam block;
    MakeParamBinaryBlock(&block, buffer, sizeof buffer);
    // Five bytes exceed the 4 of the buffer and nothing is copied. Three fit, and the block's
    // length shrinks to 3, which the getter then reports.
    EXPECT_EQ(SetParamBinary(&block, bytes, 5), VR_BUFFER_TOO_SMALL);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(SetParamBinary(&block, bytes, 3), VR_OK);
    EXPECT_EQ(block.body.binaryBlockPtr.length, 3u);
    EXPECT_EQ(GetParamBinary(&block, &length), buffer);
    EXPECT_EQ(length, 3u);

    DskParam boolean;
    MakeParamBoolean(&boolean, true);
    EXPECT_EQ(SetParamBinary(&boolean, bytes, 1), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(GetParamBinary(&boolean, &length), nullptr);
    // A format without bytes sets the length to 0 along with the null result.
    EXPECT_EQ(length, 0u);
}

TEST(DskParam, GetParamBinaryOfInlineListsAndBlocks)
{
    uint32_t length = 0;
    DskParam inlineString;
    inlineString.header.format = DSK_FMT_INLINE_STRING;
    inlineString.body.inlineString.length = 5;
    std::memcpy(inlineString.body.inlineString.text, "hello", 5);
    // The pointer leads into the record itself, so it is valid only as long as the record is.
    EXPECT_EQ(GetParamBinary(&inlineString, &length), inlineString.body.inlineString.text);
    EXPECT_EQ(length, 5u);

    DskParam emptyList;
    emptyList.header.format = DSKPARAMLIST;
    length = 77;
    EXPECT_EQ(GetParamBinary(&emptyList, &length), nullptr);
    // Unlike a wrong format, an empty list leaves the length as it was, so a caller must test the
    // pointer before using the length.
    EXPECT_EQ(length, 77u);

    uint8_t message[12] = {9, 9, 9, 9, 9, 9, 9, 9, 'd', 'a', 't', 'a'};
    DskParam block, list;
    block.header.format = DSKBINARYBLOCKPOINTER;
    // A block that took over a whole message holds its bytes at the offset.
    block.body.binaryBlockPtr = {message, 8, 4, 4};
    MakeParamListElement(&list, 1, nullptr);
    // The block is placed in slot 0 by hand, and GetParamBinary follows it to the bytes.
    list.body.list.items[0] = &block;
    EXPECT_EQ(GetParamBinary(&list, &length), message + 8);
    EXPECT_EQ(length, 4u);
    // Set writes where Get reads, the message before it left alone.
    EXPECT_EQ(SetParamBinary(&block, "ab", 2), VR_OK);
    // Two bytes replace "da" and leave "ta" behind. The literal is split because "a" and "b" are
    // hex digits and would otherwise join the last escape.
    EXPECT_EQ(std::memcmp(message, "\x09\x09\x09\x09\x09\x09\x09\x09" "abta", 12), 0);
    EXPECT_EQ(GetParamBinary(&block, &length), message + 8);
    EXPECT_EQ(length, 2u);

    DskParam any;
    paramCreateVornAny(&any, DSK_CREATE_FLAGS, nullptr);
    EXPECT_EQ(GetParamBinary(&any, &length), &any);
    // A non-null result with length 0: the pointer alone does not prove that there are bytes.
    EXPECT_EQ(length, 0u);
    DeleteDskParam(&any, 1);
}

TEST(DskParam, DeleteWithKeepClearsTheList)
{
    DskParam list;
    MakeParamList2(&list, newString("a"), AllocateDskParam(DSK_FMT_INTEGER));
    DeleteDskParam(&list, 1);
    // The record stays usable after its elements are freed, so no format, count or pointer to them
    // may remain.
    EXPECT_EQ(list.header.format, DSK_FMT_NONE);
    EXPECT_EQ(list.body.list.count, 0u);
    EXPECT_EQ(list.body.list.items[0], nullptr);

    DskParam* nested = AllocateDskParam(DSKPARAMLIST);
    DskParam* inner = AllocateDskParam(DSKPARAMLIST);
    // Deletion must go down through the inner list and pass over its null second element.
    MakeParamList2(inner, newString("deep"), nullptr);
    MakeParamList2(nested, inner, newString("b"));
    DeleteDskParam(nested, 0);  // the sanitizer build sees any leak or double free
    DeleteDskParam(nullptr, 0);
}

TEST(DskParam, SetStringMemberByFormat)
{
    DskParam value;
    paramCreateVornString(&value, "old", 3, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
    EXPECT_EQ(value.SetString("new"), 0u);
    EXPECT_EQ(platformText(value), "new");
    DeleteDskParam(&value, 1);

    char buffer[8] = {};
    DskParam block;
    block.header.format = DSK_FMT_CHAR_BLOCK;
    block.body.charBlockPtr = {buffer, 0, sizeof buffer, 0};
    EXPECT_EQ(block.SetString("four"), 0u);
    EXPECT_STREQ(buffer, "four");
    // The length field gives the room before the call, 8, and the text's length after it, 4.
    EXPECT_EQ(block.body.charBlockPtr.length, 4u);
    // The length now is the text's; a longer text no longer fits.
    EXPECT_EQ(block.SetString("fourteen"), VR_BUFFER_TOO_SMALL);

    const char* text = "pointed at";
    DskParam integer;
    MakeParamInteger(&integer, 5, DSK_MODE_INOUT);
    // Where SetParamString would store the length, the member turns the integer into a C string
    // output that points at the caller's text. Nothing is copied, so the text must outlive the
    // record's use.
    EXPECT_EQ(integer.SetString(text), 0u);
    EXPECT_EQ(integer.header.format, DSKCSTRING);
    EXPECT_EQ(integer.header.mode, DSK_MODE_OUTPUT);
    EXPECT_EQ(integer.body.cstring, text);

    DskParam constant;
    MakeParamEmptyText(&constant);
    // Pointing the record elsewhere leaves the shared empty text untouched, so this succeeds where
    // SetParamString is refused.
    EXPECT_EQ(constant.SetString(text), 0u);
    EXPECT_EQ(constant.body.cstring, text);
}

TEST(DskParam, ConstructorsAndTypedGetters)
{
    DskParam record;
    MakeParamBoolean(&record, true, DSK_MODE_INOUT);
    EXPECT_EQ(record.header.format, DSK_FMT_BOOLEAN);
    EXPECT_EQ(record.body.boolean, 1u);
    EXPECT_EQ(record.header.mode, DSK_MODE_INOUT);
    char* text = nullptr;
    EXPECT_EQ(GetParamTextPointer(&record, &text), VR_FORMAT_MISMATCH);

    MakeParamCallback(&record, 0x1122334455667788ull, VOMUTIL_OWN_MEMORY_SPACE);
    // The constant is replaced by the actual id when the record is made; another id, such as 42,
    // is stored as given.
    EXPECT_EQ(record.body.callback.memorySpaceId, vomutilMemorySpaceId());
    MakeParamCallback(&record, 1, 42);
    EXPECT_EQ(record.body.callback.memorySpaceId, 42u);

    MakeParamPictureRef(&record, DskWordPair{7, 8});
    EXPECT_EQ(record.header.format, DSK_FMT_PICTURE_REF);
    EXPECT_EQ(record.body.pair.second, 8u);

    MakeParamInt64(&record, ~0ull);
    EXPECT_EQ(record.header.format, DSK_FMT_INT64_42);

    // The slots run from 0 to 63, so 64 is the first one refused.
    EXPECT_EQ(MakeParamListElement(&record, 64, nullptr), VR_WRONG_PARAM_TYPE);

    char chars[4] = "abc";
    DskParam block;
    block.header.format = DSK_FMT_CHAR_BLOCK;
    struct Case { uint32_t offset; VRESULT result; };
    // Offsets 0 and 0xFFFFFFFF both give the start of the buffer. Offset 1 is refused although it
    // lies within the 4 bytes, and the out pointer then stays null.
    for (const Case& c : {Case{0, VR_OK}, Case{0xFFFFFFFF, VR_OK}, Case{1, VR_BLOCK_OFFSET}, Case{100, VR_BLOCK_OFFSET}}) {
        block.body.charBlockPtr = {chars, c.offset, 4, 4};
        char* out = nullptr;
        EXPECT_EQ(GetParamCharBlock(&block, &out), c.result) << c.offset;
        EXPECT_EQ(out, c.result == VR_OK ? chars : nullptr);
    }
    void* bytes = nullptr;
    EXPECT_EQ(GetParamBlockBuffer(&block, &bytes), VR_FORMAT_MISMATCH);

    DskParam inlineString;
    inlineString.header.format = DSK_FMT_INLINE_STRING;
    inlineString.body.inlineString.length = 9999;  // more than the record holds
    uint16_t length = 0;
    EXPECT_EQ(GetParamInlineChars(&inlineString, &text, &length), VR_OK);
    // The length is cut to what the record can hold, so a wrong length can't lead a reader past
    // the text.
    EXPECT_EQ(length, DSK_MAX_INLINE_CHARS);
    EXPECT_EQ(GetParamInlineChars(&block, &text, &length), VR_FORMAT_MISMATCH);

    char decimal[16];
    MakeParamInteger(&record, 0xFFFFFFFF);
    EXPECT_EQ(FormatParamInteger(&record, decimal, sizeof decimal), VR_OK);
    // The unsigned value is written as a signed 32-bit number.
    EXPECT_STREQ(decimal, "-1");
}

TEST(DskParam, ObjectIdEquality)
{
    struct Case { DskObjectId a, b; bool equal; };
    // Each half is varied alone, so a comparison that skips one of them fails. Two all-zero ids
    // count as equal.
    const Case cases[] = {
        {{1, 2}, {1, 2}, true}, {{1, 2}, {2, 2}, false}, {{1, 2}, {1, 3}, false}, {{0, 0}, {0, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal);
}

TEST(DskParam, ReadConvertedString)
{
    struct Case { std::string bytes; VRESULT result; std::string text; std::size_t consumed; };
    // Lengths are explicit because an embedded nul would end the string early. In the first case
    // "caf", two bytes of UTF-8 and the nul make 6 consumed, and "rest" stays unread. A broken
    // sequence is still consumed through its nul, so reading can go on with the next text; without
    // a nul the cursor does not move.
    const Case cases[] = {
        {std::string("caf\xC3\xA9\0rest", 10), VR_OK, "caf\xE9", 6},
        {std::string("\0", 1), VR_OK, "", 1},
        {std::string("\xE2\x82\xAC\0", 4), VR_OK, "\x80", 4},
        {std::string("bad\xC3\0", 5), INTL_ERR_INVALID_INPUT, "", 5},
        {"no nul", VR_UNTERMINATED_TEXT, "", 0},
        {"", VR_UNTERMINATED_TEXT, "", 0},
    };
    for (const Case& c : cases) {
        const uint8_t* start = reinterpret_cast<const uint8_t*>(c.bytes.data());
        const uint8_t* cursor = start;
        // The old text shows that a failed read empties the target instead of leaving it.
        VornString text("previous");
        EXPECT_EQ(ReadConvertedString(cursor, start + c.bytes.size(), text), c.result) << c.bytes;
        EXPECT_EQ(std::string(text.c_str()), c.text) << c.bytes;
        EXPECT_EQ(std::size_t(cursor - start), c.consumed) << c.bytes;
    }
}
