// The folder's tab layout and what the user does with its tabs: a click, the keys that turn the sheets,
// the hot tab under the mouse, the focus, and a dragged object over a tab.
#include "control/CFolder.h"

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "control/CGroupBox.h"
#include "controlbase/CControlHost.h"
#include "general/KeyState.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kTextFormat = 0x40;
constexpr uint32_t kLeftDown = 513;
constexpr uint32_t kLeftDouble = 515;
constexpr uint32_t kMouseMove = 512;
constexpr uint32_t kEventMouseLeave = 20;
constexpr uint32_t kKeyTab = 9;
// The four arrow codes run from 37 to 40 without a gap; OnNavigationKey relies on this for its
// range test and for the column index into its turn table.
constexpr uint32_t kKeyLeft = 37;
constexpr uint32_t kKeyUp = 38;
constexpr uint32_t kKeyRight = 39;
constexpr uint32_t kKeyDown = 40;
constexpr uint8_t kLeft = 1;
constexpr uint8_t kRight = 2;
constexpr uint8_t kBottom = 3;

} // namespace

// Returns the length one tab needs along the strip, and may also set the strip height. When the
// height is still below 1, the first sheet measured fixes it for the tabs that follow, so the
// result depends on the order of the calls. With a text height of 13 it becomes 19, or 16 in style
// 2, which rounds to an even number.
int32_t CFolder::MeasureTab(CWindow* sheet)
{
    const char* caption = sheet->GetCaption();
    int32_t w = 0;
    int32_t h = 0;
    if (CFont* font = GetFont())
        font->GetTextExtent(caption ? caption : "", kTextFormat, &w, &h, true);
    if (m_tabHeight < 1)
        m_tabHeight = static_cast<int16_t>(m_tabsStyle == 2 ? ((h + 3) / 2) * 2 : h + 6);
    int32_t width = w + 9;
    // An icon gets a square of the tab height, so the height must be settled before this point.
    if (static_cast<CGroupBox*>(sheet)->GetTabIcon())
        width += m_tabHeight;
    if (m_tabsStyle == 2)
        width += m_tabHeight / 2;
    return width;
}

// Works out rows, tab positions and the sheet area from scratch. The state is reset first because
// the early returns below leave it as it stands: no rows, no arrows and the whole client area for
// the sheets. A negative height property means no strip, and zero lets MeasureTab choose the
// height.
void CFolder::LayoutTabs()
{
    const int32_t W = std::max(GetClientWidth(), 0);
    const int32_t H = std::max(GetClientHeight(), 0);
    m_sheetArea = Rect{0, 0, W, H};
    m_linesMode = FolderLinesMode(m_tabsStyle, m_tabsLines);
    m_tabRows = 0;
    m_arrows = 0;
    for (FolderTab& tab : m_tabs)
        tab.row = 0;
    // Tabs at a side are put at the top in a compact application.
    if ((m_tabsPosition == kLeft || m_tabsPosition == kRight) && m_pApplication && m_pApplication->IsCompact())
        m_tabsPosition = 0;
    m_tabHeight = static_cast<int16_t>(m_tabsHeight);
    if (m_tabsHeight < 0 || m_tabs.empty())
        return;
    const int32_t count = static_cast<int32_t>(m_tabs.size());
    const int32_t start = m_current >= 1 && m_current <= count ? m_current : 1;
    CWindow* first = nullptr;
    // The search starts at the current sheet and wraps round, so with four tabs and sheet 3
    // current it tries 3, 4, 1, 2. The sheet found decides the frame margins below; with no
    // visible sheet there is no strip.
    for (int32_t step = 0; step < count && !first; ++step) {
        CWindow* sheet = m_tabs[static_cast<size_t>((start - 1 + step) % count)].sheet;
        if (sheet->IsVisibleProperty())
            first = sheet;
    }
    if (!first)
        return;
    if (m_tabsStyle != 1) {
        auto* framedSheet = static_cast<CControl*>(first);
        const CSkinControl* skin = framedSheet->GetBorderSkin();
        const bool framed = skin ? skin->AppliesBorder(framedSheet->GetBorderStyle()) : framedSheet->GetBorderStyle() != 0;
        // A sheet with its own border needs no margin, otherwise the folder keeps 1 or 2 pixels
        // for its frame. The switch then tops up the strip's side, so that side gets 2 pixels in
        // each case: 0 + 2, 1 + 1 or 2 + 0.
        const int32_t side = framed ? 0 : (m_tabsStyle == 2 ? 2 : 1);
        Rect& a = m_sheetArea;
        a = Rect{a.left + side, a.top + side, a.right - side, a.bottom - side};
        switch (m_tabsPosition) {
        case kLeft: a.left += 2 - side; break;
        case kRight: a.right -= 2 - side; break;
        case kBottom: a.bottom -= 2 - side; break;
        default: a.top += 2 - side; break;
        }
    }
    int32_t x = 0;
    // Tabs are first put end to end in a single row, and DealFolderTabs then deals them out. A
    // hidden sheet keeps its place in the list with width 0, so indexes stay stable and the other
    // methods can recognise it by that width.
    for (FolderTab& tab : m_tabs) {
        tab.row = 1;
        tab.x = static_cast<int16_t>(x);
        tab.width = tab.sheet->IsVisibleProperty() ? static_cast<int16_t>(MeasureTab(tab.sheet)) : 0;
        x += tab.width;
    }
    const bool side = m_tabsPosition == kLeft || m_tabsPosition == kRight;
    FolderRowRules rules{.along = side ? H : W, .across = side ? W : H, .tabHeight = m_tabHeight,
                         .style = m_tabsStyle, .lines = m_tabsLines, .sameWidth = m_tabsWidth,
                         .ragged = m_tabsRaggedRight, .firstVisible = m_firstVisible};
    const FolderRows rows = DealFolderTabs(m_tabs, rules);
    m_tabRows = rows.rows;
    m_linesMode = rows.linesMode;
    // The first visible tab goes in with the rules and is taken back from the result, so a scroll
    // position set by a click or a key is subject to correction here.
    m_firstVisible = rows.firstVisible;
    m_arrows = rows.arrows;
    if (m_tabRows == 0)
        return;
    const int32_t band = m_tabHeight * m_tabRows;
    // Staggered rows also cost room across the strip's direction, 6 pixels for each row after the
    // first. Three rows of height 20 at the top move the top edge down by 60 and the right edge in
    // by 12.
    const int32_t inset = (m_tabRows - 1) * (m_linesMode == 0 && m_tabsStyle == 0 ? 6 : 0);
    Rect& a = m_sheetArea;
    switch (m_tabsPosition) {
    case kLeft: a.left += band; a.top += inset; break;
    case kRight: a.right -= band; a.bottom -= inset; break;
    case kBottom: a.bottom -= band; a.right -= inset; break;
    default: a.top += band; a.right -= inset; break;
    }
}

