// The combo box's definition, its parts and their places, its geometry and fonts, and its end.
#include "combo/CComboBox.h"

#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "controlbase/ControlMakers.h"
#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "general/protocol/Properties.h"
#include "list/CListBox.h"
#include "skins/CSkinControl.h"
#include "textedit/CTextBox.h"
#include "vomutil/DskParam.h"
#include "general/DskParamOps.h"
#include "window/WindowPeers.h"

namespace {

// The class part of the definition record.
constexpr uint32_t kMaxLengthAt = 90;     // u16 maxLength (504)
constexpr uint32_t kListWidthAt = 92;     // i16 listWidth (508)
constexpr uint32_t kHasPicturesAt = 94;   // u8 list 1000
constexpr uint32_t kHasPlusMinusAt = 95;  // u8 list 1001
constexpr uint32_t kHasTreeLinesAt = 96;  // u8 list 1002
constexpr uint32_t kSortCasedAt = 97;     // u8 list 1015
constexpr uint32_t kSortedAt = 98;        // u8 list 1016
constexpr uint32_t kStyleAt = 99;         // u8 style (503)

constexpr int32_t kSystemMetricVScrollWidth = 2;
constexpr int32_t kDefaultFontHeight = 14;
constexpr uint32_t kHideWindow = 0x80;

// Puts the low byte first and reads byte by byte, so the field may lie at an odd offset: the bytes
// 0x2C and 0x01 give 300.
uint16_t readU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

CComboBox::CComboBox()
{
    m_borderStyle = 2;
}

CComboBox::~CComboBox()
{
    DestroyParts();
}

// Runs from OnDestroy and again from the destructor; the second run finds both pointers null and
// does nothing. With the pointers cleared first, OnChildDestroyed no longer recognises the part
// that is ending.
void CComboBox::DestroyParts()
{
    // The parts say goodbye to their combo box on the way, which must not hear it twice.
    if (CTextBox* edit = m_pEdit) {
        m_pEdit = nullptr;
        edit->Destroy();
    }
    if (CListBox* list = m_pList) {
        m_pList = nullptr;
        // The list's link back to this combo box is cut before the list is destroyed.
        list->SetOwnerCombo(nullptr);
        list->Destroy();
    }
}

int32_t CComboBox::DropButtonWidth()
{
    const int32_t width = GetSystemMetric(kSystemMetricVScrollWidth);
    // A system that reports no usable scroll bar width gets a button 17 pixels wide.
    return width > 0 ? width : 17;
}

int32_t CComboBox::FontHeight()
{
    CFont* font = GetFont();
    if (!font)
        return kDefaultFontHeight;
    font->LoadMetrics();
    const int32_t height = font->GetHeight();
    return height < 1 ? kDefaultFontHeight : height;
}

// The test for null comes first because a missing part is null too, and null would otherwise pass
// as a part.
bool CComboBox::IsPart(const CWindow* window) const
{
    return window && (window == m_pEdit || window == m_pList);
}

const char* CComboBox::GetBubbleHelp()
{
    return m_dropped ? nullptr : CControl::GetBubbleHelp();
}

int32_t CComboBox::AcceptsKey(uint32_t key)
{
    return m_pList ? m_pList->AcceptsKey(key) : 0;
}

uint32_t CComboBox::RecreateOwnedPeers()
{
    // Only a list that drops down has its peer made anew here; the list of the simple style is
    // left out.
    if (m_style == COMBO_SIMPLE || !m_pList)
        return 0;
    return RecreatePeer(m_pList);
}

void CComboBox::CancelPopup()
{
    if (m_dropped)
        ShowDropDown(true);
}

CWindow* CComboBox::GetEditPart()
{
    return m_pEdit;
}

uint32_t CComboBox::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    // The width is read as signed, so 0xFFFF becomes -1. Widths of 0 or less count as not set
    // wherever the list is placed.
    m_listWidth = static_cast<int16_t>(readU16(record + kListWidthAt));
    m_maxLength = readU16(record + kMaxLengthAt);
    // A style the class does not know is shown as a list alone.
    const uint8_t given = record[kStyleAt];
    m_style = given > COMBO_SPIN ? COMBO_DROP_LIST : given;
    m_scrollBarSetting = m_style == COMBO_SPIN ? 2 : 0;
    return style;
}

