// The desktop outline window and the window method drawDeskTopRectangle that draws through it.
#include "window/CDeskTopWindow.h"

#include <algorithm>

#include "drawkit/PGDraw.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/Regions.h"
#include "window/FormServices.h"
#include "window/WindowGlobals.h"

namespace {

// The one overlay of the window method, made on first use; it lives as long as the process.
CDeskTopWindow* g_pMethodOverlay = nullptr;

} // namespace

// Answers where the origin of the window's canvas lies on the screen. An empty rectangle sent
// through ClipToVisibleAncestors picks up the window's position within the canvas, and that is
// taken off its screen position: a window at 500, 300 on the screen and 20, 50 in the canvas gives
// 480, 250.
Java::Point ScreenOriginOfCanvas(CWindow* window)
{
    Java::Point screen{0, 0};
    window->ClientToScreen(screen);
    Rect outermost{0, 0, 0, 0};
    window->ClipToVisibleAncestors(outermost, true);
    return Java::Point{screen.x - outermost.left, screen.y - outermost.top};
}

CDeskTopWindow::CDeskTopWindow(CApplication* application, CWindow* owner, bool drawEverywhere)
    : m_pTopLevel(owner ? owner->GetOutermost() : nullptr), m_pOwner(owner), m_drawEverywhere(drawEverywhere)
{
    SetApplication(application);
    SetName("CDeskTopWindow");
    m_eventsDisabled = true;
    m_visible = true;
    m_transparent = true;
}

void CDeskTopWindow::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)window, (void)clip, (void)mode;
    DrawOutlines(canvas);
}

int64_t CDeskTopWindow::OnSetCursor(uint32_t hit)
{
    // The overlay leaves the cursor to the window it lies over; the comparison with this prevents
    // endless recursion.
    if (m_pTopLevel && m_pTopLevel != this)
        return m_pTopLevel->OnSetCursor(hit);
    return CWindow::OnSetCursor(hit);
}

void CDeskTopWindow::DrawOutline(CCanvas* canvas, const DeskTopOutline& outline)
{
    canvas->DrawHatchedFrame(outline.style, outline.rect, false, outline.colour, outline.width);
}

void CDeskTopWindow::DrawOnWindow(CWindow* window, const DeskTopOutline& outline)
{
    Rect bounds{};
    window->GetAbsoluteRect(bounds);
    Rect overlap{};
    if (!IntersectRect(overlap, outline.rect, bounds))
        return;
    const Java::Point origin = ScreenOriginOfCanvas(window);
    // A copy is moved into canvas coordinates, because the caller uses the same screen outline for
    // the next form.
    DeskTopOutline onWindow = outline;
    OffsetRect(onWindow.rect, -origin.x, -origin.y);
    CCanvas canvas(window, false);
    DrawOutline(&canvas, onWindow);
}

void CDeskTopWindow::DrawOnForms(const DeskTopOutline& outline)
{
    // Only forms with a peer of their own hold a canvas; an MDI child is drawn over through its frame.
    CFormServices& forms = FormServices();
    bool ownerDrawn = false;
    for (CWindow* form = forms.GetFirstForm(GetApplication()); form; form = forms.GetNextForm(form)) {
        if (!form->GetPeer() || forms.GetMdiFrame(form))
            continue;
        // Remembers whether the owner's window was among the forms, since a second exclusive-or
        // drawing there would remove the outline again.
        ownerDrawn = ownerDrawn || form == m_pTopLevel;
        DrawOnWindow(form, outline);
    }
    // The owner's own top-level window is drawn over even when it is none of the application's forms.
    if (!ownerDrawn && m_pTopLevel && m_pTopLevel != this && m_pTopLevel->GetPeer())
        DrawOnWindow(m_pTopLevel, outline);
}

