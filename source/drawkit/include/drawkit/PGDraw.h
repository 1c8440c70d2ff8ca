/*
 * Declares the interface through which canvases draw, combine regions and handle off-screen
 * buffers by way of a Java object. The kit's own data is a set of method identifiers; the surface
 * comes in with each drawing call as a Graphics wrapper, so one kit serves many surfaces. Results
 * feed back into other operations: a buffer's Graphics2D can be passed wherever a Graphics is
 * taken, and the Shape answered by a region operation can go to setClipArea or pdrawShapeFill. A
 * second, smaller wrapper reads the colours picked in a dialog.
 */
#pragma once
// The application's drawing kit: every drawing operation of the canvases on a Java graphics object.
#include <atomic>
#include <cstdint>

#include "general/Rect.h"
#include "drawkit/JavaGeometry.h"

namespace Java {

class PGWindow;

// The virtual methods' order is part of the design, as the identifiers are kept in slot order.
// Object's destructor, isInstanceOf and checkException come first as slots 0 to 2, so drawArrow is
// slot 3; a method inserted or moved shifts those after it.
class PGDraw : public Object {
public:
    PGDraw();
    static PGDraw* fromJava(jobject object);

    // Graphics arguments take any Graphics wrapper (a paint event's or a Graphics2D); a missing one,
    // like any missing wrapper argument but setClipArea's region, makes the operation do nothing.
    virtual void drawArrow(Graphics* g, const Rect& r, int32_t color, int32_t kind);
    virtual void drawBorder(Graphics* g, const Rect& r, int32_t style, int32_t color);
    // The parameters are the same as drawOptionButton's, so calling one in place of the other
    // still compiles.
    virtual void drawCheckBox(Graphics* g, const Rect& r, int32_t color, bool checked, int32_t state, bool flag);
    virtual void drawFocus(Graphics* g, const Rect& r);
    // mode stands between the image and the position here, whereas drawImageTile has no mode and
    // its x follows the image at once.
    virtual void drawImage(Graphics* g, const Rect& r, int32_t image, int32_t mode, int32_t x, int32_t y);
    virtual void drawImageTile(Graphics* g, const Rect& r, int32_t image, int32_t x, int32_t y);
    virtual void drawOptionButton(Graphics* g, const Rect& r, int32_t color, bool checked, int32_t state, bool flag);
    virtual void drawScrollBar(Graphics* g, const Rect& r, bool vertical, int32_t position, int32_t size);
    virtual void drawString(Graphics* g, const char* text, const Rect& r, int32_t flags);
    // Options 4 (clipped) and 2 (opaque) apply only with a rectangle.
    virtual void drawStringBaseLine(Graphics* g, int32_t x, int32_t y, uint32_t options, const Rect* r, const char* text);
    // The parameter named unused still has to be supplied, or the two angles would move one place
    // forward.
    virtual void drawStringRotated(Graphics* g, const char* text, const Point& at, int32_t unused, float angle1, float angle2);
    virtual Shape* mgetRegion(Graphics* g);
    // The eight numbers are told apart by position alone; the letters skip from f to h because g
    // is the graphics.
    virtual void mcopyBufferRegions(Graphics* g, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                    int32_t h, int32_t i);
    // The bytes of the region's image file on the private heap (the caller frees them), or null.
    virtual void* mcreateByteBufferFromRegion(const Rect& r, uint32_t& size);
    // The same of an off-screen buffer's pixels (the graphics made on it), as a PNG file.
    virtual void* mcreateByteBufferFromBuffer(Graphics* g, const Rect& r, uint32_t& size);
    // The Graphics2D answered stands for the buffer itself: it is what
    // mcreateByteBufferFromBuffer, mgetClonedBuffer and mdestroyBuffer can be given, since it is
    // also a Graphics.
    virtual Graphics2D* mcreateOffscreenBuffer(int32_t width, int32_t height);
    virtual void mdestroyBuffer(Graphics* g);
    virtual void mdrawWindowControl(Graphics* g, const Rect& r, int32_t glyph, int32_t style);
    virtual Graphics2D* mgetClonedBuffer(Graphics* g, bool keep, int32_t width, int32_t height);
    // A colour comes back as a signed number, so one with all 32 bits set reads as -1. Convert it
    // to uint32_t before comparing it with an unsigned colour.
    virtual int32_t mgetPixelColor(int32_t image, int32_t x, int32_t y);
    virtual int32_t mgetScreenPixelColor(int32_t x, int32_t y);
    // The brush comes with the call as image, fore and back, unlike pdrawChord, which has no brush
    // parameters.
    virtual void pdrawBrushFilledChord(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       int32_t image, int32_t fore, int32_t back);
    virtual void pdrawBrushFilledEllipse(Graphics* g, const Rect& r, int32_t image, int32_t fore, int32_t back);
    virtual void pdrawBrushFilledPie(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                     int32_t image, int32_t fore, int32_t back);
    // count is the number of points, not of coordinates: a triangle has a count of 3 and the array
    // holds six int32_t values, x before y.
    virtual void pdrawBrushFilledPolygon(Graphics* g, const Point* points, int32_t count, int32_t image, int32_t fore,
                                         int32_t back);
    virtual void pdrawBrushFilledRectangle(Graphics* g, const Rect& r, int32_t image, int32_t fore, int32_t back);
    virtual void pdrawBrushFilledRoundRectangle(Graphics* g, const Rect& r, int32_t width, int32_t height,
                                                int32_t image, int32_t fore, int32_t back);
    virtual void pdrawEraseRectangle(Graphics* g, const Rect& r, int32_t color);
    // No shape is passed and the kit has no field for a colour, so the effect belongs to the given
    // graphics and has to be set again for another one.
    virtual void pdrawFillColor(Graphics* g, int32_t color);
    virtual void pdrawFillStyle(Graphics* g, int32_t style);
    virtual void pdrawLine(Graphics* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void pdrawMode(Graphics* g, int32_t mode);
    virtual void pdrawSwingControl(Graphics* g, PGWindow* window, int32_t x, int32_t y);
    virtual void pdrawTextAlign(Graphics* g, int32_t align);
    virtual void pdrawArc(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void pdrawChord(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void pdrawEllipse(Graphics* g, const Rect& r);
    virtual void pdrawFillPolygonRegion(Graphics* g, const Point* points, int32_t count, int32_t mode);
    virtual void pdrawFilledRectangle(Graphics* g, const Rect& r);
    // clip and offset are const references, so both must be supplied and neither is changed.
    virtual void pdrawFloodFill(Graphics* g, int32_t x, int32_t y, int32_t kind, int32_t color, const Rect& clip,
                                const Point& offset);
    virtual void pdrawGrid(Graphics* g, const Rect& r, int32_t dx, int32_t dy, int32_t color);
    virtual void pdrawLineAttributes(Graphics* g, int32_t color, int32_t width, int32_t style);
    virtual void pdrawPie(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The position is fractional, unlike pdrawLine's. A float holds whole numbers exactly up to
    // 16777216; an int of 16777217 would be rounded on the way in.
    virtual void pdrawPoint(Graphics* g, float x, float y, int32_t color);
    virtual void pdrawPolygon(Graphics* g, const Point* points, int32_t count);
    virtual void pdrawPolyline(Graphics* g, const Point* points, int32_t count);
    virtual void pdrawRectangle(Graphics* g, const Rect& r);
    virtual void pdrawRoundRectangle(Graphics* g, const Rect& r, int32_t width, int32_t height);
    virtual void pdrawShapeFill(Graphics* g, Shape* region);
    virtual void pdrawTextColor(Graphics* g, int32_t color);
    // The matrix terms are doubles but the shift is whole: a dx of 2.7 is cut to 2 when it is
    // converted for the call.
    virtual void psetTransform(Graphics* g, double m11, double m12, double m21, double m22, int32_t dx, int32_t dy);
    virtual void prestoreTransform(Graphics* g);
    virtual Shape* rAndRegions(Shape* a, Shape* b);
    virtual Shape* rcreateEllipticRegion(const Rect& r);
    // The rectangle comes back through r and the return value tells whether it was obtained, so
    // test the bool before using r.
    virtual bool rgetBoundingRect(Shape* region, Rect& r);
    virtual bool risEmpty(Shape* region);
    // The bool is the whole answer, so a caller has no separate sign of a failed call.
    virtual bool risPointInRegion(Shape* region, int32_t x, int32_t y);
    virtual bool risRectInRegion(Shape* region, const Rect& r);
    virtual Shape* roffsetRegion(Shape* region, int32_t dx, int32_t dy);
    virtual Shape* rORRegions(Shape* a, Shape* b);
    virtual Shape* rcreateRectangleRegion(const Rect& r);
    // The order of the operands matters here, unlike in rAndRegions, rORRegions and rXORRegions,
    // where swapping a and b gives the same area.
    virtual Shape* rsubtractRegions(Shape* a, Shape* b);
    virtual Shape* rXORRegions(Shape* a, Shape* b);
    virtual void setClipArea(Graphics* g, Shape* region);
    virtual void setClipRectangle(Graphics* g, const Rect& r);
    virtual void setCursor(PGWindow* window, int32_t cursor);
    virtual void setCustomCursor(PGWindow* window, int32_t image);
    // size can be fractional, such as 10.5, while PGApplication::createFontMetrics takes a whole
    // size, so metrics made there for the same font would be for size 10.
    virtual void setFont(Graphics* g, const char* face, float size, bool bold, bool italic, bool underline,
                         bool strikeOut);
    // There is no graphics argument, so this is a setting not tied to one surface passed by the
    // caller.
    virtual void setupOffscreenBuffer(bool on);

    // One identifier per operation of slots 3 to 70 and of the buffer's bytes, in slot order.
    static constexpr int kMethodCount = 69;

private:
    // The Call has no text types, so the log texts used through it can have no placeholders,
    // unlike several of PGWindow's.
    jni::Call<> call(int op);
    // A direct buffer's memory is tied to its Java object, so bytes that outlive that object must
    // be copied; size gives the length, which the returned pointer can't tell.
    void* copyDirectBuffer(jobject buffer, uint32_t& size);

    // Slots 3 to 70 make 68 operations, and the buffer's bytes bring the array to 69. The elements
    // are atomic so that threads can read and store an identifier without a data race. They belong
    // to this kit, whereas PGWindow's are shared by the whole process.
    std::atomic<jmethodID> m_methods[kMethodCount];
};

// The colour dialog's result.
class PGColorMetrics : public Object {
public:
    PGColorMetrics();
    static PGColorMetrics* fromJava(jobject object);
    // -1 when the method cannot be found, 0 when the call raises.
    virtual int32_t getCustomColor(int32_t index);
    // -1 when the field cannot be found.
    virtual int32_t getSelectedColor();

private:
    jni::Call<> call(int op);

    // One identifier is enough because the selected colour is read from a field, not through a
    // method. The -1 both getters can answer has the same bits as 0xFFFFFFFF, the value
    // PGApplication::createCMDColor gives for a cancelled or failed dialog.
    std::atomic<jmethodID> m_getCustomColor;
};

} // namespace Java
