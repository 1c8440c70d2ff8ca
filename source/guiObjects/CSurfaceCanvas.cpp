/*
 * Draws what is sent to a CSurface on a CCanvas, turning each SurfaceRect into the canvas's Rect
 * on the way. Pictures take two steps: defineImage builds one under an index and keeps it, and
 * drawImage looks it up by that index later. The brush and the pen are remembered, so that setting
 * an equal one again does not reach the canvas, and the pen record handed to the canvas belongs to
 * the surface. DrawSvgPicture shows the whole path: it scales the canvas, plays the SVG text into
 * a temporary surface and takes the scale off again.
 */
#include "guiObjects/CSurfaceCanvas.h"

#include "cfont/CFont.h"
#include "drawkit/PGDraw.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "vomdraw/MetaFilePlayerSVG.h"
#include "vomos/VornString.h"

namespace {

constexpr uint32_t kWordBreak = 0x10;
constexpr uint32_t kNoPrefix = 0x800;
constexpr uint32_t kCentre = 0x1;
constexpr uint32_t kRight = 0x2;
constexpr uint32_t kHighlightColor = 0x0000FFFF;
constexpr int32_t kMeasureLimit = 0x10000;
constexpr uint32_t kCanvasPenNoCache = 0x10000;

Rect ToRect(const SurfaceRect& r)
{
    return Rect{r.left, r.top, r.right, r.bottom};
}

// True only for 0, 0, 0, 0, the box that stands for "no clip" here. A rectangle without area
// elsewhere, such as 5, 5, 5, 5, does not count as empty.
bool IsEmpty(const Rect& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// The text's extent in the canvas's font; 0 by 0 without one.
void Measure(CCanvas* canvas, const std::string& text, uint32_t flags, int32_t& width, int32_t& height)
{
    // The limit is only the starting value given to GetTextExtent. Without a font or text it is
    // put back to 0, so that a caller does not take 65536 for a width.
    width = kMeasureLimit;
    height = 0;
    CFont* font = canvas->GetFont();
    if (!font || text.empty()) {
        width = 0;
        return;
    }
    font->GetTextExtent(text.c_str(), flags, &width, &height, true);
}

} // namespace

CSurfaceCanvas::CSurfaceCanvas(CCanvas* target) : m_pTarget(target)
{
    // The two lists run in parallel: the picture at a position in m_images has its index at the
    // same position in m_imageIds.
    m_imageIds.reserve(10);
    m_images.reserve(10);
}

CSurfaceCanvas::~CSurfaceCanvas()
{
    for (CInUsePic*& picture : m_images)
        ReleasePictureRef(&picture);
    // The canvas must not keep a pen record that goes with the surface.
    if (m_pPenRecord && m_pTarget)
        m_pTarget->ReleasePen();
    delete m_pPenRecord;
}

// Answers 0 to every query, whichever value is asked for.
void CSurfaceCanvas::queryValue(int32_t, int32_t* value)
{
    if (value)
        *value = 0;
}

// Tells whether the canvas has a clip that is not empty, and gives its bounding rectangle in box.
bool CSurfaceCanvas::targetClip(Rect& box)
{
    Java::PGDraw* kit = m_pTarget ? m_pTarget->GetDrawKit() : nullptr;
    if (!kit)
        return false;
    // GetClipRegion deletes the region it is given and puts the canvas's own in its place, or
    // leaves it alone when it fails. The delete below therefore frees whichever of the two is
    // left.
    Java::Shape* region = kit->rcreateRectangleRegion(Rect{0, 0, 0, 0});
    const bool clipped = m_pTarget->GetClipRegion(region);
    box = Rect{0, 0, 0, 0};
    // When the bounds cannot be had, box goes back to zeros, though the result still says that
    // there is a clip.
    if (clipped && region && !kit->rgetBoundingRect(region, box))
        box = Rect{0, 0, 0, 0};
    delete region;
    return clipped;
}

// Keeps the earlier m_clipBox when the canvas has no clip. SetClipRect reads this box to decide
// whether a null rectangle may release the clip.
void CSurfaceCanvas::GetClipBox()
{
    Rect box;
    if (targetClip(box))
        m_clipBox = box;
}

SurfaceRect CSurfaceCanvas::GetClipBox2()
{
    Rect box;
    targetClip(box);
    // Unlike GetClipBox this stores the box whether or not there is a clip, so a canvas that has a
    // kit but no clip gives 0, 0, 0, 0.
    m_clipRect = SurfaceRect{box.left, box.top, box.right, box.bottom};
    return m_clipRect;
}

void CSurfaceCanvas::drawText(const char* text, SurfaceRect& r, uint32_t flags)
{
    if (!m_pTarget || !text)
        return;
    // DrawText works on a copy, so r keeps its values whatever happens to the box.
    Rect box = ToRect(r);
    m_pTarget->DrawText(text, static_cast<int32_t>(std::char_traits<char>::length(text)), box, flags);
}

void CSurfaceCanvas::TextOut(const char* text, SurfaceRect& r, uint32_t flags)
{
    drawText(text, r, flags);
}

// Takes only the left and top of r, as the point the text is aligned to; its right and bottom are
// not used.
void CSurfaceCanvas::TextOutSplit(const char* text, SurfaceRect& r, uint32_t flags)
{
    if (!m_pTarget || !text)
        return;
    Rect box{r.left, r.top, 32767, 32767};
    if (flags & (kCentre | kRight)) {
        int32_t width = 0;
        int32_t height = 0;
        Measure(m_pTarget, text, flags, width, height);
        // The width is the text's plus 6. For a text 40 wide at left 100, w is 46: centred the box
        // runs from 77 to 123, right-aligned from 54 to 100. With both flags set, centring wins.
        const int32_t w = width + 6;
        box.left -= (flags & kCentre) ? w / 2 : w;
        box.right = box.left + w;
        box.bottom = box.top + height;
    }
    m_pTarget->DrawText(text, static_cast<int32_t>(std::char_traits<char>::length(text)), box, flags);
}

// Paints the highlight of one line. The string before holds all the text above that line, up to
// and including its line feed, and start and count are character positions in line. It has to run
// before the text is drawn, or the fill would cover the letters.
void CSurfaceCanvas::paintHighlight(const std::string& before, const Rect& r, const std::string& line, uint32_t flags,
                                    uint32_t start, uint32_t count)
{
    const uint32_t measure = flags | kNoPrefix;
    int32_t width = 0;
    int32_t height = 0;
    int32_t top = r.top;
    // The earlier lines' height, without the line feed that ends them (nor a carriage return before it).
    size_t lastFeed = before.rfind('\n');
    if (lastFeed != std::string::npos) {
        std::string earlier = before.substr(0, lastFeed);
        if (!earlier.empty() && earlier.back() == '\r')
            earlier.pop_back();
        Measure(m_pTarget, earlier, measure, width, height);
        top = r.top + height;
    }
    // The start is limited first, because the count is then limited by what is left after it, and
    // that unsigned subtraction would wrap with a start beyond the end. In a line of 10
    // characters, start 8 and count 5 become 8 and 2.
    start = start < line.size() ? start : static_cast<uint32_t>(line.size());
    count = count < line.size() - start ? count : static_cast<uint32_t>(line.size() - start);
    int32_t pre = 0;
    int32_t rest = 0;
    Measure(m_pTarget, line.substr(0, start), measure, pre, height);
    Measure(m_pTarget, line.substr(start), measure, rest, height);
    int32_t marked = 0;
    int32_t markedHeight = 0;
    Measure(m_pTarget, line.substr(start, count), measure, marked, markedHeight);
    int32_t x = r.left + pre;
    // Here pre is the width before the highlight and rest the width from its start to the line's
    // end. In a box from 0 to 200 with pre 30 and rest 50, x is 30 for left, 150 for right and
    // (200 - 80) / 2 + 30 = 90 for centred text. Right alignment is tested first, the other way
    // round from TextOutSplit.
    if (flags & kRight)
        x = r.right - rest;
    else if (flags & kCentre)
        x = r.left + (r.right - r.left - rest - pre) / 2 + pre;
    m_pTarget->FillRect(Rect{x, top, x + marked + 1, top + markedHeight}, kHighlightColor);
}

// Joins the chunks into one string with line feeds between the lines and draws it with a single
// call, after the highlights of all the lines are painted. The result is true even without a
// canvas.
bool CSurfaceCanvas::DrawTextChunks(Array<CSurfaceTextChunk, 2>& chunks, SurfaceRect& r, uint32_t flags)
{
    if (!m_pTarget)
        return true;
    flags &= ~kWordBreak;  // the chunks are laid out already
    const Rect box = ToRect(r);
    std::string text;
    std::string line;
    uint32_t highlightStart = 0;
    uint32_t highlightCount = 0;
    bool inHighlight = false;
    // Closes the current line: paints its highlight, if any, and clears the line's state. At this
    // moment text ends with line, so cutting off the line's length leaves what stands above it:
    // "ab\ncd" with the line "cd" gives "ab\n".
    const auto endLine = [&]() {
        if (highlightCount > 0 && !line.empty())
            paintHighlight(text.substr(0, text.size() - line.size()), box, line, flags, highlightStart, highlightCount);
        line.clear();
        highlightStart = 0;
        highlightCount = 0;
        inHighlight = false;
    };
    const CSurfaceTextChunk* previous = nullptr;
    for (uint32_t i = 0; i < chunks.count(); ++i) {
        const CSurfaceTextChunk* chunk = chunks.at(i);
        if (!chunk)
            continue;
        // A chunk opens a line when it says so, or when it is no continuation and lies lower than
        // the chunk before it. The first chunk adds no line feed. The line must be closed before
        // the feed is appended, because endLine relies on text ending with the line.
        if (previous && (chunk->startsLine() || (!chunk->continues() && chunk->y() > previous->y()))) {
            endLine();
            text += '\n';
        }
        std::string piece;
        if (chunk->isMnemonic())
            piece += '&';
        // A single & marks the mnemonic, so those in the text itself are doubled to be drawn as
        // characters: "R&D" becomes "R&&D". With kNoPrefix they stay as they are.
        for (char c : chunk->text()) {
            piece += c;
            if (c == '&' && !(flags & kNoPrefix))
                piece += '&';
        }
        // Highlighted ranges of consecutive chunks on a line add up into one.
        if (chunk->highlightCount() > 0) {
            // Only the line's first highlighted chunk sets the start, moved by the characters
            // already in the line, so this must come before the piece is appended. With 5
            // characters gathered, a chunk highlighted from 2 for 3 gives start 7 and count 3; a
            // next one with 4 makes the count 7.
            if (!inHighlight)
                highlightStart = chunk->highlightStart() + static_cast<uint32_t>(line.size());
            highlightCount += chunk->highlightCount();
            inHighlight = true;
        }
        line += piece;
        text += piece;
        previous = chunk;
    }
    endLine();
    // Rotated text is placed by the box's top left corner alone; neither the box's size nor the
    // flags are passed on for it.
    if (textAngle() == 0 && charAngle() == 0) {
        Rect drawn = box;
        m_pTarget->DrawText(text.c_str(), static_cast<int32_t>(text.size()), drawn, flags);
    } else {
        m_pTarget->DrawTextRotated(text.c_str(), static_cast<int32_t>(text.size()), Java::Point{box.left, box.top}, 0,
                                   textAngle(), charAngle());
    }
    return true;
}

void CSurfaceCanvas::defineImage(uint32_t index, const uint8_t* bytes, uint32_t length, int32_t, int32_t, int32_t type)
{
    if (length < 1 || !bytes)
        return;
    // The first picture defined for an index stays, and a repeated definition is ignored.
    for (uint32_t known : m_imageIds)
        if (known == index)
            return;
    CInUsePic* picture = nullptr;
    // Any type other than a tile is read as PICTURE_ANY. When the bytes give no picture the index
    // stays undefined, so a later call may still define it.
    if (CInUsePic::Make(bytes, length, type == PICTURE_TILE ? PICTURE_TILE : PICTURE_ANY, &picture) != VR_OK)
        return;
    m_imageIds.push_back(index);
    m_images.push_back(picture);
}

// An index that was not defined draws nothing. Mode 1 is the only one that sets the flag passed to
// DrawPicture.
void CSurfaceCanvas::drawImage(const SurfaceRect& r, uint32_t index, int32_t mode, int32_t x, int32_t y)
{
    for (size_t i = 0; i < m_imageIds.size(); ++i) {
        if (m_imageIds[i] != index)
            continue;
        ::DrawPicture(m_images[i], m_pTarget, ToRect(r), x, y, mode == 1, PICTURE_SRCCOPY, PICTURE_NO_COLOR, 1);
        return;
    }
}

void CSurfaceCanvas::clearTransform()
{
    CSurface::clearTransform();
    // Takes off the transform that setTransform pushed. The two must be called in pairs, or the
    // canvas keeps a transform for what is drawn next.
    if (m_pTarget)
        m_pTarget->PopTransform();
}

void CSurfaceCanvas::setTransform(const float values[6])
{
    CSurface::setTransform(values);
    if (m_pTarget)
        m_pTarget->PushTransform(tagXFORM{values[0], values[1], values[2], values[3], values[4], values[5]});
}

void CSurfaceCanvas::drawTextBaseLine(int32_t x, int32_t y, uint32_t options, const SurfaceRect* r, const char* text,
                                      int32_t length)
{
    if (!m_pTarget)
        return;
    const Rect box = r ? ToRect(*r) : Rect{0, 0, 0, 0};
    // A null r stays null for the canvas instead of turning into the zero rectangle.
    m_pTarget->DrawTextBaseLine(x, y, options, r ? &box : nullptr, text, length);
}

void CSurfaceCanvas::drawArc(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (m_pTarget)
        m_pTarget->DrawArc(ToRect(r), x1, y1, x2, y2);
}

void CSurfaceCanvas::drawChord(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (m_pTarget)
        m_pTarget->DrawChord(ToRect(r), x1, y1, x2, y2);
}

void CSurfaceCanvas::drawPie(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (m_pTarget)
        m_pTarget->DrawPie(ToRect(r), x1, y1, x2, y2);
}

void CSurfaceCanvas::drawFocusRect(const SurfaceRect& r)
{
    if (m_pTarget)
        m_pTarget->DrawFocusRect(ToRect(r));
}

void CSurfaceCanvas::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!m_pTarget)
        return;
    m_pTarget->MoveTo(x1, y1);
    m_pTarget->LineTo(x2, y2);
}

