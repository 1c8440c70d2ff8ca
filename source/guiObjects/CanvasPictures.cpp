// The canvas's picture members: images and tiles through the drawing kit, a picture centred in a cell,
// the checkerboard pattern and the flood fill.
#include <cstdint>

#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "drawkit/PGDraw.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/RectOps.h"
#include "inusepic/CInUsePic.h"

namespace {

constexpr uint32_t kCheckerboardBitmap = 67;  // the 8 x 8 checkerboard
constexpr int32_t kImageStretched = 2;
constexpr int32_t kImageAsIs = 6;

// The window's client origin and the part of its client area its ancestors leave visible (or its top-left
// and its whole rectangle), in its outermost window's graphics, summed as the canvas's origin is.
struct FillArea {
    Rect clip;
    Java::Point offset;
};

// Climbs from the window to its outermost ancestor. During the climb x and y are the window's top
// left corner as seen from the ancestor reached so far.
FillArea fillAreaOf(CWindowBase* window, bool client)
{
    int32_t x = 0;
    int32_t y = 0;
    CWindowBase* current = window;
    // The ancestors' client areas in the window's own coordinates, intersected on the way up.
    Rect visible{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    while (CWindowBase* parent = current->GetParentBase()) {
        // The starting window's own client offset is left out here, since x and y stand for its
        // outer corner. It is added further down when the client area is wanted.
        if (current != window) {
            x += current->GetClientOffsetX();
            y += current->GetClientOffsetY();
        }
        x += current->GetLeft() - parent->GetClientScroll(0);
        y += current->GetTop() - parent->GetClientScroll(1);
        current = parent;
        // An ancestor's client area seen from the window: if the window lies at 10, 20 in a client
        // area of 200 by 100, this is -10, -20, 190, 80.
        const Rect parentClient{-x, -y, -x + current->GetClientWidth(), -y + current->GetClientHeight()};
        IntersectRect(visible, visible, parentClient);
    }
    // The outermost window's offset counts only if that window says so, and not when it is the
    // starting window itself.
    if (current != window && current->CountsOwnClientOffset()) {
        x += current->GetClientOffsetX();
        y += current->GetClientOffsetY();
    }
    FillArea area{};
    if (client) {
        const Rect own{0, 0, window->GetClientWidth(), window->GetClientHeight()};
        // Moves the visible part from window to client coordinates. Without a parent it still has
        // its starting bounds, and as these are half the integer range, the shift has room and
        // does not overflow.
        OffsetRect(visible, -window->GetClientOffsetX(), -window->GetClientOffsetY());
        x += window->GetClientOffsetX();
        y += window->GetClientOffsetY();
        if (!IntersectRect(area.clip, own, visible))
            area.clip = {0, 0, 0, 0};
    } else {
        area.clip = {0, 0, window->GetWidthField(), window->GetHeightField()};
    }
    // Up to here the clip is relative to the window or its client area; this moves it to the
    // outermost window's coordinates, in which the offset is given too.
    OffsetRect(area.clip, x, y);
    area.offset = {x, y};
    return area;
}

} // namespace

// Returns 0 whether or not anything was drawn, so a caller cannot tell from the result. The last
// two arguments are not used.
int32_t CCanvas::DrawImage(CCanvas* target, CInUsePic* picture, const Rect& r, int32_t x, int32_t y, bool stretch,
                           uint32_t, uint32_t)
{
    if (!target || !picture || !target->m_pGraphics || !target->m_pPGDraw || picture->GetImage() == 0)
        return 0;
    // The offsets change sign for the kit: an x of 5 is passed as -5.
    target->m_pPGDraw->drawImage(target->m_pGraphics, r, picture->GetImage(), stretch ? kImageStretched : kImageAsIs,
                                 -x, -y);
    return 0;
}

int32_t CCanvas::DrawImageTile(CCanvas* target, CInUsePic* picture, const Rect& r, int32_t a, int32_t b)
{
    if (!target || !picture || !target->m_pGraphics || !target->m_pPGDraw || picture->GetImage() == 0)
        return 0;
    target->m_pPGDraw->drawImageTile(target->m_pGraphics, r, picture->GetImage(), a, b);
    return 0;
}

// The counterpart of DrawImage for this canvas, where opaque is what chooses the stretched mode.
void CCanvas::DrawPictureImage(CInUsePic* picture, const Rect& r, int32_t x, int32_t y, bool opaque)
{
    if (!picture || !m_pGraphics || !m_pPGDraw || picture->GetImage() == 0)
        return;
    m_pPGDraw->drawImage(m_pGraphics, r, picture->GetImage(), opaque ? kImageStretched : kImageAsIs, -x, -y);
}

void CCanvas::DrawPictureTile(CInUsePic* picture, const Rect& r, int32_t a, int32_t b)
{
    if (!picture || !m_pGraphics || !m_pPGDraw || picture->GetImage() == 0)
        return;
    m_pPGDraw->drawImageTile(m_pGraphics, r, picture->GetImage(), a, b);
}

// Centres the picture in a cell of size + 2 by size whose top left corner is the point. The
// drawing rectangle is never larger than the cell.
void CCanvas::DrawPicture(CInUsePic* picture, const Java::Point& point, int32_t size)
{
    if (!picture)
        return;
    // The sums are done in 64 bits, so that a large size or point cannot overflow before the final
    // casts.
    const int64_t cellWidth = static_cast<int64_t>(size) + 2;
    const int64_t cellHeight = size;
    const int64_t w = picture->GetWidth() < cellWidth ? picture->GetWidth() : cellWidth;
    const int64_t h = picture->GetHeight() < cellHeight ? picture->GetHeight() : cellHeight;
    int64_t x = point.x + (cellWidth - w) / 2;
    // An odd remainder cannot be halved evenly, and in an even cell the spare pixel goes to the
    // left. With size 16 the cell is 18 wide: a picture 10 wide starts at 4, one 9 wide at 5
    // instead of 4. The height below follows the same rule.
    if (cellWidth % 2 == 0 && (cellWidth - w) % 2 != 0)
        ++x;
    int64_t y = point.y + (cellHeight - h) / 2;
    if (cellHeight % 2 == 0 && (cellHeight - h) % 2 != 0)
        ++y;
    const Rect r{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + w),
                 static_cast<int32_t>(y + h)};
    ::DrawPicture(picture, this, r, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFF, 1);
}

