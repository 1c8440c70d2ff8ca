// The docking moves: a bar or a container moved into another window (an edge, a container, the fill
// space), a dock floated into a form of its own, method 41, and the share of the fill space. The
// application's realignment is held while the windows move, so that each form is laid out once after.
#include <algorithm>

#include "DockGeometry.h"
#include "applic/CApplication.h"
#include "applic/CBaseObject.h"
#include "applic/ProgramLog.h"
#include "vomos/VomLog.h"
#include "applic/RequestValues.h"
#include "dock/CDockBar.h"
#include "dock/CDockContainer.h"
#include "form/CFormDock.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/SystemValues.h"
#include "general/protocol/Events.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "skins/CSkinForm.h"
#include "skins/CSkinWindowImage.h"
#include "vomutil/DskParam.h"

namespace {

// Distance from the start of the fill space within which a dropped bar is put at -1: at 29 it goes
// before the others, at 30 it keeps its place.
constexpr int32_t kBeforeFillWindows = 30;
constexpr uint32_t kRequestDestroyWindow = 4;
constexpr int32_t kPlainFrameSides = 8;
constexpr int32_t kCaptionMetric = 4;
constexpr int32_t kPlainFrameTop = 5;

// Two numberings meet in this code. A window's alignment 9 or 10 means fill, and corresponds to
// the container codes 5 and 6. Code 5 stacks the fill windows and shares out the height; code 6
// sets them side by side and shares out the width.
bool isFill(CWindow* window)
{
    const int32_t code = window->GetAlignment();
    return code == 9 || code == 10;
}

// The first fill window among the target's children decides the fill code; 0 without one.
uint32_t fillCodeOf(CWindow* target)
{
    for (CWindow* child = target->GetFirstCreated(); child; child = child->GetNextCreated()) {
        const int32_t code = child->GetAlignment();
        if (code == 9)
            return 5;
        if (code == 10)
            return 6;
    }
    return 0;
}

// Turns every fill child of the target to the fill code, carrying each share across.
void turnFillChildren(CWindow* target, uint32_t code)
{
    for (CWindow* child = target->GetFirstCreated(); child; child = child->GetNextCreated()) {
        // The old alignment is read before SetAlignment replaces it, because it tells which ratio
        // holds the share. A window going from 9 to 10 with a height ratio of 0.4 gets a width
        // ratio of 0.4.
        const int32_t was = child->GetAlignment();
        if (was != 9 && was != 10)
            continue;
        child->SetAlignment(code == 5 ? 9 : 10);
        if (code == 6 && was == 9)
            child->SetWidthRatio(child->GetHeightRatio());
        else if (code == 5 && was == 10)
            child->SetHeightRatio(child->GetWidthRatio());
    }
}

uint32_t childCount(CWindow* window)
{
    uint32_t count = 0;
    for (CWindow* child = window->GetFirstCreated(); child; child = child->GetNextCreated())
        ++count;
    return count;
}

// The outline's top-left corner in the target's client coordinates.
Java::Point intoClient(CWindow* target, const Rect& outline)
{
    // The target's scroll offset is added because child positions count from the scrolled origin.
    // With the outline at 500, the client area at 420 and a scroll of 10, the child goes to 90.
    const Rect client = DockScreenClientRect(target);
    return Java::Point{outline.left - client.left + target->GetClientScroll(0),
                       outline.top - client.top + target->GetClientScroll(1)};
}

} // namespace

void CDockBase::StoreAlignContainer(uint8_t code)
{
    m_alignContainer = code;
    NotifyPropertyChangeInteger(DockProperty::AlignContainer, code);
}

CWindow* CDockBase::FindHomeContainer()
{
    // The container is kept as an id and looked up anew at each use, so one that has been deleted
    // gives null instead of a stale pointer. One that is being destroyed counts as gone too.
    if (m_homeContainerId == 0 || !m_pApplication)
        return nullptr;
    CBaseObject* object = m_pApplication->FindObject(m_homeContainerId);
    if (!object || object->GetObjectKind() != OBJECT_KIND_WINDOW)
        return nullptr;
    auto* window = static_cast<CWindow*>(static_cast<CWindowBase*>(object));
    return window->IsDestroying() ? nullptr : window;
}