void CSurfaceCanvas::drawRectangle(const SurfaceRect& r)
{
    if (m_pTarget)
        m_pTarget->DrawRectangle(ToRect(r));
}

void CSurfaceCanvas::drawRoundRectangle(const SurfaceRect& r, int32_t width, int32_t height)
{
    if (m_pTarget)
        m_pTarget->DrawRoundRectangle(ToRect(r), width, height);
}

void CSurfaceCanvas::fillRect(const SurfaceRect& r, uint32_t color)
{
    if (m_pTarget)
        m_pTarget->FillRect(ToRect(r), color);
}

void CSurfaceCanvas::drawEllipse(const SurfaceRect& r)
{
    if (m_pTarget)
        m_pTarget->DrawEllipse(ToRect(r));
}

// SurfacePoint and the kit's point have one layout: x then y.
static_assert(sizeof(SurfacePoint) == sizeof(Java::Point));

void CSurfaceCanvas::fillPolygon(const SurfacePoint* points, int32_t count)
{
    // The canvas fills a polygon by its fill mode.
    drawPolygon(points, count);
}

void CSurfaceCanvas::drawPolygon(const SurfacePoint* points, int32_t count)
{
    // The points and the count are checked here because CCanvas::DrawPolygon hands both on to the
    // kit as they come.
    if (m_pTarget && points && count > 0)
        m_pTarget->DrawPolygon(reinterpret_cast<const Java::Point*>(points), count);
}