// Lays out the tabs and moves the sheets only when the resulting area differs from the stored one.
// Hidden sheets are moved too, so they already have the right size when they are turned to.
void CFolder::LayoutSheets()
{
    if (IsLoading())
        return;
    const Rect before = m_sheetArea;
    LayoutTabs();
    Rect& a = m_sheetArea;
    // In a very small folder the band and margins can push the edges past each other; this keeps
    // width and height from going negative.
    a.right = std::max(a.right, a.left);
    a.bottom = std::max(a.bottom, a.top);
    if (a.left == before.left && a.top == before.top && a.right == before.right && a.bottom == before.bottom)
        return;
    for (const FolderTab& tab : m_tabs)
        tab.sheet->SetWindowPos(a.left, a.top, a.right - a.left, a.bottom - a.top, SWP_NOZORDER, 0);
}

FolderHitGeometry CFolder::HitGeometry() const
{
    FolderHitGeometry g{.width = GetClientWidth(), .height = GetClientHeight(), .tabHeight = m_tabHeight,
                        .rows = m_tabRows, .linesMode = m_linesMode, .style = m_tabsStyle,
                        .position = m_tabsPosition, .arrows = m_arrows};
    // The row is raised to at least 1 because a tab that has not been dealt out has row 0. Without
    // a valid current tab the field keeps its default.
    if (m_current >= 1 && m_current <= static_cast<int32_t>(m_tabs.size()))
        g.currentRow = std::max<int32_t>(m_tabs[static_cast<size_t>(m_current - 1)].row, 1);
    return g;
}

int32_t CFolder::HitTestTab(int32_t x, int32_t y) const
{
    return HitTestFolderTabs(m_tabs, HitGeometry(), x, y);
}

// Changes just the scroll position; the tabs keep their old coordinates until LayoutTabs runs
// again. Callers must set m_current first.
void CFolder::ScrollTabIntoView()
{
    if (m_arrows == 0 || m_current < 1)
        return;
    if (m_current < m_firstVisible)
        m_firstVisible = m_current;
    const int32_t along =
        (m_tabsPosition == kLeft || m_tabsPosition == kRight) ? GetClientHeight() : GetClientWidth();
    const FolderTab& current = m_tabs[static_cast<size_t>(m_current - 1)];
    int32_t skipped = 0;
    // Tabs are dropped from the front until the current one ends before the room kept for the
    // arrows. If it ends at 380 and the limit is 350, dropping a tab of width 60 brings it to 320
    // and the loop stops. It also stops at the current tab, which is therefore not scrolled away
    // itself.
    while (m_firstVisible < m_current &&
           current.x + current.width - skipped > along - kFolderArrowRoom) {
        skipped += m_tabs[static_cast<size_t>(m_firstVisible - 1)].width;
        ++m_firstVisible;
    }
}

