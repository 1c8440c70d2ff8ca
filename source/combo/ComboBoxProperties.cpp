// The combo box's properties and methods: its own, those of its edit part and those it hands to its list.
#include "combo/CComboBox.h"

#include <cstring>
#include <vector>

#include "applic/PropertyTable.h"
#include "applic/RequestValues.h"
#include "controlbase/CControlHost.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "list/CListBox.h"
#include "textedit/CTextBox.h"
#include "vomutil/DskParam.h"
#include "window/WindowPeers.h"

namespace {

// Names the properties that SetProperty hands to the list unchanged. ListIndex and Text are left
// out because setting them must also update the field.
bool isListProperty(uint32_t property)
{
    switch (property) {
    case ListBoxProperty::HasPictures:
    case ListBoxProperty::HasPlusMinus:
    case ListBoxProperty::HasTreeLines:
    case ListBoxProperty::PictureClosed:
    case ListBoxProperty::PictureLeaf:
    case ListBoxProperty::PictureMinus:
    case ListBoxProperty::PictureOpen:
    case ListBoxProperty::PicturePlus:
    case ListBoxProperty::SortCased:
    case ListBoxProperty::Sorted:
    case ListBoxProperty::TopIndex:
        return true;
    default:
        return false;
    }
}

// The edit part's selection properties for the combo box's own.
uint32_t editSelectionProperty(uint32_t property)
{
    switch (property) {
    case ComboBoxProperty::SelLength:
        return TextBoxProperty::SelLength;
    case ComboBoxProperty::SelStart:
        return TextBoxProperty::SelStart;
    default:
        return TextBoxProperty::SelText;
    }
}

} // namespace

int32_t CComboBox::GetListIndex() const
{
    return m_pList ? m_pList->GetListIndex() : -1;
}

// Items count from 1, so an index of -1 or 0 means there is no text to give. The list must also
// manage to provide the item through EnsureItem before its text is read. On these early exits text
// is left as it was.
bool CComboBox::GetSelectedItemText(std::string& text)
{
    if (!m_pList)
        return false;
    const int32_t index = m_pList->GetListIndex();
    if (index < 1 || index > m_pList->GetLogicalCount() || m_pList->EnsureItem(index) != VR_OK)
        return false;
    return m_pList->GetItemTextChecked(index, text);
}

// In the matched style the value is the list's current item and not the characters typed so far,
// so unfinished typing reads as the previous match or as an empty string.
std::string CComboBox::GetCurrentText()
{
    if (m_pEdit && m_style != COMBO_DROP_MATCHED)
        return m_pEdit->GetTextString();
    std::string text;
    GetSelectedItemText(text);
    return text;
}

void CComboBox::SetEditText(const char* text)
{
    if (!m_pEdit)
        return;
    // While m_settingText is raised, OnChildEvent ignores the edit part's Change event. Without
    // it, setting the text would search the list, fire Change and open the list. The flag is no
    // counter: it drops to 0 at the end, even if a caller had raised it.
    m_settingText = 1;
    DskParam value;
    MakeParamText(&value, const_cast<char*>(text ? text : ""));
    m_pEdit->SetProperty(TextBoxProperty::Text, &value);
    m_settingText = 0;
}

// Answers from the edit part, from the combo box's own fields or from the list, depending on who
// holds the value. Without an edit part the selection reads as 0 or as empty text and not as an
// error.
uint32_t CComboBox::GetProperty(uint32_t property, DskParam* value)
{
    switch (property) {
    case ComboBoxProperty::SelLength:
    case ComboBoxProperty::SelStart:
        if (!m_pEdit)
            return MakeParamInteger(value, 0);
        return m_pEdit->GetProperty(editSelectionProperty(property), value);
    case ComboBoxProperty::SelText:
        if (!m_pEdit)
            return MakeParamEmptyText(value);
        return m_pEdit->GetProperty(TextBoxProperty::SelText, value);
    case ComboBoxProperty::IsDroppedDown:
        // The simple style has its list in permanent view, so it always reports itself as dropped
        // down.
        return MakeParamBoolean(value, m_dropped != 0 || m_style == COMBO_SIMPLE);
    case ComboBoxProperty::Style:
        return MakeParamInteger(value, m_style);
    case ComboBoxProperty::MaxLength:
        return MakeParamInteger(value, m_maxLength);
    case ComboBoxProperty::ListWidth:
        // The width is stored as a signed 16-bit number and is widened with its sign, so -1 is
        // handed out as 0xFFFFFFFF.
        return MakeParamInteger(value, static_cast<uint32_t>(static_cast<int32_t>(m_listWidth)));
    case ListBoxProperty::Text:
        if (m_pEdit && m_style != COMBO_DROP_MATCHED)
            return m_pEdit->GetProperty(TextBoxProperty::Text, value);
        return SetParamString(value, GetCurrentText().c_str());
    default:
        // The list's own numbers are the list's answers.
        if (m_pList && property >= ListBoxProperty::HasPictures && property <= ListBoxProperty::DefaultLineHeight)
            return m_pList->GetProperty(property, value);
        return CWindow::GetProperty(property, value);
    }
}

