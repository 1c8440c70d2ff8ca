// The user's drag of a dock: a press starts tracking, each move shows the outline where the dock would go
// (a resize bar's new place, another edge, a container, the fill space, or a floating window), and the
// release re-sizes, docks or floats the dock. Escape or a lost capture leaves everything as it was.
#include <algorithm>

#include "DockGeometry.h"
#include "applic/CApplication.h"
#include "dock/CDockBase.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/protocol/Events.h"
#include "general/protocol/WindowTypes.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/ScreenServices.h"
#include "vomutil/DskParam.h"
#include "window/CDeskTopWindow.h"
#include "window/ScreenPlacement.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint64_t kLeftButtonHeld = 1;
// Depth in pixels, measured inward from the target's client edge, of the strip in which a drop
// docks to that edge.
constexpr int32_t kHotZone = 7;
constexpr uint32_t kKeyShift = 16;
constexpr uint32_t kKeyControl = 17;
constexpr uint32_t kKeyEscape = 27;
constexpr uint32_t kOutlineTargetStyle = 5;
constexpr uint32_t kOutlineFloatStyle = 6;
constexpr uint32_t kOutlineFloatColour = 0x808080;
constexpr int32_t kOutlineFloatWidth = 3;
constexpr uint32_t kFloatingStyleBits = 0x80C40000;
constexpr uint32_t kFloatingSystemMenu = 0x80000;
constexpr uint32_t kFloatingExStyle = 384;
// An extent meant to be too long for the bars to fill, so that they stay in one row or one column.
constexpr int32_t kRowExtent = 32767;

bool shiftHeld()
{
    return (GetShiftState() & SHIFT_STATE_SHIFT) != 0;
}

bool controlHeld()
{
    return (GetShiftState() & SHIFT_STATE_CONTROL) != 0;
}

// CalcSizingRect reads these codes as the eight sizing edges and corners: 10 left, 11 right, 12
// top, 15 bottom, and 13, 14, 16 and 17 the corners.
bool isBorderHit(uint32_t hit)
{
    return hit >= 10 && hit <= 17;
}

bool sameRect(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Shift exchanges the two fill places, 5 (stacked) and 6 (side by side); other codes pass through
// unchanged.
uint32_t swappedFill(uint32_t code)
{
    return code == 5 ? 6 : code == 6 ? 5 : code;
}

} // namespace

// The result is null for a docked dock, so callers also use it as the test for floating.
CForm* CDockBase::GetFloatingForm()
{
    return IsFloatingContent() ? GetDockForm() : nullptr;
}

// The offsets run from the dock's outer corner to the pointer; ComputeOutline subtracts them so
// that the outline hangs from the pointer at the grabbed spot. Emptying the query list makes each
// place ask its QueryDock event again in the new drag.
void CDockBase::BeginDrag(int32_t xOffset, int32_t yOffset, uint32_t hit)
{
    m_grabX = xOffset;
    m_grabY = yOffset;
    m_hitCode = hit;
    while (m_queryList.count() > 0)
        m_queryList.removeAt(m_queryList.count());
    m_buttonPressed = true;
    m_tracking = true;
    SetTrackingWindow(this);
}

void CDockBase::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    // The common handling of a release ends the capture: that must not cancel the drag it ends.
    const bool release = message == WM_LBUTTONUP && (m_tracking || m_dragging);
    // The flag covers just the base call below. Drop sets it again for its own work.
    if (release)
        m_releasing = true;
    CControl::OnMouseMessage(message, keys, x, y);
    m_releasing = false;
    CForm* form = GetDockForm();
    if (form && form->GetPainterState() != PAINTER_NONE)
        return;
    // The message brings client coordinates, but the drag compares windows with different parents,
    // so everything after this point works in screen coordinates.
    const Rect client = DockScreenClientRect(this);
    const int32_t sx = client.left + x;
    const int32_t sy = client.top + y;
    switch (message) {
    case WM_LBUTTONDOWN: {
        const Rect outer = DockScreenRect(this);
        // The hit code was left by OnNcHitTest, so it already says whether the press landed on a
        // resize bar.
        BeginDrag(sx - outer.left, sy - outer.top, m_hitCode);
        break;
    }
    case WM_MOUSEMOVE:
        if (!IsShown())
            return;
        // Before the first outline a move counts only if a press started tracking and the left
        // button is still down. Once dragging, the button state is no longer asked.
        if (!m_dragging && !(m_tracking && (keys & kLeftButtonHeld) != 0))
            return;
        DragTo(sx, sy);
        break;
    case WM_LBUTTONUP:
        // The release was recognised before the base call, so the decision doesn't depend on flags
        // which that call may have changed.
        if (release)
            Drop(sx, sy);
        break;
    default:
        break;
    }
}

