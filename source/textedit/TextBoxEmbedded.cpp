// The text box as the edit part of another control (a combo box, an edit mask, a table) or as an edit
// field of the client's own dialogs, and as the editor a table lends to its cells.
#include "ComboOwner.h"
#include "TextEditCodes.h"
#include "drawkit/PGTextBox.h"
#include "general/ResultCodes.h"
#include "general/protocol/WindowTypes.h"
#include "textedit/CTextBox.h"

namespace {

constexpr uint32_t kColorFromOwner = 0x80000000;
constexpr uint32_t kExStyleSunken = 512;
constexpr uint32_t kStyleVisible = 0x10000000;
constexpr uint32_t kStyleTabStop = 0x10000;

uint32_t byAlignment(uint32_t base, uint32_t alignment)
{
    // Left, right and centre add the edit style's own bits.
    return base + (alignment == 1 ? 2 : (alignment == 2 ? 1 : 0));
}

} // namespace

uint32_t CTextBox::SetupAsEmbeddedEdit(CWindow* owner, const Rect& rect, uint32_t styleOrAlignment,
                                       uint16_t dialogItemId)
{
    m_dialogItemId = dialogItemId;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    if (dialogItemId != 0) {
        const uint32_t s = styleOrAlignment;
        style = 0x40000004;
        m_borderStyle = 0;
        if (s & kStyleTabStop) {
            m_borderStyle = 2;
            exStyle = kExStyleSunken;
            style = 0x40010004;
        }
        m_ignoreSkin = true;
        if (s & 0x80) {
            m_scrollHorizontal = true;
            style += 0x80;
        }
        if (s & 0x40) {
            m_scrollVertical = true;
            style += 0x40;
        }
        if (s & 0x200000)
            m_scrollBarSetting = 2;
        if (s & 0x800) {
            m_readOnly = true;
            style += 0x800;
            m_backColor = kColorFromOwner;
            m_foreColor = kColorFromOwner;
        }
        if (s & 0x20) {
            m_passwordField = true;
            style += 0x20;
        }
        if (s & 0x8) {
            m_case = 2;
            style += 0x8;
        }
        if (s & 0x400)
            style += 0x400;
        style += kStyleVisible;
        m_selectionStyle = 2;
        m_integralHeight = false;
        // TODO: the dialog form's control counter gives the tab index, once the client's own dialogs exist.
        LinkInFormList();
    } else {
        const uint32_t alignment = styleOrAlignment > 2 ? 0 : styleOrAlignment;
        m_alignment = static_cast<uint8_t>(alignment);
        m_borderStyle = 0;
        m_scrollHorizontal = true;
        style = byAlignment(0x40000084, alignment);
        const uint32_t ownerType = owner ? owner->GetType() : 0;
        if (ownerType == WindowType::ComboBox) {
            m_integralHeight = false;
            m_selectionStyle = 1;
            style = byAlignment(0x50010084, alignment);
            // A combo box whose list lies inside it lends its border to its field.
            if (OwnerComboStyle(owner) == 1) {
                const auto* combo = static_cast<const CControl*>(owner);
                m_borderStyle = combo->GetBorderStyle();
                if (m_borderStyle == 1)
                    m_borderColorSingle = combo->GetBorderColorSingle();
                else if (m_borderStyle >= 2)
                    exStyle = kExStyleSunken;
            }
        } else if (ownerType == WindowType::Table) {
            style = byAlignment(0x400000C4, alignment);
            m_scrollVertical = true;
            m_integralHeight = false;
            m_automaticCellControl = true;
        } else if (ownerType == WindowType::EditMask) {
            m_integralHeight = false;
            style = byAlignment(0x50010084, alignment);
            // An edit mask is a control: its border is lent to its part.
            const auto* mask = static_cast<const CControl*>(owner);
            if (mask->GetBorderStyle() != 0)
                m_borderStyle = mask->GetBorderStyle();
            if (mask->GetBorderStyle() >= 2)
                exStyle = kExStyleSunken;
            m_borderColorSingle = mask->GetBorderColorSingle();
        }
        m_backColor = kColorFromOwner;
        m_foreColor = kColorFromOwner;
        m_embeddedEdit = true;
    }
    if (CWindow::GetParent())
        Unlink();
    if (owner)
        CWindow::SetParent(owner, false);
    const uint32_t created = Create(exStyle, nullptr, style, rect.left, rect.top, rect.right - rect.left,
                                    rect.bottom - rect.top, owner);
    if (created != VR_OK)
        return created;
    OnCreate(nullptr, nullptr);
    return VR_OK;
}

uint32_t CTextBox::SetupForCell(uint8_t alignment, int32_t maxLength, uint32_t dataType, int16_t decimals,
                                bool scrollHorizontal, const char* text)
{
    if (alignment != m_alignment || scrollHorizontal != m_scrollHorizontal) {
        m_alignment = alignment;
        m_scrollHorizontal = scrollHorizontal;
        RebuildPeer();
    }
    // The table has checked these for its column already.
    m_maxLength = maxLength;
    m_dataType = dataType > TEXT_TYPE_TIME ? TEXT_TYPE_FREE : dataType;
    m_decimals = decimals;
    const char* wanted = text ? text : "";
    if (GetTextString() != wanted) {
        SetText(wanted);
        if (Java::PGTextBox* peer = TextPeer())
            peer->styleClearUndoBuffer();
    }
    PushPeerSettings();
    return VR_OK;
}
