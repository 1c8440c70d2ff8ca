// The sizes a sheet gives itself: columns that take a percentage of the table's width, columns and rows
// that follow their contents, and the width left over shared among the columns that may take it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"

namespace {

constexpr uint32_t kDtWordBreak = 0x10;
constexpr uint32_t kDtExpandTabs = 0x40;
constexpr uint32_t kDtNoPrefix = 0x800;
constexpr uint32_t kDtEditControl = 0x2000;

bool GrowsWidths(uint8_t autoSize) {
    return autoSize >= 2 && autoSize <= 5;
}
bool GrowsHeights(uint8_t autoSize) {
    return autoSize == 1 || autoSize == 3 || autoSize == 5;
}

// Shares extra pixels among the chosen columns: the quotient each, one more to the first ones until the
// remainder is used.
void ShareAmong(std::vector<CTableColumn*>& columns, int32_t extra) {
    if (columns.empty() || extra <= 0) return;
    const auto count = static_cast<int32_t>(columns.size());
    const int32_t each = extra / count;
    int32_t remainder = extra % count;
    for (CTableColumn* column : columns) {
        const int32_t more = each + (remainder > 0 ? 1 : 0);
        if (remainder > 0) --remainder;
        column->m_width = static_cast<int16_t>(std::min(column->m_width + more, 32767));
    }
}

} // namespace

void CTableSheet::MeasureCell(int32_t row, int32_t column, int32_t givenWidth, int32_t* width,
                              int32_t* height) const {
    const uint8_t autoSize = m_host->GetAutoSizeMode();
    const bool heightsGrow = GrowsHeights(autoSize);
    const int32_t plain = std::max(m_host->GetFontRowHeight(), m_minimumRowHeight);
    const uint8_t inputType = GetCellInputType(row, column);
    int32_t w = 0;
    int32_t h = 0;
    const char* text = GetCellText(row, column);
    if (inputType == kInputCheckBox) {
        h = 16;
    } else if (text[0] == '\0') {
        h = plain;
    } else {
        uint32_t flags = kDtExpandTabs;
        if (!m_host->DisplaysHotKeys()) flags |= kDtNoPrefix;
        const CTableColumn& record = GetColumn(column);
        const bool wrapped = GetCellWordWrap(row, column) &&
                             (givenWidth > 0 || autoSize == 1 || (heightsGrow && record.m_widthSet));
        int32_t limit = 0;
        if (wrapped) {
            flags |= kDtWordBreak | kDtEditControl;
            limit = (givenWidth > 0 ? givenWidth : GetColumnWidth(column)) - 3 -
                    GetCellMargin(row, column, &CTableCellFormat::m_marginLeft) -
                    GetCellMargin(row, column, &CTableCellFormat::m_marginRight);
            const uint8_t merge = GetCellMergeCells(row, column);
            if (merge == 1 || merge == 2) {
                // The empty cells to the right give the text their room.
                for (int32_t c = column + 1; c <= m_columnCount; ++c) {
                    if (GetCellText(row, c)[0] != '\0' || GetCellPicture(row, c) != nullptr || GetCellMergeCells(row, c) != 0) break;
                    limit += GetColumnWidth(c);
                }
            }
            if (limit < 1) limit = GrowsWidths(autoSize) ? 20 : 47;
        }
        int32_t measuredWidth = limit;
        int32_t measuredHeight = 0;
        m_host->MeasureText(GetCellFont(row, column), text, flags, &measuredWidth, &measuredHeight);
        w = 3 + measuredWidth;
        if (IsFixedCell(row, column) && m_fixed3D && !wrapped) w += 2;
        h = heightsGrow ? measuredHeight + 1 : plain;
    }
    if (m_gridLines) ++h;
    if (inputType == kInputComboBox) h += 3;
    w += GetCellMargin(row, column, &CTableCellFormat::m_marginLeft) +
         GetCellMargin(row, column, &CTableCellFormat::m_marginRight);
    h += GetCellMargin(row, column, &CTableCellFormat::m_marginTop) +
         GetCellMargin(row, column, &CTableCellFormat::m_marginBottom);
    w = std::max(w, 20);
    if (h == plain) h = 0;
    *width = givenWidth > 0 ? givenWidth : w;
    *height = h;
}