// Without a list the setting is passed over and still reported as successful.
uint32_t CComboBox::SetListPartProperty(uint32_t property, DskParam* value)
{
    return m_pList ? m_pList->SetProperty(property, value) : VR_OK;
}

uint32_t CComboBox::SetProperty(uint32_t property, DskParam* value)
{
    switch (property) {
    case WindowProperty::Enabled: {
        bool enabled = true;
        // The value is read ahead of the base class only to close an open list while the combo box
        // is still enabled. The base class then reads it again and gives the result.
        if (CommandBoolean(value, 0, &enabled) == VR_OK && !enabled && m_dropped)
            CloseUp();
        const uint32_t result = CControl::SetProperty(property, value);
        if (m_pEdit)
            m_pEdit->SetProperty(property, value);
        if (m_style != COMBO_SIMPLE)
            InvalidateFrame();
        return result;
    }
    case WindowProperty::Visible: {
        const uint32_t result = CControl::SetProperty(property, value);
        // Here the property is asked after it was set, so the list closes according to the state
        // that really took effect.
        if (!IsVisibleProperty() && m_dropped)
            CloseUp();
        return result;
    }
    case WindowProperty::BorderColorSingle:
        CControl::SetProperty(property, value);
        if (m_pList)
            m_pList->SetProperty(property, value);
        if (m_pEdit)
            m_pEdit->SetProperty(property, value);
        InvalidateFrame();
        return VR_OK;
    case ComboBoxProperty::SelLength:
    case ComboBoxProperty::SelStart:
        // Setting a selection without an editable field is an error, whereas GetProperty answers
        // the same case with a neutral value.
        if (!m_pEdit || m_style == COMBO_DROP_LIST || m_style == COMBO_SPIN)
            return VR_NO_EDIT_PART;
        return m_pEdit->SetProperty(editSelectionProperty(property), value);
    case ComboBoxProperty::SelText: {
        if (!m_pEdit || m_style == COMBO_DROP_LIST || m_style == COMBO_SPIN)
            return VR_NO_EDIT_PART;
        // Replacing the selection changes the text, so the edit part's Change event is held back
        // here too and the list is searched directly instead.
        m_settingText = 1;
        const uint32_t result = m_pEdit->SetProperty(TextBoxProperty::SelText, value);
        m_settingText = 0;
        if (m_pList) {
            const std::string text = m_pEdit->GetTextString();
            m_pList->FindString(text.c_str(), false, false, true);
            if (m_pList->GetListIndex() == -1) {
                // The matched style does not keep a text that has no item, so the field is emptied
                // first and the notification then carries the empty text. In other styles it
                // carries the text as it stands.
                if (m_style == COMBO_DROP_MATCHED)
                    SetEditText("");
                NotifyPropertyChangeString(ListBoxProperty::Text, m_pEdit->GetTextString().c_str());
            }
        }
        Invalidate();
        return result;
    }
    case ComboBoxProperty::Style: {
        int32_t style = 0;
        if (const VRESULT read = CommandInteger(value, 0, &style); read != VR_OK)
            return read;
        // The range is checked on the full integer, because the cast below keeps only 8 bits and
        // would turn 256 into style 0.
        if (style < 0 || style > COMBO_SPIN)
            return VR_VALUE_OUT_OF_RANGE;
        return ChangeStyle(static_cast<uint8_t>(style));
    }
    case ComboBoxProperty::MaxLength: {
        int32_t length = 0;
        if (const VRESULT read = CommandInteger(value, 0, &length); read != VR_OK)
            return read;
        // The limit is stored in 16 bits, so 65535 is the largest length accepted.
        if (length < 0 || length > 0xFFFF)
            return VR_VALUE_OUT_OF_RANGE;
        m_maxLength = static_cast<uint16_t>(length);
        if (m_pEdit)
            m_pEdit->SetProperty(TextBoxProperty::MaxLength, value);
        return VR_OK;
    }
    case ComboBoxProperty::CloseDropDown:
        if (m_dropped)
            CloseUp();
        return VR_OK;
    case ComboBoxProperty::ShowDropDown: {
        if (m_dropped || !IsEnabledProperty())
            return VR_OK;
        CWindow* last = GetLastActivatedForm();
        CWindow* form = GetForm();
        // The list opens only if the last activated form is the combo box's own or that form's
        // parent. Otherwise the request is passed over and VR_OK returned.
        if (last && (last == form || (form && last == form->GetParent())))
            ShowDropDown(false);
        return VR_OK;
    }
    case ComboBoxProperty::ListWidth: {
        int32_t width = 0;
        if (const VRESULT read = CommandInteger(value, 0, &width); read != VR_OK)
            return read;
        if (width < INT16_MIN || width > INT16_MAX)
            return VR_VALUE_OUT_OF_RANGE;
        m_listWidth = static_cast<int16_t>(width);
        return VR_OK;
    }
    case ListBoxProperty::ListIndex: {
        if (!m_pList)
            return VR_OK;
        // The list decides whether the index is valid. If it refuses, the field stays as it was.
        const uint32_t result = m_pList->SetProperty(property, value);
        if (result != VR_OK)
            return result;
        int32_t index = 0;
        CommandInteger(value, 0, &index);
        CopySelectionToEdit(index == -1);
        if (!m_pEdit)
            Invalidate();
        if (m_dropped) {
            // An open list is scrolled so that the chosen item is in view; with no item chosen it
            // goes back to its first row.
            if (index > 0)
                m_pList->SetTopIndex(index, false);
            else
                m_pList->ApplyTopIndex(1, false);
        }
        return result;
    }
    case ListBoxProperty::Text: {
        const char* text = CommandText(value, 0);
        if (m_pList) {
            const int32_t before = m_pList->GetListIndex();
            m_pList->FindString(text, false, false, true);
            // With no edit part the field shows the current item, so it needs a repaint only when
            // the search has moved the index.
            if (m_pList->GetListIndex() != before && !m_pEdit)
                Invalidate();
        }
        if (!m_pEdit)
            return VR_OK;
        // The edit part takes the text whether or not the list has such an item. The flag keeps
        // the change from being treated as typing.
        m_settingText = 1;
        DskParam shown;
        MakeParamText(&shown, const_cast<char*>(text ? text : ""));
        const uint32_t result = m_pEdit->SetProperty(TextBoxProperty::Text, &shown);
        m_settingText = 0;
        return result;
    }
    default:
        if (isListProperty(property))
            return SetListPartProperty(property, value);
        return CControl::SetProperty(property, value);
    }
}

