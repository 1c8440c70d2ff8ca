// What a user sees of a table on a display: its grid lines, the raised fixed row and column, and a cell
// coloured by the server, read from the screen's pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "applic/CApplication.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "general/protocol/Properties.h"
#include "peer/FormRecords.h"
#include "table/CTable.h"
#include "table/TableRegistration.h"
#include "textedit/TextEditRegistration.h"
#include "vomutil/DskParam.h"
#include "window/WindowPeers.h"

namespace {

constexpr int kLeft = 600;
constexpr int kTop = 400;
// Each colour is held in two byte orders. The Rgb form has red in the high byte, as the captured
// pixels are compared; the Color form has red in the low byte, as the record and the requests
// carry it. So 0x40A0E0 and 0xE0A040 are one colour, and the green 0x008000 reads the same both
// ways. A new colour needs both forms kept in step.
constexpr int32_t kFormRgb = 0x40A0E0;
constexpr uint32_t kFormColor = 0xE0A040;
constexpr int32_t kCellRgb = 0xFF0000;
constexpr uint32_t kCellColor = 0x0000FF;
constexpr int32_t kGridRgb = 0x008000;
constexpr uint32_t kGridColor = 0x008000;
// The table's offset inside the form's client area. It also leaves a bare strip of form at the
// left and top, which findClient needs to find the corner.
constexpr int kTableLeft = 10;
// The sheet tabs: the top sheet's in white, the others grey.
constexpr uint32_t kActiveTab = 0xFFFFFF;
constexpr uint32_t kInactiveTab = 0xC0C0C0;
constexpr int kTableTop = 10;

// A form with a table of 5 columns by 20 rows, one fixed row and column, white cells and green grid lines.
Bytes formRecord()
{
    FormSpec form;
    form.objectId = 8000;
    form.left = kLeft;
    form.top = kTop;
    form.clientWidth = 320;
    form.clientHeight = 240;
    form.backColor = kFormColor;
    form.borderStyle = 0;
    form.caption = "Table";
    ControlSpec table;
    table.type = ControlSpec::kTable;
    table.objectId = 8001;
    table.left = kTableLeft, table.top = kTableTop, table.width = 300, table.height = 200;
    table.backColor = 0xFFFFFF;
    table.foreColor = 0;
    table.name = "grid";
    // The tests' pixel sums depend on these values. Twenty rows, which the first test requires to
    // be over 10 pixels high, need at least 220 pixels and so overflow the table's 200, while five
    // columns of 50 take 250 of its 300.
    table.fields = {{90, 4, kGridColor}, {114, 2, 5}, {120, 2, 1}, {122, 2, 1}, {124, 2, 20}, {133, 1, 1},
                    {134, 1, 1}, {136, 1, 3}, {138, 1, 1}, {139, 1, 1}, {140, 1, 1}, {126, 2, 9},
                    {94, 4, kActiveTab}, {98, 4, kInactiveTab}};
    form.controls = {table};
    return FormRecord(form);
}

// One form and one table serve all the tests here, so scrolling, the current cell and the formats
// carry over from test to test. A test that needs a known start sets it itself, and the one that
// adds a sheet takes it away again.
class TableOnScreen : public ScreenTest {
protected:
    TableOnScreen() : ScreenTest("the table screen tests") {}

