// The font, colours and skin a control shows: its own, its owner's or parent's, its skin's, or the
// application's defaults.
#include "controlbase/CControl.h"

#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/SystemValues.h"
#include "general/protocol/WindowTypes.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/ScreenServices.h"
#include "skins/CSkinApp.h"
#include "skins/CSkinControl.h"

namespace {

constexpr uint32_t kStyleBorder = 0x800000;
constexpr uint32_t kButtonFace = 0x8000000F;

} // namespace

CFont* CControl::GetFont()
{
    if (m_pExplicitSkin && m_pExplicitSkin->m_font)
        return m_pExplicitSkin->m_font;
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
    if (CSkinControl* skin = GetSkin(); skin && skin->m_font && !UsesBaseFrame())
        return skin->m_font;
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
    if (m_backColor == GetDefaultBackColor() || m_pExplicitSkin) {
        if (const CSkinControl* skin = GetSkin(); skin && skin->m_frame.HasCentreColor())
            return skin->m_frame.m_centreColor;
        const CSkinForm* formSkin = m_pForm ? m_pForm->GetSkin() : nullptr;
        if (m_backColor == kButtonFace && !m_ignoreSkin && GetType() != WindowType::Button && GetType() != WindowType::Browse &&
            formSkin && formSkin->m_frame.HasCentreColor())
            return formSkin->m_frame.m_centreColor;
    }
    return m_backColor;
}

uint32_t CControl::GetForeColorIndex()
{
    CControl* reached = this;
    while (reached->m_foreColor == COLOR_PARENT) {
        CWindow* parent = reached->GetParent();
        if (!parent || parent->GetType() > WindowType::LastControl)
            break;
        CControl* above = static_cast<CControl*>(parent);
        if (reached->m_cellControl || reached->m_lentToTable)
            return above->GetForeColor();
        reached = above;
    }
    // Nothing set up to the form: window text.
    const uint32_t color = reached->m_foreColor == COLOR_PARENT ? COLOR_WINDOW_TEXT_DEFAULT : reached->m_foreColor;
    // The window's default gives way to its skin's fore colour.
    const CSkinControl* skin = reached->GetSkin();
    if (color == reached->GetDefaultForeColor() && skin && skin->m_foreColor != kSkinNoColor)
        return skin->m_foreColor;
    return color;
}

uint32_t CControl::GetForeColorRGB()
{
    if (IsEnabledUpToForm())
        return ResolveColor(GetForeColorIndex());
    // TODO: the inactive folder sheet's white once the folder exists.
    if (const CSkinControl* skin = GetSkin(); skin && skin->m_disabledForeColor != kSkinNoColor)
        return ResolveColor(skin->m_disabledForeColor);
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
    CSkinControl* skin = GetSkin();
    if (skin && skin->m_hasBorder && skin->AppliesBorder(m_borderStyle))
        return skin;
    return nullptr;
}

CSkinControl* CControl::GetFormSkin()
{
    if (m_ignoreSkin || !m_pForm || !m_pForm->GetFormSkin())
        return nullptr;
    return m_pForm->GetFormSkin()->FindControlSkin(GetType());
}

bool CControl::PrepareSkinImage()
{
    // Only a shape image would be scaled to the control, and no skin read carries one.
    CSkinControl* skin = GetSkin();
    return skin && skin->GetWindowImage();
}

CSkinControl* CControl::ChooseSkin()
{
    if (m_pExplicitSkin)
        return m_pExplicitSkin;
    if (m_ignoreSkin)
        return nullptr;
    if (CSkinControl* formOwn = GetFormSkin())
        return formOwn;
    CSkinApp* skins = m_pForm ? m_pForm->GetAppSkin() : nullptr;
    if (!skins && !UsesBaseFrame() && m_pApplication)
        skins = m_pApplication->GetApplicationSkin();
    return skins ? skins->FindControlSkin(GetType(), m_pSkinCategoryName) : nullptr;
}

bool CControl::PaintsThroughParent()
{
    // Only a skin could ask for it, and no control skin this client reads carries that flag.
    return false;
}

bool CControl::ApplySkin(bool flag)
{
    // The skin in force is what GetSkin answers: an edit part takes its owner's edit skin instead.
    CSkinControl* previous = GetSkin();
    CSkinControl* previousBorder = GetBorderSkin();
    m_pSkin = ChooseSkin();
    CSkinControl* chosen = GetSkin();
    const bool barShown = HasHorzScrollBar() || HasVertScrollBar();
    CSkinControl* border = GetBorderSkin();
    if (chosen == previous && border == previousBorder && !(flag && barShown))
        return false;
    const uint8_t style = border ? border->m_borderStyle : m_borderStyle;
    const bool line = style == 1 || (style == 4 && border && border->GetLeftBorderWidth() == 1);
    if (UsesCommonBorder() && line && GetType() != WindowType::TextBox)
        GetWindowStyle(kStyleBorder);
    ApplyFont(previous);
    if (m_created) {
        FrameChanged();
        PrepareSkinImage();
    }
    return chosen != previous;
}
