/*
 * Passes drawing calls on to the application's drawing kit together with one Java graphics object,
 * which the canvas either fetches from a window and owns or borrows from its caller. Colours, draw
 * mode, fill mode, font, pen and current point are remembered here; some setters use that to skip
 * calls that would change nothing, and the shape methods use it to choose the kit call. Without a
 * graphics object or a kit, drawing does nothing, though several setters still remember their
 * value. The reset methods clear what is remembered, and the destructor does so before it deletes
 * an owned graphics object.
 */
#include "guiObjects/CCanvas.h"

#include <cstring>

#include "CanvasTextCopy.h"
#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "cfont/CFont.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGWindow.h"
#include "guiObjects/ProgramResources.h"
#include "general/ReportAssertion.h"
#include "general/SystemValues.h"
#include "vomos/XHeap.h"

namespace {

Java::PGDraw* drawKitOf(CApplication* application)
{
    if (!application || !application->GetJavaApplication())
        return nullptr;
    return application->GetJavaApplication()->getDrawKit();
}

} // namespace

// Being noexcept, it may return null when memory runs out; a new expression then yields null
// without running the constructor.
void* CCanvas::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void CCanvas::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

CCanvas::CCanvas() = default;

CCanvas::CCanvas(CWindowBase* window, bool withFrame)
{
    (void)withFrame;
    // The canvas then has no graphics object, and its drawing methods return without effect.
    if (!window || !window->IsCreated())
        return;
    m_pPGDraw = drawKitOf(window->GetApplication());
    // The origin of the window inside its outermost window's graphics.
    CWindowBase* current = window;
    // Adds up positions on the way to the outermost window, less each parent's scroll. With a
    // child at left 10 in a panel at left 20 with client offset 3, and an outermost window that
    // counts its offset of 8, the origin without scrolling is 10 + 3 + 20 + 8 = 41. The starting
    // window's own client offset is left out.
    while (CWindowBase* parent = current->GetParentBase()) {
        if (current != window) {
            m_originX += current->GetClientOffsetX();
            m_originY += current->GetClientOffsetY();
        }
        m_originX += current->GetLeft() - parent->GetClientScroll(0);
        m_originY += current->GetTop() - parent->GetClientScroll(1);
        current = parent;
    }
    if (current != window && current->CountsOwnClientOffset()) {
        m_originX += current->GetClientOffsetX();
        m_originY += current->GetClientOffsetY();
    }
    // This is the outermost window, not the one passed in, because the graphics object comes from
    // its peer.
    m_pWindow = current;
    if (current->GetPeer() && m_pPGDraw) {
        m_pGraphics = current->GetPeer()->getGraphics2D();
        m_ownsGraphics = m_pGraphics != nullptr;
    }
}

// The graphics object stays the caller's, as ownership is not taken here. The kit comes from the
// current thread's application, so the canvas must be made on a thread that has one.
CCanvas::CCanvas(Java::Graphics* graphics) : m_pGraphics(graphics)
{
    m_pPGDraw = drawKitOf(CApplication::ApplicationFromThread());
    if (!m_pPGDraw)
        ReportAssertion("m_pPGDraw", __FILE__, __LINE__);
}

CCanvas::~CCanvas()
{
    m_backColor = 0x80000000;
    m_textColor = 0x80000000;
    m_backMode = -1;
    // Resetting the mode can still call the kit with the graphics object, so it has to come before
    // the delete. It also hands a borrowed object back in copy mode.
    CCanvas::ResetDrawMode();
    CCanvas::ReleaseBrush();
    CCanvas::ReleaseFont();
    CCanvas::ReleaseClip();
    CCanvas::ReleasePen();
    if (m_ownsGraphics)
        delete m_pGraphics;
}

// Mostly clears remembered values without telling the kit; only a draw mode other than copy is
// actually changed in the graphics.
void CCanvas::ResetState()
{
    m_backColor = 0x80000000;
    m_textColor = 0x80000000;
    m_backMode = -1;
    ResetDrawMode();
    ReleaseBrush();
    ReleaseFont();
    ReleaseClip();
    ReleasePen();
}

void CCanvas::Reset()
{
    ResetState();
}

void CCanvas::SetTransform(float m11, float m12, float m21, float m22, float dx, float dy)
{
    if (!m_pGraphics || !m_pPGDraw)
        return;
    // The earlier transform is restored before the new one is set. The offsets lose their fraction
    // towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
    m_pPGDraw->prestoreTransform(m_pGraphics);
    m_pPGDraw->psetTransform(m_pGraphics, m11, m12, m21, m22, static_cast<int32_t>(dx), static_cast<int32_t>(dy));
}

