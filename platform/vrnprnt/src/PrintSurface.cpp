/*
 * Records drawing calls as PrintOperation entries, page by page, instead of painting them. The
 * drawing and state calls end in add, which appends to the page that page() returns, opening one
 * when needed. The pen, brush, font and clip setters also inform the base class, and their entries
 * sit among the drawing ones, so the order of calls is the order of replay. Image bytes are kept
 * once for the whole job, and pages refer to them by index.
 */
#include "vrnprnt/PrintJob.h"

#include <cstring>

// The reference points into m_pages. Do not keep it past the start of another page, since growing
// the vector can move the pages.
std::vector<PrintOperation>& CPrintSurface::page()
{
    if (!m_pageOpen) {
        m_pages.emplace_back();
        m_pageOpen = true;
    }
    return m_pages.back();
}

void CPrintSurface::EndPage()
{
    // Opens a page first if none is open, so ending a page with nothing drawn records a blank one.
    // The last page is in m_pages from its first operation and needs no EndPage to be kept.
    page();
    m_pageOpen = false;
}

void CPrintSurface::add(PrintOperation::Kind kind, std::initializer_list<int32_t> values, std::string text)
{
    // The empty braces zero all eight values, so numbers a caller leaves out read as 0. Numbers
    // beyond the eighth are dropped.
    PrintOperation op{kind, {}, std::move(text)};
    int i = 0;
    for (int32_t v : values)
        if (i < PrintOperation::kValues)
            op.values[i++] = v;
    page().push_back(std::move(op));
}

void CPrintSurface::drawText(const char* text, SurfaceRect& r, uint32_t flags)
{
    if (!text)
        return;
    add(PrintOperation::Text, {r.left, r.top, r.right, r.bottom, static_cast<int32_t>(flags)}, text);
}

bool CPrintSurface::DrawTextChunks(Array<CSurfaceTextChunk, 2>& chunks, SurfaceRect& r, uint32_t)
{
    // Each chunk stands where the layout put it; the line's top is the chunk's y.
    for (uint32_t i = 1; i <= chunks.count(); ++i) {
        // Chunks are numbered from 1 here, hence the loop bounds.
        const CSurfaceTextChunk* chunk = chunks.atGet(i);
        if (!chunk || chunk->text().empty() || chunk->text()[0] == '\t')
            continue;
        // The right edge is computed from the width: x 100 and width 40 give 140. The bottom is
        // the line's, shared by all its chunks.
        add(PrintOperation::Text, {chunk->x(), chunk->y(), chunk->x() + chunk->width(), r.bottom, 0}, chunk->text());
    }
    return true;
}

void CPrintSurface::drawTextBaseLine(int32_t x, int32_t y, uint32_t, const SurfaceRect*, const char* text,
                                     int32_t length)
{
    if (!text)
        return;
    // A negative length means up to the terminator. A length past the terminator is cut there:
    // "abc" with length 10 records three characters.
    const size_t size = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    // A base-line position: the service places the text by its ascent.
    add(PrintOperation::Text, {x, y, x, y, -1}, std::string(text, strnlen(text, size)));
}

void CPrintSurface::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    add(PrintOperation::Line, {x1, y1, x2, y2});
}

void CPrintSurface::drawRectangle(const SurfaceRect& r)
{
    add(PrintOperation::Rectangle, {r.left, r.top, r.right, r.bottom});
}

void CPrintSurface::drawSolidBorder(const SurfaceRect& r, uint32_t color)
{
    // Copied before setPen replaces it. The recording gets Pen, Rectangle, Pen, so later lines are
    // drawn with the former pen again. The rectangle's fifth value is 1, where drawRectangle
    // leaves 0.
    const CSurfacePen saved = m_pen;
    setPen(CSurfacePen{color, SURFACE_PEN_SOLID, 1});
    add(PrintOperation::Rectangle, {r.left, r.top, r.right, r.bottom, 1});
    setPen(saved);
}

void CPrintSurface::fillRect(const SurfaceRect& r, uint32_t color)
{
    // A colour with its top bit set becomes negative here; casting it back to uint32_t restores
    // the same bits.
    add(PrintOperation::FillRect, {r.left, r.top, r.right, r.bottom, static_cast<int32_t>(color)});
}

void CPrintSurface::drawEllipse(const SurfaceRect& r)
{
    add(PrintOperation::Ellipse, {r.left, r.top, r.right, r.bottom});
}

void CPrintSurface::drawPolyline(const SurfacePoint* points, int32_t count)
{
    // Four points give three lines; a null array or fewer than two points records nothing.
    for (int32_t i = 1; points && i < count; ++i)
        drawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void CPrintSurface::drawPolygon(const SurfacePoint* points, int32_t count)
{
    drawPolyline(points, count);
    // The closing line needs at least three points, as with two it would only retrace the first
    // line.
    if (points && count > 2)
        drawLine(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y);
}

void CPrintSurface::SetClipRect(const SurfaceRect* r)
{
    // The fifth value tells the cases apart: 1 sets a clip, 0 removes it, so an empty rectangle at
    // the origin is not mistaken for no clip.
    CSurface::SetClipRect(r);
    if (r)
        add(PrintOperation::Clip, {r->left, r->top, r->right, r->bottom, 1});
    else
        add(PrintOperation::Clip, {0, 0, 0, 0, 0});
}

void CPrintSurface::setPen(const CSurfacePen& pen)
{
    CSurface::setPen(pen);
    add(PrintOperation::Pen, {static_cast<int32_t>(pen.color), static_cast<int32_t>(pen.style), pen.width});
}

void CPrintSurface::setBrush(const CSurfaceBrush& brush)
{
    CSurface::setBrush(brush);
    add(PrintOperation::Brush, {static_cast<int32_t>(brush.color), static_cast<int32_t>(brush.style)});
}

void CPrintSurface::setFont(const CSurfaceFont& font)
{
    CSurface::setFont(font);
    // The values are integers, so the size is stored in hundredths: 12 becomes 1200.
    add(PrintOperation::Font,
        {static_cast<int32_t>(font.size * 100), font.bold, font.italic, font.underline, font.strikeThrough},
        font.faceName);
}

void CPrintSurface::setTextColor(uint32_t color)
{
    m_textColor = color;
    add(PrintOperation::TextColor, {static_cast<int32_t>(color)});
}

void CPrintSurface::defineImage(uint32_t index, const uint8_t* bytes, uint32_t length, int32_t width, int32_t height,
                                int32_t type)
{
    // The first definition of an index wins and later ones are ignored. Exactly kMaxImageBytes is
    // still accepted.
    if (!bytes || length == 0 || length > kMaxImageBytes || m_images.count(index))
        return;
    PrintImage image;
    // The bytes are copied, so the caller may free its buffer at once.
    image.bytes.assign(bytes, bytes + length);
    image.width = width;
    image.height = height;
    image.type = type;
    m_images.emplace(index, std::move(image));
}

void CPrintSurface::drawImage(const SurfaceRect& r, uint32_t index, int32_t mode, int32_t x, int32_t y)
{
    // An index never defined has nothing to show.
    if (!m_images.count(index))
        return;
    // This fills all eight values; a ninth would be dropped by add unless kValues grows.
    add(PrintOperation::Image, {r.left, r.top, r.right, r.bottom, static_cast<int32_t>(index), mode, x, y});
}