// Restores the outline where a form has just painted over it. Nothing happens if no outline is on
// the screen or the form belongs to another application.
void CDeskTopWindow::DrawAgainOn(CWindow* form, CCanvas* canvas, const Rect& painted)
{
    if (m_nothingDrawn || !form || !canvas || form->GetApplication() != GetApplication())
        return;
    DeskTopOutline onForm = m_drawn;
    if (m_drawEverywhere || !m_pOwner || !m_pTopLevel) {
        if (!form->GetPeer() || FormServices().GetMdiFrame(form))
            return;
        const Java::Point origin = ScreenOriginOfCanvas(form);
        // Here the stored outline is in screen coordinates. In the other mode it is already in
        // those of the top-level window's canvas and needs no shift.
        OffsetRect(onForm.rect, -origin.x, -origin.y);
    } else if (form != m_pTopLevel) {
        return;
    }
    // Widened by the line width, so that a paint touching only the border still counts: 100 to 200
    // with a width of 3 becomes 97 to 203.
    Rect frame{onForm.rect.left - onForm.width, onForm.rect.top - onForm.width, onForm.rect.right + onForm.width,
               onForm.rect.bottom + onForm.width};
    Rect overlap{};
    if (!IntersectRect(overlap, frame, painted))
        return;
    Java::Shape* region = nullptr;
    // Only the painted part has lost its outline. Without this clip, drawing again would erase the
    // part that survived outside it.
    ResetRegionToRect(region, painted);
    const bool clips = canvas->GetGraphics() && canvas->GetDrawKit();
    if (clips)
        canvas->GetDrawKit()->setClipArea(canvas->GetGraphics(), region);
    DrawOutline(canvas, onForm);
    if (clips)
        canvas->GetDrawKit()->setClipArea(canvas->GetGraphics(), nullptr);
    ReleaseJavaObject(region);
}

void RedrawDragOutline(CWindow* form, CCanvas* canvas, const Rect& painted)
{
    CWindow* overlay = g_pDeskTopOverlay.load();
    if (overlay && overlay->GetType() == CDeskTopWindow::kType)
        static_cast<CDeskTopWindow*>(overlay)->DrawAgainOn(form, canvas, painted);
}

// Moves the outline by drawing the old one a second time, which removes it, and then drawing the
// new one. Starting from nothing drawn, requests A, B, B, C draw A, then A and B, then B alone,
// which leaves the screen empty, then C alone. A null canvas means drawing on all the forms.
void CDeskTopWindow::DrawOutlines(CCanvas* canvas)
{
    if (m_nothingDrawn) {
        m_nothingDrawn = false;
    } else if (m_drawn == m_requested) {
        // Drawn again at the same place: an exclusive-or outline is removed, and the next one is not erased.
        m_nothingDrawn = true;
    } else if (canvas) {
        DrawOutline(canvas, m_drawn);
    } else {
        DrawOnForms(m_drawn);
    }
    if (canvas)
        DrawOutline(canvas, m_requested);
    else
        DrawOnForms(m_requested);
    // Must come last, as the next call erases whatever is recorded here.
    m_drawn = m_requested;
}

// Takes screen coordinates when the overlay draws everywhere or has no owner, and otherwise
// coordinates of the top-level window's canvas.
void CDeskTopWindow::Update(const Rect& rect, uint32_t style, uint32_t colour, int32_t width)
{
    m_requested = DeskTopOutline{rect, colour, style, width};
    if (m_drawEverywhere || !m_pOwner || !m_pTopLevel) {
        DrawOutlines(nullptr);
        return;
    }
    CCanvas canvas(m_pTopLevel, false);
    Rect visible{};
    Java::Shape* region = nullptr;
    if (m_pOwner->GetDrawableRect(visible, false)) {
        // Limits the drawing to what shows of the owner, so the outline does not run over windows
        // lying on top of it.
        ResetRegionToRect(region, visible);
        if (m_pOwner->GetParent())
            m_pOwner->ExcludeOverlappingWindows(region, visible);
    }
    if (canvas.GetGraphics() && canvas.GetDrawKit())
        canvas.GetDrawKit()->setClipArea(canvas.GetGraphics(), region);
    DrawOutlines(&canvas);
    // The clip is taken off the draw kit before the region is released.
    if (canvas.GetGraphics() && canvas.GetDrawKit())
        canvas.GetDrawKit()->setClipArea(canvas.GetGraphics(), nullptr);
    ReleaseJavaObject(region);
}

