#pragma once
// A canvas whose output goes to a print surface: forms and controls print by painting onto it. It draws
// 3-D frames, glyphs and arrows itself out of lines and ellipses, lays text out into text chunks, and
// refuses what paper cannot do (copying screen buffers, flood fills, reading pixels).
#include "guiObjects/CCanvas.h"
#include "vomdraw/Surface.h"

#include <string>
#include <vector>

class CPrintingCanvas : public CCanvas {
public:
    // On a surface (none: a canvas that only lays text out) for the print job's id.
    CPrintingCanvas(CSurface* surface, uint32_t id);
    ~CPrintingCanvas() override;

    void SetTransform(float m11, float m12, float m21, float m22, float dx, float dy) override;
    void DrawArc(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DrawChord(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DrawPie(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DrawPolygon(const Java::Point* points, int32_t count) override;
    void DrawRoundRectangle(const Rect& r, int32_t width, int32_t height) override;
    void DrawControlGlyph(Rect& r, uint32_t kind, uint32_t state) override;
    void DrawHatchedFrame(uint32_t style, const Rect& r, bool banded, uint32_t color, int32_t thickness) override;
    void DrawTextBaseLine(int32_t x, int32_t y, uint32_t options, const Rect* r, const char* text,
                          int32_t length) override;
    void DrawTextRotated(const char* text, int32_t length, const Java::Point& at, int32_t unused, float angle1,
                         float angle2) override;
    bool GetClipRegion(Java::Shape*& region) override;
    void CopyCanvasRegion(CCanvas* other, const Rect& r, int32_t x, int32_t y) override;
    void DrawBorder(const Rect& r, uint32_t edge, uint32_t flags) override;
    void DrawRectangle(const Rect& r) override;
    void DrawFocusRect(const Rect& r) override;
    void DrawText(const char* text, int32_t length, Rect& r, uint32_t flags) override;
    void DrawEllipse(const Rect& r) override;
    void FillRect(const Rect& r, uint32_t color) override;
    void EraseRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) override;
    void DrawSolidBorder(const Rect& r, uint32_t color) override;
    int32_t GetPixelColor(int32_t x, int32_t y) override;
    int32_t GetViewportOrigin(Java::Point& point) override;
    bool IsPrinting() override { return true; }
    bool IsRecordingSurface() override;
    void LineTo(int32_t x, int32_t y) override;
    void MoveTo(int32_t x, int32_t y) override;
    void DrawPolyline(const Java::Point* points, int32_t count) override;
    void Reset() override;
    void ReleaseBrush() override;
    void ReleaseFont() override;
    void ReleaseClip() override;
    void ReleasePen() override;
    void SetClipArea(Java::Shape* region) override;
    void SetClipRect(const Rect& r) override;
    uint32_t SetBackColor(uint32_t color) override;
    void SetBackMode(int32_t mode) override;
    void SetTextColor(uint32_t color) override;
    void SetFillColor(uint32_t color) override;
    void SelectFont(CFont* font) override;
    void SetFillColorStyle(uint32_t color, uint32_t mode) override;
    void SetLineAttributes(const CanvasPen* pen) override;
    void SetFillStyle(uint32_t style) override;
    void PopTransform() override;
    int32_t DrawImage(CCanvas* target, CInUsePic* picture, const Rect& r, int32_t x, int32_t y, bool stretch,
                      uint32_t rasterCode, uint32_t transparentColor) override;
    int32_t DrawImageTile(CCanvas* target, CInUsePic* picture, const Rect& r, int32_t a, int32_t b) override;
    void FillCheckerPattern(const Rect& r, uint32_t color1, uint32_t color2) override;
    void FloodFill(CWindowBase* window, bool client, int32_t x, int32_t y, uint32_t color, int32_t kind) override;

    // The surface's index of the picture: a picture the cache knows is defined once with its bytes; one it
    // does not know gets an index of its own with nothing to show. 0 without a surface.
    uint32_t DefineSurfaceImage(CInUsePic* picture);
    // Image bytes drawn into the rectangle under a new index (stretched when asked); 0.
    int32_t AddImageBytes(const uint8_t* bytes, uint32_t length, const Rect& r, bool stretch);

    // The text laid out in the selected font into chunks appended to the array.
    void LayoutTextChunks(const char* text, const Rect& r, uint32_t flags, Array<CSurfaceTextChunk, 2>& chunks);
    // The text cut into lines, then wrapped to the width with the word-break flag.
    void WrapText(const std::string& text, std::vector<std::string>& lines, int32_t width, uint32_t flags);
    static void SplitLines(const std::string& text, std::vector<std::string>& lines);
    // Kind 1 a black outline, 2 sunken, 3 raised.
    void Draw3DFrame(const Rect& r, uint32_t kind);
    // Kinds 0 up, 1 down, 2 left, 3 right, 4 and 5 left and right with a bar.
    void DrawArrow(const Rect& r, uint32_t kind);
    void DrawCheckGlyph(const Rect& r, uint32_t state, bool checked);
    void DrawRadioGlyph(const Rect& r, bool checked);

    CSurface* GetSurface() const { return m_pSurface; }
    uint32_t GetId() const { return m_id; }
    const CSurfaceBrush& GetBrush() const { return m_brush; }
    const CSurfacePen& GetSurfacePen() const { return m_pen; }

private:
    // The width of the text in the selected font, as one line.
    int32_t MeasureLine(const std::string& text, uint32_t flags);
    void ChangeFill(const CSurfaceBrush& brush);
    void SetSurfacePen(const CSurfacePen& pen);

    CSurface* m_pSurface = nullptr;
    CSurfacePen m_pen{0, 0, 1};
    CSurfacePen m_savedPen{0, 0, 1};
    CSurfaceBrush m_brush{0, 1, 0};
    CSurfaceBrush m_savedBrush{0, 1, 0};
    bool m_brushSaved = false;
    int32_t m_currentX = 0;
    int32_t m_currentY = 0;
    uint32_t m_id = 0;
};
