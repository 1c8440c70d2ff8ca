// What every control paints of itself: its border and own scroll bars around the client area, its
// background, the server's recorded drawing, and the paint of a control tree into a print canvas.
#include "controlbase/CControl.h"

#include <cstring>

#include "controlbase/CControlHost.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/CCanvasOffScreen.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/Regions.h"
#include "general/SystemValues.h"
#include "general/protocol/WindowTypes.h"
#include "painter/ControlPainterChoice.h"
#include "window/WindowMessages.h"

namespace {

constexpr int32_t kModePrint = 2;
constexpr uint32_t kNoTransparentColor = 0xFFFFFFFF;

// Compares all four edges. PaintTree uses it to tell whether the clip cuts anything off the
// control's rectangle.
bool sameRect(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void shrink(Rect& rect, int32_t by)
{
    rect.left += by;
    rect.top += by;
    rect.right -= by;
    rect.bottom -= by;
}

} // namespace

void CControl::PaintNonClient(CCanvas* canvas, const Rect& window)
{
    if (!canvas || !HasFrame())
        return;
    // The painter gets a copy, so the window rectangle reaches CWindow::PaintNonClient unaltered.
    Rect inside = window;
    CControlPainterChoice(GetBorderSkin(), false)
        ->PaintControlBorder(canvas, inside, ControlBorder{m_borderStyle, m_borderColorSingle});
    CWindow::PaintNonClient(canvas, window);
}

void CControl::OnNcPaint(CCanvas* canvas)
{
    const Rect window{0, 0, m_width, m_height};
    // A caller's canvas is painted directly and in full; the detour through the offscreen canvas
    // below is only for painting onto the control's own window.
    if (canvas) {
        PaintNonClient(canvas, window);
        return;
    }
    if (!HasFrame() || IsRectEmpty(window))
        return;
    // Painted aside, then only the strips around the client area go onto the window.
    CCanvas onWindow(this, true);
    CCanvasOffScreen aside(&onWindow, m_width, m_height);
    PaintNonClient(&aside, window);
    const int32_t clientRight = m_clientX + GetClientWidth();
    const int32_t clientBottom = m_clientY + GetClientHeight();
    // The four strips tile the frame without overlap. For a 100 by 50 control with an 80 by 46
    // client area at (2, 2) they are left 0-2 over the full height, top 2-100 by 0-2, bottom 2-100
    // by 48-50 and right 82-100 by 2-48.
    const Rect strips[] = {
        {0, 0, m_clientX, m_height},
        {m_clientX, 0, m_width, m_clientY},
        {m_clientX, clientBottom, m_width, m_height},
        {clientRight, m_clientY, m_width, clientBottom},
    };
    for (const Rect& strip : strips) {
        if (!IsRectEmpty(strip))
            aside.CopyCanvasRegion(&onWindow, strip, strip.left, strip.top);
    }
}

void CControl::EraseBackground(CCanvas* canvas, const Rect& window, const Rect& clip, bool picture)
{
    if (!canvas)
        return;
    const uint32_t color = GetBackColor();
    // With COLOR_PARENT nothing is filled, so whatever is already on the canvas stays as the
    // background.
    if (color != COLOR_PARENT)
        canvas->FillRect(clip, color);
    if (picture && m_pBackBrushPic) {
        Rect place = window;
        // The base frame's picture spans the whole client area of its form.
        if (m_pForm && UsesBaseFrame() && std::strcmp(GetName(), "_baseFrame") == 0) {
            place.right = place.left + m_pForm->GetClientWidth();
            place.bottom = place.top + m_pForm->GetClientHeight();
        }
        PaintBackgroundPicture(canvas, m_pBackBrushPic, m_backBrushStyle, place, kNoTransparentColor);
        return;
    }
    // The text controls draw their own background.
    if (GetType() == WindowType::TextBox || GetType() == WindowType::RichText)
        return;
    const CSkinControl* skin = GetSkin();
    if (!skin)
        return;
    const ControlBackground back{GetClientScroll(0), GetClientScroll(1), picture && m_backColor != COLOR_PARENT};
    CControlPainterChoice(skin, false)->PaintControlBackground(canvas, window, back);
}

void CControl::OnPaint(CCanvas* canvas)
{
    // Native painting comes first, so the recorded drawing lands on top of it.
    if (HasPaintObject())
        PaintNative(WM_PAINT, 0, 0);
    if (!HasRecordedDrawing())
        return;
    const Java::Point origin{0, 0};
    PreparePaint(canvas, &origin, nullptr);
}

// The rectangle is both input and result. With the common border, style 2 turns {0,0,100,40} into
// {1,1,99,39} for the background and the line, and leaves {2,2,98,38}; style 1 skips the first
// step and leaves {1,1,99,39}. Without draw or a canvas it stays as it was.
void CControl::PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape*)
{
    if (!draw || !canvas)
        return;
    if (m_borderStyle >= 2 && UsesCommonBorder())
        shrink(rect, 1);
    if (!m_transparent)
        PaintBackground(canvas, rect);
    if (m_borderStyle != 0 && UsesCommonBorder()) {
        canvas->DrawSolidBorder(rect, 0);
        shrink(rect, 1);
    }
}