// The hit code and the floating state choose between three outlines: a resize bar moving along its
// dock, a floating window being sized by its border, or the whole dock looking for a place. Only
// the last can set a drop target. An early return leaves the drag unstarted, or the previous
// outline in place.
void CDockBase::DragTo(int32_t x, int32_t y)
{
    m_mouseX = x;
    m_mouseY = y;
    Rect outline{};
    bool targetPresent = false;
    const bool floating = IsFloatingContent();
    if (!floating && m_resizeBarActive && (m_hitCode == DOCK_HIT_RIGHT_BAR || m_hitCode == DOCK_HIT_BOTTOM_BAR)) {
        const bool right = m_hitCode == DOCK_HIT_RIGHT_BAR;
        const Rect outer = DockScreenRect(this);
        const Rect client = DockScreenClientRect(this);
        // The neighbours that touch the dragged edge end the bar's way at their far edge.
        int32_t limit = 0x7FFFFFFF;
        if (CWindow* parent = GetParent()) {
            for (CWindow* s = parent->GetFirstCreated(); s; s = s->GetNextCreated()) {
                if (s == this || !s->IsVisible())
                    continue;
                // Neighbours are placed in the parent's coordinates, and outer.left - m_left
                // converts them to screen. With outer.left 110, m_left 10 and a touching neighbour
                // at 60 with width 40, the limit is 110 - 10 + 60 + 40 = 200. A bar 7 thick then
                // stops with its left edge at 193.
                if (right && s->GetLeft() == m_left + m_width)
                    limit = std::min(limit, outer.left - m_left + s->GetLeft() + s->GetWidthField());
                if (!right && s->GetTop() == m_top + m_height)
                    limit = std::min(limit, outer.top - m_top + s->GetTop() + s->GetHeightField());
            }
        }
        const int32_t t = ResizeBarThickness(right);
        if (right) {
            // A pointer before the client area pins the bar to the client's start, so the bar
            // can't be pulled past the dock's own content. The lower edge is handled in the same
            // way.
            const int32_t left = x >= client.left ? std::min(x, limit - t) : client.left;
            outline = Rect{left, outer.top, left + t, outer.bottom};
        } else {
            const int32_t top = y >= client.top ? std::min(y, limit - t) : client.top;
            outline = Rect{outer.left, top, outer.right, top + t};
        }
    } else {
        // A docked dock with no shown child has nothing to carry and is not moved. A floating one
        // may still be dragged.
        bool shownChild = false;
        for (CWindow* child = GetFirstCreated(); child && !shownChild; child = child->GetNextCreated())
            shownChild = child->IsShown();
        if (!shownChild && !floating)
            return;
        // Floating style 0 keeps a docked dock where it is: neither another edge nor a floating
        // window is offered.
        if (m_floatingStyle == 0 && !floating)
            return;
        if (floating && isBorderHit(m_hitCode)) {
            CalcSizingRect(outline);
        } else {
            FindDropTarget(outline);
            targetPresent = m_dropTarget != nullptr;
        }
    }
    // An unchanged outline is not drawn again. The first one must pass even if it equals the
    // stored rectangle, hence the test of m_dragging.
    if (m_dragging && sameRect(outline, m_outline))
        return;
    // The drag counts as started only here, past the early returns, so a press and release without
    // an outline makes Drop move nothing.
    m_dragging = true;
    m_outline = outline;
    ShowOutline(outline, targetPresent);
}

