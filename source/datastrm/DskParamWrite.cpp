// Parameter values on the wire, writing side: a lead byte (mode * 64 + format) and a body by format.
#include "datastrm/CWriteDataStream.h"

#include "general/DskParamOps.h"
#include "StreamLog.h"
#include "vomutil/DskParam.h"
#include "vomutil/ParamValues.h"

#include <cstring>

namespace {

// Only a record that holds a value object has an accessor; any other body is no function to call.
uint32_t callValue(const DskParam* record, uint8_t op, void* arg1, void* arg2)
{
    // Forming the reference reads nothing yet. The test below looks at the record's kind first, so
    // the accessor field is examined only when the body really holds a value object.
    const DskValueObject& value = record->body.value;
    if (!vomutilHoldsValueObject(record) || !value.accessor)
        return VR_WRONG_PARAM_TYPE;
    return value.accessor(op, value.context, arg1, arg2);
}

// A failed access is reported and writing goes on. The callers therefore give each result variable
// a harmless start value (null text, length 0, no maximum), which is what goes out if the accessor
// leaves it untouched.
void checkAccess(uint32_t result)
{
    STREAM_ASSERT(result == 0, "result == 0");
}

// Both parts are masked to their bits, so neither can spill into the other: mode 3 with format 34
// gives 192 + 34 = 226.
uint8_t lead(uint8_t mode, uint16_t format)
{
    return uint8_t((mode & 3) << 6 | (format & 63));
}

} // namespace

void CWriteDataStream::StoreMessageData(DskParam* record)
{
    StoreMessageValue(record, false);
}

void CWriteDataStream::StoreMessageReply(DskParam* record)
{
    StoreMessageValue(record, true);
}

// The record borrows the stream's buffer and nothing is copied. It describes the data written so
// far, so it must be made after the last write and used before the buffer is taken or freed. The
// record's mode is left as it was.
void CWriteDataStream::MakeBinaryBlockParam(DskParam* record) const
{
    record->header.format = DSKBINARYBLOCKPOINTER;
    record->body.binaryBlockPtr.buffer = m_pStartBuffer;
    record->body.binaryBlockPtr.offset = 0;
    record->body.binaryBlockPtr.length = GetDataLength();
    record->body.binaryBlockPtr.size = GetDataLength();
}

