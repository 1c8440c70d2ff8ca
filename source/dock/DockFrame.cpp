// The dock's frame: border, resize bar, grip and margins around the client area, its outer size for a
// given extent, its painting, and the resize bar's hit test and cursors.
#include "dock/CDockBase.h"

#include "applic/CApplication.h"
#include "guiObjects/CCanvas.h"
#include "painter/ControlPainterChoice.h"
#include "skins/CSkinControl.h"
#include "window/WindowPeers.h"

namespace {

// The thickness in pixels when the skin brings no frame for the bar.
constexpr int32_t kResizeBarThickness = 7;
constexpr int32_t kGripPerLine = 5;
constexpr int64_t kHitClient = 1;
constexpr uint32_t kCursorBottomBar = 23;
constexpr uint32_t kCursorRightBar = 24;

// This is the sum for both sides: style 1 takes one pixel on each side, styles 2 and 3 take two.
// It has to agree with the insets in AdjustClientRect.
int32_t plainBorderExtra(uint8_t style)
{
    if (style == 1)
        return 2;
    return style == 2 || style == 3 ? 4 : 0;
}

int32_t atLeastZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

} // namespace

// The type test comes before the cast, because only these two skin types are treated as
// CSkinDockBase. Callers must expect null and fall back to the plain measures.
const CSkinDockBase* CDockBase::GetDockSkin()
{
    const CSkinControl* skin = GetSkin();
    if (!skin || (skin->GetType() != kSkinDockBarType && skin->GetType() != kSkinDockContainerType))
        return nullptr;
    return static_cast<const CSkinDockBase*>(skin);
}

// The right bar takes its width from the skin's frame 4 and the bottom bar its height from frame
// 2. Without that frame the thickness is 7.
int32_t CDockBase::ResizeBarThickness(bool right)
{
    const CSkinDockBase* skin = GetDockSkin();
    if (right && skin && skin->m_frame4)
        return skin->GetFrame4Width();
    if (!right && skin && skin->m_frame2)
        return skin->GetFrame2Height();
    return kResizeBarThickness;
}

// The grip stands at the left of a horizontal dock, so its width counts, and at the top of a
// vertical one, so its height counts. Without a skin frame each line takes 5 pixels: three lines
// make 15.
int32_t CDockBase::GripExtent(bool horizontal)
{
    if (m_drawGrip == 0)
        return 0;
    const CSkinDockBase* skin = GetDockSkin();
    if (horizontal && skin && skin->m_frame3)
        return skin->GetFrame3Width();
    if (!horizontal && skin && skin->m_frame1)
        return skin->GetFrame1Height();
    return m_drawGrip * kGripPerLine;
}

// This is what the frame adds to a client width, and it must match what RecalcGeometry takes away,
// or a dock sized from its content would cut off its bars.
int32_t CDockBase::GetExtraWidth(bool horizontal)
{
    CSkinControl* border = GetBorderSkin();
    int32_t extra = border ? border->GetLeftBorderWidth() + border->GetRightBorderWidth() : plainBorderExtra(m_borderStyle);
    if (HasRightResizeBar()) {
        const CSkinDockBase* skin = GetDockSkin();
        // The resize bar replaces the right border rather than adding to it. For plain style 2 the
        // extra is 4: half stays for the left side, and a bar of 7 makes 9; with a skin frame 10
        // wide it's 4 - 2 + 10 = 12.
        if (skin && skin->m_frame4)
            extra = extra - (border ? border->GetRightBorderWidth() : extra / 2) + skin->GetFrame4Width();
        else
            extra = extra / 2 + kResizeBarThickness;
    }
    if (horizontal)
        extra += GripExtent(true);
    return extra + m_borderWidthLeft + m_borderWidthRight;
}

// The same sum for the height: the bottom bar replaces the bottom border, and the grip counts only
// in a vertical dock, where it lies across the top.
int32_t CDockBase::GetExtraHeight(bool horizontal)
{
    CSkinControl* border = GetBorderSkin();
    int32_t extra = border ? border->GetTopBorderHeight() + border->GetBottomBorderHeight() : plainBorderExtra(m_borderStyle);
    if (HasBottomResizeBar()) {
        const CSkinDockBase* skin = GetDockSkin();
        if (skin && skin->m_frame2)
            extra = extra - (border ? border->GetBottomBorderHeight() : extra / 2) + skin->GetFrame2Height();
        else
            extra = extra / 2 + kResizeBarThickness;
    }
    if (!horizontal)
        extra += GripExtent(false);
    return extra + m_borderHeightTop + m_borderHeightBottom;
}