void CDockBase::ShowOutline(const Rect& outline, bool targetPresent)
{
    if (targetPresent)
        ShowDragRectangle(this, true, kOutlineTargetStyle, outline, 0, 1);
    else
        ShowDragRectangle(this, true, kOutlineFloatStyle, outline, kOutlineFloatColour, kOutlineFloatWidth);
}

// The search starts at the window under the pointer and climbs through its parents, so the
// innermost willing window wins. At each level with a layout value the edges are tried first, then
// the fill place, then the free place. The answer is left in m_dropTarget and m_dropAlignment for
// Drop, together with the outline; a null target means floating.
void CDockBase::FindDropTarget(Rect& outline)
{
    m_dropTarget = nullptr;
    m_dropAlignment = 0;
    CForm* ownForm = GetDockForm();
    const auto floatHere = [&] {
        m_dropTarget = nullptr;
        m_dropAlignment = 0;
        ComputeOutline(outline, nullptr, 0);
    };
    // Control forces floating, whatever lies under the pointer.
    if (controlHeld() || !ownForm) {
        floatHere();
        return;
    }
    CWindow* w = FindWindowAtPoint(Java::Point{m_mouseX, m_mouseY});
    if (!w) {
        floatHere();
        return;
    }
    // The MDI client area is not a target itself; the search goes on from the dock's host form.
    if (w->GetType() == WINDOW_TYPE_MDI_CLIENT)
        w = ownForm->GetHostForm();
    CWindow* wFormWindow = w->GetForm();
    if (wFormWindow && wFormWindow->IsForm()) {
        auto* wForm = static_cast<CForm*>(wFormWindow);
        // A window with another host form is accepted only if its top-level window, or the frame
        // for an MDI child, is also the dock's top form. Over any other window the dock floats.
        if (wForm->GetHostForm() != ownForm->GetHostForm()) {
            CForm* host = wForm->GetHostForm();
            CWindow* top = host && host->IsMdiChild() ? host->GetMdiFrame() : host;
            if (!top || top != GetTopForm()) {
                floatHere();
                return;
            }
        }
        // Over the bare form of a form dock the search begins at its first child, since the climb
        // goes only upwards and would miss it.
        if (w == wForm && wForm->IsFormDock() && wForm->GetFirstCreated())
            w = wForm->GetFirstCreated();
    }
    bool overSelf = false;
    for (CWindow* W = w; W; W = W->GetParent()) {
        // A dock can't be placed inside itself or its own descendants, so the climb ends here and
        // the code after the loop settles the case.
        if (W == this || W->IsSelfOrDescendantOf(this)) {
            overSelf = true;
            break;
        }
        if (W->GetLayoutValue() != 0) {
            // The order settles the corners: where the strips of the top (1) and left (3) edges
            // overlap and both are allowed, the top wins.
            for (uint32_t a = 1; a <= 4; ++a) {
                if (CanDockAt(W, a)) {
                    m_dropTarget = W;
                    m_dropAlignment = static_cast<uint8_t>(a);
                    ComputeOutline(outline, W, a);
                    return;
                }
            }
            // The first shown fill child under the pointer decides which fill place is offered:
            // code 9 gives 5 and code 10 gives 6. The break keeps further children from being
            // asked if that place is refused.
            for (CWindow* child = W->GetFirstCreated(); child; child = child->GetNextCreated()) {
                if (!child->IsShown())
                    continue;
                const int32_t code = child->GetAlignment();
                if (code != 9 && code != 10)
                    continue;
                if (!DockRectHolds(DockScreenRect(child), m_mouseX, m_mouseY))
                    continue;
                uint32_t candidate = code == 9 ? 5 : 6;
                if (shiftHeld())
                    candidate = swappedFill(candidate);
                // A plain bar with alignment 0 isn't offered a fill place; a dock container is,
                // whatever its alignment.
                if ((GetType() == WindowType::DockContainer || GetAlignment() != 0) && CanDockAt(W, candidate)) {
                    m_dropTarget = W;
                    m_dropAlignment = static_cast<uint8_t>(candidate);
                    ComputeOutline(outline, W, candidate);
                    return;
                }
                break;
            }
            // The free place comes last because it covers the target's whole rectangle and would
            // otherwise hide the edge strips and fill places.
            if (DockRectHolds(DockScreenRect(W), m_mouseX, m_mouseY) && CanDockAt(W, 0)) {
                m_dropTarget = W;
                m_dropAlignment = 0;
                ComputeOutline(outline, W, 0);
                return;
            }
        }
        // The walk ends at the top-level form.
        if (W->IsForm() && !static_cast<CForm*>(W)->IsMdiChild())
            break;
    }
    if (!overSelf) {
        floatHere();
        return;
    }
    // Over itself: a floating dock keeps floating; a docked one would go back to its own place.
    if (IsFloatingContent()) {
        floatHere();
        return;
    }
    // Naming the dock's present parent and code makes a drop here an ordinary DockInto at its own
    // place. Shift still exchanges the two fill codes.
    m_dropTarget = GetParent();
    m_dropAlignment = static_cast<uint8_t>(shiftHeld() ? swappedFill(m_alignContainer) : m_alignContainer);
    ComputeOutline(outline, m_dropTarget, m_dropAlignment);
}

