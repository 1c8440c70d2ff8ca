// The rich-text control without a display: its record and window style, what it answers without a peer,
// the requests that hold events, its keys, and what it leans on that needs no window: the unit
// conversions and the table it writes as RTF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlClassTestSupport.h"
#include "RichText/CRichText.h"
#include "RichText/RichTextRegistration.h"
#include "RichText/RichTextTable.h"
#include "RichText/RichTextUnits.h"
#include "general/protocol/Events.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "general/protocol/Requests.h"
#include "peer/ServerRecords.h"

namespace {

// The class part of the record at its offsets.
struct RichTextPart {
    // The fields default to zero, so a test sets only what it needs and an empty part loads a
    // control with the numeric fields at zero. The trailing numbers are byte offsets and must
    // agree with the ones written in RichTextFields.
    int32_t maxLength = 0;     // 90
    // Signed, so the tests also load a negative value such as -3.
    int16_t zoom = 0;          // 98
    int32_t lineWidth = 0;     // 102
    uint8_t acceptTabs = 0;    // 106
    uint8_t storedFlag = 0;    // 107
    uint8_t readOnly = 0;      // 108
    uint8_t scrollBars = 0;    // 109
    uint8_t selectionStyle = 0; // 112
};

// Turns a part into triples of byte offset, size in bytes and value. The zoom goes through
// uint16_t so that a negative one keeps just its two bytes: -3 becomes 0xFFFD, not the
// sign-extended 0xFFFFFFFD. The last field takes one byte at 112, which ends the fixed part at
// 113, the size Record passes on.
std::vector<FormField> RichTextFields(const RichTextPart& p)
{
    return {{90, 4, static_cast<uint32_t>(p.maxLength)}, {98, 2, static_cast<uint16_t>(p.zoom)},
            {102, 4, static_cast<uint32_t>(p.lineWidth)}, {106, 1, p.acceptTabs},
            {107, 1, p.storedFlag}, {108, 1, p.readOnly},
            {109, 1, p.scrollBars}, {112, 1, p.selectionStyle}};
}

using NotingRichText = Noting<CRichText>;

// Adds the rich text's registration to the common fixture: made after the base is set up and taken
// back before the base is torn down.
class RichTextTest : public ControlClassTest {
protected:
    void SetUp() override
    {
        ControlClassTest::SetUp();
        RegisterRichTextControls();
    }
    void TearDown() override
    {
        RegisterControlMaker(WindowType::RichText, nullptr);
        ControlClassTest::TearDown();
    }
    // Builds the whole creation record: 113 fixed bytes holding the part's fields, then the
    // variable values, with the common ones first and the content string last.
    Bytes Record(const RichTextPart& part, const char* content)
    {
        return ClassRecord(WindowType::RichText, 113, RichTextFields(part),
                           Concat({ControlCommonValues("", "rtf"), FormString(content)}));
    }
    // Keeps the record in the fixture instead of a local, so its bytes outlive this call. The
    // ASSERT only leaves this helper: after a failed load the calling test still runs on.
    void Make(NotingRichText& control, const RichTextPart& part, const char* content = "")
    {
        records.push_back(Record(part, content));
        ASSERT_EQ(LoadInto(control, records.back()), 0u);
    }
};

TEST_F(RichTextTest, TheRecordFillsTheFieldsAtTheirOffsets)
{
    RichTextPart part;
    part.maxLength = 500;
    part.zoom = -3;
    part.lineWidth = 640;
    part.acceptTabs = 1;
    // A value other than 0 and 1 shows that the byte is kept as it is and not reduced to a
    // boolean.
    part.storedFlag = 7;
    part.readOnly = 1;
    part.scrollBars = 2;
    part.selectionStyle = 2;
    NotingRichText control;
    Make(control, part, "{\\rtf1 hello}");
    EXPECT_EQ(control.GetMaxLength(), 500);
    EXPECT_EQ(control.GetZoom(), -3);
    EXPECT_EQ(control.GetLineWidth(), 640);
    EXPECT_TRUE(control.AcceptsTabs());
    EXPECT_EQ(control.GetStoredFlag(), 7);
    EXPECT_TRUE(control.IsReadOnly());
    EXPECT_EQ(control.GetSelectionStyle(), 2);
    EXPECT_EQ(control.GetInitialContent(), "{\\rtf1 hello}") << "the creation data's string";
    EXPECT_TRUE(control.IsUserActive()) << "creation leaves the control user active";
    EXPECT_EQ(control.GetType(), 28u);
    EXPECT_EQ(control.GetPeerKind(), 2);
    EXPECT_EQ(control.GetDefinitionSize(), 113u);
}

TEST_F(RichTextTest, TheDefaultsBeforeAnyRecord)
{
    CRichText control;
    EXPECT_EQ(control.GetContextMenuOptions(), 65535u);
    EXPECT_EQ(control.GetBorderStyle(), 2);
    EXPECT_TRUE(control.IsFirstChangePending());
    EXPECT_FALSE(control.IsUserActive());
    const int32_t* margins = control.GetPageMargins();
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(margins[n], 720);
}

TEST_F(RichTextTest, TheWindowStyleFollowsScrollBarsAndReadOnly)
{
    struct Case {
        uint8_t scrollBars;
        uint8_t readOnly;
        // The expected bits under the mask 0xB00800, which covers 0x800000, 0x200000, 0x100000 and
        // 0x800. Scroll bar values 1 and 3 give 0x100000, 0 and 2 give none, and read-only adds
        // 0x800 independently, so {3, 1} expects 0x100800.
        uint32_t own;  // of the bits 0xB00800 the base's are cleared from
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0x100000}, {2, 0, 0}, {3, 0, 0x100000}, {0, 1, 0x800}, {3, 1, 0x100800}};
    for (const Case& c : cases) {
        // Puts both inputs in one number for the failure message: scroll bars 3 with read-only 1
        // shows as 31.
        SCOPED_TRACE(int{c.scrollBars} * 10 + c.readOnly);
        RichTextPart part;
        part.scrollBars = c.scrollBars;
        part.readOnly = c.readOnly;
        Bytes record = Record(part, "");
        CRichText control;
        control.SetOwnerForm(form);
        const uint32_t style = control.ApplyDefinition(record.data(), 0);
        // These bits must be present in every case, whatever the two fields hold.
        EXPECT_EQ(style & 0x060091C4u, 0x060091C4u);
        EXPECT_EQ(style & 0xB00800u, c.own);
    }
}

