// A control's client area inside its border and own scroll bars, and the geometry that follows its
// parent: the ratios and distances kept from the design, the parent-aspect rules, and the move to
// another parent.
#include "controlbase/CControl.h"

#include <cstring>

#include "controlbase/CControlHost.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "skins/CSkinControl.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"

namespace {

constexpr int32_t kAlignStatusLine = 11;
// Added before truncation so that a product just below a whole number does not lose a pixel: 100 *
// 0.29 is 28.999999999999996 in double and would truncate to 28, but with this added it gives 29.
constexpr double kRound = 0.000001;

// Drops the fraction, then keeps the low 16 bits, so 40000.7 becomes -25536. The value must fit in
// 32 bits, because casting a larger double to int32_t is undefined.
int16_t truncate16(double value)
{
    return static_cast<int16_t>(static_cast<int32_t>(value));
}

int32_t atLeastZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

} // namespace

// Works inward from the control's full size: a border skin sets the insets, else the common border
// does, and then the scroll bars that fit take their strip. A 100 by 50 control with common border
// style 2 and no bars gets a client area of 96 by 46 at (2, 2).
void CControl::RecalcGeometry()
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = m_width;
    int32_t height = m_height;
    if (CSkinControl* border = GetBorderSkin()) {
        x = border->GetLeftBorderWidth();
        y = border->GetTopBorderHeight();
        // x already holds the left border's width here, so both side borders come off the width in
        // one step.
        width -= x + border->GetRightBorderWidth();
        height -= y + border->GetBottomBorderHeight();
    } else if (UsesCommonBorder()) {
        if (m_borderStyle == 1) {
            x = y = 1;
            width -= 2;
            height -= 2;
        } else if (m_borderStyle >= 2 && m_width >= 4 && m_height >= 4) {
            x = y = 2;
            width -= 4;
            height -= 4;
        }
    }
    if (m_scrollBarSetting != 0) {
        // This provisional area, still with the bars' space in it, has to be set first because
        // FitScrollBars measures the current client size. The final call below replaces it.
        SetClientArea(x, y, width, height);
        const uint32_t kept = FitScrollBars(m_scrollBarSetting);
        // The bars are as wide as the form's skin makes them.
        if ((kept == 1 || kept == 3) && HasHorzScrollBar())
            height -= m_pForm ? m_pForm->GetHorzScrollBarHeight() : SCROLL_BAR_SIZE;
        // A horizontal bar costs height and a vertical one costs width. A bar that was asked for
        // but did not fit, or does not exist, takes no space.
        if ((kept == 2 || kept == 3) && HasVertScrollBar())
            width -= m_pForm ? m_pForm->GetVertScrollBarWidth() : SCROLL_BAR_SIZE;
    }
    // Borders and bars can exceed a very small control, so a negative remainder is stored as 0.
    SetClientArea(x, y, atLeastZero(width), atLeastZero(height));
}

// Bit 1 of the mode asks for the horizontal bar and bit 2 for the vertical one; the result holds
// the bits of those that fit. Mode 3 can therefore come back as 3, 2, 1 or 0. Both are tested
// against the same client area, without taking one bar's strip off before testing the other. A
// mode outside 1 to 3 is returned unchanged.
uint32_t CControl::FitScrollBars(uint32_t mode)
{
    if (mode < 1 || mode > 3)
        return mode;
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    uint32_t kept = 0;
    // A horizontal bar needs more height than its own thickness, so that some client area remains
    // above it, and at least one pixel of width.
    if ((mode & 1) && height > SCROLL_BAR_SIZE && width >= 1)
        kept |= 1;
    if ((mode & 2) && width > SCROLL_BAR_SIZE && height >= 1)
        kept |= 2;
    return kept;
}