// Gives this dock its share of the target's fill space and scales the other visible fill windows
// to match. Two things must hold at the call: m_alignContainer is already the new code, since it
// picks the direction, and SetParent has not run yet, since the old parent tells whether the dock
// is a newcomer.
void CDockBase::SpreadFillRatios(CWindow* target, int32_t width, int32_t height)
{
    const bool sideBySide = m_alignContainer == 6;
    Rect free{};
    target->GetFreeClientRect(free);
    const int32_t extent = sideBySide ? free.right - free.left : free.bottom - free.top;
    CWindow* others[200];
    uint32_t n = 0;
    for (CWindow* child = target->GetFirstCreated(); child && n < 200; child = child->GetNextCreated()) {
        if (child != this && child->IsVisible() && isFill(child))
            others[n++] = child;
    }
    const int32_t own = sideBySide ? width : height;
    const double ratio = n == 0 || extent <= 0 ? 1.0 : static_cast<double>(own) / extent;
    if (sideBySide)
        SetWidthRatio(ratio);
    else
        SetHeightRatio(ratio);
    if (n == 0 || extent <= 0)
        return;
    // A newcomer takes its extent from the others, while a dock already in the target leaves them
    // their old shares. With an extent of 400, a newcomer of 100 gets 0.25, and the others divide
    // the remaining 300.
    const int32_t left = GetParent() != target ? extent - own : extent;
    double given = ratio;
    for (uint32_t k = 0; k < n; ++k) {
        CWindow* other = others[k];
        double share = 0;
        // The last window gets the remainder instead of its scaled share, which absorbs the
        // rounding to whole pixels. In the example above, two windows of 0.5 each become 150 / 400
        // = 0.375 and 1 - 0.625 = 0.375.
        if (k + 1 == n) {
            share = 1.0 - given;
            if (share < 0)
                share = -share;
        } else {
            const double old = sideBySide ? other->GetWidthRatio() : other->GetHeightRatio();
            share = static_cast<double>(static_cast<int64_t>(left * old)) / extent;
        }
        given += share;
        if (sideBySide)
            other->SetWidthRatio(share);
        else
            other->SetHeightRatio(share);
    }
}

// Common end of both DockInto methods. Layout has to be allowed again before the forms are
// realigned. The caller must have fetched fromForm before SetParent, because GetDockForm gives the
// new form afterwards. The event comes last, so its handler finds the windows in their final
// places.
void CDockBase::FinishDockingMove(CForm* fromForm)
{
    if (m_pApplication)
        m_pApplication->SetLayoutAllowed(true);
    if (CForm* form = GetDockForm())
        form->Realign();
    if (fromForm && fromForm != GetDockForm()) {
        fromForm->Realign();
        // The floating form the dock came from holds nothing now.
        if (fromForm->IsFormDock())
            static_cast<CFormDock*>(fromForm)->CloseWhenEmpty();
    }
    SetSizingByProperty(false);
    FireEvent(EventNumber::Docked);
}

