/*
 * Creates string, binary, UTF-8 and untyped values in a DskParam record, then reads and changes
 * them by operation code. A create call stores an accessor function and a context in the record,
 * and the helpers reach the value through that pair. Operations answer 0 on success or a VOMUTIL
 * code, and hand their data over through the two pointer arguments. A value has to be created
 * before the helpers are used on its record, and the matching delete ends it.
 */
#include "vomutil/ParamValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Goes through the function pointer in the record, so the tests also cover what the create call
// stored there. The record must hold a value, otherwise the pointer is not set.
uint32_t call(DskParam& record, uint8_t op, void* arg1, void* arg2)
{
    return record.body.value.accessor(op, record.body.value.context, arg1, arg2);
}

// Fetches pointer and length by separate operations and builds the copy from both, so nul bytes
// inside the value survive. The copy also stays valid when the value is changed or deleted later.
std::string textOf(DskParam& record)
{
    char* text = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(call(record, DSKOP_GET_TEXT, &text, nullptr), 0u);
    EXPECT_EQ(call(record, DSKOP_GET_LENGTH, nullptr, &length), 0u);
    return std::string(text, length);
}

// The accessor takes the text by indirection: it gets the address of the pointer and the address
// of the length, not the text itself.
uint32_t setText(DskParam& record, const char* text, uint32_t length)
{
    return call(record, DSKOP_SET_TEXT, &text, &length);
}

} // namespace

TEST(ParamValues, StringCreateReadReplace)
{
    DskParam record;
    // Set before the create call to check that creating a value fills in the format but leaves the
    // mode as it was.
    record.header.mode = DSK_MODE_INOUT;
    ASSERT_EQ(paramCreateVornString(&record, "hello", 5, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), 0u);
    EXPECT_EQ(record.header.format, DSKVORNSTRING);
    EXPECT_EQ(record.header.mode, DSK_MODE_INOUT);
    EXPECT_TRUE(vomutilHoldsValueObject(&record));
    EXPECT_EQ(textOf(record), "hello");
    uint32_t maximum = 0;
    EXPECT_EQ(call(record, DSKOP_GET_MAX_LENGTH, nullptr, &maximum), 0u);
    EXPECT_EQ(maximum, DSK_NO_MAXIMUM);
    // 25 characters where 5 were held: without a maximum the value has to grow.
    EXPECT_EQ(setText(record, "a longer text than before", 25), 0u);
    EXPECT_EQ(textOf(record), "a longer text than before");
    // A null text is accepted together with length 0 and empties the value; with a length above 0
    // the create call refuses it.
    EXPECT_EQ(setText(record, nullptr, 0), 0u);
    EXPECT_EQ(textOf(record), "");
    EXPECT_EQ(paramDeleteVornString(&record, 1), 0u);
    EXPECT_EQ(record.header.format, DSK_FMT_NONE);
    EXPECT_FALSE(vomutilHoldsValueObject(&record));
}

