// Moving and sizing a form by its self-drawn frame: the press that starts a drag, each drag step (a top-level
// form follows the mouse, an MDI child shows an outline), and the release that ends it with the move
// or resize told to the server.
#include "form/CFormFrame.h"

#include "applic/CApplication.h"
#include "drawkit/GuiEventRecord.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "window/CDeskTopWindow.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Press stores the hit code and the mouse point, and each DragStep turns the distance from that
// point into a new rectangle. A top-level form is placed at once and the origin moves up to the
// mouse; an outlined form stays where it is until EndDrag, so its origin stays at the press.
// m_dragEvent tells EndDrag whether the press became a move or a resize or was a mere click. While
// it is set, CForm::FireEvent holds resize events back, and DeferResize uses the same field to
// mark an MDI child whose resize must wait for its frame.
constexpr uint32_t kMouseMoved = 503;
constexpr int kGoesOn = 1;
constexpr int kConsumed = 2;
constexpr uint32_t kHitCaption = 2;
constexpr uint32_t kHitFirstEdge = 10;
constexpr uint32_t kHitLastEdge = 17;
constexpr uint32_t kEventMove = 11;
constexpr uint32_t kEventResize = 28;
constexpr uint32_t kLeftUp = 0x202;
constexpr uint32_t kOutlineStyle = 6;
constexpr uint32_t kOutlineColour = 0x808080;
constexpr int32_t kOutlineWidth = 3;
constexpr int32_t kMinimumCaptionedWidth = 100;

bool isDragCode(uint32_t code)
{
    return code == kHitCaption || (code >= kHitFirstEdge && code <= kHitLastEdge);
}

} // namespace

void CFormFrame::Press(uint32_t part, int32_t x, int32_t y)
{
    m_dragHitCode = static_cast<uint8_t>(part);
    m_dragOrigin[0] = x;
    m_dragOrigin[1] = y;
}

bool CFormFrame::SetButtonState(uint32_t state)
{
    if (state == m_buttonState)
        return false;
    m_buttonState = state;
    return true;
}

int CFormFrame::DragStep(GuiEventRecord* record, int32_t screenX, int32_t screenY)
{
    CForm& form = m_form;
    const uint32_t code = m_dragHitCode;
    // A maximised form, or a press on any other part, does not drag: the record becomes a plain
    // mouse move and the caller carries on with it.
    if (form.m_maximizing || form.m_windowState == FORM_STATE_MAXIMISED || !isDragCode(code)) {
        if (record)
            record->id = kMouseMoved;
        return kGoesOn;
    }
    // Tracking is taken only when no window has it; EndDrag gives it up only if this form is the
    // one that holds it.
    CWindow* tracking = GetTrackingWindow();
    if (!tracking)
        SetTrackingWindow(&form);
    CWindow* parent = form.GetParent();
    const bool mdiChild = form.IsMdiChild();
    if (mdiChild && parent) {
        // The mouse stays inside the MDI client's client area.
        Java::Point p{screenX, screenY};
        parent->ScreenToClient(p);
        const int32_t cw = parent->GetClientWidth();
        const int32_t ch = parent->GetClientHeight();
        const int32_t cx = p.x < 0 ? 0 : (p.x >= cw ? cw - 1 : p.x);
        const int32_t cy = p.y < 0 ? 0 : (p.y >= ch ? ch - 1 : p.y);
        // The screen point is shifted by what the clamping cut off. In a client 800 wide a mouse
        // at 830 is held at 799, so screenX drops by 31.
        screenX += cx - p.x;
        screenY += cy - p.y;
    }
    const int32_t dx = screenX - m_dragOrigin[0];
    const int32_t dy = screenY - m_dragOrigin[1];
    int32_t left = form.GetLeft();
    int32_t top = form.GetTop();
    int32_t width = form.GetWidthField();
    int32_t height = form.GetHeightField();

    if (code == kHitCaption) {
        // A step after a live move only clears the mark. No distance is lost, because the origin
        // is left alone and the next step measures from it.
        if (form.m_programResize && !mdiChild) {
            // The event the last move caused.
            form.m_programResize = false;
            return kConsumed;
        }
        m_dragEvent = kEventMove;
        SetMouseDownWindow(&form);
        left += dx;
        top += dy;
        if (!mdiChild) {
            // The form has already moved, so the next step may count only the new distance. From a
            // press at 100, a mouse at 110 moves the form by 10; at 115 it must add 5, where the
            // old origin would add 15.
            m_dragOrigin[0] = screenX;
            m_dragOrigin[1] = screenY;
            form.SetWindowPos(left, top, 0, 0, SWP_NOSIZE, 0);
            if (parent && !form.m_pPeer)
                parent->RedrawNow();
            form.m_programResize = true;
            return kConsumed;
        }
    } else {
        // A corner belongs to two edges: 13 is top left, 14 top right, 16 bottom left and 17
        // bottom right.
        const bool leftEdge = code == 10 || code == 13 || code == 16;
        const bool rightEdge = code == 11 || code == 14 || code == 17;
        const bool topEdge = code == 12 || code == 13 || code == 14;
        const bool bottomEdge = code == 15 || code == 16 || code == 17;
        if (leftEdge) {
            // The opposite edge stays in place: with left 50, width 200 and dx -10, left becomes
            // 40 and width 210, and the right edge remains at 250.
            left += dx;
            width -= dx;
        }
        if (rightEdge)
            width += dx;
        if (topEdge) {
            top += dy;
            height -= dy;
        }
        if (bottomEdge)
            height += dy;
        if (mdiChild && parent) {
            if (leftEdge && left < 0) {
                // The width must take up the overhang before left is set to 0. With left -15 and
                // width 215 it becomes 200, and the right edge does not move.
                width += left;
                left = 0;
            }
            if (topEdge && top < 0) {
                height += top;
                top = 0;
            }
            if (left + width > parent->GetClientWidth())
                width = parent->GetClientWidth() - left;
            if (top + height > parent->GetClientHeight())
                height = parent->GetClientHeight() - top;
        }
    }
    const int16_t minimumWidth = form.GetMinimumWidth();
    const int16_t minimumHeight = form.GetMinimumHeight();
    // A step below a minimum is refused as a whole, not cut to fit. The origin is unchanged, so
    // the form catches up when the mouse comes back. A minimum of 0 or less sets no limit, and the
    // outlined move of an MDI child is tested here too.
    if ((minimumWidth >= 1 && width < minimumWidth) || (form.NeedsCaption() && width < kMinimumCaptionedWidth) ||
        (minimumHeight >= 1 && height < minimumHeight) || height < form.GetClientOffsetY())
        return kConsumed;
    if (code != kHitCaption) {
        m_dragEvent = kEventResize;
        if (!mdiChild && !form.IsFormDock()) {
            m_dragOrigin[0] = screenX;
            m_dragOrigin[1] = screenY;
            form.SetWindowPos(left, top, width, height, 0, 0);
            // Called by hand, since this placing brings no size message.
            form.OnSize(0, width, height);
            return kConsumed;
        }
    }
    // An MDI child (or a floating form) shows only an outline while the mouse moves.
    Rect outline{left, top, left + width, top + height};
    if (parent) {
        // The child's place includes the parent's scroll offset, while the outline needs screen
        // coordinates. EndDrag reverses this: with a scroll of 50, left 80 is client 30 here, and
        // 30 + 50 is 80 again there.
        Java::Point corner{left - parent->GetClientScroll(0), top - parent->GetClientScroll(1)};
        parent->ClientToScreen(corner);
        outline = Rect{corner.x, corner.y, corner.x + width, corner.y + height};
    }
    if (m_dragOutlineShown && outline.left == m_dragOutline.left && outline.top == m_dragOutline.top &&
        outline.right == m_dragOutline.right && outline.bottom == m_dragOutline.bottom)
        return kConsumed;
    SetMouseDownWindow(&form);
    // Drawn over every form the outline crosses, not only inside the child's own place.
    if (ShowDragRectangle(&form, true, kOutlineStyle, outline, kOutlineColour, kOutlineWidth) != 0)
        return kConsumed;
    // Stored only after the drawing returned 0, because EndDrag places the form at this rectangle
    // and it must match the outline last shown.
    m_dragOutline = outline;
    m_dragOutlineShown = true;
    return kConsumed;
}