// The tests run from cheap to costly: the target's layout bits, an answer already kept, the
// pointer's position, and last the QueryDock event. The event is therefore fired only for a place
// the pointer is really on.
bool CDockBase::CanDockAt(CWindow* target, uint32_t alignment)
{
    if (!target || target == this || target->GetObjectId() == 0)
        return false;
    // Edges 1 to 4 map to bits 1, 2, 4 and 8, and the free place to 64. Both fill codes test 48,
    // so either of its two bits allows either fill place.
    const uint32_t bit = alignment == 0 ? 64 : alignment >= 5 ? 48 : 1u << (alignment - 1);
    if ((static_cast<uint32_t>(target->GetLayoutValue()) & bit) == 0)
        return false;
    const QueryList* listed = nullptr;
    // elementAddress counts from 0, unlike removeAt and insertAt, which count from 1 on the same
    // list.
    for (uint32_t i = 0; i < m_queryList.count(); ++i) {
        const QueryList* entry = m_queryList.elementAddress(i);
        if (entry->target == target && entry->alignment == alignment)
            listed = entry;
    }
    // A kept refusal ends the test at once. A kept consent still has to pass the pointer test
    // below, since the pointer has moved since it was given.
    if (listed && listed->answer == 0)
        return false;
    Rect zone = DockScreenRect(target);
    const Rect client = DockScreenClientRect(target);
    switch (alignment) {
    // Each edge strip reaches from the target's outer edge to 7 pixels inside its client area:
    // with the client top at 100, the top strip ends at 107. A border or caption thus belongs to
    // the strip too.
    case 1:
        zone.bottom = client.top + kHotZone;
        break;
    case 2:
        zone.top = client.bottom - kHotZone;
        break;
    case 3:
        zone.right = client.left + kHotZone;
        break;
    case 4:
        zone.left = client.right - kHotZone;
        break;
    case 5:
    case 6:
        ComputeOutline(zone, target, alignment);
        break;
    default:
        break;
    }
    if (!DockRectHolds(zone, m_mouseX, m_mouseY))
        return false;
    if (listed)
        return true;
    // The place the dock already holds needs no consent, so no event is fired for it.
    if (target == GetParent() && alignment == m_alignContainer)
        return true;
    // Each place is asked once per drag; the server's answer is kept until the next press.
    DskParam values[2];
    SetParamObjectId(&values[0], target);
    MakeParamInteger(&values[1], alignment);
    DskParam list{};
    for (uint32_t i = 0; i < 2; ++i)
        MakeParamListElement(&list, i, &values[i]);
    list.body.list.count = 2;
    DskParam answer{};
    // The answer starts as true, so a handler that leaves it alone permits the docking. Only a
    // boolean false refuses; a value of another format counts as consent.
    MakeParamBoolean(&answer, true, DSK_MODE_INOUT);
    FireEvent(EventNumber::QueryDock, &list, &answer);
    const bool allowed = !(answer.header.format == DSK_FMT_BOOLEAN && answer.body.boolean == 0);
    m_queryList.insertAt(QueryList{target, alignment, static_cast<uint8_t>(allowed ? 1 : 0)}, m_queryList.count() + 1);
    return allowed;
}

