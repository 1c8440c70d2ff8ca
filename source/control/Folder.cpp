// The folder's sheets: its part of the definition record, its properties, the list of its sheets in
// tab order, which sheet is current, and the server asked before and told after a change.
#include "control/CFolder.h"

#include <algorithm>
#include <cstring>

#include "applic/CBaseObject.h"
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/DskParamOps.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "window/WindowPeers.h"

namespace {

// Byte offsets of the folder's own part of the definition record: the two colours take four bytes
// each, the height two, and the others one.
constexpr uint32_t kTabActiveColorAt = 90;
constexpr uint32_t kTabInactiveColorAt = 94;
constexpr uint32_t kTabsHeightAt = 98;
constexpr uint32_t kTabsAlignmentAt = 100;
constexpr uint32_t kTabsWidthAt = 101;
constexpr uint32_t kTabsLinesAt = 102;
constexpr uint32_t kTabsPositionAt = 103;
constexpr uint32_t kTabsRaggedRightAt = 104;
constexpr uint32_t kTabsStyleAt = 105;
constexpr uint32_t kNoOwnColor = 0x80000000;
constexpr uint32_t kFocusByUser = 1;

// Puts the number together byte by byte, lowest first, so the record needs no alignment: 01 02 00
// 00 gives 0x201.
uint32_t readU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Decides which children become tabs; any other child of the folder stays out of m_tabs.
bool isSheetType(uint32_t type)
{
    return type == WindowType::GroupBox || type == WindowType::Sheet;
}

} // namespace

CFolder::CFolder()
{
    m_backColor = 0x8000000F;
    m_foreColor = 0x80000012;
}

CFolder::~CFolder() = default;

uint32_t CFolder::GetType() const
{
    return WindowType::Folder;
}

uint32_t CFolder::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    // The folder's fields are filled before the base call, so they are in place while CControl
    // applies its part. The style CControl works out is returned unchanged.
    m_tabActiveColor = readU32(record + kTabActiveColorAt);
    m_tabInactiveColor = readU32(record + kTabInactiveColorAt);
    m_tabsHeight = static_cast<int16_t>(record[kTabsHeightAt] | record[kTabsHeightAt + 1] << 8);
    m_tabsAlignment = record[kTabsAlignmentAt];
    m_tabsWidth = record[kTabsWidthAt] != 0;
    m_tabsLines = record[kTabsLinesAt];
    m_tabsPosition = record[kTabsPositionAt];
    m_tabsRaggedRight = record[kTabsRaggedRightAt] != 0;
    m_tabsStyle = record[kTabsStyleAt];
    return CControl::ApplyDefinition(record, loadLevel);
}

// While this holds, AfterListChange and ShowTopSheet do nothing, so sheets that arrive during
// loading are not laid out one by one. OnFormLoaded asks for the first layout instead.
bool CFolder::IsFormBusy()
{
    const CControlHost* form = GetOwnerForm();
    return IsLoading() || (form && (form->IsLoadingMark() || form->IsUnloading()));
}

CWindow* CFolder::GetCurrentSheet()
{
    // m_current counts from 1, so 1 is m_tabs[0], and 0 stands for no sheet. The range check makes
    // a stale number harmless here and gives null.
    if (m_current < 1 || m_current > static_cast<int32_t>(m_tabs.size()))
        return nullptr;
    return m_tabs[static_cast<size_t>(m_current - 1)].sheet;
}

// Answers in the same count from 1 as m_current; 0 means that the window is not one of the sheets,
// which callers test before using the number.
int32_t CFolder::IndexOf(const CWindow* sheet) const
{
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].sheet == sheet)
            return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

bool CFolder::ErasesBackground()
{
    // A sheet that is showing makes the folder's own erasing unnecessary; without one the folder
    // has to do it.
    CWindow* current = GetCurrentSheet();
    return !current || !current->IsShowing();
}

bool CFolder::PaintsThroughParent()
{
    if (CControl::PaintsThroughParent())
        return true;
    CWindow* current = GetCurrentSheet();
    return current && current->PaintsThroughParent();
}

const char* CFolder::GetBubbleHelp()
{
    if (m_hoverTab >= 1 && m_hoverTab <= static_cast<int32_t>(m_tabs.size()))
        return m_tabs[static_cast<size_t>(m_hoverTab - 1)].sheet->GetBubbleHelp();
    return CControl::GetBubbleHelp();
}

uint32_t CFolder::GetProperty(uint32_t property, DskParam* value)
{
    if (property == FolderProperty::TopSheet) {
        if (CWindow* current = GetCurrentSheet())
            return SetParamObjectId(value, current);
        return SetParamObjectId(value, nullptr);
    }
    return CControl::GetProperty(property, value);
}

