#pragma once
// A drawing surface: what recorded pictures and print surfaces draw through. The operations are virtual,
// in their slot order; the base keeps the current pen, brush, font, text rotation, transform and clip
// rectangle, does the work of the operations marked as its own, and draws nothing itself.
#include "vomdraw/SurfaceTypes.h"

#include "vomos/Array.h"

#include <cstdint>
#include <utility>
#include <vector>

constexpr int32_t SURFACE_KIND_NONE = 0;
constexpr int32_t SURFACE_KIND_CANVAS = 4;  // a surface that draws on a program canvas
constexpr int32_t SURFACE_PICTURE_PNG = 8;  // the image kind defineImage takes by default

class CSurface {
public:
    CSurface() = default;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    virtual ~CSurface() = default;
    // A value of the device (0 here) and its resolution (0: not a device).
    virtual void queryValue(int32_t what, int32_t* value);
    virtual int32_t getLogPixelsX() { return 0; }
    virtual int32_t getLogPixelsY() { return 0; }
    virtual void GetClipBox() {}
    virtual int32_t getSurfaceKind() { return SURFACE_KIND_NONE; }
    virtual void* getEMFPlayerDestination() { return nullptr; }
    virtual void* getHDC() { return nullptr; }
    virtual bool canDrawFormattedText() { return false; }
    virtual void drawText(const char* text, SurfaceRect& r, uint32_t flags);
    // Own: the text from (x, y) without clipping, through drawText.
    virtual void drawString(const char* text, int32_t x, int32_t y);
    // The chunks in order into the rectangle; true when drawn.
    virtual bool DrawTextChunks(Array<CSurfaceTextChunk, 2>& chunks, SurfaceRect& r, uint32_t flags);
    virtual int32_t requiredPictureType() { return SURFACE_PICTURE_PNG; }
    virtual void defineImage(uint32_t index, const uint8_t* bytes, uint32_t length, int32_t width, int32_t height,
                             int32_t type);
    // Mode 1 stretches the image to the rectangle; x and y are its offset inside it.
    virtual void drawImage(const SurfaceRect& r, uint32_t index, int32_t mode, int32_t x, int32_t y);
    virtual void clearTransform() { m_hasTransform = false; }
    virtual void drawTextBaseLine(int32_t x, int32_t y, uint32_t options, const SurfaceRect* r, const char* text,
                                  int32_t length);
    virtual void drawArc(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void drawChord(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void drawFocusRect(const SurfaceRect& r);
    virtual void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void drawRectangle(const SurfaceRect& r);
    virtual void drawRoundRectangle(const SurfaceRect& r, int32_t width, int32_t height);
    virtual void fillRect(const SurfaceRect& r, uint32_t color);
    virtual void TextOut(const char* text, SurfaceRect& r, uint32_t flags);
    // Text anchored at the rectangle's left (flag 1 its centre, flag 2 its right end).
    virtual void TextOutSplit(const char* text, SurfaceRect& r, uint32_t flags);
    // Own: the text turned by the angle in degrees, through drawString with the rotation set meanwhile.
    virtual void drawStringRotated(const char* text, int32_t x, int32_t y, float angle);
    virtual void drawEllipse(const SurfaceRect& r);
    virtual void fillPolygon(const SurfacePoint* points, int32_t count);
    virtual void floodFill(int32_t x, int32_t y, uint32_t color, int32_t kind);
    virtual void drawSolidBorder(const SurfaceRect& r, uint32_t color);
    virtual SurfaceRect GetClipBox2() { return m_clipRect; }
    // The surface's font names separated by ";", or none.
    virtual const char* getFontList() { return nullptr; }
    virtual void drawPie(const SurfaceRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void drawPolygon(const SurfacePoint* points, int32_t count);
    virtual void drawPolyline(const SurfacePoint* points, int32_t count);
    virtual void saveState() {}
    virtual void restoreState() {}
    virtual void releaseBrush() {}
    virtual void releaseFont() {}
    virtual void releasePen() {}
    // None goes back to no clip.
    virtual void SetClipRect(const SurfaceRect* r);
    virtual void setBackColor(uint32_t color);
    // 1 transparent, 2 opaque.
    virtual void setBackMode(int32_t mode);
    virtual void setBrush(const CSurfaceBrush& brush) { m_brush = brush; }
    virtual void setFont(const CSurfaceFont& font) { m_font = font; }
    virtual void setPen(const CSurfacePen& pen) { m_pen = pen; }
    virtual void setTextAlign(uint32_t align);
    virtual void setTextColor(uint32_t color);
    // Own: the angles (degrees) of the text's base line and of its characters.
    virtual void setTextRotation(float textAngle, float charAngle);
    // Own: the six values (m11, m12, m21, m22, dx, dy) become the transform.
    virtual void setTransform(const float values[6]);
    virtual void setForeColor(uint32_t color) { m_foreColor = color; }
    // An 8 x 8 two-colour pattern (one byte a row, bit 7 the left pixel) in the two colours.
    virtual void setPatternBrush(const uint8_t rows[8], uint32_t foreColor, uint32_t backColor);

    // The image indexes defined on the surface, so that a player can tell a new one.
    void addImageIndx(uint32_t index);
    // The position of the index among the defined ones, or -1.
    int32_t getImageIndx(uint32_t index) const;
    // A new index, above every one defined, for a picture of the program; a non-zero key (the program's
    // own name for the picture) finds the index again through keyedImageIndx.
    uint32_t newImageIndx(uint32_t key);
    // The index given to the key, 0 for key 0 or a key the surface does not know.
    uint32_t keyedImageIndx(uint32_t key) const;

    const CSurfacePen& currentPen() const { return m_pen; }
    const CSurfaceBrush& currentBrush() const { return m_brush; }
    const CSurfaceFont& currentFont() const { return m_font; }
    float textAngle() const { return m_textAngle; }
    float charAngle() const { return m_charAngle; }
    bool hasTransform() const { return m_hasTransform; }
    const float* transform() const { return m_transform; }
    uint32_t foreColor() const { return m_foreColor; }

protected:
    CSurfacePen m_pen;
    CSurfaceBrush m_brush;
    CSurfaceFont m_font;
    float m_textAngle = 0;
    float m_charAngle = 0;
    float m_transform[6] = {1, 0, 0, 1, 0, 0};
    bool m_hasTransform = false;
    SurfaceRect m_clipRect;
    uint32_t m_foreColor = 0;

private:
    std::vector<uint32_t> m_imageIndexes;
    std::vector<std::pair<uint32_t, uint32_t>> m_imageKeys;  // key, index
};
