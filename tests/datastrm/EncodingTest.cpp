#include "datastrm/CReadDataStream.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "vomos/Assert.h"
#include "vomos/XHeap.h"
#include "vomutil/ParamValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes written(const CWriteDataStream& s)
{
    return {s.Data(), s.Data() + s.GetDataLength()};
}

Bytes request(DskParam* p, uint32_t marker = 1234)
{
    CWriteDataReceiver s(1, marker);
    s.StoreMessageData(p);
    return written(s);
}

Bytes reply(DskParam* p)
{
    CWriteDataReceiver s(1, 1234);
    s.StoreMessageReply(p);
    return written(s);
}

DskParam* integer(uint32_t value, uint8_t mode)
{
    DskParam* p = AllocateDskParam(DSK_FMT_INTEGER);
    MakeParamInteger(p, value, mode);
    return p;
}

} // namespace

TEST(Encoding, RequestVectors)
{
    DskParam* i200 = integer(200, 1);
    EXPECT_EQ(request(i200), (Bytes{0x7F, 0xC8}));
    DskParam* i256 = integer(256, 0);
    EXPECT_EQ(request(i256), (Bytes{0x04, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(request(i256, 4321), (Bytes{0x04, 0x00, 0x00, 0x01, 0x00}));
    DskParam* out5 = integer(5, 3);
    EXPECT_EQ(request(out5), (Bytes{0xC4}));
    EXPECT_EQ(reply(out5), (Bytes{0xFF, 0x05}));

    DskParam* text = AllocateDskParam(DSKVORNSTRING);
    ASSERT_EQ(paramCreateVornString(text, "", 0, 30, DSK_CREATE_FLAGS), 0u);
    text->header.mode = 3;
    EXPECT_EQ(request(text), (Bytes{0xFD, 30, 0, 0, 0}));

    DskParam boolean;
    boolean.header = {DSK_FMT_BOOLEAN, 5, 0};
    boolean.body.boolean = 9;
    EXPECT_EQ(request(&boolean), (Bytes{0x87, 0x09}));
    EXPECT_EQ(boolean.header.mode, 2);

    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    DskParam* seven = integer(7, 1);
    DskParam* three00 = integer(300, 1);
    MakeParamList2(list, seven, three00);
    EXPECT_EQ(request(list), (Bytes{0x1E, 0x02, 0x7F, 0x07, 0x44, 0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(reply(list), (Bytes{0x00})); // two input integers are not returned
    three00->header.mode = 2;
    EXPECT_EQ(reply(list), (Bytes{0x1E, 0x02, 0x00, 0x84, 0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(request(nullptr), (Bytes{0x00}));
    for (DskParam* p : {i200, i256, out5, text, list})
        DeleteDskParam(p, 0);
}

TEST(Encoding, ReadsWhatIsWritten)
{
    Bytes wire{0x7F, 0xC8,                   // integer 200 (mode 1, one byte)
               0x04, 0x00, 0x01, 0x00, 0x00, // integer 256
               0x19, 'h', 'i', 0,            // platform string
               0x3D, 9, 0, 0, 0, 9, 0, 0, 0, 'a', 'b', 'c', 0, // 61: maximum 9, length 9 (beyond the text)
               0x1E, 0x02, 0x7F, 0x07, 0x44, 0x2C, 0x01, 0x00, 0x00, // list of 7 and 300
               0xC2};                        // an invalid format with mode 3: no body, no log
    CReadDataReceiver s(wire.data(), uint32_t(wire.size()));
    DskParam* a = s.UnloadMessageData(nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->header.format, DSK_FMT_INTEGER);
    EXPECT_EQ(a->header.mode, 1);
    EXPECT_EQ(a->body.integer, 200u);
    DskParam* b = s.UnloadMessageData(nullptr);
    EXPECT_EQ(b->body.integer, 256u);
    DskParam* c = s.UnloadMessageData(nullptr);
    EXPECT_EQ(c->header.format, DSKVORNSTRING);
    EXPECT_STREQ(GetParamString(c, 0), "hi");
    DskParam* d = s.UnloadMessageData(nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(GetParamString(d, 0), "abc");
    DskParam* e = s.UnloadMessageData(nullptr);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->body.list.count, 2);
    EXPECT_EQ(e->body.list.items[1]->body.integer, 300u);
    const unsigned asserts = vosAssertionCount();
    DskParam* f = s.UnloadMessageData(nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(vosAssertionCount(), asserts);
    EXPECT_TRUE(s.IsEof());
    EXPECT_FALSE(s.HasOverrun());
    for (DskParam* p : {a, b, c, d, e, f})
        DeleteDskParam(p, 0);
}

TEST(Encoding, ValuesThatRunPastTheMessageAreRefused)
{
    const Bytes cases[] = {
        {0x04, 0x01, 0x02},                // integer cut short
        {0x0A, 0x05, 1, 0, 0, 0},          // five integers announced, one there
        {0x0A, 200},                       // more integers than a record holds
        {0x21, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1}, // binary length far past the end
        {0x22, 4, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}, // block whose value begins past its bytes
        {0x01, 'a', 'b'},                  // text without its nul
        {0x1E, 0x03, 0x7F, 0x01},          // list of three with one element
        {0x1E, 0x01, 0x1E, 0x01, 0x1E, 0x01, 0x1E, 0x01, 0x1E, 0x01, 0x1E, 0x01, 0x1E, 0x01, 0x1E, 0x01, 0x1E, 0x01, 0x7F, 1},
        {0x36, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0}, // UTF-8 string length past the end
    };
    for (const Bytes& wire : cases) {
        Bytes copy = wire;
        CReadDataReceiver s(copy.data(), uint32_t(copy.size()));
        EXPECT_EQ(s.UnloadMessageData(nullptr), nullptr) << int(wire[0]);
        EXPECT_TRUE(s.HasOverrun() || s.IsEof());
    }
}

// A block's bytes are the ones the message carries: with its offset 0 or all ones the record answers
// exactly those; with any other offset its value would lie past them, and the reader refuses it with
// 1443 for the request to answer. A reply value that no record takes is only read past, offset or not.
TEST(Encoding, ABlockAnswersExactlyItsBytesAndOneWithAnOffsetIsRefused)
{
    const auto block = [](uint32_t offset) {
        Bytes wire{0x22, 4, 0, 0, 0};
        for (int shift = 0; shift < 32; shift += 8)
            wire.push_back(uint8_t(offset >> shift));
        wire.insert(wire.end(), {4, 0, 0, 0, 1, 2, 3, 4, 0x7F, 9});
        return wire;
    };
    for (const uint32_t offset : {0u, 0xFFFFFFFFu, 1u, 4u, 300u, 4u << 20}) {
        SCOPED_TRACE(offset);
        const bool kept = offset == 0 || offset == 0xFFFFFFFF;
        Bytes wire = block(offset);
        CReadDataReceiver s(wire.data(), uint32_t(wire.size()));
        DskParam* value = s.UnloadMessageData(nullptr);
        EXPECT_EQ(value != nullptr, kept);
        EXPECT_EQ(s.Refusal(), kept ? VR_OK : VR_BLOCK_OFFSET);
        if (value) {
            uint32_t length = 0;
            EXPECT_EQ(GetParamBinary(value, &length), wire.data() + 13);
            EXPECT_EQ(length, 4u);
            DskParam* next = s.UnloadMessageData(nullptr);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->body.integer, 9u);
            DeleteDskParam(next, 0);
        }
        DeleteDskParam(value, 0);

        // the same block as the second value of a reply list whose caller holds one record
        Bytes listed{0x1E, 2, 0x7F, 5};
        listed.insert(listed.end(), wire.begin(), wire.end() - 2);
        CReadDataReceiver r(listed.data(), uint32_t(listed.size()));
        DskParam* list = AllocateDskParam(DSKPARAMLIST);
        DskParam* only = integer(0, 3);
        list->header = {DSKPARAMLIST, 3, 0};
        list->body.list.count = 1;
        list->body.list.items[0] = only;
        EXPECT_EQ(r.UnloadMessageReply(list), 0u);
        EXPECT_EQ(only->body.integer, 5u);
        EXPECT_TRUE(r.IsEof());
        EXPECT_EQ(r.Refusal(), VR_OK);
        DeleteDskParam(list, 0);
    }
}

TEST(Encoding, ReplyValuesIntoCallersRecords)
{
    // format 5 receiving format 63 ends as format 4
    DskParam* any = AllocateDskParam(DSK_FMT_ANY);
    ASSERT_EQ(paramCreateVornAny(any, DSK_CREATE_FLAGS, nullptr), 0u);
    Bytes wire{0xFF, 0x09};
    CReadDataReceiver s(wire.data(), 2);
    EXPECT_EQ(s.UnloadMessageReply(any), 0u);
    EXPECT_EQ(any->header.format, DSK_FMT_INTEGER);
    EXPECT_EQ(any->body.integer, 9u);
    DeleteDskParam(any, 0);

    // a character block copies only within its capacity
    char small[4] = "xyz";
    DskParam block;
    block.header = {DSK_FMT_CHAR_BLOCK, 3, 0};
    block.body.charBlockPtr = {small, 0, sizeof small, 0};
    Bytes longText{0x0E, 0, 0, 0, 0, 'l', 'o', 'n', 'g', 0};
    CReadDataReceiver t(longText.data(), uint32_t(longText.size()));
    EXPECT_EQ(t.UnloadMessageReply(&block), 0u);
    EXPECT_STREQ(small, "xyz");

    // a binary into a block record without a buffer takes the message over when it is the last value
    const uint32_t size = 9;
    auto* message = static_cast<uint8_t*>(vosPrivateHeap().alloc(size));
    const uint8_t bytes[] = {0x21, 4, 0, 0, 0, 1, 2, 3, 4};
    std::memcpy(message, bytes, size);
    DskParam target;
    target.header = {DSKBINARYBLOCKPOINTER, 3, 0};
    CReadDataReceiver r(message, size);
    EXPECT_EQ(r.UnloadMessageReply(&target), 0u);
    EXPECT_EQ(target.body.binaryBlockPtr.buffer, message);
    EXPECT_EQ(target.body.binaryBlockPtr.length, 4u);
    EXPECT_EQ(target.body.binaryBlockPtr.offset, 5u);
    uint32_t taken = 0;
    EXPECT_EQ(GetParamBinary(&target, &taken), message + 5);
    EXPECT_EQ(taken, 4u);
    EXPECT_EQ(r.Start(), nullptr);
    EXPECT_EQ(r.Length(), 0u);
    vosPrivateHeap().free(message);

    // a reply list longer than the caller's list is read past, not written through
    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    DskParam* only = integer(0, 3);
    list->header = {DSKPARAMLIST, 3, 0};
    list->body.list.count = 1;
    list->body.list.items[0] = only;
    Bytes three{0x1E, 0x03, 0x7F, 0x05, 0x7F, 0x06, 0x7F, 0x07};
    CReadDataReceiver l(three.data(), uint32_t(three.size()));
    EXPECT_EQ(l.UnloadMessageReply(list), 0u);
    EXPECT_EQ(only->body.integer, 5u);
    EXPECT_TRUE(l.IsEof());
    DeleteDskParam(list, 0);

    Bytes cut{0x04, 1};
    CReadDataReceiver c(cut.data(), 2);
    DskParam number;
    number.header = {DSK_FMT_INTEGER, 3, 0};
    EXPECT_NE(c.UnloadMessageReply(&number), 0u);
}

TEST(Encoding, ReplyOfAnotherKindLeavesTheRecordAlone)
{
    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    DskParam* element = integer(0, 3);
    list->header = {DSKPARAMLIST, 3, 0};
    list->body.list.count = 1;
    list->body.list.items[0] = element;
    // a 12-byte value and then an integer: the first may not land on the list's element pointers
    Bytes wire{0x39, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x7F, 0x02};
    CReadDataReceiver s(wire.data(), uint32_t(wire.size()));
    EXPECT_EQ(s.UnloadMessageReply(list), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(list->body.list.count, 1);
    EXPECT_EQ(list->body.list.items[0], element);
    DskParam number;
    number.header = {DSK_FMT_INTEGER, 3, 0};
    EXPECT_EQ(s.UnloadMessageReply(&number), 0u);
    EXPECT_EQ(number.body.integer, 2u);
    DeleteDskParam(list, 0);
}

TEST(Encoding, AReplyValueTooLongForItsRecordLeavesItEmpty)
{
    // A text and a binary one byte over the records' maximum of three: refused, and the record emptied
    // rather than left with what it held before.
    DskParam text;
    ASSERT_EQ(paramCreateVornString(&text, "old", 3, 3, DSK_CREATE_FLAGS), 0u);
    Bytes longText{DSKVORNSTRING, 'l', 'o', 'n', 'g', 0};
    CReadDataReceiver t(longText.data(), uint32_t(longText.size()));
    EXPECT_EQ(t.UnloadMessageReply(&text), VOMUTIL_TOO_LONG);
    uint32_t length = 99;
    ASSERT_EQ(text.body.value.accessor(DSKOP_GET_LENGTH, text.body.value.context, nullptr, &length), 0u);
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(t.IsEof());
    EXPECT_EQ(paramDeleteVornString(&text, 1), 0u);

    DskParam binary;
    const uint8_t old[] = {7, 7, 7};
    ASSERT_EQ(paramCreateVornBinary(&binary, old, 3, 3, DSK_CREATE_FLAGS), 0u);
    Bytes longBinary{DSK_FMT_VORN_BINARY, 4, 0, 0, 0, 1, 2, 3, 4};
    CReadDataReceiver b(longBinary.data(), uint32_t(longBinary.size()));
    EXPECT_EQ(b.UnloadMessageReply(&binary), VOMUTIL_TOO_LONG);
    length = 99;
    ASSERT_EQ(binary.body.value.accessor(DSKOP_GET_DATA_LENGTH, binary.body.value.context, nullptr, &length), 0u);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(paramDeleteVornBinary(&binary, 1), 0u);
}
