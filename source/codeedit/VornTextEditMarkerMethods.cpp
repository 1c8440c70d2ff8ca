// The code editor's methods of markers, indicators, styles, keyword lists and word characters: each
// checks its items and hands the library one block.
#include "codeedit/CVornTextEdit.h"

#include <algorithm>
#include <string>

#include "VornTextEditMethodItems.h"
#include "general/protocol/Methods.h"
#include "vrnedit/VrnEditRequests.h"

namespace M = WindowMethod;

namespace {

constexpr int32_t ANY_MIN = INT32_MIN;
constexpr int32_t ANY_MAX = INT32_MAX;
// Bounds the line count in both directions and is also told to the library at offset 8 of the
// block.
constexpr int32_t MARKER_LINES = 128;

// doMarker's operations: the checks of line and marker, the request, what goes as wParam and in the
// block, and what the result is.
enum ELineCheck : uint8_t { LINE_ANY, LINE_FROM_0, LINE_FROM_1, LINE_MARKER };  // LINE_MARKER: -1..31
// MARKER_OR_ALL accepts -1..31, MARKER_0_31 leaves out the -1, and MARKER_ANY takes any integer.
enum EMarkerCheck : uint8_t { MARKER_ANY, MARKER_0_31, MARKER_OR_ALL };
enum EWParam : uint8_t { W_LINE_LESS_1, W_LINE };
enum EBlock : uint8_t { B_EMPTY, B_MARKER, B_MARKER_BIT, B_MASK };
// R_VALUE_PLUS_1 turns a library line back into the caller's count, so 4 becomes 5 and -1 becomes
// 0.
enum EResult : uint8_t { R_VALUE, R_ZERO, R_VALUE_PLUS_1 };
struct SMarkerOperation {
    ELineCheck line;
    EMarkerCheck marker;
    uint32_t request;
    EWParam wParam;
    EBlock block;
    EResult result;
};
// The row is found by operation minus 1, so the order of the rows is the numbering that callers
// use. A new row belongs at the end, and the upper bound in CallMarkerMethod must grow with it.
constexpr SMarkerOperation MARKER_OPERATIONS[] = {
    {LINE_FROM_0, MARKER_0_31, VE_MARKER_ADD, W_LINE_LESS_1, B_MARKER, R_VALUE},                   // 1
    {LINE_FROM_0, MARKER_OR_ALL, VE_MARKER_DELETE, W_LINE_LESS_1, B_MARKER, R_ZERO},               // 2
    {LINE_MARKER, MARKER_ANY, VE_MARKER_DELETE_ALL, W_LINE, B_EMPTY, R_ZERO},                      // 3
    {LINE_ANY, MARKER_ANY, VE_MARKER_DELETE_HANDLE, W_LINE, B_EMPTY, R_ZERO},                      // 4
    {LINE_FROM_0, MARKER_ANY, VE_MARKER_GET, W_LINE_LESS_1, B_EMPTY, R_VALUE},                     // 5
    {LINE_ANY, MARKER_ANY, VE_MARKER_LAST_LINE, W_LINE, B_EMPTY, R_VALUE_PLUS_1},                  // 6
    {LINE_FROM_0, MARKER_0_31, VE_MARKER_NEXT, W_LINE_LESS_1, B_MARKER_BIT, R_VALUE_PLUS_1},       // 7
    {LINE_FROM_0, MARKER_0_31, VE_MARKER_PREVIOUS, W_LINE_LESS_1, B_MARKER_BIT, R_VALUE_PLUS_1},   // 8
    {LINE_FROM_0, MARKER_ANY, VE_MARKER_NEXT, W_LINE_LESS_1, B_MASK, R_VALUE_PLUS_1},              // 9
    {LINE_FROM_0, MARKER_ANY, VE_MARKER_PREVIOUS, W_LINE_LESS_1, B_MASK, R_VALUE_PLUS_1},          // 10
    {LINE_ANY, MARKER_ANY, VE_MARKER_LINE_FROM_HANDLE, W_LINE, B_EMPTY, R_VALUE_PLUS_1},           // 11
    {LINE_FROM_1, MARKER_0_31, VE_MARKER_HANDLE_AT, W_LINE_LESS_1, B_MARKER, R_VALUE},             // 12
    {LINE_FROM_0, MARKER_0_31, VE_MARKER_IS_SET, W_LINE, B_MARKER, R_VALUE},                       // 13
    {LINE_FROM_0, MARKER_0_31, VE_MARKER_TOGGLE, W_LINE, B_MARKER, R_VALUE},                       // 14
};

// The line array of a method as the library's block takes it.
DskIntegerArray* LineArray(DskParam* in, uint32_t n)
{
    // The pointer leads into the caller's own parameter, not to a copy, so lines and count written
    // through it reach the caller directly.
    DskParam* element = CommandElement(in, n);
    return element && element->header.format == DSK_FMT_INTEGER_ARRAY ? &element->body.intArray : nullptr;
}

} // namespace

