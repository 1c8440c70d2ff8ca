// Dropping the combo box's list down below or above itself, closing it up, and the current item into
// the field.
#include "combo/CComboBox.h"

#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "drawkit/PGTextBox.h"
#include "drawkit/PGWindow.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "guiObjects/ScreenServices.h"
#include "list/CListBox.h"
#include "skins/CSkinControl.h"
#include "textedit/CTextBox.h"
#include "vomutil/DskParam.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kShowNormal = 5;
constexpr uint32_t kHide = 0;

// Whether a list item counts as shown in a dropped list: a held item by its mark, one not fetched yet as
// shown, so that a count over items not held ends after the rows wanted.
bool isShownItem(CListBox& list, int32_t index)
{
    const ListItem* item = list.HeldItem(index);
    // An item that is not held counts as hidden while its index lies within the actual count, and
    // as shown beyond it.
    return item ? item->visible : index > list.GetActualCount();
}

} // namespace

// Fires the event with a value of true that the handler may change. Only a boolean false stops the
// list; a value of another type counts as consent.
bool CComboBox::AskDropDown()
{
    DskParam go;
    MakeParamBoolean(&go, true, DSK_MODE_INOUT);
    FireEvent(EventNumber::DropDown, &go, nullptr);
    return go.header.format != DSK_FMT_BOOLEAN || go.body.boolean != 0;
}

// Picks the top row so that the current item is seen with others around it. With 10 rows and 100
// shown items, current item 50 gives top 45. Item 99 first gives 94, where only 7 items follow, so
// the last loop goes back to 91. A list that does not fill its rows, or a current item up to 5,
// starts at 1.
int32_t CComboBox::FirstShownItem(int32_t rows, int32_t count)
{
    const int32_t current = m_pList->GetListIndex();
    const int32_t logical = m_pList->GetLogicalCount();
    if (count < rows || current <= 5 || current > logical)
        return 1;
    // Half the rows before the current item, then back further when too few follow to fill the list.
    int32_t top = current;
    int32_t before = 0;
    while (top > 1 && before < rows / 2) {
        --top;
        if (isShownItem(*m_pList, top))
            ++before;
    }
    int32_t following = 0;
    for (int32_t i = top; i <= logical && following < rows; ++i) {
        if (isShownItem(*m_pList, i))
            ++following;
    }
    while (top > 1 && following < rows) {
        --top;
        if (isShownItem(*m_pList, top))
            ++following;
    }
    return top;
}

// The flag stops a second call while the list is being placed, and OnChildActivate ignores
// activations as long as it is set. It is handled here because PlaceDropDown has several early
// returns.
void CComboBox::ShowDropDown(bool force)
{
    if (m_dropping)
        return;
    m_dropping = true;
    PlaceDropDown(force);
    m_dropping = false;
}

