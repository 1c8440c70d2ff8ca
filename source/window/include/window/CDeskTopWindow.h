#pragma once
// The desktop outline window: a rectangular outline drawn over the forms of an application, as the server
// asks with the window method drawDeskTopRectangle. Each new outline first draws the one before once
// more, so that an outline drawn in exclusive-or mode disappears before the next appears.
#include <cstdint>

#include "general/Rect.h"
#include "general/protocol/WindowTypes.h"
#include "guiObjects/RectOps.h"
#include "window/CWindow.h"

struct DeskTopOutline {
    Rect rect{0, 0, 0, 0};  // in outermost coordinates; over every form, in screen coordinates
    uint32_t colour = 0;     // system colours allowed
    uint32_t style = 6;      // Windows pen style; 6 is inside-frame
    int32_t width = 1;

    bool operator==(const DeskTopOutline& other) const
    {
        return EqualRect(rect, other.rect) && colour == other.colour && style == other.style && width == other.width;
    }
};

class CDeskTopWindow : public CWindow {
public:
    static constexpr uint32_t kType = WindowType::DeskTopDrawing;

    // For the window's application; with drawEverywhere the outline is drawn over every form, otherwise
    // only inside the owner's visible area.
    CDeskTopWindow(CApplication* application, CWindow* owner, bool drawEverywhere);
    uint32_t GetType() const override { return kType; }
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    int64_t OnSetCursor(uint32_t hit) override;

    // Erases the drawn outline and draws the requested one, on the canvas or, without one, on the forms.
    void DrawOutlines(CCanvas* canvas);
    const DeskTopOutline& GetDrawn() const { return m_drawn; }
    CWindow* GetOwner() const { return m_pOwner; }

    // Stores the request and draws it.
    void Update(const Rect& rect, uint32_t style, uint32_t colour, int32_t width);
    // A window that goes takes the overlays made for it, or for its top-level window, with it.
    static void OnWindowGone(const CWindow* window);
    // The drawn outline again on a top-level form's canvas, inside the part of it just painted: the paint
    // covered the exclusive-or outline there, and the next erase would leave its ghost.
    void DrawAgainOn(CWindow* form, CCanvas* canvas, const Rect& painted);

private:
    void DrawOutline(CCanvas* canvas, const DeskTopOutline& outline);
    void DrawOnForms(const DeskTopOutline& outline);
    void DrawOnWindow(CWindow* window, const DeskTopOutline& outline);

    CWindow* m_pTopLevel;
    CWindow* m_pOwner;
    DeskTopOutline m_drawn;
    DeskTopOutline m_requested;
    bool m_drawEverywhere;
    bool m_nothingDrawn = true;
};

// After a top-level form's paint: the drag's outline is drawn again where the paint went.
void RedrawDragOutline(CWindow* form, CCanvas* canvas, const Rect& painted);
// The screen point of the origin of a canvas made on the window's outermost window.
Java::Point ScreenOriginOfCanvas(CWindow* window);
// Stores the overlay's requested outline and repaints it.
void UpdateDeskTopRectangle(CDeskTopWindow* overlay, const Rect& rect, uint32_t style, uint32_t colour,
                            int32_t width);
// Shows one outline of a drag on the window's overlay, made on first use (drawEverywhere: over every form,
// the rectangle in screen coordinates);
// the next outline replaces it, and a mouse button's release takes the overlay away. 0, or 14001 when the
// overlay cannot be made.
// Takes the drag's outline away before the button's release does, for a drag that ends or moves windows
// first.
void HideDragRectangle();
uint32_t ShowDragRectangle(CWindow* window, bool drawEverywhere, uint32_t style, const Rect& rect,
                           uint32_t colour, int32_t width);
