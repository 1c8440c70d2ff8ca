// The folder's tabs dealt into rows, stretched, scrolled in one row, and hit by a point.
#include "control/FolderTabLayout.h"

#include <algorithm>

namespace {

// Places a folder's tabs in rows and finds which tab or arrow lies under a point. DealFolderTabs
// settles the widths, tries one row more at a time until the tabs fit, and falls back to a single
// row that scrolls when it is too long. It writes row and x into the tabs and returns the row
// count, lines mode, first visible tab and arrows. HitTestFolderTabs walks those same rows and
// widths, so the tabs must have been dealt before it is asked. Rows count from 1, and row 0 marks
// a tab that is not shown.
constexpr int32_t kStagger = 6;

int32_t sumWidths(const std::vector<FolderTab>& tabs, size_t from)
{
    int32_t total = 0;
    for (size_t i = from; i < tabs.size(); ++i)
        total += tabs[i].width;
    return total;
}

// Deals the tabs into at most `rows` rows; false when one would need another row.
bool dealInto(std::vector<FolderTab>& tabs, int32_t rows, int32_t usable, int32_t total)
{
    int32_t row = 1;
    int32_t x = 0;
    for (FolderTab& tab : tabs) {
        // A row closes when the next tab would pass the usable length, or once it holds more than
        // an even share. Five tabs of 60 in 3 rows have a share of 100, so they fall 2, 2 and 1.
        // The test x > 0 lets a tab wider than the row still stand alone in it.
        if (tab.width > 0 && x > 0 && (x + tab.width > usable || x > total / rows)) {
            ++row;
            x = 0;
            // A failed try leaves some tabs with its rows; the next try or the single-row fallback
            // overwrites every one.
            if (row > rows)
                return false;
        }
        tab.row = static_cast<int16_t>(row);
        tab.x = static_cast<int16_t>(x);
        x += tab.width;
    }
    return true;
}

void stretchRow(std::vector<FolderTab>& tabs, int32_t row, int32_t length)
{
    int32_t end = 0;
    int32_t count = 0;
    for (const FolderTab& tab : tabs) {
        if (tab.row == row && tab.width > 0) {
            end = tab.x + tab.width;
            ++count;
        }
    }
    if (count == 0)
        return;
    // The gap is split evenly and the remainder stays at the end: a row ending at 250 of 300 with
    // 4 tabs gives each 12 and leaves 2. A row that is already too long is not shrunk.
    const int32_t share = (length - end) / count;
    if (share <= 0)
        return;
    int32_t x = 0;
    for (FolderTab& tab : tabs) {
        if (tab.row != row)
            continue;
        if (tab.width > 0)
            tab.width = static_cast<int16_t>(tab.width + share);
        tab.x = static_cast<int16_t>(x);
        x += tab.width;
    }
}

} // namespace

uint8_t FolderLinesMode(uint8_t style, uint8_t lines)
{
    return style == 1 && lines == 0 ? 1 : lines;
}

int32_t FolderRowStagger(uint8_t linesMode)
{
    return linesMode == 0 ? kStagger : 0;
}

