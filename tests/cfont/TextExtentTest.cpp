// Text measured from the cached widths: mnemonic prefixes, line breaks, tabs and word wrap.
#include <string>

#include "FontTestSupport.h"
#include "cfont/CFont.h"

namespace {

class TextExtent : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        m_font = CFont::Create("Arial", 8.25f, false, false, false, false, 0, 0, true);
        ASSERT_NE(m_font, nullptr);
        ASSERT_GT(m_font->GetHeight(), 0);
    }
    int32_t Widths(const std::string& text)
    {
        int32_t sum = m_font->GetOverhang();
        for (char c : text)
            sum += m_font->GetCharWidth(static_cast<uint8_t>(c));
        return sum;
    }
    // The extent of a text: {width, height}.
    std::pair<int32_t, int32_t> Measure(const char* text, uint32_t flags, int32_t limit = 0)
    {
        int32_t width = limit;
        int32_t height = 0;
        EXPECT_EQ(m_font->GetTextExtent(text, flags, &width, &height, true), 0u);
        return {width, height};
    }
    CFont* m_font = nullptr;
};

TEST_F(TextExtent, PrefixesBreaksAndTabs)
{
    const int32_t line = m_font->GetHeight();
    struct Case {
        const char* text;
        uint32_t flags;
        std::string widthOf;
        int lines;
    };
    const Case cases[] = {
        {"&File", 0, "File", 1},
        {"&File", 0x800, "&File", 1},    // no prefix processing
        {"A&&B", 0, "A&B", 1},
        {"A&B&C", 0, "AB&C", 1},         // the first lone "&" ends the prefixes
        {"AB\r\n", 0, "AB", 2},
        {"AB\n\rCD", 0, "AB", 2},
        {"AB\r\rC", 0, "AB", 3},
        {"", 0, "A", 1},
        {nullptr, 0, "A", 1},
    };
    for (const Case& c : cases) {
        const auto [width, height] = Measure(c.text, c.flags);
        EXPECT_EQ(width, Widths(c.widthOf)) << (c.text ? c.text : "(null)");
        EXPECT_EQ(height, c.lines * line) << (c.text ? c.text : "(null)");
    }
    const int32_t tab = m_font->GetAveCharWidth() * 8;
    EXPECT_EQ(Measure("\tX", 0).first, tab + m_font->GetCharWidth('X'));
    EXPECT_EQ(Measure("\tX", 0x2000).first, m_font->GetEightAveWidths() + m_font->GetCharWidth('X'));
}

TEST_F(TextExtent, WordWrapBreaksAtBlanksAndGrowsTheLimitForALongWord)
{
    const int32_t line = m_font->GetHeight();
    const int32_t first = Widths("aaaa ");
    auto [width, height] = Measure("aaaa bbbb", 0x10, first);
    EXPECT_EQ(width, first);
    EXPECT_EQ(height, 2 * line);

    // A word wider than the limit: the limit grows to the word and the text is one line.
    std::tie(width, height) = Measure("abcdefghij", 0x10, 10);
    EXPECT_EQ(width, Widths("abcdefghij"));
    EXPECT_EQ(height, line);

    // Without wrap the limit does not count.
    std::tie(width, height) = Measure("aaaa bbbb", 0, first);
    EXPECT_EQ(width, Widths("aaaa bbbb"));
    EXPECT_EQ(height, line);
}

} // namespace
