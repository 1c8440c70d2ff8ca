// The MDI client window of a frame form: its making, its geometry and painting on the frame, the place of
// a maximised child, its scrolling, and its going.
#include "form/CMdiClient.h"

#include "applic/CApplication.h"
#include "form/CForm.h"
#include "guiObjects/CCanvas.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"

namespace {

constexpr int32_t kLineUp = 0;
constexpr int32_t kLineDown = 1;
constexpr int32_t kPageUp = 2;
constexpr int32_t kPageDown = 3;
constexpr int32_t kThumbTrack = 4;
constexpr int32_t kThumbPosition = 5;
constexpr int32_t kTop = 6;
constexpr int32_t kBottom = 7;
constexpr int32_t kEndScroll = 8;

// CFormMdiFrame::LayoutClient reports scroll positions under the same two numbers, so they have to
// be changed together.
constexpr uint32_t kNoticeHorzPos = 102;
constexpr uint32_t kNoticeVertPos = 103;

} // namespace

// Links the client under its frame but makes no window; CFormMdiFrame::CreateClient calls Create
// afterwards.
CMdiClient::CMdiClient(CApplication* application, CForm* frame)
{
    m_pApplication = application;
    SetName("MdiClient");
    Unlink();
    if (frame)
        SetParent(frame, false);
    m_eventMask = 0;
}

CMdiClient::~CMdiClient()
{
    // Children that outlive the client (waiting for their deferred deletion) keep no link to it.
    while (CWindow* child = GetTopChild())
        child->SetParent(nullptr, false);
    CWindow* parent = GetParent();
    if (parent && parent->IsForm()) {
        CForm* frame = static_cast<CForm*>(parent);
        // The frame's pointer is cleared only while it still names this client. A client that was
        // unlinked beforehand, as after a failed Create, has no parent here and leaves the frame
        // alone.
        if (frame->GetMdiClient() == this)
            frame->SetMdiClient(nullptr);
    }
    if (m_pApplication)
        m_pApplication->UnregisterObject(this);
}

uint32_t CMdiClient::GetType() const
{
    return WINDOW_TYPE_MDI_CLIENT;
}

// Works out the new position from the scroll code, keeps it between 0 and the bar's maximum, moves
// the bar, tells the frame and then shifts the children. From position 40 with a small change of
// 20, three lines up give -20, held at 0, and the content moves back by 40. The count applies to
// line steps, not to pages.
int64_t CMdiClient::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    CWindowScrollBar* record = GetScrollBar(bar);
    if (!record || (bar != 0 && bar != 1))
        return 0;
    const int32_t old = record->m_pos;
    int32_t next = old;
    switch (code) {
    case kLineUp:
        next = old - record->m_smallChange * count;
        break;
    case kLineDown:
        next = old + record->m_smallChange * count;
        break;
    case kPageUp:
        next = old - record->m_largeChange;
        break;
    case kPageDown:
        next = old + record->m_largeChange;
        break;
    case kThumbPosition:
        next = position;
        break;
    case kTop:
        next = 0;
        break;
    case kBottom:
        next = record->m_max;
        break;
    // Tracking the thumb and the end of scrolling leave next at the old position: the content
    // follows when the thumb's final position arrives, not during the drag.
    default:
        break;
    }
    if (code != kBottom && next > record->m_max)
        next = record->m_max;
    if (next < 0)
        next = 0;
    if (next != old && code != kThumbTrack && code != kEndScroll) {
        SetScrollPos(bar, next);
        // The distance is taken from the position the bar really holds after SetScrollPos, so the
        // content moves exactly as far as the bar did.
        const int32_t moved = old - record->m_pos;
        CWindow* frame = GetParent();
        if (frame && moved != 0)
            frame->NotifyPropertyChangeInteger(bar == 0 ? kNoticeHorzPos : kNoticeVertPos, record->m_pos);
        ScrollBy(bar == 0 ? moved : 0, bar == 0 ? 0 : moved);
    }
    // Back at the start, bars that are no longer needed go.
    if (next == 0) {
        // The null rectangle makes the layout reuse the one last requested. This runs for any code
        // that ends at 0, even when nothing moved.
        if (CForm* frame = GetFrame())
            frame->LayoutMdiClient(this, nullptr);
    }
    return 0;
}

CForm* CMdiClient::GetFrame() const
{
    CWindow* parent = GetParent();
    return parent && parent->IsForm() ? static_cast<CForm*>(parent) : nullptr;
}

// Also counts a child that is still on its way to being maximised. Callers that need the finished
// state, such as OnSize, test the window state as well.
CForm* CMdiClient::GetMaximizedChild() const
{
    CForm* frame = GetFrame();
    CForm* child = frame ? frame->GetActiveMdiChild() : nullptr;
    if (!child || !child->IsCreated())
        return nullptr;
    return child->IsMaximizing() || child->GetWindowState() == FORM_STATE_MAXIMISED ? child : nullptr;
}