// Shrinks the caller's rectangle instead of the control's stored size, then hands it to the window
// base for its own adjustment.
void CControl::AdjustClientRect(Rect& rect)
{
    if (CSkinControl* border = GetBorderSkin()) {
        rect.left += border->GetLeftBorderWidth();
        rect.top += border->GetTopBorderHeight();
        rect.right -= border->GetRightBorderWidth();
        rect.bottom -= border->GetBottomBorderHeight();
    } else if (UsesCommonBorder()) {
        int32_t inset = 0;
        if ((m_borderStyle == 2 || m_borderStyle == 3) && rect.right - rect.left > 3 && rect.bottom - rect.top > 3)
            inset = 2;
        else if (m_borderStyle == 1)
            inset = 1;
        rect.left += inset;
        rect.top += inset;
        rect.right -= inset;
        rect.bottom -= inset;
    }
    // Insets larger than the rectangle would turn it inside out. It collapses to zero size at the
    // moved left or top edge instead: left 0 and right 1 with an inset of 1 become 1 and 0, then 1
    // and 1.
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    CWindow::AdjustClientRect(rect);
}

// Replaces the border bits in both words and leaves all other bits as the caller passed them. A
// control without a common border leaves with the bits cleared.
void CControl::GetBorderStyleBits(uint32_t& style, uint32_t& exStyle)
{
    constexpr uint32_t kStyleBorder = 0x800000;
    style &= ~kStyleBorder;
    // The mask covers both edge bits set below, 0x100 and 0x200, so an earlier edge cannot remain
    // beside a new one.
    exStyle &= ~0x300u;
    if (!UsesCommonBorder())
        return;
    CSkinControl* border = GetBorderSkin();
    // A border skin's style takes precedence over the control's own, and style 4 is resolved from
    // the skin's left border width alone.
    uint8_t borderStyle = border ? border->m_borderStyle : m_borderStyle;
    if (borderStyle == 4 && border) {
        // Pictures one pixel wide read as a line, wider ones as a sunken edge.
        const int32_t left = border->GetLeftBorderWidth();
        borderStyle = left == 1 ? 1 : left >= 2 ? 2 : 0;
    }
    switch (borderStyle) {
    case 1:
        if (GetType() != WindowType::TextBox)
            style |= kStyleBorder;
        break;
    case 2:
        exStyle |= 0x200;
        break;
    case 3:
        exStyle |= 0x100;
        break;
    default:
        break;
    }
}

void CControl::OnSize(uint32_t, int32_t, int32_t)
{
    PrepareSkinImage();
}

namespace {

// The client size that relative geometry follows: the parent's, or the form's for a base frame.
void parentExtent(CControl* control, int32_t& width, int32_t& height)
{
    // These zeros remain for a control without a parent, so callers must be ready for an extent of
    // 0.
    width = height = 0;
    CWindow* parent = control->GetParent();
    if (!parent)
        return;
    CWindow* form = control->GetForm();
    if (form && control->UsesBaseFrame() && std::strcmp(parent->GetName(), "_baseFrame") == 0)
        parent = form;
    width = parent->GetClientWidth();
    height = parent->GetClientHeight();
}

// Alignment 0 follows the parent; a status line's panel aligned 11 too; other alignments lay it out.
bool followsParent(CControl* control)
{
    const int32_t alignment = control->GetAlignment();
    if (alignment == 0)
        return true;
    CWindow* parent = control->GetParent();
    return alignment == kAlignStatusLine && parent && parent->GetType() == WindowType::StatusLine;
}

} // namespace