void CDockBar::DockInto(CWindow* target, int32_t alignment)
{
    if (!target || !m_pApplication)
        return;
    // Direction and form are noted before the move, since both can change with the parent and are
    // compared afterwards.
    const bool wasHorizontal = IsHorizontal();
    CForm* fromForm = GetDockForm();
    uint32_t a = static_cast<uint32_t>(alignment);
    // A fill request takes the direction of the fill windows already in the target, so that they
    // all share one axis; Shift turns them and the bar to the other one. If the target has no fill
    // window, the bar falls back to its own stored code.
    if (a == 5 || a == 6) {
        const uint32_t fill = fillCodeOf(target);
        if (fill == 0) {
            a = m_alignContainer;
        } else {
            a = fill;
            if ((GetShiftState() & SHIFT_STATE_SHIFT) != 0) {
                a = a == 5 ? 6 : 5;
                turnFillChildren(target, a);
            }
        }
    }
    m_pApplication->SetLayoutAllowed(false);
    if (target->GetType() != WindowType::DockContainer && m_alignContainer == 0 && a != 0) {
        // A bar without an edge of its own needs a container on the target's edge.
        CWindow* parent = GetParent();
        CWindow* home = FindHomeContainer();
        CWindow* examined = home ? home : parent;
        // The bar's own parent can move along with it if the bar is its single child, as nothing
        // else is dragged with it. Another container has to be empty and hidden, so that it is not
        // in use elsewhere.
        const auto fits = [&](CWindow* c) {
            if (!c || c->GetType() != WindowType::DockContainer)
                return false;
            if (c == parent)
                return childCount(c) == 1;
            return childCount(c) == 0 && !c->IsVisible();
        };
        CWindow* chosen = fits(examined) ? examined : nullptr;
        if (!chosen && parent && parent->GetType() == WindowType::DockContainer && childCount(parent) == 1)
            chosen = parent;
        if (!chosen) {
            const bool clone = examined && examined->GetType() == WindowType::DockContainer;
            CWindow* asker = clone ? examined : static_cast<CWindow*>(this);
            // The container is made by whoever handles this event, not here, and no result comes
            // back. It is therefore searched for among the asker's children, recognised by being
            // hidden and without children.
            m_pApplication->SendEvent(asker, 0, nullptr, nullptr, clone ? "_createClone" : "_createContainer");
            for (CWindow* child = asker->GetFirstCreated(); child; child = child->GetNextCreated()) {
                if (child->GetType() == WindowType::DockContainer && !child->GetFirstCreated() && !child->IsVisible()) {
                    chosen = child;
                    break;
                }
            }
            if (!chosen) {
                ProgramLog().info("Cloned DockContainer not found on the form.");
                // This exit does not reach FinishDockingMove, so the hold on layout has to be
                // lifted here; otherwise the application would stay without realignment.
                m_pApplication->SetLayoutAllowed(true);
                return;
            }
            auto* made = static_cast<CDockContainer*>(chosen);
            // The mark makes OnChildDestroyed remove the container, rather than hide it, once its
            // last visible child is gone.
            made->SetCreatedForDocking(true);
            made->SetHomeContainerId(target->GetObjectId());
        }
        auto* container = static_cast<CDockContainer*>(chosen);
        container->StoreAlignContainer(static_cast<uint8_t>(a));
        if (container->GetParent() != target)
            container->SetParent(target, true, false);
        const Java::Point at = intoClient(target, m_outline);
        container->SetWindowPos(at.x, at.y, m_outline.right - m_outline.left, m_outline.bottom - m_outline.top,
                                SWP_FRAMECHANGED, 0);
        // From here on the bar docks into the container, so its position is computed again below,
        // relative to the container's client area.
        target = container;
    } else if (target->GetType() == WindowType::DockContainer || m_alignContainer != 0) {
        StoreAlignContainer(static_cast<uint8_t>(a));
    }
    Java::Point at = intoClient(target, m_outline);
    int32_t width = m_outline.right - m_outline.left;
    int32_t height = m_outline.bottom - m_outline.top;
    // At the start of the fill space the bar goes before the other fill windows.
    if (m_alignContainer == 6 && at.x < kBeforeFillWindows)
        at.x = -1;
    if (m_alignContainer == 5 && at.y < kBeforeFillWindows)
        at.y = -1;
    SetVisible(false);
    if (m_alignContainer == 5 || m_alignContainer == 6)
        SpreadFillRatios(target, width, height);
    SetParent(target, true, false);
    const bool horizontal = IsHorizontal();
    // A bar without an edge is sized by its contents instead of the outline. This waits until
    // after SetParent, as the new parent can change the direction. Both sizes start at 0, so
    // neither is taken as given, and the frame is added afterwards.
    if (m_alignContainer == 0 && m_alignChildren != 3) {
        int32_t w = 0;
        int32_t h = 0;
        CalcDockSize(w, h, horizontal, -1);
        width = w + GetExtraWidth(horizontal);
        height = h + GetExtraHeight(horizontal);
    }
    SetSizingByProperty(true);
    SetWindowPos(at.x, at.y, width, height, SWP_FRAMECHANGED, 0);
    if (horizontal != wasHorizontal)
        RelayoutChildDocks();
    SetVisible(true);
    // A container that was reused or just made is still hidden at this point and is shown once the
    // bar is in it.
    if (!target->IsVisible())
        target->SetVisible(true);
    if (target->GetObjectId() != 0 && !target->IsDestroying() && !target->IsFormUnloading())
        target->NotifyPropertyChangeBoolean(WindowProperty::Visible, 1);
    FinishDockingMove(fromForm);
}

void CDockContainer::DockInto(CWindow* target, int32_t alignment)
{
    if (!target || !m_pApplication)
        return;
    const Java::Point at = intoClient(target, m_outline);
    const int32_t width = m_outline.right - m_outline.left;
    const int32_t height = m_outline.bottom - m_outline.top;
    const bool wasHorizontal = IsHorizontal();
    CForm* fromForm = GetDockForm();
    CForm* floating = GetFloatingForm();
    // The bars keep their sequence across the move.
    while (m_barOrder.count() > 0)
        m_barOrder.removeAt(m_barOrder.count());
    // The order is collected in the old direction, before the parent and the direction change, and
    // is dropped again at the end of the move.
    CollectChildBars(m_barOrder, wasHorizontal);
    uint32_t a = static_cast<uint32_t>(alignment);
    if (a == 5 || a == 6) {
        // Unlike a bar, a container keeps the requested fill code when the target has no fill
        // window yet, and so becomes the first one.
        if (const uint32_t fill = fillCodeOf(target); fill != 0) {
            a = fill;
            if ((GetShiftState() & SHIFT_STATE_SHIFT) != 0) {
                a = a == 5 ? 6 : 5;
                turnFillChildren(target, a);
            }
        }
    }
    // The field is set directly because SpreadFillRatios reads it before the move; the
    // notification that StoreAlignContainer would send at once follows after SetParent.
    m_alignContainer = static_cast<uint8_t>(a);
    m_pApplication->SetLayoutAllowed(false);
    SetSizingByProperty(true);
    if (floating)
        floating->SetVisible(false);
    if (a == 5 || a == 6)
        SpreadFillRatios(target, width, height);
    SetVisible(false);
    SetParent(target, true, false);
    NotifyPropertyChangeInteger(DockProperty::AlignContainer, static_cast<int32_t>(a));
    SetWindowPos(at.x, at.y, width, height, SWP_FRAMECHANGED, 0);
    if (IsHorizontal() != wasHorizontal)
        RelayoutChildDocks();
    SetVisible(true);
    m_hitCode = DOCK_HIT_BODY;
    FinishDockingMove(fromForm);
    while (m_barOrder.count() > 0)
        m_barOrder.removeAt(m_barOrder.count());
}

