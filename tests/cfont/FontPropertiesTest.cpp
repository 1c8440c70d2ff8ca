// The font properties the controls read and change: the values asked for, a name that does not fit the
// caller's buffer left out, and variants that differ in one property.
#include <cstring>

#include "FontTestSupport.h"
#include "cfont/CFont.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"

namespace {

using FontProperties = FontTest;

TEST_F(FontProperties, TheValuesAskedForAreAnsweredAndANameNeverOverrunsItsBuffer)
{
    CFont* font = CFont::Create("Arial", 9.5f, true, false, true, false, 0, 0, true);
    ASSERT_NE(font, nullptr);
    // One value is reused for all the properties. The expected flags run 1, 0, 1, 0, so an answer
    // left over from the call before would not pass for the next one.
    DskParam value;
    EXPECT_EQ(font->GetProperty(FONT_PROP_BOLD, &value), 0u);
    EXPECT_EQ(value.header.format, DSK_FMT_BOOLEAN);
    EXPECT_EQ(value.body.boolean, 1);
    font->GetProperty(FONT_PROP_ITALIC, &value);
    EXPECT_EQ(value.body.boolean, 0);
    font->GetProperty(FONT_PROP_STRIKEOUT, &value);
    EXPECT_EQ(value.body.boolean, 1);
    font->GetProperty(FONT_PROP_UNDERLINE, &value);
    EXPECT_EQ(value.body.boolean, 0);
    font->GetProperty(FONT_PROP_SIZE, &value);
    EXPECT_EQ(value.header.format, DSK_FMT_DOUBLE);
    EXPECT_EQ(value.body.doubleValue, 9.5);

    char room[16];
    // With no zero byte in the buffer beforehand, the string comparison passes only if the call
    // writes the closing nul too.
    std::memset(room, '#', sizeof room);
    DskParam name;
    name.header = {DSK_FMT_CHAR_BLOCK, DSK_MODE_OUTPUT, 0};
    name.body.charBlockPtr = {room, 0, sizeof room, 0};
    EXPECT_EQ(font->GetProperty(FONT_PROP_NAME, &name), 0u);
    EXPECT_STREQ(room, "Arial");

    char tight[8];
    std::memset(tight, '#', sizeof tight);
    // The value claims 4 bytes while the array has 8. A name written in spite of that would take
    // 6, stay inside the array and show up as changed characters.
    name.body.charBlockPtr = {tight, 0, 4, 0};  // "Arial" and its nul need 6
    // The result is 0 here as well, so a caller cannot tell from it that the name was left out.
    // Not even a shortened name is written.
    EXPECT_EQ(font->GetProperty(FONT_PROP_NAME, &name), 0u);
    for (char c : tight)
        EXPECT_EQ(c, '#');
}

TEST_F(FontProperties, AVariantDiffersInOnePropertyAndTheSameValueMakesNone)
{
    CFont* font = CFont::Create("Arial", 10, false, false, false, false, 0, 0, true);
    ASSERT_NE(font, nullptr);
    DskParam value;
    MakeParamBoolean(&value, true);
    CFont* bold = font->CreateVariant(FONT_PROP_BOLD, &value);
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->IsBold());
    EXPECT_STREQ(bold->GetName(), "Arial");
    EXPECT_EQ(bold->GetSize(), 10.0f);
    // Null means that the font already has the value, which is still true from the call above; a
    // caller then goes on using the font it has.
    EXPECT_EQ(bold->CreateVariant(12, &value), nullptr);  // already bold

    char same[] = "ARIAL";
    MakeParamText(&value, same);
    // Names are compared without regard to case, so "ARIAL" is no change from "Arial".
    EXPECT_EQ(font->CreateVariant(FONT_PROP_NAME, &value), nullptr);
    char other[] = "Courier New";
    MakeParamText(&value, other);
    CFont* courier = font->CreateVariant(FONT_PROP_NAME, &value);
    ASSERT_NE(courier, nullptr);
    EXPECT_STREQ(courier->GetName(), "Courier New");

    // The value held a text until now, so the format is replaced together with the number; the
    // format decides how the body is read.
    value.header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    value.body.doubleValue = 14;
    CFont* larger = font->CreateVariant(FONT_PROP_SIZE, &value);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->GetSize(), 14.0f);
    value.body.doubleValue = 90;
    // This variant is made from the first font again, not from the 14 point one. The value is
    // still a double, so only its number had to change.
    CFont* turned = font->CreateVariant(DRAW_PROP_TEXT_ROTATION, &value);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetTextRotation(), 90.0f);
    // Turning the text by 90 leaves the rotation of the characters at 0, as the two are separate
    // properties.
    EXPECT_EQ(turned->GetCharRotation(), 0.0f);
}

} // namespace