void CDockBase::RecalcGeometry()
{
    // A floating dock leaves its frame to the floating window, so its client area is its whole
    // size, without border, grip or margins.
    if (IsFloatingContent()) {
        SetClientArea(0, 0, atLeastZero(m_width), atLeastZero(m_height));
        return;
    }
    // The base class first sets the client area inside the border. The steps below shrink it for
    // the bar, the grip and the margins.
    CControl::RecalcGeometry();
    int32_t x = m_clientX;
    int32_t y = m_clientY;
    int32_t width = m_clientWidth;
    int32_t height = m_clientHeight;
    if (HasRightResizeBar())
        width = m_width - x - ResizeBarThickness(true);
    if (HasBottomResizeBar())
        height = m_height - ResizeBarThickness(false) - y;
    const bool horizontal = IsHorizontal();
    const int32_t grip = GripExtent(horizontal);
    if (horizontal) {
        x += grip;
        width -= grip;
    } else {
        y += grip;
        height -= grip;
    }
    x += m_borderWidthLeft;
    y += m_borderHeightTop;
    width -= m_borderWidthLeft + m_borderWidthRight;
    height -= m_borderHeightTop + m_borderHeightBottom;
    // A dock smaller than its frame gets an empty client area instead of a negative one.
    SetClientArea(x, y, atLeastZero(width), atLeastZero(height));
}

void CDockBase::AdjustClientRect(Rect& rect)
{
    // The resize bar is measured from the outer edge, so the untouched rectangle is needed after
    // the border has been taken off.
    const Rect original = rect;
    if (CSkinControl* border = GetBorderSkin()) {
        rect.left += border->GetLeftBorderWidth();
        rect.top += border->GetTopBorderHeight();
        rect.right -= border->GetRightBorderWidth();
        rect.bottom -= border->GetBottomBorderHeight();
    } else if (m_borderStyle == 1) {
        rect = Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    } else if ((m_borderStyle == 2 || m_borderStyle == 3) && rect.right - rect.left >= 4 && rect.bottom - rect.top > 3) {
        rect = Rect{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    }
    if (HasRightResizeBar())
        rect.right = original.right - ResizeBarThickness(true);
    if (HasBottomResizeBar())
        rect.bottom = original.bottom - ResizeBarThickness(false);
    const bool horizontal = IsHorizontal();
    const int32_t grip = GripExtent(horizontal);
    if (horizontal)
        rect.left += grip;
    else
        rect.top += grip;
    rect.left += m_borderWidthLeft;
    rect.top += m_borderHeightTop;
    rect.right -= m_borderWidthRight;
    rect.bottom -= m_borderHeightBottom;
    // If the frame takes more than there is, the rectangle closes to zero size at its left or top
    // edge, so it never turns inside out.
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
}

// The outer height is reduced to the client's, CalcDockSize finds the width for it, and the
// frame's width is added back. A floating dock has no frame of its own, so the height is used as
// given and measured as a vertical flow.
int32_t CDockBase::GetWidth(int32_t height)
{
    if (IsFloatingContent()) {
        int32_t width = 0;
        CalcDockSize(width, height, false, -1);
        return width;
    }
    const bool horizontal = IsHorizontal();
    int32_t h = height - GetExtraHeight(horizontal);
    int32_t width = 0;
    CalcDockSize(width, h, horizontal, -1);
    return width + GetExtraWidth(horizontal);
}

// The counterpart of GetWidth, with the width given and the height found. A floating dock is
// measured here as a horizontal flow.
int32_t CDockBase::GetHeight(int32_t width)
{
    if (IsFloatingContent()) {
        int32_t height = 0;
        CalcDockSize(width, height, true, -1);
        return height;
    }
    const bool horizontal = IsHorizontal();
    int32_t w = width - GetExtraWidth(horizontal);
    int32_t height = 0;
    CalcDockSize(w, height, horizontal, -1);
    return height + GetExtraHeight(horizontal);
}

bool CDockBase::ErasesBackground()
{
    return IsFloatingContent() || IsClientUncovered();
}

void CDockBase::PaintNonClient(CCanvas* canvas, const Rect& window)
{
    if (!canvas || IsFloatingContent())
        return;
    const bool resizeBar = HasRightResizeBar() || HasBottomResizeBar();
    const bool margins = m_borderHeightBottom != 0 || m_borderHeightTop != 0 || m_borderWidthLeft != 0 ||
                         m_borderWidthRight != 0;
    if (m_borderStyle == 0 && m_drawGrip == 0 && !resizeBar && !margins)
        return;
    CControl::PaintNonClient(canvas, window);
    if (!margins && m_drawGrip == 0 && !resizeBar)
        return;
    // Inside the border, reaching the outer edge on the resize bar's side.
    Rect inside = window;
    // The base version is called on purpose: it takes off the border alone, while the dock's own
    // would also remove the grip, margins and bar that are still to be painted.
    CControl::AdjustClientRect(inside);
    if (HasRightResizeBar())
        inside.right = window.right;
    if (HasBottomResizeBar())
        inside.bottom = window.bottom;
    const Rect client{window.left + m_clientX, window.top + m_clientY, window.left + m_clientX + GetClientWidth(),
                      window.top + m_clientY + GetClientHeight()};
    // The left and right strips run the full height, and the top and bottom ones only between
    // them, so together they surround the client area without overlapping it or each other.
    const Rect strips[] = {
        {inside.left, inside.top, client.left, inside.bottom},
        {client.left, inside.top, client.right, client.top},
        {client.right, inside.top, inside.right, inside.bottom},
        {client.left, client.bottom, client.right, inside.bottom},
    };
    for (const Rect& strip : strips) {
        if (strip.right > strip.left && strip.bottom > strip.top)
            PaintBackground(canvas, strip);
    }
    CControlPainterChoice painter(GetSkin(), false);
    if (m_drawGrip != 0) {
        const bool horizontal = IsHorizontal();
        const int32_t extent = GripExtent(horizontal);
        DockGrip grip;
        grip.lines = m_drawGrip;
        grip.horizontal = horizontal;
        if (horizontal) {
            // Starting after half the margin centres the grip in the space before the client area:
            // with a margin of 6 and a grip of 10 it starts 3 in and leaves 3 behind it.
            const int32_t left = inside.left + m_borderWidthLeft / 2;
            grip.band = Rect{left, inside.top + m_borderHeightTop, left + extent, inside.bottom - m_borderHeightBottom};
        } else {
            const int32_t top = inside.top + m_borderHeightTop / 2;
            grip.band = Rect{inside.left + m_borderWidthLeft, top, inside.right - m_borderWidthRight, top + extent};
        }
        painter->PaintDockGrip(canvas, grip);
    }
    // The bars come last and are placed from the window's outer edge, so they cover the border and
    // background painted there before.
    if (HasRightResizeBar())
        painter->PaintDockResizeBar(
            canvas, DockResizeBar{Rect{window.right - ResizeBarThickness(true), window.top, window.right, window.bottom}, true});
    if (HasBottomResizeBar())
        painter->PaintDockResizeBar(
            canvas, DockResizeBar{Rect{window.left, window.bottom - ResizeBarThickness(false), window.right, window.bottom}, false});
}

// The background goes first because PaintNonClient draws the border, grip and bars over it. The
// rectangle is then narrowed for the caller to what the frame leaves free.
void CDockBase::PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region)
{
    (void)draw, (void)region;
    PaintBackground(canvas, rect);
    PaintNonClient(canvas, rect);
    AdjustClientRect(rect);
}

