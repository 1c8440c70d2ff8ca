/*
 * Keeps variable-length texts and byte blocks in heap objects that parameter records point to.
 * Creating a value allocates the object and stores its address in the record together with the
 * accessor function; reads and changes then go through that accessor by operation code, and
 * deleting through the record frees the object. The accessor takes either the object or the record
 * holding it as its context. Throughout, the data ends with a nul beyond the counted length, and
 * the length stays within the maximum when there is one.
 */
#include "vomutil/ParamValues.h"

#include "vomos/XHeap.h"

#include <cstring>
#include <unistd.h>

namespace {

// Marks the start of a value object. Its low 16 bits exceed every format code, so a record's header can
// never read as it: that is how the accessor tells a value object from the record holding one.
constexpr uint32_t kValueMagic = 0x564F4D55;

struct ValueObject {
    // First member on purpose: resolve reads the first four bytes of whatever it is given. Release
    // sets it to 0.
    uint32_t magic;
    uint32_t length;     // bytes held, not counting the nul after them
    uint32_t maxLength;  // DSK_NO_MAXIMUM: none
    uint32_t charCount;  // second count of UTF-8 values, as the creator gave it
    char* data;          // length + 1 bytes on the default heap
};

// Passed with length 0, so its byte is never copied; create writes the closing nul itself.
char g_emptyText[1] = {'\0'};

bool isValueFormat(uint16_t format)
{
    return format == DSK_FMT_ANY || format == DSKVORNSTRING || format == DSK_FMT_VORN_BINARY ||
           format == DSK_FMT_VORN_STRING_UTF8;
}

ValueObject* objectOfRecord(const DskParam* record)
{
    if (record == nullptr || !isValueFormat(record->header.format))
        return nullptr;
    // The context is followed only after the format and the accessor both match, as only then is
    // it known to be an address that create stored.
    if (record->body.value.accessor != vomutilValueAccessor || record->body.value.context == nullptr)
        return nullptr;
    auto* object = static_cast<ValueObject*>(record->body.value.context);
    return object->magic == kValueMagic ? object : nullptr;
}

ValueObject* resolve(void* context)
{
    if (context == nullptr)
        return nullptr;
    // Copied out as raw bytes because it is not yet known which of the two types the context
    // points to. At least four bytes must be readable there.
    uint32_t lead;
    std::memcpy(&lead, context, sizeof lead);
    if (lead == kValueMagic)
        return static_cast<ValueObject*>(context);
    return objectOfRecord(static_cast<const DskParam*>(context));
}

// Replaces the bytes; on failure the value keeps what it held.
uint32_t replace(ValueObject* object, const void* bytes, uint32_t length)
{
    if (bytes == nullptr && length != 0)
        return VOMUTIL_BAD_PARAMETER;
    if (object->maxLength != DSK_NO_MAXIMUM && length > object->maxLength)
        return VOMUTIL_TOO_LONG;
    // The sum is made in size_t, so the largest 32-bit length does not wrap to an allocation of 0
    // bytes where size_t is wider.
    char* fresh = static_cast<char*>(vosDefaultHeap().alloc(std::size_t{length} + 1));
    if (fresh == nullptr)
        return VOMUTIL_NO_MEMORY;
    if (length != 0)
        std::memcpy(fresh, bytes, length);
    fresh[length] = '\0';
    // The old block goes only after the copy, so the new bytes may come from this value's own
    // data. Pointers handed out earlier end here.
    vosDefaultHeap().free(object->data);
    object->data = fresh;
    object->length = length;
    return 0;
}

// A longer length is filled with nul bytes, within the maximum.
uint32_t setLength(ValueObject* object, uint32_t length)
{
    // Cutting works in place and needs no memory. From 10 bytes to 4, only data[4] is overwritten;
    // growing to 8 later copies 4 bytes into a zeroed block, so the old tail does not come back.
    if (length <= object->length) {
        object->length = length;
        object->data[length] = '\0';
        return 0;
    }
    if (object->maxLength != DSK_NO_MAXIMUM && length > object->maxLength)
        return VOMUTIL_TOO_LONG;
    char* grown = static_cast<char*>(vosDefaultHeap().allocZeroed(std::size_t{length} + 1));
    if (grown == nullptr)
        return VOMUTIL_NO_MEMORY;
    std::memcpy(grown, object->data, object->length);
    vosDefaultHeap().free(object->data);
    object->data = grown;
    object->length = length;
    return 0;
}

uint32_t setMaximum(ValueObject* object, uint32_t maxLength)
{
    // A maximum below the present length is refused rather than cutting the data: with 10 bytes
    // held, 8 fails and 10 is accepted.
    if (maxLength != DSK_NO_MAXIMUM && object->length > maxLength)
        return VOMUTIL_TOO_LONG;
    object->maxLength = maxLength;
    return 0;
}

// The argument arrives as a bare pointer, so the caller names T, and the address must really hold
// a T.
template <typename T>
bool put(void* out, T value)
{
    if (out == nullptr)
        return false;
    *static_cast<T*>(out) = value;
    return true;
}

template <typename T>
bool take(const void* in, T* value)
{
    if (in == nullptr)
        return false;
    *value = *static_cast<const T*>(in);
    return true;
}

// Whatever the record held before is overwritten without being released, so delete an old value
// first.
uint32_t create(DskParam* record, uint16_t format, const void* bytes, uint32_t length, uint32_t maxLength,
                uint32_t charCount)
{
    if (record == nullptr || (bytes == nullptr && length != 0))
        return VOMUTIL_BAD_PARAMETER;
    if (maxLength != DSK_NO_MAXIMUM && length > maxLength)
        return VOMUTIL_TOO_LONG;
    auto* object = static_cast<ValueObject*>(vosDefaultHeap().allocZeroed(sizeof(ValueObject)));
    char* data = static_cast<char*>(vosDefaultHeap().alloc(std::size_t{length} + 1));
    if (object == nullptr || data == nullptr) {
        vosDefaultHeap().free(object);
        vosDefaultHeap().free(data);
        return VOMUTIL_NO_MEMORY;
    }
    if (length != 0)
        std::memcpy(data, bytes, length);
    data[length] = '\0';
    *object = ValueObject{kValueMagic, length, maxLength, charCount, data};
    // The record is touched only from here on, when nothing can fail any more; after an error it
    // still holds what it held.
    record->header.format = format;
    record->header.reserved = 0;
    record->body.value.accessor = vomutilValueAccessor;
    record->body.value.context = object;
    return 0;
}

uint32_t release(DskParam* record, int keep)
{
    ValueObject* object = objectOfRecord(record);
    if (object == nullptr)
        return VOMUTIL_BAD_PARAMETER;
    object->magic = 0;
    vosDefaultHeap().free(object->data);
    vosDefaultHeap().free(object);
    // With the accessor gone, a second delete of this record fails in objectOfRecord instead of
    // freeing twice.
    record->body.value.accessor = nullptr;
    record->body.value.context = nullptr;
    // A non-zero keep marks the record as holding nothing; with 0 the format code stays as it was.
    if (keep)
        record->header.format = DSK_FMT_NONE;
    return 0;
}

} // namespace