uint32_t CFolder::SetProperty(uint32_t property, DskParam* value)
{
    int32_t number = 0;
    bool flag = false;
    // The false keeps a change of the top sheet from being announced while a property is being
    // set.
    auto relayout = [this] { ShowTopSheet(false, nullptr); };
    switch (property) {
    case WindowProperty::BackColor: {
        // The number itself is not used here; reading it first turns a bad value away before any
        // sheet has been changed. Sheets whose colour field is kNoOwnColor are passed over.
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        for (const FolderTab& tab : m_tabs) {
            if (tab.sheet->GetBackColorField() != kNoOwnColor)
                tab.sheet->SetProperty(property, value);
        }
        return CControl::SetProperty(property, value);
    }
    case WindowProperty::FontBold:
    case WindowProperty::FontItalic:
    case WindowProperty::FontName:
    case WindowProperty::FontSize:
    case WindowProperty::FontUnderline:
    case WindowProperty::FontStrikethru: {
        const uint32_t result = CControl::SetProperty(property, value);
        relayout();
        return result;
    }
    case FolderProperty::TabsPosition:
    case FolderProperty::TabsLines: {
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        const int32_t most = property == FolderProperty::TabsPosition ? 3 : 2;
        if (number < 0 || number > most)
            return VR_VALUE_OUT_OF_RANGE;
        uint8_t& field = property == FolderProperty::TabsPosition ? m_tabsPosition : m_tabsLines;
        if (field != number) {
            field = static_cast<uint8_t>(number);
            relayout();
        }
        return VR_OK;
    }
    case FolderProperty::TopSheet:
        return SetTopSheetFromServer(value);
    case FolderProperty::TabsStyle: {
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        if (number < 0 || number > 2)
            return VR_VALUE_OUT_OF_RANGE;
        if (m_tabsStyle != number) {
            // The tab under the pointer is forgotten along with the old style.
            m_hotTab = 0;
            m_tabsStyle = static_cast<uint8_t>(number);
            relayout();
        }
        return VR_OK;
    }
    case FolderProperty::TabsRaggedRight:
    case FolderProperty::TabsWidth: {
        if (const VRESULT read = CommandBoolean(value, 0, &flag); read != VR_OK)
            return read;
        bool& field = property == FolderProperty::TabsWidth ? m_tabsWidth : m_tabsRaggedRight;
        if (field != flag) {
            field = flag;
            relayout();
        }
        return VR_OK;
    }
    case FolderProperty::TabsAlignment:
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        if (m_tabsAlignment != static_cast<uint32_t>(number)) {
            m_tabsAlignment = static_cast<uint8_t>(number);
            // A new alignment needs a repaint but no new layout, unlike the height, width and
            // style of the tabs.
            Invalidate();
        }
        return VR_OK;
    case FolderProperty::TabsHeight:
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        if (m_tabsHeight != number) {
            m_tabsHeight = static_cast<int16_t>(number);
            relayout();
        }
        return VR_OK;
    case FolderProperty::TabActiveColor:
    case FolderProperty::TabInactiveColor:
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        (property == FolderProperty::TabActiveColor ? m_tabActiveColor : m_tabInactiveColor) =
            static_cast<uint32_t>(number);
        InvalidateTabs();
        return VR_OK;
    default:
        return CControl::SetProperty(property, value);
    }
}

void CFolder::SetFont(CFont* font)
{
    CControl::SetFont(font);
    Invalidate();
}

void CFolder::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason)
{
    CControl::SetWindowPos(x, y, width, height, flags, reason);
    constexpr uint32_t kHide = 0x80;
    // A call that keeps the size needs no new layout, unless SWP_FRAMECHANGED says that the frame,
    // and with it the room inside, may have changed. The base call comes first so that the layout
    // works with the new size.
    const bool keepsSize = (flags & SWP_NOSIZE) && !(flags & SWP_FRAMECHANGED);
    if (GetPeer() && !(flags & kHide) && !keepsSize)
        ShowTopSheet(false, nullptr);
}

