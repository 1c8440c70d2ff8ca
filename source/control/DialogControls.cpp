// The controls of the forms the client builds itself: labels that are part of their parent, dialog
// labels, and the buttons and check boxes of its dialogs, which have no server object.
#include <algorithm>

#include "control/CButton.h"
#include "control/CCheckBox.h"
#include "control/CLabel.h"
#include "controlbase/CControlHost.h"
#include "general/protocol/WindowTypes.h"

namespace {

// The two child styles differ in kVisibleBit alone.
constexpr uint32_t kStyleVisibleChild = 0x54000000;
constexpr uint32_t kStyleHiddenChild = 0x44000000;
constexpr uint32_t kStyleButton = 0x54010000;
constexpr uint32_t kVisibleBit = 0x10000000;
constexpr uint32_t kExTransparent = 0x20;
constexpr uint32_t kProgressForeColour = 0x800000;

// The next place in the form's tab order: after every control it has.
int32_t nextTabIndex(CControlHost* form)
{
    // Starting from 0 gives 1 for a missing or empty form; controls with tab indexes 3 and 7 give
    // 8.
    int32_t highest = 0;
    for (CControl* c = form ? form->GetFirstControl() : nullptr; c; c = c->GetNextControl())
        highest = std::max(highest, c->GetTabIndex());
    return highest + 1;
}

} // namespace

uint32_t CLabel::CreateInternalLabel(CWindow* parent, const Rect& rect, bool visible)
{
    if (parent)
        SetParent(parent, false);
    SetName("Internal Label");
    m_transparent = true;
    m_borderStyle = 0;
    m_autoSize = 0;
    m_expandTabs = 1;
    m_wordWrap = 0;
    m_backColor = COLOR_PARENT;
    // Inside a table the label is marked as an owned part and takes its text colour from its
    // parent; elsewhere it gets its default colour.
    if (parent && parent->GetType() == WindowType::Table) {
        SetOwnedPart(true);
        m_foreColor = COLOR_PARENT;
    } else {
        m_foreColor = GetDefaultForeColor();
    }
    // A derived type comes through here too. One that does not report itself as a label gets a
    // border and a fixed text colour, which replaces the colour chosen just above, so this test
    // has to come second.
    if (GetType() == WindowType::Label) {
        m_alignment = 7;
    } else {
        m_borderStyle = 2;
        m_foreColor = kProgressForeColour;
    }
    // Without a form there is no list to join, yet the window is still created.
    if (m_pForm)
        LinkInFormList();
    return Create(0, nullptr, visible ? kStyleVisibleChild : kStyleHiddenChild, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent);
}

uint32_t CLabel::CreateDialogLabel(CWindow* parent, const Rect& rect, const char* text, uint32_t itemId,
                                   uint32_t style)
{
    if (parent)
        SetParent(parent, true);
    SetName("Dialog Label");
    m_borderStyle = 0;
    m_expandTabs = 1;
    m_wordWrap = 1;
    m_dialogItemId = static_cast<int16_t>(itemId);
    m_autoSize = itemId == 0 ? 1 : 0;
    // Item id 0 means an autosized label whose style is not looked at. Otherwise bit 0x1 goes
    // before 0x2 for the alignment, and either bit of 0x1010 is enough for the border.
    if (itemId != 0) {
        if (style & 0x1)
            m_alignment = 6;
        else if (style & 0x2)
            m_alignment = 3;
        if (style & 0x1010)
            m_borderStyle = 2;
    }
    m_transparent = true;
    m_backColor = COLOR_PARENT;
    LinkInFormList();
    const uint32_t result = Create(kExTransparent, text, kStyleVisibleChild, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, parent);
    // Create answers 0 for success, and the size is fitted only to a window that exists.
    if (result == 0)
        AutoSizeNow();
    return result;
}

uint32_t CButton::CreateDialogButton(CControlHost* form, const Rect& rect, const char* title, bool isDefault, bool cancel,
                                     uint32_t itemId)
{
    SetOwnerForm(form);
    SetName("Dialog Btn");
    m_cancel = cancel;
    m_default = isDefault;
    m_dialogItemId = static_cast<uint16_t>(itemId);
    m_backColor = GetDefaultBackColor();
    m_foreColor = GetDefaultForeColor();
    // The index is taken before the button joins the form's list, so the count covers just the
    // controls already there and the button comes after them in tab order.
    StoreTabIndex(nextTabIndex(form));
    LinkInFormList();
    return Create(0, title, kStyleButton, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, form);
}

uint32_t CCheckBox::CreateDialogCheckBox(CControlHost* form, const Rect& rect, const char* title, uint32_t itemId,
                                         uint32_t style)
{
    SetOwnerForm(form);
    SetName("Dialog CheckBox");
    m_transparent = true;
    m_dialogItemId = static_cast<uint16_t>(itemId);
    m_backColor = COLOR_PARENT;
    LinkInFormList();
    // Of the style passed in, only the visible bit has an effect; it picks one of the two child
    // styles.
    return Create(0, title, (style & kVisibleBit) ? kStyleVisibleChild : kStyleHiddenChild, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, form);
}
