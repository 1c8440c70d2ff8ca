// Substitution from the ini section [VornFontSubstitutions]: the first matching record sets the face,
// size, weight and slant in force; its log lines; bad records logged and skipped; none in a compact
// application.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "FontTestSupport.h"
#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "cfont/FontSubstitution.h"

namespace {

using Substitution = FontTest;

// The first three records are bad: a match size of 0, a slant "x" and a mask as the new name. Only
// the last two are kept, and they are numbered 1 and 2 because a bad record uses up no ordinal.
const char* const kSection =
    "[VornFontSubstitutions]\n"
    "LogFontCreations=true\n"
    "Arial:0:r:r=Tahoma:10:r:r\n"
    "Verdana:10:b:x=Tahoma:10:r:r\n"
    "Verdana:11:*:*=Arial*:10:b:i\n"
    "Verdana:*:*:*=Tahoma:+2:*:*\n"
    "Ari*:*:*:*=Courier New:*:b:*\n";

// Fixes strike-out, underline and both rotations, so that the tests vary only what a record can
// match or replace. The count that Create takes for the caller is not given back; the fixture
// empties the table after each test.
CFont* Make(const char* name, float size, bool bold, bool italic, bool substitutable = true)
{
    return CFont::Create(name, size, bold, italic, false, false, 0, 0, substitutable);
}

TEST_F(Substitution, TheFirstMatchingRecordSetsWhatIsInForceAndIsLogged)
{
    UseIni(kSection);
    // The capture starts before the first font is made, because the lines about the section's
    // records are expected in it as well as those about the fonts.
    LogCapture log;
    CFont* verdana = Make("Verdana", 10, false, true);
    ASSERT_NE(verdana, nullptr);
    EXPECT_TRUE(verdana->GetSubstituted());
    EXPECT_STREQ(verdana->GetName(), "Verdana");
    EXPECT_STREQ(verdana->GetNameInForce(), "Tahoma");
    EXPECT_EQ(verdana->GetSize(), 10.0f);
    // "Verdana:*:*:*" matches and its "+2" is added to the requested size: 10 + 2 = 12. The "*"
    // parts of the replacement keep the requested weight and slant, and GetSize still answers the
    // 10 asked for.
    EXPECT_EQ(verdana->GetSizeInForce(), 12.0f);
    EXPECT_FALSE(verdana->IsBoldInForce());
    EXPECT_TRUE(verdana->IsItalicInForce());

    CFont* ari = Make("Ari", 8, false, false);  // a prefix mask needs more than the prefix
    ASSERT_NE(ari, nullptr);
    EXPECT_FALSE(ari->GetSubstituted());
    EXPECT_STREQ(ari->GetNameInForce(), "Ari");

    // "Arial" goes on after "Ari", so the prefix mask matches. The replacement names no size or
    // slant, which leaves 9 and italic, while its "b" turns the regular weight bold.
    CFont* arial = Make("Arial", 9, false, true);
    ASSERT_NE(arial, nullptr);
    EXPECT_STREQ(arial->GetNameInForce(), "Courier New");
    EXPECT_EQ(arial->GetSizeInForce(), 9.0f);
    EXPECT_TRUE(arial->IsBoldInForce());
    EXPECT_TRUE(arial->IsItalicInForce());

    // Found again: no new font, no line.
    EXPECT_EQ(Make("verdana", 10, false, true), verdana);

    const std::vector<std::string> lines = log.lines();
    // Counts the lines that contain the text, each line once at most, so an expected 1 also rules
    // out a repeated line.
    auto count = [&](const std::string& text) {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("Create-Font: Verdana:10:regular:italic = Tahoma:12:regular:italic [#1]"), 1);
    EXPECT_EQ(count("Create-Font: Ari:8:regular:regular = unmatched"), 1);
    EXPECT_EQ(count("Create-Font: Arial:9:regular:italic = Courier New:9:bold:italic [#2]"), 1);
    // Four fonts were asked for, but the last was found in the table and adds no line.
    EXPECT_EQ(count("Create-Font:"), 3);
    EXPECT_EQ(count("FontSubstitution: Verdana:*:*:* === Tahoma:+2:*:*"), 1);
    EXPECT_EQ(count("FontSubstitution specification error: Match size invalid. Match spec=\"Arial:0:r:r\". "
                    "New spec=\"Tahoma:10:r:r\""), 1);
    EXPECT_EQ(count("FontSubstitution specification error: Match slant is invalid."), 1);
    EXPECT_EQ(count("FontSubstitution specification error: New name cannot be a mask. Match spec=\"Verdana:11:*:*\""),
              1);
    EXPECT_EQ(count("LogFontCreations"), 0);  // the section's own keys are no records

    int records = 0;
    // The macro evaluates its arguments once, so the increment both counts the records and gives
    // the ordinal expected next: 1, then 2, in list order.
    for (const FontSubstitution* record = FontSubstitutions(); record; record = record->pNext)
        EXPECT_EQ(record->ordinal, static_cast<uint32_t>(++records));
    EXPECT_EQ(records, 2);
}

TEST_F(Substitution, WithoutSubstitutionOrInACompactApplicationNothingIsReplacedNorLogged)
{
    UseIni(kSection);
    LogCapture log;
    CFont* plain = Make("Verdana", 10, false, false, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->GetSubstituted());
    EXPECT_STREQ(plain->GetNameInForce(), "Verdana");

    // In a compact application the wish for substitution is dropped before the table is searched,
    // so this request equals the one for the plain font and finds it.
    FontTestApplication()->SetCompact(true);
    CFont* compact = Make("Verdana", 10, false, false, true);
    EXPECT_EQ(compact, plain);  // stored as not substitutable
    EXPECT_FALSE(compact->IsSubstitutable());
    // The section asks for creations to be logged, so the absence of lines comes from the two ways
    // of switching substitution off.
    EXPECT_FALSE(log.contains("Create-Font:"));

    FontTestApplication()->SetCompact(false);
    CFont* substituted = Make("Verdana", 10, false, false, true);
    EXPECT_NE(substituted, plain);  // the same font asked with substitution is another font
    EXPECT_STREQ(substituted->GetNameInForce(), "Tahoma");
}

TEST_F(Substitution, CreationsAreNotLoggedUnlessAsked)
{
    UseIni("[VornFontSubstitutions]\nVerdana:*:*:*=Tahoma:+2:*:*\n");
    LogCapture log;
    CFont* font = Make("Verdana", 10, false, false);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetNameInForce(), "Tahoma");
    // Without the LogFontCreations key the variable holds 2 once a font has been made, and no
    // creation line is written. The substitution itself does not depend on that key.
    EXPECT_EQ(g_logCFontCreations, 2u);
    EXPECT_FALSE(log.contains("Create-Font:"));
}

