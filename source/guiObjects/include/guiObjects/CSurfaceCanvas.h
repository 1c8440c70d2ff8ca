#pragma once
// A drawing surface whose operations are carried out on a program canvas: recorded pictures (the
// platform's SVG drawings) are played onto it. Pen, brush and clip reach the canvas only when they change;
// text is rebuilt from the surface's text chunks; the images the recording defines become pictures of its
// own, released with it.
#include <cstdint>
#include <string>
#include <vector>

#include "general/Rect.h"
#include "general/ResultCodes.h"
#include "guiObjects/CCanvas.h"
#include "vomdraw/Surface.h"

class CInUsePic;

class CSurfaceCanvas : public CSurface {
public:
    explicit CSurfaceCanvas(CCanvas* target);
    ~CSurfaceCanvas() override;

    void queryValue(int32_t what, int32_t* value) override;
    void GetClipBox() override;
    int32_t getSurfaceKind() override { return SURFACE_KIND_CANVAS; }
    void drawText(const char* text, SurfaceRect& r, uint32_t flags) override;
    bool DrawTextChunks(Array<CSurfaceTextChunk, 2>& chunks, SurfaceRect& r, uint32_t flags) override;
    void defineImage(uint32_t index, const uint8_t* bytes, uint32_t length, int32_t width, int32_t height,
                     int32_t type) override;
    void drawImage(const SurfaceRect& r, uint32_t index, int32_t mode, int32_t x, int32_t y) override;
    void clearTransform() override;
    void drawTextBaseLine(int32_t x, int32_t y, uint32_t options, const SurfaceRect* r, const char* text,
                          int32_t length) override;
    void drawArc(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void drawChord(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void drawFocusRect(const SurfaceRect& r) override;
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void drawRectangle(const SurfaceRect& r) override;
    void drawRoundRectangle(const SurfaceRect& r, int32_t width, int32_t height) override;
    void fillRect(const SurfaceRect& r, uint32_t color) override;
    void TextOut(const char* text, SurfaceRect& r, uint32_t flags) override;
    void TextOutSplit(const char* text, SurfaceRect& r, uint32_t flags) override;
    void drawEllipse(const SurfaceRect& r) override;
    void fillPolygon(const SurfacePoint* points, int32_t count) override;
    void floodFill(int32_t x, int32_t y, uint32_t color, int32_t kind) override;
    void drawSolidBorder(const SurfaceRect& r, uint32_t color) override;
    SurfaceRect GetClipBox2() override;
    void drawPie(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void drawPolygon(const SurfacePoint* points, int32_t count) override;
    void drawPolyline(const SurfacePoint* points, int32_t count) override;
    void releaseBrush() override;
    void releaseFont() override;
    void releasePen() override;
    void SetClipRect(const SurfaceRect* r) override;
    void setBackColor(uint32_t color) override;
    void setBackMode(int32_t mode) override;
    void setBrush(const CSurfaceBrush& brush) override;
    void setFont(const CSurfaceFont& font) override;
    void setPen(const CSurfacePen& pen) override;
    void setTextColor(uint32_t color) override;
    void setTransform(const float values[6]) override;

    // The clip box last taken from the target (all 0: none).
    const Rect& clipBox() const { return m_clipBox; }

private:
    // The clip region's bounding rectangle, or false when the target reports no clip.
    bool targetClip(Rect& box);
    void paintHighlight(const std::string& before, const Rect& r, const std::string& line, uint32_t flags,
                        uint32_t start, uint32_t count);

    std::vector<uint32_t> m_imageIds;
    std::vector<CInUsePic*> m_images;
    CCanvas* m_pTarget;
    CanvasPen* m_pPenRecord = nullptr;
    Rect m_clipBox{0, 0, 0, 0};
};

// Draws a picture of the platform's SVG drawings (kind 97) into the rectangle of the canvas: the drawing's
// own units scaled onto the rectangle. 0, also for a text that is no drawing (nothing is drawn).
VRESULT DrawSvgPicture(CInUsePic* picture, CCanvas* canvas, const Rect& r);