bool CFormFrame::EndDrag()
{
    // Cleared even when nothing was dragged, so that later mouse moves no longer count as drag
    // steps.
    m_dragHitCode = 0;
    if (m_dragEvent == 0)
        return false;
    CForm& form = m_form;
    const uint32_t drag = m_dragEvent;
    form.m_programResize = false;
    form.NotifyPositionChanged();
    // This must be 0 before OnSize runs below: CForm::FireEvent drops a resize while it is set.
    m_dragEvent = 0;
    if (GetTrackingWindow() == &form)
        ClearTrackingWindow();
    if (m_dragOutlineShown) {
        m_dragOutlineShown = false;
        Rect r = m_dragOutline;
        if (CWindow* parent = form.GetParent()) {
            Java::Point corner{r.left, r.top};
            parent->ScreenToClient(corner);
            corner.x += parent->GetClientScroll(0);
            corner.y += parent->GetClientScroll(1);
            r = Rect{corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)};
        }
        // The drag's own event follows: the placing raises none.
        form.m_programResize = true;
        // A move keeps the form's size and takes only the corner from the outline; a resize takes
        // the whole rectangle.
        form.SetWindowPos(r.left, r.top, r.right - r.left, r.bottom - r.top, drag == kEventMove ? SWP_NOSIZE : 0, 0);
        form.m_programResize = false;
    }
    if (drag == kEventMove) {
        // Only a form in the normal state updates its normal rectangle; the place it has in
        // another state must not replace it.
        if (form.m_windowState == FORM_STATE_NORMAL)
            form.m_normalRect = Rect{form.GetLeft(), form.GetTop(), form.GetLeft() + form.GetWidthField(),
                                     form.GetTop() + form.GetHeightField()};
        form.SendGeometryChange(true);
        form.FireEvent(kEventMove);
        return true;
    }
    // The client's placing of the window sends no size message of its own.
    form.OnSize(0, form.GetWidthField(), form.GetHeightField());
    // The frame's resize may have made its active child put off its own event through DeferResize.
    // The child's mark is cleared first, or FireEvent would hold the event back again.
    CForm* child = form.GetActiveMdiChild();
    if (child && child->m_frame.m_dragEvent != 0) {
        child->m_frame.m_dragEvent = 0;
        child->FireEvent(kEventResize);
    }
    return true;
}

void CFormFrame::DeferResize()
{
    // No drag of this form is under way. CForm::FireEvent sets the mark on an MDI child while its
    // frame is being dragged, and the frame's EndDrag turns it into the event.
    m_dragEvent = kEventResize;
}

int CForm::NcHitTest(GuiEventRecord* record, int32_t screenX, int32_t screenY)
{
    return m_frame.DragStep(record, screenX, screenY);
}

void CForm::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    // A release that ended a drag stops here, so it does not also count as a click on the form.
    if (message == kLeftUp && m_frame.EndDrag())
        return;
    if (m_painterState == PAINTER_NONE) {
        CWindow::OnMouseMessage(message, keys, x, y);
        return;
    }
    OnPainterMouseMessage(message, keys, x, y);
}