TEST(ParamValues, MaximumLengthsAreEnforced)
{
    DskParam record;
    // Seven characters against a maximum of 4. The refused create leaves the format at none, so
    // the same record can be used for the next one.
    EXPECT_EQ(paramCreateVornString(&record, "toolong", 7, 4, DSK_CREATE_FLAGS), VOMUTIL_TOO_LONG);
    EXPECT_EQ(record.header.format, DSK_FMT_NONE);
    ASSERT_EQ(paramCreateVornString(&record, "abcd", 4, 4, DSK_CREATE_FLAGS), 0u);
    EXPECT_EQ(setText(record, "abcde", 5), VOMUTIL_TOO_LONG);
    EXPECT_EQ(textOf(record), "abcd");
    uint32_t length = 5;
    EXPECT_EQ(call(record, DSKOP_SET_LENGTH, nullptr, &length), VOMUTIL_TOO_LONG);
    length = 2;
    EXPECT_EQ(call(record, DSKOP_SET_LENGTH, nullptr, &length), 0u);
    EXPECT_EQ(textOf(record), "ab");
    // Setting the length to the maximum pads with nul bytes, as the receive path of a string with a
    // maximum does before the text comes in.
    length = 4;
    EXPECT_EQ(call(record, DSKOP_SET_LENGTH, nullptr, &length), 0u);
    // The explicit 4 matters: built from the literal alone, the expected string would end at the
    // first nul and be "ab".
    EXPECT_EQ(textOf(record), std::string("ab\0\0", 4));
    EXPECT_EQ(paramDeleteVornString(&record, 1), 0u);

    const char bytes[] = {1, 2, 3};
    ASSERT_EQ(paramCreateVornBinary(&record, bytes, 3, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), 0u);
    // The value holds 3 bytes, so a maximum of 2 is refused and one of 3 just fits. Once set, that
    // maximum binds later writes, and the 4 bytes below are turned away.
    uint32_t maximum = 2;
    EXPECT_EQ(call(record, DSKOP_SET_MAX_DATA, nullptr, &maximum), VOMUTIL_TOO_LONG);
    maximum = 3;
    EXPECT_EQ(call(record, DSKOP_SET_MAX_DATA, nullptr, &maximum), 0u);
    const void* more = "wxyz";
    length = 4;
    EXPECT_EQ(call(record, DSKOP_SET_DATA, &more, &length), VOMUTIL_TOO_LONG);
    EXPECT_EQ(paramDeleteVornBinary(&record, 1), 0u);
}

TEST(ParamValues, BinaryAndTheRecordAsContext)
{
    DskParam record;
    // The first byte is zero, so a length found by looking for a terminator would be 0 and not 3.
    const uint8_t bytes[] = {0, 0xFF, 7};
    ASSERT_EQ(paramCreateVornBinary(&record, bytes, 3, 10, DSK_CREATE_FLAGS), 0u);
    EXPECT_EQ(record.header.format, DSK_FMT_VORN_BINARY);
    // The receive path hands the record itself where the context belongs.
    uint32_t length = 0, maximum = 0;
    void* data = nullptr;
    ASSERT_EQ(vomutilValueAccessor(DSKOP_GET_DATA_LENGTH, &record, nullptr, &length), 0u);
    ASSERT_EQ(vomutilValueAccessor(DSKOP_GET_MAX_DATA, &record, nullptr, &maximum), 0u);
    ASSERT_EQ(call(record, DSKOP_GET_DATA, &data, nullptr), 0u);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(maximum, 10u);
    EXPECT_EQ(std::memcmp(data, bytes, 3), 0);
    maximum = 20;
    EXPECT_EQ(vomutilValueAccessor(DSKOP_SET_MAX_DATA, &record, nullptr, &maximum), 0u);
    EXPECT_EQ(paramDeleteVornBinary(&record, 0), 0u);
    EXPECT_EQ(record.header.format, DSK_FMT_VORN_BINARY);  // the caller frees the record
    // The value object is gone although the format stays, so the format alone does not tell
    // whether the record still holds a value.
    EXPECT_EQ(record.body.value.context, nullptr);
}

TEST(ParamValues, Utf8Descriptors)
{
    DskParam record;
    char text[] = "gr\xC3\xBC\xC3\x9F";
    // Six bytes but four characters: the two letters take one byte each, the two escaped pairs two
    // bytes each. The 30 passed to the create call is what comes back as the maximum.
    const DskUtf8Text in{text, 6, 4, 0};
    ASSERT_EQ(paramCreateVornStringUtf8(&record, &in, 30, DSK_CREATE_FLAGS), 0u);
    EXPECT_EQ(record.header.format, DSK_FMT_VORN_STRING_UTF8);
    DskUtf8Text out{};
    ASSERT_EQ(call(record, DSKOP_GET_UTF8, &out, nullptr), 0u);
    EXPECT_EQ(std::string(out.data, out.length), text);
    EXPECT_EQ(out.charCount, 4u);
    EXPECT_EQ(out.maxLength, 30u);
    const DskUtf8Text replacement{const_cast<char*>("ok"), 2, 2, 0};
    ASSERT_EQ(call(record, DSKOP_SET_UTF8, const_cast<DskUtf8Text*>(&replacement), nullptr), 0u);
    ASSERT_EQ(call(record, DSKOP_GET_UTF8, &out, nullptr), 0u);
    EXPECT_EQ(std::string(out.data, out.length), "ok");
    EXPECT_EQ(paramDeleteVornStringUtf8(&record, 1), 0u);
    // An empty or missing descriptor gives an empty value.
    ASSERT_EQ(paramCreateVornStringUtf8(&record, nullptr, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), 0u);
    ASSERT_EQ(call(record, DSKOP_GET_UTF8, &out, nullptr), 0u);
    EXPECT_EQ(out.length, 0u);
    EXPECT_STREQ(out.data, "");
    EXPECT_EQ(paramDeleteVornStringUtf8(&record, 1), 0u);
}

