// Metrics and widths come from the Java side once and match what Java2D draws with: "Arial" reaches the
// installed Liberation Sans, sizes in points become whole pixels at 96 dots per inch. The metrics block
// for the server, the width ranges the server asks for and their caps; the standard dialog fonts.
#include <cstring>
#include <vector>

#include "FontTestSupport.h"
#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "vomutil/DskParam.h"

namespace {

using FontMetrics = FontTest;

CFont* Arial(float size, bool bold = false)
{
    return CFont::Create("Arial", size, bold, false, false, false, 0, 0, true);
}

std::vector<uint8_t> Written(const CWriteDataStream& stream)
{
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.GetDataLength());
}

TEST_F(FontMetrics, ArialMeasuresAsJava2DDrawsLiberationSans)
{
    struct Case {
        float points;
        bool bold;
        int pixels;  // 8.25 points ask for 8, which is 11 pixels at 96 dots per inch
    };
    const Case cases[] = {{8.25f, false, 11}, {12, false, 16}, {12, true, 16}};
    for (const Case& c : cases) {
        CFont* font = Arial(c.points, c.bold);
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(font->LoadMetrics(), VR_OK);
        EXPECT_GT(font->GetHeight(), 0);
        EXPECT_EQ(font->GetHeight(), font->GetAscent() + font->GetDescent()) << c.points;
        EXPECT_EQ(font->GetLastChar(), 255u);
        for (char16_t character : {u'A', u'i', u'W', u' ', u'&', u'0'}) {
            const int expected = JavaAdvance("Liberation Sans", c.bold ? 1 : 0, c.pixels, character);
            ASSERT_GT(expected, 0);
            EXPECT_EQ(font->GetCharWidth(character), expected) << c.points << " " << static_cast<char>(character);
        }
        // The client's 0x80 is the euro sign, as the bridge converts it.
        EXPECT_EQ(font->GetCharWidth(0x80), JavaAdvance("Liberation Sans", c.bold ? 1 : 0, c.pixels, u'\u20AC'));
        EXPECT_EQ(font->GetCharWidth(256), 0);  // beyond the last character
    }
}

TEST_F(FontMetrics, WithoutMetricsTheHeightIsFourteen)
{
    CFont* font = Arial(10);
    ASSERT_NE(font, nullptr);
    Java::PGApplication* javaApp = FontTestApplication()->GetJavaApplication();
    FontTestApplication()->SetJavaApplication(nullptr);
    EXPECT_EQ(font->GetHeight(), 14);
    int32_t width = 50;
    int32_t height = 7;
    EXPECT_EQ(font->GetTextExtent("text", 0, &width, &height, true), 0u);
    EXPECT_EQ(width, 50);  // left as they were
    EXPECT_EQ(height, 7);
    EXPECT_EQ(font->LoadWidthRange(nullptr, 65, 70), VR_OUT_OF_MEMORY);
    FontTestApplication()->SetJavaApplication(javaApp);
    EXPECT_GT(font->GetHeight(), 0);
}