uint32_t vomutilValueAccessor(uint8_t op, void* context, void* arg1, void* arg2)
{
    ValueObject* object = resolve(context);
    if (object == nullptr)
        return VOMUTIL_BAD_PARAMETER;
    switch (op) {
    case DSKOP_GET_TEXT:
        // Gives the address of the object's own buffer, not a copy. It holds until the value is
        // next set, lengthened or deleted.
        return put<char*>(arg1, object->data) ? 0 : VOMUTIL_BAD_PARAMETER;
    case DSKOP_GET_DATA:
        return put<void*>(arg1, object->data) ? 0 : VOMUTIL_BAD_PARAMETER;
    case DSKOP_GET_LENGTH:
    case DSKOP_GET_DATA_LENGTH:
        return put<uint32_t>(arg2, object->length) ? 0 : VOMUTIL_BAD_PARAMETER;
    case DSKOP_GET_MAX_LENGTH:
    case DSKOP_GET_MAX_DATA:
        return put<uint32_t>(arg2, object->maxLength) ? 0 : VOMUTIL_BAD_PARAMETER;
    case DSKOP_SET_TEXT:
    case DSKOP_SET_DATA: {
        const void* bytes = nullptr;
        uint32_t length = 0;
        // Both arguments are addresses: arg1 of a pointer to the bytes, arg2 of their length.
        if (!take<const void*>(arg1, &bytes) || !take<uint32_t>(arg2, &length))
            return VOMUTIL_BAD_PARAMETER;
        return replace(object, bytes, length);
    }
    case DSKOP_SET_LENGTH: {
        uint32_t length = 0;
        return take<uint32_t>(arg2, &length) ? setLength(object, length) : VOMUTIL_BAD_PARAMETER;
    }
    case DSKOP_SET_MAX_DATA: {
        uint32_t maxLength = 0;
        return take<uint32_t>(arg2, &maxLength) ? setMaximum(object, maxLength) : VOMUTIL_BAD_PARAMETER;
    }
    case DSKOP_GET_UTF8:
        return put<DskUtf8Text>(arg1, DskUtf8Text{object->data, object->length, object->charCount,
                                                   object->maxLength}) ? 0 : VOMUTIL_BAD_PARAMETER;
    case DSKOP_SET_UTF8: {
        DskUtf8Text text{};
        if (!take<DskUtf8Text>(arg1, &text))
            return VOMUTIL_BAD_PARAMETER;
        const uint32_t result = replace(object, text.data, text.length);
        // The count changes only once the bytes are in, so a refused text leaves the old bytes
        // with their old count.
        if (result == 0)
            object->charCount = text.charCount;
        return result;
    }
    default:
        return VOMUTIL_BAD_OPERATION;
    }
}

