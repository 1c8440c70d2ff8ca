// The text box's font, its height fitted to whole lines, the fit test of a would-be text and its paint
// onto a canvas (the print path; on the screen the peer draws the text).
#include <string>

#include "ComboOwner.h"
#include "TextEditCodes.h"
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "drawkit/PGTextBox.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/ScreenServices.h"
#include "skins/CSkinControl.h"
#include "textedit/CTextBox.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

namespace {

// These flags have the values of the Windows DrawText format flags, and the same set serves
// measuring and painting.
constexpr uint32_t kDtCenter = 0x1;
constexpr uint32_t kDtRight = 0x2;
constexpr uint32_t kDtWordBreak = 0x10;
constexpr uint32_t kDtExpandTabs = 0x40;
constexpr uint32_t kDtNoClip = 0x100;
constexpr uint32_t kDtNoPrefix = 0x800;
constexpr uint32_t kDtEditControl = 0x2000;
constexpr int32_t kNoWrapWidth = 32767;
// Stands in for the line height when there is no font or its height is not positive, so the
// divisions by line height never divide by zero.
constexpr int16_t kFontHeightWithout = 14;
constexpr int32_t kLeastHeight = 6;
constexpr uint32_t kHitClient = 1;
constexpr int32_t kCursorText = 3;

constexpr int32_t kComboStyleWithEdit = 1;

} // namespace

// A box that scrolls sideways keeps long lines whole; any other wraps at word breaks. MeasureText
// and Paint both start from these flags, so a text wraps the same way when measured and when
// painted.
uint32_t CTextBox::TextFlags() const
{
    uint32_t flags = kDtEditControl | kDtNoPrefix | kDtExpandTabs;
    if (!m_scrollHorizontal)
        flags |= kDtWordBreak;
    return flags;
}

// One asterisk stands for each byte, so the length stays that of the real text.
std::string CTextBox::ShownText(const std::string& text) const
{
    return m_passwordField ? std::string(text.size(), '*') : text;
}

// On entry wrapWidth is the room for wrapping; on success width and height hold the extent
// measured. A password is measured as its asterisks, so callers pass the real text. False means no
// font or no height, and the results are then of no use.
bool CTextBox::MeasureText(const std::string& text, int32_t wrapWidth, int32_t& width, int32_t& height)
{
    CFont* font = GetFont();
    if (!font)
        return false;
    width = wrapWidth;
    height = 0;
    font->GetTextExtent(ShownText(text).c_str(), TextFlags(), &width, &height, true);
    return height > 0;
}

bool CTextBox::TextFits(const std::string& text)
{
    // With both scroll directions on, a text of any size can be reached, so nothing is measured.
    if (text.empty() || (m_scrollHorizontal && m_scrollVertical))
        return true;
    const int32_t room = GetClientWidth() - 2;
    int32_t width = 0;
    int32_t height = 0;
    // Without a font nothing can be measured: the text is taken.
    if (!MeasureText(text, room, width, height))
        return true;
    // Wrapping cannot shorten a single word wider than the box, so the width still has to be
    // checked after wrapping.
    if (!m_scrollHorizontal && width > room)
        return false;
    return m_scrollVertical || height <= GetClientHeight();
}

int32_t CTextBox::MeasuredLineCount()
{
    const std::string text = GetTextString();
    if (text.empty())
        return 1;
    CFont* font = GetFont();
    int32_t width = 0;
    int32_t height = 0;
    if (!font || !MeasureText(text, m_scrollHorizontal ? kNoWrapWidth : GetClientWidth(), width, height))
        return 1;
    const int32_t h = font->GetHeight() > 0 ? font->GetHeight() : kFontHeightWithout;
    // Rounds to the nearest whole line: with a line height of 16, a measured height of 45 gives
    // (45 + 8) / 16 = 3 lines, and 38 gives 2.
    const int32_t lines = (height + h / 2) / h;
    return lines > 0 ? lines : 1;
}

