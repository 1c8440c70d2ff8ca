// The code editor's methods that ask the library for texts and values, move the caret, record keys and
// keep clip buffers.
#include "codeedit/CVornTextEdit.h"

#include <algorithm>
#include <new>
#include <string>

#include "VornTextEditMethodItems.h"
#include "VornTextEditText.h"
#include "general/protocol/Methods.h"
#include "guiObjects/ScreenServices.h"
#include "vomutil/ParamValues.h"
#include "vrnedit/VrnEditRequests.h"

namespace M = WindowMethod;

namespace {

// ANY_MIN and ANY_MAX together form a range that excludes no int32 value, for items that have no
// limit of their own.
constexpr int32_t ANY_MIN = INT32_MIN;
constexpr int32_t ANY_MAX = INT32_MAX;
// The slot of m_cached with the document's text length; -1 there means that the length must be
// asked for again.
constexpr int CACHED_TEXT_LENGTH = 7;
constexpr int32_t STUFF_KEYS = 5;
constexpr int32_t STUFF_TEXT = 6;
constexpr int32_t STUFF_KEYS_BUFFER = 64000;
constexpr int32_t STUFF_BUFFER = 1000;
// The order is part of the method's contract: GetToggleKeyStates writes these three states to
// elements 1, 2 and 3 of its items.
constexpr int32_t LOCK_KEYS[] = {20, 144, 145};  // Caps Lock, Num Lock, Scroll Lock

// moveCaret's operations.
constexpr uint32_t CARET_MOVES[] = {VE_DOCUMENT_START, VE_DOCUMENT_END, VE_CARET_LINE_START, VE_CARET_LINE_END};

} // namespace

// The lambda runs up to twice, first with a null buffer and capacity 0 to learn the length, then
// with the real buffer in slot 0 and its size in slot 1. The same wParam goes out both times, so
// both answers concern the same text.
uint32_t CVornTextEdit::FetchText(uint32_t request, uint32_t wParam, std::string& text)
{
    return FetchLibraryText(
        [&](char* buffer, int32_t size, int32_t* length) {
            uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(buffer), static_cast<uint64_t>(buffer ? size : 0)};
            return LibraryCall(request, wParam, block, length);
        },
        text);
}

