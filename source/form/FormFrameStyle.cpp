// What a form's frame consists of: the style its definition gives, and whether it shows a caption bar
// and a menu bar.
#include "form/CForm.h"

#include <cstring>

#include "applic/CApplication.h"
#include "drawkit/PGWindow.h"
#include "controlbase/FormDefinition.h"
#include "FormFrame.h"
#include "skins/CSkinApp.h"
#include "skins/CSkinControl.h"
#include "window/CWindowScrollBar.h"

namespace {

// Decides what a form's frame is made of and keeps the fields behind that decision in step.
// ApplyDefinitionHeader fills them from the definition and ends in SelectSkin, which asks
// NeedsCaption whether a frame skin is wanted at all; NeedsCaption in turn depends on HasMenuBar
// and may correct the border style. GetWindowStyle and UpdateMode then turn the chosen skin and
// caption into style bits and native decoration. The remaining methods look up colours, skin
// entries and scroll bar measures.
constexpr uint32_t kStyleBorder = 0x800000;
constexpr uint32_t kStyleSystemMenu = 0x80000;
constexpr uint32_t kStyleSizingFrame = 0x40000;
constexpr uint32_t kStyleMinimizeBox = 0x20000;
constexpr uint32_t kStyleMaximizeBox = 0x10000;
constexpr uint32_t kStylePopup = 0x80000000;
constexpr uint32_t kExStyleDialogFrame = 1;
constexpr uint32_t kStyleCaption = 0xC00000;
constexpr const char* kMsgBoxFormName = "MsgBox Form";
constexpr uint32_t kButtonFaceColor = 0x8000000F;

// Folds the definition's values into 0 to 3: 4 becomes 1, 5 becomes 2, 6 and above become 3, and
// lower values pass unchanged.
uint8_t scrollBarSetting(uint8_t value)
{
    if (value == 4)
        return 1;
    if (value == 5)
        return 2;
    return value >= 6 ? 3 : value;
}

} // namespace

// Returns the window style and writes the extended style to exStyle, overwriting what was there.
// The caption text, control box and min and max box fields are only ever set here, not cleared, so
// values from before the call survive.
uint32_t CForm::ApplyDefinitionHeader(const FormDefinition& d, uint32_t& exStyle, const char* caption)
{
    const bool compact = m_pApplication && m_pApplication->IsCompact();
    m_backColor = d.backColor;
    m_minimumHeight = static_cast<int16_t>(d.minimumHeight);
    m_minimumWidth = static_cast<int16_t>(d.minimumWidth);
    m_ignoreSkin = m_plainForm || d.ignoreSkin != 0;
    m_clipControls = (d.flags & FORM_FLAG_CLIP_CONTROLS) != 0;
    m_borderStyle = d.borderStyle;
    // A compact application has no sizing or dialog frame, so styles 2 and 3 become 1 before any
    // style bit is derived from them.
    if (compact && (m_borderStyle == 2 || m_borderStyle == 3))
        m_borderStyle = 1;

    uint32_t style = 0;
    exStyle = 0;
    if (m_borderStyle != 0) {
        style |= kStyleBorder;
        if (caption && *caption)
            m_hasCaptionText = true;
        if (d.flags & FORM_FLAG_CONTROL_BOX) {
            style |= kStyleBorder | kStyleSystemMenu;
            m_controlBox = true;
        }
        if (!compact && (d.flags & FORM_FLAG_MAX_BOX)) {
            style |= kStyleMaximizeBox;
            m_maxBox = true;
        }
        if (!compact && (d.flags & FORM_FLAG_MIN_BOX)) {
            style |= kStyleMinimizeBox;
            m_minBox = true;
        }
    }
    if (m_borderStyle == 2)
        style |= kStyleSizingFrame;
    if (m_borderStyle == 3)
        exStyle = kExStyleDialogFrame;

    // The threshold and the load level compare as signed numbers.
    m_enabled = static_cast<int32_t>(d.enabledThreshold) <= static_cast<int32_t>(d.loadLevel) &&
                (d.flags & FORM_FLAG_ENABLED) != 0;
    if (!m_enabled)
        style |= WS_DISABLED;

    m_scrollBarSetting = scrollBarSetting(d.scrollBars);
    m_windowState = d.windowState;
    // The loader's verdict, not the bare flag: a plain form or one of a compact application is top-level
    // whatever flag 0x20 says.
    if (!m_mdiFrame)
        style |= kStylePopup;
    // Comes last because it reads the skin, border, control box and caption fields set above.
    SelectSkin();
    return style;
}

