#pragma once
// The client's operations on parameter value records: filling and reading them by format, deleting them,
// and the small constructors and typed getters.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ResultCodes.h"
#include "vomutil/DskParam.h"
#include "vomutil/ParamValues.h"

class VornString;

// A record for a received value on the private heap: a large one for the formats that need it, a small
// one otherwise, zeroed. Null (after the assertion "pDsk != NULL") when the heap has no room.
DskParam* AllocateDskParam(uint16_t format);

// Releases the value object of formats 5, 25, 33 and 54, deletes the non-null elements of a list, then
// frees the record on the private heap (keep 0) or leaves it with format 0 (keep set). A record on the
// stack or inside another is deleted with keep set.
void DeleteDskParam(DskParam* record, int keep);

// A null text counts as empty. By the target's format: 25 and 5 replace the text, 4 takes its length,
// 1 and 14 copy it into the caller's buffer (14 only when text and nul fit the capacity in its length
// field, else VR_BUFFER_TOO_SMALL and nothing is written), 0 becomes a platform string, a list with no
// elements fills the record of its first slot; anything else answers VR_WRONG_PARAM_TYPE.
VRESULT SetParamString(DskParam* record, const char* text);
// By format: 33 and 5 replace the bytes, 4 takes the length, 34 copies into the caller's buffer within
// the capacity in its length field and sets the length, 0 becomes a platform binary, a list fills the
// record of its first slot; anything else answers VR_WRONG_PARAM_TYPE.
VRESULT SetParamBinary(DskParam* record, const void* data, uint32_t length);

// The text of a record (index 0) or of a list's element at a 0-based index; null for other formats.
// A record of format 5 answers itself.
char* GetParamString(DskParam* record, uint32_t index);
// The bytes of a record, or of a list's first element, and their length; null (length 0) for formats
// without bytes, and null with the length left alone for a list without elements.
void* GetParamBinary(DskParam* record, uint32_t* length);

// Converts the nul-terminated UTF-8 text at the cursor into the local code page into result and moves the
// cursor past the nul. Answers the conversion's result (result then empty), or VR_UNTERMINATED_TEXT
// without moving the cursor when no nul lies before end.
VRESULT ReadConvertedString(const uint8_t*& cursor, const uint8_t* end, VornString& result);

// Constructors: each sets the format, the usage mode and the body, and answers 0.
inline VRESULT MakeParamInteger(DskParam* record, uint32_t value, uint8_t mode = DSK_MODE_INPUT)
{
    record->header = {DSK_FMT_INTEGER, mode, 0};
    record->body.integer = value;
    return VR_OK;
}

inline VRESULT MakeParamBoolean(DskParam* record, bool value, uint8_t mode = DSK_MODE_INPUT)
{
    record->header = {DSK_FMT_BOOLEAN, mode, 0};
    record->body.boolean = value ? 1 : 0;
    return VR_OK;
}

inline VRESULT MakeParamText(DskParam* record, char* text, uint8_t mode = DSK_MODE_INPUT)
{
    record->header = {DSKCSTRING, mode, 0};
    record->body.cstring = text;
    return VR_OK;
}

// Points at a constant empty text, which callers read and never write.
VRESULT MakeParamEmptyText(DskParam* record, uint8_t mode = DSK_MODE_INPUT);

inline VRESULT MakeParamInt64(DskParam* record, uint64_t value, uint8_t mode = DSK_MODE_INPUT)
{
    record->header = {DSK_FMT_INT64_42, mode, 0};
    record->body.int64 = value;
    return VR_OK;
}

// Copies the eight bytes of a reference into the server's picture cache.
inline VRESULT MakeParamPictureRef(DskParam* record, const DskWordPair& reference, uint8_t mode = DSK_MODE_INPUT)
{
    record->header = {DSK_FMT_PICTURE_REF, mode, 0};
    record->body.pair = reference;
    return VR_OK;
}