void CCanvas::CopyCanvasRegion(CCanvas* other, const Rect& r, int32_t x, int32_t y)
{
    (void)other;
    if (!m_pGraphics || !m_pPGDraw)
        return;
    // The target takes the size of the source: 10,10 to 30,20 copied to 50,60 fills 50,60 to
    // 70,70.
    m_pPGDraw->mcopyBufferRegions(m_pGraphics, r.left, r.top, r.right, r.bottom, x, y, x + r.right - r.left,
                                  y + r.bottom - r.top);
}

void CCanvas::DrawBorder(const Rect& r, uint32_t edge, uint32_t flags)
{
    // Any of the low four flag bits draws the border. Edge 6 shares a bit with 0xA and gives kind
    // 2, edge 5 does not and gives 3.
    if (flags & 0xF) {
        if (m_pGraphics && m_pPGDraw)
            m_pPGDraw->drawBorder(m_pGraphics, r, (edge & 0xA) ? 2 : 3, -1);
        return;
    }
    if (edge == 6 && (flags & 2)) {
        if (m_pGraphics && m_pPGDraw)
            m_pPGDraw->drawBorder(m_pGraphics, r, 3, -1);
        return;
    }
    ReportAssertion("false", __FILE__, __LINE__);
}

void CCanvas::DrawRectangle(const Rect& r)
{
    if (!m_pGraphics || !m_pPGDraw)
        return;
    // Mode 0 fills, mode 1 draws the outline only, and other modes need a pattern from
    // FillPattern; without one nothing is drawn.
    if (m_fillMode == 0)
        m_pPGDraw->pdrawFilledRectangle(m_pGraphics, r);
    else if (m_fillMode == 1)
        m_pPGDraw->pdrawRectangle(m_pGraphics, r);
    else if (int32_t pattern = 0; FillPattern(m_fillMode, &pattern))
        m_pPGDraw->pdrawBrushFilledRectangle(m_pGraphics, r, pattern, static_cast<int32_t>(m_fillColor), 0xFFFFFF);
}

void CCanvas::DrawFocusRect(const Rect& r)
{
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->drawFocus(m_pGraphics, r);
}

void CCanvas::FrameRectangle(const Rect& r)
{
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawRectangle(m_pGraphics, r);
}

void CCanvas::DrawText(const char* text, int32_t length, Rect& r, uint32_t flags)
{
    if (!text || r.left >= r.right || r.top >= r.bottom || length == 0 || text[0] == '\0')
        return;
    if (!m_pGraphics || !m_pPGDraw)
        return;
    const TextCopy copy(text, length);
    if (copy.get())
        m_pPGDraw->drawString(m_pGraphics, copy.get(), r, static_cast<int32_t>(flags));
}

// The first colour's strips stop one pixel short, so the top right and bottom left corners belong
// to the second colour. The widths and heights of -1 step back inside the rectangle: with x = 10
// and width 20, the right edge is the column from 29 to 30.
void CCanvas::DrawRectEdges(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color1, uint32_t color2)
{
    EraseRectangle(x, y, width - 1, 1, color1);
    EraseRectangle(x, y, 1, height - 1, color1);
    EraseRectangle(x + width, y, -1, height, color2);
    EraseRectangle(x, y + height, width, -1, color2);
}

void CCanvas::DrawEllipse(const Rect& r)
{
    if (!m_pGraphics || !m_pPGDraw)
        return;
    if (m_fillMode == 0)
        m_pPGDraw->pdrawEllipse(m_pGraphics, r);
    else if (int32_t pattern = 0; FillPattern(m_fillMode, &pattern))
        m_pPGDraw->pdrawBrushFilledEllipse(m_pGraphics, r, pattern, static_cast<int32_t>(m_fillColor), 0xFFFFFF);
}

// Uses the colour passed in and leaves the remembered fill colour and mode as they are.
void CCanvas::FillRect(const Rect& r, uint32_t color)
{
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawEraseRectangle(m_pGraphics, r, static_cast<int32_t>(ResolveColor(color)));
}

void CCanvas::EraseRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color)
{
    Rect r{x, y, x + width, y + height};
    // Negative sizes are allowed because the corners are put in order before filling.
    NormalizeRect(r);
    FillRect(r, color);
}

void CCanvas::DrawSolidBorder(const Rect& r, uint32_t color)
{
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->drawBorder(m_pGraphics, r, 1, static_cast<int32_t>(ResolveColor(color)));
}

int32_t CCanvas::GetPixelColor(int32_t x, int32_t y)
{
    // A canvas made from a borrowed graphics object sets no window and so gets -1 here.
    if (!m_pGraphics || !m_pPGDraw || !m_pWindow)
        return -1;
    // Less the client offset, then to the screen through the outermost window's client corner.
    return m_pPGDraw->mgetScreenPixelColor(x + m_pWindow->GetLeft(), y + m_pWindow->GetTop());
}