uint32_t CControl::PaintTree(CCanvas* canvas, const Rect& rect, const Rect& clip, Java::Shape* regions)
{
    if (!canvas)
        return 0;
    Java::Shape* ownClip = nullptr;
    // A rectangle at most one unit wide or high is never clipped here, even when the clip differs
    // from it.
    const bool clipped = !sameRect(clip, rect) && rect.right - rect.left > 1 && rect.bottom - rect.top > 1;
    if (clipped) {
        ResetRegionToRect(ownClip, clip);
        canvas->SetClipArea(ownClip);
    } else {
        Java::Shape* existing = nullptr;
        // A clip area left on the canvas would cut this control too, so it is removed. The region
        // handed out by the query is released here in either case.
        if (canvas->GetClipRegion(existing))
            canvas->SetClipArea(nullptr);
        ReleaseJavaObject(existing);
    }
    Rect inner = rect;
    PaintBorder(canvas, inner, true, regions);
    // Without a clip of its own so far, a control that asks for one is held to the inside of its
    // border. No overlap gives an empty rectangle, which skips Paint below but not the children.
    if (!clipped && NeedsPaintClip()) {
        Rect cut{};
        if (!IntersectRect(cut, inner, clip))
            cut = Rect{0, 0, 0, 0};
        inner = cut;
        ResetRegionToRect(ownClip, inner);
        canvas->SetClipArea(ownClip);
    }
    if (m_pageFieldMark) {
        // TODO: the printing canvas hands the mark to its print surface once the print library exists.
        m_pageFieldMark = 0;
    }
    if (!IsRectEmpty(inner))
        Paint(canvas, inner, inner, kModePrint);
    if (HasRecordedDrawing()) {
        Java::Shape* replayClip = nullptr;
        // The recorded drawing is replayed from the outer corner of the control, not from inside
        // the border, and against the full clip. Afterwards the control's own clip, or none, is
        // set again.
        ResetRegionToRect(replayClip, clip);
        canvas->SetClipArea(replayClip);
        const Java::Point origin{rect.left, rect.top};
        PreparePaint(canvas, &origin, replayClip);
        canvas->SetClipArea(ownClip);
        ReleaseJavaObject(replayClip);
    }
    // The clip is taken off the canvas before its region is released and before the children,
    // which set their own.
    if (ownClip) {
        canvas->SetClipArea(nullptr);
        ReleaseJavaObject(ownClip);
    }
    for (CWindow* child = m_pFirstCreated; child; child = child->GetNextCreated()) {
        // The type test also guards the cast to CControl below: windows past the last control type
        // are left out.
        if (!child->IsVisible() || child->GetType() > WindowType::LastControl)
            continue;
        Rect placed{};
        child->GetRectInParent(placed);
        // A child's place is relative to its parent, so it is moved by the inner corner: a child
        // at left 10 in a parent whose inside starts at 102 is painted at 112.
        OffsetRect(placed, inner.left, inner.top);
        Rect childClip{};
        // A child wholly outside the clip is skipped together with its own children.
        if (!IntersectRect(childClip, placed, clip))
            continue;
        if (const uint32_t result = static_cast<CControl*>(child)->PaintTree(canvas, placed, childClip, regions))
            return result;
    }
    return 0;
}