void CFolder::OnChildAdded(CWindow* child)
{
    CControl::OnChildAdded(child);
    // A child that is already listed is passed over, so being told twice about the same sheet does
    // not give it two tabs.
    if (!child || !isSheetType(child->GetType()) || IndexOf(child) != 0)
        return;
    m_tabs.push_back(FolderTab{child, 0, 0, 0});
    // With a left edge of 0 or more this leaves the area empty, and ShowCurrentSheet places a
    // sheet only in an area that is not empty.
    m_sheetArea.right = -1;
    if (m_tabs.size() > 1)
        SortSheets();
    // The first sheet becomes the current one. For later sheets SortSheets keeps m_current in
    // step, except that with a base frame it is looked up again here, with 1 as the fallback.
    if (m_tabs.size() == 1 || UsesBaseFrame()) {
        m_current = IndexOf(m_tabs.size() == 1 ? child : GetCurrentSheet());
        if (m_current == 0)
            m_current = 1;
        m_firstVisible = 1;
    }
    AfterListChange();
}

void CFolder::OnChildDestroyed(CWindow* child)
{
    CControl::OnChildDestroyed(child);
    RemoveSheet(child);
}

void CFolder::RemoveSheet(CWindow* sheet)
{
    const int32_t index = IndexOf(sheet);
    if (index == 0)
        return;
    m_tabs.erase(m_tabs.begin() + (index - 1));
    // With sheet 3 current, removing 1 makes it number 2, removing 4 changes nothing, and removing
    // 3 itself makes sheet 1 current. In that last case m_reported becomes 0, which matches no
    // sheet, so the new current sheet is announced even if its number was announced before.
    if (index == m_current) {
        m_reported = 0;
        m_current = 1;
        m_firstVisible = 1;
    } else if (index < m_current) {
        --m_current;
    }
    if (m_tabs.empty())
        m_current = 0;
    if (m_hotTab > static_cast<int32_t>(m_tabs.size()))
        m_hotTab = 0;
    if (m_hoverTab > static_cast<int32_t>(m_tabs.size()))
        m_hoverTab = 0;
    AfterListChange();
}

void CFolder::AfterListChange()
{
    if (IsFormBusy())
        return;
    LayoutSheets();
    ShowCurrentSheet(true, nullptr);
    Invalidate();
}

void CFolder::SortSheets()
{
    if (m_tabs.size() < 2)
        return;
    // The current sheet is remembered by its pointer, because sorting changes its number.
    CWindow* current = GetCurrentSheet();
    std::vector<FolderTab> sorted = m_tabs;
    // Equal tab indexes keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const FolderTab& a, const FolderTab& b) {
        // The cast to CControl rests on OnChildAdded, which lets only group boxes and sheets into
        // the list.
        return static_cast<CControl*>(a.sheet)->GetTabIndex() < static_cast<CControl*>(b.sheet)->GetTabIndex();
    });
    bool changed = false;
    // An unchanged order ends the method, which saves a layout and leaves the first visible tab
    // where it is.
    for (size_t i = 0; i < sorted.size(); ++i)
        changed = changed || sorted[i].sheet != m_tabs[i].sheet;
    if (!changed)
        return;
    m_tabs.swap(sorted);
    if (current) {
        m_current = IndexOf(current);
        m_firstVisible = m_current;
    }
    AfterListChange();
}

void CFolder::OnFormLoaded()
{
    CControl::OnFormLoaded();
    if (m_tabs.empty())
        return;
    // Whatever was current during loading, the folder opens on its first sheet, and
    // ShowCurrentSheet moves on from there if that one is not visible.
    m_current = 1;
    m_firstVisible = 1;
    ShowTopSheet(true, nullptr);
}

void CFolder::ShowCurrentSheet(bool notify, CWindow* focusTarget)
{
    if (IsLoading() || m_tabs.empty())
        return;
    const int32_t count = static_cast<int32_t>(m_tabs.size());
    if (m_current < 1 || m_current > count)
        m_current = 1;
    // A hidden current sheet gives way to the next visible one, going round past the end: with 4
    // sheets and 3 current, the loop tries 4, 1 and 2. If none is visible, m_current stays and
    // nothing is shown.
    if (!m_tabs[static_cast<size_t>(m_current - 1)].sheet->IsVisibleProperty()) {
        int32_t found = 0;
        for (int32_t step = 1; step < count && found == 0; ++step) {
            const int32_t i = (m_current - 1 + step) % count + 1;
            if (m_tabs[static_cast<size_t>(i - 1)].sheet->IsVisibleProperty())
                found = i;
        }
        if (found == 0)
            return;
        // A smaller number means that the search went past the end, so the row of tabs starts from
        // the first again.
        if (found < m_current)
            m_firstVisible = 1;
        m_current = found;
    }
    CWindow* sheet = m_tabs[static_cast<size_t>(m_current - 1)].sheet;
    if (m_sheetArea.left < m_sheetArea.right) {
        sheet->SetParent(this, true);
        sheet->SetZOrder(0, false);
        sheet->Invalidate();
        RealignContainer();
    }
    // The number is remembered even when notify is false, so a later call that does notify will
    // not announce a sheet that is already in place.
    if (m_reported != m_current) {
        m_reported = m_current;
        if (notify)
            NotifyPropertyChangeObject(FolderProperty::TopSheet, sheet);
    }
    if (focusTarget)
        CControl::FireEvent(EventNumber::SheetChg);
    // The new sheet is shown and the focus moved before the others are hidden, so the focus does
    // not sit in a sheet while it disappears.
    sheet->SetVisible(true);
    CWindow* focus = GetFocusWindow();
    // A given target gets the focus. Otherwise the folder takes it when it was somewhere inside
    // the folder but outside the new sheet; a focus elsewhere on the form is left alone.
    if (focusTarget)
        focusTarget->SetFocus(kFocusByUser);
    else if (focus && focus != this && focus->IsSelfOrDescendantOf(this) && !focus->IsSelfOrDescendantOf(sheet))
        SetFocus(kFocusByUser);
    for (const FolderTab& tab : m_tabs) {
        if (tab.sheet != sheet)
            tab.sheet->SetVisible(false);
    }
}

