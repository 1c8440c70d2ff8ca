// The application's font commands: a new default font, a text's size in a font the server names, and
// the refusal of parameter lists too short for the values a command reads.
#include <deque>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "applic/CApplication.h"
#include "cfont/ApplicationFonts.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"

namespace {

// A parameter list of values made by the test; each value stays where the list points.
class ValueList {
public:
    // The vector gets its full size here and never grows, so the pointers that next() puts into
    // the list stay valid. Callers must add no more than room values, because next() indexes
    // without a check.
    explicit ValueList(uint32_t room) : m_values(room) { MakeParamListElement(&m_list, 0, nullptr); }
    ValueList& text(const char* value)
    {
        m_texts.push_back(value);
        MakeParamText(next(), m_texts.back().data());
        return *this;
    }
    ValueList& real(double value)
    {
        DskParam* p = next();
        p->header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
        p->body.doubleValue = value;
        return *this;
    }
    ValueList& flag(bool value)
    {
        MakeParamBoolean(next(), value);
        return *this;
    }
    ValueList& integer(int32_t value)
    {
        // The mode is in and out because command 106 answers through values in its own list. The
        // cast keeps the bits of a negative number, and integerAt() turns them back.
        MakeParamInteger(next(), static_cast<uint32_t>(value), DSK_MODE_INOUT);
        return *this;
    }
    DskParam* list() { return &m_list; }
    // Positions count from 0 in the order the values were added. The list points at these same
    // values, so what a command writes through the list is seen here.
    int32_t integerAt(uint32_t n) const { return static_cast<int32_t>(m_values[n].body.integer); }

private:
    // The count serves as the index of both the free value and its slot in the list, so item n
    // always points at value n. It is raised last, after both uses.
    DskParam* next()
    {
        DskParam* p = &m_values[m_list.body.list.count];
        m_list.body.list.items[m_list.body.list.count] = p;
        ++m_list.body.list.count;
        return p;
    }
    DskParam m_list;
    std::vector<DskParam> m_values;
    // A deque, since the list points into its texts: a vector's growth would move a short text away.
    std::deque<std::string> m_texts;
};

// The application keeps its default font across the tests, while each test's end empties the font table.
class ApplicationFonts : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        FontTestApplication()->SetDefaultFont(nullptr);
    }
    void TearDown() override
    {
        // The default font goes first, while the font table is still filled; in the other order
        // the application would still hold its font when the base class empties the table.
        FontTestApplication()->SetDefaultFont(nullptr);
        FontTest::TearDown();
    }
};

TEST_F(ApplicationFonts, AOneLineTextMeasuresItsWidthAndTheHeightOfOneLine)
{
    CApplication* app = FontTestApplication();
    CFont* font = CFont::Create("Arial", 10.0f, true, false, false, false, 0, 0, true);
    ASSERT_NE(font, nullptr);
    int32_t width = 0;
    int32_t height = 0;
    // The expected size is measured directly on a font with the same name, size and flags as the
    // command's list, so the test depends on no fixed pixel numbers.
    font->GetTextExtent("Orders", 0, &width, &height, true);
    font->DecRef();
    // The ten values are the name at 0, the size at 1, four flags at 2 to 5, the text at 6 and
    // three integers. The integers at 8 and 9 start as 0 and receive the width and the height.
    ValueList values(10);
    values.text("Arial").real(10.0).flag(true).flag(false).flag(false).flag(false).text("Orders").integer(0).integer(0)
        .integer(0);
    ASSERT_EQ(RunApplicationFontCommand(*app, 106, values.list(), nullptr), 0u);
    EXPECT_EQ(values.integerAt(8), width);
    EXPECT_EQ(values.integerAt(9), height);
    // Both widths start at 0, so without this check the comparison would also pass if neither side
    // had measured anything.
    EXPECT_GT(width, 0);
}