void CFolder::InvalidateTabs()
{
    const int32_t W = GetClientWidth();
    const int32_t H = GetClientHeight();
    const int32_t band = m_tabHeight * m_tabRows;
    Rect r{0, 0, W, band};
    switch (m_tabsPosition) {
    case kLeft: r = Rect{0, 0, band, H}; break;
    case kRight: r = Rect{W - band - 1, 0, W, H}; break;
    case kBottom: r = Rect{0, H - band - 1, W, H}; break;
    default: break;
    }
    Invalidate(&r);
    // Staggered rows reach past the band along one side of the sheet area, so that strip needs
    // repainting as well: 12 pixels for three rows.
    if (m_tabRows >= 2 && m_linesMode == 0 && m_tabsStyle == 0) {
        const int32_t stagger = 6 * m_tabRows - 6;
        switch (m_tabsPosition) {
        case kLeft: r = Rect{0, 0, W, stagger}; break;
        case kRight: r = Rect{0, H - stagger, W, H}; break;
        default: r = Rect{W - stagger, 0, W, H}; break;
        }
        Invalidate(&r);
    }
}

// The index counts from 1 and must be in range. Width 0 marks a hidden sheet.
bool CFolder::IsTabSelectable(int32_t index)
{
    const FolderTab& tab = m_tabs[static_cast<size_t>(index - 1)];
    return tab.width >= 1 && tab.sheet->IsEnabledProperty();
}

// Turns the sheet for Tab or an arrow key and returns true only if the sheet changed. After the
// key is translated, Left and Right mean previous and next tab, while Up and Down mean another
// row.
bool CFolder::OnNavigationKey(uint32_t key)
{
    if (m_tabHeight < 1 || m_tabs.empty() || m_current < 1)
        return false;
    const bool tabKey = key == kKeyTab;
    if (tabKey)
        key = (GetShiftState() & SHIFT_STATE_SHIFT) ? kKeyLeft : kKeyRight;
    if (key < kKeyLeft || key > kKeyDown)
        return false;
    if (!tabKey) {
        // The arrows follow the strip's side.
        static constexpr uint32_t kTurn[4][4] = {
            {kKeyLeft, kKeyUp, kKeyRight, kKeyDown},   // top
            {kKeyUp, kKeyRight, kKeyDown, kKeyLeft},   // left: Left row up, Up next, Right row down, Down previous
            {kKeyDown, kKeyLeft, kKeyUp, kKeyRight},   // right
            {kKeyLeft, kKeyDown, kKeyRight, kKeyUp},   // bottom
        };
        key = kTurn[m_tabsPosition < 4 ? m_tabsPosition : 0][key - kKeyLeft];
    }
    const int32_t count = static_cast<int32_t>(m_tabs.size());
    int32_t found = 0;
    if (key == kKeyLeft || key == kKeyRight) {
        // Going back is done as count - 1 steps forward, which keeps the remainder from going
        // negative: with four tabs, tab 1 leads to (0 + 3) % 4 + 1 = 4. The loop skips
        // unselectable tabs and ends when it is back at the current one.
        const int32_t step = key == kKeyRight ? 1 : count - 1;
        for (int32_t i = (m_current - 1 + step) % count + 1; i != m_current && found == 0; i = (i - 1 + step) % count + 1) {
            if (IsTabSelectable(i))
                found = i;
        }
    } else if (m_tabRows >= 1) {
        const int32_t startRow = std::max<int32_t>(m_tabs[static_cast<size_t>(m_current - 1)].row, 1);
        int32_t row = startRow;
        for (;;) {
            // Rows wrap in both directions; with three rows, row 1 leads up to 2 and down to 3.
            // The first selectable tab of the row is taken, and a row without one is passed over.
            // With a single row the search ends at once.
            row = key == kKeyUp ? row % m_tabRows + 1 : (row + m_tabRows - 2) % m_tabRows + 1;
            if (row == startRow)
                break;
            for (int32_t i = 1; i <= count && found == 0; ++i) {
                if (m_tabs[static_cast<size_t>(i - 1)].row == row && IsTabSelectable(i))
                    found = i;
            }
            if (found)
                break;
        }
    }
    // The query can refuse the change, so it comes before any state is touched.
    if (found == 0 || found == m_current || !QuerySheetChange(found))
        return false;
    m_current = found;
    CWindow* target = nullptr;
    bool intoSheet = false;
    CWindow* sheet = m_tabs[static_cast<size_t>(found - 1)].sheet;
    if (tabKey) {
        // The focus must be looked at before ShowTopSheet is called with the folder as its target,
        // since the answer decides whether focus goes on into the new sheet.
        intoSheet = GetFocusWindow() != this;
        if (intoSheet)
            sheet->SetVisible(true);
        target = this;
    }
    ScrollTabIntoView();
    Invalidate();
    ShowTopSheet(true, target);
    if (!target)
        PostDeferredEvent(EventNumber::SheetChg);
    // From inside the folder the focus goes on to the new sheet's first control.
    if (CControlHost* form = GetOwnerForm(); intoSheet && form)
        form->FocusNextControl(sheet, true, true);
    return true;
}