TEST(ParamValues, AnyValuesTakeTextAndBytes)
{
    DskParam record;
    int module = 0;
    ASSERT_EQ(paramCreateVornAny(&record, DSK_CREATE_FLAGS, &module), 0u);
    EXPECT_EQ(record.header.format, DSK_FMT_ANY);
    EXPECT_EQ(setText(record, "text", 4), 0u);
    EXPECT_EQ(textOf(record), "text");
    const void* bytes = "\x01\x02";
    uint32_t length = 2;
    EXPECT_EQ(call(record, DSKOP_SET_DATA, &bytes, &length), 0u);
    // Bytes stored by the data operation are read back by the text operations, so both work on the
    // same content.
    EXPECT_EQ(textOf(record), "\x01\x02");
    EXPECT_EQ(paramDeleteVornAny(&record, 1), 0u);
}

TEST(ParamValues, BadCallsAnswerCodes)
{
    DskParam record;
    EXPECT_EQ(paramCreateVornString(nullptr, "a", 1, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), VOMUTIL_BAD_PARAMETER);
    EXPECT_EQ(paramCreateVornString(&record, nullptr, 3, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), VOMUTIL_BAD_PARAMETER);
    // A record without a value object is left alone.
    record.header.format = DSK_FMT_INTEGER;
    record.body.integer = 7;
    EXPECT_EQ(paramDeleteVornString(&record, 1), VOMUTIL_BAD_PARAMETER);
    EXPECT_EQ(record.header.format, DSK_FMT_INTEGER);
    EXPECT_EQ(vomutilValueAccessor(DSKOP_GET_TEXT, &record, nullptr, nullptr), VOMUTIL_BAD_PARAMETER);
    EXPECT_EQ(vomutilValueAccessor(DSKOP_GET_TEXT, nullptr, nullptr, nullptr), VOMUTIL_BAD_PARAMETER);

    DskParam value;
    // A live value, so the refusals that follow come from the operation code or the missing
    // arguments and not from the record.
    ASSERT_EQ(paramCreateVornString(&value, "x", 1, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS), 0u);
    EXPECT_EQ(call(value, 99, nullptr, nullptr), VOMUTIL_BAD_OPERATION);
    EXPECT_EQ(call(value, DSKOP_GET_TEXT, nullptr, nullptr), VOMUTIL_BAD_PARAMETER);
    EXPECT_EQ(call(value, DSKOP_SET_TEXT, nullptr, nullptr), VOMUTIL_BAD_PARAMETER);
    EXPECT_EQ(paramDeleteVornString(&value, 1), 0u);
    // The first delete has reset the record, which is why a second one is refused instead of
    // freeing twice.
    EXPECT_EQ(paramDeleteVornString(&value, 1), VOMUTIL_BAD_PARAMETER);
}

TEST(ParamValues, MemorySpaceIdIsStable)
{
    EXPECT_EQ(vomutilMemorySpaceId(), vomutilMemorySpaceId());
    EXPECT_NE(vomutilMemorySpaceId(), VOMUTIL_OWN_MEMORY_SPACE);
}