// The answer is client area even over a bar, so a press there arrives as an ordinary mouse
// message. What was hit is kept in m_hitCode, which the cursor and the drag read later.
int64_t CDockBase::OnNcHitTest(int32_t x, int32_t y)
{
    // During a drag the code has to stay as it was at the press, since it tells DragTo and Drop
    // which kind of drag is running.
    if (!m_resizeBarActive || m_dragging)
        return kHitClient;
    Rect outer{};
    GetAbsoluteRect(outer);
    m_hitCode = DOCK_HIT_BODY;
    // The right bar is tested first, so it takes the corner if both bars are there.
    if (HasRightResizeBar() && x >= outer.right - ResizeBarThickness(true) && x < outer.right)
        m_hitCode = DOCK_HIT_RIGHT_BAR;
    else if (HasBottomResizeBar() && y >= outer.bottom - ResizeBarThickness(false) && y < outer.bottom)
        m_hitCode = DOCK_HIT_BOTTOM_BAR;
    return kHitClient;
}

int64_t CDockBase::OnSetCursor(uint32_t hit)
{
    const bool compact = m_pApplication && m_pApplication->IsCompact();
    if ((m_hitCode == DOCK_HIT_RIGHT_BAR || m_hitCode == DOCK_HIT_BOTTOM_BAR) && !compact) {
        SetCustomCursor(m_hitCode == DOCK_HIT_BOTTOM_BAR ? kCursorBottomBar : kCursorRightBar);
        return 1;
    }
    // Away from a bar, or on a compact application, the code goes back to the body. With mouse
    // pointer 0 the dock has no cursor of its own and the parent decides; without a parent, 0
    // reports that none was set.
    m_hitCode = DOCK_HIT_BODY;
    if (m_mousePointer == 0) {
        if (CWindow* parent = GetParent())
            return parent->OnSetCursor(hit);
        return 0;
    }
    return CControl::OnSetCursor(hit);
}