void CSurfaceCanvas::drawPolyline(const SurfacePoint* points, int32_t count)
{
    if (m_pTarget && points && count > 0)
        m_pTarget->DrawPolyline(reinterpret_cast<const Java::Point*>(points), count);
}

void CSurfaceCanvas::floodFill(int32_t x, int32_t y, uint32_t color, int32_t kind)
{
    if (m_pTarget)
        m_pTarget->FloodFill(nullptr, true, x, y, color, kind);
}

void CSurfaceCanvas::drawSolidBorder(const SurfaceRect& r, uint32_t color)
{
    if (m_pTarget)
        m_pTarget->DrawSolidBorder(ToRect(r), color);
}

void CSurfaceCanvas::releaseBrush()
{
    if (m_pTarget)
        m_pTarget->ReleaseBrush();
}

void CSurfaceCanvas::releaseFont()
{
    if (m_pTarget)
        m_pTarget->ReleaseFont();
}

void CSurfaceCanvas::releasePen()
{
    if (m_pTarget)
        m_pTarget->ReleasePen();
}

void CSurfaceCanvas::SetClipRect(const SurfaceRect* r)
{
    // A null r asks for the clip to be released, which is done only when m_clipBox holds something
    // other than zeros. Otherwise the call ends before the base class has noted it.
    if (!m_pTarget || (IsEmpty(m_clipBox) && !r))
        return;
    CSurface::SetClipRect(r);
    if (r)
        m_pTarget->SetClipRect(ToRect(*r));
    else
        m_pTarget->ReleaseClip();
}