uint32_t paramCreateVornString(DskParam* record, const char* text, uint32_t length, uint32_t maxLength,
                               uint32_t /*flags*/)
{
    return create(record, DSKVORNSTRING, text, length, maxLength, 0);
}

uint32_t paramCreateVornBinary(DskParam* record, const void* data, uint32_t length, uint32_t maxLength,
                               uint32_t /*flags*/)
{
    return create(record, DSK_FMT_VORN_BINARY, data, length, maxLength, 0);
}

uint32_t paramCreateVornStringUtf8(DskParam* record, const DskUtf8Text* descriptor, uint32_t maxLength,
                                   uint32_t /*flags*/)
{
    // A null data pointer counts as empty here whatever the length says, while create would refuse
    // it with a non-zero length.
    if (descriptor == nullptr || descriptor->data == nullptr || descriptor->length == 0)
        return create(record, DSK_FMT_VORN_STRING_UTF8, g_emptyText, 0, maxLength, 0);
    return create(record, DSK_FMT_VORN_STRING_UTF8, descriptor->data, descriptor->length, maxLength,
                  descriptor->charCount);
}

// Starts empty and without a maximum; the content comes later through the accessor.
uint32_t paramCreateVornAny(DskParam* record, uint32_t /*flags*/, void* /*moduleHandle*/)
{
    return create(record, DSK_FMT_ANY, g_emptyText, 0, DSK_NO_MAXIMUM, 0);
}

// The four delete functions do the same work: release accepts a value object under any of the four
// formats.
uint32_t paramDeleteVornAny(DskParam* record, int keep)
{
    return release(record, keep);
}

uint32_t paramDeleteVornString(DskParam* record, int keep)
{
    return release(record, keep);
}

uint32_t paramDeleteVornBinary(DskParam* record, int keep)
{
    return release(record, keep);
}

uint32_t paramDeleteVornStringUtf8(DskParam* record, int keep)
{
    return release(record, keep);
}

bool vomutilHoldsValueObject(const DskParam* record)
{
    return objectOfRecord(record) != nullptr;
}

uint32_t vomutilMemorySpaceId()
{
    // Read at the first call and kept, so later calls give the same number.
    static const uint32_t id = static_cast<uint32_t>(getpid());
    return id;
}
