// Parameter values on the wire, reading side. Every count and length is checked against what the
// message still holds and against the room of the record it fills; a value that does not fit is refused
// whole (the stream is then overrun) instead of being read in part.
#include "datastrm/CReadDataStream.h"

#include "general/DskParamOps.h"
#include "StreamLog.h"
#include "vomutil/DskParam.h"
#include "vomutil/ParamValues.h"

#include <cstring>

namespace {

// Lists inside lists: deeper than this no request of the platform goes, and a deeper one from the
// server would only exhaust the stack.
constexpr int kDeepestList = 8;

// Only a record that holds a value object has an accessor; any other body is no function to call.
uint32_t callValue(DskParam* record, uint8_t op, void* arg1, void* arg2)
{
    const DskValueObject& value = record->body.value;
    // The format is checked before the accessor is looked at, since in another format the same
    // bytes are a number or a plain pointer.
    if (!vomutilHoldsValueObject(record) || !value.accessor)
        return VR_WRONG_PARAM_TYPE;
    return value.accessor(op, value.context, arg1, arg2);
}

// Hands a text or bytes (pointer: the address of the caller's pointer to them) to the record's value
// object; one that refuses them is left empty and its answer returned.
uint32_t setValue(DskParam* record, uint8_t op, void* pointer, uint32_t length)
{
    // The length goes by address, as the accessor's second argument is a pointer.
    const uint32_t result = callValue(record, op, pointer, &length);
    if (result == 0)
        return 0;
    uint32_t none = 0;
    callValue(record, op, pointer, &none);
    // The answer to the emptying call is dropped, so the caller learns why the value itself was
    // refused.
    return result;
}

// An array's count byte: false when it is beyond the record's room for most items or its items of
// itemSize bytes each run past the message; otherwise the count is the record's.
bool readCount(CReadDataStream& s, uint32_t most, uint32_t itemSize, uint16_t* count)
{
    // A count byte is at most 255, so the product with an item size of up to 8 cannot overflow.
    // Three items of 4 bytes need 12 bytes left in the message. On refusal the record's count is
    // untouched.
    const uint32_t read = s.ReadByte();
    if (read > most || s.Remaining() < read * itemSize)
        return false;
    *count = uint16_t(read);
    return true;
}

// Formats whose body is a value object with an accessor. unload uses this to tell whether there is
// something to release, UnloadMessageReply to tell whether an any-value keeps its object.
bool isValueObject(uint16_t format)
{
    return format == DSK_FMT_ANY || format == DSKVORNSTRING || format == DSK_FMT_VORN_BINARY ||
           format == DSK_FMT_VORN_STRING_UTF8;
}

// The format a received value is stored as.
uint16_t storedFormat(uint16_t wire, uint8_t mode)
{
    // A new record is allocated for this format, so it has to agree with what readRequestBody puts
    // in the body. A DSKCSTRING, for example, stays a plain pointer as input but becomes a string
    // object for output and inout.
    switch (wire) {
    case DSK_FMT_OBJECT_ID_24:
        return DSK_FMT_OBJECT_ID;
    case DSK_FMT_WIRE_BYTE_INTEGER:
        return DSK_FMT_INTEGER;
    case DSK_FMT_WIRE_STRING_MAX:
        return DSKVORNSTRING;
    case DSKCSTRING:
    case DSK_FMT_CHAR_BLOCK:
        return mode == DSK_MODE_OUTPUT || (wire == DSKCSTRING && mode == DSK_MODE_INOUT) ? DSKVORNSTRING : wire;
    case DSKBINARYBLOCKPOINTER:
        return mode == DSK_MODE_OUTPUT ? DSK_FMT_VORN_BINARY : wire;
    case DSK_FMT_UTF8_BUFFER:
        return mode == DSK_MODE_OUTPUT ? DSK_FMT_VORN_STRING_UTF8 : wire;
    default:
        return wire;
    }
}

// Reads the request-direction body of a value into record; false when the message ran out or a count
// exceeds the record's room. A value read only to get past it (kept false) is refused for nothing else.
bool readRequestBody(CReadDataStream& s, DskParam* record, uint16_t wire, uint8_t mode, int depth, bool kept);

// Reads one value, lead byte first, into the given record or a newly allocated one. Null means
// either an absent value (lead byte 0) or a failure, and only HasOverrun tells them apart.
DskParam* unload(CReadDataStream& s, DskParam* given, int depth, bool kept)
{
    const uint8_t leadByte = s.ReadByte();
    if (s.HasOverrun() || leadByte == 0) {
        if (given)
            given->header.format = DSK_FMT_NONE;
        return nullptr;
    }
    // The low six bits are the format and the top two the mode: 133 gives format 133 & 63 = 5 and
    // mode 133 >> 6 = 2.
    const uint16_t wire = leadByte & 63;
    const uint8_t mode = leadByte >> 6;
    DskParam* record = given ? given : AllocateDskParam(storedFormat(wire, mode));
    if (!record) {
        // Without a record the body cannot be stepped over, so the rest of the message is given up
        // as well.
        s.MarkOverrun();
        return nullptr;
    }
    // Set before the body is read; the wire-only formats are replaced by their stored form in
    // readRequestBody.
    record->header.format = wire;
    record->header.mode = mode;
    record->header.reserved = 0;
    if (!readRequestBody(s, record, wire, mode, depth, kept) || s.HasOverrun()) {
        // Marked even when bytes remain, so that an enclosing list stops and the caller sees a
        // refusal, not an absent value.
        s.MarkOverrun();
        // a value object that was never made has nothing to release
        if (isValueObject(record->header.format) && !vomutilHoldsValueObject(record))
            record->header.format = DSK_FMT_NONE;
        if (!given) {
            DeleteDskParam(record, 0);
        } else {
            // The caller's record is emptied but has to survive, as its format is still written
            // below; the one allocated here goes entirely.
            DeleteDskParam(record, 1);
            record->header.format = DSK_FMT_NONE;
        }
        return nullptr;
    }
    return record;
}

bool readRequestBody(CReadDataStream& s, DskParam* record, uint16_t wire, uint8_t mode, int depth, bool kept)
{
    DskParamBody& body = record->body;
    const bool output = mode == DSK_MODE_OUTPUT;
    auto emptyString = [&]() { return paramCreateVornString(record, "", 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) == 0; };
    // An output value brings no content, at most a maximum length. The text and binary formats get
    // an empty object for the answer to be put in, and this is why their pointer forms turn into
    // value objects.
    if (output) {
        switch (wire) {
        case DSKCSTRING:
        case DSK_FMT_CHAR_BLOCK:
        case DSKVORNSTRING:
            return emptyString();
        case DSK_FMT_WIRE_STRING_MAX: {
            const uint32_t maximum = s.ReadUInt32();
            // The overrun test comes first, so that no object is created with a maximum the
            // message did not hold.
            return !s.HasOverrun() && paramCreateVornString(record, "", 0, maximum, DSK_CREATE_FLAGS) == 0;
        }
        case DSK_FMT_VORN_BINARY: {
            const uint32_t maximum = s.ReadUInt32();
            return !s.HasOverrun() && paramCreateVornBinary(record, nullptr, 0, maximum, DSK_CREATE_FLAGS) == 0;
        }
        case DSKBINARYBLOCKPOINTER:
            return paramCreateVornBinary(record, nullptr, 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) == 0;
        case DSK_FMT_UTF8_BUFFER:
            return paramCreateVornStringUtf8(record, nullptr, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) == 0;
        case DSK_FMT_VORN_STRING_UTF8: {
            const uint32_t maximum = s.ReadUInt32();
            return !s.HasOverrun() && paramCreateVornStringUtf8(record, nullptr, maximum, DSK_CREATE_FLAGS) == 0;
        }
        case DSK_FMT_ANY:
            return paramCreateVornAny(record, DSK_CREATE_FLAGS, nullptr) == 0;
        case DSKPARAMLIST:
            break; // elements always follow
        default:
            // A wire-only number such as DSK_FMT_WIRE_BYTE_INTEGER must not stay in the record,
            // where later code expects the stored format.
            record->header.format = storedFormat(wire, mode);
            return true; // no body, whatever the format, valid or not
        }
    }

    switch (wire) {
    case DSKCSTRING: {
        char* text = const_cast<char*>(s.ReadText());
        if (!text)
            return false;
        // Has to agree with storedFormat, which sized a new record for a string object in this
        // mode.
        if (mode == DSK_MODE_INOUT)
            return paramCreateVornString(record, text, uint32_t(std::strlen(text)), DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) == 0;
        // The record keeps the pointer ReadText gave and makes no copy, so it must not outlive the
        // memory behind it.
        body.cstring = text;
        return true;
    }
    case DSK_FMT_OBJECT_ID:
    case DSK_FMT_OBJECT_ID_24:
        record->header.format = DSK_FMT_OBJECT_ID;
        // Two bytes and then four, the order in which WriteObjectId writes them. The class is not
        // sent, so it is set to NullClassID.
        body.oid.id.part16 = s.ReadUInt16();
        body.oid.id.part32 = s.ReadUInt32();
        body.oid.parClassId = NullClassID;
        return true;
    case DSK_FMT_INTEGER:
    case DSK_FMT_U32_16:
    case DSK_FMT_U32_17:
    case DSK_FMT_CONTROL_ID:
        body.integer = s.ReadUInt32();
        return true;
    case DSK_FMT_WIRE_BYTE_INTEGER:
        record->header.format = DSK_FMT_INTEGER;
        // One byte on the wire, widened to a full integer so that callers deal with one integer
        // format.
        body.integer = s.ReadByte();
        return true;
    case DSK_FMT_ANY:
        return paramCreateVornAny(record, DSK_CREATE_FLAGS, nullptr) == 0;
    case DSK_FMT_CHARACTER:
    case DSK_FMT_BYTE:
        body.byte = s.ReadByte();
        return true;
    case DSK_FMT_BOOLEAN:
        // Any nonzero byte becomes 1, so later code may compare with 1.
        body.boolean = s.ReadByte() ? 1 : 0;
        return true;
    case DSK_FMT_WORD_PAIR:
    case DSK_FMT_PICTURE_REF:
        body.pair.first = s.ReadUInt32();
        body.pair.second = s.ReadUInt32();
        return true;
    case DSK_FMT_INTEGER_ARRAY:
        // The count is checked before the loop, which relies on it for both the record's array and
        // the message.
        if (!readCount(s, DSK_MAX_INTEGER_ITEMS, 4, &body.intArray.count))
            return false;
        for (uint32_t i = 0; i < body.intArray.count; ++i)
            body.intArray.items[i] = s.ReadUInt32();
        return true;
    case DSK_FMT_OBJECT_ID_ARRAY:
        // Six bytes an item on the wire, 2 + 4, whatever the size of the struct in memory.
        if (!readCount(s, DSK_MAX_OID_ITEMS, 6, &body.oidArray.count))
            return false;
        for (uint32_t i = 0; i < body.oidArray.count; ++i) {
            body.oidArray.items[i].part16 = s.ReadUInt16();
            body.oidArray.items[i].part32 = s.ReadUInt32();
        }
        return true;
    case DSK_FMT_CHAR_BLOCK: {
        const uint32_t size = s.ReadUInt32();
        char* text = const_cast<char*>(s.ReadText());
        if (!text)
            return false;
        // The length comes from the text's own end, while the sender's size is stored as given and
        // says nothing about the bytes present here.
        body.charBlockPtr = {text, 0, uint32_t(std::strlen(text)), size};
        return true;
    }
    case DSK_FMT_FIXED_RECORD:
        body.fixed.byte1 = s.ReadByte();
        body.fixed.byte2 = s.ReadByte();
        for (uint16_t& w : body.fixed.words)
            w = s.ReadUInt16();
        body.fixed.byte3 = s.ReadByte();
        body.fixed.byte4 = s.ReadByte();
        return true;
    case DSK_FMT_FLOAT:
        body.floatValue = s.ReadFloat();
        return true;
    case DSK_FMT_DOUBLE:
        body.doubleValue = s.ReadDouble();
        return true;
    case DSKVORNSTRING: {
        const char* text = s.ReadText();
        return text && paramCreateVornString(record, text, uint32_t(std::strlen(text)), DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) == 0;
    }
    case DSK_FMT_WIRE_STRING_MAX: {
        const uint32_t maximum = s.ReadUInt32();
        uint32_t length = s.ReadUInt32();
        const char* text = s.ReadText();
        if (!text)
            return false;
        // the announced length never reaches past the text's own nul
        const uint32_t actual = uint32_t(std::strlen(text));
        // An announced 10 for "abc" becomes 3, while an announced 2 stays 2 and cuts the text
        // short.
        if (length > actual)
            length = actual;
        record->header.format = DSKVORNSTRING;
        return paramCreateVornString(record, text, length, maximum, DSK_CREATE_FLAGS) == 0;
    }
    case DSKPARAMLIST: {
        const uint32_t count = s.ReadByte();
        // The outermost list has depth 0, so lists at depths 0 to 7 are read and one at depth 8 is
        // refused.
        if (count > DSK_MAX_LIST_ITEMS || depth >= kDeepestList)
            return false;
        // The count follows the slots as they are filled, so after a failure the clean-up in
        // unload meets no slot that was never set.
        body.list.count = 0;
        for (uint32_t i = 0; i < count; ++i) {
            // An absent element leaves a null slot and still counts, which keeps the later
            // elements at their positions.
            body.list.items[i] = unload(s, nullptr, depth + 1, kept);
            body.list.count = uint16_t(i + 1);
            if (s.HasOverrun())
                return false;
        }
        return true;
    }
    case DSK_FMT_VORN_BINARY: {
        const uint32_t maximum = s.ReadUInt32();
        const uint32_t length = s.ReadUInt32();
        const uint8_t* data = s.Skip(length);
        return data && paramCreateVornBinary(record, data, length, maximum, DSK_CREATE_FLAGS) == 0;
    }
    case DSKBINARYBLOCKPOINTER: {
        const uint32_t length = s.ReadUInt32();
        const uint32_t offset = s.ReadUInt32();
        const uint32_t size = s.ReadUInt32();
        const uint8_t* data = s.Skip(length);
        if (!data)
            return false;
        // The message holds the length bytes the sender took from its block's start; a value that
        // begins further into its block is not among them.
        if (kept && BlockOffsetIsSet(offset)) {
            streamLog().log("Binary value of %u bytes at offset %u lies past the bytes sent - refused", length, offset);
            // Leaves a specific reason on the stream; the false below alone would look like a
            // message that ran out.
            s.Refuse(VR_BLOCK_OFFSET);
            return false;
        }
        // Points into the message itself, so the record is usable only while the message buffer
        // lives.
        body.binaryBlockPtr = {const_cast<uint8_t*>(data), offset, length, size};
        return true;
    }
    case DSK_FMT_NULL:
        return true;
    case DSK_FMT_INT64_42:
    case DSK_FMT_INT64_53:
        body.int64 = s.ReadUInt64();
        return true;
    case DSK_FMT_CALLBACK_REF:
        body.callback.memorySpaceId = s.ReadUInt32();
        body.callback.value = s.ReadUInt64();
        return true;
    case DSK_FMT_UTF8_BUFFER:
    case DSK_FMT_VORN_STRING_UTF8: {
        DskUtf8Text t{};
        t.maxLength = s.ReadUInt32();
        t.charCount = s.ReadUInt32();
        t.length = s.ReadUInt32();
        t.data = reinterpret_cast<char*>(const_cast<uint8_t*>(s.Skip(t.length)));
        // A null pointer is accepted for an empty text, where there are no bytes to point to.
        if (!t.data && t.length)
            return false;
        if (s.HasOverrun())
            return false;
        // The buffer format borrows the message's bytes; the other one hands them to a new value
        // object.
        if (wire == DSK_FMT_UTF8_BUFFER) {
            body.utf8 = t;
            return true;
        }
        return paramCreateVornStringUtf8(record, &t, t.maxLength, DSK_CREATE_FLAGS) == 0;
    }
    case DSK_FMT_INT64_ARRAY:
        if (!readCount(s, DSK_MAX_INT64_ITEMS, 8, &body.int64Array.count))
            return false;
        for (uint32_t i = 0; i < body.int64Array.count; ++i)
            body.int64Array.items[i] = s.ReadUInt64();
        return true;
    case DSK_FMT_RECORD12:
        s.Read12(&body.record12.value, &body.record12.word);
        return true;
    default:
        streamLog().log("Invalid DskParam.header.format = %u in UnloadMessageData", unsigned(wire));
        STREAM_ASSERT(false, "false");
        return true;
    }
}

// Formats whose body holds pointers or element lists: a number written over them would leave the
// caller a pointer made of the server's bytes.
bool holdsPointers(uint16_t format)
{
    switch (format) {
    case DSKCSTRING:
    case DSK_FMT_INLINE_STRING:
    case DSK_FMT_ANY:
    case DSK_FMT_INTEGER_ARRAY:
    case DSK_FMT_OBJECT_ID_ARRAY:
    case DSK_FMT_CHAR_BLOCK:
    case DSKVORNSTRING:
    case DSKPARAMLIST:
    case DSK_FMT_VORN_BINARY:
    case DSKBINARYBLOCKPOINTER:
    case DSK_FMT_UTF8_BUFFER:
    case DSK_FMT_VORN_STRING_UTF8:
    case DSK_FMT_INT64_ARRAY:
    case DSK_FMT_BUFFER_SLICE:
        return true;
    default:
        return false;
    }
}

// Wire formats that UnloadMessageReply writes into the record's body as plain numbers, which is
// why they are checked against holdsPointers first.
bool isScalar(uint16_t wire)
{
    switch (wire) {
    case DSK_FMT_OBJECT_ID:
    case DSK_FMT_OBJECT_ID_24:
    case DSK_FMT_INTEGER:
    case DSK_FMT_U32_16:
    case DSK_FMT_U32_17:
    case DSK_FMT_CONTROL_ID:
    case DSK_FMT_FLOAT:
    case DSK_FMT_CHARACTER:
    case DSK_FMT_BYTE:
    case DSK_FMT_BOOLEAN:
    case DSK_FMT_WORD_PAIR:
    case DSK_FMT_PICTURE_REF:
    case DSK_FMT_DOUBLE:
    case DSK_FMT_INT64_42:
    case DSK_FMT_INT64_53:
    case DSK_FMT_FIXED_RECORD:
    case DSK_FMT_CALLBACK_REF:
    case DSK_FMT_RECORD12:
    case DSK_FMT_WIRE_BYTE_INTEGER:
        return true;
    default:
        return false;
    }
}

// Arrays need a record with room for the items, so a reply array is taken only by a record that
// already has an array format.
bool isArray(uint16_t format)
{
    return format == DSK_FMT_INTEGER_ARRAY || format == DSK_FMT_OBJECT_ID_ARRAY || format == DSK_FMT_INT64_ARRAY;
}

// A reply value no record takes: read and let go.
void readPast(CReadDataStream& s)
{
    // Building a record and deleting it again steps over nested lists too, without a second parser
    // that knows the sizes. With kept false a block offset is no reason to refuse.
    DeleteDskParam(unload(s, nullptr, 0, false), 0);
}

// Copies bytes into a caller's buffer whose capacity is given; a longer value is not copied.
bool fitsCapacity(uint32_t length, uint32_t capacity)
{
    // The caller's buffer and length stay as they were when the value is too long.
    if (length <= capacity)
        return true;
    STREAM_ASSERT(false, "false");
    return false;
}

} // namespace