// Writes the lead byte first and the body after it, correcting the lead when the body turns out to
// need another wire format. Lists come back here for each item. The record is not read-only: its
// mode may be normalised and a string's stored length corrected.
void CWriteDataStream::StoreMessageValue(DskParam* record, bool reply)
{
    // A missing value still takes one byte. The reader answers null for the lead byte 0, so the
    // values after it keep their places.
    if (!record || record->header.format == DSK_FMT_NONE) {
        WriteByte(0);
        return;
    }
    const uint16_t format = record->header.format;
    // The lead byte has six bits for the format, and a larger one would be cut into a different
    // format: 65 & 63 is 1.
    if (format > DSK_FMT_HIGHEST) {
        STREAM_ASSERT(false, "pdp->header.format <= 63");
        WriteByte(0);
        return;
    }
    // Only two mode bits travel, so a mode of 4 or more would be cut to an unrelated one (5 would
    // become 1). It is replaced in the caller's record too. A list keeps its mode field, since its
    // items carry their own.
    if (format != DSKPARAMLIST && record->header.mode >= 4)
        record->header.mode = DSK_MODE_INOUT;
    const uint8_t mode = record->header.mode & 3;
    DskParamBody& body = record->body;

    if (reply) {
        // A reply brings back only values the caller can receive. The others shrink to a 0 byte,
        // which keeps the parameters in step.
        if (format != DSKPARAMLIST && mode < DSK_MODE_INOUT) {
            WriteByte(0);
            return;
        }
        // A list is judged by its items' modes and not by its own. The count is capped as in
        // writeCount below, so an item that would not be sent cannot make the list count as
        // output.
        if (format == DSKPARAMLIST) {
            const uint32_t count = body.list.count < DSK_MAX_LIST_ITEMS ? body.list.count : DSK_MAX_LIST_ITEMS;
            bool anyOut = false;
            for (uint32_t i = 0; i < count; ++i) {
                const DskParam* item = body.list.items[i];
                anyOut = anyOut || (item && item->header.format != DSK_FMT_NONE && (item->header.mode & 3) >= DSK_MODE_INOUT);
            }
            if (!anyOut) {
                WriteByte(0);
                return;
            }
        }
    }

    // Kept as an offset because later writes may move a growing buffer, which would leave a
    // pointer to the lead byte dangling.
    const uint32_t position = GetDataLength();
    WriteByte(lead(mode, format));
    auto rewriteLead = [&](uint16_t wireFormat) {
        // When the stream had no room for the lead byte, the data length still equals position and
        // there is nothing to patch.
        if (m_pStartBuffer && position < GetDataLength())
            m_pStartBuffer[position] = lead(mode, wireFormat);
    };
    // Counts go as one byte; items beyond the kind's room are not sent.
    auto writeCount = [&](uint32_t count, uint32_t most) {
        // The loops run on the returned number and not on the record's count, so the count byte
        // and the items that follow agree.
        const uint32_t sent = count < most ? count : most;
        WriteByte(uint8_t(sent));
        return sent;
    };
    // In a request an output value carries no content, save the maximum of strings and binaries.
    const bool shortened = !reply && mode == DSK_MODE_OUTPUT;
    // For other formats the lead byte is the whole value. Lists go on because each item decides by
    // its own mode.
    if (shortened && format != DSKVORNSTRING && format != DSKPARAMLIST && format != DSK_FMT_VORN_BINARY &&
        format != DSK_FMT_VORN_STRING_UTF8)
        return;

    switch (format) {
    case DSKCSTRING:
        WriteString(body.cstring);
        break;
    case DSK_FMT_OBJECT_ID:
    case DSK_FMT_OBJECT_ID_24:
        // The class id is not sent. A set one is reported, and the two id parts are written all
        // the same.
        STREAM_ASSERT(body.oid.parClassId == NullClassID, "pdp->body.oid.parClassId == NullClassID");
        WriteObjectId(body.oid.id.part16, body.oid.id.part32);
        break;
    case DSK_FMT_INTEGER:
        // Small integers take the one-byte form under a lead byte of their own: 255 goes as one
        // byte, 256 as four.
        if (body.integer > 255) {
            WriteUInt32(body.integer);
        } else {
            rewriteLead(DSK_FMT_WIRE_BYTE_INTEGER);
            WriteByte(uint8_t(body.integer));
        }
        break;
    case DSK_FMT_ANY:
    case DSK_FMT_NULL:
        break;
    case DSK_FMT_CHARACTER:
        WriteCharacter(char(body.character));
        break;
    case DSK_FMT_BOOLEAN:
    case DSK_FMT_BYTE:
        WriteByte(body.byte);
        break;
    case DSK_FMT_WORD_PAIR:
    case DSK_FMT_PICTURE_REF:
        WritePair(body.pair.first, body.pair.second);
        break;
    case DSK_FMT_INTEGER_ARRAY: {
        const uint32_t count = writeCount(body.intArray.count, DSK_MAX_INTEGER_ITEMS);
        for (uint32_t i = 0; i < count; ++i)
            WriteUInt32(body.intArray.items[i]);
        break;
    }
    case DSK_FMT_OBJECT_ID_ARRAY: {
        const uint32_t count = writeCount(body.oidArray.count, DSK_MAX_OID_ITEMS);
        for (uint32_t i = 0; i < count; ++i)
            WriteObjectId(body.oidArray.items[i].part16, body.oidArray.items[i].part32);
        break;
    }
    case DSK_FMT_CHAR_BLOCK:
        STREAM_ASSERT(body.charBlockPtr.offset == 0, "pdp->body.charBlockPtr.offset == 0");
        WriteUInt32(body.charBlockPtr.size);
        WriteString(body.charBlockPtr.buffer);
        break;
    // These have no short form. Even a value of 5 takes four bytes, and the lead byte stays as
    // written.
    case DSK_FMT_U32_16:
    case DSK_FMT_U32_17:
    case DSK_FMT_CONTROL_ID:
        WriteUInt32(body.integer);
        break;
    case DSK_FMT_FIXED_RECORD:
        WriteByte(body.fixed.byte1);
        WriteByte(body.fixed.byte2);
        for (uint16_t w : body.fixed.words)
            WriteUInt16(w);
        WriteByte(body.fixed.byte3);
        WriteByte(body.fixed.byte4);
        break;
    case DSK_FMT_FLOAT:
        WriteFloat(body.floatValue);
        break;
    case DSK_FMT_DOUBLE:
        WriteDouble(body.doubleValue);
        break;
    case DSKVORNSTRING: {
        char* text = nullptr;
        checkAccess(callValue(record, DSKOP_GET_TEXT, &text, nullptr));
        // A reply carries the bare text, without a maximum or a length.
        if (reply) {
            WriteString(text);
            break;
        }
        uint32_t maximum = DSK_NO_MAXIMUM;
        checkAccess(callValue(record, DSKOP_GET_MAX_LENGTH, nullptr, &maximum));
        // Without a maximum the format stays DSKVORNSTRING, and a value that is output only ends
        // after its lead byte.
        if (maximum == DSK_NO_MAXIMUM) {
            if (!shortened)
                WriteString(text);
            break;
        }
        // The lead must change before the maximum is written, as it tells the reader that a
        // maximum comes before the length and the text.
        rewriteLead(DSK_FMT_WIRE_STRING_MAX);
        WriteUInt32(maximum);
        if (shortened)
            break;
        uint32_t length = 0;
        checkAccess(callValue(record, DSKOP_GET_LENGTH, nullptr, &length));
        const uint32_t actual = text ? uint32_t(std::strlen(text)) : 0;
        // The text's nul decides. If the value object says 10 but holds "abc", 3 is sent and the
        // object is told to take 3 as its length.
        if (length != actual) {
            length = actual;
            checkAccess(callValue(record, DSKOP_SET_LENGTH, nullptr, &length));
        }
        WriteUInt32(length);
        WriteString(text);
        break;
    }
    case DSKPARAMLIST: {
        const uint32_t count = writeCount(body.list.count, DSK_MAX_LIST_ITEMS);
        for (uint32_t i = 0; i < count; ++i)
            StoreMessageValue(body.list.items[i], reply);
        break;
    }
    case DSK_FMT_VORN_BINARY: {
        uint32_t maximum = DSK_NO_MAXIMUM, length = 0;
        void* data = nullptr;
        if (!reply) {
            checkAccess(callValue(record, DSKOP_GET_MAX_DATA, nullptr, &maximum));
            WriteUInt32(maximum);
            if (shortened)
                break;
        }
        checkAccess(callValue(record, DSKOP_GET_DATA_LENGTH, nullptr, &length));
        checkAccess(callValue(record, DSKOP_GET_DATA, &data, nullptr));
        // Without data the announced length must be 0, or the reader would wait for bytes that do
        // not come. The block and UTF-8 cases below keep the same rule.
        if (!data)
            length = 0;
        WriteUInt32(length);
        WriteBytes(data, length);
        break;
    }
    case DSKBINARYBLOCKPOINTER: {
        const DskBinaryBlock& block = body.binaryBlockPtr;
        const uint32_t length = block.buffer ? block.length : 0;
        WriteUInt32(length);
        WriteUInt32(block.offset);
        WriteUInt32(block.size);
        WriteBytes(block.buffer, length);
        break;
    }
    case DSK_FMT_INT64_42:
    case DSK_FMT_INT64_53:
        WriteUInt64(body.int64);
        break;
    case DSK_FMT_CALLBACK_REF:
        WriteUInt32(body.callback.memorySpaceId);
        WriteUInt64(body.callback.value);
        break;
    case DSK_FMT_UTF8_BUFFER: {
        const DskUtf8Text& t = body.utf8;
        const uint32_t length = t.data ? t.length : 0;
        WriteUInt32(t.maxLength);
        WriteUInt32(t.charCount);
        WriteUInt32(length);
        WriteBytes(t.data, length);
        break;
    }
    case DSK_FMT_VORN_STRING_UTF8: {
        DskUtf8Text t{};
        // The zeroed start means that a failed access sends a maximum of 0 and an empty text.
        checkAccess(callValue(record, DSKOP_GET_UTF8, &t, nullptr));
        WriteUInt32(t.maxLength);
        if (shortened)
            break;
        const uint32_t length = t.data ? t.length : 0;
        WriteUInt32(t.charCount);
        WriteUInt32(length);
        WriteBytes(t.data, length);
        break;
    }
    case DSK_FMT_INT64_ARRAY: {
        const uint32_t count = writeCount(body.int64Array.count, DSK_MAX_INT64_ITEMS);
        for (uint32_t i = 0; i < count; ++i)
            WriteUInt64(body.int64Array.items[i]);
        break;
    }
    case DSK_FMT_RECORD12: {
        uint32_t halves[2];
        // Copying the bytes reads the 64-bit value as two words without a pointer cast. The halves
        // go out in the order they have in memory.
        std::memcpy(halves, &body.record12.value, 8);
        WriteTriple(halves[0], halves[1], body.record12.word);
        break;
    }
    // A slice exists only in replies, where it travels as an ordinary binary: offset 4 and end 10
    // send length 6 and the bytes from buffer + 4. An end at or before the offset sends length 0.
    // In a request it is reported like an unknown format.
    case DSK_FMT_BUFFER_SLICE:
        if (reply) {
            const DskBufferSlice& s = body.slice;
            const uint32_t length = (s.buffer && s.end > s.offset) ? s.end - s.offset : 0;
            rewriteLead(DSK_FMT_VORN_BINARY);
            WriteUInt32(length);
            if (length)
                WriteBytes(static_cast<const uint8_t*>(s.buffer) + s.offset, length);
            break;
        }
        [[fallthrough]];
    default:
        streamLog().log(reply ? "Invalid DskParam.header.format = %u in StoreMessageRepy"
                              : "Invalid DskParam.header.format = %u in StoreMessageData",
                        unsigned(format));
        STREAM_ASSERT(false, "false");
        break;
    }
}