uint32_t CComboBox::GetIndexedProperty(uint32_t property, DskParam* index, DskParam* out)
{
    return m_pList ? m_pList->GetIndexedProperty(property, index, out) : VR_OK;
}

uint32_t CComboBox::SetIndexedProperty(uint32_t property, DskParam* index, DskParam* value)
{
    if (!m_pList)
        return VR_OK;
    const uint32_t result = m_pList->SetIndexedProperty(property, index, value);
    if (result != VR_OK)
        return result;
    if (property == ListBoxProperty::ItemText) {
        // The field holds a copy of the current item's text, so renaming that item must refresh
        // the copy. Other items do not touch the field.
        int32_t at = 0;
        if (CommandInteger(index, 0, &at) == VR_OK && at == m_pList->GetListIndex())
            CopySelectionToEdit(false);
    } else if (m_dropped) {
        // Other indexed changes run ShowDropDown again on the open list.
        ShowDropDown(false);
    }
    return result;
}

uint32_t CComboBox::CallListMethod(uint32_t method, DskParam* in, DskParam* out)
{
    return m_pList ? m_pList->CallMethod(method, in, out) : VR_OK;
}

// Hands the list's methods on and then brings the field and an open list into line with the
// result. Methods that are not named here go to the base class.
uint32_t CComboBox::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    switch (method) {
    case WindowMethod::GetScrollRange:
    case WindowMethod::SetSharedData:
        return CallListMethod(method, in, out);
    case WindowMethod::SyncSharedData:
    case WindowMethod::AddItemAt:
    case WindowMethod::AddItemAt2:
    case WindowMethod::LoadCollectionEntries: {
        const uint32_t result = CallListMethod(method, in, out);
        // After a successful change to the items, an open list is shown anew, except when it
        // displays a collection in the LIST_DISPLAY_WINDOW mode.
        if (result == VR_OK && m_dropped && m_pList && m_pList->GetCollectionMode() != LIST_DISPLAY_WINDOW)
            ShowDropDown(false);
        return result;
    }
    case WindowMethod::RefreshNow:
    case WindowMethod::Refresh:
        // A closed list has nothing on screen to refresh, so the call then does nothing and still
        // succeeds.
        if (m_dropped && m_pList)
            m_pList->Invalidate();
        return VR_OK;
    case WindowMethod::Clear: {
        // The index is remembered because the list may lose it in the call; the comparison then
        // tells whether a field without an edit part has to be repainted.
        const int32_t before = GetListIndex();
        const uint32_t result = CallListMethod(method, in, out);
        if (GetListIndex() != before && !m_pEdit)
            Invalidate();
        // SetEditText holds back the Change event, so clearing by method is not reported as
        // typing.
        SetEditText("");
        return result;
    }
    case WindowMethod::ListCollection:
    case WindowMethod::DisplayCollection: {
        const uint32_t result = CallListMethod(method, in, out);
        CopySelectionToEdit(true);
        return result;
    }
    case WindowMethod::RemoveItem: {
        // The current index and the item to be removed are both read before the call, because the
        // removal can shift or clear the list's index. If item 3 is current and item 3 goes, the
        // field has to be refreshed.
        const int32_t current = GetListIndex();
        int32_t removed = 0;
        const bool given = CommandInteger(in, 0, &removed) == VR_OK;
        const uint32_t result = CallListMethod(method, in, out);
        if (result != VR_OK)
            return result;
        if (given && removed == current)
            CopySelectionToEdit(false);
        if (m_dropped && m_pList && m_pList->GetCollectionMode() != LIST_DISPLAY_WINDOW)
            ShowDropDown(false);
        return result;
    }
    default:
        return CControl::CallMethod(method, in, out);
    }
}

