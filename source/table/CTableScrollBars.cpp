// The table's own scroll bars: the client area they leave, the layout of the top sheet before a paint and
// after a size change, and the user's scroll codes and wheel passed to the top sheet.
#include <algorithm>

#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/protocol/Events.h"
#include "table/CTable.h"
#include "window/CWindowScrollBar.h"

namespace {

constexpr uint32_t kFocusByUser = 1;
constexpr uint32_t kNoSizeNoMoveFrameChanged = 0x23;

} // namespace

bool CTable::IsScrollBarShown(int32_t bar) const {
    return bar == 0 ? HasHorzScrollBar() : HasVertScrollBar();
}

int32_t CTable::GetScrollBarSize(int32_t bar) const {
    if (m_pForm == nullptr) return SCROLL_BAR_SIZE;
    return bar == 0 ? m_pForm->GetHorzScrollBarHeight() : m_pForm->GetVertScrollBarWidth();
}

void CTable::SetScrollBar(int32_t bar, int32_t maximum, int32_t page, int32_t position, bool always) {
    uint32_t info[SIW_COUNT] = {};
    info[SIW_MASK] = SIF_ALL;
    info[SIW_MAX] = static_cast<uint32_t>(std::max(maximum, 0));
    info[SIW_PAGE] = static_cast<uint32_t>(std::max(page, 0));
    info[SIW_LARGE] = info[SIW_PAGE];
    info[SIW_SMALL] = 1;
    info[SIW_POS] = static_cast<uint32_t>(std::clamp(position, 0, std::max(maximum, 0)));
    info[SIW_TRACK] = info[SIW_POS];
    CWindowScrollBar*& record = bar == 0 ? m_pHorzScroll : m_pVertScroll;
    if (record == nullptr) record = new CWindowScrollBar(this, bar);
    if (record != nullptr) record->SetScrollInfo(info, always);
}

void CTable::LayoutFrame() {
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    // A size the frame cannot reach is asked for once, not on every paint.
    if (width == m_framedWidth && height == m_framedHeight) return;
    m_framedWidth = width;
    m_framedHeight = height;
    FrameChanged();
}

int32_t CTable::GetScrollBarMax(int32_t bar) const {
    const CWindowScrollBar* record = GetScrollBar(bar);
    return record != nullptr && record->m_shown ? record->m_max : 0;
}

int32_t CTable::GetScrollBarPos(int32_t bar) const {
    const CWindowScrollBar* record = GetScrollBar(bar);
    return record != nullptr && record->m_shown ? record->m_pos : 0;
}

void CTable::SetScrollBarPos(int32_t bar, int32_t position) {
    SetScrollPos(bar, position);
}

void CTable::MeasureText(CFont* font, const char* text, uint32_t flags, int32_t* width, int32_t* height) const {
    if (font == nullptr) font = GetTableFont();
    if (font == nullptr || font->GetTextExtent(text, flags, width, height, true) != 0) {
        CTableSheetHost::MeasureText(font, text, flags, width, height);
    }
}

void CTable::OnScrolled(int32_t which) {
    FireIntegerEvent(EventNumber::Scrolled, which);
}

int64_t CTable::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) {
    if (!HasFocusFlag()) SetFocus(kFocusByUser);
    CTableSheet* sheet = GetTopSheet();
    if (sheet == nullptr) return 0;
    sheet->OnScroll(bar, code, position, count);
    PositionCellControl(*sheet);
    // The bars change with the grid; the frame is repainted with it.
    if (sheet->m_needsRepaint) InvalidateFrame();
    return 0;
}

bool CTable::ApplyPendingUpdate() {
    CTableSheet* sheet = GetTopSheet();
    if (sheet == nullptr || !IsVisible() || !IsCreated()) return false;
    return sheet->RefreshLayout();
}

void CTable::RecalcGeometry() {
    if (!m_definitionApplied) return;
    // The table places its own bars; the control's geometry gives the area inside the border.
    const uint8_t setting = m_scrollBarSetting;
    m_scrollBarSetting = 0;
    CControl::RecalcGeometry();
    m_scrollBarSetting = setting;
    int32_t width = GetClientWidth();
    int32_t height = GetClientHeight();
    if (HasHorzScrollBar() && GetScrollBarSize(0) < height) height -= GetScrollBarSize(0);
    if (HasVertScrollBar() && GetScrollBarSize(1) < width) width -= GetScrollBarSize(1);
    SetClientArea(m_clientX, m_clientY, width, height);
    if (HasSheetStrip()) {
        // The tabs take their rows off the top of the client area.
        LayoutSheetTabs(m_width);
        const int32_t top = 2 + m_tabRows * m_tabRowHeight;
        const int32_t bottom = m_clientY + height;
        SetClientArea(m_clientX, top, width, std::max(bottom - top, 0));
    }
    CTableSheet* top = GetTopSheet();
    if (m_closedUp || top == nullptr) return;
    for (CTableSheet* sheet : m_sheets) {
        if (m_autoSize != 0 || sheet->HasPercentageColumn()) sheet->m_needsLayout = 1;
    }
    if (top->m_scrollBars != 0 || top->m_needsLayout) top->RecalcLayout();
}

void CTable::OnFormLoaded() {
    if (GetSheetCount() >= 2) SetupScrollBars();
}

void CTable::SetupScrollBars() {
    if (!IsCreated()) return;
    bool anyVisible = false;
    for (const CTableSheet* sheet : m_sheets) anyVisible = anyVisible || !sheet->m_hidden;
    if (!anyVisible) {
        SetScrollBar(0, 0, 0, 0, false);
        SetScrollBar(1, 0, 0, 0, false);
    }
    // Neither moved nor sized, the window would keep its old client area: the strip and bars set it anew.
    RecalcGeometry();
    SetWindowPos(0, 0, 0, 0, kNoSizeNoMoveFrameChanged, 0);
    InvalidateFrame();
}