TEST_F(ApplicationFonts, ListsTooShortForTheirValuesAreRefused)
{
    CApplication* app = FontTestApplication();
    struct Case {
        uint32_t command;
        uint32_t values;
    } cases[] = {{106, 9}, {109, 5}, {110, 7}};
    // For 106, nine values is one fewer than the ten that the test above passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ValueList values(c.values);
        values.text("Arial").real(10.0);
        // The name and the size already count as two, so the loop adds seven integers for 106,
        // three for 109 and five for 110.
        while (values.list()->body.list.count < c.values)
            values.integer(0);
        DskParam out{};
        EXPECT_EQ(RunApplicationFontCommand(*app, c.command, values.list(), &out), VR_WRONG_PARAM_TYPE);
    }
}

TEST_F(ApplicationFonts, TheDialogFontsAreDescribedIntoTheList)
{
    CApplication* app = FontTestApplication();
    const struct {
        uint32_t command;
        int32_t index;
    } cases[] = {{111, DIALOG_FONT_MENU}, {112, DIALOG_FONT_MESSAGE_BOX}, {113, DIALOG_FONT_STATUS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The font asked for here by index supplies the expected name, size and flags for the
        // command in the same row.
        CFont* font = GetDialogFont(c.index);
        ASSERT_NE(font, nullptr);
        // The server's list of four out values.
        DskParam items[4] = {};
        // Only the mode is set; the format stays 0 from the initialisation, and the command has to
        // make this value a text.
        items[0].header.mode = DSK_MODE_INOUT;
        MakeParamInteger(&items[1], 0, DSK_MODE_INOUT);
        MakeParamBoolean(&items[2], false, DSK_MODE_INOUT);
        MakeParamBoolean(&items[3], false, DSK_MODE_INOUT);
        DskParam holder;
        DskParam* list = &holder;
        MakeParamListElement(list, 0, nullptr);
        for (uint16_t i = 0; i < 4; ++i)
            list->body.list.items[i] = &items[i];
        // The list is made with no elements, so the count must be set by hand once the four
        // pointers are in place.
        list->body.list.count = 4;
        ASSERT_EQ(RunApplicationFontCommand(*app, c.command, list, nullptr), 0u);
        EXPECT_STREQ(GetParamString(list->body.list.items[0], 0), font->GetName());
        // The value went in as an integer, so the command has to change the format as well as the
        // number. The format is checked first because it says which member of the body is valid.
        ASSERT_EQ(list->body.list.items[1]->header.format, DSK_FMT_DOUBLE);
        EXPECT_DOUBLE_EQ(list->body.list.items[1]->body.doubleValue, font->GetSize());
        EXPECT_EQ(list->body.list.items[2]->body.boolean != 0, font->IsBold());
        EXPECT_EQ(list->body.list.items[3]->body.boolean != 0, font->IsItalic());
        // The name is released in each round, after the comparisons that read it and before the
        // items go out of scope. The size and the flags lie inside their values and need no
        // release.
        DeleteDskParam(list->body.list.items[0], 1);
    }
    // A list too short for the four answers is refused.
    ValueList shortList(3);
    shortList.integer(0).integer(0).integer(0);
    EXPECT_EQ(RunApplicationFontCommand(*app, 111, shortList.list(), nullptr), VR_WRONG_PARAM_TYPE);
}

TEST_F(ApplicationFonts, ANewDefaultFontComesFromANameOrANameSizeAndBoldFlag)
{
    CApplication* app = FontTestApplication();
    ValueList list(3);
    list.text("Courier New").real(12.0).flag(true);
    // Command 200 takes its values in two forms: a list of name, size and bold flag here, and a
    // single text value that is not in a list further down.
    ASSERT_EQ(RunApplicationFontCommand(*app, 200, list.list(), nullptr), 0u);
    CFont* font = app->GetDefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "Courier New");
    EXPECT_FLOAT_EQ(font->GetSize(), 12.0f);
    // The text value needs a writable buffer, which a literal is not, and the string must live
    // until the command has run.
    std::string name = "Arial";
    DskParam bare{};
    MakeParamText(&bare, name.data());
    ASSERT_EQ(RunApplicationFontCommand(*app, 200, &bare, nullptr), 0u);
    EXPECT_STREQ(app->GetDefaultFont()->GetName(), "Arial");
    // A name alone gives 8.25 points; the 12 of the default font set just before is not carried
    // over.
    EXPECT_FLOAT_EQ(app->GetDefaultFont()->GetSize(), 8.25f);
}

} // namespace