TEST_F(RichTextTest, WithoutAPeerEveryPropertyAndMethodAnswersZeroAndChangesNothing)
{
    NotingRichText control;
    Make(control, {});
    struct Setting {
        uint32_t property;
        bool readable;  // read back by the control itself, not the window base
    };
    const Setting settings[] = {{RichTextProperty::Alignment, true},   {RichTextProperty::MaxLength, false},
                                {RichTextProperty::Text, true},        {RichTextProperty::SelText, true},
                                {RichTextProperty::Zoom, true},        {RichTextProperty::ContextMenuOptions, false},
                                {RichTextProperty::LineWidth, false},  {RichTextProperty::TabStops, true},
                                {RichTextProperty::SelFontSize, true}, {RichTextProperty::TextRtf, true}};
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.property);
        EXPECT_EQ(SetValue(control, s.property, IntegerSetting(7)), 0u);
        if (!s.readable)
            continue;
        DskParam out{};
        // 99 differs from the 7 just set and from zero, so either one written as an answer would
        // show. The result code is 0 all the same, so a caller cannot tell from it that no value
        // came.
        MakeParamInteger(&out, 99, DSK_MODE_OUTPUT);
        EXPECT_EQ(control.GetProperty(s.property, &out), 0u);
        EXPECT_EQ(out.body.integer, 99u) << "the value is left untouched";
    }
    // Neither property is read back in the loop, so the control's own getters show that the 7 did
    // not get in.
    EXPECT_EQ(control.GetMaxLength(), 0);
    EXPECT_EQ(control.GetContextMenuOptions(), 65535u);
    const uint32_t methods[] = {WindowMethod::GetLine, WindowMethod::Find, WindowMethod::MenuCommand,
                                WindowMethod::ReadFile, WindowMethod::SaveInFile, 95, 278, WindowMethod::Load,
                                WindowMethod::InsertTable, WindowMethod::PageMargins};
    for (uint32_t method : methods) {
        SCOPED_TRACE(method);
        // Every method gets the same single integer, whatever parameters it takes with a peer, and
        // must still answer 0.
        DskParam in{};
        MakeParamInteger(&in, 3);
        DskParam out{};
        EXPECT_EQ(control.CallMethod(method, &in, &out), 0u);
    }
    EXPECT_EQ(control.GetPageMargins()[0], 720);
    EXPECT_TRUE(control.events.empty());
}