// An MDI child answers for itself only if it has menu items and a painter; otherwise its frame
// does. A frame in turn yields to an active child that has menu items but no painter.
CForm* CFormFrame::GetMenuForm() const
{
    const bool painterMenu = m_form.m_hasMenuBarItems && m_form.m_painterState != PAINTER_NONE;
    if (m_form.m_mdiFrame)
        return painterMenu ? &m_form : m_form.m_mdiFrame;
    CForm* child = m_form.GetActiveMdiChild();
    if (child && child->m_hasMenuBarItems && child->m_painterState == PAINTER_NONE)
        return child;
    return &m_form;
}

// The form's own skin wins over the one from m_appSkin, and the application's skin is tried last,
// only for a form without a painter. The result tells whether the frame skin changed; a change of
// m_skin alone gives false.
bool CForm::SelectSkin()
{
    CSkinForm* old = m_frameSkin;
    m_skin = nullptr;
    if (!m_ignoreSkin) {
        m_skin = m_formSkin;
        if (!m_skin && m_appSkin)
            m_skin = m_appSkin->FindFormSkin(m_pSkinCategoryName);
        CSkinApp* applicationSkin = m_pApplication ? m_pApplication->GetApplicationSkin() : nullptr;
        if (!m_skin && m_painterState == PAINTER_NONE && applicationSkin)
            m_skin = applicationSkin->FindFormSkin(m_pSkinCategoryName);
    }
    // Cleared before NeedsCaption is asked, because HasMenuBar reads this field: the old skin's
    // m_alwaysShowMenuBar would otherwise call for a caption on its own.
    m_frameSkin = nullptr;
    if (!m_plainForm && NeedsCaption()) {
        m_frameSkin = m_skin;
        // Forms outside these cases may end up without a frame skin, and UpdateMode then leaves a
        // captioned top-level form its native frame.
        const bool drawsOwnFrame = m_mdiFrame || GetParent() || GetPeerKind() == 7 ||
                                   std::strcmp(GetName(), kMsgBoxFormName) == 0;
        if (!m_frameSkin && drawsOwnFrame) {
            // A skin that was in force stays rather than the default one.
            CSkinForm* shared = SharedDefaultFrameSkin();
            m_frameSkin = old && old != shared ? old : shared;
        }
    }
    return m_frameSkin != old;
}

// Alters only the caption and border bits of the style passed in. The caption mask 0xC00000
// contains the border bit 0x800000, so clearing it removes both.
uint32_t CFormFrame::GetWindowStyle(uint32_t style) const
{
    CForm& form = m_form;
    CSkinForm* skin = form.GetFrameSkin();
    const uint8_t state = form.GetWindowState();
    if (form.IsMdiChild()) {
        if (skin || form.GetBorderStyle() == 0)
            return style & ~kStyleCaption;
        return style | (form.NeedsCaption() ? kStyleCaption : kStyleBorder);
    }
    if (skin && state != 1 && state != 2)
        return style & ~kStyleCaption;
    return form.NeedsCaption() ? style | kStyleCaption : style;
}

// True means the peer was told to change its decoration. MDI children, an unchanged mode and a
// form without a peer all give false.
bool CFormFrame::UpdateMode()
{
    CForm& form = m_form;
    if (form.IsMdiChild())
        return false;
    const bool undecorated = form.GetFrameSkin() != nullptr || !form.NeedsCaption();
    if (undecorated == m_undecorated)
        return false;
    // Remembered even when there is no peer yet, so the field follows the skin and caption from
    // the start.
    m_undecorated = undecorated;
    if (!form.m_pPeer)
        return false;
    // The Java side makes its native frame again with the new decoration; the client area follows it.
    form.m_pPeer->setUndecorated(undecorated);
    form.RecalcGeometry();
    return true;
}

bool CForm::UpdateFrameMode()
{
    return m_frame.UpdateMode();
}

uint32_t CForm::GetBackColor()
{
    // Only this one colour value gives way to the skin's centre colour; a form with a different
    // background keeps it under a skin.
    if (m_backColor == kButtonFaceColor && m_skin && m_skin->m_frame.HasCentreColor())
        return m_skin->m_frame.m_centreColor;
    return m_backColor;
}

