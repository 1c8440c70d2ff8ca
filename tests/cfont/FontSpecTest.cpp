// Font specifications of the substitution section: the four parts, their kinds, and the first fault
// named by its text.
#include <cstring>

#include "FontTestSupport.h"
#include "cfont/FontSubstitution.h"

namespace {

// One text for ParseFontSpec with the outcome expected of it. isMatch goes in as the third
// argument: true reads the text as the left side of a substitution record, false as the
// replacement on the right.
struct SpecCase {
    const char* text;
    bool isMatch;
    const char* error;  // null: valid
};

TEST(FontSpec, FaultsAreNamedByTheFirstTextMet)
{
    // The side changes what is allowed: "Ari*" passes as a match but "Arial*" fails as a
    // replacement, and a negative size such as -65535 passes only as a replacement. Zero fails on
    // both sides, and 65535 is the largest magnitude accepted. The slant takes all the text that
    // is left, so "i:more" is an invalid slant and not a fifth part.
    const SpecCase cases[] = {
        {nullptr, true, "font spec is missing or empty"},
        {"   ", true, "font spec is missing or empty"},
        {"An extraordinarily long face name:10:*:*", true, "name too long"},
        {"  :10:*:*", true, "name cannot be empty"},
        {"Arial*:10:b:i", false, "name cannot be a mask"},
        {"Arial", true, "name missing terminating colon"},
        {"Arial:big:*:*", true, "size not floating point number"},
        {"Arial:0:r:r", true, "size invalid"},
        {"Arial:-2:r:r", true, "size invalid"},
        {"Arial:65536:r:r", true, "size invalid"},
        {"Arial:0:r:r", false, "size invalid"},
        {"Arial:-65536:r:r", false, "size invalid"},
        {"Arial:10 :r:r", true, "size not terminated by colon"},
        {"Arial:10:heavy:r", true, "weight is invalid"},
        {"Arial:10:b", true, "weight not terminated by colon"},
        {"Arial:10:b:x", true, "slant is invalid"},
        {"Arial:10:b:i:more", true, "slant is invalid"},
        {"Arial:10:b:i", true, nullptr},
        {"*:*:*:*", true, nullptr},
        {"Tahoma:+2:*:*", false, nullptr},
        {"Ari*:*:REGULAR:Italic", true, nullptr},
        {"Arial:65535:r:r", true, nullptr},
        {"Arial:-65535:r:r", false, nullptr},
    };
    for (const SpecCase& c : cases) {
        FontSpec spec;
        const char* error = ParseFontSpec(c.text, &spec, c.isMatch);
        // The faults are compared by content, not by pointer. The first row has a null text, which
        // must not be streamed into the message, hence the substitute.
        if (c.error)
            EXPECT_STREQ(error, c.error) << (c.text ? c.text : "(null)");
        else
            EXPECT_EQ(error, nullptr) << c.text << ": " << error;
    }
}

TEST(FontSpec, AnEmptiedSpecificationGivesNoSize)
{
    FontSpec spec;
    // The fill makes each field nonzero beforehand, so a field that InitFontSpec left alone would
    // fail its check below.
    std::memset(&spec, 0x5A, sizeof spec);
    InitFontSpec(&spec);
    EXPECT_EQ(spec.size, 9999.0f);
    EXPECT_EQ(spec.name[0], '\0');
    EXPECT_EQ(spec.nameLength, 0u);
    EXPECT_EQ(spec.nameKind, 0u);
    EXPECT_EQ(spec.sizeKind, 0u);
    EXPECT_EQ(spec.bold, 0);
    EXPECT_EQ(spec.weightKind, 0u);
    EXPECT_EQ(spec.italic, 0);
    EXPECT_EQ(spec.slantKind, 0u);
    // A size of "*" keeps the marker, also over a specification that had a size.
    ASSERT_EQ(ParseFontSpec("Arial:10:*:*", &spec, true), nullptr);
    // The parse before this one left size 10 in the same object, so the 9999 expected below has to
    // be written by this parse.
    ASSERT_EQ(ParseFontSpec("Arial:*:*:*", &spec, true), nullptr);
    EXPECT_EQ(spec.sizeKind, FONT_SPEC_ANY);
    EXPECT_EQ(spec.size, 9999.0f);
}

TEST(FontSpec, PartsTakeTheirKinds)
{
    FontSpec spec;
    // Blanks before the name and between the mask and its colon are dropped, and the "*" is not
    // stored: "  Ari* " becomes "Ari" with length 3 and the prefix kind.
    ASSERT_EQ(ParseFontSpec("  Ari* :*:REGULAR:Italic", &spec, true), nullptr);
    EXPECT_STREQ(spec.name, "Ari");
    EXPECT_EQ(spec.nameLength, 3u);
    EXPECT_EQ(spec.nameKind, FONT_SPEC_PREFIX);
    EXPECT_EQ(spec.sizeKind, FONT_SPEC_ANY);
    EXPECT_EQ(spec.weightKind, FONT_SPEC_EXACT);
    EXPECT_EQ(spec.bold, 0);
    EXPECT_EQ(spec.slantKind, FONT_SPEC_EXACT);
    EXPECT_EQ(spec.italic, 1);

    // The object is reused, so the values of the previous parse must all be overwritten. A blank
    // before the size is skipped, although one after it is a fault.
    ASSERT_EQ(ParseFontSpec("Tahoma: +2:b:*", &spec, false), nullptr);
    EXPECT_STREQ(spec.name, "Tahoma");
    EXPECT_EQ(spec.nameKind, FONT_SPEC_EXACT);
    EXPECT_EQ(spec.sizeKind, FONT_SPEC_PREFIX);  // relative
    EXPECT_EQ(spec.size, 2.0f);
    EXPECT_EQ(spec.weightKind, FONT_SPEC_EXACT);
    EXPECT_EQ(spec.bold, 1);
    EXPECT_EQ(spec.slantKind, FONT_SPEC_ANY);

    ASSERT_EQ(ParseFontSpec("*:12.5:*:r", &spec, true), nullptr);
    EXPECT_EQ(spec.nameKind, FONT_SPEC_ANY);
    EXPECT_EQ(spec.sizeKind, FONT_SPEC_EXACT);
    EXPECT_EQ(spec.size, 12.5f);
}

} // namespace
