#pragma once
// The drawing interface every paint routine receives: the drawing state of a device context (colours,
// pen, font, draw mode, current point, a stack of transforms) turned into calls of the application's Java
// drawing kit on one Graphics2D. Without graphics every drawing operation does nothing.
#include <cstdint>

#include "general/Rect.h"
#include "vomos/Vector.h"

class CFont;
class CInUsePic;
class CWindowBase;
namespace Java {
class Graphics;
class Graphics2D;
class PGDraw;
class Shape;
struct Point;
} // namespace Java

// x' = x*m11 + y*m21 + dx, y' = x*m12 + y*m22 + dy.
struct tagXFORM {
    float m11, m12, m21, m22, dx, dy;
};

struct CanvasPen {
    uint64_t reserved;
    uint32_t width;
    uint32_t style;
    uint32_t color;  // resolved
};

// DrawText flag that measures instead of drawing.
constexpr uint32_t DT_CALCRECT_FLAG = 0x400;
constexpr uint32_t DRAW_MODE_XOR = 7;
constexpr uint32_t DRAW_MODE_COPY = 13;

class CCanvas {
public:
    // On a window's peer graphics (the outermost window's, the origin summed up to it); a window that
    // is not created counts as none. Includes the frame when asked.
    explicit CCanvas(CWindowBase* window, bool withFrame = false);
    // On given graphics (a paint event's), not owned; the calling thread's application's drawing kit.
    explicit CCanvas(Java::Graphics* graphics);
    // Off screen, without graphics.
    CCanvas();
    virtual ~CCanvas();
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    virtual void SetTransform(float m11, float m12, float m21, float m22, float dx, float dy);
    virtual void DrawArc(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void DrawChord(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void DrawPie(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void DrawPolygon(const Java::Point* points, int32_t count);
    virtual void DrawRoundRectangle(const Rect& r, int32_t width, int32_t height);
    virtual void DrawGrid(const Rect& r, int32_t dx, int32_t dy, int32_t color);
    // The DrawFrameControl vocabulary: kind 4 buttons, 3 scroll arrows, 1 caption buttons.
    virtual void DrawControlGlyph(Rect& r, uint32_t kind, uint32_t state);
    virtual void HatchRectangle(const Rect& r, uint32_t style, uint32_t color);
    // Outlines of dragged windows and dock frames.
    virtual void DrawHatchedFrame(uint32_t style, const Rect& r, bool banded, uint32_t color, int32_t thickness);
    // A negative length is the whole text; options 4 (clipped) and 2 (opaque) apply with a rectangle.
    virtual void DrawTextBaseLine(int32_t x, int32_t y, uint32_t options, const Rect* r, const char* text,
                                  int32_t length);
    virtual void DrawTextRotated(const char* text, int32_t length, const Java::Point& at, int32_t unused,
                                 float angle1, float angle2);
    // The graphics' clip into region (an old one deleted); false without graphics or when it is empty.
    virtual bool GetClipRegion(Java::Shape*& region);
    virtual void CopyCanvasRegion(CCanvas* other, const Rect& r, int32_t x, int32_t y);
    virtual int32_t AddImageIndex() { return 0; }
    virtual void DrawBorder(const Rect& r, uint32_t edge, uint32_t flags);
    virtual void DrawRectangle(const Rect& r);
    virtual void DrawFocusRect(const Rect& r);
    virtual void FrameRectangle(const Rect& r);
    // A negative length draws the whole text; the caller's text is never written.
    virtual void DrawText(const char* text, int32_t length, Rect& r, uint32_t flags);
    virtual void DrawRectEdges(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color1, uint32_t color2);
    virtual void DrawEllipse(const Rect& r);
    virtual void FillRect(const Rect& r, uint32_t color);
    virtual void EraseRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
    virtual void DrawSolidBorder(const Rect& r, uint32_t color);
    virtual int32_t GetPixelColor(int32_t x, int32_t y);
    virtual int32_t GetViewportOrigin(Java::Point& point);
    virtual bool IsPrinting() { return false; }
    virtual bool IsRecordingSurface() { return false; }
    virtual void LineTo(int32_t x, int32_t y);
    virtual void MoveTo(int32_t x, int32_t y);
    virtual void DrawPolyline(const Java::Point* points, int32_t count);
    virtual void Reset();
    virtual void ReleaseBrush();
    virtual void ReleaseFont();
    virtual void ReleaseClip();
    virtual void ReleasePen();
    virtual void ResetDrawMode();
    virtual void SetClipArea(Java::Shape* region);
    virtual void SetClipRect(const Rect& r);
    virtual uint32_t SetBackColor(uint32_t color);
    virtual void SetBackMode(int32_t mode) { m_backMode = mode; }
    virtual void PushRotation(float angle, int32_t x, int32_t y);
    virtual void PushQuarterTurn(int32_t mode, const Rect& r);
    virtual void SetTextColor(uint32_t color);
    virtual void PushScale(float sx, float sy, int32_t dx, int32_t dy);
    virtual void SetDrawMode(uint32_t mode);
    virtual void PushTransform(const tagXFORM& m);
    virtual void SetFillColor(uint32_t color);
    virtual void SelectFont(CFont* font);
    virtual void SetFillColorStyle(uint32_t color, uint32_t mode);
    virtual void SetLineAttributes(const CanvasPen* pen);
    virtual void SetFillStyle(uint32_t style);
    virtual void PopTransform();
    // The removals of a pushed transform, one for each kind of push.
    void RestoreTransform() { PopTransform(); }
    void RestoreTransform2() { PopTransform(); }
    void RestoreTransform3() { PopTransform(); }

    // Pictures, on the target canvas's graphics (callers pass the canvas itself); nothing without an image.
    // The picture is shifted by (-x, -y) inside the rectangle; stretch scales it to the rectangle. The
    // raster code and the transparent colour matter only to canvases that print.
    virtual int32_t DrawImage(CCanvas* target, CInUsePic* picture, const Rect& r, int32_t x, int32_t y, bool stretch,
                              uint32_t rasterCode, uint32_t transparentColor);
    // The picture repeated over the rectangle, its tiles counted from the pattern phase (a, b).
    virtual int32_t DrawImageTile(CCanvas* target, CInUsePic* picture, const Rect& r, int32_t a, int32_t b);
    // The picture centred in a cell of width size + 2 and height size at the point.
    virtual void DrawPicture(CInUsePic* picture, const Java::Point& point, int32_t size);
    // The 8 x 8 checkerboard in colour 2 over colour 1 (white in a compact application).
    virtual void FillCheckerPattern(const Rect& r, uint32_t color1, uint32_t color2);
    // Fills from (x, y) of the window (of its client area when client is set) in the fill colour: kind 0 up
    // to the colour, kind 1 where the colour is.
    virtual void FloodFill(CWindowBase* window, bool client, int32_t x, int32_t y, uint32_t color, int32_t kind);

    // A Swing control's peer painted into the canvas.
    void DrawSwingControl(CWindowBase* window, int32_t x, int32_t y);
    // The picture's image drawn straight: opaque stretches it to the rectangle.
    void DrawPictureImage(CInUsePic* picture, const Rect& r, int32_t x, int32_t y, bool opaque);
    void DrawPictureTile(CInUsePic* picture, const Rect& r, int32_t a, int32_t b);

    Java::Graphics* GetGraphics() const { return m_pGraphics; }
    Java::PGDraw* GetDrawKit() const { return m_pPGDraw; }
    CWindowBase* GetWindow() const { return m_pWindow; }
    int32_t GetOriginX() const { return m_originX; }
    int32_t GetOriginY() const { return m_originY; }
    uint32_t GetDrawMode() const { return m_drawMode; }
    uint32_t GetTextColor() const { return m_textColor; }
    uint32_t GetBackColor() const { return m_backColor; }
    // Set only while a two-colour pattern bitmap is drawn: the bitmap takes the text and back colours.
    bool IsPatternDrawing() const { return m_patternDrawing; }
    uint32_t GetFillMode() const { return m_fillMode; }
    CFont* GetFont() const { return m_pFont; }
    const CanvasPen* GetPen() const { return m_pPen; }
    Java::Shape* GetClip() const { return m_pClip; }
    uint32_t GetTransformCount() const { return m_transforms.count(); }
    const tagXFORM* GetTopTransform() { return m_transforms.last(); }
    bool GetRegionFlag() const { return m_inRegion; }
    void SetRegionFlag(bool on) { m_inRegion = on; }

protected:
    // The resets the destructor and Reset share.
    void ResetState();

    uint32_t m_backColor = 0x80000000;
    int32_t m_backMode = -1;
    Java::Graphics* m_pGraphics = nullptr;
    uint32_t m_fillColor = 0;
    uint32_t m_fillMode = 0;
    uint32_t m_textColor = 0x80000000;
    CWindowBase* m_pWindow = nullptr;
    CFont* m_pFont = nullptr;
    const CanvasPen* m_pPen = nullptr;
    Java::Shape* m_pClip = nullptr;
    uint32_t m_drawMode = DRAW_MODE_COPY;
    int32_t m_pointX = 0;
    int32_t m_pointY = 0;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    Java::PGDraw* m_pPGDraw = nullptr;
    bool m_ownsGraphics = false;
    bool m_patternDrawing = false;
    bool m_inRegion = false;
    Vector<tagXFORM, 2> m_transforms;
};