    static void SetUpTestSuite()
    {
        // When the app does not start, the statics keep their null and 0xFFFFFFFF values, and the
        // lambda below never runs.
        if (!StartScreenApp("table"))
            return;
        // The desktop's colours as a user's would be: grey faces, dark blue selection.
        const std::pair<int32_t, uint32_t> colours[] = {{8, 0}, {13, 0x800000}, {14, 0xFFFFFF}, {15, 0xC0C0C0},
                                                        {16, 0x808080}, {20, 0xFFFFFF}};
        // The grey 0xC0C0C0 must be in the cache before the first paint, because the header and
        // thumb checks compare pixels with that value and not with the desktop's own setting.
        for (const auto& [index, colour] : colours)
            CacheSystemColor(index, colour);
        SetSystemValueCacheOn(true);
        // Form and table are touched on the event thread, here and in the tests. The tests read
        // what such a lambda stored straight after the call, so they rely on it having finished by
        // then.
        OnEventThread([] {
            // Registration comes before the record is read, since the record asks for its table by
            // control type.
            RegisterControls();
            RegisterTextEditControls();
            RegisterTableControls();
            // Static, so that the bytes outlive this lambda should the form keep pointers into
            // them.
            static Bytes record = formRecord();
            s_form = new CForm(s_app);
            // Zero means the record was accepted. Otherwise s_table stays null and SetUp reports
            // the code.
            s_loaded = s_form->LoadDefinition(record.data(), static_cast<uint32_t>(record.size()));
            if (s_loaded != 0)
                return;
            // The cast holds because the record has a single control, the table.
            s_table = static_cast<CTable*>(s_form->GetFirstControl());
            // The server's texts and one coloured cell, row 3 column 3.
            CTableSheet& sheet = *s_table->GetSheet(1);
            // Row 1 reads "Head", column 1 below it the row's own number, and the rest "42"; cell
            // (7, 1) holds "7". The temporary string behind c_str() lives until the end of the
            // full expression, so it is valid during the call but not after it.
            for (int32_t r = 1; r <= 20; ++r)
                for (int32_t c = 1; c <= 5; ++c)
                    sheet.SetCellText(r, c, r == 1 ? "Head" : c == 1 ? std::to_string(r).c_str() : "42");
            DskParam list;
            DskParam items[4];
            list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
            // The order is sheet, row, column, colour. The list holds pointers to the items and
            // not copies, so both must stay in scope until the request has been handled.
            const uint32_t values[4] = {1, 3, 3, kCellColor};
            for (int n = 0; n < 4; ++n) {
                MakeParamInteger(&items[n], values[n]);
                list.body.list.items[n] = &items[n];
            }
            list.body.list.count = 4;
            s_colourResult = s_table->SetCellPropertyAt(WindowProperty::BackColor, &list);
            // Shown last, so that the first paint already has the texts and the red cell.
            s_form->ShowWindow(5);
        });
    }
    static void TearDownTestSuite()
    {
        // The app stops first, so that it does not paint again once the cached colours are off.
        StopScreenApp();
        SetSystemValueCacheOn(false);
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        // A fatal failure or a skip inside the base's SetUp only returns from that function, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_form, nullptr) << s_why;
        ASSERT_EQ(s_loaded, 0u);
        ASSERT_NE(s_table, nullptr);
        // The form appears some time after ShowWindow. The corner is looked for again in each test
        // because the framework makes a new fixture object for each one.
        ASSERT_TRUE(WaitUntil([this] { return findClient(); })) << "the form never showed";
    }

    bool findClient()
    {
        // The first pixel of the exact form colour, row by row, is taken as the client area's
        // corner: a match at x 4, y 22 gives (604, 422). Whatever frame and caption the form has
        // must therefore fit within 40 pixels. An empty capture counts as not found, and the
        // caller tries again.
        const std::vector<int32_t> pixels = m_robot.capture(kLeft, kTop, 40, 40);
        for (int y = 0; y < 40 && !pixels.empty(); ++y)
            for (int x = 0; x < 40; ++x)
                if (pixels[y * 40 + x] == kFormRgb) {
                    m_clientX = kLeft + x;
                    m_clientY = kTop + y;
                    return true;
                }
        return false;
    }
    // The pixels of a rectangle of the table that are near the colour.
    int count(int left, int top, int width, int height, int32_t rgb, int tolerance = 0)
    {
        // The arguments are relative to the table, so the client corner and the table's offset are
        // added to reach screen coordinates.
        const std::vector<int32_t> pixels =
            m_robot.capture(m_clientX + kTableLeft + left, m_clientY + kTableTop + top, width, height);
        int n = 0;
        for (int32_t pixel : pixels)
            n += NearColor(pixel, rgb, tolerance);
        return n;
    }