// The widths are changed in place, so a second call on the same vector starts from the stretched
// widths.
FolderRows DealFolderTabs(std::vector<FolderTab>& tabs, const FolderRowRules& rules)
{
    FolderRows out;
    out.linesMode = FolderLinesMode(rules.style, rules.lines);
    out.firstVisible = rules.firstVisible;
    const int32_t along = std::max(rules.along, 0);
    const int32_t across = std::max(rules.across, 0);
    const int32_t T = rules.tabHeight;
    int32_t widest = 0;
    for (const FolderTab& tab : tabs)
        widest = std::max<int32_t>(widest, tab.width);
    if (rules.sameWidth) {
        for (FolderTab& tab : tabs) {
            if (tab.width > 0)
                tab.width = static_cast<int16_t>(widest);
        }
    }
    const int32_t total = sumWidths(tabs, 0);
    if (total == 0) {
        for (FolderTab& tab : tabs)
            tab.row = 0;
        return out;
    }
    out.rows = 1;
    bool dealt = false;
    if (out.linesMode != 2) {
        const int32_t G = FolderRowStagger(out.linesMode);
        for (int32_t R = 1;; ++R) {
            const int32_t usable = along - (R - 1) * G - 1 - (rules.style == 2 ? T / 2 : 0);
            // More than one row is allowed only while the rows take less than half the depth: with
            // across 200 and tabs 24 high, 4 rows (96) pass and 5 (120) do not. Otherwise the loop
            // ends by the time there is a row for each tab.
            if (usable <= along / 2 || (R > 1 && T * R >= across / 2))
                break;
            if (dealInto(tabs, R, usable, total)) {
                out.rows = R;
                dealt = true;
                break;
            }
        }
    }
    if (!dealt) {
        out.rows = 1;
        out.linesMode = 2;
        int32_t x = 0;
        for (FolderTab& tab : tabs) {
            tab.row = 1;
            tab.x = static_cast<int16_t>(x);
            x += tab.width;
        }
    }
    const uint8_t L = out.linesMode;
    const bool scrolling = L == 2 && total > along;
    // With lines mode 0 and style 0 the rows are stretched even when ragged ones were asked for.
    const bool ragged = rules.ragged && !(L == 0 && rules.style == 0);
    if (!ragged && !scrolling) {
        const int32_t G = FolderRowStagger(L);
        // In style 2 each row is shorter than the one before; in the others all share one length.
        // With along 400, 3 rows and a stagger of 6, that shared length is 388.
        for (int32_t r = 1; r <= out.rows; ++r)
            stretchRow(tabs, r, rules.style == 2 ? along - T / 2 - (r - 1) * G : along - (out.rows - 1) * G);
    }
    out.arrows = 0;
    if (!scrolling) {
        out.firstVisible = 1;
        return out;
    }
    const int32_t count = static_cast<int32_t>(tabs.size());
    if (out.firstVisible < 1 || out.firstVisible > count)
        out.firstVisible = 1;
    // No room is left unused at the end of the row.
    int32_t sum = sumWidths(tabs, static_cast<size_t>(out.firstVisible - 1));
    // If 200 is free beside the arrows and four tabs are 80 wide, a first tab of 4 moves back to 3
    // (160) and stops, since 240 would not fit.
    while (out.firstVisible > 1 && sum + tabs[static_cast<size_t>(out.firstVisible - 2)].width <= along - kFolderArrowRoom) {
        sum += tabs[static_cast<size_t>(out.firstVisible - 2)].width;
        --out.firstVisible;
    }
    int32_t x = 0;
    for (int32_t i = 1; i <= count; ++i) {
        FolderTab& tab = tabs[static_cast<size_t>(i - 1)];
        if (tab.width == 0) {
            tab.row = 0;
        } else if (i < out.firstVisible) {
            tab.row = 0;
            out.arrows |= 1;
        } else if (x > along) {
            tab.row = 0;
            out.arrows |= 2;
        } else {
            tab.row = 1;
            tab.x = static_cast<int16_t>(x);
            x += tab.width;
            // Bit 2 also tells that a tab reaches into the arrows' room, except the first visible
            // one, which scrolling on could not show better.
            if (x > along - kFolderArrowRoom && i != out.firstVisible)
                out.arrows |= 2;
        }
    }
    return out;
}

int32_t FolderLogicalRow(int32_t visualRow, const FolderHitGeometry& geometry)
{
    if (geometry.rows <= 1 || geometry.style != 0)
        return visualRow;
    // Turns the rows so that the current one is visual row 1: with 3 rows and current row 2,
    // visual 1, 2, 3 are logical 2, 3, 1.
    int32_t row = visualRow - 1 + geometry.currentRow;
    if (row > geometry.rows)
        row -= geometry.rows;
    return row;
}

int32_t HitTestFolderTabs(const std::vector<FolderTab>& tabs, const FolderHitGeometry& g, int32_t x, int32_t y)
{
    const int32_t T = g.tabHeight;
    if (T < 1 || g.rows < 1)
        return 0;
    const int32_t W = std::max(g.width, 0);
    const int32_t H = std::max(g.height, 0);
    int32_t r = 0, p = 0, a = 0, E = 0;
    // Whatever side the tabs are on, p runs along the strip, a is the depth from its outer edge
    // and E its length. Row 1 is the innermost: with 3 rows of 20, a depth of 45 gives row 1.
    switch (g.position) {
    case 1: r = g.rows - x / T; p = H - y; a = x; E = H; break;
    case 2: r = g.rows - (W - x) / T; p = y; a = W - x; E = H; break;
    case 3: r = g.rows - (H - y) / T; p = x; a = H - y; E = W; break;
    default: r = g.rows - y / T; p = x; a = y; E = W; break;
    }
    // A point outside the strip (a negative quotient rounds towards zero) is no tab.
    if (a < 0 || r < 1 || r > g.rows)
        return 0;
    if (g.linesMode == 2 && g.arrows != 0 && p >= E - kFolderArrowRoom) {
        if (a < kFolderArrowSize)
            return p < E - kFolderArrowSize ? kFolderHitBack : kFolderHitForward;
        return 0;
    }
    const int32_t G = FolderRowStagger(g.linesMode);
    int32_t start = (r - 1) * G;
    int32_t logical = FolderLogicalRow(r, g);
    for (int32_t visual = r; visual <= g.rows; ++visual) {
        int32_t offset = start;
        for (size_t i = 0; i < tabs.size(); ++i) {
            const FolderTab& tab = tabs[i];
            if (tab.row != logical || tab.width == 0)
                continue;
            if (p >= offset && p < offset + tab.width)
                return static_cast<int32_t>(i) + 1;
            offset += tab.width;
        }
        // Before the row's start or exactly at its end nothing is hit; further along, the next row
        // outwards is tried.
        if (p <= offset)
            return 0;
        logical = logical % g.rows + 1;
        start += G;
    }
    return 0;
}
