// The list box as a combo box's list: named for it, reporting to it, and made inside it or as a window of
// its own.
#include "list/CListBox.h"

#include "general/ResultCodes.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kEmbeddedStyle = 0x54010000;
constexpr uint32_t kDroppedStyle = 0x44810000;
constexpr uint32_t kDroppedExStyle = 0x08000080;
constexpr uint32_t kInherit = 0x80000000;

} // namespace

uint32_t CListBox::CreateComboList(const Rect& rect, CControl* combo, bool embedded)
{
    if (!combo)
        return VR_NO_WINDOW;
    SetName("-combo list-");
    SetApplication(combo->GetApplication());
    SetOwnerForm(combo->GetOwnerForm());
    m_borderStyle = embedded ? combo->GetBorderStyle() : 1;
    m_backColor = kInherit;
    m_foreColor = kInherit;
    m_borderColorSingle = combo->GetBorderColorSingle();
    m_integralHeight = 0;
    const uint32_t style = ListStyleBits() | (embedded ? kEmbeddedStyle : kDroppedStyle);
    // The window is made in the tree as it is; only then does the list answer for its combo box.
    const uint32_t result = Create(embedded ? 0 : kDroppedExStyle, nullptr, style, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, embedded ? combo : nullptr);
    m_pOwnerCombo = combo;
    return result;
}

void CListBox::Delete(bool keep)
{
    // A dropped list has no parent of its own: its children's peers go under the combo box first.
    if (m_pOwnerCombo && !GetParentBase())
        CreateChildPeers(this, m_pOwnerCombo);
    CControl::Delete(keep);
}


uint32_t CListBox::GetBackColor()
{
    if (m_backColor == kInherit && m_pOwnerCombo && !GetParentBase())
        return m_pOwnerCombo->GetBackColor();
    return CControl::GetBackColor();
}