// Rebuilds the parts for another style in a fixed order: close the list, drop an edit part the new
// style has no use for, replace the list if needed, lay out, then restore text and focus. A failed
// layout does not stop the later steps; the first error is returned at the end.
uint32_t CComboBox::ChangeStyle(uint8_t style)
{
    if (style > COMBO_SPIN)
        return VR_VALUE_OUT_OF_RANGE;
    if (style == m_style)
        return VR_OK;
    // Focus is noted before parts are destroyed, since a destroyed window cannot keep it.
    const bool wasFocused = m_hasFocus;
    const uint8_t oldStyle = m_style;
    if (m_dropped)
        CloseUp();
    // The parts are made again for the new style; the list's items and current index stay with its
    // object, which only gets a window of the new kind.
    if (m_pEdit && style != COMBO_DROP_DOWN && style != COMBO_SIMPLE && style != COMBO_DROP_MATCHED) {
        CTextBox* edit = m_pEdit;
        // The member is cleared before the window goes, so code that runs during Destroy finds no
        // edit part instead of a dying one.
        m_pEdit = nullptr;
        edit->Destroy();
    }
    m_style = style;
    m_scrollBarSetting = style == COMBO_SPIN ? 2 : 0;
    uint32_t result = VR_OK;
    if (m_pList && (style == COMBO_SIMPLE || oldStyle == COMBO_SIMPLE)) {
        // The list inside the combo box and the dropped one are windows of different kinds: a new list
        // takes over the items' texts and the current one.
        CListBox* old = m_pList;
        // With the member empty, LayoutParts can set up a new list. The old one lives on in the
        // local pointer until its items have been copied.
        m_pList = nullptr;
        if (const uint32_t laid = LayoutParts(); laid != VR_OK)
            result = laid;
        if (m_pList) {
            DskParam sorted;
            MakeParamBoolean(&sorted, old->IsSorted());
            // Sorting is carried over before the items, so that it already applies when they are
            // added.
            m_pList->SetProperty(ListBoxProperty::Sorted, &sorted);
            // Items are copied from 1 to the count the old list actually holds. The first failure
            // ends the copying and leaves a shorter list.
            for (int32_t i = 1; i <= old->GetActualCount(); ++i) {
                if (m_pList->AddItemAt(-1, old->GetItemText(i).c_str()) != VR_OK)
                    break;
            }
            // The index is checked against the new list's count as well, because copying may have
            // stopped early. With 3 of 5 items copied, a current index of 4 is not carried over.
            if (old->GetListIndex() >= 1 && old->GetListIndex() <= m_pList->GetActualCount())
                m_pList->SetListIndex(old->GetListIndex(), false, false);
        }
        // The old list is cut loose from the combo box before it is destroyed, so it no longer has
        // an owner to turn to while it goes.
        old->SetOwnerCombo(nullptr);
        old->Destroy();
    }
    RecalcGeometry();
    UpdateScrollBars();
    // The parts are laid out again with the new geometry and scroll bars. An error found earlier
    // is kept in preference to one from here.
    if (const uint32_t laid = LayoutParts(); laid != VR_OK && result == VR_OK)
        result = laid;
    // An edit part may be newly made, so it is given the current item's text; with no current item
    // its text is left alone.
    if (m_pEdit) {
        std::string text;
        if (GetSelectedItemText(text))
            SetEditText(text.c_str());
    }
    InvalidateFrame();
    Invalidate();
    // Focus is fetched back only if it has really left the combo box. If a part holds it, taking
    // it would pull the user out of that part.
    if (wasFocused && GetFocusWindow() != this && !IsPart(GetFocusWindow()))
        SetFocus(1);
    if (oldStyle == COMBO_SIMPLE) {
        // A simple combo box shows its list within the parent's area, so the parent is repainted
        // when that style is left.
        if (CWindow* parent = GetParent())
            parent->Invalidate();
    }
    return result;
}