// The order matters: LayoutParts makes the list, the record's flags are then set on it, and only
// after that does the list read its own part of the form. A failure at any of these steps ends the
// creation with that code.
uint32_t CComboBox::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    if (const uint32_t laid = LayoutParts(); laid != VR_OK)
        return laid;
    if (record && m_pList) {
        // Pairs each list property with the byte of the record that holds it; a byte other than 0
        // means true.
        static constexpr struct {
            uint32_t property;
            uint32_t offset;
        } kListFlags[] = {{ListBoxProperty::SortCased, kSortCasedAt}, {ListBoxProperty::Sorted, kSortedAt},
                          {ListBoxProperty::HasPictures, kHasPicturesAt},
                          {ListBoxProperty::HasPlusMinus, kHasPlusMinusAt},
                          {ListBoxProperty::HasTreeLines, kHasTreeLinesAt}};
        for (const auto& flag : kListFlags) {
            DskParam value;
            MakeParamBoolean(&value, record[flag.offset] != 0);
            m_pList->SetProperty(flag.property, &value);
        }
        if (const uint32_t read = m_pList->OnCreate(record, reader); read != VR_OK)
            return read;
    }
    if (m_style == COMBO_SPIN)
        UpdateScrollBars();
    return VR_OK;
}

uint32_t CComboBox::MakeEditPart(const Rect& rect)
{
    CControl* made = MakeControl(WindowType::TextBox, WindowType::TextBox);
    if (!made)
        return VR_OUT_OF_MEMORY;
    auto* edit = static_cast<CTextBox*>(made);
    edit->SetOwnerForm(m_pForm);
    edit->SetOwnedPart(true);
    // Stored before the setup, so that a part whose setup fails is still ended by DestroyParts.
    // MakeListPart does the same with the list.
    m_pEdit = edit;
    if (const uint32_t setUp = edit->SetupAsEmbeddedEdit(this, rect, 0, 0); setUp != VR_OK)
        return setUp;
    DskParam length;
    MakeParamInteger(&length, m_maxLength);
    edit->SetProperty(TextBoxProperty::MaxLength, &length);
    // An edit part made after an item was chosen starts with that item's text.
    std::string text;
    if (GetSelectedItemText(text))
        SetEditText(text.c_str());
    return VR_OK;
}

uint32_t CComboBox::MakeListPart(const Rect& rect)
{
    CControl* made = MakeControl(WindowType::ListBox, WindowType::ListBox);
    if (!made)
        return VR_OUT_OF_MEMORY;
    auto* list = static_cast<CListBox*>(made);
    list->SetOwnedPart(true);
    m_pList = list;
    return list->CreateComboList(rect, this, m_style == COMBO_SIMPLE);
}

// Fits the combo box's height to its font, then makes the parts that are missing or moves those
// that exist, so it serves both creation and later changes. With a font height of 14, r is 15 and
// e is 17; the simple style with border style 2 and no border skin raises e to 21.
uint32_t CComboBox::LayoutParts()
{
    const int32_t h = FontHeight();
    const int32_t r = h + 1;
    int32_t e = r + 2;
    CSkinControl* borderSkin = GetBorderSkin();
    if (m_style == COMBO_SIMPLE) {
        if (borderSkin)
            e += borderSkin->GetTopBorderHeight() + borderSkin->GetBottomBorderHeight();
        else if (m_borderStyle == 1)
            e += 2;
        else if (m_borderStyle >= 2)
            e += 4;
    }
    const int32_t clientHeight = GetClientHeight();
    // The simple style needs at least e, since its list takes the space below the field; the other
    // styles must match e exactly.
    const bool resize = m_style == COMBO_SIMPLE ? clientHeight < e : clientHeight != e;
    if (resize && !m_layingOut && IsCreated()) {
        // SetWindowPos calls LayoutParts again unless this flag is set, so without it the resize
        // would start a nested layout.
        m_layingOut = true;
        // The window changes by the amount the client area is off, which keeps the frame: window
        // 24, client 20 and e 17 give a new height of 21.
        SetWindowPos(0, 0, m_width, m_height + e - clientHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, 0);
        m_layingOut = false;
    }
    // Read after the resize, which may have changed the client area.
    const int32_t w = GetClientWidth();
    const Rect editRect = m_style == COMBO_SIMPLE ? Rect{0, 0, w, e} : Rect{1, 1, w - 1, r + 1};
    const bool wantsEdit = m_style == COMBO_DROP_DOWN || m_style == COMBO_SIMPLE || m_style == COMBO_DROP_MATCHED;
    if (!m_pEdit && wantsEdit) {
        if (const uint32_t made = MakeEditPart(editRect); made != VR_OK)
            return made;
    } else if (m_pEdit) {
        // Outside the simple style the edit part has no border of its own, as it sits one pixel
        // inside the combo box's field.
        const uint8_t border = m_style == COMBO_SIMPLE ? m_borderStyle : 0;
        if (m_pEdit->GetBorderStyle() != border) {
            DskParam value;
            MakeParamInteger(&value, border);
            m_pEdit->SetProperty(WindowProperty::BorderStyle, &value);
        }
        m_pEdit->SetWindowPos(editRect.left, editRect.top, editRect.right - editRect.left,
                              m_style == COMBO_SIMPLE ? e : r, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, 0);
    }
    if (!m_pList) {
        const int32_t top = r + (m_borderStyle < 2 ? 4 : 6);
        const int32_t height = COMBO_MAX_ROWS * h + (m_borderStyle < 2 ? 1 : 2);
        // A list width from the definition replaces the combo box's width, except in the spin
        // style.
        const int32_t width = m_listWidth > 0 && m_style != COMBO_SPIN ? m_listWidth : w;
        const Rect listRect = m_style == COMBO_SIMPLE ? Rect{0, e, w, clientHeight > e ? clientHeight : e + height}
                                                      : Rect{0, top, width, top + height};
        if (const uint32_t made = MakeListPart(listRect); made != VR_OK)
            return made;
    } else if (m_style == COMBO_SIMPLE) {
        if (m_pList->GetBorderStyle() != m_borderStyle) {
            DskParam value;
            MakeParamInteger(&value, m_borderStyle);
            m_pList->SetProperty(WindowProperty::BorderStyle, &value);
        }
        // With a thin border or a skin the list starts one pixel higher, over the last row of the
        // edit part, so their frames overlap.
        const int32_t top = (m_borderStyle == 1 || borderSkin) ? e - 1 : e;
        const int32_t height = GetClientHeight() - top;
        m_pList->SetWindowPos(0, top, w, height > 0 ? height : 0, SWP_NOZORDER | SWP_NOACTIVATE, 0);
    } else {
        // Position and size are ignored because of the flags; the call only has the list's frame
        // worked out anew.
        m_pList->SetWindowPos(0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, 0);
        if (m_dropped)
            ShowDropDown(true);
    }
    return VR_OK;
}