void CSurfaceCanvas::setBackColor(uint32_t color)
{
    if (m_pTarget)
        m_pTarget->SetBackColor(color);
}

void CSurfaceCanvas::setBackMode(int32_t mode)
{
    if (m_pTarget)
        m_pTarget->SetBackMode(mode);
}

void CSurfaceCanvas::setTextColor(uint32_t color)
{
    if (m_pTarget)
        m_pTarget->SetTextColor(color);
}

void CSurfaceCanvas::setBrush(const CSurfaceBrush& brush)
{
    if (brush == m_brush)
        return;
    // The brush is remembered even without a canvas.
    m_brush = brush;
    if (!m_pTarget)
        return;
    // A solid brush passes only its colour and a null brush only fill style 5. SURFACE_BRUSH_KEEP
    // leaves the canvas's fill as it is, and the other styles pass both colour and style.
    if (brush.style == SURFACE_BRUSH_SOLID)
        m_pTarget->SetFillColor(brush.color);
    else if (brush.style == SURFACE_BRUSH_NULL)
        m_pTarget->SetFillStyle(5);
    else if (brush.style != SURFACE_BRUSH_KEEP)
        m_pTarget->SetFillColorStyle(brush.color, brush.style);
}

void CSurfaceCanvas::setPen(const CSurfacePen& pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    if (!m_pTarget)
        return;
    // A negative width becomes 0 before the cast, since -1 would turn into 4294967295.
    CanvasPen* record = new CanvasPen{0, static_cast<uint32_t>(pen.width > 0 ? pen.width : 0),
                                      pen.style | kCanvasPenNoCache, pen.color};
    // The canvas gets the new record before the old one is deleted, so that it is not left with a
    // pointer to freed memory.
    m_pTarget->SetLineAttributes(record);
    delete m_pPenRecord;
    m_pPenRecord = record;
}

