// The font, colours and skin a control shows: its own, its owner's or parent's, its skin's, or the
// application's defaults.
#include "control/CControl.h"

#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/ScreenServices.h"

namespace {

constexpr uint32_t kTypeLastControl = 33;
constexpr uint32_t kStyleBorder = 0x800000;
constexpr uint32_t kTypeTextBox = 19;

} // namespace

CFont* CControl::GetFont()
{
    // TODO: an explicit skin's font comes first, and the skin in force's font after the form's, once
    // skins exist.
    if (m_pFont)
        return m_pFont;
    CWindow* parent = CWindow::GetParent();
    if ((m_cellControl || m_lentToTable) && parent) {
        if (CFont* owners = static_cast<CFont*>(parent->GetCurrentFont()))
            return owners;
    }
    if (UsesBaseFrame() && m_pForm) {
        if (CFont* forms = static_cast<CFont*>(m_pForm->GetCurrentFont()))
            return forms;
    }
    CApplication* application = m_pApplication ? m_pApplication : CApplication::ApplicationFromThread();
    return application ? application->GetDefaultFont() : nullptr;
}

void* CControl::GetCurrentFont()
{
    return GetFont();
}

int64_t CControl::OnGetFont()
{
    // No platform font is made: the shared font itself is the handle.
    return reinterpret_cast<int64_t>(GetFont());
}

void CControl::SetFont(CFont* font)
{
    if (font == m_pFont) {
        // The caller's use is one too many.
        if (font)
            font->DecRef();
        return;
    }
    if (m_pFont)
        m_pFont->DecRef();
    m_pFont = font;
    Invalidate();
}

uint32_t CControl::GetBackColor()
{
    if (m_backColor == COLOR_PARENT) {
        CWindow* parent = GetParent();
        if ((m_cellControl || m_lentToTable) && parent)
            return parent->GetCurrentBackColor();
        return parent ? parent->GetBackColor() : COLOR_PARENT;
    }
    // TODO: the skin in force's back colour, and the form skin's control back colour for the button
    // face, once skins exist.
    return m_backColor;
}

uint32_t CControl::GetForeColorIndex()
{
    CControl* reached = this;
    while (reached->m_foreColor == COLOR_PARENT) {
        CWindow* parent = reached->GetParent();
        if (!parent || parent->GetType() > kTypeLastControl)
            break;
        CControl* above = static_cast<CControl*>(parent);
        if (reached->m_cellControl || reached->m_lentToTable)
            return above->GetForeColor();
        reached = above;
    }
    // TODO: a colour equal to the window's default gives way to its skin's fore colour, once skins exist.
    // Nothing set up to the form: window text.
    return reached->m_foreColor == COLOR_PARENT ? COLOR_WINDOW_TEXT_DEFAULT : reached->m_foreColor;
}

uint32_t CControl::GetForeColorRGB()
{
    if (IsEnabledUpToForm())
        return ResolveColor(GetForeColorIndex());
    // TODO: the skin's disabled-text colour and the inactive folder sheet's white, once skins and the
    // folder exist.
    return ResolveColor(GetDisabledTextColor());
}

uint32_t CControl::SelectForeColor(CCanvas* canvas)
{
    const uint32_t color = GetForeColorRGB();
    if (canvas)
        canvas->SetTextColor(color);
    return color;
}

CSkinControl* CControl::GetBorderSkin()
{
    // TODO: the skin in force lends its border by its border-use setting, once skins exist.
    return nullptr;
}

CSkinControl* CControl::GetFormSkin()
{
    // TODO: the form's control skin for the type, unless the control ignores skins, once skins exist.
    return nullptr;
}

bool CControl::PrepareSkinImage()
{
    // TODO: the skin's window image is scaled to the control, once skins exist.
    return false;
}

bool CControl::PaintsThroughParent()
{
    // TODO: the skin in force's paint-through flag, once skins exist.
    return false;
}

bool CControl::ApplySkin(bool flag)
{
    CSkinControl* previous = m_pSkin;
    CSkinControl* previousBorder = GetBorderSkin();
    // TODO: without an explicit skin, the form's control skin for the type, else the application skin's
    // for the type and skinCategoryName, once skins exist.
    CSkinControl* chosen = m_pExplicitSkin;
    m_pSkin = chosen;
    const bool barShown = HasHorzScrollBar() || HasVertScrollBar();
    if (chosen == previous && GetBorderSkin() == previousBorder && !(flag && barShown))
        return false;
    if (UsesCommonBorder() && m_borderStyle == 1 && GetType() != kTypeTextBox)
        GetWindowStyle(kStyleBorder);
    ApplyFont(previous);
    if (m_created) {
        FrameChanged();
        PrepareSkinImage();
    }
    return chosen != previous;
}