TEST_F(RichTextTest, TheMethodsThatFillTheTextHoldEventsWhileTheyRun)
{
    NotingRichText control;
    Make(control, {});
    struct Case {
        uint32_t command;
        uint32_t option;
        // The expected answer of FilterRequest. It depends on command and option together: Move
        // holds events through CallMethod2 but not through CallMethod, and Text holds them when
        // set but not when read.
        bool holds;
    };
    const Case cases[] = {
        {ServerRequest::CallMethod, WindowMethod::PrintDocument, true},
        {ServerRequest::CallMethod2, WindowMethod::Load, true},
        {ServerRequest::CallMethod, WindowMethod::InsertTable, true},
        {ServerRequest::CallMethod2, WindowMethod::SetCharFormat, true},
        {ServerRequest::CallMethod, WindowMethod::Append, true},
        {ServerRequest::CallMethod, WindowMethod::SetParaFormat, false},
        {ServerRequest::CallMethod2, WindowMethod::Move, true},
        {ServerRequest::CallMethod, WindowMethod::Move, false},
        {ServerRequest::SetProperty, RichTextProperty::Text, true},
        {ServerRequest::GetProperty, RichTextProperty::Text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + "/" + std::to_string(c.option));
        EXPECT_EQ(control.FilterRequest(c.command, c.option), c.holds);
        // The dispatch takes the window being changed back once the request has run.
        app->TakeWindowCreate();
    }
}

TEST_F(RichTextTest, AServerRequestEndsTheUsersActivity)
{
    NotingRichText control;
    Make(control, {});
    ASSERT_TRUE(control.IsUserActive());
    DskParam value{};
    MakeParamInteger(&value, 0);
    // The request ends the activity even though there is no peer for the zoom to reach.
    control.ProcessRequest(ServerRequest::SetProperty, RichTextProperty::Zoom, &value, nullptr);
    EXPECT_FALSE(control.IsUserActive());
    uint64_t key = 'a';
    control.OnChar(&key);
    EXPECT_TRUE(control.IsUserActive()) << "a typed character makes the user active again";
    // The list is exact: the key press is the only event, so the property request before it raised
    // none.
    EXPECT_EQ(control.events, (std::vector<uint32_t>{EventNumber::KeyPress}));
}

TEST_F(RichTextTest, TabGoesToTheFormUnlessTheControlAcceptsTabs)
{
    NotingRichText control;
    Make(control, {});
    // 9 is the tab character and 13 the carriage return; true means the key is left to the form.
    EXPECT_TRUE(control.WantsTabKey(9));
    EXPECT_FALSE(control.WantsTabKey(13));
    RichTextPart part;
    part.acceptTabs = 1;
    NotingRichText tabs;
    Make(tabs, part);
    EXPECT_FALSE(tabs.WantsTabKey(9));
}

TEST_F(RichTextTest, ThePeerActsOnEveryKeyOfAControlOfItsOwn)
{
    NotingRichText control;
    Make(control, {});
    for (int64_t code : {13, 33, 37, 38, 39, 40, 46, 65}) {
        GuiEventRecord record{};
        record.id = 401;
        // The key code travels in param1, and the answer must be 1 for each code in the list.
        record.param1 = code;
        EXPECT_EQ(control.WantsKey(&record), 1) << code;
    }
}