void CComboBox::RecalcGeometry()
{
    m_scrollBarSetting = m_style == COMBO_SPIN ? 2 : 0;
    if (m_style == COMBO_SIMPLE) {
        // In the simple style the client area is the whole window, because the borders belong to
        // the two parts.
        SetClientArea(0, 0, m_width, m_height);
        return;
    }
    CControl::RecalcGeometry();
    if (HasDropButton() && !GetBorderSkin()) {
        // The drop button is taken off the right side: a client width of 100 with a button of 17
        // leaves 83, and a narrower window ends at 0.
        const int32_t width = GetClientWidth() - DropButtonWidth();
        SetClientArea(GetClientOffsetX(), GetClientOffsetY(), width > 0 ? width : 0, GetClientHeight());
    }
}

// Takes off the same button width under the same conditions as RecalcGeometry, so the two must be
// changed together.
void CComboBox::AdjustClientRect(Rect& rect)
{
    if (m_style == COMBO_SIMPLE)
        return;
    CControl::AdjustClientRect(rect);
    if (HasDropButton() && !GetBorderSkin())
        rect.right -= DropButtonWidth();
}

// The base class moves the window first, because LayoutParts works from the new client size. Calls
// made during a layout, or before the window exists, stop after that.
void CComboBox::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason)
{
    CControl::SetWindowPos(x, y, width, height, flags, reason);
    if (!IsCreated() || m_layingOut)
        return;
    const bool hides = (flags & kHideWindow) != 0;
    const bool keepsSize = (flags & SWP_NOSIZE) != 0 && (flags & SWP_FRAMECHANGED) == 0;
    // Hiding or a mere move needs no new layout while the list is closed. With the list dropped
    // the layout runs, so that the list follows the combo box.
    if ((hides || keepsSize) && !m_dropped)
        return;
    LayoutParts();
}

void CComboBox::SetFont(CFont* font)
{
    CFont* before = GetFont();
    CControl::SetFont(font);
    Invalidate();
    CFont* after = GetFont();
    // The edit part takes the font in force, its own dropped.
    if (m_pEdit)
        m_pEdit->SetFont(nullptr);
    // The layout depends on the font's height, so it is repeated only when the font in force has
    // changed, and not while the form is still loading.
    if (after != before) {
        if (m_pList)
            m_pList->SetFont(nullptr);
        if (!IsLoading())
            LayoutParts();
    }
}

void CComboBox::ApplyFont(CSkinControl* previous)
{
    (void)previous;
    if (!IsCreated())
        return;
    if (m_pEdit)
        m_pEdit->ApplyFont(nullptr);
    if (m_pList)
        m_pList->SetFont(nullptr);
    LayoutParts();
}

void CComboBox::OnChildDestroyed(CWindow* child)
{
    if (child == m_pEdit)
        m_pEdit = nullptr;
    if (child == m_pList) {
        m_pList = nullptr;
        // Without a list nothing can be dropped, so the state is reset with the pointer.
        m_dropped = 0;
    }
}

void CComboBox::OnDestroy()
{
    // The parts go before the base class ends the window they belong to.
    DestroyParts();
    CControl::OnDestroy();
}
