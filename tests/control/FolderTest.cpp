// The folder without a display: its tabs dealt into rows by their widths, the hit test of the rows
// with the current row next to the sheets, and a loaded folder of three sheets that turns its pages.
#include "ControlClassTestSupport.h"

#include "control/CFolder.h"
#include "control/CGroupBox.h"
#include "general/ResultCodes.h"

namespace {

// Builds tabs with widths alone: no sheet, and row and x at 0, the state before any dealing.
// DealFolderTabs fills in the rest in place, while the hit tests set rows and places by hand so
// that they don't depend on the dealing. A width of 0 stands for an invisible sheet.
std::vector<FolderTab> tabsOf(const std::vector<int16_t>& widths)
{
    std::vector<FolderTab> tabs;
    for (int16_t w : widths)
        tabs.push_back(FolderTab{nullptr, 0, 0, w});
    return tabs;
}

// Runs DealFolderTabs on bare widths. Stretching shares the spare length among the tabs of a row:
// 50 + 60 + 40 leaves 150 of 300, so each tab gains 50. With two staggered rows the length is 200
// - 6 = 194, so two tabs of 80 gain 17 each and become 97.
TEST(FolderTabLayout, TabsAreDealtIntoRowsByTheirWidths)
{
    struct Case {
        const char* what;
        std::vector<int16_t> widths;
        FolderRowRules rules;
        int32_t rows;
        // The mode the dealing settled on, which can differ from the rule asked for. Two rows of
        // 20 would take 40 of a height of 60, more than half, so that case ends in mode 2, the
        // single scrolling row.
        uint8_t linesMode;
        // 2 while tabs remain beyond the end, 1 once the row has scrolled past its first tabs, 0
        // when nothing scrolls.
        uint8_t arrows;
        // Counted from 1, and 1 also when there are no tabs.
        int32_t firstVisible;
        // Expected values for each tab. Row 0 means the tab is not shown. A tab of width 0 still
        // gets a row when other sheets are visible, but it takes up no length.
        std::vector<int16_t> row, x, width;
    } cases[] = {
        {"one row stretched to the full length", {50, 60, 40}, {.along = 300, .across = 200, .tabHeight = 20},
         1, 0, 0, 1, {1, 1, 1}, {0, 100, 210}, {100, 110, 90}},
        {"staggered classic rows are stretched even when ragged", {50, 60, 40},
         {.along = 300, .across = 200, .tabHeight = 20, .ragged = true}, 1, 0, 0, 1, {1, 1, 1}, {0, 100, 210},
         {100, 110, 90}},
        {"ragged button rows keep their widths", {50, 60, 40},
         {.along = 300, .across = 200, .tabHeight = 20, .style = 1, .lines = 0, .ragged = true}, 1, 1, 0, 1,
         {1, 1, 1}, {0, 50, 110}, {50, 60, 40}},
        {"two staggered rows, each stretched to its own end", {80, 80, 80, 80},
         {.along = 200, .across = 200, .tabHeight = 20}, 2, 0, 0, 1, {1, 1, 2, 2}, {0, 97, 0, 97},
         {97, 97, 97, 97}},
        {"one scrolling row: the tabs beyond the end are not shown", {80, 80, 80, 80},
         {.along = 200, .across = 200, .tabHeight = 20, .lines = 2}, 1, 2, 2, 1, {1, 1, 1, 0}, {0, 80, 160, 0},
         {80, 80, 80, 80}},
        {"one scrolling row from the third tab", {80, 80, 80, 80},
         {.along = 200, .across = 200, .tabHeight = 20, .lines = 2, .firstVisible = 3}, 1, 2, 1, 3,
         {0, 0, 1, 1}, {0, 0, 0, 80}, {80, 80, 80, 80}},
        {"rows that would take half the height give way to a scrolling row", {80, 80, 80, 80},
         {.along = 200, .across = 60, .tabHeight = 20}, 1, 2, 2, 1, {1, 1, 1, 0}, {0, 80, 160, 0},
         {80, 80, 80, 80}},
        {"every tab as wide as the widest; an invisible sheet keeps no width", {30, 60, 0},
         {.along = 300, .across = 200, .tabHeight = 20, .style = 1, .lines = 1, .sameWidth = true, .ragged = true},
         1, 1, 0, 1, {1, 1, 1}, {0, 60, 120}, {60, 60, 0}},
        {"no visible sheet: no tabs", {0, 0}, {.along = 300, .across = 200, .tabHeight = 20}, 0, 0, 0, 1, {0, 0},
         {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FolderTab> tabs = tabsOf(c.widths);
        // The tabs are changed in place and the totals are returned, so both have to be checked.
        const FolderRows rows = DealFolderTabs(tabs, c.rules);
        EXPECT_EQ(rows.rows, c.rows);
        EXPECT_EQ(rows.linesMode, c.linesMode);
        EXPECT_EQ(rows.arrows, c.arrows);
        EXPECT_EQ(rows.firstVisible, c.firstVisible);
        for (size_t i = 0; i < tabs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tabs[i].row, c.row[i]);
            // A tab that is not shown has no meaningful x, so the zeros in the table for such tabs
            // are only placeholders.
            if (tabs[i].row != 0) {
                EXPECT_EQ(tabs[i].x, c.x[i]);
            }
            EXPECT_EQ(tabs[i].width, c.width[i]);
        }
    }
}

// Hits are tab numbers counted from 1, with 0 for a miss and the two kFolderHit codes for the
// arrows. Each point is first turned into a distance along the strip and a depth across it, which
// is what the different positions of the strip put to the test.
TEST(FolderTabLayout, APointHitsTheTabOfItsRowWithTheCurrentRowNextToTheSheets)
{
    // Two staggered rows of two tabs: row 1 [0,97) [97,194), row 2 from 6 on.
    std::vector<FolderTab> twoRows = tabsOf({97, 97, 97, 97});
    // Row 2 keeps x relative to its own start. With the indent of 6 its tabs cover 6 to 103 and
    // 103 to 200, which is why x = 196 misses row 1, ending at 194, and reaches tab 4.
    twoRows[0].row = twoRows[1].row = 1;
    twoRows[2].row = twoRows[3].row = 2;
    twoRows[1].x = twoRows[3].x = 97;
    const FolderHitGeometry top{.width = 200, .height = 200, .tabHeight = 20, .rows = 2};
    FolderHitGeometry currentOuter = top;
    // Making row 2 current swaps the rows: y = 25 lies in the inner half of the 40 pixel strip,
    // where row 1 answered before and tab 3 answers now.
    currentOuter.currentRow = 2;
    FolderHitGeometry bottom = top;
    // At the bottom the strip covers y 160 to 200 and the inner row is the upper one, so 170 hits
    // row 1 and 190 hits row 2.
    bottom.position = 3;
    // The fourth tab keeps row 0, as the dealing leaves a tab beyond the end. The third starts at
    // 160 and runs on under the arrows, so at x = 175 the arrow wins over it. Below the arrow, at
    // y = 18, the answer is 0 and not tab 3.
    std::vector<FolderTab> scrolling = tabsOf({80, 80, 80, 80});
    for (size_t i = 0; i < 3; ++i) {
        scrolling[i].row = 1;
        scrolling[i].x = static_cast<int16_t>(80 * i);
    }
    const FolderHitGeometry arrows{.width = 200, .height = 200, .tabHeight = 20, .rows = 1, .linesMode = 2,
                                   .arrows = 2};
    std::vector<FolderTab> oneRow = tabsOf({100, 110, 90});
    oneRow[1].x = 100;
    oneRow[2].x = 210;
    for (FolderTab& tab : oneRow)
        tab.row = 1;
    // On the left the length is measured upwards from the bottom: y = 295 is 5 along, in the first
    // tab, and y = 150 is 150 along, in the second, which covers 100 to 210.
    const FolderHitGeometry left{.width = 300, .height = 300, .tabHeight = 20, .rows = 1, .linesMode = 1,
                                 .position = 1};
    struct Case {
        const char* what;
        const std::vector<FolderTab>* tabs;
        const FolderHitGeometry* geometry;
        int32_t x, y, hit;
    } cases[] = {
        {"the inner row's first tab", &twoRows, &top, 10, 25, 1},
        {"the inner row's second tab", &twoRows, &top, 100, 25, 2},
        {"beyond the inner row's end the row behind answers", &twoRows, &top, 196, 25, 4},
        {"the outer row starts 6 pixels further in", &twoRows, &top, 10, 5, 3},
        {"before the outer row's start", &twoRows, &top, 3, 5, 0},
        {"below the strip", &twoRows, &top, 10, 50, 0},
        {"above the folder", &twoRows, &top, 10, -5, 0},
        {"the current row is drawn next to the sheets", &twoRows, &currentOuter, 10, 25, 3},
        {"the bottom strip's outer row", &twoRows, &bottom, 10, 190, 3},
        {"the bottom strip's inner row", &twoRows, &bottom, 10, 170, 1},
        {"the back arrow", &scrolling, &arrows, 175, 5, kFolderHitBack},
        {"the forward arrow", &scrolling, &arrows, 190, 5, kFolderHitForward},
        {"below the arrows", &scrolling, &arrows, 175, 18, 0},
        {"a tab of the scrolling row", &scrolling, &arrows, 100, 5, 2},
        {"the left strip runs from the bottom up", &oneRow, &left, 5, 295, 1},
        {"the left strip's middle", &oneRow, &left, 5, 150, 2},
        {"right of the left strip", &oneRow, &left, 25, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HitTestFolderTabs(*c.tabs, *c.geometry, c.x, c.y), c.hit);
    }
}

using FolderTest = ControlClassTest;

// A folder's record of type 6 and 106 bytes. The fields a test passes come after the two of 300
// and 200.
Bytes folderRecord(std::vector<FormField> part = {})
{
    part.insert(part.begin(), {{70, 2, 300}, {60, 2, 200}});
    return ClassRecord(6, 106, part, ControlCommonValues("", "folder"));
}

// Unlike the folder, a sheet's record is put together by hand: a fixed part of 92 bytes, then the
// values.
Bytes sheetRecord(const char* caption, uint32_t objectId)
{
    Bytes values = Concat({ControlCommonValues(caption, caption), FormAbsent()});
    std::vector<FormField> fields = {{62, 2, 0}, {68, 2, 0}, {70, 2, 100}, {60, 2, 100}};
    // The length given must cover both parts, because the copy below writes the values from byte
    // 92 to the end of the record.
    Bytes record = ControlDefinitionRecord(16, 0x1601, 0, objectId, 92 + static_cast<uint32_t>(values.size()), fields);
    std::memcpy(record.data() + 92, values.data(), values.size());
    return record;
}

struct LoadedFolder {
    CFolder* folder = nullptr;
    std::vector<CWindow*> sheets;
};

// Walks the form's created windows for the folder and takes the sheets from its tabs, so they come
// in tab order. Without a folder the list stays empty, so three sheets found also prove that the
// folder is there.
LoadedFolder findFolder(CForm* loaded)
{
    LoadedFolder out;
    for (CWindow* w = loaded->GetFirstCreated(); w; w = w->GetNextCreated()) {
        // The type is what makes the cast below valid.
        if (w->GetType() == 6)
            out.folder = static_cast<CFolder*>(w);
    }
    if (out.folder) {
        for (const FolderTab& tab : out.folder->GetTabs())
            out.sheets.push_back(tab.sheet);
    }
    return out;
}

// The field at 98 comes back as the tab height of 24 and the one at 103 as position 3, the bottom.
// The first sheet becomes current without being asked for, and the others are hidden.
TEST_F(FolderTest, ThePartOfTheRecordIsCopiedAndSheetsAreListed)
{
    CForm* loaded = Load({folderRecord({{98, 2, 24}, {103, 1, 3}, {105, 1, 2}}), sheetRecord("One", 101),
                          sheetRecord("Two", 102), sheetRecord("Three", 103)});
    LoadedFolder f = findFolder(loaded);
    ASSERT_NE(f.folder, nullptr);
    ASSERT_EQ(f.sheets.size(), 3u);
    EXPECT_EQ(f.folder->GetTabsPosition(), 3);
    EXPECT_EQ(f.folder->GetTabHeight(), 24);
    EXPECT_EQ(f.folder->GetCurrentIndex(), 1);
    EXPECT_EQ(f.folder->GetCurrentSheet(), f.sheets[0]);
    EXPECT_TRUE(f.sheets[0]->IsVisible());
    EXPECT_FALSE(f.sheets[1]->IsVisible());
    // Tabs at the bottom: the framed sheets take the area above them, less 2 pixels on the tab side.
    EXPECT_EQ(f.folder->GetSheetArea().bottom, f.folder->GetClientHeight() - 24 - 2);
}

TEST_F(FolderTest, PagesTurnByTabKeysAndServerWithBadValuesRefused)
{
    CForm* loaded = Load({folderRecord(), sheetRecord("One", 101), sheetRecord("Two", 102), sheetRecord("Three", 103)});
    LoadedFolder f = findFolder(loaded);
    ASSERT_NE(f.folder, nullptr);
    ASSERT_EQ(f.sheets.size(), 3u);
    CFolder& folder = *f.folder;
    // Without a dealt row there would be no tab for the clicks below to hit.
    ASSERT_GT(folder.GetTabRows(), 0);

    // A click on the second tab.
    const FolderTab second = folder.GetTabs()[1];
    EXPECT_TRUE(folder.OnTabClick(second.x + 2, folder.GetTabHeight() / 2));
    EXPECT_EQ(folder.GetCurrentSheet(), f.sheets[1]);
    EXPECT_TRUE(f.sheets[1]->IsVisible());
    EXPECT_FALSE(f.sheets[0]->IsVisible());
    // The current tab again changes nothing.
    EXPECT_FALSE(folder.OnTabClick(second.x + 2, folder.GetTabHeight() / 2));

    // Ctrl+PageDown, then Ctrl+PageDown past the end wraps, Ctrl+PageUp goes back.
    EXPECT_TRUE(folder.OnNavigationKey(39));
    EXPECT_EQ(folder.GetCurrentSheet(), f.sheets[2]);
    EXPECT_TRUE(folder.OnNavigationKey(39));
    EXPECT_EQ(folder.GetCurrentSheet(), f.sheets[0]);
    // Going back from the first sheet wraps as well, to the last one.
    EXPECT_TRUE(folder.OnNavigationKey(37));
    EXPECT_EQ(folder.GetCurrentSheet(), f.sheets[2]);

    struct Case {
        const char* what;
        uint32_t property;
        int32_t value;
        uint32_t result;
    } refused[] = {
        {"a position beyond 3", 601, 4, VR_VALUE_OUT_OF_RANGE},
        {"a negative position", 601, -1, VR_VALUE_OUT_OF_RANGE},
        {"a style beyond 2", 603, 3, VR_VALUE_OUT_OF_RANGE},
        {"lines beyond 2", 604, 3, VR_VALUE_OUT_OF_RANGE},
    };
    // The cases share one folder, so the position must still be 0 and the third sheet still
    // current after each refusal.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SetValue(folder, c.property, IntegerSetting(c.value)), c.result);
        EXPECT_EQ(folder.GetTabsPosition(), 0);
        EXPECT_EQ(folder.GetCurrentSheet(), f.sheets[2]);
    }
}

// Property 62 hides a sheet. Its tab stays in the list with width 0, so the indexes of the other
// sheets do not shift, and the current page moves on to a sheet that is still visible.
TEST_F(FolderTest, AnInvisibleSheetLosesItsTabAndGivesWayToTheNext)
{
    CForm* loaded = Load({folderRecord(), sheetRecord("One", 101), sheetRecord("Two", 102), sheetRecord("Three", 103)});
    LoadedFolder f = findFolder(loaded);
    ASSERT_EQ(f.sheets.size(), 3u);
    EXPECT_EQ(SetValue(*f.sheets[0], 62, BooleanSetting(false)), 0u);
    EXPECT_EQ(f.folder->GetTabs()[0].width, 0);
    EXPECT_EQ(f.folder->GetCurrentSheet(), f.sheets[1]);
    EXPECT_TRUE(f.sheets[1]->IsVisible());
    // No sheet at all once every one is hidden: no tabs, the sheets get the whole client area.
    EXPECT_EQ(SetValue(*f.sheets[1], 62, BooleanSetting(false)), 0u);
    EXPECT_EQ(SetValue(*f.sheets[2], 62, BooleanSetting(false)), 0u);
    EXPECT_EQ(f.folder->GetTabRows(), 0);
    EXPECT_EQ(f.folder->GetSheetArea().top, 0);
}

} // namespace
