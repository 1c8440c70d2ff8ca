// The host services that measure and convert texts for the library, describe the control's font and ask
// the server to build a text.
#include "codeedit/CVornTextEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "VornTextEditItems.h"
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "general/protocol/Events.h"
#include "vomutil/ParamValues.h"

namespace {

constexpr uint32_t MAX_CODE_POINT = 0x10FFFF;

// One UTF-8 character from at most n bytes: its length, or 0 for a bad sequence.
size_t DecodeUtf8(const uint8_t* s, size_t n, uint32_t& codePoint)
{
    if (n == 0)
        return 0;
    const uint8_t lead = s[0];
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // Also refuses a character whose last bytes lie beyond n, before they are read.
    if (length == 0 || length > n)
        return 0;
    codePoint = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (size_t i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (s[i] & 0x3Fu);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 would decode to
    // 0 in two bytes, which is below 0x80, and is refused as an overlong form. Surrogates are
    // refused too.
    static constexpr uint32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < SHORTEST[length] || codePoint > MAX_CODE_POINT || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Writes up to four bytes without a terminator and returns their count, so out needs room for
// four. The code point must not exceed MAX_CODE_POINT, which the caller checks beforehand. 0x20AC
// becomes E2 82 AC.
size_t EncodeUtf8(uint32_t codePoint, char* out)
{
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | codePoint >> 6);
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | codePoint >> 12);
        out[1] = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | codePoint >> 18);
    out[1] = static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

// A text of at most length bytes, up to its terminator.
size_t Bounded(const char* text, int32_t length)
{
    if (!text || length <= 0)
        return 0;
    // The search stops at length, so a text without a terminator is not read beyond it.
    const void* end = std::memchr(text, 0, static_cast<size_t>(length));
    return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : static_cast<size_t>(length);
}

// Copies into a binary block, cut at its size, with a terminator when there is room.
void CopyToBlock(DskBinaryBlock& block, const std::string& text)
{
    if (!block.buffer || block.size == 0) {
        block.length = 0;
        return;
    }
    // One byte is held back for the terminator: a block of 8 takes at most 7 bytes, and a longer
    // text loses its end.
    const size_t room = block.size - 1;
    const size_t n = std::min(text.size(), room);
    std::memcpy(block.buffer, text.data(), n);
    static_cast<char*>(block.buffer)[n] = '\0';
    block.length = static_cast<uint32_t>(n);
}

} // namespace

// Keeps the low eight bits of each character, so U+00E9 becomes E9 and U+20AC becomes AC. The
// result lies in m_conversion and lasts until the next call overwrites it. A null text gives an
// empty one.
const char* CVornTextEdit::ToSingleBytes(const char* utf8)
{
    size_t out = 0;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8 ? utf8 : "");
    size_t n = std::strlen(reinterpret_cast<const char*>(s));
    for (size_t i = 0; i < n && out < CONVERSION_BUFFER;) {
        if (s[i] < 0x80) {
            m_conversion[out++] = static_cast<char>(s[i++]);
            continue;
        }
        uint32_t codePoint = 0;
        const size_t length = DecodeUtf8(s + i, n - i, codePoint);
        if (length == 0)
            break;  // the text ends at a bad sequence
        i += length;
        // Characters beyond the 16-bit range give two bytes, taken from the offset above 0x10000.
        // U+1F601 has the offset 0xF601 and gives 3D and 01. Both must fit, or the text ends
        // before them.
        if (codePoint >= 0x10000) {
            if (out + 2 > CONVERSION_BUFFER)
                break;
            m_conversion[out++] = static_cast<char>(((codePoint - 0x10000) >> 10) & 0xFF);
            m_conversion[out++] = static_cast<char>((codePoint - 0x10000) & 0xFF);
        } else {
            m_conversion[out++] = static_cast<char>(codePoint & 0xFF);
        }
    }
    // out can equal CONVERSION_BUFFER here, so m_conversion needs one byte more than that for the
    // terminator.
    m_conversion[out] = '\0';
    return m_conversion;
}