void CTableSheet::AutoSize(int32_t width) {
    const uint8_t autoSize = m_host->GetAutoSizeMode();
    int32_t base = std::max(m_host->GetFontRowHeight(), m_minimumRowHeight) + (m_gridLines ? 1 : 0);
    base = std::max(base, m_host->GetTableDefaultRowHeight());
    for (int32_t r = 1; r <= m_rows; ++r) {
        CTableRow* record = GetRow(r);
        if (record != nullptr && !record->m_heightSet) record->m_height = 0;
    }
    for (CTableColumn& column : m_columnArray) {
        if (!column.m_widthSet) column.m_width = 0;
    }
    const bool measures = autoSize != 0;
    // The rows measured one by one, and of the rows without a record of their own, one fixed and one
    // other, that stand for all of their kind (0: none).
    const auto standsAlone = [&](int32_t r) { return GetRow(r) != nullptr || r == m_currentRow; };
    std::vector<int32_t> held;
    int32_t stands[2] = {0, 0};
    const auto findRows = [&] {
        held.clear();
        stands[0] = stands[1] = 0;
        for (int32_t r = 1; r <= m_rows; ++r) {
            int32_t& stand = stands[IsFixedRow(r) ? 1 : 0];
            if (standsAlone(r))
                held.push_back(r);
            else if (stand == 0)
                stand = r;
        }
    };
    if (measures) findRows();
    for (int32_t c = m_columnCount; c >= 1; --c) {
        CTableColumn& column = GetColumn(c);
        const bool percentage = column.m_percentageWidth > 0 && !column.m_widthSet;
        const int32_t share = percentage ? static_cast<int32_t>(static_cast<float>(width) * column.m_percentageWidth / 100.0f) : 0;
        if (!measures) {
            // Nothing follows the contents: a percentage column takes its share as it is.
            if (percentage) column.m_width = static_cast<int16_t>(std::clamp(share, 0, 32767));
            continue;
        }
        // A row without a record of its own, but the current row, measures as every other such row of the
        // column does, fixed or not: one of them stands for all, so that a large sheet of few values costs
        // its values, not its rows times its columns.
        const auto measureRow = [&](int32_t r) {
            int32_t last = c;
            if (GetTextSpan(r, c, &last) < c) return;
            int32_t measuredWidth = 0;
            int32_t measuredHeight = 0;
            MeasureCell(r, c, share, &measuredWidth, &measuredHeight);
            if (measuredHeight == 0) measuredHeight = base;
            if (last > c) {
                for (int32_t n = c + 1; n <= last; ++n) measuredWidth -= GetColumnWidth(n);
                if (measuredWidth < 1) measuredWidth = 20;
            }
            if (percentage) {
                if (measuredWidth > column.m_width) column.m_width = static_cast<int16_t>(std::min(measuredWidth, 32767));
            } else if (GrowsWidths(autoSize) && measuredWidth > 0 && !column.m_widthSet && measuredWidth > column.m_width) {
                column.m_width = static_cast<int16_t>(std::min(measuredWidth, 32767));
            }
            if (column.m_hidden) return;
            CTableRow* record = GetRow(r);
            // A row that holds nothing keeps no record for a height it has anyway.
            if (record == nullptr && measuredHeight <= GetComputedRowHeight(0)) return;
            if (record == nullptr) record = MakeRow(r);
            if (record != nullptr && !record->m_heightSet && measuredHeight > record->m_height) {
                record->m_height = static_cast<uint16_t>(std::min(measuredHeight, 65535));
            }
        };
        for (int32_t kind = 0; kind < 2; ++kind) {
            const int32_t stand = stands[kind];
            if (stand == 0 || GetRow(stand) != nullptr) continue;
            measureRow(stand);
            if (GetRow(stand) == nullptr) continue;
            // A height the rows of its kind do not have gives each of them a record of its own, and from now
            // on each is measured on its own.
            for (int32_t r = stand + 1; r <= m_rows; ++r) {
                if (!standsAlone(r) && (IsFixedRow(r) ? 1 : 0) == kind) measureRow(r);
            }
            findRows();
        }
        for (int32_t r : held) measureRow(r);
    }
}