// Tells the caller two things beside the answer. handled is true when the method belongs to this
// group, even if its items were refused; passed becomes true only when the end of the function is
// reached, after the library call. CallMethod refreshes the labels only for passed, so the early
// returns must leave it alone.
uint32_t CVornTextEdit::CallMarkerMethod(uint32_t method, DskParam* in, DskParam* out, bool& handled, bool& passed)
{
    handled = true;
    int32_t result = 0;
    uint32_t answer = VR_OK;
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    switch (method) {
    case M::DoMarker: {
        CMethodItems items(in, 3);
        const int32_t operation = items.Int(0, ANY_MIN, ANY_MAX);
        const bool known = items.Ok() && operation >= 1 && operation <= 14;
        // An unknown operation borrows row 0 only to have a row to refer to; known being false
        // switches off the limits taken from it below.
        const SMarkerOperation& row = MARKER_OPERATIONS[known ? operation - 1 : 0];
        const int32_t lineMinimum = row.line == LINE_FROM_0 ? 0 : row.line == LINE_FROM_1 ? 1 : row.line == LINE_MARKER ? -1 : ANY_MIN;
        // The limits come from the row. For operation 3 the line item is really a marker, -1..31;
        // for operation 12 it must be at least 1; for operation 4 any integer will do.
        const int32_t line = items.Int(1, known ? lineMinimum : ANY_MIN, known && row.line == LINE_MARKER ? 31 : ANY_MAX);
        const int32_t marker = items.Int(2, known && row.marker == MARKER_0_31 ? 0 : known && row.marker == MARKER_OR_ALL ? -1 : ANY_MIN,
                                         known && row.marker != MARKER_ANY ? 31 : ANY_MAX);
        if (!items.Ok())
            return items.Answer();
        // Tested after the items, so a wrong count or format is reported ahead of an unknown
        // operation.
        if (!known) {
            SetOutInteger(out, 0);
            return VR_VTE_BAD_OPERATION;
        }
        // The shift is defined because the rows with B_MARKER_BIT also demand a marker of 0..31:
        // marker 3 gives the mask 8. With B_MASK the third item already is a mask and goes out as
        // it came.
        Put32(block, 0, row.block == B_MARKER ? marker : row.block == B_MARKER_BIT ? static_cast<int32_t>(1u << marker)
                        : row.block == B_MASK ? marker : 0);
        answer = LibraryCall(row.request, static_cast<uint32_t>(row.wParam == W_LINE_LESS_1 ? line - 1 : line), block,
                             &result);
        result = row.result == R_ZERO ? 0 : row.result == R_VALUE_PLUS_1 ? result + 1 : result;
        break;
    }
    case M::GetLinemarkLines:
    case M::SetLinemarkLines: {
        const bool set = method == M::SetLinemarkLines;
        // Setting has one more Boolean than getting, which moves the line array from item 2 to
        // item 3.
        CMethodItems items(in, set ? 4 : 3);
        const int32_t marker = items.Int(0, 0, 31);
        const bool first = items.Bool(1);
        const bool second = set ? items.Bool(2) : false;
        DskIntegerArray* lines = items.Ok() ? LineArray(in, set ? 3 : 2) : nullptr;
        // Must come before lines is used below: the items may all have passed while the last one
        // is no integer array.
        if (items.Ok() && !lines)
            return VR_VTE_WRONG_ITEM;
        if (!items.Ok())
            return items.Answer();
        // A longer array is cut without an error: of 200 lines the first 128 are sent.
        const int32_t count = std::min<int32_t>(lines->count, MARKER_LINES);
        Put32(block, 0, marker);
        // Offset 4 carries the count both ways: the number of lines to set, or 0 on a get, where
        // it is read back after the call.
        Put32(block, 4, set ? count : 0);
        Put32(block, 8, MARKER_LINES);
        // The block takes the Boolean inverted, true as 0. It is the second Boolean on a set and
        // the only one on a get.
        Put32(block, 12, (set ? second : first) ? 0 : 1);
        block[2] = reinterpret_cast<uintptr_t>(lines->items);
        if (set)
            Put32(block, 24, first ? 1 : 0);
        answer = LibraryCall(set ? VE_SET_MARKER_LINES : VE_GET_MARKER_LINES, 0, block, &result);
        if (!set) {
            int32_t returned = 0;
            std::memcpy(&returned, reinterpret_cast<char*>(block) + 4, sizeof returned);
            // The clamp comes before the narrowing to 16 bits, where a negative count would turn
            // into a large one: -1 gives 0 and 300 gives 128.
            lines->count = static_cast<uint16_t>(std::clamp(returned, 0, MARKER_LINES));
        }
        break;
    }
    case M::SetLinemarkAttributes: {
        CMethodItems items(in, 4);
        // The marker travels as wParam, so the block starts with the second item. Filling the
        // block before the Ok test does no harm, as a failed item returns before the call.
        const int32_t marker = items.Int(0, 0, 31);
        Put32(block, 0, items.Int(1, 0, 10255));
        Put32(block, 4, items.Int(2, ANY_MIN, ANY_MAX));
        Put32(block, 8, items.Int(3, ANY_MIN, ANY_MAX));
        if (!items.Ok())
            return items.Answer();
        answer = LibraryCall(VE_SET_MARKER_STYLE, static_cast<uint32_t>(marker), block, &result);
        break;
    }
    case M::SetIndicatorAttributes: {
        CMethodItems items(in, 3);
        // As with the marker attributes, the number goes as wParam and only the attributes go in
        // the block.
        const int32_t indicator = items.Int(0, 0, 7);
        Put32(block, 0, items.Int(1, 0, 6));
        Put32(block, 4, items.Int(2, ANY_MIN, ANY_MAX));
        if (!items.Ok())
            return items.Answer();
        answer = LibraryCall(VE_SET_INDICATOR, static_cast<uint32_t>(indicator), block, &result);
        break;
    }
    default:
        handled = false;
        return VR_OK;
    }
    passed = true;
    if (out)
        SetOutInteger(out, result);
    return answer;
}

