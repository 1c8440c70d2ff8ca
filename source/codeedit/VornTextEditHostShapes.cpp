// The host services that draw shapes and fill from the library's pixmaps. A pixmap is never an image: it
// only holds two colours and a line pattern, so filling from it is an erase and a few lines.
#include "codeedit/CVornTextEdit.h"

#include <algorithm>

#include "VornTextEditItems.h"
#include "drawkit/JavaPoint.h"
#include "guiObjects/CCanvas.h"

namespace {

// Service 4 stores these kinds. Service 1 draws the hatch kind as diagonals, and service 13 treats
// the two line kinds alike.
constexpr uint32_t PIXMAP_HATCH = 3;
constexpr uint32_t PIXMAP_LINES = 4;
constexpr uint32_t PIXMAP_LINES_2 = 5;
// Stands in as a flat fill when service 1 is given a pixmap of another kind than the hatch.
constexpr uint32_t UNKNOWN_PIXMAP_COLOUR = 0x8080ff;

// Sets a pen of the given colour for this one line and releases it again, so a fill loop leaves no
// pen behind on the canvas.
void Line(CCanvas* canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    CanvasPen pen{0, 1, 0, colour};
    canvas->SetLineAttributes(&pen);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
    canvas->ReleasePen();
}

} // namespace