// The outline starts at the pointer less the grab offset, and each kind of place then sets its
// size and, for edges and fills, its position. CalcDockSize works on the client area, so the frame
// is taken off a given extent before the call and added to the result after it. CanDockAt also
// calls this for its fill zone, so the function must not change the drag's state.
void CDockBase::ComputeOutline(Rect& r, CWindow* target, uint32_t alignment)
{
    r.left = m_mouseX - m_grabX;
    r.top = m_mouseY - m_grabY;
    int32_t width = GetClientWidth();
    int32_t height = GetClientHeight();
    if (!target) {
        bool horizontal = IsHorizontal();
        int32_t w = 0;
        int32_t h = 0;
        // Shift asks for the other shape. A docked horizontal dock is measured as one column with
        // height 32767, and a vertical one as one row with width 32767. A floating horizontal dock
        // becomes a row if its width is already the one its height calls for; otherwise it becomes
        // a column.
        if (shiftHeld()) {
            int32_t forHeight = 0;
            int32_t currentHeight = GetClientHeight();
            if (horizontal && IsFloatingContent())
                CalcDockSize(forHeight, currentHeight, true, -1);
            if (!horizontal || (IsFloatingContent() && forHeight == GetClientWidth())) {
                w = kRowExtent;
                horizontal = true;
            } else {
                h = kRowExtent;
                horizontal = false;
            }
        }
        CalcDockSize(w, h, horizontal, -1);
        width = w;
        height = h;
    } else if (alignment == 0) {
        int32_t w = 0;
        int32_t h = 0;
        bool horizontal = true;
        // Inside a dock container the bar follows the container's direction, and the container's
        // client extent is the space it's measured against.
        if (target->GetType() == WindowType::DockContainer) {
            horizontal = target->AsDock()->IsHorizontal();
            if (horizontal)
                w = target->GetClientWidth();
            else
                h = target->GetClientHeight();
        }
        CalcDockSize(w, h, horizontal, 0);
        width = w + GetExtraWidth(horizontal);
        height = h + GetExtraHeight(horizontal);
    } else {
        const Rect client = DockScreenClientRect(target);
        switch (alignment) {
        case 1:
        case 2: {
            width = client.right - client.left;
            // The dock spans the whole client width, so only the width left after its own frame is
            // open to the bars. Their height then follows, and the frame's height is added back.
            int32_t w = std::max(0, width - GetExtraWidth(true));
            int32_t h = 0;
            CalcDockSize(w, h, true, static_cast<int32_t>(alignment));
            height = h + GetExtraHeight(true);
            r.left = client.left;
            r.top = alignment == 1 ? client.top - 1 : client.bottom - 1 - height;
            break;
        }
        case 3:
        case 4: {
            // A side dock fits between the shown top and bottom children. With a client from 100
            // to 500, a top child ending at 130 and a bottom child starting at 470, the height is
            // 470 - 130 = 340.
            int32_t top = client.top;
            int32_t bottom = client.bottom;
            for (CWindow* child = target->GetFirstCreated(); child; child = child->GetNextCreated()) {
                if (!child->IsShown())
                    continue;
                const int32_t code = child->GetAlignment();
                // Child positions include the scrolled-off part, so the scroll offset is
                // subtracted on the way to screen coordinates.
                const int32_t childTop = client.top + child->GetTop() - target->GetClientScroll(1);
                if (code == 1)
                    top = std::max(top, childTop + child->GetHeightField());
                else if (code == 2)
                    bottom = std::min(bottom, childTop);
            }
            height = bottom - top;
            int32_t w = 0;
            int32_t h = std::max(0, height - GetExtraHeight(false));
            CalcDockSize(w, h, false, static_cast<int32_t>(alignment));
            width = w + GetExtraWidth(false);
            r.top = top;
            r.left = alignment == 3 ? client.left - 1 : client.right - 1 - width;
            break;
        }
        default: {
            Rect free{};
            target->GetFreeClientRect(free);
            // The free rectangle is relative to the client area and has to be moved to the screen
            // before it's compared with the pointer.
            OffsetRect(free, client.left, client.top);
            uint32_t others = 0;
            for (CWindow* child = target->GetFirstCreated(); child; child = child->GetNextCreated()) {
                const int32_t code = child->GetAlignment();
                if (child != this && child->IsShown() && (code == 9 || code == 10))
                    ++others;
            }
            const bool stacked = alignment == 5;
            const int32_t extent = stacked ? free.bottom - free.top : free.right - free.left;
            const int32_t own = stacked ? m_height : m_width;
            int32_t share = own;
            // A dock already in this fill direction keeps its size. A newcomer gets an equal
            // share, but no more than its own size: with extent 300 and two others the share is
            // 300 / 3 = 100, and a dock 80 wide stays at 80. The dock isn't among the others, so
            // the divisor is at least 1.
            if (!(target == GetParent() && GetAlignment() == (stacked ? 9 : 10)))
                share = extent < 1 ? (stacked ? extent : own) : std::min(extent / static_cast<int32_t>(1 + others), own);
            if (stacked) {
                r.left = free.left;
                width = free.right - free.left;
                height = share;
            } else {
                r.top = free.top;
                height = free.bottom - free.top;
                width = share;
            }
            break;
        }
        }
    }
    r.right = r.left + width;
    r.bottom = r.top + height;
    if (!target) {
        // The floating window's frame around the dock.
        const uint32_t style = kFloatingStyleBits | (m_floatingStyle == 1 ? kFloatingSystemMenu : 0);
        AdjustRectForStyle(r, style, false, kFloatingExStyle);
    }
    // The new shape may be smaller than the grab offset and leave the pointer outside, so the
    // outline is shifted back to it. For an outline from 150 to 250 and a pointer at 300, the
    // shift is 300 - 250 + 50 = 100, which centres it at 250 to 350. A pointer before the left or
    // top edge gets that edge instead. Edge places are exempt, since their position is fixed by
    // the target.
    if (!target || alignment == 0 || alignment == 5 || alignment == 6) {
        const int32_t w = r.right - r.left;
        const int32_t h = r.bottom - r.top;
        if (m_mouseX >= r.right)
            OffsetRect(r, m_mouseX - r.right + w / 2, 0);
        else if (m_mouseX < r.left)
            OffsetRect(r, m_mouseX - r.left, 0);
        if (m_mouseY >= r.bottom)
            OffsetRect(r, 0, m_mouseY - r.bottom + h / 2);
        else if (m_mouseY < r.top)
            OffsetRect(r, 0, m_mouseY - r.top);
    }
}

