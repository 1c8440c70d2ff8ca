// One server drawing operation onto its window: the canvas (the paint in progress or one made for the
// moment), the origin, clip and paint area, the conversion into pixels, pen, brush and font selected only
// when they change, and the canvas calls of each operation.
#include <algorithm>
#include <cstring>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "drawkit/JavaObject.h"
#include "drawkit/PGDraw.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "graphs/CGraphicsContext.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/Regions.h"
#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"

namespace {

// SelectOperationPen adds this to the style of each pen it makes. Because it never varies, the pen
// cache compares only the drawing style and the end flags.
constexpr uint32_t kGeometricPen = 0x10000;
constexpr uint32_t kShapeEnds = 0x2100;  // mitre joins, square ends
constexpr uint32_t kFlatEnds = 0x200;
constexpr uint32_t kTextFlags = 0x850;   // no prefix, expand tabs, word break
constexpr uint32_t kNoClip = 0x100;
// Text placed at a point gets this as its right and bottom limit and as its measuring width, so
// word break leaves a line whole until it is 32767 pixels wide.
constexpr int32_t kTextLimit = 32767;

// The ternary raster operation that draws a picture in each draw mode, the picture taking the pen's place.
constexpr uint32_t kPictureRasterCodes[17] = {
    0x00CC0020, 0x00000042, 0x001100A6, 0x00220326, 0x00330008, 0x00440328, 0x00550009, 0x00660046, 0x007700E6,
    0x008800C6, 0x00990066, 0x00AA0092, 0x00BB0226, 0x00CC0020, 0x00DD0228, 0x00EE0086, 0x00FF0062};

// Sorts the corners so that a shape may be given from either end: (50, 10, 20, 40) becomes (20,
// 10, 50, 40). The paint area tests need left <= right and top <= bottom.
Rect normalised(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return Rect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

} // namespace

// Records first and draws second, because DrawText writes the measured extent back into the newest
// record. With replaying set nothing is recorded, so a replay does not add its own operations to
// the list again. If recording fails, the operation is not drawn either and the error goes to the
// caller.
uint32_t CGraphicsContext::ExecuteMethod(uint32_t operation, DrawParams* params, bool replaying)
{
    m_recordedLast = false;
    if (!replaying && m_autoRedraw) {
        const uint32_t recorded = RecordOperation(operation, 0, 0, nullptr, params);
        if (recorded != VR_OK)
            return recorded;
        m_recordedLast = true;
    }
    // Batch drawing stops here, after the recording: with auto redraw on, the operation is kept in
    // the list, otherwise it leaves no trace.
    if (m_batchDrawing)
        return VR_OK;
    return DrawNow(operation, params);
}

// Draws on the canvas of the paint in progress when there is one, else on a canvas that lives for
// this call. Having nothing to draw on (no window, no graphics, a window not yet created, no
// drawable part) counts as success.
uint32_t CGraphicsContext::DrawNow(uint32_t operation, DrawParams* params)
{
    CWindow* window = m_pWindow;
    if (!window)
        return VR_OK;
    const bool replaying = operation == GC_REPLAY;
    CCanvas* paint = window->GetPaintCanvas();
    if (paint) {
        if (!paint->GetGraphics() && !paint->IsPrinting())
            return VR_OK;
        Java::Shape* paintRegion = window->GetPaintClip();
        const Java::Point paintOrigin = window->GetPaintOrigin();
        // Drawing on the whole window takes the paint origin as it is and passes no paint area, so
        // no operation is skipped and the clip stays as the paint set it.
        if (m_drawWindow && (paintRegion || window->GetPeer()))
            return DrawOnCanvas(paint, operation, params, replaying, nullptr, paintOrigin);

        Rect area = window->GetClientRect();
        CWindow* parent = window->GetParent();
        // Limits the area to what the parent's client area shows, by carrying the parent's two
        // client corners over the screen into this window's coordinates. For a child 50 by 20 at
        // (80, 0) in a client area of 100 by 60, the corners become (-80, 0) and (20, 60), and the
        // area shrinks to (0, 0, 20, 20).
        if (parent && !window->IsPaintingInParent()) {
            Java::Point a{0, 0};
            Java::Point b{parent->GetClientWidth(), parent->GetClientHeight()};
            parent->ClientToScreen(a);
            parent->ClientToScreen(b);
            window->ScreenToClient(a);
            window->ScreenToClient(b);
            Rect overlap{};
            if (!IntersectRect(overlap, area, Rect{a.x, a.y, b.x, b.y})) {
                // Recorded text at a point goes on even when nothing of the window shows, with an
                // empty area, because DrawText must still measure it and store its extent in the
                // record.
                if (!(m_autoRedraw && operation == GC_DRAW_TEXT_AT))
                    return VR_OK;
                overlap = Rect{0, 0, 0, 0};
            }
            area = overlap;
        }
        Rect client = window->GetClientRect();
        OffsetRect(client, window->GetClientOffsetX() + paintOrigin.x, window->GetClientOffsetY() + paintOrigin.y);
        if (!paintRegion)
            ReportAssertion("pContext->pRegion != NULL", __FILE__, __LINE__);
        Java::Shape* clip = nullptr;
        // A framed window draws inside its client rectangle only, so the paint's region is
        // narrowed to it. This clip belongs to this function, while the paint region belongs to
        // the paint.
        if (paintRegion && window->HasFrame()) {
            ResetRegionToRect(clip, client);
            IntersectRegion(clip, paintRegion);
            paint->SetClipArea(clip);
        }
        const int32_t sx = window->GetClientScroll(0);
        const int32_t sy = window->GetClientScroll(1);
        // Scrolling moves the origin back and the paint area forward, so operations keep their
        // unscrolled coordinates. With client.left 10 and a scroll of 30 the origin is -20: a
        // point at x 50 lands on canvas x 30, and an area of 0 to 100 is tested as 30 to 130.
        const Java::Point origin{client.left - sx, client.top - sy};
        OffsetRect(area, sx, sy);
        const uint32_t result = DrawOnCanvas(paint, operation, params, replaying, &area, origin);
        if (clip) {
            // The canvas serves the rest of the paint too, so it gets the full paint region back
            // before the narrowed clip is released.
            paint->SetClipArea(paintRegion);
            ReleaseJavaObject(clip);
        }
        return result;
    }

    if (!window->IsCreated())
        return VR_OK;
    const Java::Point paintOrigin = window->GetPaintOrigin();
    if (paintOrigin.x != 0 || paintOrigin.y != 0)
        ReportAssertion("pContext->windowOriginOffset.x == 0 && pContext->windowOriginOffset.y == 0", __FILE__,
                        __LINE__);
    CCanvas canvas(window, m_drawWindow != 0);
    if (!canvas.GetGraphics() && !canvas.IsPrinting())
        return VR_OK;
    Java::Point origin{0, 0};
    Rect visible{};
    Java::Shape* region = nullptr;
    if (!m_drawWindow) {
        // The origin starts at minus the scroll, then takes the corner of the client rectangle as
        // it stands after ClipToVisibleAncestors, so that call has to come before the two
        // additions.
        origin = Java::Point{-window->GetClientScroll(0), -window->GetClientScroll(1)};
        Rect client = window->GetClientRect();
        window->ClipToVisibleAncestors(client, true);
        origin.x += client.left;
        origin.y += client.top;
        // Leaving here needs no cleanup, since the region is created only after this test.
        if (!window->GetDrawableRect(visible, true))
            return VR_OK;
        ResetRegionToRect(region, visible);
        // Outside a paint nothing else keeps the drawing off other windows, so the region is built
        // by hand: the visible rectangle, less what ExcludeChildren takes out and, for a window
        // with a parent, what ExcludeOverlappingWindows takes out.
        window->ExcludeChildren(region, client, visible, window->GetClipControls());
    } else {
        origin = Java::Point{canvas.GetOriginX(), canvas.GetOriginY()};
        if (!window->GetDrawableRect(visible, false))
            return VR_OK;
        ResetRegionToRect(region, visible);
    }
    if (window->GetParent())
        window->ExcludeOverlappingWindows(region, visible);
    if (canvas.GetDrawKit() && canvas.GetGraphics())
        canvas.GetDrawKit()->setClipArea(canvas.GetGraphics(), region);
    // No paint area is passed, so IntersectsPaintArea accepts everything and the clip alone limits
    // the drawing.
    const uint32_t result = DrawOnCanvas(&canvas, operation, params, replaying, nullptr, origin);
    // The clip is taken off the graphics before the region is released, so the graphics is not
    // left with a released region.
    if (canvas.GetDrawKit() && canvas.GetGraphics())
        canvas.GetDrawKit()->setClipArea(canvas.GetGraphics(), nullptr);
    ReleaseJavaObject(region);
    return result;
}

// The caches last for one call, which may be a single operation or a whole replayed list; within a
// list, operations with equal settings share pen and brush. The result is held back until the end
// so that the cleanup also runs after a failure.
uint32_t CGraphicsContext::DrawOnCanvas(CCanvas* canvas, uint32_t operation, DrawParams* params, bool replaying,
                                        const Rect* paintArea, const Java::Point& origin)
{
    DrawCaches caches;
    canvas->SetDrawMode(m_drawMode);
    const uint32_t result = Replay(canvas, operation, params, replaying, caches, paintArea, origin);
    // The canvas was given the pen by pointer, so it is reset before the pen is freed.
    canvas->Reset();
    vosPrivateHeap().free(caches.pen);
    return result;
}

// Makes a new pen only when the resolved colour, the end flags, the drawing style or the width
// differs from the cached one. A null cached pen means that none was selected yet. When memory
// runs out, the earlier pen stays both selected and cached.
uint32_t CGraphicsContext::SelectOperationPen(CCanvas* canvas, DrawCaches& caches, uint32_t colour, uint32_t flags)
{
    const uint32_t resolved = ResolveColor(colour);
    if (caches.pen && caches.penFlags == flags && caches.penColor == resolved && caches.penStyle == m_drawStyle &&
        caches.penWidth == m_drawWidth)
        return VR_OK;
    auto* pen = static_cast<CanvasPen*>(vosPrivateHeap().allocZeroed(sizeof(CanvasPen)));
    if (!pen)
        return VR_OUT_OF_MEMORY;
    pen->color = resolved;
    pen->width = m_drawWidth;
    pen->style = m_drawStyle | flags | kGeometricPen;
    // The canvas gets the new pen before the old one is freed, so at no moment does it hold a
    // freed pen.
    canvas->SetLineAttributes(pen);
    vosPrivateHeap().free(caches.pen);
    caches.pen = pen;
    caches.penColor = resolved;
    caches.penFlags = flags;
    caches.penStyle = m_drawStyle;
    caches.penWidth = m_drawWidth;
    return VR_OK;
}

// Selects the brush of the context's fill colour and fill style. Style 0 is a plain colour, style
// 1 hands the canvas no colour at all, and the others combine colour and style.
void CGraphicsContext::SelectFillBrush(CCanvas* canvas, DrawCaches& caches)
{
    const uint32_t resolved = ResolveColor(m_fillColor);
    // An unchanged hatch needs nothing either: the screen canvas keeps its brush.
    if (caches.brushColor == resolved && caches.brushStyle == m_fillStyle)
        return;
    if (m_fillStyle == 1)
        canvas->SetFillStyle(5);
    else if (m_fillStyle == 0)
        canvas->SetFillColor(resolved);
    else
        canvas->SetFillColorStyle(resolved, m_fillStyle);
    caches.brushColor = resolved;
    caches.brushStyle = m_fillStyle;
}

// Builds the font only when text is about to be drawn, so several font property changes in a row
// cost one creation. m_pFont owns one reference, which is given back when the font is replaced.
void CGraphicsContext::UpdateFont()
{
    if (!m_fontChanged)
        return;
    // The flag is cleared before the font is created: if creation gives null, m_pFont stays null
    // until the flag is set again, and text then measures 0 by 0.
    m_fontChanged = 0;
    const char* name = m_fontName;
    bool blank = true;
    for (const char* c = name; c && *c; ++c)
        blank = blank && *c == ' ';
    CApplication* application = m_pWindow ? m_pWindow->GetApplication() : nullptr;
    // A null, empty or all-space name takes the name of the application's default font; size,
    // styles and rotations still come from this context.
    if (blank) {
        CFont* fallback = application ? application->GetDefaultFont() : nullptr;
        name = fallback ? fallback->GetName() : nullptr;
    }
    CFont* font = name ? CFont::Create(name, m_fontSize, m_fontBold != 0, m_fontItalic != 0, m_fontStrikethru != 0,
                                       m_fontUnderline != 0, m_textRotation, m_charRotation, true)
                       : nullptr;
    if (m_pFont)
        m_pFont->DecRef();
    m_pFont = font;
}

// Tests in coordinates without the origin, and takes the corners in any order. The box grows by
// half the pen width on each side: with width 5, a vertical line at x 10 covers 8 to 12. Boxes
// that merely touch the area's edge do not count.
bool CGraphicsContext::IntersectsPaintArea(const Rect* paintArea, int32_t xa, int32_t ya, int32_t xb,
                                           int32_t yb) const
{
    if (!paintArea)
        return true;
    const int32_t h = m_drawWidth / 2;
    Rect box{std::min(xa, xb) - h, std::min(ya, yb) - h, std::max(xa, xb) + h, std::max(ya, yb) + h};
    // With a pen of width 1 the growth is 0 and a straight line has an empty box; one pixel more
    // keeps a line on the area's left or top edge from being rejected.
    if (box.right == box.left)
        box.right += 1;
    if (box.bottom == box.top)
        box.bottom += 1;
    return box.left < paintArea->right && box.right > paintArea->left && box.top < paintArea->bottom &&
           box.bottom > paintArea->top;
}

void CGraphicsContext::DrawGridLines(CCanvas* canvas, uint32_t style, int32_t xStep, int32_t yStep, bool wholeArea,
                                     Rect area, uint32_t colour)
{
    (void)style;  // the pen carries it
    // An area turned inside out, as left by cutting a grid that lies wholly off the window, draws
    // nothing. The caller has already checked xStep.
    if (yStep < 1 || area.left > area.right || area.top > area.bottom)
        return;
    // A grid over the whole area starts one step in, set back by half the pen: with step 10, width
    // 3 and left 0, the first column is at 0 - 2 + 10 = 8. A grid in a rectangle starts at its
    // corner instead.
    if (wholeArea) {
        const int32_t half = m_drawWidth == 1 ? 1 : (m_drawWidth + 1) / 2;
        area.left = area.left - half + xStep;
        area.top = area.top - half + yStep;
    }
    canvas->DrawGrid(area, xStep, yStep, static_cast<int32_t>(ResolveColor(colour)));
}

// Carries out one operation, or passes a replay to ReplayList, which needs no parameters and so
// goes before the null check. The shapes follow one order: convert to pixels, test against the
// paint area, select draw mode, pen and brush, then draw with the origin added.
uint32_t CGraphicsContext::Replay(CCanvas* canvas, uint32_t operation, DrawParams* params, bool replaying,
                                  DrawCaches& caches, const Rect* paintArea, const Java::Point& origin)
{
    if (operation == GC_REPLAY)
        return ReplayList(canvas, caches, paintArea, origin);
    if (!params) {
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
    DrawParams& p = *params;
    const int32_t ox = origin.x;
    const int32_t oy = origin.y;
    auto px = [this](float v) { return ScaleToPixels(1, v); };
    auto py = [this](float v) { return ScaleToPixels(2, v); };
    Rect r = normalised(px(p.x1), py(p.y1), px(p.x2), py(p.y2));
    // The test uses r without the origin, because the paint area is in the same coordinates;
    // moved() gives the canvas position. Both read r when called, so the picture case can replace
    // it first.
    auto tested = [&]() { return IntersectsPaintArea(paintArea, r.left, r.top, r.right, r.bottom); };
    auto moved = [&]() {
        Rect m = r;
        OffsetRect(m, ox, oy);
        return m;
    };

    switch (operation) {
    case GC_DRAW_ARC:
    case GC_DRAW_CHORD:
    case GC_DRAW_PIE: {
        if (!tested())
            return VR_OK;
        // moved() shifts only the bounding rectangle, so the two end points get the origin here.
        const int32_t x3 = px(p.x3) + ox, y3 = py(p.y3) + oy, x4 = px(p.x4) + ox, y4 = py(p.y4) + oy;
        canvas->SetDrawMode(m_drawMode);
        if (const uint32_t failed = SelectOperationPen(canvas, caches, p.colour, kShapeEnds))
            return failed;
        // An arc encloses nothing and returns before the brush is selected; chord and pie are
        // filled.
        if (operation == GC_DRAW_ARC) {
            canvas->DrawArc(moved(), x3, y3, x4, y4);
            return VR_OK;
        }
        SelectFillBrush(canvas, caches);
        if (operation == GC_DRAW_CHORD)
            canvas->DrawChord(moved(), x3, y3, x4, y4);
        else
            canvas->DrawPie(moved(), x3, y3, x4, y4);
        return VR_OK;
    }
    case GC_DRAW_ELLIPSE:
    case GC_DRAW_FILLED_RECTANGLE:
    case GC_DRAW_ROUND_RECTANGLE: {
        if (!tested())
            return VR_OK;
        canvas->SetDrawMode(m_drawMode);
        if (const uint32_t failed = SelectOperationPen(canvas, caches, p.colour, kShapeEnds))
            return failed;
        SelectFillBrush(canvas, caches);
        if (operation == GC_DRAW_ELLIPSE)
            canvas->DrawEllipse(moved());
        else if (operation == GC_DRAW_FILLED_RECTANGLE)
            canvas->DrawRectangle(moved());
        else
            canvas->DrawRoundRectangle(moved(), TruncateToPixels(p.cornerWidth), TruncateToPixels(p.cornerHeight));
        return VR_OK;
    }
    case GC_DRAW_SOLID_RECTANGLE: {
        if (!tested())
            return VR_OK;
        canvas->SetDrawMode(m_drawMode);
        if (const uint32_t failed = SelectOperationPen(canvas, caches, p.colour, kShapeEnds))
            return failed;
        const uint32_t resolved = ResolveColor(p.colour);
        // The brush takes the operation's own colour, not the context's fill colour. The cache
        // must record that: otherwise a following ellipse would find its fill colour apparently
        // still selected and be filled with this one.
        if (!(caches.brushColor == resolved && caches.brushStyle == 0))
            canvas->SetFillColor(resolved);
        caches.brushColor = resolved;
        caches.brushStyle = 0;
        canvas->DrawRectangle(moved());
        return VR_OK;
    }
    case GC_DRAW_RECTANGLE: {
        const int32_t x1 = px(p.x1), y1 = py(p.y1), x2 = px(p.x2), y2 = py(p.y2);
        if (!tested())
            return VR_OK;
        canvas->SetDrawMode(m_drawMode);
        if (const uint32_t failed = SelectOperationPen(canvas, caches, p.colour, kShapeEnds))
            return failed;
        // Five points, the first repeated to close the outline. No brush is involved, so the
        // inside stays untouched.
        const Java::Point outline[5] = {
            {x1 + ox, y1 + oy}, {x2 + ox, y1 + oy}, {x2 + ox, y2 + oy}, {x1 + ox, y2 + oy}, {x1 + ox, y1 + oy}};
        canvas->DrawPolyline(outline, 5);
        return VR_OK;
    }
    case GC_DRAW_FILLED_POLYGON:
    case GC_DRAW_POLYGON: {
        // The count must be positive before it is cast to an unsigned size, where a negative one
        // would become huge.
        if (p.pointCount <= 0 || !p.points)
            return VR_OK;
        auto* points = static_cast<Java::Point*>(
            vosPrivateHeap().alloc(static_cast<std::size_t>(p.pointCount) * sizeof(Java::Point)));
        if (!points)
            return VR_OUT_OF_MEMORY;
        // The box starts inside out, so the first point sets all four sides.
        Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int32_t i = 0; i < p.pointCount; ++i) {
            points[i] = Java::Point{px(p.points[i].x), py(p.points[i].y)};
            box = Rect{std::min(box.left, points[i].x), std::min(box.top, points[i].y),
                       std::max(box.right, points[i].x), std::max(box.bottom, points[i].y)};
        }
        const bool inArea = !paintArea || (box.left < paintArea->right && box.right > paintArea->left &&
                                           box.top < paintArea->bottom && box.bottom > paintArea->top);
        uint32_t result = VR_OK;
        if (inArea) {
            canvas->SetDrawMode(m_drawMode);
            result = SelectOperationPen(canvas, caches, p.colour, kShapeEnds);
            if (result == VR_OK) {
                // The origin is added only after the area test, and to the converted copy, so the
                // caller's points stay unchanged.
                for (int32_t i = 0; i < p.pointCount; ++i)
                    points[i] = Java::Point{points[i].x + ox, points[i].y + oy};
                if (operation == GC_DRAW_POLYGON) {
                    canvas->DrawPolyline(points, p.pointCount);
                } else {
                    SelectFillBrush(canvas, caches);
                    canvas->DrawPolygon(points, p.pointCount);
                }
            }
        }
        // Every way out after the allocation passes here, a failed pen included, so the points are
        // freed once.
        vosPrivateHeap().free(points);
        return result;
    }
    // There is no paint area test, since a fill that starts outside the area can spread into it.
    case GC_DRAW_FLOOD_FILL:
        canvas->SetDrawMode(m_drawMode);
        SelectFillBrush(canvas, caches);
        canvas->FloodFill(m_pWindow, !m_drawWindow, px(p.x1) + ox, py(p.y1) + oy, p.colour,
                          p.fillType != 0 ? 1 : 0);
        return VR_OK;
    case GC_DRAW_GRID:
    case GC_DRAW_GRID_IN_RECT: {
        Rect area{};
        CWindow* window = m_pWindow;
        if (operation == GC_DRAW_GRID_IN_RECT) {
            area = Rect{px(p.x1), py(p.y1), px(p.x2), py(p.y2)};
        } else if (!m_drawWindow) {
            // The scroll position is added because the grid is laid out in unscrolled coordinates:
            // a client 200 wide, scrolled by 30, needs a grid from 0 to 230 to reach its right
            // edge.
            area = Rect{0, 0, window->GetClientWidth() + window->GetScrollPos(0),
                        window->GetClientHeight() + window->GetScrollPos(1)};
        } else {
            Rect absolute{};
            window->GetAbsoluteRect(absolute);
            area = Rect{0, 0, absolute.right - absolute.left, absolute.bottom - absolute.top};
        }
        const int32_t xStep = ScaleToPixels(3, p.xStep);
        const int32_t yStep = ScaleToPixels(4, p.yStep);
        if (operation == GC_DRAW_GRID_IN_RECT && xStep > 0 && yStep >= 1) {
            // Only the part on the window is drawn, the first dots keeping their place in the steps, so
            // that a server's huge rectangle costs no more than the window's own grid.
            const Rect bounds = m_drawWindow ? Rect{0, 0, window->GetWidthField(), window->GetHeightField()}
                                             : Rect{0, 0, window->GetClientWidth() + window->GetScrollPos(0),
                                                    window->GetClientHeight() + window->GetScrollPos(1)};
            // The left edge moves in by whole steps, rounded up: from -25 with step 10 it moves 30
            // to 5, which is where the dots of -25, -15, -5 would go on. The division relies on
            // the step check above.
            if (area.left < bounds.left)
                area.left += (bounds.left - area.left + xStep - 1) / xStep * xStep;
            if (area.top < bounds.top)
                area.top += (bounds.top - area.top + yStep - 1) / yStep * yStep;
            area.right = std::min(area.right, bounds.right);
            area.bottom = std::min(area.bottom, bounds.bottom);
        }
        canvas->SetDrawMode(m_drawMode);
        const uint32_t flags = (p.gridStyle == 2 && m_drawWidth >= 2) ? 0 : kFlatEnds;
        if (const uint32_t failed = SelectOperationPen(canvas, caches, p.colour, flags))
            return failed;
        OffsetRect(area, ox, oy);
        if (xStep > 0)
            DrawGridLines(canvas, p.gridStyle, xStep, yStep, operation == GC_DRAW_GRID, area, p.colour);
        return VR_OK;
    }
    case GC_DRAW_PICTURE_AT:
    case GC_DRAW_PICTURE_IN: {
        if (!p.pPicture)
            return VR_OK;
        // A picture at a point takes its own size, so r is rebuilt before the area test; a picture
        // in a rectangle keeps the given one.
        if (operation == GC_DRAW_PICTURE_AT) {
            const int32_t x = px(p.x1), y = py(p.y1);
            r = Rect{x, y, x + static_cast<int32_t>(p.pPicture->GetWidth()),
                     y + static_cast<int32_t>(p.pPicture->GetHeight())};
        }
        if (!tested())
            return VR_OK;
        // A draw mode above 16 takes entry 0 of the table, which holds the same code as mode 13.
        return DrawPicture(p.pPicture, canvas, moved(), 0, 0, operation == GC_DRAW_PICTURE_IN,
                           kPictureRasterCodes[m_drawMode <= 16 ? m_drawMode : 0], PICTURE_NO_COLOR, 1);
    }
    case GC_DRAW_TEXT_AT:
    case GC_DRAW_TEXT_IN:
        return DrawText(canvas, operation, params, replaying, paintArea, origin);
    case GC_DRAW_LINE:
    case GC_DRAW_POINT: {
        // The ends stay in the given order, since the line is drawn from the first to the second;
        // IntersectsPaintArea sorts them for itself.
        const int32_t x1 = px(p.x1), y1 = py(p.y1), x2 = px(p.x2), y2 = py(p.y2);
        if (!IntersectsPaintArea(paintArea, x1, y1, x2, y2))
            return VR_OK;
        canvas->SetDrawMode(m_drawMode);
        const uint32_t flags = (operation == GC_DRAW_POINT && m_drawWidth >= 2) ? 0 : kFlatEnds;
        if (const uint32_t failed = SelectOperationPen(canvas, caches, p.colour, flags))
            return failed;
        canvas->MoveTo(x1 + ox, y1 + oy);
        canvas->LineTo(x2 + ox, y2 + oy);
        return VR_OK;
    }
    default:
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
}

// Lays out and draws one text. Text at a point is placed from its measured width and reports its
// extent; text in a rectangle is aligned within it. All layout is done without the origin, which
// is added just before drawing.
uint32_t CGraphicsContext::DrawText(CCanvas* canvas, uint32_t operation, DrawParams* params, bool replaying,
                                    const Rect* paintArea, const Java::Point& origin)
{
    DrawParams& p = *params;
    if (!p.text)
        return VR_OK;
    uint32_t flags = kTextFlags | (operation == GC_DRAW_TEXT_AT ? kNoClip : 0);
    Rect r{};
    if (operation == GC_DRAW_TEXT_IN) {
        r = normalised(ScaleToPixels(1, p.x1), ScaleToPixels(2, p.y1), ScaleToPixels(1, p.x2),
                       ScaleToPixels(2, p.y2));
        if (paintArea && !IntersectsPaintArea(paintArea, r.left, r.top, r.right, r.bottom))
            return VR_OK;
    }
    canvas->SetTextColor(ResolveColor(p.colour));
    canvas->SetDrawMode(m_drawMode);
    // The font must be current before it is selected and before measure uses it.
    UpdateFont();
    canvas->SelectFont(m_pFont);

    // The extent of the text with the limits given; 0 by 0 when the font cannot measure.
    auto measure = [this, flags, &p](int32_t limitWidth, int32_t& width, int32_t& height) {
        // The width goes in as the limit and comes back as the text's own width. Without a usable
        // height it becomes 0, so alignment then shifts nothing by a false width.
        width = limitWidth;
        height = 0;
        if (m_pFont)
            m_pFont->GetTextExtent(p.text, flags, &width, &height, true);
        if (height == 0)
            width = 0;
    };
    if (operation == GC_DRAW_TEXT_AT) {
        r = Rect{ScaleToPixels(1, p.x1), ScaleToPixels(2, p.y1), kTextLimit, kTextLimit};
        int32_t w = 0, h = 0;
        measure(kTextLimit, w, h);
        // Alignment 1 ends the text at the point and 2 centres it there: for x 100 and width 40
        // the text runs from 60 to 100, or from 80 to 120. Otherwise it starts at the point and
        // its right side stays at the limit.
        if (m_textAlign == 1) {
            r.left -= w;
            r.right = r.left + w;
        } else if (m_textAlign == 2) {
            r.left -= w / 2;
            r.right = r.left + w;
        }
        p.extentLeft = r.left, p.extentTop = r.top, p.extentRight = r.right, p.extentBottom = r.bottom;
        // ExecuteMethod has just recorded this operation, so the last slot is its record. The
        // extent is stored without the origin and so does not depend on the scroll.
        if (m_autoRedraw && !replaying && m_pOperations && m_pOperations->count > 0) {
            DrawParams& recorded = m_pOperations->slots[m_pOperations->count - 1]->params;
            recorded.extentLeft = r.left, recorded.extentTop = r.top;
            recorded.extentRight = r.right, recorded.extentBottom = r.bottom;
        }
        // The rectangle describes unrotated text, so it cannot rule out text that is turned.
        if (paintArea && !IntersectsPaintArea(paintArea, r.left, r.top, r.right, r.bottom) && m_textRotation == 0.0f)
            return VR_OK;
    } else if (m_textAlign == 1 || m_textAlign == 2) {
        int32_t w = 0, h = 0;
        measure(r.right - r.left, w, h);
        if (w < r.right - r.left) {
            if (m_textAlign == 1)
                r.left = r.right - w;
            else
                r.left += (r.right - w - r.left) / 2;
        }
        // Alignment 2 also centres vertically: a text 20 high in a rectangle 50 high moves down by
        // 15. A text taller than the rectangle stays at its top.
        if (m_textAlign == 2 && (r.bottom - h - r.top) / 2 > 0)
            r.top += (r.bottom - h - r.top) / 2;
    }
    if (m_textAlign == 1)
        flags |= 2;
    else if (m_textAlign == 2)
        flags |= 1;
    OffsetRect(r, origin.x, origin.y);
    // Turned text is placed by its top left corner alone, without the rectangle. With a text
    // rotation of 30 and a character rotation of 10, the canvas gets 20 and -30.
    if (m_textRotation == 0.0f && m_charRotation == 0.0f)
        canvas->DrawText(p.text, -1, r, flags);
    else
        canvas->DrawTextRotated(p.text, -1, Java::Point{r.left, r.top}, static_cast<int32_t>(flags),
                                m_textRotation - m_charRotation, -m_textRotation);
    return VR_OK;
}