// Serves one drawing request of the library. The item layout is checked first, then the table
// indexes, then the canvas, so that nothing is drawn or changed for a request that is refused. An
// unknown service number is answered with VR_OK.
uint32_t CVornTextEdit::ServeShapes(uint32_t service, DskParam* params, DskParam* result)
{
    CItems items(params);
    // Index 0 is refused as well: valid entries run from 1 to CANVAS_REFS - 1, and entry 1 is the
    // canvas that Paint lends out.
    auto refOk = [&](uint32_t i) { return items.Int(i) >= 1 && items.Int(i) < CANVAS_REFS; };
    // The library counts from the control's corner, the canvas does not. With m_originX at 40, a
    // left edge of 5 becomes 45. The rectangle comes in by value, so the item keeps its own
    // numbers.
    auto moved = [&](Rect r) {
        r.left += m_originX;
        r.right += m_originX;
        r.top += m_originY;
        r.bottom += m_originY;
        return r;
    };
    uint32_t answer = VR_OK;
    switch (service) {
    case 1:    // fill from a pixmap
    case 13: { // fill from a line pixmap
        if ((answer = items.Check(service == 1 ? "IRI" : "IRIII")) != VR_OK)
            return answer;
        // The target must be a drawable entry. A pixmapId other than 0 marks a pixmap, which has
        // no surface to draw on.
        if (!refOk(0) || m_refs[items.Int(0)].pixmapId != 0)
            return VR_VTE_OUT_OF_RANGE;
        // Here the test runs the other way round: the source of service 1 must be a pixmap.
        if (service == 1 && (!refOk(2) || m_refs[items.Int(2)].pixmapId == 0))
            return VR_VTE_OUT_OF_RANGE;
        const SCanvasRef source = refOk(2) ? m_refs[items.Int(2)] : SCanvasRef{};
        CCanvas* canvas = GetCanvas(items.Int(0));
        if (!canvas)
            return VR_OK;
        Rect r = moved(items.RectAt(1));
        auto erase = [&](uint32_t colour) {
            canvas->EraseRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top, colour);
        };
        if (service == 1) {
            if (source.pixmapKind != PIXMAP_HATCH) {
                erase(UNKNOWN_PIXMAP_COLOUR);
                return VR_OK;
            }
            erase(source.back);
            // With equal colours the lines could not be seen, so the erase is enough.
            if (source.back == source.fore)
                return VR_OK;
            // Diagonals two pixels apart, rising to the right.
            const int32_t width = r.right - r.left;
            // y is the line's height at the left edge, and the line ends width higher at the right
            // edge. Running on to bottom + width gives the lower right corner its lines: for top
            // 0, bottom 20 and width 10, the last line goes from y 30 on the left to 20 on the
            // right. The 64-bit counter keeps the sum from overflowing near the end of the 32-bit
            // range.
            for (int64_t y = r.top; y <= int64_t(r.bottom) + width; y += 2)
                Line(canvas, r.left, static_cast<int32_t>(y), r.right, static_cast<int32_t>(y - width), source.fore);
            return VR_OK;
        }
        // Unlike service 1, another kind leaves the area untouched instead of getting a substitute
        // colour.
        if (source.pixmapKind != PIXMAP_LINES && source.pixmapKind != PIXMAP_LINES_2)
            return VR_OK;
        erase(source.back);
        // The last item shifts the first line down. With top 10, shift 1 and bottom 16, the lines
        // lie at 11, 13 and 15.
        for (int64_t y = int64_t(r.top) + items.Int(4); y <= r.bottom; y += 2)
            Line(canvas, r.left, static_cast<int32_t>(y), r.right, static_cast<int32_t>(y), source.fore);
        return VR_OK;
    }
    case 4: { // the entry becomes a pixmap
        if ((answer = items.Check("IIII")) != VR_OK)
            return answer;
        if (!refOk(0))
            return VR_VTE_OUT_OF_RANGE;
        SCanvasRef& ref = m_refs[items.Int(0)];
        // The fresh number serves as the library's answer and also as the mark that makes the
        // entry a fill source and no longer a drawing target. The entry's colours stay as they
        // are.
        ref.pixmapId = ++m_pixmapCounter;
        ref.pixmapKind = static_cast<uint32_t>(items.Int(1));
        return SetResultInteger(result, static_cast<int32_t>(ref.pixmapId));
    }
    case 6:    // ellipse
    case 8:    // rounded rectangle
    case 11: { // polygon
        const char* shape = service == 6 ? "IRII" : service == 8 ? "IRIIII" : "IAII";
        if ((answer = items.Check(shape)) != VR_OK)
            return answer;
        if (!refOk(0))
            return VR_VTE_OUT_OF_RANGE;
        // Index of the pen colour, with the fill colour right after it. The rounded rectangle has
        // two more integers before its colours, so they sit at 4 and 5 instead of 2 and 3.
        const uint32_t colours = service == 8 ? 4 : 2;
        CCanvas* canvas = GetCanvas(items.Int(0));
        if (!canvas)
            return VR_OK;
        CanvasPen pen{0, 1, 0, static_cast<uint32_t>(items.Int(colours))};
        canvas->SetLineAttributes(&pen);
        canvas->SetFillColor(static_cast<uint32_t>(items.Int(colours + 1)));
        if (service == 6) {
            canvas->DrawEllipse(moved(items.RectAt(1)));
        } else if (service == 8) {
            canvas->DrawRoundRectangle(moved(items.RectAt(1)), items.Int(2), items.Int(3));
        } else {
            const DskIntegerArray& array = items.At(1)->body.intArray;
            // The array holds x and y in turn, so 7 numbers give 3 points and the odd one is
            // dropped. The cap matches the size of the points array below; change both together.
            const uint32_t count = std::min<uint32_t>(array.count, DSK_MAX_INTEGER_ITEMS) / 2;
            Java::Point points[DSK_MAX_INTEGER_ITEMS / 2];
            for (uint32_t i = 0; i < count; ++i)
                points[i] = {static_cast<int32_t>(array.items[2 * i]) + m_originX,
                             static_cast<int32_t>(array.items[2 * i + 1]) + m_originY};
            if (count > 0)
                canvas->DrawPolygon(points, static_cast<int32_t>(count));
        }
        // The three shapes share this release of pen and brush, so a new shape must not return
        // before it.
        canvas->ReleasePen();
        canvas->ReleaseBrush();
        return VR_OK;
    }
    default:
        return VR_OK;
    }
}