// The cases only check items and set request, wParam and block; the one library call follows the
// switch. handled and passed work as in CallMarkerMethod. Texts go into the block as addresses, so
// the items they belong to must stay in place until the call is over.
uint32_t CVornTextEdit::CallStyleMethod(uint32_t method, DskParam* in, DskParam* out, bool& handled, bool& passed)
{
    handled = true;
    int32_t result = 0;
    uint32_t answer = VR_OK;
    uint64_t block[VRNEDIT_BLOCK_SLOTS] = {};
    uint32_t request = 0;
    uint32_t wParam = 0;
    switch (method) {
    case M::KeywordListGroup: {
        CMethodItems items(in, 4);
        // Integers and addresses take turns in slots of eight bytes: the integers lie at 0 and 16,
        // the addresses at 8 and 24.
        Put32(block, 0, items.Int(0, 1, ANY_MAX));
        block[1] = Address(items.Text(1));
        Put32(block, 16, items.Int(2, 0, ANY_MAX));
        block[3] = Address(items.Text(3));
        if (!items.Ok())
            return items.Answer();
        request = VE_KEYWORD_GROUP;
        break;
    }
    case M::ChangeKeywords: {
        CMethodItems items(in, 3);
        const int32_t operation = items.Int(0, 1, 4, VR_VTE_BAD_OPERATION);
        // Operation 4 clears and accepts only list 0; the other three need a list of 1..9.
        const int32_t list = items.Ok() && operation == 4 ? items.Int(1, 0, 0) : items.Int(1, 1, 9);
        // The words of operation 4 are not read, yet the third item must still be there, because
        // the count is checked first.
        const char* words = operation == 4 ? "" : items.Text(2);
        if (!items.Ok())
            return items.Answer();
        static constexpr uint32_t REQUESTS[] = {VE_SET_KEYWORDS, VE_ADD_KEYWORDS, VE_REMOVE_KEYWORDS, VE_CLEAR_KEYWORDS};
        // The index is in range only because the Ok test above has refused operations outside
        // 1..4; operation 3 picks VE_REMOVE_KEYWORDS.
        request = REQUESTS[operation - 1];
        wParam = static_cast<uint32_t>(list);
        if (operation != 4)
            block[0] = Address(words);
        break;
    }
    case M::SetStyleAttributes: {
        CMethodItems items(in, 9);
        wParam = static_cast<uint32_t>(items.Int(0, 0, 127));
        block[0] = Address(items.Text(1));
        double size = 0;
        if (items.Ok() && CommandReal(in, 2, &size) != VR_OK)
            return VR_VTE_WRONG_ITEM;
        // Two separate ranges are valid, so 12 and 1000 pass while 80 fails. Written as a negated
        // test, it also refuses a NaN, for which every comparison is false.
        if (items.Ok() && !((size >= -2 && size <= 72) || (size >= 990 && size <= 1010)))
            return VR_VTE_OUT_OF_RANGE;
        const float asFloat = static_cast<float>(size);
        // The four bytes of the float are copied as they are; Put32 would convert the size to an
        // integer and lose its fraction.
        std::memcpy(reinterpret_cast<char*>(block) + 8, &asFloat, sizeof asFloat);
        Put32(block, 12, items.Int(3, ANY_MIN, ANY_MAX));
        Put32(block, 16, items.Int(4, ANY_MIN, ANY_MAX));
        Put32(block, 20, items.Int(5, -2, 1));
        Put32(block, 24, items.Int(6, -2, 1));
        const int32_t eighth = items.Int(7, -2, 1);
        Put32(block, 28, eighth);
        // The ninth item must be there but carries nothing; its slot repeats the eighth.
        items.Element(8);
        // This write ends at byte 36, so the block must have at least five slots.
        Put32(block, 32, eighth);
        if (!items.Ok())
            return items.Answer();
        request = VE_SET_STYLE;
        break;
    }
    case M::SetTextRangeToStyle: {
        CMethodItems items(in, 4);
        Put32(block, 0, items.Int(0, 0, ANY_MAX));
        Put32(block, 4, items.Int(1, 1, ANY_MAX));
        Put32(block, 8, items.Int(2, 0, 255));
        Put32(block, 12, items.Int(3, 0, 255));
        if (!items.Ok())
            return items.Answer();
        request = VE_SET_TEXT_RANGE_STYLE;
        break;
    }
    case M::SetWordCharacterSets: {
        CMethodItems items(in, 3);
        // After a failed item Text answers an empty text, so the loop can run on without a null
        // address.
        for (uint32_t i = 0; i < 3; ++i)
            block[i] = Address(items.Text(i));
        if (!items.Ok())
            return items.Answer();
        request = VE_SET_WORD_CHARS;
        break;
    }
    default:
        handled = false;
        return VR_OK;
    }
    passed = true;
    // Reached only by the cases that left the switch with a break, so request is set and the items
    // have passed.
    answer = LibraryCall(request, wParam, block, &result);
    if (out)
        SetOutInteger(out, result);
    return answer;
}