void CComboBox::PlaceDropDown(bool force)
{
    if (!IsCreated() || !HasDropButton() || !m_pList || m_pList->IsBusy() || !IsEnabledProperty() ||
        !IsVisibleProperty())
        return;
    // The event is fired and the border set only on opening; a list that is already down is just
    // placed again.
    if (!m_dropped) {
        if (!AskDropDown())
            return;
        // The server's answer may have taken the list or the combo box away.
        if (!m_pList || IsDeleting())
            return;
        DskParam border;
        // A dropped list gets at least border style 1, even when the combo box has none.
        MakeParamInteger(&border, m_borderStyle ? m_borderStyle : 1);
        m_pList->SetProperty(WindowProperty::BorderStyle, &border);
    }
    int32_t b = m_borderStyle < 2 ? 2 : 4;
    if (CSkinControl* skin = m_pList->GetBorderSkin())
        b = skin->GetTopBorderHeight() + skin->GetBottomBorderHeight();
    Rect combo{};
    GetAbsoluteRect(combo);
    Rect screen{};
    Rect work{};
    GetWorkAreaRect(GetScreenRect(combo, screen), work);
    // Without a known screen the list drops below the combo box as far as it needs.
    if (work.right <= work.left || work.bottom <= work.top)
        work = Rect{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    int32_t left = combo.left;
    int32_t right = combo.right;
    if (left < work.left) {
        // Both edges move together, so the width is kept: a combo box from 1900 to 2000 on a work
        // area ending at 1920 gives 1820 to 1920.
        right += work.left - left;
        left = work.left;
    } else if (right > work.right) {
        left -= right - work.right;
        right = work.right;
    }
    CFont* font = GetFont();
    int32_t rowHeight = font ? font->GetHeight() : 0;
    if (rowHeight < 1)
        rowHeight = 14;
    // Whole rows that fit after the list's borders: 100 pixels of room, b of 4 and rows of 14 give
    // 6.
    const int32_t below = (work.bottom - combo.bottom - b) / rowHeight;
    const int32_t above = (combo.top - work.top - b) / rowHeight;
    int32_t rows = below > above ? below : above;
    if (rows > COMBO_MAX_ROWS)
        rows = COMBO_MAX_ROWS;
    if (rows < 1)
        rows = 1;
    int32_t n = 0;
    // Counting ends once the rows are filled, so a long list is not walked to its end.
    for (int32_t i = 1; i <= m_pList->GetLogicalCount() && n < rows; ++i) {
        if (isShownItem(*m_pList, i))
            ++n;
    }
    if (n < 1)
        n = 1;
    // Without force, an open list whose row count is unchanged stays where it is.
    if (!force && m_dropped && n == m_pList->GetItemsPerPage())
        return;
    DskParam top;
    MakeParamInteger(&top, static_cast<uint32_t>(FirstShownItem(rows, n)));
    m_pList->SetProperty(ListBoxProperty::TopIndex, &top);
    const int32_t height = rowHeight * n + b;
    int32_t y = combo.bottom;
    if (combo.bottom + height > work.bottom) {
        // The 1 added here is taken off again in the SetWindowPos call, so a list above ends
        // exactly at the combo box's top, while one below starts one pixel row inside it.
        y = combo.top - height + 1;
        if (y < work.top)
            y = work.top;
    }
    if (!m_dropped) {
        if (GetSkin())
            InvalidateFrame();
        else
            InvalidateField();
    }
    m_dropped = 1;
    int32_t width = right - left;
    // The list's own width replaces the combo box's, but left was fitted to the combo box's width.
    if (m_listWidth > 0)
        width = m_listWidth;
    m_pList->SetWindowPos(left, y - 1, width, height, SWP_NOZORDER | SWP_NOACTIVATE, 0);
    m_pList->ShowWindow(kShowNormal);
    if (Java::PGWindow* peer = m_pList->GetPeer())
        peer->toFront();
    m_pList->InvalidateFrame();
    m_pList->Invalidate();
    CWindow* focus = GetFocusWindow();
    // Focus that is already on the combo box or one of its parts stays there.
    if (focus != this && !IsPart(focus))
        SetFocus(1);
}

uint32_t CComboBox::CloseUp()
{
    if (!m_dropped || !m_pList)
        return VR_OK;
    // Cleared first, so that an activation caused by the steps below finds the list closed and
    // does not run this again.
    m_dropped = 0;
    InvalidateFrame();
    if (m_style == COMBO_DROP_MATCHED) {
        CopySelectionToEdit(false);
        // Index -1 means that no item is current, and the change is then reported as an empty
        // text.
        if (m_pList->GetListIndex() == -1)
            NotifyPropertyChangeString(ListBoxProperty::Text, "");
    }
    // The focus leaves the list before the list is hidden.
    if (GetFocusWindow() == m_pList && m_pEdit)
        m_pEdit->SetFocus(1);
    m_pList->ShowWindow(kHide);
    return FireEvent(EventNumber::Closeup);
}

// Closes the list when a window outside the combo box becomes active; its own parts, and
// activations during the placing, do not count.
void CComboBox::OnChildActivate(CWindow* window)
{
    if (!HasDropButton() || !m_dropped || !m_pList || m_dropping)
        return;
    if (window == this || IsPart(window))
        return;
    CloseUp();
}

void CComboBox::InvalidateField()
{
    if (m_pEdit)
        m_pEdit->Invalidate();
    else
        Invalidate();
}

void CComboBox::CopySelectionToEdit(bool force)
{
    if (m_pForm && m_pForm->IsUnloading())
        return;
    if (!m_pEdit || !m_pList) {
        InvalidateField();
        return;
    }
    std::string text;
    const bool current = GetSelectedItemText(text);
    // Without a current item the field keeps its text, unless force is given or the style is the
    // matched one.
    if (!current && !force && m_style != COMBO_DROP_MATCHED)
        return;
    SetEditText(text.c_str());
    if (!text.empty())
        m_pEdit->SetSelection(0, static_cast<int32_t>(text.size()));
}