// Serves one text request of the library. Items.Check must come first in a new case as well,
// because the code after it reads the items by position and type. Some cases write their output
// back into the items, others answer through result.
uint32_t CVornTextEdit::ServeTexts(uint32_t service, DskParam* params, DskParam* result)
{
    CItems items(params);
    uint32_t answer = VR_OK;
    switch (service) {
    case 26: { // running widths of a UTF-8 text, the same for every byte of a character
        if ((answer = items.Check("TIX")) != VR_OK)
            return answer;
        if (!m_pDrawFont)
            return VR_VTE_NO_FONT;
        const auto* text = reinterpret_cast<const uint8_t*>(items.Text(0));
        // The library's array must hold length + 1 numbers, because one more is written after the
        // loop.
        auto* positions = static_cast<int32_t*>(items.Pointer(2));
        const int32_t length = items.Int(1);
        if (!text || !positions || length < 0)
            return VR_VTE_OUT_OF_RANGE;
        // Each byte gets the right edge of its character. For "a" 7 wide and a two-byte character
        // 8 wide, the array becomes 7, 15, 15 and the closing 0.
        int32_t total = 0;
        for (int32_t i = 0; i < length;) {
            uint32_t codePoint = '?';
            size_t n = DecodeUtf8(text + i, static_cast<size_t>(length - i), codePoint);
            // A bad byte is measured as a question mark and skipped alone, so decoding can pick up
            // again at the next byte. codePoint is set once more because the failed decoding may
            // have changed it.
            if (n == 0) {
                codePoint = '?';
                n = 1;
            }
            int32_t width = m_pDrawFont->GetCharWidth(codePoint);
            // A character for which the font reports no width counts with the average width, so
            // the positions keep growing.
            total += width >= 1 ? width : m_pDrawFont->GetAveCharWidth();
            for (size_t k = 0; k < n; ++k)
                positions[i++] = total;
        }
        positions[length] = 0;
        return SetResultInteger(result, 0);
    }
    case 28: { // the control's own font and colours
        if ((answer = items.Check("KFIIIII")) != VR_OK)
            return answer;
        CFont* font = GetOwnFont();
        // The items are the output here. Without a font the name is empty and size and styles are
        // 0, while the colours are still filled in.
        CopyToBlock(items.Block(0), font && font->GetName() ? font->GetName() : "");
        items.At(1)->body.floatValue = font ? font->GetSize() : 0.0f;
        items.At(2)->body.integer = font && font->IsBold() ? 1 : 0;
        items.At(3)->body.integer = font && font->IsItalic() ? 1 : 0;
        items.At(4)->body.integer = font && font->IsStrikeOut() ? 1 : 0;
        items.At(5)->body.integer = GetForeColorIndex();
        items.At(6)->body.integer = GetBackColor();
        return VR_OK;
    }
    case 29: { // the server builds a text from a name
        if ((answer = items.Check("TK")) != VR_OK)
            return answer;
        // The event gets the name in single bytes, straight from m_conversion, so ToSingleBytes
        // must not be called again before the event has returned.
        const char* name = ToSingleBytes(items.Text(0));
        DskParam block;
        block.header = {DSK_FMT_CHAR_BLOCK, DSK_MODE_INPUT, 0};
        block.body.charBlockPtr = {const_cast<char*>(name), 0, static_cast<uint32_t>(std::strlen(name)),
                                   static_cast<uint32_t>(std::strlen(name))};
        DskParam built;
        // Starts as an empty string that the event's receiver can fill. If it cannot be created,
        // the event is not fired.
        built.header.mode = DSK_MODE_INOUT;
        if (paramCreateVornString(&built, "", 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) != VR_OK)
            return VR_VTE_NO_BUFFER;
        FireEvent(EventNumber::DynamicTextBuilder, &block, &built);
        const char* text = CommandText(&built, 0);
        // The copy has to come before the delete, as text may point into the built string.
        CopyToBlock(items.Block(1), text ? text : "");
        paramDeleteVornString(&built, 0);
        return VR_OK;
    }
    case 46: { // hexadecimal digits to one UTF-8 character
        if ((answer = items.Check("TITI")) != VR_OK)
            return answer;
        const char* digits = items.Text(0);
        const size_t n = Bounded(digits, items.Int(1));
        uint32_t codePoint = 0;
        for (size_t i = 0; i < n; ++i) {
            const char c = digits[i];
            const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (value < 0)
                return SetResultInteger(result, 4);
            codePoint = codePoint << 4 | static_cast<uint32_t>(value);
            // Checked after each digit, so the next shift cannot overflow 32 bits however many
            // digits follow. "20AC" grows through 2, 0x20 and 0x20A to 0x20AC.
            if (codePoint > MAX_CODE_POINT)
                return SetResultInteger(result, 5);
        }
        char* out = items.Text(2);
        const int32_t size = items.Int(3);
        if (!out || size < 1)
            return SetResultInteger(result, 1);
        // Catches an empty digit text as well as one of zeros, since both leave the code point at
        // 0.
        if (codePoint == 0)
            return SetResultInteger(result, 2);
        char bytes[4];
        const size_t written = EncodeUtf8(codePoint, bytes);
        // The terminator needs its own byte: the three bytes of 0x20AC fit from a size of 4 on.
        // The check comes before the copy, so a short buffer stays untouched.
        if (written + 1 > static_cast<size_t>(size))
            return SetResultInteger(result, 3);
        std::memcpy(out, bytes, written);
        out[written] = '\0';
        return SetResultInteger(result, static_cast<int32_t>(written));
    }
    case 47: { // one UTF-8 character to hexadecimal digits
        if ((answer = items.Check("TITI")) != VR_OK)
            return answer;
        const char* text = items.Text(0);
        const size_t n = Bounded(text, items.Int(1));
        uint32_t codePoint = 0;
        const size_t length = DecodeUtf8(reinterpret_cast<const uint8_t*>(text ? text : ""), n, codePoint);
        if (length == 0)
            return SetResultInteger(result, 1);
        // More bytes after the first character are refused, while an empty or null text has
        // already failed the decoding above.
        if (length != n)
            return SetResultInteger(result, 2);
        char* out = items.Text(2);
        const int32_t size = items.Int(3);
        const int written = out && size > 0 ? std::snprintf(out, static_cast<size_t>(size), "%X", codePoint) : -1;
        // snprintf returns the length the digits need, even when it cuts them. "20AC" needs 4, so
        // a size of 4 is refused and 5 is enough.
        if (written < 0 || written >= size)
            return SetResultInteger(result, 3);
        return SetResultInteger(result, written);
    }
    default:
        return VR_OK;
    }
}