    // The first pixel row of the vertical bar's thumb (a grey face) below the table's top edge, -1 for none.
    int thumbTop()
    {
        // A strip one pixel wide, 9 pixels in from the table's right edge, runs down through the
        // vertical bar. Being one wide, its index is the pixel row itself.
        const std::vector<int32_t> column = m_robot.capture(m_clientX + kTableLeft + 300 - 9, m_clientY + kTableTop, 1, 200);
        for (int y = 0; y < static_cast<int>(column.size()); ++y)
            if (NearColor(column[y], 0xC0C0C0, 8))
                return y;
        return -1;
    }

    int m_clientX = 0;
    int m_clientY = 0;
    static CForm* s_form;
    static CTable* s_table;
    static uint32_t s_loaded;
    static uint32_t s_colourResult;
};
CForm* TableOnScreen::s_form = nullptr;
CTable* TableOnScreen::s_table = nullptr;
// Non-zero until the setup has run, so that a setup that never got there cannot pass for a
// success, which is 0.
uint32_t TableOnScreen::s_loaded = 0xFFFFFFFF;
uint32_t TableOnScreen::s_colourResult = 0xFFFFFFFF;

TEST_F(TableOnScreen, TheGridShowsItsLinesHeadersAndTheColouredCell)
{
    ASSERT_EQ(s_colourResult, 0u);
    int32_t rowHeight = 0;
    OnEventThread([&] { rowHeight = s_table->GetSheet(1)->GetRowHeight(2, true); });
    // The rectangles below are inset by up to 6 pixels of height, so a very low row would leave
    // nothing to count. With rows of 16 the coloured cell is sampled over 40 by 10 pixels and more
    // than 200 of the 400 must be red; the rest may be text.
    ASSERT_GT(rowHeight, 10);
    // Cell (3, 3): columns of 50 pixels, rows of rowHeight; its inside is the server's colour.
    EXPECT_TRUE(WaitUntil([&] { return count(100 + 5, 2 * rowHeight + 3, 40, rowHeight - 6, kCellRgb) > 40 * (rowHeight - 6) / 2; }))
        << "the coloured cell is not there";
    // A data cell's right edge is a green grid line over its whole height.
    EXPECT_GE(count(149, rowHeight * 4, 1, rowHeight, kGridRgb), rowHeight - 1);
    // The header row and column are raised grey faces; the data cells are white.
    EXPECT_GT(count(60, 3, 30, rowHeight - 6, 0xC0C0C0), 30 * (rowHeight - 6) / 2);
    // Row 6 starts at 5 * rowHeight, and x 10 to 39 lies in the fixed first column.
    EXPECT_GT(count(10, rowHeight * 5 + 3, 30, rowHeight - 6, 0xC0C0C0), 30 * (rowHeight - 6) / 2);
    // The same row in column 2, x 60 to 89. A quarter of the area is enough here, as the cell's
    // text covers part of the white.
    EXPECT_GT(count(60, rowHeight * 5 + 2, 30, rowHeight - 4, 0xFFFFFF), 30 * (rowHeight - 4) / 4);
    m_robot.screenshot("table_grid.png");
}

TEST_F(TableOnScreen, AClickMakesACellCurrentAndTheKeysMoveIt)
{
    int32_t rowHeight = 0;
    OnEventThread([&] { rowHeight = s_table->GetSheet(1)->GetRowHeight(2, true); });
    // All three values are read in one visit to the event thread, so that they belong to the same
    // moment.
    auto current = [](int32_t* row, int32_t* column, int32_t* top) {
        OnEventThread([&] {
            const CTableSheet& sheet = *s_table->GetSheet(1);
            *row = sheet.m_currentRow;
            *column = sheet.m_currentColumn;
            *top = sheet.m_topRow;
        });
    };
    int32_t row = 0, column = 0, top = 0;
    // Row 5, column 3: the fourth data row under the header, the second data column.
    m_robot.click(m_clientX + kTableLeft + 125, m_clientY + kTableTop + 4 * rowHeight + rowHeight / 2);
    // Robot input is handled later, on the event thread. Each step therefore waits for its result
    // before the next key goes out, and the failure text shows the last values read.
    EXPECT_TRUE(WaitUntil([&] { current(&row, &column, &top); return row == 5 && column == 3; }))
        << "the click left the current cell at " << row << "," << column;
    m_robot.type(40);  // down
    EXPECT_TRUE(WaitUntil([&] { current(&row, &column, &top); return row == 6 && column == 3; }))
        << "down left it at " << row << "," << column;
    m_robot.type(9);  // Tab
    EXPECT_TRUE(WaitUntil([&] { current(&row, &column, &top); return row == 6 && column == 4; }))
        << "Tab left it at " << row << "," << column;
    m_robot.type(34);  // Page Down
    EXPECT_TRUE(WaitUntil([&] { current(&row, &column, &top); return row > 10 && top > 2; }))
        << "Page Down left it at row " << row << " under top row " << top;
    // Ctrl is released before the wait, so that it is up again whatever the outcome.
    m_robot.press(17);
    m_robot.type(35);  // Ctrl+End
    m_robot.release(17);
    EXPECT_TRUE(WaitUntil([&] { current(&row, &column, &top); return row == 20 && column == 5; }))
        << "Ctrl+End left it at " << row << "," << column;
    // The last row is in view, the focus mark around it.
    EXPECT_GT(top, 5);
    m_robot.screenshot("table_keys.png");
}

TEST_F(TableOnScreen, TheWheelScrollsTheRowsAndTheBarFollows)
{
    auto state = [](int32_t* top, int32_t* position, bool* bar) {
        OnEventThread([&] {
            *top = s_table->GetSheet(1)->m_topRow;
            *position = s_table->GetScrollPos(1);
            *bar = s_table->HasVertScrollBar();
        });
    };
    int32_t top = 0, position = 0;
    bool bar = false;
    // Twenty rows do not fit in 200 pixels: the vertical bar shows.
    ASSERT_TRUE(WaitUntil([&] { state(&top, &position, &bar); return bar; })) << "no vertical bar";
    const int x = m_clientX + kTableLeft + 120;
    const int y = m_clientY + kTableTop + 100;
    // An earlier test may have left the sheet scrolled. Ten notches up are meant to reach the
    // upper limit, which is row 2 because row 1 is fixed.
    m_robot.wheel(x, y, -10);
    ASSERT_TRUE(WaitUntil([&] { state(&top, &position, &bar); return top == 2; })) << "the wheel left top row " << top;
    m_robot.wheel(x, y, 1);
    EXPECT_TRUE(WaitUntil([&] { state(&top, &position, &bar); return top > 2; })) << "the wheel left top row " << top;
    // The bar counts from 0 at the first row after the fixed one: top row 5 is position 3.
    EXPECT_EQ(position, top - 2);
    // The bar's thumb has left the top of its track.
    EXPECT_TRUE(WaitUntil([&] { return thumbTop() > 4; })) << "the thumb stayed at " << thumbTop();
    m_robot.screenshot("table_wheel.png");
    m_robot.wheel(x, y, -1);
    EXPECT_TRUE(WaitUntil([&] { state(&top, &position, &bar); return top == 2 && position == 0; }))
        << "back up the wheel left top row " << top;
}

TEST_F(TableOnScreen, ASecondSheetIsChosenByItsTab)
{
    std::vector<CTable::SheetTab> tabs;
    int32_t rowHeight = 0;
    OnEventThread([&] {
        DskParam value;
        MakeParamInteger(&value, 2);
        s_table->SetProperty(TableProperty::Sheets, &value);
        s_table->GetSheet(1)->SetCaption("First");
        s_table->GetSheet(2)->SetCaption("Second");
        CTableSheet& second = *s_table->GetSheet(2);
        second.SetColumnCount(5);
        second.SetRowCount(20);
        for (int32_t r = 1; r <= second.GetRowCount(); ++r)
            second.SetCellText(r, 1, r == 1 ? "Two" : "2nd");
        // The geometry is worked out again before the tabs are asked for, since the strip is new
        // and shifts the grid down.
        s_table->RecalcGeometry();
        s_table->InvalidateFrame();
        tabs = s_table->GetSheetTabs();
        rowHeight = s_table->GetTabRowHeight();
    });
    // Fatal, because tabs[1] is read next.
    ASSERT_EQ(tabs.size(), 2u);
    // The strip shows above the grid: the first tab in the active colour, the second one inactive.
    const int x = m_clientX + kTableLeft + tabs[1].left + tabs[1].width / 2;
    const int y = m_clientY + kTableTop + rowHeight / 2;
    int32_t top = 0;
    m_robot.click(x, y);
    EXPECT_TRUE(WaitUntil([&] { OnEventThread([&] { top = s_table->GetTopSheetNumber(); }); return top == 2; }))
        << "the click on the second tab left sheet " << top << " on top";
    // The second tab is now the white one, the first grey.
    EXPECT_TRUE(WaitUntil([&] { return count(tabs[1].left + 8, rowHeight / 2, 10, 2, 0xFFFFFF) == 20; }));
    // The patch is 10 by 2 pixels, so 20 means that every one matches exactly.
    EXPECT_TRUE(WaitUntil([&] { return count(tabs[0].left + 8, rowHeight / 2, 10, 2, 0xC0C0C0) == 20; }));
    m_robot.screenshot("table_tabs.png");
    // Back to one sheet, so that a later test finds the grid at the table's top edge again, as its
    // row sums assume.
    OnEventThread([] {
        DskParam value;
        MakeParamInteger(&value, 1);
        s_table->SetProperty(TableProperty::Sheets, &value);
    });
}

TEST_F(TableOnScreen, TypingGoesIntoTheCellsEditorAndEnterMovesOn)
{
    int32_t rowHeight = 0;
    OnEventThread([&] {
        CTableSheet& sheet = *s_table->GetSheet(1);
        // Column 4 is edited through a text box.
        CTableCellFormat::SetField(sheet.ColumnFormatHolder(4), &CTableCellFormat::m_inputType, kInputTextBox);
        rowHeight = sheet.GetRowHeight(2, true);
        // Undoes any scrolling left by other tests, so that row 3 lies at 2 * rowHeight. The
        // click's x of 175 is the middle of column 4, which spans 150 to 199.
        sheet.SetTopRow(2);
        s_table->Invalidate();
    });
    // Row 3, column 4.
    m_robot.click(m_clientX + kTableLeft + 175, m_clientY + kTableTop + 2 * rowHeight + rowHeight / 2);
    bool editing = false;
    std::string why;
    std::string text;
    int32_t row = 0;
    auto state = [&] {
        OnEventThread([&] {
            const CTableSheet& sheet = *s_table->GetSheet(1);
            CControl* editor = s_table->GetBoundCellControl();
            editing = editor != nullptr && editor->IsShown() && editor->HasFocusFlag();
            // Names the first condition that failed, for the message only; 999 stands for no focus
            // window at all.
            why = editor == nullptr ? "none" : !editor->IsShown() ? "hidden" : !editor->HasFocusFlag() ? "no focus, focus on " + std::to_string(GetFocusWindow() ? GetFocusWindow()->GetType() : 999) + (GetFocusWindow() == editor ? " the editor" : "") : "editing";
            text = sheet.GetCellText(3, 4);
            row = sheet.m_currentRow;
        });
    };
    // The keys wait for the editor to have the focus, as otherwise they would go to another
    // window.
    ASSERT_TRUE(WaitUntil([&] { state(); return editing && row == 3; })) << "no editor over the cell (" << why << "), row " << row;
    m_robot.type(55);  // 7
    m_robot.type(56);  // 8
    // The cell's text is read while the editor is still open, so typing must reach the cell before
    // Enter. The search is for "78" anywhere, because the cell held "42" and both "7842" and
    // "4278" will do.
    EXPECT_TRUE(WaitUntil([&] { state(); return text.find("78") != std::string::npos; })) << "the cell holds " << text;
    m_robot.screenshot("table_editor.png");
    m_robot.type(10);  // Enter
    // Enter must also bring the editor up again over row 4. The text is still that of cell (3, 4),
    // so the next check shows that the value outlived the move.
    EXPECT_TRUE(WaitUntil([&] { state(); return row == 4 && editing; })) << "Enter left the current row at " << row;
    EXPECT_NE(text.find("78"), std::string::npos) << "the cell holds " << text;
}

} // namespace