TEST_F(Substitution, AvailableFontsAreLoggedEightFacesALine)
{
    UseIni("[VornFontSubstitutions]\nLogAvailableFonts=true\n");
    LogCapture log;
    // Making a font is what brings the list into the log, so the capture has to be in place first.
    ASSERT_NE(Make("Arial", 10, false, false), nullptr);
    std::vector<std::string> pieces;
    for (const std::string& line : log.lines()) {
        const std::size_t at = line.find("Available-Font: ");
        if (at != std::string::npos)
            pieces.push_back(line.substr(at + std::strlen("Available-Font: ")));
    }
    ASSERT_FALSE(pieces.empty());
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Only the last piece may hold fewer than eight separators. Twenty faces, for example,
        // would make pieces of 8, 8 and 4, and a multiple of eight can fill the last piece too.
        const auto separators = std::count(pieces[i].begin(), pieces[i].end(), ';');
        if (i + 1 < pieces.size()) {
            // Each piece runs to just after its eighth ";".
            EXPECT_EQ(separators, 8) << pieces[i];
            EXPECT_EQ(pieces[i].back(), ';') << pieces[i];
        } else {
            EXPECT_LE(separators, 8) << pieces[i];
        }
        joined += pieces[i];
    }
    // The pieces are joined first, so the face is found wherever it stands in the list. The test
    // needs this font installed on the machine.
    EXPECT_NE(joined.find("Liberation Sans"), std::string::npos);
}

} // namespace