// The dragged edges follow the pointer, then the client size is fitted to the bars and the frame
// put back around it. Clearing the drop target sends Drop to its floating branch, which applies
// the outline.
void CDockBase::CalcSizingRect(Rect& r)
{
    m_dropTarget = nullptr;
    CForm* form = GetFloatingForm();
    if (!form)
        return;
    const Rect f = DockScreenRect(form);
    // The frame is the form's outer size less its client size; it's taken off before CalcDockSize
    // and added again after.
    const int32_t fw = form->GetWidthField() - form->GetClientWidth();
    const int32_t fh = form->GetHeightField() - form->GetClientHeight();
    r = f;
    const uint32_t c = m_hitCode;
    if (c == 10 || c == 13 || c == 16)
        r.left = m_mouseX;
    if (c == 11 || c == 14 || c == 17)
        r.right = m_mouseX;
    if (c == 12 || c == 13 || c == 14)
        r.top = m_mouseY;
    if (c == 15 || c == 16 || c == 17)
        r.bottom = m_mouseY;
    // Fill containers take any size, so their rectangle stays just as drawn.
    if (m_alignContainer == 5 || m_alignContainer == 6)
        return;
    // A bar drawn taller grows narrower, and the other way round.
    if (c == 12)
        r.right += r.top - f.top;
    if (c == 15)
        r.right += f.bottom - r.bottom;
    int32_t w = std::max(0, r.right - r.left - fw);
    int32_t h = std::max(0, r.bottom - r.top - fh);
    CalcDockSize(w, h, true, -1);
    const int32_t width = w + fw;
    const int32_t height = h + fh;
    // The fitted size can differ from the drawn one, so the edge opposite the dragged one is held
    // still. Dragging the left edge keeps the right one, and dragging the top keeps the bottom.
    const bool keepRight = c == 10 || c == 16 || c == 13;
    const bool keepBottom = c == 13 || c == 12 || c == 14;
    const int32_t left = keepRight ? r.right - width : r.left;
    const int32_t top = keepBottom ? r.bottom - height : r.top;
    r = Rect{left, top, left + width, top + height};
}

