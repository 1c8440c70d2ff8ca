// The strip of sheet tabs above the grid: one tab per visible sheet, in one row or in rows shifted
// 6 pixels each, the row of the top sheet next to the grid; a click on a tab shows its sheet.
#include <algorithm>
#include <cstring>

#include "cfont/CFont.h"
#include "general/SystemValues.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "guiObjects/CCanvas.h"
#include "painter/ControlPainterChoice.h"
#include "table/CTable.h"

namespace {

constexpr int32_t kRowShift = 6;
constexpr int64_t kHitClient = 1;
constexpr uint32_t kDtCenter = 0x1;
constexpr uint32_t kDtExpandTabs = 0x40;

} // namespace

int32_t CTable::GetVisibleSheetCount() const {
    int32_t visible = 0;
    for (const CTableSheet* sheet : m_sheets) visible += sheet->m_hidden ? 0 : 1;
    return visible;
}

bool CTable::HasSheetStrip() const {
    // Hit testing, painting and the tab lookup ask this first, so a closed-up table or one with a
    // single visible sheet shows no strip, even though LayoutSheetTabs still computes a row for
    // it.
    return !m_closedUp && GetVisibleSheetCount() >= 2;
}

// Leaves its result in m_tabRows, m_tabsPerRow and each sheet's m_tabWidth, which GetSheetTabs and
// the painting read later, so it has to run again when captions, font, visibility or width change.
void CTable::LayoutSheetTabs(int32_t available) {
    CFont* font = GetTableFont();
    const int32_t fontHeight = font != nullptr ? font->GetHeight() : 0;
    m_tabRowHeight = (fontHeight < 1 ? 14 : fontHeight) + 5;
    const int32_t visible = GetVisibleSheetCount();
    int64_t total = 0;
    int32_t widest = 0;
    for (CTableSheet* sheet : m_sheets) {
        sheet->m_tabWidth = 0;
        if (sheet->m_hidden) continue;
        int32_t width = 0;
        int32_t height = 0;
        MeasureText(font, sheet->GetCaption(), 0, &width, &height);
        // The width is stored in 16 bits, hence the upper bound; a caption measured as 0 still
        // gets a tab of 8 pixels.
        sheet->m_tabWidth = static_cast<int16_t>(std::clamp(width + 8, 8, 32767));
        total += sheet->m_tabWidth;
        widest = std::max<int32_t>(widest, sheet->m_tabWidth);
    }
    widest = std::min(widest, available);
    if (visible == 0) {
        m_tabRows = 0;
        m_tabsPerRow = 0;
        return;
    }
    if (total <= available) {
        m_tabRows = 1;
        m_tabsPerRow = visible;
        // The spare width is shared out evenly and the remainder dropped: three tabs of 50 in 200
        // pixels get 16 more each, 198 in all. The painting draws the last tab of a row up to the
        // edge and so covers the rest.
        const int32_t more = static_cast<int32_t>((available - total) / visible);
        for (CTableSheet* sheet : m_sheets) {
            if (!sheet->m_hidden) sheet->m_tabWidth = static_cast<int16_t>(std::min(sheet->m_tabWidth + more, 32767));
        }
        return;
    }
    int32_t rows = 1;
    int32_t perRow = visible;
    // Adds rows until the widest tab fits perRow times beside the 6-pixel steps. With 5 visible
    // sheets, a widest tab of 80 and 200 pixels available, one row needs 400, two rows of 3 need
    // 246 and three rows of 2 need 172, which fits. The sheet count ends the loop when no number
    // of rows is enough.
    while (int64_t{perRow} * widest - kRowShift + rows * kRowShift > available && rows < GetSheetCount()) {
        ++rows;
        perRow = (visible + rows - 1) / rows;
    }
    m_tabRows = rows;
    m_tabsPerRow = perRow;
    // In several rows the tabs share one width, whatever their captions: in the example above (200
    // - 18 + 6) / 2 = 94. The minimum of 1 holds when the strip is narrower than its steps.
    const int32_t width = std::max((available - rows * kRowShift + kRowShift) / perRow, 1);
    for (CTableSheet* sheet : m_sheets) {
        if (!sheet->m_hidden) sheet->m_tabWidth = static_cast<int16_t>(std::min(width, 32767));
    }
}

