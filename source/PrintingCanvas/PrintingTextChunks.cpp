// Text on paper: the printing canvas lays a text out into chunks (lines cut and wrapped, runs split at
// tabs and mnemonic ampersands, each chunk placed and measured in the selected font), and the two exports
// through which the print library lays text out with the client's fonts.
#include "PrintingCanvas/CPrintingCanvas.h"

#include "PrintingCanvas/PrinterTextChunks.h"
#include "cfont/CFont.h"

namespace {

constexpr uint32_t kCentre = 0x1;
constexpr uint32_t kRight = 0x2;
constexpr uint32_t kWordBreak = 0x10;
constexpr uint32_t kSingleLine = 0x20;
constexpr uint32_t kExpandTabs = 0x40;
constexpr uint32_t kNoPrefix = 0x800;
// Starting value of the width handed to GetTextExtent, which leaves the measured width in the same
// variable.
constexpr int32_t kMeasureLimit = 0x10000;

bool IsBreak(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

// The length of the character that starts at the byte (a UTF-8 sequence counts as one).
size_t CharLength(const std::string& text, size_t at)
{
    const uint8_t lead = static_cast<uint8_t>(text[at]);
    // Decided by the lead byte alone: 0xE2 gives 3, while a stray continuation byte counts as one
    // character.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is shortened to what is there, but never below 1,
    // so callers always move forward.
    while (length > 1 && (at + length > text.size()))
        --length;
    return length;
}

} // namespace

// Without a font each text measures 0, so WrapText finds that everything fits and cuts only at
// line breaks.
int32_t CPrintingCanvas::MeasureLine(const std::string& text, uint32_t flags)
{
    if (!m_pFont || text.empty())
        return 0;
    int32_t width = kMeasureLimit;
    int32_t height = 0;
    m_pFont->GetTextExtent(text.c_str(), flags & (kNoPrefix | kExpandTabs), &width, &height, true);
    return width;
}

// Appends to the vector without clearing it. A CR LF pair is one break, and a break at the end
// leaves an empty last line: "a\r\nb\n" gives "a", "b" and "". An empty text gives one empty line.
void CPrintingCanvas::SplitLines(const std::string& text, std::vector<std::string>& lines)
{
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
}

void CPrintingCanvas::WrapText(const std::string& text, std::vector<std::string>& lines, int32_t width,
                               uint32_t flags)
{
    SplitLines(text, lines);
    if (!(flags & kWordBreak) || width < 1)
        return;
    // The size is read anew on each pass, so a remainder inserted behind line n is measured and
    // cut in its turn.
    for (size_t n = 0; n < lines.size(); ++n) {
        // A copy, since the assignment and the insert below change the vector while the line is
        // still needed.
        const std::string line = lines[n];
        if (MeasureLine(line, flags) <= width)
            continue;
        // Word by word while the line up to the word's end fits.
        size_t fits = 0;
        while (fits < line.size()) {
            size_t end = fits;
            while (end < line.size() && !IsBreak(line[end]))
                ++end;
            // The break character stays at the end of its word and counts in the width. If four
            // equal characters fit, "ab cd" becomes "ab " and "cd".
            if (end < line.size())
                ++end;
            if (MeasureLine(line.substr(0, end), flags) > width)
                break;
            fits = end;
        }
        size_t cut = fits;
        if (cut == 0) {
            // No break before the overflow: character by character, at least one on the line.
            cut = CharLength(line, 0);
            while (cut < line.size()) {
                const size_t next = cut + CharLength(line, cut);
                if (MeasureLine(line.substr(0, next), flags) > width)
                    break;
                cut = next;
            }
        }
        // The cut is at least one character, so the remainder gets shorter each time and the loop
        // ends. A lone character wider than the width stays as it is.
        if (cut > 0 && cut < line.size()) {
            lines[n] = line.substr(0, cut);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(n) + 1, line.substr(cut));
        }
    }
}

