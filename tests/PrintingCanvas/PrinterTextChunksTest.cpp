// Text laid out for paper: lines cut and wrapped, runs split at tabs and mnemonic ampersands, each chunk
// placed and measured in the font, through the exports the print library calls.
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "PrintingCanvas/PrinterTextChunks.h"
#include "cfont/CFont.h"
#include "general/Rect.h"

namespace {

constexpr uint32_t kNewLine = CSurfaceTextChunk::kNewLine;
constexpr uint32_t kCont = CSurfaceTextChunk::kContinuation;
constexpr uint32_t kMnemonic = CSurfaceTextChunk::kMnemonic;

struct Chunk {
    std::string text;
    uint32_t flags;
};

class PrinterTextChunks : public FontTest {
protected:
    void TearDown() override
    {
        Clear();
        FontTest::TearDown();
    }
    // The chunks deleted and the array emptied, as the print library does between texts.
    void Clear()
    {
        FreeTextChunksForPrinter(&m_chunks);
        while (m_chunks.count())
            m_chunks.removeFirst();
    }
    std::vector<Chunk> Make(const char* text, uint32_t flags, Rect r = Rect{10, 20, 400, 300})
    {
        Clear();
        const int32_t rect[4] = {r.left, r.top, r.right, r.bottom};
        EXPECT_EQ(MakeTextChunksForPrinter(text, rect, flags, "Arial", 10, 0, 0, 0, 0, 0, 0, &m_chunks), 0u);
        std::vector<Chunk> out;
        for (uint32_t i = 1; i <= m_chunks.count(); ++i) {
            const CSurfaceTextChunk* c = m_chunks.atGet(i);
            out.push_back({c->text(), (c->startsLine() ? kNewLine : 0) | (c->continues() ? kCont : 0) |
                                          (c->isMnemonic() ? kMnemonic : 0)});
        }
        return out;
    }
    // The width of a text in the test's font, measured as the layout measures it.
    int32_t Width(const char* text, uint32_t flags = 0)
    {
        CFont* font = CFont::Create("Arial", 10, false, false, false, false, 0, 0, true);
        int32_t width = 0x10000;
        int32_t height = 0;
        font->GetTextExtent(text, flags, &width, &height, true);
        font->DecRef();
        return width;
    }
    int32_t LineHeight()
    {
        CFont* font = CFont::Create("Arial", 10, false, false, false, false, 0, 0, true);
        int32_t width = 0x10000;
        int32_t height = 0;
        font->GetTextExtent("A\\nA", 0, &width, &height, true);
        font->DecRef();
        return height;
    }
    Array<CSurfaceTextChunk, 2> m_chunks;
};

std::string Describe(const std::vector<Chunk>& chunks)
{
    std::string out;
    for (const Chunk& c : chunks)
        out += "[" + c.text + "|" + std::to_string(c.flags) + "]";
    return out;
}

TEST_F(PrinterTextChunks, RunsSplitAtMnemonicsTabsAndLineBreaks)
{
    struct Case {
        const char* text;
        uint32_t flags;
        std::vector<Chunk> chunks;
    };
    const Case cases[] = {
        {"ab&cd", 0, {{"ab", 0}, {"c", kMnemonic | kCont}, {"d", kCont}}},
        {"ab&cd", 0x800, {{"ab&cd", 0}}},
        {"a&&b", 0, {{"a", 0}, {"&", kCont}, {"b", kCont}}},
        {"a\t\tb", 0x40, {{"a", 0}, {"\t\t", kCont}, {"b", 0}}},
        {"x\r\n\ry", 0, {{"x", 0}, {"", kNewLine}, {"y", kNewLine}}},
        {"a&", 0, {{"a", 0}}},
        {"", 0, {{"", 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(Make(c.text, c.flags)), Describe(c.chunks)) << c.text << " flags " << c.flags;
    }
}

TEST_F(PrinterTextChunks, ChunksArePlacedAndMeasuredInTheFont)
{
    Make("a\t\tb", 0x40);
    ASSERT_EQ(m_chunks.count(), 3u);
    EXPECT_EQ(m_chunks.atGet(1)->x(), 10);
    EXPECT_EQ(m_chunks.atGet(1)->y(), 20);
    EXPECT_EQ(m_chunks.atGet(1)->width(), Width("a", 0x40));
    // The run after the tabs starts where they reach.
    EXPECT_EQ(m_chunks.atGet(3)->x(), 10 + Width("a\t\t", 0x40));
    EXPECT_EQ(m_chunks.atGet(2)->width(), Width("a\t\t", 0x40) - Width("a", 0x40));

    Make("x\r\n\ry", 0);
    ASSERT_EQ(m_chunks.count(), 3u);
    EXPECT_EQ(m_chunks.atGet(3)->y(), 20 + 2 * LineHeight());

    // Right wins over centre; without a width the lines are aligned around the left edge.
    Make("abc", 0x1 | 0x2, Rect{10, 0, 110, 50});
    EXPECT_EQ(m_chunks.atGet(1)->x(), 110 - Width("abc"));
    Make("abc", 0x1, Rect{200, 0, 100, 50});
    EXPECT_EQ(m_chunks.atGet(1)->x(), 200 - Width("abc") / 2);
}

TEST_F(PrinterTextChunks, WordBreakWrapsAtSpacesElseCharacterByCharacter)
{
    const int32_t narrow = Width("ab");
    const std::vector<Chunk> split = Make("abcdef", 0x10, Rect{0, 0, narrow, 100});
    std::string joined;
    for (size_t i = 0; i < split.size(); ++i) {
        EXPECT_FALSE(split[i].text.empty());
        EXPECT_EQ(split[i].flags, i ? kNewLine : 0u);
        joined += split[i].text;
        EXPECT_LE(Width(split[i].text.c_str()), narrow) << split[i].text;
    }
    EXPECT_EQ(joined, "abcdef");
    EXPECT_GE(split.size(), 3u);

    // Even a rectangle one pixel wide keeps one character on each line.
    EXPECT_EQ(Make("abc", 0x10, Rect{0, 0, 1, 100}).size(), 3u);

    const int32_t twoWords = Width("one two ");
    EXPECT_EQ(Describe(Make("one two three", 0x10, Rect{0, 0, twoWords, 100})),
              Describe({{"one two ", 0}, {"three", kNewLine}}));
}

TEST_F(PrinterTextChunks, FreeingDeletesTheChunksAndLeavesTheArrayToItsOwner)
{
    Array<CSurfaceTextChunk, 2> empty;
    EXPECT_EQ(FreeTextChunksForPrinter(&empty), 0u);
    EXPECT_EQ(empty.count(), 0u);
    Make("a&b", 0);
    const uint32_t count = m_chunks.count();
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(FreeTextChunksForPrinter(&m_chunks), 0u);
    EXPECT_EQ(m_chunks.count(), count);
    while (m_chunks.count())
        m_chunks.removeFirst();
    // A blank font name lays nothing out.
    const int32_t rect[4] = {0, 0, 100, 100};
    EXPECT_EQ(MakeTextChunksForPrinter("a", rect, 0, " ", 10, 0, 0, 0, 0, 0, 0, &m_chunks), 0u);
    EXPECT_EQ(m_chunks.count(), 0u);
}

} // namespace