void CDockContainer::OnChildDestroyed(CWindow* child)
{
    CForm* form = GetDockForm();
    if (m_destroying || IsFormUnloading() || (form && form->GetPainterState() != PAINTER_NONE))
        return;
    // The child being destroyed can still be in the list, so it is skipped. Another visible child
    // means the container stays and at most closes the gap, which waits while a drag is under way.
    for (CWindow* c = GetFirstCreated(); c; c = c->GetNextCreated()) {
        if (c != child && c->IsVisible()) {
            if (!m_dragging)
                RealignContainer();
            return;
        }
    }
    if (m_createdForDocking) {
        if (m_pApplication)
            m_pApplication->SendRequest(kRequestDestroyWindow, 0, this, nullptr, nullptr, nullptr, nullptr, true);
        // A floating container goes together with its form. This object may be gone after either
        // call, so the method returns without touching a member.
        if (CForm* floating = GetFloatingForm())
            floating->Destroy();
        else
            Delete(false);
        return;
    }
    // A container not made for docking is hidden and kept, and DockInto can pick it up again later
    // as an empty, hidden home container. If it floats, it first moves to the host form, so that
    // it no longer hangs on the floating one.
    SetVisible(false);
    if (CWindow* parent = GetParent())
        parent->RealignContainer();
    if (CForm* floating = GetFloatingForm()) {
        if (CWindow* top = floating->GetHostForm())
            SetParent(top, true, false);
    }
    NotifyPropertyChangeBoolean(WindowProperty::Visible, 0);
}

// Moves the dock into a new floating form at m_outline, which the caller has to set beforehand.
void CDockBase::Float(bool raiseEvent)
{
    CForm* fromForm = GetDockForm();
    CWindow* oldParent = GetParent();
    auto* floating = new CFormDock(m_pApplication);
    if (!floating)
        return;
    if (!floating->OnFloatingWindow(fromForm, m_outline, this)) {
        // Once its window exists, the form is taken down through Destroy; before that, there is
        // just the object to delete.
        if (floating->IsCreated())
            floating->Destroy();
        else
            delete floating;
    }
    if (fromForm)
        fromForm->Realign();
    if (oldParent)
        oldParent->Invalidate();
    if (raiseEvent)
        FireEvent(EventNumber::Floated);
}

uint32_t CDockBase::FloatByMethod(DskParam* in)
{
    int32_t values[4] = {};
    // All four values are read before anything changes, so a bad parameter returns its error with
    // the dock still as it was.
    for (uint32_t i = 0; i < 4; ++i) {
        if (const VRESULT read = CommandInteger(in, i, &values[i]); read != VR_OK)
            return read;
    }
    const CForm* form = GetDockForm();
    CSkinForm* skin = form ? form->GetFormSkin() : nullptr;
    int32_t width = values[2];
    int32_t height = values[3];
    // A height of 0 asks for the height the contents need at the given width. Without a skin, a
    // width of 208 leaves 200 inside the frame; if the contents need 30 there and the caption is
    // 23 high, the form becomes 30 + 23 + 5 = 58 high.
    if (height == 0) {
        const int32_t sides = skin ? skin->m_frame.GetLeftWidth() + skin->m_frame.GetRightWidth() : kPlainFrameSides;
        int32_t w = std::max(0, width - sides);
        int32_t h = 0;
        CalcDockSize(w, h, true, -1);
        width = w + sides;
        height = h + (skin ? skin->m_frame.GetTopHeight() + skin->GetCaptionHeight()
                           : GetSystemMetric(kCaptionMetric) + kPlainFrameTop);
    }
    m_outline = Rect{values[0], values[1], values[0] + width, values[1] + height};
    // A dock that already floats keeps its form, which is just moved and sized; a second one would
    // otherwise be created around it.
    if (CForm* floating = GetFloatingForm()) {
        floating->SetWindowPos(m_outline.left, m_outline.top, width, height, 0, 0);
        RealignContainer();
        return VR_OK;
    }
    // The event is left out because the program itself asked for the floating.
    Float(false);
    return VR_OK;
}

uint32_t CDockBase::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    if (method == WindowMethod::Float)
        return FloatByMethod(in);
    return CControl::CallMethod(method, in, out);
}