void CCanvas::FillCheckerPattern(const Rect& r, uint32_t color1, uint32_t color2)
{
    // A canvas without a window asks the thread's application. In a compact one the area becomes
    // plain white and both colours are ignored.
    CApplication* application = m_pWindow ? m_pWindow->GetApplication() : CApplication::ApplicationFromThread();
    if (application && application->IsCompact()) {
        FillRect(r, 0xFFFFFF);
        return;
    }
    // A tile pattern, so that the stretched drawing repeats the squares over the rectangle.
    CInUsePic* checkerboard = CanvasBitmapResource(kCheckerboardBitmap, PICTURE_TILE, PICTURE_NO_COLOR);
    if (!checkerboard)
        return;
    // The pattern's two colours are passed through the text and background colours, so they must
    // be set before the picture is drawn. They stay set afterwards, while m_patternDrawing is on
    // only during the drawing.
    SetTextColor(color2);
    SetBackColor(color1);
    m_patternDrawing = true;
    ::DrawPicture(checkerboard, this, r, 0, 0, true, PICTURE_SRCCOPY, PICTURE_NO_COLOR, 1);
    m_patternDrawing = false;
}

void CCanvas::FloodFill(CWindowBase* window, bool client, int32_t x, int32_t y, uint32_t color, int32_t kind)
{
    if (!m_pGraphics || !m_pPGDraw || !window)
        return;
    // The colour is resolved before the comparison, so that two ways of naming one colour count as
    // equal. Nothing is filled when it is already the canvas's fill colour.
    const uint32_t resolved = ResolveColor(color);
    if (resolved == m_fillColor)
        return;
    const FillArea area = fillAreaOf(window, client);
    m_pPGDraw->pdrawFloodFill(m_pGraphics, x, y, kind, static_cast<int32_t>(resolved), area.clip, area.offset);
}