// The four references are both input and output: a value that no rule touches keeps what the
// caller passed. Sizes are settled before positions because keeping right or bottom and centring
// need the final width and height. On each axis stretching wins over a size ratio, and keeping the
// far edge wins over centring, which wins over a position ratio.
void CControl::PlaceRelative(int32_t parentWidth, int32_t parentHeight, double round, int16_t& left, int16_t& top,
                             int16_t& width, int16_t& height)
{
    const int32_t W = atLeastZero(parentWidth);
    const int32_t H = atLeastZero(parentHeight);
    if (!HasAutoHeight()) {
        if (m_parentAspect & PARENT_ASPECT_STRETCH_HEIGHT) {
            // Stretching holds the top fixed, so the ratio mark is cleared in the member itself
            // and stays cleared for later calls; otherwise the position step below would move the
            // top again.
            m_relativeTop = false;
            height = static_cast<int16_t>(atLeastZero(H - m_distanceBottom - top));
        } else if (m_relativeHeight) {
            height = truncate16(H * m_heightRatio + round);
        }
    }
    if (!HasAutoWidth()) {
        if (m_parentAspect & PARENT_ASPECT_STRETCH_WIDTH) {
            m_relativeLeft = false;
            // With a parent 400 wide, left 30 and a right distance of 20, the width becomes 350. A
            // parent too narrow for both distances gives 0.
            width = static_cast<int16_t>(atLeastZero(W - m_distanceRight - left));
        } else if (m_relativeWidth) {
            width = truncate16(W * m_widthRatio + round);
        }
    }
    // For a parent 400 wide and a control 100 wide, a right distance of 20 puts left at 280 and
    // centring puts it at 150. Left is not clamped and goes negative when the parent is too small.
    if (m_parentAspect & PARENT_ASPECT_KEEP_RIGHT)
        left = static_cast<int16_t>(W - m_distanceRight - width);
    else if (m_parentAspect & PARENT_ASPECT_CENTRE_X)
        left = static_cast<int16_t>((W - width) / 2);
    else if (m_relativeLeft)
        left = truncate16(W * m_leftRatio + round);
    if (m_parentAspect & PARENT_ASPECT_KEEP_BOTTOM)
        top = static_cast<int16_t>(H - m_distanceBottom - height);
    else if (m_parentAspect & PARENT_ASPECT_CENTRE_Y)
        top = static_cast<int16_t>((H - height) / 2);
    else if (m_relativeTop)
        top = truncate16(H * m_topRatio + round);
}

// Applies the stored ratios and distances to the parent's present size without recalculating them,
// so repeated parent resizes do not accumulate rounding errors in them.
void CControl::ResizeRelative()
{
    if (!HasRelativePosition() || m_lentToTable || !followsParent(this))
        return;
    int32_t W = 0;
    int32_t H = 0;
    parentExtent(this, W, H);
    int16_t left = m_left;
    int16_t top = m_top;
    int16_t width = m_width;
    int16_t height = m_height;
    PlaceRelative(W, H, kRound, left, top, width, height);
    // The members still hold the old geometry, since only copies were passed on, so an unchanged
    // result causes no window call.
    if (left != m_left || top != m_top || width != m_width || height != m_height)
        SetWindowPos(left, top, width, height, 0, 0);
}

// The reverse of ResizeRelative: takes the control's present geometry as the new design and
// derives ratios and distances from it. Left 100 in a parent 400 wide stores a ratio of 0.25. The
// property names what changed, and any other value refreshes everything.
void CControl::RepositionRelative(uint32_t property)
{
    if (!HasRelativePosition() || !followsParent(this))
        return;
    // While a created form is in this window state, the stored ratios and distances are left
    // alone.
    if (m_pForm && m_pForm->IsCreated() && m_pForm->GetWindowState() == 1)
        return;
    int32_t W = 0;
    int32_t H = 0;
    parentExtent(this, W, H);
    switch (property) {
    case WindowProperty::Height:
        m_heightRatio = H < 1 ? 0.0 : static_cast<double>(m_height) / H;
        break;
    case WindowProperty::Left:
        m_leftRatio = W == 0 ? 0.0 : static_cast<double>(m_left) / W;
        break;
    case WindowProperty::Top:
        m_topRatio = H < 1 ? 0.0 : static_cast<double>(m_top) / H;
        break;
    case WindowProperty::Width:
        m_widthRatio = W == 0 ? 0.0 : static_cast<double>(m_width) / W;
        break;
    default:
        // Unlike the single-property cases, which store 0, a parent without extent leaves the
        // earlier ratios in place here.
        if (W != 0) {
            m_leftRatio = static_cast<double>(m_left) / W;
            m_widthRatio = static_cast<double>(m_width) / W;
        }
        if (H >= 1) {
            m_topRatio = static_cast<double>(m_top) / H;
            m_heightRatio = static_cast<double>(m_height) / H;
        }
        break;
    }
    // A horizontal change refreshes the right distance alone, a vertical one the bottom distance
    // alone, and any other property both.
    const bool horizontal = property == WindowProperty::Left || property == WindowProperty::Width;
    if (horizontal) {
        m_distanceRight = static_cast<int16_t>(W - m_width - m_left);
        return;
    }
    m_distanceBottom = static_cast<int16_t>(H - m_height - m_top);
    if (property != WindowProperty::Height && property != WindowProperty::Top)
        m_distanceRight = static_cast<int16_t>(W - m_width - m_left);
}