TEST(RichTextUnits, PixelsAndPointsConvertAtTheScreensResolution)
{
    struct Case {
        int32_t pixels;
        int32_t dpi;
        float points;
        int32_t back;
    };
    // Points are pixels * 72 / dpi, and back again: 1 pixel at 96 gives 0.75 points, and 0.75 * 96
    // / 72 is 1. These cases come back exactly, so truncation does not touch them.
    const Case cases[] = {
        {96, 96, 72.0f, 96}, {0, 96, 0.0f, 0}, {-48, 96, -36.0f, -48}, {120, 120, 72.0f, 120}, {1, 96, 0.75f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_FLOAT_EQ(RichTextPixelsToPoints(c.pixels, c.dpi), c.points);
        EXPECT_EQ(RichTextPointsToPixels(c.points, c.dpi), c.back);
    }
    // 0.74 * 96 / 72 is about 0.987. Rounding to nearest would give 1, and for the negative value
    // below rounding down would give -1.
    EXPECT_EQ(RichTextPointsToPixels(0.74, 96), 0) << "truncated toward zero";
    EXPECT_EQ(RichTextPointsToPixels(-0.74, 96), 0) << "truncated toward zero";
    // Converting a floating value outside the integer's range is undefined in C++, so the result
    // has to be limited before the cast.
    EXPECT_EQ(RichTextPointsToPixels(1e30, 96), INT32_MAX) << "a peer's answer past the integers is held";
    // 97 * 72 / 96 is 72.75, cut to 72; the way back below is 73 * 96 / 72, or 97.33, cut to 97.
    // Unlike the conversion above, the fraction is lost in both directions.
    EXPECT_EQ(RichTextTabPixelsToPoints(97, 96), 72) << "tab stops in integer arithmetic";
    EXPECT_EQ(RichTextTabPointsToPixels(73, 96), 97);
    EXPECT_EQ(RichTextPixelsToTwips(96, 96), 1440);
    EXPECT_FLOAT_EQ(RichTextPixelsToPoints(96, 0), 72.0f) << "no resolution yet counts as 96";
}

TEST(RichTextTable, TheTableIsWrittenAsRtf)
{
    // At 96 dpi each width of 96 pixels is 1440 twips. The \cellx values are right edges and add
    // up from 108: 1548, 2988, 4428.
    const uint32_t widths[] = {96, 96, 96};
    const std::string cell = "\\clbrdrt\\brdrw15\\brdrs\\clbrdrl\\brdrw15\\brdrs\\clbrdrb\\brdrw15\\brdrs\\clbrdrr\\brdrw15\\brdrs ";
    const std::string head = "{\\rtf1\\ansi\\viewkind4\\trowd\\trgaph108\\trleft";
    const std::string borders =
        "\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 ";
    const std::string row = "\\intbl \\cell\\cell\\cell\\row";
    // The row definition is written once and the cell contents once per row, so two rows repeat
    // only the \intbl part.
    EXPECT_EQ(BuildRichTextTable(2, 3, 0, widths, 3, 96),
              head + "-108" + borders + cell + "\\cellx1548" + cell + "\\cellx2988" + cell + "\\cellx4428" + "\\pard" +
                  row + row + "\\pard\\par}");
    // The left edge is 10 * 1440 / 96 = 150 twips less 108, hence 42; a left of 0 gives the -108
    // above.
    EXPECT_EQ(BuildRichTextTable(0, 0, 10, widths, 3, 96), head + "42" + borders + "\\pard\\pard\\par}")
        << "no rows or columns: a definition without rows or cells";
    EXPECT_EQ(BuildRichTextTable(1, 0, 0, widths, 3, 96), head + "-108" + borders + "\\pard\\intbl \\row\\pard\\par}");
}

TEST(RichTextTable, CountsFromTheServerAreBoundByWhatIsHeld)
{
    const uint32_t widths[] = {96, 48};
    bool clipped = false;
    // The unclipped table with both widths in use is the yardstick for the oversized column count
    // below.
    const std::string two = BuildRichTextTable(1, 2, 0, widths, 2, 96, &clipped);
    EXPECT_FALSE(clipped);
    EXPECT_EQ(BuildRichTextTable(1, 0x7FFFFFFF, 0, widths, 2, 96, &clipped), two)
        << "columns without a width are not written";
    EXPECT_TRUE(clipped);
    const std::string many = BuildRichTextTable(0x7FFFFFFF, 1, 0, widths, 2, 96, &clipped);
    EXPECT_TRUE(clipped);
    std::size_t rows = 0;
    // The search text begins with the backslash, so the \trowd of the definition is not counted as
    // a row.
    for (std::size_t at = many.find("\\row"); at != std::string::npos; at = many.find("\\row", at + 1))
        ++rows;
    EXPECT_EQ(rows, static_cast<std::size_t>(kRichTextTableMaxRows));
    // At 1 dpi the edge is -2147483648 * 1440 - 108 = -3092376453228, far outside 32 bits.
    EXPECT_NE(BuildRichTextTable(1, 1, INT32_MIN, widths, 2, 1).find("\\trleft-3092376453228"), std::string::npos)
        << "the left edge is written in 64 bits";
}

} // namespace