std::vector<CTable::SheetTab> CTable::GetSheetTabs() const {
    std::vector<SheetTab> tabs;
    std::vector<int32_t> visible;
    for (int32_t n = 1; n <= GetSheetCount(); ++n) {
        if (!GetSheet(n)->m_hidden) visible.push_back(n);
    }
    // m_tabsPerRow is 0 until a layout has seen a visible sheet, and it is the divisor below.
    if (visible.empty() || m_tabsPerRow < 1) return tabs;
    const auto perRow = static_cast<size_t>(m_tabsPerRow);
    const size_t chunks = (visible.size() + perRow - 1) / perRow;
    size_t topChunk = 0;
    for (size_t i = 0; i < visible.size(); ++i) {
        if (visible[i] == m_topSheet) topChunk = i / perRow;
    }
    for (size_t r = 0; r < chunks; ++r) {
        // The rows rotate rather than swap, so their cyclic order is kept. With sheets 1 to 5 in
        // twos and sheet 3 on top, row 1 holds 3 and 4, row 2 holds 5, and row 3 holds 1 and 2. A
        // top sheet that is not visible leaves the first chunk in row 1.
        const size_t chunk = (topChunk + r) % chunks;
        const size_t first = chunk * perRow;
        const size_t last = std::min(first + perRow, visible.size());
        const auto row = static_cast<int32_t>(r + 1);
        int32_t acc = 0;
        for (size_t i = first; i < last; ++i) {
            int32_t width = GetSheet(visible[i])->m_tabWidth;
            // The short row that ends with the last sheet stretches its tabs over the row.
            if (m_tabRows > 1 && last == visible.size() && last - first < perRow) {
                // With three tabs of 60 to a row, a last row of two gets 60 * 3 / 2 = 90 for each.
                // The product is taken in 64 bits so that it cannot overflow.
                width = static_cast<int32_t>(int64_t{width} * m_tabsPerRow / static_cast<int32_t>(last - first));
            }
            tabs.push_back(SheetTab{visible[i], row, kRowShift * row - kRowShift + acc, width, i + 1 == last});
            acc += width;
        }
    }
    return tabs;
}

int32_t CTable::SheetTabAtPoint(int32_t x, int32_t y) const {
    if (!HasSheetStrip()) return 0;
    for (const SheetTab& tab : GetSheetTabs()) {
        const int32_t left = tab.left - 3;
        // Rows count upwards from the grid, so with a height of 19 row 1 covers y from -19 to -1
        // and row 2 from -38 to -20. Both ranges are half open, so neighbouring tabs of a row
        // never claim the same point.
        if (x >= left && x < left + tab.width && y >= -tab.row * m_tabRowHeight && y < -(tab.row - 1) * m_tabRowHeight) {
            return tab.sheet;
        }
    }
    return 0;
}

bool CTable::ChooseSheetByTab(int32_t number) {
    CTableSheet* sheet = GetSheet(number);
    if (sheet == nullptr || number == m_topSheet || sheet->m_hidden) return false;
    // The move is offered before anything changes. After a refusal the sheet may be gone, so it
    // must not be touched again.
    if (!QueryCellChange(*sheet, sheet->m_currentRow, sheet->m_currentColumn)) return false;
    NotifyPropertyChangeInteger(TableProperty::TopSheet, number);
    if (number != m_accessSheet) NotifyPropertyChangeInteger(TableProperty::Sheet, number);
    m_accessSheet = number;
    // Has to be set before the geometry is recalculated and the strip repainted, since
    // GetSheetTabs picks the row next to the grid by m_topSheet.
    m_topSheet = number;
    // The tab rows follow the top sheet, and the new sheet's bars come with its layout.
    RecalcGeometry();
    sheet->m_needsLayout = 1;
    sheet->RefreshLayout();
    PositionCellControl(*sheet);
    InvalidateFrame();
    if (!AreEventsDisabled()) PostDeferredEvent(EventNumber::SheetChg);
    return true;
}