void CTableSheet::RecalcLayout() {
    if (!m_needsLayout) return;
    m_needsLayout = 0;
    for (int32_t r = 1; r <= m_rows; ++r) {
        if (CTableRow* record = GetRow(r)) record->m_previousHeight = static_cast<int16_t>(record->m_height);
    }
    bool anyPercentage = false;
    bool allPercentage = true;
    float percentages = 0;
    int32_t widths = 0;
    int32_t visible = 0;
    for (int32_t c = 1; c <= m_columnCount; ++c) {
        CTableColumn& column = GetColumn(c);
        column.m_previousWidth = column.m_width;
        if (column.m_hidden) continue;
        ++visible;
        const bool percentage = column.m_percentageWidth > 0 && !column.m_widthSet;
        anyPercentage = anyPercentage || percentage;
        allPercentage = allPercentage && percentage;
        if (percentage) percentages += column.m_percentageWidth;
        widths += GetColumnWidth(c);
    }
    allPercentage = allPercentage && visible > 0 && std::fabs(percentages - 100.0f) <= 0.01f;
    const bool measures = m_host->GetAutoSizeMode() != 0;
    if (!anyPercentage && !measures) {
        // Nothing here sizes itself: the pass only places the bars and the first row and column.
        int32_t width = 0;
        int32_t height = 0;
        ComputeLayout(false, &width, &height);
        return;
    }
    int32_t width = m_host->GetGridWidth() + (m_host->IsScrollBarShown(1) ? m_host->GetScrollBarSize(1) : 0);
    AutoSize(width);
    int32_t left = 0;
    int32_t height = 0;
    uint8_t shown = ComputeLayout(false, &left, &height);
    if ((shown & 2) != 0 && anyPercentage) {
        width = left;
        AutoSize(width);
        ComputeLayout(false, &left, &height);
    }
    bool keepOld = widths == left && !allPercentage;
    int32_t total = 0;
    for (int32_t c = 1; c <= m_columnCount; ++c) {
        const CTableColumn& column = GetColumn(c);
        if (column.m_hidden) continue;
        total += GetColumnWidth(c);
        if (column.m_width > column.m_previousWidth && column.m_previousWidth > 0) keepOld = false;
    }
    const uint8_t autoSize = m_host->GetAutoSizeMode();
    if ((autoSize == 2 || autoSize == 3) && total < width) {
        std::vector<CTableColumn*> takers;
        for (CTableColumn& column : m_columnArray) {
            if (!column.m_hidden && !column.m_widthSet && !(column.m_percentageWidth > 0)) {
                // A column of no width of its own counts what it shows.
                if (column.m_width == 0) column.m_width = static_cast<int16_t>(m_host->GetDefaultColumnWidth());
                takers.push_back(&column);
            }
        }
        ShareAmong(takers, width - total);
        for (const CTableColumn* column : takers) {
            if (column->m_width < column->m_previousWidth - 10) keepOld = false;
        }
    }
    if (allPercentage && total < width) {
        std::vector<CTableColumn*> takers;
        for (CTableColumn& column : m_columnArray) {
            if (!column.m_hidden) takers.push_back(&column);
        }
        ShareAmong(takers, width - total);
    }
    if (keepOld) {
        for (CTableColumn& column : m_columnArray) column.m_width = column.m_previousWidth;
    }
    bool changed = false;
    for (int32_t r = 1; r <= m_rows; ++r) {
        CTableRow* record = GetRow(r);
        if (record == nullptr) continue;
        if (!record->m_heightSet && record->m_height != record->m_previousHeight) {
            changed = true;
        } else {
            record->m_previousHeight = -1;
        }
    }
    for (CTableColumn& column : m_columnArray) {
        if (!column.m_widthSet && column.m_width != column.m_previousWidth) {
            changed = true;
        } else {
            column.m_previousWidth = -1;
        }
    }
    if (changed) m_needsRepaint = 1;
}