DskParam* CReadDataStream::UnloadMessageData(DskParam* record)
{
    return unload(*this, record, 0, true);
}

// Stores one reply value in the caller's record, converting between the received format and the
// record's own where that is possible. Lead byte 0 leaves the record unchanged. With a null record
// only the lead byte is consumed.
uint32_t CReadDataStream::UnloadMessageReply(DskParam* record)
{
    const uint8_t leadByte = ReadByte();
    if (HasOverrun())
        return VR_READ_FAILED;
    if (leadByte == 0 || !record)
        return VR_OK;
    const uint16_t wire = leadByte & 63;
    DskParamBody& body = record->body;
    // Kept aside because header.format is overwritten further down, while later tests still depend
    // on what the caller had.
    const uint16_t callerFormat = record->header.format;
    // An any-value takes the received format; any other record keeps its own.
    const uint16_t target = callerFormat == DSK_FMT_ANY ? wire : callerFormat;

    // A value the caller's record cannot take is read past and refused, the record left as it was.
    const bool mismatch = (isScalar(wire) && holdsPointers(target)) || (isArray(wire) && !isArray(callerFormat)) ||
                          (wire == DSKBINARYBLOCKPOINTER && target != DSKBINARYBLOCKPOINTER) ||
                          (wire == DSK_FMT_CHAR_BLOCK && target != DSK_FMT_CHAR_BLOCK);
    // An integer sent to a DSKCSTRING record is refused here, while a DSK_FMT_ANY record takes it,
    // its target being the integer format. An array is refused by a DSK_FMT_ANY record, since that
    // test looks at callerFormat and not at target.
    if (mismatch) {
        STREAM_ASSERT(false, "false");
        // Steps back onto the lead byte, because unload starts by reading it.
        --m_cursor;
        readPast(*this);
        return HasOverrun() ? VR_READ_FAILED : VR_WRONG_PARAM_TYPE;
    }
    // The old value object is released while the format still says DSK_FMT_ANY and before anything
    // is written over it. A received value object format keeps the object, which the accessor then
    // fills.
    if (callerFormat == DSK_FMT_ANY && !isValueObject(wire)) {
        paramDeleteVornAny(record, 1);
        // a small record's body, cleared: no pointer of the value object is taken for a buffer
        std::memset(&record->body, 0, DSK_SMALL_BODY);
    }
    if (callerFormat == DSK_FMT_ANY)
        record->header.format = wire;

    switch (wire) {
    case DSKCSTRING: {
        const char* text = ReadText();
        if (!text)
            return VR_READ_FAILED;
        // The caller's buffer must hold what it asked for; the encoding carries no capacity.
        if (target == DSKCSTRING && body.cstring)
            std::strcpy(body.cstring, text);
        return VR_OK;
    }
    case DSK_FMT_OBJECT_ID:
    case DSK_FMT_OBJECT_ID_24:
        body.oid.id.part16 = ReadUInt16();
        body.oid.id.part32 = ReadUInt32();
        body.oid.parClassId = NullClassID;
        // Both wire forms of an object id end up under one format.
        record->header.format = DSK_FMT_OBJECT_ID;
        break;
    case DSK_FMT_INTEGER:
    case DSK_FMT_U32_16:
    case DSK_FMT_U32_17:
        body.integer = ReadUInt32();
        break;
    case DSK_FMT_CONTROL_ID:
    case DSK_FMT_FLOAT:
        // The float and the integer share the body's first four bytes, so one copy serves both
        // formats.
        Take(&body.integer, 4);
        break;
    case DSK_FMT_CHARACTER:
    case DSK_FMT_BYTE:
        body.byte = ReadByte();
        break;
    case DSK_FMT_BOOLEAN:
        body.boolean = ReadByte() ? 1 : 0;
        break;
    case DSK_FMT_WORD_PAIR:
    case DSK_FMT_PICTURE_REF:
    case DSK_FMT_DOUBLE:
    case DSK_FMT_INT64_42:
    case DSK_FMT_INT64_53:
        // All five formats are eight bytes at the start of the body, so they need no separate
        // reading.
        Take(&body.int64, 8);
        break;
    case DSK_FMT_FIXED_RECORD:
    case DSK_FMT_CALLBACK_REF:
    case DSK_FMT_RECORD12:
        // The result can be ignored: these three formats return true there, and missing bytes show
        // in HasOverrun at the end.
        readRequestBody(*this, record, wire, DSK_MODE_INOUT, 0, true);
        break;
    case DSK_FMT_INTEGER_ARRAY:
    case DSK_FMT_INT64_ARRAY:
    case DSK_FMT_OBJECT_ID_ARRAY: {
        if (!readRequestBody(*this, record, wire, DSK_MODE_INOUT, 0, true))
            return VR_READ_FAILED;
        if (wire == DSK_FMT_OBJECT_ID_ARRAY)
            record->header.format = DSK_FMT_OBJECT_ID_24;
        break;
    }
    case DSK_FMT_CHAR_BLOCK: {
        const uint32_t size = ReadUInt32();
        const char* text = ReadText();
        if (!text)
            return VR_READ_FAILED;
        body.charBlockPtr.size = size;
        const uint32_t length = uint32_t(std::strlen(text));
        // On entry length is the buffer's capacity, on return the text's length: with capacity 10,
        // "abc" needs 4 bytes and leaves 3. The caller has to set it again before reusing the
        // record.
        if (!body.charBlockPtr.buffer) {
            body.charBlockPtr.length = 0;
        } else if (fitsCapacity(length + 1, body.charBlockPtr.length)) {
            std::memcpy(body.charBlockPtr.buffer, text, length + 1);
            body.charBlockPtr.length = length;
        }
        break;
    }
    case DSKVORNSTRING: {
        const char* text = ReadText();
        if (!text)
            return VR_READ_FAILED;
        const uint32_t length = uint32_t(std::strlen(text));
        // The record's own format decides where the text goes: into a plain buffer, into a block
        // with a capacity, or to the value object, whose refusal is returned.
        if (target == DSKCSTRING) {
            if (body.cstring)
                std::strcpy(body.cstring, text);
        } else if (target == DSK_FMT_CHAR_BLOCK) {
            if (!body.charBlockPtr.buffer)
                body.charBlockPtr.length = 0;
            else if (fitsCapacity(length + 1, body.charBlockPtr.length))
                std::memcpy(body.charBlockPtr.buffer, text, length + 1);
        } else {
            const uint32_t result = setValue(record, DSKOP_SET_TEXT, &text, length);
            if (result != 0)
                return result;
        }
        break;
    }
    // Elements go to the caller's slots by position. With two slots and three elements the third
    // is read past, so the cursor still ends behind the whole list.
    case DSKPARAMLIST: {
        const uint32_t count = ReadByte();
        uint32_t first = 0;
        const bool list = target == DSKPARAMLIST;
        for (uint32_t i = 0; i < count && !HasOverrun(); ++i) {
            // A list received by an any-value finds count 0 in the cleared body, so its elements
            // are all read past.
            DskParam* slot = (list && i < body.list.count && i < DSK_MAX_LIST_ITEMS) ? body.list.items[i] : nullptr;
            uint32_t result;
            if (slot) {
                result = UnloadMessageReply(slot);
            } else {
                // no record to take it: read it past
                readPast(*this);
                result = HasOverrun() ? VR_READ_FAILED : VR_OK;
            }
            // The first error is kept and the loop goes on, so one refused element does not cost
            // the ones after it.
            if (result != 0 && first == 0)
                first = result;
        }
        if (HasOverrun())
            return VR_READ_FAILED;
        return first;
    }
    case DSK_FMT_VORN_BINARY: {
        const uint32_t length = ReadUInt32();
        const uint8_t* data = Skip(length);
        if (!data && length)
            return VR_READ_FAILED;
        if (HasOverrun())
            return VR_READ_FAILED;
        // Bytes can land in three places: a block without a buffer takes over the message, a block
        // with one gets a copy, and any other record passes them to its value object.
        if (target == DSKBINARYBLOCKPOINTER) {
            DskBinaryBlock& block = body.binaryBlockPtr;
            if (!block.buffer) {
                STREAM_ASSERT(IsEof(), "IsEof()");
                // the record takes the whole message over; the value lies at its end
                block.buffer = m_start;
                block.length = length;
                // The distance from the message start to the value: with 20 bytes before it the
                // offset is 20. A reader of the block has to add it to the buffer.
                block.offset = uint32_t(data - m_start);
                // Comes last, since m_start is needed above. From here on the block's owner is
                // responsible for the whole message buffer.
                DetachBuffer();
            } else if (fitsCapacity(length, block.length)) {
                std::memcpy(block.buffer, data, length);
                block.length = length;
            }
        } else {
            const void* bytes = data;
            const uint32_t result = setValue(record, DSKOP_SET_DATA, &bytes, length);
            if (result != 0)
                return result;
        }
        break;
    }
    case DSKBINARYBLOCKPOINTER: {
        const uint32_t length = ReadUInt32();
        const uint32_t offset = ReadUInt32();
        const uint32_t size = ReadUInt32();
        const uint8_t* data = Skip(length);
        if (HasOverrun())
            return VR_READ_FAILED;
        DskBinaryBlock& block = body.binaryBlockPtr;
        (void)offset;
        block.size = size;
        // Without a buffer there is nowhere to copy to, and length 0 tells the caller that no
        // bytes arrived.
        if (!block.buffer) {
            block.length = 0;
        } else if (fitsCapacity(length, block.length)) {
            if (length)
                std::memcpy(block.buffer, data, length);
            block.length = length;
        }
        break;
    }
    case DSK_FMT_UTF8_BUFFER:
    case DSK_FMT_VORN_STRING_UTF8: {
        DskUtf8Text t{};
        t.maxLength = ReadUInt32();
        t.charCount = ReadUInt32();
        t.length = ReadUInt32();
        t.data = reinterpret_cast<char*>(const_cast<uint8_t*>(Skip(t.length)));
        if (HasOverrun())
            return VR_READ_FAILED;
        if (target == DSK_FMT_UTF8_BUFFER) {
            DskUtf8Text& mine = body.utf8;
            // One byte more than the text is needed, as a terminator is added that the wire does
            // not carry: 5 bytes of text need a capacity of 6.
            if (mine.data && fitsCapacity(t.length + 1, mine.length)) {
                if (t.length)
                    std::memcpy(mine.data, t.data, t.length);
                mine.data[t.length] = 0;
                mine.length = t.length;
                mine.charCount = t.charCount;
                mine.maxLength = t.maxLength;
            }
        } else if (wire == DSK_FMT_VORN_STRING_UTF8) {
            // A record without a value object is answered with VR_WRONG_PARAM_TYPE by callValue;
            // the text has been read by then, so the stream stands behind it.
            return callValue(record, DSKOP_SET_UTF8, &t, nullptr);
        }
        break;
    }
    case DSK_FMT_WIRE_BYTE_INTEGER:
        record->header.format = DSK_FMT_INTEGER;
        body.integer = ReadByte();
        break;
    default:
        streamLog().log("Invalid DskParam.header.format = %u in UnloadMessageReply", unsigned(wire));
        STREAM_ASSERT(false, "false");
        return VR_OK;
    }
    // The scalar cases do not check each read; a message that ended early is reported here for all
    // of them.
    return HasOverrun() ? VR_READ_FAILED : VR_OK;
}