// The branches follow the same order as DragTo, so the release carries out what the last outline
// showed. The hit code, target and outline must stay intact until the chosen branch is done, which
// is why they are reset only afterwards.
void CDockBase::Drop(int32_t x, int32_t y)
{
    m_mouseX = x;
    m_mouseY = y;
    // While this is set, OnCaptureChanged doesn't cancel the drag if the capture goes away during
    // the moves below.
    m_releasing = true;
    const bool dragged = m_dragging;
    m_tracking = false;
    if (dragged) {
        // The outline goes before the windows move: the forms it was drawn over may change or go.
        HideDragRectangle();
        CForm* floating = GetFloatingForm();
        if (!floating && m_resizeBarActive && (m_hitCode == DOCK_HIT_RIGHT_BAR || m_hitCode == DOCK_HIT_BOTTOM_BAR)) {
            EndResizeBarDrag();
        } else if (m_dropTarget) {
            // Docking a dock into itself or one of its descendants would make a loop of parents,
            // so such a target is passed over.
            if (m_dropTarget != this && !m_dropTarget->IsSelfOrDescendantOf(this))
                DockInto(m_dropTarget, m_dropAlignment);
        } else if (floating) {
            const int32_t width = floating->GetWidthField();
            const int32_t height = floating->GetHeightField();
            floating->SetWindowPos(m_outline.left, m_outline.top, m_outline.right - m_outline.left,
                                   m_outline.bottom - m_outline.top, 0, 0);
            RealignContainer();
            // Moving the floating window alone isn't a resize; the event is raised only if the
            // width or height really changed.
            if (width != floating->GetWidthField() || height != floating->GetHeightField())
                RaiseUserResize();
            BringFormToFront(GetTopForm());
        } else {
            Float(true);
            BringFormToFront(GetTopForm());
        }
    }
    m_dragging = false;
    m_hitCode = DOCK_HIT_BODY;
    m_dropTarget = nullptr;
    if (GetTrackingWindow() == this)
        ClearTrackingWindow();
    m_releasing = false;
    // The form the outline crossed is painted anew, so that no part of the outline stays on it.
    if (dragged) {
        if (CWindow* top = GetTopForm())
            CWindow::InvalidateRect(top, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME,
                                    Rect{0, 0, top->GetWidthField(), top->GetHeightField()});
    }
}