int32_t CCanvas::GetViewportOrigin(Java::Point& point)
{
    point.x = 0;
    point.y = 0;
    return 0;
}

void CCanvas::LineTo(int32_t x, int32_t y)
{
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawLine(m_pGraphics, m_pointX, m_pointY, x, y);
    // The current point moves even when nothing could be drawn, so a chain of calls stays
    // connected.
    m_pointX = x;
    m_pointY = y;
}

void CCanvas::MoveTo(int32_t x, int32_t y)
{
    m_pointX = x;
    m_pointY = y;
}

void CCanvas::DrawPolyline(const Java::Point* points, int32_t count)
{
    if (count != 0 && m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawPolyline(m_pGraphics, points, count);
}

// Only the mode goes back to 0; the remembered fill colour stays.
void CCanvas::ReleaseBrush()
{
    m_fillMode = 0;
}

void CCanvas::ReleaseFont()
{
    if (!m_pFont)
        return;
    m_pFont->DecRef();
    m_pFont = nullptr;
}

// Forgets the region without freeing it or calling the kit.
void CCanvas::ReleaseClip()
{
    m_pClip = nullptr;
}

void CCanvas::ReleasePen()
{
    m_pPen = nullptr;
}

void CCanvas::ResetDrawMode()
{
    if (m_drawMode != DRAW_MODE_COPY)
        SetDrawMode(DRAW_MODE_COPY);
}

void CCanvas::SetClipArea(Java::Shape* region)
{
    m_pClip = region;
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->setClipArea(m_pGraphics, region);
}

void CCanvas::SetClipRect(const Rect& r)
{
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->setClipRectangle(m_pGraphics, r);
}

// Only remembers the colour, and returns the new resolved value rather than the previous one.
uint32_t CCanvas::SetBackColor(uint32_t color)
{
    m_backColor = ResolveColor(color);
    return m_backColor;
}

void CCanvas::SetTextColor(uint32_t color)
{
    const uint32_t resolved = ResolveColor(color);
    // Compared after resolving, so two inputs that resolve to the same colour cost one kit call.
    if (resolved == m_textColor)
        return;
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawTextColor(m_pGraphics, static_cast<int32_t>(resolved));
    m_textColor = resolved;
}

void CCanvas::SetDrawMode(uint32_t mode)
{
    if (mode == m_drawMode)
        return;
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawMode(m_pGraphics, static_cast<int32_t>(mode));
    m_drawMode = mode;
}

void CCanvas::SetFillColor(uint32_t color)
{
    SetFillColorStyle(color, 0);
}

// Calls the kit even for an unchanged colour, unlike SetTextColor.
void CCanvas::SetFillColorStyle(uint32_t color, uint32_t mode)
{
    const uint32_t resolved = ResolveColor(color);
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawFillColor(m_pGraphics, static_cast<int32_t>(resolved));
    m_fillColor = resolved;
    m_fillMode = mode;
}

void CCanvas::SelectFont(CFont* font)
{
    if (!font || font == m_pFont || !m_pGraphics || !m_pPGDraw)
        return;
    // The new font gets its reference before ReleaseFont gives up the old one. A null font is
    // ignored and leaves the current one selected.
    font->AddRef();
    m_pPGDraw->setFont(m_pGraphics, font->GetNameInForce(), font->GetSizeInForce(), font->IsBoldInForce(),
                       font->IsItalicInForce(), font->IsUnderline(), font->IsStrikeOut());
    ReleaseFont();
    m_pFont = font;
}

void CCanvas::SetLineAttributes(const CanvasPen* pen)
{
    // Pens are compared by address, so a change made inside the selected pen is not noticed until
    // ReleasePen or another pen comes between. The pen is not owned and must stay valid while
    // selected.
    if (pen == m_pPen)
        return;
    if (pen && m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawLineAttributes(m_pGraphics, static_cast<int32_t>(pen->color), static_cast<int32_t>(pen->width),
                                       static_cast<int32_t>(pen->style & 7));
    m_pPen = pen;
}

void CCanvas::SetFillStyle(uint32_t style)
{
    if (style != 5) {
        ReportAssertion("false", __FILE__, __LINE__);
        return;
    }
    // Mode 1 makes DrawRectangle draw outlines only, until a fill colour is set or the brush is
    // released.
    m_fillMode = 1;
}

void CCanvas::DrawSwingControl(CWindowBase* window, int32_t x, int32_t y)
{
    if (window && window->GetPeer() && m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawSwingControl(m_pGraphics, window->GetPeer(), x, y);
}