TEST_F(FontMetrics, TheMetricsBlockHoldsTheFieldsAndTheWidthsOfTheFirst256Codes)
{
    CFont* font = Arial(8.25f);
    ASSERT_NE(font, nullptr);
    const bool thin = g_isThinClient;
    for (bool thinClient : {true, false}) {
        g_isThinClient = thinClient;
        DskParam param;
        ASSERT_EQ(font->GetMetricsParam(&param), VR_OK);
        uint32_t length = 0;
        const auto* block = static_cast<const uint8_t*>(GetParamBinary(&param, &length));
        ASSERT_NE(block, nullptr);
        const uint32_t flagAt = thinClient ? 21 : 29;
        ASSERT_EQ(length, flagAt + 1 + 256);  // every width of a small font fits a byte
        auto u16 = [&](uint32_t at) { return static_cast<int>(block[at] | block[at + 1] << 8); };
        auto u32 = [&](uint32_t at) { return u16(at) | u16(at + 2) << 16; };
        EXPECT_EQ(u16(0), font->GetAveCharWidth());
        EXPECT_EQ(u32(2), static_cast<int>(font->GetBreakChar()));
        EXPECT_EQ(u32(6), static_cast<int>(font->GetDefaultChar()));
        EXPECT_EQ(u16(10), font->GetEightAveWidths());
        EXPECT_EQ(u32(12), 255);
        EXPECT_EQ(u16(16), font->GetOverhang());
        EXPECT_EQ(u16(18), font->GetHeight());
        EXPECT_EQ(block[20], 0);  // not substituted
        if (!thinClient) {
            for (uint32_t at = 21; at < 29; ++at)
                EXPECT_EQ(block[at], 0) << at;  // no native font handle
        }
        EXPECT_EQ(block[flagAt], 1);
        for (uint32_t code : {32u, 65u, 87u, 128u, 255u})
            EXPECT_EQ(block[flagAt + 1 + code], font->GetCharWidth(code)) << code;
        DeleteDskParam(&param, 1);
    }
    g_isThinClient = thin;
}

TEST_F(FontMetrics, WidthRangesAreLoadedWrittenAndCapped)
{
    CFont* font = Arial(8.25f);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->LoadMetrics(), VR_OK);

    CWriteDataUniversal stream(2000);
    ASSERT_EQ(font->LoadWidthRange(&stream, 65, 67), VR_OK);
    const std::vector<uint8_t> narrow = Written(stream);
    ASSERT_EQ(narrow.size(), 4u);
    EXPECT_EQ(narrow[0], 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(narrow[1 + i], font->GetCharWidth(65 + i));

    // Codes beyond the first 256 grow the table; their widths are Java2D's too.
    CWriteDataUniversal beyond(2000);
    ASSERT_EQ(font->LoadWidthRange(&beyond, 0x100, 0x17F), VR_OK);
    EXPECT_EQ(font->GetLastLoaded(), 0x17Fu);
    const std::vector<uint8_t> extended = Written(beyond);
    ASSERT_EQ(extended.size(), 1u + 0x80);
    EXPECT_EQ(extended[1], JavaAdvance("Liberation Sans", 0, 11, u'\u0100'));

    // A range the table does not take is refused, and nothing grows.
    EXPECT_EQ(font->LoadWidthRange(nullptr, 70, 65), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(font->LoadWidthRange(nullptr, 0, CFont::kMaxWidthCode + 1), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(font->LoadWidthRange(nullptr, 0xFFFFFFF0u, 0xFFFFFFFFu), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(font->GetLastLoaded(), 0x17Fu);

    // Widths of 256 and more go as two bytes each.
    CFont* large = Arial(300);
    ASSERT_NE(large, nullptr);
    CWriteDataUniversal wide(2000);
    ASSERT_EQ(large->LoadWidthRange(&wide, 'W', 'W'), VR_OK);
    const std::vector<uint8_t> two = Written(wide);
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[1] | two[2] << 8, JavaAdvance("Liberation Sans", 0, 400, u'W'));
}

TEST_F(FontMetrics, DialogFontsAreTheJavaSidesStandardFontsMadeOnce)
{
    CFont* menu = GetDialogFont(DIALOG_FONT_MENU);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->GetName(), "Dialog");
    EXPECT_EQ(menu->GetSize(), 9.0f);  // Swing's 12 pixels
    EXPECT_EQ(GetDialogFont(DIALOG_FONT_MENU), menu);
    CFont* caption = GetDialogFont(DIALOG_FONT_CAPTION);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->IsBold());
    // An index the Java side does not know gives "Dialog" 12.
    CFont* unknown = GetDialogFont(99);
    ASSERT_NE(unknown, nullptr);
    EXPECT_STREQ(unknown->GetName(), "Dialog");
    EXPECT_EQ(unknown->GetSize(), 12.0f);
    EXPECT_FALSE(unknown->IsBold());
}

} // namespace
