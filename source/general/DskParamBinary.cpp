/*
 * Writes bytes into a parameter record and reads them back, whatever form the record has. The
 * format in the header picks the path: value objects are reached through their accessor function,
 * blocks through their buffer, and a record with no content yet gets a new binary value. A list
 * stands for its first element, and a list inside a list is refused. Reading hands out a pointer
 * and a length; no bytes are copied here.
 */
#include "general/DskParamOps.h"

#include <cstring>

namespace {

uint32_t callValue(DskParam* record, uint8_t op, void* arg1, void* arg2)
{
    const DskValueObject& value = record->body.value;
    if (value.accessor == nullptr)
        return VR_WRONG_PARAM_TYPE;
    return value.accessor(op, value.context, arg1, arg2);
}

// Where the bytes of a block start: a block whose offset is set holds them that far into its buffer (a
// reply that took the whole message over). A block read from a request never has one.
void* blockData(const DskBinaryBlock& block)
{
    if (block.buffer == nullptr || !BlockOffsetIsSet(block.offset))
        return block.buffer;
    return static_cast<uint8_t*>(block.buffer) + block.offset;
}

} // namespace

VRESULT SetParamBinary(DskParam* record, const void* data, uint32_t length)
{
    if (record == nullptr || (data == nullptr && length != 0))
        return VR_WRONG_PARAM_TYPE;
    if (record->header.format == DSKPARAMLIST) {
        record = record->body.list.items[0];
        if (record == nullptr || record->header.format == DSKPARAMLIST)
            return VR_WRONG_PARAM_TYPE;
    }
    switch (record->header.format) {
    case DSK_FMT_VORN_BINARY:
    case DSK_FMT_ANY:
        // The accessor's answer goes back to the caller: a value that refused the bytes is a failure.
        return callValue(record, DSKOP_SET_DATA, &data, &length);
    // Only the byte count is kept: 12 bytes of data leave the number 12 in the record.
    case DSK_FMT_INTEGER:
        record->body.integer = length;
        return VR_OK;
    case DSKBINARYBLOCKPOINTER: {
        DskBinaryBlock& block = record->body.binaryBlockPtr;
        if (block.buffer == nullptr)
            return VR_WRONG_PARAM_TYPE;
        if (length > block.length)
            return VR_BUFFER_TOO_SMALL;
        // A length of 0 may come with null data, which memcpy must not be given.
        if (length != 0)
            std::memcpy(blockData(block), data, length);
        block.length = length;
        return VR_OK;
    }
    case DSK_FMT_NONE:
        return paramCreateVornBinary(record, data, length, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
    default:
        return VR_WRONG_PARAM_TYPE;
    }
}

void* GetParamBinary(DskParam* record, uint32_t* length)
{
    uint32_t ignored = 0;
    if (length == nullptr)
        length = &ignored;
    if (record == nullptr) {
        *length = 0;
        return nullptr;
    }
    if (record->header.format == DSKPARAMLIST) {
        if (record->body.list.count == 0)
            return nullptr;
        record = record->body.list.items[0];
        if (record == nullptr || record->header.format == DSKPARAMLIST) {
            *length = 0;
            return nullptr;
        }
    }
    switch (record->header.format) {
    case DSK_FMT_VORN_BINARY: {
        void* data = nullptr;
        uint32_t size = 0;
        // Length and pointer come from two separate calls. Both must answer VR_OK, otherwise the
        // caller gets null and 0 rather than one without the other.
        if (callValue(record, DSKOP_GET_DATA_LENGTH, nullptr, &size) != VR_OK ||
            callValue(record, DSKOP_GET_DATA, &data, nullptr) != VR_OK) {
            *length = 0;
            return nullptr;
        }
        *length = size;
        return data;
    }
    case DSKBINARYBLOCKPOINTER:
        *length = record->body.binaryBlockPtr.length;
        return blockData(record->body.binaryBlockPtr);
    case DSK_FMT_INLINE_STRING: {
        // The result needs no check because the format was just tested; the 16-bit size is widened
        // for the caller.
        char* text = nullptr;
        uint16_t size = 0;
        GetParamInlineChars(record, &text, &size);
        *length = size;
        return text;
    }
    // Such a record is handed back itself with length 0, so the caller must not read the pointer
    // as plain bytes.
    case DSK_FMT_ANY:
        *length = 0;
        return record;
    default:
        *length = 0;
        return nullptr;
    }
}
