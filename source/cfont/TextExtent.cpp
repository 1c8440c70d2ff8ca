// Text measurement from the cached widths, the way DrawText lays a text out: line breaks, tabs, word
// wrap with and without the edit control's rules, and the "&" prefix of mnemonics.
#include <cstring>

#include "cfont/CFont.h"

namespace {

constexpr uint32_t kWordBreak = 0x10;
constexpr uint32_t kExpandTabs = 0x40;
constexpr uint32_t kNoPrefix = 0x800;
constexpr uint32_t kEditControl = 0x2000;
constexpr int32_t kNoLimit = 32767;

int32_t Max(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

} // namespace

uint32_t CFont::GetTextExtent(const char* text, uint32_t flags, int32_t* width, int32_t* height, bool measureOnly)
{
    (void)measureOnly;  // the extent is the same whether or not the text is drawn after
    if (!width || !height)
        return 0;
    if (m_height == 0)
        LoadMetrics();
    if (m_height == 0)
        return 0;
    flags |= kExpandTabs;
    const bool wrap = (flags & kWordBreak) != 0;
    int32_t limit = wrap ? *width : Max(*width, kNoLimit);
    if (!text || !*text)
        text = "A";
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    const int32_t lineHeight = m_height;
    bool edit = (flags & kEditControl) != 0;

    int32_t x;
    int32_t widest;
    int32_t linesHeight;
    int32_t lastBreakX;
    int32_t breakIndex;
    bool prefix;
    bool restart = true;
    while (restart) {
        restart = false;
        x = m_overhang;
        widest = 0;
        linesHeight = 0;
        lastBreakX = -1;
        breakIndex = -1;
        prefix = (flags & kNoPrefix) == 0;
        auto newLine = [&](int32_t lineWidth) {
            widest = Max(widest, lineWidth);
            linesHeight += lineHeight;
            x = m_overhang;
            lastBreakX = -1;
        };

        int32_t i = 0;
        while (i < length && m_pWidths) {
            const char c = text[i];
            uint32_t code = static_cast<uint8_t>(c);
            if (code > m_lastChar)
                code = m_defaultChar;
            const int32_t w = MeasureWidth(code);
            if (w < 0)
                break;
            if (prefix && c == '&') {
                if (text[i + 1] != '&') {
                    // A lone "&" only marks the mnemonic; the rest of the text is taken as it is.
                    prefix = false;
                    ++i;
                    continue;
                }
                ++i;  // "&&" stands for one "&"
            }
            if (c == '\r' || c == '\n') {
                newLine(x);
                ++i;
                if (i < length && (text[i] == '\r' || text[i] == '\n') && text[i] != c)
                    ++i;
                continue;
            }
            if (c == '\t') {
                int32_t tab = edit ? m_eightAveWidths : m_aveCharWidth * 8;
                if (tab == 0)
                    tab = 24;
                const int32_t next = ((x - m_overhang) / tab + 1) * tab + m_overhang;
                if (!wrap) {
                    x = next;
                } else if (next <= limit) {
                    x = next;
                    lastBreakX = next;
                    breakIndex = i + 1;
                } else {
                    newLine(x);
                }
                ++i;
                continue;
            }
            if (!wrap) {
                x += w;
                ++i;
                continue;
            }
            const bool blank = c == ' ' || code == m_breakChar;
            if (x + w <= limit) {
                if (blank) {
                    lastBreakX = x + w;
                    breakIndex = i + 1;
                }
                x += w;
                ++i;
                continue;
            }
            // The character does not fit on the line.
            if (blank && edit) {
                if (x != m_overhang) {
                    if (i == length - 1)
                        break;
                    newLine(x);
                    continue;  // the blank again, on the new line
                }
                edit = false;
            }
            if (blank) {
                breakIndex = i + 1;
                if (breakIndex == length)
                    break;
                lastBreakX = x;
            }
            if (lastBreakX > 0) {
                const int32_t lineWidth = lastBreakX;
                i = breakIndex;
                newLine(lineWidth);
                continue;
            }
            if (edit && x != m_overhang) {
                newLine(x);
                continue;  // the character again, on the new line
            }
            edit = false;
            // No break on the line: the limit grows to the whole word and the measurement starts again.
            limit = x + w;
            for (int32_t j = i + 1; j < length; ++j) {
                const char d = text[j];
                const uint32_t dcode = static_cast<uint8_t>(d) > m_lastChar ? m_defaultChar : static_cast<uint8_t>(d);
                if (d == '\r' || d == '\n' || d == '&' || d == '\t' || d == ' ' || dcode == m_breakChar)
                    break;
                const int32_t dw = MeasureWidth(dcode);
                if (dw < 0)
                    break;
                limit += dw;
            }
            restart = true;
            break;
        }
    }
    *width = Max(widest, x);
    *height = linesHeight + lineHeight;
    return 0;
}