void CPrintingCanvas::LayoutTextChunks(const char* text, const Rect& r, uint32_t flags,
                                       Array<CSurfaceTextChunk, 2>& chunks)
{
    if (!text)
        return;
    // A rectangle with left beyond right has no width: nothing wraps, and alignment is taken
    // relative to its left edge.
    const bool hasWidth = r.left <= r.right;
    const int32_t rectWidth = hasWidth ? r.right - r.left : 0;
    int32_t lineHeight = 0;
    if (m_pFont) {
        int32_t width = kMeasureLimit;
        m_pFont->GetTextExtent("A\\nA", flags & (kNoPrefix | kExpandTabs), &width, &lineHeight, true);
    }
    std::vector<std::string> lines;
    if (flags & kSingleLine)
        lines.push_back(text);
    else
        WrapText(text, lines, rectWidth, flags);

    auto add = [&](const std::string& piece, int32_t x, int32_t y, uint32_t chunkFlags, int32_t width) {
        CSurfaceTextChunk* chunk =
            CSurfaceTextChunk::create(piece.data(), static_cast<uint32_t>(piece.size()), x, y, chunkFlags, width);
        // The array counts from 1, so count + 1 appends. The chunks are deleted later by
        // FreeTextChunksForPrinter.
        if (chunk)
            chunks.insertAt(chunk, chunks.count() + 1);
    };

    const bool tabs = (flags & kExpandTabs) != 0;
    const bool prefix = (flags & kNoPrefix) == 0;
    int32_t y = r.top;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int32_t w = MeasureLine(line, flags);
        int32_t offset = 0;
        if (flags & kRight)
            offset = hasWidth ? rectWidth - w : -w;
        else if (flags & kCentre)
            offset = hasWidth ? rectWidth / 2 - w / 2 : -w / 2;
        int32_t runX = r.left + offset;
        const uint32_t newLine = n > 0 ? CSurfaceTextChunk::kNewLine : 0;
        if (line.empty()) {
            // An empty line still gets a chunk, so that its line break is not lost.
            add(std::string(), runX, y, newLine, 0);
            y += lineHeight;
            continue;
        }
        bool first = true;
        bool inRun = false;
        // Each chunk after the first of its run continues it.
        auto emit = [&](const std::string& piece, size_t from, size_t to, uint32_t extra) {
            // The difference of two measurements from the line's start, not the piece measured
            // alone, because a tab's width depends on what stands before it.
            const int32_t width = MeasureLine(line.substr(0, to), flags) - MeasureLine(line.substr(0, from), flags);
            uint32_t chunkFlags = extra;
            if (first)
                chunkFlags |= newLine;
            else if (inRun)
                chunkFlags |= CSurfaceTextChunk::kContinuation;
            // All chunks of a run carry the run's starting x; the continuation flag marks those
            // that follow on from the one before.
            add(piece, runX, y, chunkFlags, width);
            first = false;
            inRun = true;
        };
        size_t pos = 0;
        while (pos < line.size()) {
            size_t d = pos;
            while (d < line.size() && !(tabs && line[d] == '\t') && !(prefix && line[d] == '&'))
                ++d;
            if (d > pos)
                emit(line.substr(pos, d - pos), pos, d, 0);
            if (d >= line.size())
                break;
            // The scan stops at a tab only when tabs are expanded; otherwise it stays within the
            // plain text. Neighbouring tabs share one chunk.
            if (line[d] == '\t') {
                size_t e = d;
                while (e < line.size() && line[e] == '\t')
                    ++e;
                emit(line.substr(d, e - d), d, e, 0);
                // The next run starts where the tabs reach.
                runX = r.left + MeasureLine(line.substr(0, e), flags) + offset;
                // The chunk after the tabs has its own x, so it must not be marked as a
                // continuation.
                inRun = false;
                pos = e;
                continue;
            }
            // An ampersand: the character after it is the mnemonic; a doubled one stands for itself.
            if (d + 1 >= line.size())
                break;
            if (line[d + 1] == '&') {
                // One ampersand is emitted, but the measured range covers both bytes of the pair.
                emit("&", d, d + 2, 0);
                pos = d + 2;
                continue;
            }
            const size_t length = CharLength(line, d + 1);
            // The range begins at the ampersand while the piece leaves it out: in "&File" the
            // chunk is "F", measured over "&F". CharLength keeps a multi-byte mnemonic whole.
            emit(line.substr(d + 1, length), d, d + 1 + length, CSurfaceTextChunk::kMnemonic);
            pos = d + 1 + length;
        }
        y += lineHeight;
    }
}

// Returns 0 on every path, so the result is seen only in the array, to which the chunks are
// appended.
extern "C" uint32_t MakeTextChunksForPrinter(const char* text, const int32_t rect[4], uint32_t flags,
                                             const char* fontName, float fontSize, uint8_t bold, uint8_t italic,
                                             uint8_t strikeThrough, uint8_t underline, float textRotation,
                                             float charRotation, Array<CSurfaceTextChunk, 2>* chunks)
{
    if (!text || !rect || !chunks)
        return 0;
    // Layout needs a font but no surface, so a temporary canvas without one is enough.
    CPrintingCanvas canvas(nullptr, 0);
    // No font can be made from a blank name: nothing is laid out.
    CFont* font = CFont::Create(fontName ? fontName : "", fontSize, bold != 0, italic != 0, strikeThrough != 0,
                                underline != 0, textRotation, charRotation, true);
    if (!font)
        return 0;
    canvas.SelectFont(font);
    canvas.LayoutTextChunks(text, Rect{rect[0], rect[1], rect[2], rect[3]}, flags, *chunks);
    // Released only after the layout, which measures with this font throughout.
    font->DecRef();
    return 0;
}

// Deletes the chunks but neither the array nor its entries, so the pointers left in it must not be
// used afterwards.
extern "C" uint32_t FreeTextChunksForPrinter(Array<CSurfaceTextChunk, 2>* chunks)
{
    if (!chunks)
        return 0;
    for (uint32_t i = 1; i <= chunks->count(); ++i)
        delete chunks->atGet(i);
    return 0;
}
