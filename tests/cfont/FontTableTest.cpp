// The global font table: fonts shared by face (without case), size, styles and rotations; use counts;
// the application's default font; clearing at shutdown.
#include <cstdio>

#include "FontTestSupport.h"
#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "cfont/CFont.h"
#include "vomos/Array.h"

namespace {

using FontTable = FontTest;

TEST_F(FontTable, EqualRequestsShareOneFontWithoutRegardToCase)
{
    CFont* first = CFont::Create("Arial", 8.25f, false, false, false, false, 0, 0, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetUseCount(), 2u);  // the table's and the creator's
    // Leading blanks are dropped and case is ignored in the search. The font found keeps the
    // spelling of its first request, so GetName still answers "Arial" below.
    CFont* second = CFont::Create("  ARIAL", 8.25f, false, false, false, false, 0, 0, true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetUseCount(), 3u);
    EXPECT_STREQ(first->GetName(), "Arial");
    EXPECT_EQ(TableCount(), 1u);

    second->DecRef();
    first->DecRef();
    EXPECT_EQ(first->GetUseCount(), 1u);  // the table keeps it
    // One DecRef more than the creators are owed: the count went 3, 2, 1 and must stay at 1, since
    // the last count belongs to the table. That count is also why the pointer can still be read
    // here.
    first->DecRef();
    EXPECT_EQ(first->GetUseCount(), 1u);
    EXPECT_EQ(TableCount(), 1u);
}

TEST_F(FontTable, EveryDistinguishingValueMakesAFontOfItsOwn)
{
    // Each row below differs from this font in exactly one argument, so a value left out of the
    // table's comparison would return this font and fail under the row's name.
    CFont* base = CFont::Create("Arial", 10, false, false, false, false, 0, 0, true);
    ASSERT_NE(base, nullptr);
    struct Case {
        const char* what;
        const char* name;
        float size;
        bool bold, italic, strikeOut, underline;
        float textRotation, charRotation;
        bool substitutable;
    };
    const Case cases[] = {
        {"name", "Arial Black", 10, false, false, false, false, 0, 0, true},
        {"size", "Arial", 10.5f, false, false, false, false, 0, 0, true},
        {"bold", "Arial", 10, true, false, false, false, 0, 0, true},
        {"italic", "Arial", 10, false, true, false, false, 0, 0, true},
        {"strike-out", "Arial", 10, false, false, true, false, 0, 0, true},
        {"underline", "Arial", 10, false, false, false, true, 0, 0, true},
        {"text rotation", "Arial", 10, false, false, false, false, 90, 0, true},
        {"character rotation", "Arial", 10, false, false, false, false, 0, 45, true},
        {"substitution", "Arial", 10, false, false, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        CFont* font = CFont::Create(c.name, c.size, c.bold, c.italic, c.strikeOut, c.underline, c.textRotation,
                                    c.charRotation, c.substitutable);
        ASSERT_NE(font, nullptr) << c.what;
        EXPECT_NE(font, base) << c.what;
        // A count of 2 shows that the font is new. Had the row found the font of an earlier row,
        // whose creator's count is still held, the count would be 3.
        EXPECT_EQ(font->GetUseCount(), 2u) << c.what;
    }
    // The base font and the nine rows make ten entries.
    EXPECT_EQ(TableCount(), 1u + sizeof cases / sizeof cases[0]);
}

TEST_F(FontTable, BlankNamesMakeNoFontAndLongNamesAreCut)
{
    EXPECT_EQ(CFont::Create(nullptr, 8, false, false, false, false, 0, 0, true), nullptr);
    EXPECT_EQ(CFont::Create("", 8, false, false, false, false, 0, 0, true), nullptr);
    EXPECT_EQ(CFont::Create("    ", 8, false, false, false, false, 0, 0, true), nullptr);
    EXPECT_EQ(TableCount(), 0u);

    const char* longName = "A face name far longer than the thirty-one characters a font keeps";
    // The name has to be cut before the table is searched. Comparing the full text with the
    // stored, shortened name would never match, and the second request below would make another
    // font.
    CFont* font = CFont::Create(longName, 8, false, false, false, false, 0, 0, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(std::string(font->GetName()), std::string(longName, CFont::kMaxNameLength));
    // The same long request finds the same font again.
    EXPECT_EQ(CFont::Create(longName, 8, false, false, false, false, 0, 0, false), font);
}

TEST_F(FontTable, TheTableGrowsPastTwentyKeepingItsOrderAndClearsToEmpty)
{
    // One more than the 20 the table is declared with, so the last font forces it to grow.
    CFont* fonts[21];
    for (int i = 0; i < 21; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Face%d", i);
        // The names differ from one another, as equal requests would share a font and the table
        // would not fill.
        fonts[i] = CFont::Create(name, 9, false, false, false, false, 0, 0, false);
        ASSERT_NE(fonts[i], nullptr);
    }
    {
        // The inner block ends the lock before ClearCache runs; the table is counted and read
        // under one hold of it.
        VornGlobalLock lock;
        Array<CFont, 20>& table = VornFontTable();
        EXPECT_EQ(table.count(), 21u);
        // Pins how far the array grows, so a change to its growth step shows up here.
        EXPECT_EQ(table.capacity(), 31u);
        for (uint32_t i = 0; i < 21; ++i)
            EXPECT_EQ(table.at(i), fonts[i]);
    }
    // The creators' counts are still held, yet the table must end up empty. The pointers in fonts
    // are not used after this.
    CFont::ClearCache();
    EXPECT_EQ(TableCount(), 0u);
}

TEST_F(FontTable, TheApplicationsDefaultFontIsArialMadeOnce)
{
    CApplication* application = FontTestApplication();
    CFont* font = application->GetDefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "Arial");
    EXPECT_EQ(font->GetSize(), 8.25f);
    EXPECT_FALSE(font->IsBold());
    EXPECT_EQ(application->GetDefaultFont(), font);
    // Still 2 after two calls: GetDefaultFont hands out the application's font without adding a
    // count, so a caller has none to give back.
    EXPECT_EQ(font->GetUseCount(), 2u);
}

} // namespace
