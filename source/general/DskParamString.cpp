/*
 * Stores texts in parameter records and reads them back, and converts texts from a received byte
 * range to the local code page. As with binary data, the header's format decides the path: an
 * accessor call for value objects, a copy for caller buffers and character blocks. Readers get a
 * pointer, not a copy, so it is good only as long as the storage behind it. One shared empty text
 * serves many records and is recognised by its address, which is why writers compare against it
 * before copying.
 */
#include "general/DskParamOps.h"

#include "sys/build.h"
#include "vomos/CodePage.h"
#include "vomos/VornString.h"

#include <cstring>

namespace {

// Shared by every record made with MakeParamEmptyText; nothing may be copied into it.
char g_emptyText[1] = {'\0'};

// Calls the record's value object; a record without one answers VR_WRONG_PARAM_TYPE.
uint32_t callValue(DskParam* record, uint8_t op, void* arg1, void* arg2)
{
    const DskValueObject& value = record->body.value;
    if (value.accessor == nullptr)
        return VR_WRONG_PARAM_TYPE;
    return value.accessor(op, value.context, arg1, arg2);
}

uint32_t replaceText(DskParam* record, const char* text, uint32_t length)
{
    // The accessor is given the addresses of the pointer and the length, not their values.
    return callValue(record, DSKOP_SET_TEXT, &text, &length);
}

// Copies a text with its nul into a character block when both fit its capacity.
VRESULT copyIntoCharBlock(DskCharBlock& block, const char* text, uint32_t length)
{
    // The sum is made in 64 bits because a length of 0xFFFFFFFF plus 1 would wrap to 0 in 32 bits
    // and pass the test. The nul counts towards the capacity: a block of 8 takes 7 characters, and
    // 8 are refused.
    if (block.buffer == g_emptyText || uint64_t{length} + 1 > block.length)
        return VR_BUFFER_TOO_SMALL;
    std::memcpy(block.buffer, text, std::size_t{length} + 1);
    return VR_OK;
}

} // namespace

VRESULT MakeParamEmptyText(DskParam* record, uint8_t mode)
{
    return MakeParamText(record, g_emptyText, mode);
}