void CFolder::ShowTopSheet(bool notify, CWindow* focusTarget)
{
    if (IsFormBusy())
        return;
    LayoutSheets();
    ShowCurrentSheet(notify, focusTarget);
    Invalidate();
}

bool CFolder::QuerySheetChange(int32_t index)
{
    CWindow* sheet = index >= 1 && index <= static_cast<int32_t>(m_tabs.size()) ? m_tabs[static_cast<size_t>(index - 1)].sheet
                                                                                 : nullptr;
    DskParam values[2];
    SetParamObjectId(&values[0], sheet);
    // The answer goes out as true and comes back in the same parameter, so an event that nobody
    // answers allows the change. Only a boolean false refuses it.
    MakeParamBoolean(&values[1], true, DSK_MODE_INOUT);
    DskParam list;
    MakeParamList2(&list, &values[0], &values[1]);
    FireEvent(EventNumber::QuerySheetChg, &list, nullptr);
    return values[1].header.format != DSK_FMT_BOOLEAN || values[1].body.boolean != 0;
}

// Answers whether the sheet is the current one afterwards or was already. With ask false neither
// the question nor the SheetChg event is sent.
bool CFolder::SelectSheet(CWindow* sheet, bool ask)
{
    const int32_t index = IndexOf(sheet);
    if (index == 0)
        return false;
    if (index == m_current)
        return true;
    if (ask && !QuerySheetChange(index))
        return false;
    m_current = index;
    m_firstVisible = index;
    // ShowCurrentSheet skips sheets whose visible property is off, so the property is switched on
    // first; otherwise another sheet could come up in place of the chosen one.
    DskParam visible;
    MakeParamBoolean(&visible, true);
    sheet->SetProperty(WindowProperty::Visible, &visible);
    Invalidate();
    ShowTopSheet(true, nullptr);
    if (ask)
        PostDeferredEvent(EventNumber::SheetChg);
    return true;
}

uint32_t CFolder::SetTopSheetFromServer(DskParam* value)
{
    uint32_t id = 0;
    if (const VRESULT read = CommandObjectId(value, 0, &id); read != VR_OK)
        return read;
    // The server names a sheet by its object id, not by its place among the tabs. An id that
    // belongs to no sheet of this folder leaves the index at 0 and is refused.
    int32_t index = 0;
    for (size_t i = 0; i < m_tabs.size() && index == 0; ++i) {
        if (m_tabs[i].sheet->GetObjectId() == id)
            index = static_cast<int32_t>(i) + 1;
    }
    if (index == 0)
        return VR_BAD_SHEET;
    if (index == m_current)
        return VR_OK;
    CWindow* sheet = m_tabs[static_cast<size_t>(index - 1)].sheet;
    // A hidden sheet is refused, since ShowCurrentSheet would go on to a different one while the
    // server believed its choice was on top.
    if (!sheet->IsVisibleProperty())
        return VR_BAD_SHEET;
    m_current = index;
    m_firstVisible = index;
    // The change is the server's own: the next notice would only repeat it.
    m_reported = index;
    Invalidate();
    // A focus anywhere in the folder goes to the new sheet before ShowTopSheet runs, so the rule
    // there that hands it to the folder itself does not apply.
    CWindow* focus = GetFocusWindow();
    if (focus && focus->IsSelfOrDescendantOf(this))
        sheet->SetFocus(kFocusByUser);
    ShowTopSheet(false, nullptr);
    return VR_OK;
}
