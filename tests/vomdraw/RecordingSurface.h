/*
 * Turns the calls made on a surface into lines of text, so that a test can compare a whole
 * sequence of operations with one string. The overrides format their arguments through rect,
 * points and hex, and add appends the result to log with a line end. Those that set a transform,
 * clip, pen, brush, font or rotation call CSurface first, which keeps the base class's own state
 * in step with the log. Pen and brush are logged only when they change, so expected logs leave out
 * repeated settings.
 */
#pragma once
// A surface that writes each operation it is asked for as one line, for the player's tests and fuzz target.
#include "vomdraw/Surface.h"

#include <cstdio>
#include <string>

class RecordingSurface : public CSurface {
public:
    // Nothing here empties the log; a test that wants a separate sequence takes a new surface.
    std::string log;

    void drawText(const char* text, SurfaceRect& r, uint32_t flags) override
    {
        add("text " + std::string(text) + " " + rect(r) + " " + std::to_string(flags));
    }
    void drawTextBaseLine(int32_t x, int32_t y, uint32_t, const SurfaceRect*, const char* text, int32_t length) override
    {
        // The text is taken by its length and need not end in a zero, whereas drawText reads up to
        // the terminator.
        add("baseline " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text, length));
    }
    void TextOutSplit(const char* text, SurfaceRect& r, uint32_t flags) override
    {
        add("anchored " + std::string(text) + " " + rect(r) + " " + std::to_string(flags));
    }
    void defineImage(uint32_t index, const uint8_t*, uint32_t length, int32_t width, int32_t height, int32_t type) override
    {
        // The image bytes are not logged, only their number: 6 bytes of a 3 by 4 image with index
        // 7 and type 0 give "define 7 6 3x4 0".
        add("define " + std::to_string(index) + " " + std::to_string(length) + " " + std::to_string(width) + "x" +
            std::to_string(height) + " " + std::to_string(type));
    }
    void drawImage(const SurfaceRect& r, uint32_t index, int32_t mode, int32_t, int32_t) override
    {
        add("image " + std::to_string(index) + " " + rect(r) + " " + std::to_string(mode));
    }
    void clearTransform() override
    {
        // Without the base call hasTransform() and transform() would not follow what was set, and
        // SurfaceTest reads both through this class.
        CSurface::clearTransform();
        add("untransform");
    }
    void setTransform(const float v[6]) override
    {
        CSurface::setTransform(v);
        char line[160];
        // %g drops trailing zeros, so 2.0f is written as 2, which keeps the expected strings
        // short.
        std::snprintf(line, sizeof line, "transform %g %g %g %g %g %g", v[0], v[1], v[2], v[3], v[4], v[5]);
        add(line);
    }
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        add("line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," + std::to_string(y2));
    }
    void drawRectangle(const SurfaceRect& r) override { add("rect " + rect(r)); }
    void drawRoundRectangle(const SurfaceRect& r, int32_t w, int32_t h) override
    {
        add("roundrect " + rect(r) + " " + std::to_string(w) + "," + std::to_string(h));
    }
    void drawEllipse(const SurfaceRect& r) override { add("ellipse " + rect(r)); }
    void drawPolygon(const SurfacePoint* p, int32_t count) override { add("polygon" + points(p, count)); }
    void drawPolyline(const SurfacePoint* p, int32_t count) override { add("polyline" + points(p, count)); }
    void SetClipRect(const SurfaceRect* r) override
    {
        CSurface::SetClipRect(r);
        // A null rectangle means that the clip is lifted.
        add(r ? "clip " + rect(*r) : std::string("noclip"));
    }
    void setBrush(const CSurfaceBrush& b) override
    {
        // The comparison has to come before the base call, which is given the new brush; setPen
        // keeps the same order.
        if (b == m_brush)
            return;
        CSurface::setBrush(b);
        add("brush " + hex(b.color) + " " + std::to_string(b.style));
    }
    void setPen(const CSurfacePen& p) override
    {
        if (p == m_pen)
            return;
        CSurface::setPen(p);
        add("pen " + hex(p.color) + " " + std::to_string(p.style) + " " + std::to_string(p.width));
    }
    void setFont(const CSurfaceFont& f) override
    {
        CSurface::setFont(f);
        char line[160];
        // A very long face name is cut at the end of the buffer, and the style words after it are
        // then lost.
        std::snprintf(line, sizeof line, "font %s %g%s%s%s%s", f.faceName.c_str(), f.size, f.bold ? " bold" : "",
                      f.italic ? " italic" : "", f.underline ? " underline" : "", f.strikeThrough ? " strike" : "");
        add(line);
    }
    // Logged on every call, even for an unchanged colour.
    void setTextColor(uint32_t color) override { add("textcolor " + hex(color)); }
    void setTextRotation(float a, float c) override
    {
        CSurface::setTextRotation(a, c);
        char line[64];
        std::snprintf(line, sizeof line, "rotation %g %g", a, c);
        add(line);
    }

private:
    void add(const std::string& line) { log += line + "\n"; }
    static std::string rect(const SurfaceRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
    static std::string hex(uint32_t v)
    {
        char text[16];
        // Pads to six digits, so 0xFF becomes 0000FF.
        std::snprintf(text, sizeof text, "%06X", v);
        return text;
    }
    static std::string points(const SurfacePoint* p, int32_t count)
    {
        // Each point brings its own leading space, so the callers put the name directly in front;
        // a count of 0 leaves the name alone.
        std::string out;
        for (int32_t i = 0; i < count; ++i)
            out += " " + std::to_string(p[i].x) + "," + std::to_string(p[i].y);
        return out;
    }
};