CSkinControl* CForm::GetSkinEntry()
{
    // The form's own skin is asked before the plain check, so even a plain form can get an entry
    // from it.
    if (m_formSkin) {
        if (CSkinControl* own = m_formSkin->FindControlSkin(kSkinButtonType))
            return own;
    }
    if (m_plainForm)
        return nullptr;
    if (m_appSkin) {
        if (CSkinControl* found = m_appSkin->FindDefaultControlSkin(kSkinButtonType))
            return found;
    }
    if (m_painterState != PAINTER_NONE || !m_pApplication)
        return nullptr;
    return m_pApplication->GetDefaultSkinEntry();
}

void* CForm::GetHorzScrollTarget()
{
    if (m_ignoreSkin)
        return nullptr;
    // A plain form draws the plain bars.
    CSkinApp* skins = m_plainForm ? nullptr : GetSkinApplication();
    return skins ? skins->m_defaultHScrollBar : nullptr;
}

void* CForm::GetVertScrollTarget()
{
    if (m_ignoreSkin)
        return nullptr;
    // A plain form draws the plain bars.
    CSkinApp* skins = m_plainForm ? nullptr : GetSkinApplication();
    return skins ? skins->m_defaultVScrollBar : nullptr;
}

int32_t CForm::GetVertScrollBarWidth()
{
    // A plain form draws the plain bars.
    CSkinApp* skins = m_plainForm ? nullptr : GetSkinApplication();
    // A width of 0 in the skin means it sets none, and the plain size is used.
    if (skins && skins->m_vScrollBarWidth != 0)
        return static_cast<int32_t>(skins->m_vScrollBarWidth);
    // The plain bar's width, which the window code draws it with (the system's, 16).
    return SCROLL_BAR_SIZE;
}

int32_t CForm::GetHorzScrollBarHeight()
{
    // A plain form draws the plain bars.
    CSkinApp* skins = m_plainForm ? nullptr : GetSkinApplication();
    if (skins && skins->m_hScrollBarHeight != 0)
        return static_cast<int32_t>(skins->m_hScrollBarHeight);
    return SCROLL_BAR_SIZE;
}

// Compact applications and forms hosted by another form have no menu bar, whatever their skin or
// items say. A top-level form also shows one for its active MDI child, when that child has items
// or is maximised with a control box.
bool CFormFrame::HasMenuBar() const
{
    if ((m_form.m_pApplication && m_form.m_pApplication->IsCompact()) || m_form.GetHostForm() != &m_form)
        return false;
    if (m_form.m_frameSkin && m_form.m_frameSkin->m_alwaysShowMenuBar)
        return true;
    if (m_form.m_mdiFrame)
        return m_form.m_hasMenuBarItems && m_form.m_painterState != PAINTER_NONE;
    if (m_form.m_hasMenuBarItems)
        return true;
    CForm* child = m_form.GetActiveMdiChild();
    return child && (child->m_hasMenuBarItems || (child->m_windowState == 2 && child->m_controlBox));
}

// Not a pure query: it may change m_borderStyle, so callers that read the border style should ask
// this first. A control box, menu bar or MDI client forces a caption; otherwise both a border and
// caption text are needed.
bool CFormFrame::NeedsCaption()
{
    const bool compact = m_form.m_pApplication && m_form.m_pApplication->IsCompact();
    if (compact && m_form.m_windowState == 2)
        return false;
    bool needs = false;
    if (m_form.m_controlBox || HasMenuBar() || m_form.GetMdiClient()) {
        // A caption needs a border. Outside a compact application style 0 goes to 1 here and on to
        // 3 below; in a compact one it stays at 1.
        if (m_form.m_borderStyle == 0)
            m_form.m_borderStyle = 1;
        needs = true;
    } else {
        needs = m_form.m_borderStyle != 0 && m_form.m_hasCaptionText;
    }
    if (needs && !compact && m_form.m_borderStyle == 1)
        m_form.m_borderStyle = 3;
    return needs;
}

CForm* CForm::GetFrameForm()
{
    return m_frame.GetMenuForm();
}

bool CForm::HasMenuBar()
{
    return m_frame.HasMenuBar();
}

bool CForm::NeedsCaption()
{
    return m_frame.NeedsCaption();
}