// Raises the height to a minimum, lets the base class work out the client area, then fits the
// height to whole lines and runs the base class again if that changed it. It changes m_height but
// moves no peer; FitToLines does that.
void CTextBox::RecalcGeometry()
{
    // A box aligned in its parent takes the height the alignment gives it.
    const int32_t alignment = GetAlignment();
    if (m_integralHeight && alignment != 0 && alignment != 11) {
        m_integralHeight = false;
        NotifyPropertyChangeBoolean(TextBoxProperty::IntegralHeight, 0);
    }
    int32_t least = kLeastHeight;
    CSkinControl* skinBorder = GetBorderSkin();
    if (skinBorder)
        least += skinBorder->GetTopBorderHeight() + skinBorder->GetBottomBorderHeight();
    if ((m_scrollBarSetting == 1 || m_scrollBarSetting == 3) && m_pForm)
        least += m_pForm->GetHorzScrollBarHeight();
    // The minimum must be in force before the base call, because the non-client height below is
    // taken from m_height and the client height together.
    if (m_height < least)
        m_height = static_cast<int16_t>(least);
    CControl::RecalcGeometry();

    CFont* font = GetFont();
    const int32_t h = font && font->GetHeight() > 0 ? font->GetHeight() : kFontHeightWithout;
    const int32_t nonClient = m_height - GetClientHeight();
    const bool bordered = m_borderStyle != 0 || skinBorder;
    const int32_t allowance = bordered ? 2 : 1;
    // Integral height rounds to the nearest line, otherwise a part line is dropped. With height
    // 50, non-client 4, a border and a line height of 14, integral height gives (50 - 4 - 2 + 7) /
    // 14 = 3 lines.
    int32_t lines = (m_height - nonClient - allowance + (m_integralHeight ? h / 2 : 0)) / h;
    // A box with a data type other than free text is held to one line, whatever its height.
    if (lines < 1 || m_dataType != TEXT_TYPE_FREE)
        lines = 1;
    // Continuing the example, three bordered lines need 3 * 14 + 1 + 1 + 4 = 48, so the height of
    // 50 shrinks to 48.
    const int32_t fitted = lines * h + 1 + (lines > 1 && bordered ? 1 : 0) + nonClient;
    // Without integral height the box keeps its size if it has several lines or more room than one
    // line needs. A single line that is too low is raised to the fitted height.
    const bool keep = !m_integralHeight && (lines > 1 || fitted - nonClient < GetClientHeight());
    if (!keep && fitted != m_height) {
        m_height = static_cast<int16_t>(fitted);
        CControl::RecalcGeometry();
    }
    m_visibleLines = lines;

    Java::PGTextBox* peer = TextPeer();
    if (!peer)
        return;
    // Centres a single line in the spare height: a client height of 26 and a line height of 14
    // leave 12, so the text starts 6 down. Several lines start at the top.
    if (!m_integralHeight && !m_cellControl && m_scrollBarSetting != 2 && m_scrollBarSetting != 3) {
        const int32_t free = GetClientHeight() - h;
        peer->setTextOffset(m_borderStyle == 1 ? 1 : 0, lines == 1 && free > 0 ? free / 2 : 0);
    }
    if (m_readOnly)
        peer->setEditable(false);
}