void CSurfaceCanvas::setFont(const CSurfaceFont& font)
{
    CSurface::setFont(font);
    if (!m_pTarget)
        return;
    CFont* made = CFont::Create(font.faceName.c_str(), font.size, font.bold, font.italic, font.strikeThrough,
                                font.underline, 0, 0, true);
    // When the font cannot be made, the canvas goes on with the one it has.
    if (!made)
        return;
    // The canvas keeps a use of its own.
    m_pTarget->SelectFont(made);
    made->DecRef();
}

// Draws the picture's SVG text scaled into r. The result is VR_OK in every case, also when there
// is no SVG text or it cannot be played.
VRESULT DrawSvgPicture(CInUsePic* picture, CCanvas* canvas, const Rect& r)
{
    const VornString* text = picture ? picture->GetSvgText() : nullptr;
    if (!text || !canvas)
        return VR_OK;
    CMetaFilePlayerSVG player(text->c_str(), static_cast<uint32_t>(text->length()));
    // The picture's own size comes first; the size in the SVG text stands in for a dimension that
    // is 0.
    const uint32_t width = picture->GetWidth() > 0 ? picture->GetWidth() : static_cast<uint32_t>(player.width());
    const uint32_t height = picture->GetHeight() > 0 ? picture->GetHeight() : static_cast<uint32_t>(player.height());
    // A size of 0 has to stop here, because the scale below divides by it.
    if (!player.isValid() || width == 0 || height == 0)
        return VR_OK;
    // A picture of 50 by 20 in a rectangle of 100 by 60 is scaled by 2 across and 3 down, with the
    // rectangle's top left corner as the origin.
    canvas->PushScale(static_cast<float>(r.right - r.left) / static_cast<float>(width),
                      static_cast<float>(r.bottom - r.top) / static_cast<float>(height), r.left, r.top);
    {
        // The inner block ends the surface before the scale is popped: its destructor makes the
        // canvas let go of the pen record, which is deleted with the surface.
        CSurfaceCanvas surface(canvas);
        player.play(&surface, SurfaceRect{r.left, r.top, r.right, r.bottom});
    }
    canvas->PopTransform();
    return VR_OK;
}