// Each case reads its items, checks them once with Ok() and returns early when they are refused,
// which leaves passed as the caller set it. Most cases then leave the switch with answer and
// result or text filled, and the code after it writes the output. GetCoordinates and
// GetStuffAsString write their own output, so they set passed themselves and return directly.
uint32_t CVornTextEdit::CallQueryMethod(uint32_t method, DskParam* in, DskParam* out, bool& handled, bool& passed)
{
    handled = true;
    int32_t result = 0;
    uint32_t answer = VR_OK;
    bool textResult = false;
    std::string text;
    switch (method) {
    case M::ConvertIndentWhitespace: {
        CMethodItems items(in, 1);
        bool tabs = items.Bool(0);
        if (!items.Ok())
            return items.Answer();
        answer = LibraryCall(VE_CONVERT_INDENT, tabs ? 1 : 0, nullptr, &result);
        break;
    }
    case M::GetClipBuffer:
    case M::GetKeyActionNames:
    case M::GetLangName:
    case M::GetWordAt: {
        uint32_t request = method == M::GetClipBuffer ? VE_GET_CLIP_BUFFER
                           : method == M::GetKeyActionNames ? VE_COMMAND_NAMES
                           : method == M::GetLangName ? VE_GET_LANGUAGE_NAME
                                                      : VE_GET_WORD_AT;
        // GetKeyActionNames takes no items, so it goes out with this 0 as its wParam.
        int32_t value = 0;
        if (method != M::GetKeyActionNames) {
            CMethodItems items(in, 1);
            value = method == M::GetClipBuffer ? items.Int(0, 0, ANY_MAX, VR_VTE_BAD_BUFFER_NUMBER)
                    : method == M::GetLangName ? items.Int(0, 1, ANY_MAX)
                                               : items.Int(0, 0, 1);
            if (!items.Ok())
                return items.Answer();
        }
        // Makes the code after the switch write text instead of the integer result.
        textResult = true;
        answer = FetchText(request, static_cast<uint32_t>(value), text);
        break;
    }
    case M::GetCoordinates: {
        CMethodItems items(in, 3);
        int32_t kind = items.Int(0, 0, 1);
        // Elements 1 and 2 receive the coordinates later; reading them here only lets Ok() judge
        // them before the library is asked.
        items.Int(1, ANY_MIN, ANY_MAX);
        items.Int(2, ANY_MIN, ANY_MAX);
        if (!items.Ok())
            return items.Answer();
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        answer = LibraryCall(VE_GET_COORDINATES, static_cast<uint32_t>(kind), block, &result);
        // The library's two 32-bit values lie side by side in the first 8 bytes of the block, so
        // they are copied out as a pair. The block starts zeroed, so both elements become 0 if the
        // request writes nothing.
        int32_t values[2] = {};
        std::memcpy(values, block, sizeof values);
        SetOutInteger(CommandElement(in, 1), values[0]);
        SetOutInteger(CommandElement(in, 2), values[1]);
        passed = true;
        if (out)
            SetOutBoolean(out, result != 0);
        return answer;
    }
    case M::GetLineHeight:
    case M::GetLineStartPosition: {
        CMethodItems items(in, 1);
        int32_t line = items.Int(0, method == M::GetLineHeight ? 1 : ANY_MIN, ANY_MAX);
        if (!items.Ok())
            return items.Answer();
        answer = LibraryCall(method == M::GetLineHeight ? VE_GET_LINE_HEIGHT : VE_GET_LINE_START,
                             static_cast<uint32_t>(line - 1), nullptr, &result);
        break;
    }
    case M::GetStuffAsString: {
        CMethodItems items(in, 2);
        int32_t kind = items.Int(0, 1, ANY_MAX);
        int32_t value = items.Int(1, -1, ANY_MAX);
        if (!items.Ok())
            return items.Answer();
        // Set before the buffer is made, so the items count as accepted even when the allocation
        // or the request fails.
        passed = true;
        int32_t size = STUFF_BUFFER;
        const bool binary = out && out->header.format == DSK_FMT_VORN_BINARY;
        if (kind == STUFF_KEYS) {
            size = STUFF_KEYS_BUFFER;
        } else if (kind == STUFF_TEXT) {
            // The length is asked for only when the cache holds -1. With a length of 100 the
            // buffer gets 116 bytes; a negative length counts as 0 and still gives 16.
            if (m_cached[CACHED_TEXT_LENGTH] == -1)
                m_cached[CACHED_TEXT_LENGTH] = LibraryValue(VE_GET_TEXT_LENGTH);
            size = std::max(0, m_cached[CACHED_TEXT_LENGTH]) + 16;
            // For this kind the caller's second item is replaced: the output's format alone
            // decides between 1 for binary and 0 for text.
            value = binary ? 1 : 0;
        }
        char* buffer = new (std::nothrow) char[static_cast<size_t>(size)];
        if (!buffer)
            return VR_VTE_NO_BUFFER;
        buffer[0] = '\0';
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
        // Kind and value share slot 0 as two 32-bit halves, the buffer size starts slot 1 and the
        // buffer's address fills slot 2.
        Put32(block, 0, kind);
        Put32(block, 4, value);
        Put32(block, 8, size);
        block[2] = Address(buffer);
        answer = LibraryCall(VE_GET_STUFF, 0, block, &result);
        // The reported length is held between 0 and size - 1, so a negative or too large answer
        // cannot lead to a read outside the buffer.
        const size_t copied = static_cast<size_t>(std::clamp(result, 0, size - 1));
        if (answer == VR_OK && kind == STUFF_TEXT && binary) {
            // The binary is cut to the document's length, so the spare 16 bytes do not count: with
            // a length of 100, a report of 110 still gives 100 bytes. The length is passed along,
            // so zero bytes inside the data are kept, whereas the text branch below ends at the
            // first one.
            const size_t length = std::min(copied, static_cast<size_t>(std::max(0, m_cached[CACHED_TEXT_LENGTH])));
            paramDeleteVornAny(out, 1);
            answer = paramCreateVornBinary(out, buffer, static_cast<uint32_t>(length), DSK_NO_MAXIMUM,
                                           DSK_CREATE_FLAGS) == 0
                         ? VR_OK
                         : VR_VTE_NO_BUFFER;
        } else if (answer == VR_OK) {
            answer = SetOutText(out, std::string(buffer, copied).c_str());
        }
        delete[] buffer;
        return answer;
    }
    case M::GetToggleKeyStates: {
        CMethodItems items(in, 4);
        for (uint32_t i = 0; i < 4; ++i)
            items.Bool(i);
        if (!items.Ok())
            return items.Answer();
        // The first element is true in insert mode, that is when the library's overtype value is
        // 0.
        SetOutBoolean(CommandElement(in, 0), LibraryValue(VE_GET_OVERTYPE) == 0);
        for (uint32_t i = 0; i < 3; ++i)
            SetOutBoolean(CommandElement(in, i + 1), GetLockingKeyState(LOCK_KEYS[i]));
        break;
    }
    case M::MoveCaret: {
        CMethodItems items(in, 3);
        int32_t operation = items.Int(0, 1, 4, VR_VTE_BAD_OPERATION);
        items.Int(1, ANY_MIN, ANY_MAX);
        items.Int(2, ANY_MIN, ANY_MAX);
        if (!items.Ok())
            return items.Answer();
        // The range 1 to 4 checked above keeps the index within the table; operation 1 takes entry
        // 0.
        answer = LibraryCall(CARET_MOVES[operation - 1], 0, nullptr, &result);
        break;
    }
    case M::RecordReply: {
        CMethodItems items(in, 3);
        int32_t operation = items.Int(0, 1, 7, VR_VTE_BAD_OPERATION);
        int32_t value = items.Int(1, ANY_MIN, ANY_MAX);
        const char* given = items.Text(2);
        if (!items.Ok())
            return items.Answer();
        static constexpr uint32_t REQUESTS[] = {VE_START_RECORD, VE_STOP_RECORD, VE_PLAY_RECORD, VE_GET_RECORD,
                                                VE_SET_RECORD, VE_GET_RECORD_NAME, VE_PLAY_RECORD_TEXT};
        const uint32_t request = REQUESTS[operation - 1];
        // Operations 4 and 6 bring a text back into element 2; the others send value, and 5 and 7
        // also send the given text in slot 0.
        if (operation == 4 || operation == 6) {
            std::string fetched;
            answer = FetchLibraryText(
                [&](char* buffer, int32_t size, int32_t* length) {
                    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(buffer), static_cast<uint64_t>(buffer ? size : 0)};
                    // These requests also want a capacity in wParam, two less than the buffer's
                    // size: a text of 10 bytes gets a buffer of 14 and sends 12.
                    return LibraryCall(request, buffer ? static_cast<uint32_t>(size - 2) : 0, block, length);
                },
                fetched);
            // The number handed back through out is the count of bytes fetched, 0 when the fetch
            // failed.
            result = static_cast<int32_t>(fetched.size());
            if (answer == VR_OK)
                answer = SetOutText(CommandElement(in, 2), fetched.c_str());
        } else {
            uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
            if (operation == 5 || operation == 7)
                block[0] = Address(given);
            answer = LibraryCall(request, static_cast<uint32_t>(value), block, &result);
        }
        break;
    }
    case M::SetClipBuffer: {
        CMethodItems items(in, 2);
        int32_t number = items.Int(0, 0, ANY_MAX, VR_VTE_BAD_BUFFER_NUMBER);
        const char* given = items.Text(1);
        if (!items.Ok())
            return items.Answer();
        uint64_t block[VRNEDIT_BLOCK_SLOTS] = {Address(given)};
        answer = LibraryCall(VE_SET_CLIP_BUFFER, static_cast<uint32_t>(number), block, &result);
        break;
    }
    default:
        // Tells the caller that the number belongs to another group; passed is not touched.
        handled = false;
        return VR_OK;
    }
    // Accepted items count as passed even if the library then refused the request.
    passed = true;
    if (textResult) {
        // A failed text request leaves out as it was, while a failed numeric one still writes
        // result, which starts at 0.
        if (answer == VR_OK)
            answer = SetOutText(out, text.c_str());
    } else if (out) {
        SetOutInteger(out, result);
    }
    return answer;
}