// Peers are placed only if fitting changed the height, unless placeAlways is set. The height is
// noted first because RecalcGeometry overwrites it.
void CTextBox::FitToLines(bool placeAlways)
{
    const int16_t before = m_height;
    RecalcGeometry();
    if ((placeAlways || m_height != before) && GetPeer())
        PlacePeers(m_left, m_top, m_width, m_height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTextBox::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason)
{
    CControl::SetWindowPos(x, y, width, height, flags, reason);
    // A mere move cannot change the number of lines; a frame change can, as it alters the client
    // area.
    if ((flags & SWP_NOSIZE) && !(flags & SWP_FRAMECHANGED))
        return;
    if (m_scrollBarSetting != 0)
        UpdateScrollBars();
    FitToLines();
}

void CTextBox::SetFont(CFont* font)
{
    CControl::SetFont(font);
    ApplyPeerFont();
}

// Fonts are compared by pointer, so the same font object is not sent twice. Clear m_pPeerFont
// first to force it through, as ApplyFont does. A new font changes the line height, hence the
// refit.
void CTextBox::ApplyPeerFont()
{
    CFont* font = GetFont();
    if (!font || font == m_pPeerFont)
        return;
    m_pPeerFont = font;
    if (Java::PGTextBox* peer = TextPeer())
        peer->setFont(font->GetNameInForce(), font->GetSizeInForce(), font->IsBoldInForce(), font->IsItalicInForce(),
                      font->IsUnderline(), font->IsStrikeOut());
    FitToLines();
}

// A box with an object id, or one that is not embedded, uses the ordinary lookup. An embedded part
// without an id borrows the edit skin of its combo box, and gets none from any other owner.
CSkinControl* CTextBox::GetSkin()
{
    if (GetObjectId() != 0 || !m_embeddedEdit)
        return CControl::GetSkin();
    CWindow* owner = CWindow::GetParent();
    // The type check must come before the cast below: a parent beyond the control types is not a
    // CControl.
    if (!owner || owner->GetType() > WindowType::LastControl)
        return nullptr;
    auto* control = static_cast<CControl*>(owner);
    if (control->GetIgnoreSkin())
        return nullptr;
    // An edit mask's skin has no part for its inputs, and a table's cell editor takes none.
    if (owner->GetType() != WindowType::ComboBox || OwnerComboStyle(control) != kComboStyleWithEdit)
        return nullptr;
    CSkinControl* skin = control->GetSkin();
    if (!skin || skin->GetType() != kSkinComboBoxType)
        return nullptr;
    return static_cast<CSkinComboBox*>(skin)->m_editSkin;
}

void CTextBox::ApplyFont(CSkinControl* previous)
{
    // The height from before the first skin is stored when a skin arrives where there was none,
    // and put back when no skin is left. A change from one skin to another leaves the stored value
    // alone.
    CSkinControl* skin = GetSkin();
    if (!skin && m_storedHeight != 0)
        m_height = static_cast<int16_t>(m_storedHeight);
    else if (skin && !previous)
        m_storedHeight = static_cast<uint16_t>(m_height);
    m_pPeerFont = nullptr;
    ApplyPeerFont();
    PushPeerSettings();
}

void CTextBox::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip, (void)mode;
    if (!canvas)
        return;
    const std::string text = GetTextString();
    if (text.empty())
        return;
    const std::string shown = ShownText(text);
    uint32_t flags = TextFlags();
    if (m_alignment == 1)
        flags |= kDtRight;
    else if (m_alignment == 2)
        flags |= kDtCenter;
    const int32_t room = window.right - window.left;
    int32_t width = 0;
    int32_t height = 0;
    // Clipping is switched off only for a text that fits the rectangle both ways; a larger one
    // stays clipped to it.
    if (MeasureText(text, room, width, height) && width <= room && height <= window.bottom - window.top)
        flags |= kDtNoClip;
    canvas->SelectFont(GetFont());
    canvas->SetTextColor(GetForeColorRGB());
    Rect r = window;
    canvas->DrawText(shown.c_str(), static_cast<int32_t>(shown.size()), r, flags);
}

// A mouse pointer set on the box wins. Otherwise the client area shows the text cursor, and
// elsewhere a box with its own object id asks its parent first.
int64_t CTextBox::OnSetCursor(uint32_t hit)
{
    if (GetMousePointer() != 0)
        return CControl::OnSetCursor(hit);
    if (hit == kHitClient) {
        SetCursorForWindow(kCursorText);
        return 1;
    }
    if (GetObjectId() != 0 && GetParent())
        return GetParent()->OnSetCursor(hit);
    return CControl::OnSetCursor(hit);
}

void CTextBox::SetEnabled(bool enabled)
{
    const bool before = IsEnabledProperty();
    CControl::SetEnabled(enabled);
    // The peer is told only if the property really changed.
    if (before != IsEnabledProperty())
        PushPeerSettings();
}