// The client area is the window's size less the bars marked as shown. At 800 by 600 with a
// vertical bar of 17 it is 783 by 600. LayoutClient calls this when bars change without a move, so
// m_shown must be set before.
void CMdiClient::RecalcGeometry()
{
    CForm* frame = GetFrame();
    int32_t width = GetWidthField() < 0 ? 0 : GetWidthField();
    int32_t height = GetHeightField() < 0 ? 0 : GetHeightField();
    const CWindowScrollBar* horz = GetScrollBar(0);
    const CWindowScrollBar* vert = GetScrollBar(1);
    if (frame && horz && horz->m_shown)
        height -= frame->GetHorzScrollBarHeight();
    if (frame && vert && vert->m_shown)
        width -= frame->GetVertScrollBarWidth();
    SetClientArea(0, 0, width, height);
}

void CMdiClient::OnNcPaint(CCanvas* canvas)
{
    const Rect window{0, 0, GetWidthField(), GetHeightField()};
    if (canvas) {
        PaintNonClient(canvas, window);
        return;
    }
    CCanvas own(this, true);
    PaintNonClient(&own, window);
}

// A maximised child covers the client, so erasing beneath it would be wasted. Otherwise one
// visible minimised child is enough to need the background; failing that, it depends on whether
// part of the client is uncovered.
bool CMdiClient::ErasesBackground()
{
    if (GetMaximizedChild())
        return false;
    for (CWindow* child = GetTopChild(); child; child = child->GetNextLower()) {
        if (child->IsForm() && child->IsVisible() && child->IsCreated() &&
            static_cast<CForm*>(child)->GetWindowState() == FORM_STATE_MINIMISED)
            return true;
    }
    return IsClientUncovered();
}

// The frame paints the client's background, so the area between the children looks like the frame
// itself.
void CMdiClient::EraseBackground(CCanvas* canvas, const Rect& window, const Rect& clip, bool flag)
{
    if (CForm* frame = GetFrame())
        frame->EraseBackground(canvas, window, clip, flag);
}

// Keeps a maximised child fitted to the client when its size changes. One that is still being
// maximised is left alone. The rectangles are compared first, so that a child already in place is
// not moved again.
void CMdiClient::OnSize(uint32_t kind, int32_t width, int32_t height)
{
    (void)width, (void)height;
    CForm* child = GetMaximizedChild();
    if (kind == 1 || !child || child->GetWindowState() != FORM_STATE_MAXIMISED)
        return;
    Rect maximised{};
    child->GetMaximizedRect(maximised);
    Rect now{};
    child->GetRectInParent(now);
    if (now.left != maximised.left || now.top != maximised.top || now.right != maximised.right ||
        now.bottom != maximised.bottom)
        child->SetWindowPos(maximised.left, maximised.top, maximised.right - maximised.left,
                            maximised.bottom - maximised.top, 0, 0);
}

// Without a peer the maximised child is fitted right here, after the base class has stored the new
// size that GetMaximizedRect builds on. With a peer this is left to OnSize.
void CMdiClient::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason)
{
    CWindow::SetWindowPos(x, y, width, height, flags, reason);
    CForm* child = m_pPeer ? nullptr : GetMaximizedChild();
    if (!child)
        return;
    Rect maximised{};
    child->GetMaximizedRect(maximised);
    Rect now{};
    child->GetRectInParent(now);
    if (now.left != maximised.left || now.top != maximised.top || now.right != maximised.right ||
        now.bottom != maximised.bottom)
        child->SetWindowPos(maximised.left, maximised.top, maximised.right - maximised.left,
                            maximised.bottom - maximised.top, 0, 0);
}

// Brings the child that was hit to the front. The point may lie on a control deep inside it, so
// GetForm leads from the hit window to its form, which must belong to this frame and not be the
// active child already.
void CMdiClient::OnParentNotify(uint32_t code, int64_t lParam)
{
    if (code != 513)
        return;
    // The low 16 bits hold x and the next 16 hold y, both signed: 0x000A0014 gives (20, 10), and
    // 0xFFFF in either half gives -1 rather than 65535.
    const Java::Point point{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
    CWindow* hit = FindChildAtPoint(point, nullptr, nullptr);
    CWindow* form = hit ? hit->GetForm() : nullptr;
    CForm* frame = GetFrame();
    if (form && form->IsForm() && frame && static_cast<CForm*>(form)->GetMdiFrame() == frame &&
        frame->GetActiveMdiChild() != form)
        BringFormToFront(form);
}