// Only the far edge moves, so its shift is the change in size: an outline ending at 320 against an
// outer right of 300 turns a width of 120 into 140.
void CDockBase::EndResizeBarDrag()
{
    const bool right = m_hitCode == DOCK_HIT_RIGHT_BAR;
    const Rect outer = DockScreenRect(this);
    int32_t width = m_width;
    int32_t height = m_height;
    if (right)
        width += m_outline.right - outer.right;
    else
        height += m_outline.bottom - outer.bottom;
    CWindow* parent = GetParent();
    // Only the neighbours that touch the dragged edge give way: the others keep their places.
    const auto mark = [&](bool on) {
        if (!parent)
            return;
        for (CWindow* s = parent->GetFirstCreated(); s; s = s->GetNextCreated()) {
            // The test uses the dock's old size, so the marks have to be set before SetWindowPos
            // changes it.
            const bool touches = right ? s->GetLeft() == m_left + m_width : s->GetTop() == m_top + m_height;
            if (s == this || !touches)
                s->SetSizingByProperty(on);
        }
    };
    mark(true);
    m_userResizing = true;
    // The outline can end before the dock starts, so a negative size is raised to 0.
    SetWindowPos(m_left, m_top, std::max(0, width), std::max(0, height), SWP_NOMOVE, 0);
    RealignContainer();
    m_userResizing = false;
    if (parent) {
        // All the siblings are unmarked without the touch test: the dock's edge has moved, and the
        // same test could now pick other windows and leave marks behind.
        for (CWindow* s = parent->GetFirstCreated(); s; s = s->GetNextCreated())
            s->SetSizingByProperty(false);
    }
    RaiseUserResize();
}

// Nothing is raised while the dock or its form is loading, or for a form with the no-events mark.
// Otherwise the event is posted as deferred, not raised within the resize.
void CDockBase::RaiseUserResize()
{
    CForm* form = GetDockForm();
    if (m_loading || (form && (form->IsLoadingControls() || form->HasNoEventsMark())))
        return;
    PostDeferredEvent(EventNumber::UserResize);
}

// No window has moved during the drag, so taking the outline away and clearing the state is enough
// to undo it. The dropped target pointer can't outlive the drag.
void CDockBase::CancelDrag()
{
    if (m_dragging)
        HideDragRectangle();
    m_dragging = false;
    m_tracking = false;
    m_hitCode = DOCK_HIT_BODY;
    m_buttonPressed = false;
    m_dropTarget = nullptr;
}

// True means that the key was used by the drag. The message kind is ignored, so pressing and
// letting go of Control or Shift both work out the target again.
bool CDockBase::OnTrackingKey(uint32_t message, uint64_t key)
{
    (void)message;
    if (!m_dragging)
        return false;
    if (key == kKeyEscape) {
        ClearTrackingWindow();
        return true;
    }
    if (key != kKeyControl && key != kKeyShift)
        return false;
    // Sizing by a resize bar or a floating border doesn't look for a target, so Control and Shift
    // have nothing to change there.
    const bool resizeBar = !IsFloatingContent() && m_resizeBarActive &&
                           (m_hitCode == DOCK_HIT_RIGHT_BAR || m_hitCode == DOCK_HIT_BOTTOM_BAR);
    if (resizeBar || (IsFloatingContent() && isBorderHit(m_hitCode)))
        return false;
    Rect outline{};
    // The search uses the last pointer position kept by DragTo, so the outline changes without the
    // mouse moving.
    FindDropTarget(outline);
    if (!sameRect(outline, m_outline)) {
        m_outline = outline;
        ShowOutline(outline, m_dropTarget != nullptr);
    }
    return true;
}

int64_t CDockBase::OnCaptureChanged()
{
    // The release that ends the drag takes the capture away too: only a loss without one cancels.
    const bool releaseInHandling = m_pApplication && m_pApplication->FindMessage(WM_LBUTTONUP, this) != 0;
    // Two signs mark a normal release: the flag set by OnMouseMessage and Drop, and a button-up
    // message found for this dock. Either one keeps the drag alive for Drop. CancelTracking runs
    // in both cases.
    if ((m_dragging || m_tracking) && !m_releasing && !releaseInHandling)
        CancelDrag();
    CancelTracking();
    return 0;
}