namespace {

// Whether the control may tell the server of a ratio now.
bool reportsRatios(CControl* control, CControlHost* form)
{
    // The form is tested first because the later terms use it. A ratio set during loading or
    // teardown, or without an object id, is stored but not reported.
    return form && !form->IsLoadingControls() && !control->IsLoading() && control->GetObjectId() != 0 &&
           !control->IsDeleting() && !form->IsUnloading();
}

} // namespace

// Stores the ratio without moving the control; it takes effect when PlaceRelative next runs. An
// equal value returns early and sends nothing.
void CControl::SetWidthRatio(double ratio)
{
    if (ratio == m_widthRatio)
        return;
    m_widthRatio = ratio;
    if (reportsRatios(this, m_pForm))
        NotifyPropertyChangeReal(WindowProperty::WidthRatio, ratio);
}

void CControl::SetHeightRatio(double ratio)
{
    if (ratio == m_heightRatio)
        return;
    m_heightRatio = ratio;
    if (reportsRatios(this, m_pForm))
        NotifyPropertyChangeReal(WindowProperty::HeightRatio, ratio);
}

// Moves the control in three steps: form list, window link, then its children's form membership. A
// null parent, the control itself or one of its descendants is refused without effect, as it would
// make a loop in the tree.
void CControl::SetParent(CWindow* parent, bool notify, bool parentNotices)
{
    if (!parent || parent == this || parent->IsSelfOrDescendantOf(this))
        return;
    CWindow* newFormWindow = parent->GetForm();
    CControlHost* newForm = newFormWindow && newFormWindow->IsForm() ? static_cast<CControlHost*>(newFormWindow) : nullptr;
    const bool formChanged = newForm && newForm != m_pForm;
    if (formChanged) {
        // The old form must drop the control before m_pForm is overwritten, since that is the
        // pointer used to reach it.
        if (m_pForm)
            m_pForm->RemoveControl(this);
        m_pForm = newForm;
        LinkInFormList();
    }
    // Taken before the link changes, so that the old parent can still be told at the end.
    CWindow* oldParent = GetParent();
    const bool parentChanged = parent != CWindow::GetParent();
    if (parentChanged) {
        if (notify)
            NotifyPropertyChangeInteger(WindowProperty::Parent, static_cast<int32_t>(parent->GetObjectId()));
        CWindow::SetParent(parent, false);
        CreateChildPeers(this, parent);
        // TODO: a blocked form's control has its position, visibility and enabled state applied again,
        // once forms can be blocked.
    }
    if (formChanged) {
        // The children keep this control as parent, so for them the call changes the form alone,
        // and it recurses through their own children in the same way. Passing false twice keeps
        // them from sending notices.
        for (CWindow* child = m_pFirstCreated; child; child = child->GetNextCreated()) {
            if (child->GetType() <= WindowType::LastControl)
                static_cast<CControl*>(child)->SetParent(this, false, false);
        }
    }
    if (parentNotices && parentChanged) {
        if (oldParent)
            oldParent->OnChildDestroyed(this);
        parent->OnChildAdded(this);
    }
}
