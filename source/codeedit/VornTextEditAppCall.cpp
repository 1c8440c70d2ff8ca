/*
 * Answers the editor requests that concern the whole application and no single editor. Each
 * request is checked item by item, its values are packed into a block of 64-bit slots, and the
 * block goes to the editing library through one shared call. Requests that set something hand back
 * the library's integer, while those that ask for a text let FetchLibraryText drive the call and
 * share the exit at the end. The library must load before any of this happens, and a failed check
 * returns before the library is called.
 */
#include "codeedit/VornTextEditAppCall.h"

#include <cstring>
#include <string>

#include "VornTextEditText.h"
#include "applic/RequestValues.h"
#include "codeedit/VornTextEditLibrary.h"
#include "general/ResultCodes.h"
#include "general/protocol/Requests.h"
#include "vomutil/DskParam.h"
#include "vrnedit/VrnEditRequests.h"

namespace {

// Only the pointer goes into the slot, so the text has to outlive the library call that reads it.
uint64_t Address(const char* text)
{
    return reinterpret_cast<uintptr_t>(text);
}

// The offset counts bytes, not slots, so two 32-bit values can share one slot: offsets 8 and 12
// are the two halves of block[1].
void Put32(uint64_t* block, size_t offset, int32_t value)
{
    std::memcpy(reinterpret_cast<char*>(block) + offset, &value, sizeof value);
}

// Items of a list of exactly count values; 15617 for no list, 15613 for another count.
uint32_t CheckList(DskParam* value, uint32_t count)
{
    if (!value || value->header.format != DSKPARAMLIST)
        return VR_VTE_NO_LIST;
    return CommandValueCount(value) == count ? VR_OK : VR_VTE_ITEM_COUNT;
}

// Both bounds are inclusive. The value is stored before it is compared, so after
// VR_VTE_OUT_OF_RANGE the result still holds the refused number.
uint32_t Integer(DskParam* value, uint32_t n, int32_t minimum, int32_t maximum, int32_t* result)
{
    if (CommandInteger(value, n, result) != VR_OK)
        return VR_VTE_WRONG_ITEM;
    return (*result < minimum || *result > maximum) ? VR_VTE_OUT_OF_RANGE : VR_OK;
}

uint32_t AppCall(uint32_t request, uint32_t wParam, uint64_t* block, int32_t* result)
{
    return ScintillaLibrary().appCall(VRNEDIT_VERSION, request, wParam, block, result);
}

} // namespace

uint32_t VornTextEditApplicationCall(uint32_t command, uint32_t option, DskParam* value, DskParam* out)
{
    (void)option;
    if (command < ServerRequest::DoVteKeywordListGroup || command > ServerRequest::UpdateVteAppSettings)
        return VR_VTE_UNKNOWN_REQUEST;
    // Without the library the answer is still VR_OK. The two requests with an integer result carry
    // the missing library in that value, and the text requests leave out as it was.
    if (LoadScintillaIface() != 1) {
        if (command == ServerRequest::DoVteKeywordListGroup || command == ServerRequest::UpdateVteAppSettings)
            SetOutInteger(out, static_cast<int32_t>(VR_VTE_LIBRARY_MISSING));
        return VR_OK;
    }
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    int32_t result = 0;
    std::string text;
    uint32_t answer = VR_OK;
    switch (command) {
    case ServerRequest::DoVteKeywordListGroup: {  // group, language, list, words
        int32_t group = 0;
        int32_t list = 0;
        // The count is checked first, so items 0 to 3 exist for the reads below. The || stops at
        // the first failure, and answer then holds that check's code.
        if ((answer = CheckList(value, 4)) != VR_OK || (answer = Integer(value, 0, 1, INT32_MAX, &group)) != VR_OK)
            return answer;
        const char* language = CommandText(value, 1);
        if (!language)
            return VR_VTE_WRONG_ITEM;
        // An empty language is a value out of range, while an item that gives no text is a wrong
        // item. The word list below may be empty.
        if (!*language)
            return VR_VTE_OUT_OF_RANGE;
        if ((answer = Integer(value, 2, 0, INT32_MAX, &list)) != VR_OK)
            return answer;
        const char* words = CommandText(value, 3);
        if (!words)
            return VR_VTE_WRONG_ITEM;
        block[0] = static_cast<uint32_t>(group);
        block[1] = Address(language);
        block[2] = static_cast<uint32_t>(list);
        block[3] = Address(words);
        answer = AppCall(VE_KEYWORD_GROUP, 0, block, &result);
        // The integer is set even when the call failed; it is 0 unless the library wrote another
        // value.
        SetOutInteger(out, result);
        return answer;
    }
    case ServerRequest::GetVteKeywordListGroup: {  // language, list 0-9
        int32_t list = 0;
        if ((answer = CheckList(value, 2)) != VR_OK)
            return answer;
        const char* language = CommandText(value, 0);
        if (!language)
            return VR_VTE_WRONG_ITEM;
        if ((answer = Integer(value, 1, 0, 9, &list)) != VR_OK)
            return answer;
        answer = FetchLibraryText(
            [&](char* buffer, int32_t size, int32_t* length) {
                // The block is built anew in each call, because the buffer and size come from
                // FetchLibraryText and the length goes straight to its pointer.
                uint64_t ask[VRNEDIT_BLOCK_SLOTS] = {Address(language)};
                Put32(ask, 8, list);
                Put32(ask, 12, size);
                ask[2] = Address(buffer);
                return AppCall(VE_GET_KEYWORD_GROUP, 0, ask, length);
            },
            text);
        break;
    }
    case ServerRequest::GetVteGlobalSettings:
        answer = FetchLibraryText(
            [&](char* buffer, int32_t size, int32_t* length) {
                uint64_t ask[VRNEDIT_BLOCK_SLOTS] = {Address(buffer)};
                // The size travels in wParam here, not in the block, and is 0 whenever there is no
                // buffer.
                return AppCall(VE_GET_GLOBAL_SETTINGS, buffer ? static_cast<uint32_t>(size) : 0, ask, length);
            },
            text);
        break;
    case ServerRequest::GetVteOneSetting: {
        // Unlike the keyword requests, a wrong count or a missing name is answered as out of
        // range.
        if (CommandValueCount(value) != 1)
            return VR_VTE_OUT_OF_RANGE;
        const char* name = CommandText(value, 0);
        if (!name)
            return VR_VTE_OUT_OF_RANGE;
        answer = FetchLibraryText(
            [&](char* buffer, int32_t size, int32_t* length) {
                uint64_t ask[VRNEDIT_BLOCK_SLOTS] = {Address(name)};
                Put32(ask, 8, size);
                ask[2] = Address(buffer);
                return AppCall(VE_GET_ONE_SETTING, 0, ask, length);
            },
            text);
        break;
    }
    default: {  // updateVteAppSettings
        // A request without values, or with a first item that gives no text, still reaches the
        // library, with an empty settings text.
        const char* settings = CommandValueCount(value) > 0 ? CommandText(value, 0) : "";
        block[0] = Address(settings ? settings : "");
        answer = AppCall(VE_UPDATE_SETTINGS, 0, block, &result);
        SetOutInteger(out, result);
        return answer;
    }
    }
    // The text requests meet here. A failed fetch leaves out untouched.
    if (answer != VR_OK)
        return answer;
    return SetOutText(out, text.c_str());
}