// The event gets the key by pointer, so a handler can replace it or set it to 0 to stop the
// navigation; the value is read again afterwards.
void CFolder::OnKeyDown(uint64_t* key)
{
    const uint32_t result = FireKeyEvent(EventNumber::KeyDown, key);
    if (result == VR_OK && *key != 0)
        OnNavigationKey(static_cast<uint32_t>(*key));
}

// Returns true when the click turned the sheet, which tells OnMouseMessage to post the change
// event. A click on a scroll arrow moves the strip by one tab, if that direction is open in
// m_arrows, and returns false because the current sheet stays.
bool CFolder::OnTabClick(int32_t x, int32_t y)
{
    const int32_t hit = HitTestTab(x, y);
    if (hit == kFolderHitBack || hit == kFolderHitForward) {
        if (hit == kFolderHitBack && (m_arrows & 1))
            --m_firstVisible;
        else if (hit == kFolderHitForward && (m_arrows & 2))
            ++m_firstVisible;
        ShowTopSheet(false, nullptr);
        return false;
    }
    if (hit < 1 || hit == m_current || !m_tabs[static_cast<size_t>(hit - 1)].sheet->IsEnabledProperty())
        return false;
    if (!QuerySheetChange(hit))
        return false;
    m_current = hit;
    ScrollTabIntoView();
    Invalidate();
    ShowTopSheet(true, nullptr);
    // The current sheet is compared again because it may no longer be the clicked one once
    // ShowTopSheet has run.
    return m_current == hit;
}

void CFolder::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    // A double click counts as a click, so quick clicks on different tabs or on an arrow are not
    // lost.
    if (message == kLeftDown || message == kLeftDouble) {
        CControl::OnMouseMessage(message, keys, x, y);
        if (OnTabClick(x, y))
            PostDeferredEvent(EventNumber::SheetChg);
        return;
    }
    if (message == kMouseMove) {
        int32_t hot = HitTestTab(x, y);
        if (hot >= 1 && !m_tabs[static_cast<size_t>(hot - 1)].sheet->IsEnabledProperty())
            hot = 0;
        // Repainting only on a change avoids redrawing the strip for each mouse move.
        if (hot != m_hotTab) {
            m_hotTab = hot;
            InvalidateTabs();
        }
    }
    CControl::OnMouseMessage(message, keys, x, y);
}

// Keeps the tab for the bubble help apart from m_hotTab: a disabled tab counts here, although it
// is not highlighted.
void CFolder::SetTabHover(int32_t x, int32_t y)
{
    const int32_t hover = HitTestTab(x, y);
    if (hover == m_hoverTab)
        return;
    m_hoverTab = hover;
    if (m_pApplication)
        m_pApplication->UpdateBubbleHelp(nullptr);
}

uint32_t CFolder::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    // Once the mouse is outside no further move arrives to clear the hot tab, so it is cleared
    // here.
    if (event == kEventMouseLeave && m_hotTab != 0) {
        m_hotTab = 0;
        InvalidateTabs();
    }
    return CControl::FireEvent(event, parameters, result);
}

int64_t CFolder::OnSetFocus(CWindow* previous)
{
    InvalidateTabs();
    return CControl::OnSetFocus(previous);
}

int64_t CFolder::OnKillFocus(CWindow* next)
{
    m_hotTab = 0;
    InvalidateTabs();
    return CControl::OnKillFocus(next);
}

// Reports the sheet under a dragged object by its object id, with 0 for a place without a tab. The
// property change is sent once for each new value, not for each drag movement.
void CFolder::TrackDragOver(const Java::Point& point)
{
    const int32_t hit = HitTestTab(point.x, point.y);
    const uint32_t id = hit >= 1 ? m_tabs[static_cast<size_t>(hit - 1)].sheet->GetObjectId() : 0;
    if (id == m_dragSheet)
        return;
    m_dragSheet = id;
    NotifyPropertyChangeInteger(FolderProperty::DragSheet, static_cast<int32_t>(id));
}