// Fills the list from one string with tabs between the items, then sets the text. Null for either
// counts as empty, and without a list nothing happens at all.
void CComboBox::LoadItemsFromText(const char* items, const char* text)
{
    if (!m_pList)
        return;
    std::vector<std::string> wanted;
    const char* cursor = items ? items : "";
    while (*cursor) {
        const char* tab = std::strchr(cursor, '\t');
        const std::size_t length = tab ? static_cast<std::size_t>(tab - cursor) : std::strlen(cursor);
        // Two tabs in a row give an empty item, but a tab at the end does not: a, tab, tab, b
        // gives three items, while a and one tab give one.
        wanted.emplace_back(cursor, length);
        cursor += length;
        if (*cursor == '\t')
            ++cursor;
    }
    // The list is compared only when it holds as many items as it reports and as many as are
    // wanted. Otherwise it is filled again.
    bool same = static_cast<int32_t>(wanted.size()) == m_pList->GetActualCount() &&
                m_pList->GetActualCount() == m_pList->GetLogicalCount();
    for (std::size_t i = 0; same && i < wanted.size(); ++i)
        same = m_pList->GetItemText(static_cast<int32_t>(i + 1)) == wanted[i];
    if (!same) {
        // An unchanged list is left alone, which spares the clearing and refilling. Clear also
        // empties the edit part, but the text is set again below.
        CallMethod(WindowMethod::Clear, nullptr, nullptr);
        for (std::string& item : wanted) {
            DskParam value;
            MakeParamText(&value, item.data());
            // Going through CallMethod lets an open list be shown anew as items arrive. The first
            // refused item ends the filling, and the text is set regardless.
            if (CallMethod(WindowMethod::AddItemAt, &value, nullptr) != VR_OK)
                break;
        }
    }
    DskParam shown;
    MakeParamText(&shown, const_cast<char*>(text ? text : ""));
    // The text comes last because setting it searches the list, and the search must find the new
    // items to make the right one current.
    SetProperty(ListBoxProperty::Text, &shown);
}