// Expects a list of at least seven values: the style, the four corner coordinates in this window,
// the colour and the line width. Calling it twice with the same values removes the outline again.
uint32_t CWindow::DrawDeskTopRectangle(DskParam* in)
{
    constexpr uint32_t kValues = 7;
    if (!in || in->header.format != DSKPARAMLIST || in->body.list.count < kValues ||
        in->body.list.count > DSK_MAX_LIST_ITEMS)
        return VR_WRONG_PARAM_TYPE;
    int32_t values[kValues] = {};
    for (uint32_t i = 0; i < kValues; ++i) {
        const DskParam* value = in->body.list.items[i];
        if (!value)
            return VR_WRONG_PARAM_TYPE;
        values[i] = static_cast<int32_t>(value->body.integer);
    }
    // The corners move by offsets of the window tree; bounded first, they cannot overflow.
    for (uint32_t i = 1; i <= 4; ++i)
        values[i] = std::clamp(values[i], -(1 << 28), 1 << 28);
    Rect rect{values[1], values[2], values[3], values[4]};
    // The overlay draws over every form: its outline lies in screen coordinates.
    const Java::Point origin = ScreenOriginOfCanvas(this);
    // Takes the rectangle from this window's coordinates into those of the canvas; adding the
    // canvas origin then makes them screen coordinates.
    ClipToVisibleAncestors(rect, true);
    OffsetRect(rect, origin.x, origin.y);
    // The corners may come in any order: 50, 80, 10, 20 becomes 10, 20, 50, 80.
    rect = Rect{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    // The first caller becomes the owner, and later calls from other windows share the same
    // overlay until that owner or its top-level window goes.
    if (!g_pMethodOverlay)
        g_pMethodOverlay = new CDeskTopWindow(m_pApplication, this, true);
    if (!g_pMethodOverlay)
        return VR_OUT_OF_MEMORY;
    g_pMethodOverlay->Update(rect, static_cast<uint32_t>(values[0]), static_cast<uint32_t>(values[5]), values[6]);
    return VR_OK;
}

// Drops overlays whose owner or top-level window is going, as they would otherwise keep a dangling
// pointer to it. The window is only compared by address, never used.
void CDeskTopWindow::OnWindowGone(const CWindow* window)
{
    // The method's overlay is made again by the next call, for the window that makes it.
    if (g_pMethodOverlay && window != g_pMethodOverlay &&
        (g_pMethodOverlay->m_pOwner == window || g_pMethodOverlay->m_pTopLevel == window)) {
        CDeskTopWindow* overlay = g_pMethodOverlay;
        // Cleared before Destroy, so a call that comes back here during it finds no overlay to
        // destroy twice.
        g_pMethodOverlay = nullptr;
        overlay->Destroy();
    }
    CWindow* drag = g_pDeskTopOverlay.load();
    if (!drag || drag == window || drag->GetType() != kType)
        return;
    // The cast relies on the type check above, as the global is a plain CWindow pointer. Only the
    // caller whose exchange succeeds destroys the overlay, in case another has taken it in the
    // meantime.
    CDeskTopWindow* dragOverlay = static_cast<CDeskTopWindow*>(drag);
    if ((dragOverlay->m_pOwner == window || dragOverlay->m_pTopLevel == window) &&
        g_pDeskTopOverlay.compare_exchange_strong(drag, nullptr))
        dragOverlay->Destroy();
}

void UpdateDeskTopRectangle(CDeskTopWindow* overlay, const Rect& rect, uint32_t style, uint32_t colour,
                            int32_t width)
{
    if (overlay)
        overlay->Update(rect, style, colour, width);
}

void HideDragRectangle()
{
    // The exchange hands the pointer to one caller only, so two calls at once cannot both destroy
    // the overlay.
    if (CWindow* overlay = g_pDeskTopOverlay.exchange(nullptr))
        overlay->Destroy();
}

// Makes the drag overlay on first use and moves its outline on later calls. While an overlay
// exists, window and drawEverywhere have no effect; they count only when one is made.
uint32_t ShowDragRectangle(CWindow* window, bool drawEverywhere, uint32_t style, const Rect& rect,
                           uint32_t colour, int32_t width)
{
    if (!window)
        return VR_OUT_OF_MEMORY;
    CWindow* overlay = g_pDeskTopOverlay.load();
    if (!overlay) {
        CDeskTopWindow* made = new CDeskTopWindow(window->GetApplication(), window, drawEverywhere);
        if (!made)
            return VR_OUT_OF_MEMORY;
        CWindow* none = nullptr;
        if (!g_pDeskTopOverlay.compare_exchange_strong(none, made)) {
            // Another thread stored its overlay first. The failed exchange has put that pointer
            // into none, so the new object goes and the stored one is used.
            made->Destroy();
            overlay = none;
        } else {
            overlay = made;
        }
    }
    UpdateDeskTopRectangle(static_cast<CDeskTopWindow*>(overlay), rect, style, colour, width);
    return VR_OK;
}