inline VRESULT MakeParamBinaryBlock(DskParam* record, void* data, uint32_t length, uint8_t mode = DSK_MODE_INPUT)
{
    record->header = {DSKBINARYBLOCKPOINTER, mode, 0};
    record->body.binaryBlockPtr = {data, 0, length, length};
    return VR_OK;
}

// VOMUTIL_OWN_MEMORY_SPACE stands for this process's own memory space.
inline VRESULT MakeParamCallback(DskParam* record, uint64_t value, uint32_t memorySpaceId,
                                 uint8_t mode = DSK_MODE_INPUT)
{
    record->header = {DSK_FMT_CALLBACK_REF, mode, 0};
    record->body.callback = {value, memorySpaceId == VOMUTIL_OWN_MEMORY_SPACE ? vomutilMemorySpaceId() : memorySpaceId};
    return VR_OK;
}

// Lists need a large record. Stores the element in slot n (0-based) and sets the count to n; a slot
// beyond the list's room answers VR_WRONG_PARAM_TYPE and changes nothing.
inline VRESULT MakeParamListElement(DskParam* record, uint32_t n, DskParam* element, uint8_t mode = DSK_MODE_INPUT)
{
    if (n >= DSK_MAX_LIST_ITEMS)
        return VR_WRONG_PARAM_TYPE;
    record->header = {DSKPARAMLIST, mode, 0};
    record->body.list.items[n] = element;
    record->body.list.count = static_cast<uint16_t>(n);
    return VR_OK;
}

inline VRESULT MakeParamList2(DskParam* record, DskParam* first, DskParam* second, uint8_t mode = DSK_MODE_INPUT)
{
    record->header = {DSKPARAMLIST, mode, 0};
    record->body.list.count = 2;
    record->body.list.items[0] = first;
    record->body.list.items[1] = second;
    return VR_OK;
}

// Typed getters: VR_FORMAT_MISMATCH for another format.
inline VRESULT GetParamTextPointer(const DskParam* record, char** text)
{
    if (record->header.format != DSKCSTRING)
        return VR_FORMAT_MISMATCH;
    *text = record->body.cstring;
    return VR_OK;
}

// A block's offset is set when it is neither 0 nor all ones: its bytes then begin that far into its buffer.
inline bool BlockOffsetIsSet(uint32_t offset)
{
    return offset != 0 && offset != 0xFFFFFFFF;
}

// A block whose offset is set has no plain buffer pointer: VR_BLOCK_OFFSET.
inline VRESULT GetParamCharBlock(const DskParam* record, char** buffer)
{
    if (record->header.format != DSK_FMT_CHAR_BLOCK)
        return VR_FORMAT_MISMATCH;
    if (BlockOffsetIsSet(record->body.charBlockPtr.offset))
        return VR_BLOCK_OFFSET;
    *buffer = record->body.charBlockPtr.buffer;
    return VR_OK;
}

inline VRESULT GetParamBlockBuffer(const DskParam* record, void** buffer)
{
    if (record->header.format != DSKBINARYBLOCKPOINTER)
        return VR_FORMAT_MISMATCH;
    if (BlockOffsetIsSet(record->body.binaryBlockPtr.offset))
        return VR_BLOCK_OFFSET;
    *buffer = record->body.binaryBlockPtr.buffer;
    return VR_OK;
}

// The inline characters, nul-terminated at their length (cut to the room of the record).
VRESULT GetParamInlineChars(DskParam* record, char** text, uint16_t* length);

// The integer of a format-4 record as decimal text ("%d"); VR_FORMAT_MISMATCH for another format.
inline VRESULT FormatParamInteger(const DskParam* record, char* buffer, std::size_t capacity)
{
    if (record->header.format != DSK_FMT_INTEGER)
        return VR_FORMAT_MISMATCH;
    std::snprintf(buffer, capacity, "%d", static_cast<int>(record->body.integer));
    return VR_OK;
}