int64_t CTable::OnNcHitTest(int32_t x, int32_t y) {
    if (HasSheetStrip()) {
        Rect absolute{};
        GetAbsoluteRect(absolute);
        // The strip answers as client area, so that its clicks reach the table with a negative y.
        if (y >= absolute.top && y < absolute.top + m_tabRows * m_tabRowHeight && x >= absolute.left &&
            x < absolute.right) {
            return kHitClient;
        }
    }
    return CControl::OnNcHitTest(x, y);
}

void CTable::PaintNonClient(CCanvas* canvas, const Rect& window) {
    if (canvas != nullptr && HasSheetStrip()) PaintSheetTabs(canvas, window);
    CControl::PaintNonClient(canvas, window);
}

void CTable::PaintSheetTabs(CCanvas* canvas, const Rect& r) {
    const int32_t stripBottom = r.top + m_clientY;
    const int32_t rows = m_tabRows;
    const uint32_t active = m_tabActiveColor;
    const uint32_t inactive = m_tabInactiveColor;
    CWindow* parent = GetParent();
    canvas->FillRect(Rect{r.left, r.top, r.right, stripBottom}, parent != nullptr ? parent->GetBackColor() : GetBackColor());
    if (rows > 1) {
        // Fills behind the lower rows, starting at the indent of the rearmost row: 12 pixels for
        // three rows. The first line of tabs keeps the parent's background.
        canvas->FillRect(Rect{r.left - kRowShift + rows * kRowShift, r.top + m_tabRowHeight, r.right, stripBottom}, inactive);
    }
    CControlPainterChoice painter(GetSkin(), false);
    const bool enabled = IsEnabledUpToForm();
    CFont* font = GetTableFont();
    std::vector<SheetTab> tabs = GetSheetTabs();
    // The top sheet's tab is drawn last, over its neighbours.
    std::stable_partition(tabs.begin(), tabs.end(), [this](const SheetTab& tab) { return tab.sheet != m_topSheet; });
    for (const SheetTab& tab : tabs) {
        const bool top = tab.sheet == m_topSheet;
        Rect face{r.left + tab.left, r.top + (rows - tab.row) * m_tabRowHeight, 0, 0};
        // The last tab ignores its computed width and ends at the row's own right edge, which
        // steps back towards the grid: with three rows, row 3 ends at r.right - 1 and row 1 12
        // pixels further left.
        face.right = tab.lastInRow ? r.right - 1 + (tab.row - rows) * kRowShift : face.left + tab.width - 1;
        face.bottom = face.top + m_tabRowHeight;
        if (top) {
            // The top sheet's tab opens into the grid.
            canvas->FillRect(Rect{r.left + 1, stripBottom - 2, r.right - 1, stripBottom}, active);
            // The top tab grows by 3 pixels over its neighbours, but not beyond the strip: a
            // single row already starts at r.top, and tabs at the left or right edge stay there.
            if (rows > 1) face.top -= 3;
            if (face.left > r.left) face.left -= 3;
            if (face.right < r.right - 1) face.right += 3;
        }
        FolderTabFace shape;
        shape.left = face.left;
        shape.right = face.right;
        shape.outer = face.top;
        shape.inner = top ? stripBottom : face.bottom - 1;
        shape.fill = top ? active : inactive;
        shape.sheetColor = active;
        shape.current = top;
        painter->PaintFolderTab(canvas, shape);
        const CTableSheet* sheet = GetSheet(tab.sheet);
        const char* caption = sheet->GetCaption();
        if (caption[0] != '\0') {
            const CTableCellFormat* format = sheet->GetSheetFormat();
            uint32_t color = GetForeColorIndex();
            // The sheet's own text colour counts only while the table is enabled and the colour is
            // not inherited; otherwise the table's foreground colour is used.
            if (enabled && format != nullptr && format->m_foreColor != kCellColorInherit) color = format->m_foreColor;
            canvas->SelectFont(font);
            canvas->SetTextColor(ResolveColor(color));
            Rect text{face.left + 4, face.top + 3, face.right - 2, face.bottom - 1};
            canvas->DrawText(caption, static_cast<int32_t>(std::strlen(caption)), text, kDtCenter | kDtExpandTabs);
        }
    }
    canvas->ReleaseBrush();
}