VRESULT SetParamString(DskParam* record, const char* text)
{
    if (record == nullptr)
        return VR_WRONG_PARAM_TYPE;
    if (text == nullptr)
        text = "";
    if (record->header.format == DSKPARAMLIST) {
        if (record->body.list.count != 0 || record->body.list.items[0] == nullptr)
            return VR_WRONG_PARAM_TYPE;
        record = record->body.list.items[0];
        if (record->header.format == DSKPARAMLIST)
            return VR_WRONG_PARAM_TYPE;
    }
    const uint32_t length = vornNarrow<uint32_t>(std::strlen(text));
    switch (record->header.format) {
    case DSKVORNSTRING:
    case DSK_FMT_ANY:
        return replaceText(record, text, length);
    // An integer record takes the text's length, not its value: "250" stores 3.
    case DSK_FMT_INTEGER:
        record->body.integer = length;
        return VR_OK;
    case DSKCSTRING:
        // The caller's buffer has no capacity on record; it must hold the text.
        if (record->body.cstring == nullptr)
            return VR_WRONG_PARAM_TYPE;
        // The shared text already is the empty string, so setting an empty one succeeds without a
        // write; anything longer has no room.
        if (record->body.cstring == g_emptyText)
            return length == 0 ? VR_OK : VR_BUFFER_TOO_SMALL;
        std::memcpy(record->body.cstring, text, std::size_t{length} + 1);
        return VR_OK;
    case DSK_FMT_CHAR_BLOCK:
        if (record->body.charBlockPtr.buffer == nullptr)
            return VR_WRONG_PARAM_TYPE;
        return copyIntoCharBlock(record->body.charBlockPtr, text, length);
    case DSK_FMT_NONE:
        return paramCreateVornString(record, text, length, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
    default:
        return VR_WRONG_PARAM_TYPE;
    }
}

// Unlike SetParamString, this does not look into lists and has no format that it refuses: where
// there is no buffer to copy into, the record is turned into a DSKCSTRING. In that case only the
// pointer is stored, so the text must outlive the record's use of it.
uint32_t DskParam::SetString(const char* text)
{
    if (text == nullptr)
        text = "";
    const uint32_t length = vornNarrow<uint32_t>(std::strlen(text));
    switch (header.format) {
    case DSKVORNSTRING:
    case DSK_FMT_ANY:
        return replaceText(this, text, length);
    case DSKCSTRING:
        if (body.cstring != nullptr && body.cstring != g_emptyText) {
            std::memcpy(body.cstring, text, std::size_t{length} + 1);
            return VR_OK;
        }
        break;
    case DSK_FMT_CHAR_BLOCK:
        if (body.charBlockPtr.buffer != nullptr) {
            const VRESULT result = copyIntoCharBlock(body.charBlockPtr, text, length);
            if (result == VR_OK)
                body.charBlockPtr.length = length;
            return result;
        }
        break;
    default:
        break;
    }
    // Any other record now points at the caller's text as an output value.
    header = {DSKCSTRING, DSK_MODE_OUTPUT, 0};
    body.cstring = const_cast<char*>(text);
    return VR_OK;
}

char* GetParamString(DskParam* record, uint32_t index)
{
    if (record == nullptr)
        return nullptr;
    if (record->header.format == DSKPARAMLIST) {
        const uint32_t count = record->body.list.count;
        // The count comes from the record and may exceed the array, so both limits apply: a count
        // of 3 allows indexes 0 to 2, and no count allows an index of DSK_MAX_LIST_ITEMS or more.
        if (index >= count || index >= DSK_MAX_LIST_ITEMS)
            return nullptr;
        record = record->body.list.items[index];
        if (record == nullptr || record->header.format == DSKPARAMLIST)
            return nullptr;
    } else if (index != 0) {
        return nullptr;
    }
    switch (record->header.format) {
    case DSKVORNSTRING: {
        char* text = nullptr;
        return callValue(record, DSKOP_GET_TEXT, &text, nullptr) == VR_OK ? text : nullptr;
    }
    case DSKCSTRING:
        return record->body.cstring;
    case DSK_FMT_CHAR_BLOCK:
        return record->body.charBlockPtr.buffer;
    case DSK_FMT_INLINE_STRING: {
        char* text = nullptr;
        uint16_t length = 0;
        GetParamInlineChars(record, &text, &length);
        return text;
    }
    case DSK_FMT_ANY:
        return reinterpret_cast<char*>(record);
    default:
        return nullptr;
    }
}

// Hands out a pointer into the record itself, so the text is gone when the record is. The record
// and both output pointers must not be null.
VRESULT GetParamInlineChars(DskParam* record, char** text, uint16_t* length)
{
    if (record->header.format != DSK_FMT_INLINE_STRING)
        return VR_FORMAT_MISMATCH;
    DskInlineString& inlineString = record->body.inlineString;
    // An excessive length is corrected in the record too, so later readers see the same value. The
    // nul is written at that index, which takes one place beyond the DSK_MAX_INLINE_CHARS
    // characters.
    if (inlineString.length > DSK_MAX_INLINE_CHARS)
        inlineString.length = DSK_MAX_INLINE_CHARS;
    inlineString.text[inlineString.length] = '\0';
    *text = inlineString.text;
    *length = inlineString.length;
    return VR_OK;
}

VRESULT ReadConvertedString(const uint8_t*& cursor, const uint8_t* end, VornString& result)
{
    result.clear();
    if (cursor == nullptr || end <= cursor)
        return VR_UNTERMINATED_TEXT;
    const std::size_t available = static_cast<std::size_t>(end - cursor);
    const void* nul = std::memchr(cursor, 0, available);
    if (nul == nullptr)
        return VR_UNTERMINATED_TEXT;
    const std::size_t length = static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - cursor);
    const uint8_t* text = cursor;
    // The cursor moves past the nul before anything else can fail, so the caller can go on with
    // the next field even if this text was not converted. The bytes 41 C3 A9 00 have length 3 and
    // move it by 4. Without a nul in range it stays where it was.
    cursor += length + 1;
    // UTF-8 never takes fewer bytes than Windows-1252, so the text's length is room enough.
    if (!result.resize(length))
        return VR_OUT_OF_MEMORY;
    std::size_t converted = 0;
    const uint32_t answer =
        intlConvertString(INTL_UTF8, text, length, INTL_LOCAL_CODE_PAGE, result.data(), length, &converted);
    // Those 3 bytes become 2 characters in Windows-1252, so the surplus is cut off. A failed
    // conversion leaves an empty result, not half a text.
    result.cut(answer == INTL_OK ? converted : 0);
    return answer;
}
