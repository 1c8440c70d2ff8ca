/*
 * Forwards drawing, region, buffer, cursor and font requests from native code to methods of one
 * Java object over JNI. A request picks a slot; the slot selects a table row with the Java name,
 * signature and exception texts, and a method ID pointer kept in the wrapper. The jni::Call built
 * from these passes the arguments, and its closing method decides how the answer comes back: not
 * at all, as a number or truth value, as a rectangle, or as a wrapper. Enum, table and ID array
 * share one index, so they have to change together. A wrapper is obtained through fromJava before
 * any request is made.
 */
#include "drawkit/PGDraw.h"

#include <cstring>

#include "JniCall.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/XHeap.h"

namespace Java {

namespace {

using jni::kInstance;
using jni::kOwnClass;

// The kit's operations in slot order, from slot 3.
enum Op {
    // The values are used as plain array indexes, starting at 0, so kDrawBorder is 1 and kOpCount
    // at the end equals the number of operations. A new operation needs its table row at the same
    // position and a larger PGDraw::kMethodCount.
    kDrawArrow, kDrawBorder, kDrawCheckBox, kDrawFocus, kDrawImage, kDrawImageTile, kDrawOptionButton,
    kDrawScrollBar, kDrawString, kDrawStringBaseLine, kDrawStringRotated, kMgetRegion, kMcopyBufferRegions,
    kMcreateByteBufferFromRegion, kMcreateByteBufferFromBuffer, kMcreateOffscreenBuffer, kMdestroyBuffer, kMdrawWindowControl,
    kMgetClonedBuffer, kMgetPixelColor, kMgetScreenPixelColor, kPdrawBrushFilledChord, kPdrawBrushFilledEllipse,
    kPdrawBrushFilledPie, kPdrawBrushFilledPolygon, kPdrawBrushFilledRectangle, kPdrawBrushFilledRoundRectangle,
    kPdrawEraseRectangle, kPdrawFillColor, kPdrawFillStyle, kPdrawLine, kPdrawMode, kPdrawSwingControl,
    kPdrawTextAlign, kPdrawArc, kPdrawChord, kPdrawEllipse, kPdrawFillPolygonRegion, kPdrawFilledRectangle,
    kPdrawFloodFill, kPdrawGrid, kPdrawLineAttributes, kPdrawPie, kPdrawPoint, kPdrawPolygon, kPdrawPolyline,
    kPdrawRectangle, kPdrawRoundRectangle, kPdrawShapeFill, kPdrawTextColor, kPsetTransform, kPrestoreTransform,
    kRAndRegions, kRcreateEllipticRegion, kRgetBoundingRect, kRisEmpty, kRisPointInRegion, kRisRectInRegion,
    kRoffsetRegion, kRORRegions, kRcreateRectangleRegion, kRsubtractRegions, kRXORRegions, kSetClipArea,
    kSetClipRectangle, kSetCursor, kSetCustomCursor, kSetFont, kSetupOffscreenBuffer, kOpCount
};

// Form A names the operation in one text for lookup and call; the buffer and pixel operations name the
// failing step (form B).
constexpr jni::Method kMethods[] = {
    {kDrawArrow, kOwnClass, "drawArrow", "(Ljava/awt/Graphics2D;IIIIII)V", kInstance,
     "PGDraw::drawArrow: caused an exception",
     "PGDraw::drawArrow: caused an exception"},
    {kDrawBorder, kOwnClass, "drawBorder", "(Ljava/awt/Graphics2D;IIIIII)V", kInstance,
     "PGDraw::drawBorder(): caused an exception",
     "PGDraw::drawBorder(): caused an exception"},
    {kDrawCheckBox, kOwnClass, "drawCheckBox", "(Ljava/awt/Graphics2D;IIIIIZIZ)V", kInstance,
     "PGDraw::drawCheckBox(): caused an exception",
     "PGDraw::drawCheckBox(): caused an exception"},
    {kDrawFocus, kOwnClass, "drawFocus", "(Ljava/awt/Graphics2D;IIII)V", kInstance,
     "PGDraw::drawFocus(): caused an exception",
     "PGDraw::drawFocus(): caused an exception"},
    {kDrawImage, kOwnClass, "drawImage", "(Ljava/awt/Graphics2D;IIIIIIII)V", kInstance,
     "PGDraw::drawImage(): caused an exception",
     "PGDraw::drawImage(): caused an exception"},
    {kDrawImageTile, kOwnClass, "drawImageTile", "(Ljava/awt/Graphics2D;IIIIIII)V", kInstance,
     "PGDraw::drawImageTile(): caused an exception",
     "PGDraw::drawImageTile(): caused an exception"},
    {kDrawOptionButton, kOwnClass, "drawOptionButton", "(Ljava/awt/Graphics2D;IIIIIZIZ)V", kInstance,
     "PGDraw::drawOptionButton(): caused an exception",
     "PGDraw::drawOptionButton(): caused an exception"},
    {kDrawScrollBar, kOwnClass, "drawScrollBar", "(Ljava/awt/Graphics2D;IIIIZII)V", kInstance,
     "PGDraw::drawScrollBar(): caused an exception",
     "PGDraw::drawScrollBar(): caused an exception"},
    {kDrawString, kOwnClass, "drawString", "(Ljava/awt/Graphics2D;Ljava/lang/String;IIIII)V", kInstance,
     "PGDraw::drawString(): caused an exception",
     "PGDraw::drawString(): caused an exception",
     "PGDraw::drawString: newStringCharacters() caused an exception"},
    {kDrawStringBaseLine, kOwnClass, "drawStringBaseLine",
     "(Ljava/awt/Graphics2D;Ljava/lang/String;IIZZIIII)V", kInstance,
     "PGDraw::drawStringBaseLine(): caused an exception",
     "PGDraw::drawStringBaseLine(): caused an exception",
     "PGDraw::drawStringBaseLine: newStringCharacters() caused an exception"},
    {kDrawStringRotated, kOwnClass, "pdrawTextWithRotatedGlyphs",
     "(Ljava/awt/Graphics2D;Ljava/lang/String;IIII)V", kInstance,
     "PGDraw::drawStringRotated(): caused an exception",
     "PGDraw::drawStringRotated(): caused an exception",
     "PGDraw::drawStringRotated: newStringCharacters() caused an exception"},
    {kMgetRegion, kOwnClass, "mgetRegion", "(Ljava/awt/Graphics2D;)Ljava/awt/Shape;", kInstance,
     "PGDraw::mgetRegion(): caused an exception",
     "PGDraw::mgetRegion(): caused an exception"},
    {kMcopyBufferRegions, kOwnClass, "mcopyBufferRegions", "(Ljava/awt/Graphics2D;IIIIIIII)V", kInstance,
     "PGDraw::mcopyBufferRegions(): GetMethodID() caused an exception",
     "PGDraw::mcopyBufferRegions(): CallVoidMethod() caused an exception"},
    {kMcreateByteBufferFromRegion, kOwnClass, "mcreateByteBufferFromRegion", "(IIII)Ljava/nio/ByteBuffer;", kInstance,
     "PGDraw::mcreateByteBufferFromRegion(): GetMethodID() caused an exception",
     "PGDraw::mcreateByteBufferFromRegion(): CallObjectMethod() caused an exception"},
    {kMcreateByteBufferFromBuffer, kOwnClass, "mcreateByteBufferFromBuffer",
     "(Ljava/awt/Graphics2D;IIII)Ljava/nio/ByteBuffer;", kInstance,
     "PGDraw::mcreateByteBufferFromBuffer(): GetMethodID() caused an exception",
     "PGDraw::mcreateByteBufferFromBuffer(): CallObjectMethod() caused an exception"},
    {kMcreateOffscreenBuffer, kOwnClass, "mcreateOffscreenBuffer", "(II)Ljava/awt/Graphics2D;", kInstance,
     "PGDraw::mcreateOffscreenBuffer(): GetMethodID() caused an exception",
     "PGDraw::mcreateOffscreenBuffer(): CallObjectMethod() caused an exception"},
    {kMdestroyBuffer, kOwnClass, "mdestroyBuffer", "(Ljava/awt/Graphics2D;)V", kInstance,
     "PGDraw::mdestroyBuffer(): GetMethodID() caused an exception",
     "PGDraw::mdestroyBuffer(): CallVoidMethod() caused an exception"},
    {kMdrawWindowControl, kOwnClass, "mdrawWindowControl", "(Ljava/awt/Graphics2D;IIIIII)V", kInstance,
     "PGDraw::mdrawWindowControl(): caused an exception",
     "PGDraw::mdrawWindowControl(): caused an exception"},
    {kMgetClonedBuffer, kOwnClass, "mgetClonedBuffer", "(Ljava/awt/Graphics2D;ZII)Ljava/awt/Graphics2D;", kInstance,
     "PGDraw::mgetClonedBuffer(): GetMethodID() caused an exception",
     "PGDraw::mgetClonedBuffer(): CallObjectMethod() caused an exception"},
    {kMgetPixelColor, kOwnClass, "mgetPixelColor", "(III)I", kInstance,
     "PGDraw::mgetPixelColor(): GetMethodID() caused an exception",
     "PGDraw::mgetPixelColor(): CallIntMethod() caused an exception"},
    {kMgetScreenPixelColor, kOwnClass, "mgetPixelColor", "(II)I", kInstance,
     "PGDraw::mgetPixelColor() (screen): GetMethodID() caused an exception",
     "PGDraw::mgetPixelColor() (screen): CallIntMethod() caused an exception"},
    {kPdrawBrushFilledChord, kOwnClass, "pdrawBrushFilledChord", "(Ljava/awt/Graphics2D;IIIIIIIIIII)V", kInstance,
     "PGDraw::pdrawBrushFilledChord(): caused an exception",
     "PGDraw::pdrawBrushFilledChord(): caused an exception"},
    {kPdrawBrushFilledEllipse, kOwnClass, "pdrawBrushFilledEllipse", "(Ljava/awt/Graphics2D;IIIIIII)V", kInstance,
     "PGDraw::pdrawBrushFilledEllipse(): caused an exception",
     "PGDraw::pdrawBrushFilledEllipse(): caused an exception"},
    {kPdrawBrushFilledPie, kOwnClass, "pdrawBrushFilledPie", "(Ljava/awt/Graphics2D;IIIIIIIIIII)V", kInstance,
     "PGDraw::pdrawBrushFilledPie(): caused an exception",
     "PGDraw::pdrawBrushFilledPie(): caused an exception"},
    {kPdrawBrushFilledPolygon, kOwnClass, "pdrawBrushFilledPolygon", "(Ljava/awt/Graphics2D;[I[IIIII)V", kInstance,
     "PGDraw::pdrawBrushFilledPolygon(): caused an exception",
     "PGDraw::pdrawBrushFilledPolygon(): caused an exception"},
    {kPdrawBrushFilledRectangle, kOwnClass, "pdrawBrushFilledRectangle", "(Ljava/awt/Graphics2D;IIIIIII)V", kInstance,
     "PGDraw::pdrawBrushFilledRectangle(): caused an exception",
     "PGDraw::pdrawBrushFilledRectangle(): caused an exception"},
    {kPdrawBrushFilledRoundRectangle, kOwnClass, "pdrawBrushFilledRoundRectangle",
     "(Ljava/awt/Graphics2D;IIIIIIIII)V", kInstance,
     "PGDraw::pdrawBrushFilledRoundRectangle(): caused an exception",
     "PGDraw::pdrawBrushFilledRoundRectangle(): caused an exception"},
    {kPdrawEraseRectangle, kOwnClass, "pdrawEraseRectangle", "(Ljava/awt/Graphics2D;IIIII)V", kInstance,
     "PGDraw::pdrawEraseRectangle(): caused an exception",
     "PGDraw::pdrawEraseRectangle(): caused an exception"},
    {kPdrawFillColor, kOwnClass, "pdrawFillColor", "(Ljava/awt/Graphics2D;I)V", kInstance,
     "PGDraw::pdrawFillColor(): caused an exception",
     "PGDraw::pdrawFillColor(): caused an exception"},
    {kPdrawFillStyle, kOwnClass, "pdrawFillStyle", "(Ljava/awt/Graphics2D;I)V", kInstance,
     "PGDraw::pdrawFillStyle(): caused an exception",
     "PGDraw::pdrawFillStyle(): caused an exception"},
    {kPdrawLine, kOwnClass, "pdrawLine", "(Ljava/awt/Graphics2D;IIII)V", kInstance,
     "PGDraw::pdrawLine(): caused an exception",
     "PGDraw::pdrawLine(): caused an exception"},
    {kPdrawMode, kOwnClass, "pdrawMode", "(Ljava/awt/Graphics2D;I)V", kInstance,
     "PGDraw::pdrawMode(): caused an exception",
     "PGDraw::pdrawMode(): caused an exception"},
    {kPdrawSwingControl, kOwnClass, "pdrawSwingControl",
     "(Ljava/awt/Graphics2D;Lvornkit/portableGUI/utility/PGWindow;II)V", kInstance,
     "PGDraw::pdrawSwingControl(): caused an exception",
     "PGDraw::pdrawSwingControl(): caused an exception"},
    {kPdrawTextAlign, kOwnClass, "pdrawTextAlign", "(Ljava/awt/Graphics2D;I)V", kInstance,
     "PGDraw::pdrawTextAlign(): caused an exception",
     "PGDraw::pdrawTextAlign(): caused an exception"},
    {kPdrawArc, kOwnClass, "pdrawArc", "(Ljava/awt/Graphics2D;IIIIIIII)V", kInstance,
     "PGDraw::pdrawArc(): caused an exception",
     "PGDraw::pdrawArc(): caused an exception"},
    {kPdrawChord, kOwnClass, "pdrawChord", "(Ljava/awt/Graphics2D;IIIIIIII)V", kInstance,
     "PGDraw::pdrawChord(): caused an exception",
     "PGDraw::pdrawChord(): caused an exception"},
    {kPdrawEllipse, kOwnClass, "pdrawEllipse", "(Ljava/awt/Graphics2D;IIII)V", kInstance,
     "PGDraw::pdrawEllipse(): caused an exception",
     "PGDraw::pdrawEllipse(): caused an exception"},
    {kPdrawFillPolygonRegion, kOwnClass, "pdrawFillPolygonRegion", "(Ljava/awt/Graphics2D;[I[III)V", kInstance,
     "PGDraw::pdrawFillPolygonRegion(): caused an exception",
     "PGDraw::pdrawFillPolygonRegion(): caused an exception"},
    {kPdrawFilledRectangle, kOwnClass, "pdrawFilledRectangle", "(Ljava/awt/Graphics2D;IIII)V", kInstance,
     "PGDraw::pdrawFilledRectangle(): caused an exception",
     "PGDraw::pdrawFilledRectangle(): caused an exception"},
    {kPdrawFloodFill, kOwnClass, "pdrawFloodFill", "(Ljava/awt/Graphics2D;IIIIIIIIII)V", kInstance,
     "PGDraw::pdrawFloodFill(): caused an exception",
     "PGDraw::pdrawFloodFill(): caused an exception"},
    {kPdrawGrid, kOwnClass, "pdrawGrid", "(Ljava/awt/Graphics2D;IIIIIII)V", kInstance,
     "PGDraw::pdrawGrid(): caused an exception",
     "PGDraw::pdrawGrid(): caused an exception"},
    {kPdrawLineAttributes, kOwnClass, "pdrawLineAttributes", "(Ljava/awt/Graphics2D;III)V", kInstance,
     "PGDraw::pdrawLineAttributes(): caused an exception",
     "PGDraw::pdrawLineAttributes(): caused an exception"},
    {kPdrawPie, kOwnClass, "pdrawPie", "(Ljava/awt/Graphics2D;IIIIIIII)V", kInstance,
     "PGDraw::pdrawPie(): caused an exception",
     "PGDraw::pdrawPie(): caused an exception"},
    {kPdrawPoint, kOwnClass, "pdrawPoint", "(Ljava/awt/Graphics2D;FFI)V", kInstance,
     "PGDraw::pdrawPoint(): caused an exception",
     "PGDraw::pdrawPoint(): caused an exception"},
    {kPdrawPolygon, kOwnClass, "pdrawPolygon", "(Ljava/awt/Graphics2D;[I[II)V", kInstance,
     "PGDraw::pdrawPolygon(): caused an exception",
     "PGDraw::pdrawPolygon(): caused an exception"},
    {kPdrawPolyline, kOwnClass, "pdrawPolyline", "(Ljava/awt/Graphics2D;[I[II)V", kInstance,
     "PGDraw::pdrawPolyline(): caused an exception",
     "PGDraw::pdrawPolyline(): caused an exception"},
    {kPdrawRectangle, kOwnClass, "pdrawRectangle", "(Ljava/awt/Graphics2D;IIII)V", kInstance,
     "PGDraw::pdrawRectangle(): caused an exception",
     "PGDraw::pdrawRectangle(): caused an exception"},
    {kPdrawRoundRectangle, kOwnClass, "pdrawRoundRectangle", "(Ljava/awt/Graphics2D;IIIIII)V", kInstance,
     "PGDraw::pdrawRoundRectangle(): caused an exception",
     "PGDraw::pdrawRoundRectangle(): caused an exception"},
    {kPdrawShapeFill, kOwnClass, "pdrawShapeFill", "(Ljava/awt/Graphics2D;Ljava/awt/Shape;)V", kInstance,
     "PGDraw::pdrawShapeFill(): caused an exception",
     "PGDraw::pdrawShapeFill(): caused an exception"},
    {kPdrawTextColor, kOwnClass, "pdrawTextColor", "(Ljava/awt/Graphics2D;I)V", kInstance,
     "PGDraw::pdrawTextColor(): caused an exception",
     "PGDraw::pdrawTextColor(): caused an exception"},
    {kPsetTransform, kOwnClass, "psetTransform", "(Ljava/awt/Graphics2D;DDDDII)V", kInstance,
     "PGDraw::psetTransform(): caused an exception",
     "PGDraw::psetTransform(): caused an exception"},
    {kPrestoreTransform, kOwnClass, "prestoreTransform", "(Ljava/awt/Graphics2D;)V", kInstance,
     "PGDraw::prestoreTransform(): caused an exception",
     "PGDraw::prestoreTransform(): caused an exception"},
    {kRAndRegions, kOwnClass, "rANDRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;", kInstance,
     "PGDraw::rAndRegions(): caused an exception",
     "PGDraw::rAndRegions(): caused an exception"},
    {kRcreateEllipticRegion, kOwnClass, "rcreateEllipticRegion", "(IIII)Ljava/awt/Shape;", kInstance,
     "PGDraw::rcreateEllipticRegion(): caused an exception",
     "PGDraw::rcreateEllipticRegion(): caused an exception"},
    {kRgetBoundingRect, kOwnClass, "rgetBoundingRect", "(Ljava/awt/Shape;)Ljava/awt/Rectangle;", kInstance,
     "PGDraw::rgetBoundingRect(): caused an exception",
     "PGDraw::rgetBoundingRect(): caused an exception"},
    {kRisEmpty, kOwnClass, "risEmpty", "(Ljava/awt/Shape;)Z", kInstance,
     "PGDraw::risEmpty(): caused an exception",
     "PGDraw::risEmpty(): caused an exception"},
    {kRisPointInRegion, kOwnClass, "risPointInRegion", "(Ljava/awt/Shape;II)Z", kInstance,
     "PGDraw::risPointInRegion(): caused an exception",
     "PGDraw::risPointInRegion(): caused an exception"},
    {kRisRectInRegion, kOwnClass, "risRectInRegion", "(Ljava/awt/Shape;IIII)Z", kInstance,
     "PGDraw::risRectInRegion(): caused an exception",
     "PGDraw::risRectInRegion(): caused an exception"},
    {kRoffsetRegion, kOwnClass, "roffsetRegion", "(Ljava/awt/Shape;II)Ljava/awt/Shape;", kInstance,
     "PGDraw::roffsetRegion(): caused an exception",
     "PGDraw::roffsetRegion(): caused an exception"},
    {kRORRegions, kOwnClass, "rORRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;", kInstance,
     "PGDraw::rORRegions(): caused an exception",
     "PGDraw::rORRegions(): caused an exception"},
    {kRcreateRectangleRegion, kOwnClass, "rcreateRectangleRegion", "(IIII)Ljava/awt/Shape;", kInstance,
     "PGDraw::rcreateRectangleRegion(): caused an exception",
     "PGDraw::rcreateRectangleRegion(): caused an exception"},
    {kRsubtractRegions, kOwnClass, "rsubtractRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;", kInstance,
     "PGDraw::rsubtractRegions(): caused an exception",
     "PGDraw::rsubtractRegions(): caused an exception"},
    {kRXORRegions, kOwnClass, "rXORRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;", kInstance,
     "PGDraw::rXORRegions(): caused an exception",
     "PGDraw::rXORRegions(): caused an exception"},
    {kSetClipArea, kOwnClass, "setClipArea", "(Ljava/awt/Graphics2D;Ljava/awt/Shape;)V", kInstance,
     "PGDraw::setClipArea(): caused an exception",
     "PGDraw::setClipArea(): caused an exception"},
    {kSetClipRectangle, kOwnClass, "setClipRectangle", "(Ljava/awt/Graphics2D;IIII)V", kInstance,
     "PGDraw::setClipRectangle(): caused an exception",
     "PGDraw::setClipRectangle(): caused an exception"},
    {kSetCursor, kOwnClass, "setCursor", "(Lvornkit/portableGUI/utility/PGWindow;I)V", kInstance,
     "PGDraw::setCursor(): caused an exception",
     "PGDraw::setCursor(): caused an exception"},
    {kSetCustomCursor, kOwnClass, "setCustomCursor", "(Lvornkit/portableGUI/utility/PGWindow;I)V", kInstance,
     "PGDraw::setCustomCursor(): caused an exception",
     "PGDraw::setCustomCursor(): caused an exception"},
    {kSetFont, kOwnClass, "setFont", "(Ljava/awt/Graphics2D;Ljava/lang/String;FZZZZ)V", kInstance,
     "PGDraw::setFont(): caused an exception",
     "PGDraw::setFont(): caused an exception",
     "PGDraw::setFont()::newStringCharacters: caused an exception"},
    {kSetupOffscreenBuffer, kOwnClass, "setupOffscreenBuffer", "(Z)V", kInstance,
     "PGDraw::setupOffscreenBuffer(): caused an exception",
     "PGDraw::setupOffscreenBuffer(): caused an exception"},
};
// The row for an operation is fetched by index and not by search, so a row out of place would call
// a different Java method with the wrong argument list. The build stops here when the order or the
// count disagrees.
static_assert(jni::inOrder(kMethods) && kOpCount == PGDraw::kMethodCount);

} // namespace

// Clears the ID slots by hand, because before C++20 a default-constructed std::atomic holds no
// defined value.
PGDraw::PGDraw()
{
    // Relaxed order is enough here: no other thread can reach the object while it is still being
    // constructed.
    for (auto& id : m_methods)
        id.store(nullptr, std::memory_order_relaxed);
}

// Finds or makes the wrapper of a Java object. An object that is already mapped gives back its
// existing wrapper, so the method IDs gathered there are used again.
PGDraw* PGDraw::fromJava(jobject object)
{
    // The cast is unchecked. It holds only if the object was mapped as a PGDraw, so do not pass a
    // Java object that is wrapped by another class.
    if (Object* wrapper = jni::mapped(object))
        return static_cast<PGDraw*>(wrapper);
    // The runtime is only asked for, not created. Without one, bindNew receives a null class.
    PGRuntime* runtime = PGRuntime::existing();
    return jni::bindNew<PGDraw>(object, runtime ? runtime->getPGDrawClass() : nullptr);
}

// Joins the three things a request needs: this wrapper, the constant row and the address of the
// wrapper's own ID slot. The result points into m_methods, so use it while the wrapper lives, as
// the methods below do within one statement. op must lie between 0 and kOpCount - 1; it is not
// checked.
jni::Call<> PGDraw::call(int op)
{
    return jni::Call<>(*this, kMethods[op], &m_methods[op]);
}

// A Rect stands for four ints in the Java signature. Here that makes six: four for r, then color
// and kind, matching "IIIIII". JNI itself does not check arguments against the signature, so both
// must be changed together.
void PGDraw::drawArrow(Graphics* g, const Rect& r, int32_t color, int32_t kind)
{
    call(kDrawArrow).run(g, r, color, kind);
}

// Style goes before color here, while drawArrow sends color first. Both signatures are six ints,
// so a swap would go unnoticed by the compiler and by the method lookup.
void PGDraw::drawBorder(Graphics* g, const Rect& r, int32_t style, int32_t color)
{
    call(kDrawBorder).run(g, r, style, color);
}

// After the four ints of r come color, checked, state and flag, as "IZIZ". The two truth values
// are separated by an int, so their places cannot be closed up.
void PGDraw::drawCheckBox(Graphics* g, const Rect& r, int32_t color, bool checked, int32_t state, bool flag)
{
    call(kDrawCheckBox).run(g, r, color, checked, state, flag);
}

// Sends the rectangle alone; no color or style goes with it.
void PGDraw::drawFocus(Graphics* g, const Rect& r)
{
    call(kDrawFocus).run(g, r);
}

// Eight ints: four for r, then image, mode, x and y. The image is passed as an int, not as a Java
// object.
void PGDraw::drawImage(Graphics* g, const Rect& r, int32_t image, int32_t mode, int32_t x, int32_t y)
{
    call(kDrawImage).run(g, r, image, mode, x, y);
}

// Like drawImage but without a mode, so seven ints. Passing a mode here would shift x and y by one
// place.
void PGDraw::drawImageTile(Graphics* g, const Rect& r, int32_t image, int32_t x, int32_t y)
{
    call(kDrawImageTile).run(g, r, image, x, y);
}

// Has the same argument layout as drawCheckBox; only the slot tells the two apart.
void PGDraw::drawOptionButton(Graphics* g, const Rect& r, int32_t color, bool checked, int32_t state, bool flag)
{
    call(kDrawOptionButton).run(g, r, color, checked, state, flag);
}

// The truth value stands between the rectangle and the two numbers, giving "IIIIZII".
void PGDraw::drawScrollBar(Graphics* g, const Rect& r, bool vertical, int32_t position, int32_t size)
{
    call(kDrawScrollBar).run(g, r, vertical, position, size);
}

// The text becomes a Java String before the call. That step can raise an exception of its own,
// which is why this row carries a third text.
void PGDraw::drawString(Graphics* g, const char* text, const Rect& r, int32_t flags)
{
    call(kDrawString).run(g, text, r, flags);
}

// Turns an option word and an optional rectangle into the fixed Java argument list. Text moves to
// the front, before x and y, because the Java signature wants the String right after the graphics
// object.
void PGDraw::drawStringBaseLine(Graphics* g, int32_t x, int32_t y, uint32_t options, const Rect* r, const char* text)
{
    // An option bit counts only if there is a rectangle to apply it to. With options 6 and a
    // rectangle both values are true; with options 6 and a null r both are false.
    const bool clipped = r && (options & 4) != 0;
    const bool opaque = r && (options & 2) != 0;
    // Java needs four ints in any case, so a null r is sent as 0, 0, 0, 0, with both truth values
    // false.
    call(kDrawStringBaseLine).run(g, text, x, y, clipped, opaque, r ? *r : Rect{0, 0, 0, 0});
}

// The Java method has another name, pdrawTextWithRotatedGlyphs. The unnamed int parameter is not
// sent: the signature has room for the two ints of the point and the two angles only.
void PGDraw::drawStringRotated(Graphics* g, const char* text, const Point& at, int32_t, float angle1, float angle2)
{
    // The casts drop the fraction towards zero, so 45.9 is sent as 45 and -0.5 as 0.
    call(kDrawStringRotated).run(g, text, at, static_cast<int32_t>(angle1), static_cast<int32_t>(angle2));
}

// The java.awt.Shape that Java answers with is handed out as a Shape wrapper, the type the region
// methods below take.
Shape* PGDraw::mgetRegion(Graphics* g)
{
    return call(kMgetRegion).wrapper<Shape>(g);
}

// The eight ints go to Java in the order given and fill the eight places of the signature. They
// share one type, so the compiler cannot catch a mix-up.
void PGDraw::mcopyBufferRegions(Graphics* g, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                int32_t h, int32_t i)
{
    call(kMcopyBufferRegions).run(g, a, b, c, d, e, f, h, i);
}

// A direct buffer's bytes copied onto the private heap, or null.
void* PGDraw::copyDirectBuffer(jobject buffer, uint32_t& size)
{
    // The JNIEnv belongs to the current thread, so it is fetched on each call and not stored.
    JNIEnv* env = environment();
    if (!buffer || !env)
        return nullptr;
    // This address points into memory of the Java buffer, which is not bound to outlive the last
    // reference to it. The bytes are therefore copied and the address is not handed out.
    const void* address = env->GetDirectBufferAddress(buffer);
    const jlong capacity = env->GetDirectBufferCapacity(buffer);
    // For an object that is not a direct buffer JNI gives a null address or a capacity of -1. The
    // upper limit of 2147483647 bytes makes the later casts to size_t and uint32_t lossless.
    if (!address || capacity <= 0 || capacity > 0x7FFFFFFF)
        return nullptr;
    // The block passes to the caller, who has to give it back to the private heap and not to
    // delete or free().
    void* block = vosPrivateHeap().alloc(static_cast<std::size_t>(capacity));
    if (!block)
        return nullptr;
    std::memcpy(block, address, static_cast<std::size_t>(capacity));
    // Written on success only. A caller that needs a defined size after a null result has to set
    // it beforehand.
    size = static_cast<uint32_t>(capacity);
    return block;
}

// Has Java fill a ByteBuffer from the given area and returns a private heap copy of it, or null
// with size 0.
void* PGDraw::mcreateByteBufferFromRegion(const Rect& r, uint32_t& size)
{
    // Cleared first, because copyDirectBuffer leaves size alone when it fails.
    size = 0;
    // The corners, not width and height.
    LocalRef<jobject> buffer = call(kMcreateByteBufferFromRegion).object(r.left, r.top, r.right, r.bottom);
    // The local reference has to stay alive until the copy is done; it is released when this
    // method returns.
    return copyDirectBuffer(buffer.get(), size);
}

// Same path as mcreateByteBufferFromRegion, with a graphics object as the source. The corners are
// sent here too: a rectangle from (10, 20) to (110, 70) goes out as 10, 20, 110, 70 and not as 10,
// 20, 100, 50.
void* PGDraw::mcreateByteBufferFromBuffer(Graphics* g, const Rect& r, uint32_t& size)
{
    // Gives the caller 0 on each path that ends in null.
    size = 0;
    LocalRef<jobject> buffer = call(kMcreateByteBufferFromBuffer).object(g, r.left, r.top, r.right, r.bottom);
    return copyDirectBuffer(buffer.get(), size);
}

// Takes a width and a height, not a Rect, and wraps the Graphics2D that Java creates.
// mgetClonedBuffer also comes here when it has nothing to clone.
Graphics2D* PGDraw::mcreateOffscreenBuffer(int32_t w, int32_t h)
{
    return call(kMcreateOffscreenBuffer).wrapper<Graphics2D>(w, h);
}

// Tells the Java side only. Nothing here deletes the C++ wrapper passed as g.
void PGDraw::mdestroyBuffer(Graphics* g)
{
    call(kMdestroyBuffer).run(g);
}

// Six ints again: the rectangle, then glyph and style.
void PGDraw::mdrawWindowControl(Graphics* g, const Rect& r, int32_t glyph, int32_t style)
{
    call(kMdrawWindowControl).run(g, r, glyph, style);
}

// Answers with a Graphics2D wrapper whether or not there is a source to clone.
Graphics2D* PGDraw::mgetClonedBuffer(Graphics* g, bool keep, int32_t w, int32_t h)
{
    // Without a source, a new buffer of w by h is made instead and keep has no effect. The Java
    // clone method is not called in that case.
    if (!g)
        return mcreateOffscreenBuffer(w, h);
    return call(kMgetClonedBuffer).wrapper<Graphics2D>(g, keep, w, h);
}

// The leading 0 is not an argument for Java, whose signature takes image, x and y only. It is the
// answer when the call fails, so a failure looks the same as a color of 0.
int32_t PGDraw::mgetPixelColor(int32_t image, int32_t x, int32_t y)
{
    return call(kMgetPixelColor).value<jint>(0, image, x, y);
}

// Java has two methods named mgetPixelColor and the signature picks this one with two ints. It
// needs its own slot, since the two overloads have different method IDs.
int32_t PGDraw::mgetScreenPixelColor(int32_t x, int32_t y)
{
    return call(kMgetScreenPixelColor).value<jint>(0, x, y);
}

// Eleven ints: four for the rectangle, four for the two points, then image, fore and back. The
// brush operations end with these last three in the same order.
void PGDraw::pdrawBrushFilledChord(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   int32_t image, int32_t fore, int32_t back)
{
    call(kPdrawBrushFilledChord).run(g, r, x1, y1, x2, y2, image, fore, back);
}

// No points are needed here, so the list is the rectangle and the three brush values, seven ints.
void PGDraw::pdrawBrushFilledEllipse(Graphics* g, const Rect& r, int32_t image, int32_t fore, int32_t back)
{
    call(kPdrawBrushFilledEllipse).run(g, r, image, fore, back);
}

// Takes the same eleven ints as the chord, so a wrong slot here would still match in signature and
// draw the other shape.
void PGDraw::pdrawBrushFilledPie(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t image, int32_t fore, int32_t back)
{
    call(kPdrawBrushFilledPie).run(g, r, x1, y1, x2, y2, image, fore, back);
}

// Points stands for three Java arguments, two int arrays and the count. With image, fore and back
// after it this gives "[I[IIIII".
void PGDraw::pdrawBrushFilledPolygon(Graphics* g, const Point* points, int32_t count, int32_t image, int32_t fore,
                                     int32_t back)
{
    // The temporary Points lives until the end of the full statement, which is long enough for run
    // to finish with the arrays.
    call(kPdrawBrushFilledPolygon).run(g, jni::Points(points, count), image, fore, back);
}

// Same argument list as the brush-filled ellipse.
void PGDraw::pdrawBrushFilledRectangle(Graphics* g, const Rect& r, int32_t image, int32_t fore, int32_t back)
{
    call(kPdrawBrushFilledRectangle).run(g, r, image, fore, back);
}

// Width and height of the corners come between the rectangle and the brush values, which makes
// nine ints.
void PGDraw::pdrawBrushFilledRoundRectangle(Graphics* g, const Rect& r, int32_t w, int32_t h, int32_t image,
                                            int32_t fore, int32_t back)
{
    call(kPdrawBrushFilledRoundRectangle).run(g, r, w, h, image, fore, back);
}

// Brings its own color as a fifth int, unlike pdrawFilledRectangle.
void PGDraw::pdrawEraseRectangle(Graphics* g, const Rect& r, int32_t color)
{
    call(kPdrawEraseRectangle).run(g, r, color);
}

// Sends a single int, with no shape. Its signature equals those of the style, mode, text color and
// alignment calls, so only the slot keeps them apart.
void PGDraw::pdrawFillColor(Graphics* g, int32_t color)
{
    call(kPdrawFillColor).run(g, color);
}

// The style number is passed on unchanged; no range is checked on this side.
void PGDraw::pdrawFillStyle(Graphics* g, int32_t style)
{
    call(kPdrawFillStyle).run(g, style);
}

// Two points as four separate ints, not a Rect. The ends may lie in any order, as no left-to-right
// rule is applied here.
void PGDraw::pdrawLine(Graphics* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    call(kPdrawLine).run(g, x1, y1, x2, y2);
}

// The mode number reaches Java as it is, without a translation between native and Java values.
void PGDraw::pdrawMode(Graphics* g, int32_t mode)
{
    call(kPdrawMode).run(g, mode);
}

// The signature asks for a Java PGWindow, so the wrapper stands for its Java object in the call.
// The last two ints are a position.
void PGDraw::pdrawSwingControl(Graphics* g, PGWindow* window, int32_t x, int32_t y)
{
    call(kPdrawSwingControl).run(g, window, x, y);
}

// The alignment value is handed over whole; any flags in it are left for Java to take apart.
void PGDraw::pdrawTextAlign(Graphics* g, int32_t align)
{
    call(kPdrawTextAlign).run(g, align);
}

// Eight ints: the rectangle, then the two points. Arc, chord and pie share this layout, so an
// error in the slot would not show up in the signature.
void PGDraw::pdrawArc(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    call(kPdrawArc).run(g, r, x1, y1, x2, y2);
}

void PGDraw::pdrawChord(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    call(kPdrawChord).run(g, r, x1, y1, x2, y2);
}

// Needs only the rectangle; no color or brush is passed, in contrast to pdrawBrushFilledEllipse.
void PGDraw::pdrawEllipse(Graphics* g, const Rect& r)
{
    call(kPdrawEllipse).run(g, r);
}

// After the two arrays and the count there is one more int, mode, so the signature has one int
// more than that of pdrawPolygon.
void PGDraw::pdrawFillPolygonRegion(Graphics* g, const Point* points, int32_t count, int32_t mode)
{
    call(kPdrawFillPolygonRegion).run(g, jni::Points(points, count), mode);
}

void PGDraw::pdrawFilledRectangle(Graphics* g, const Rect& r)
{
    call(kPdrawFilledRectangle).run(g, r);
}

// Ten ints in this order: x, y, kind, color, four for clip, two for offset. The clip rectangle and
// the offset are required, as both are references.
void PGDraw::pdrawFloodFill(Graphics* g, int32_t x, int32_t y, int32_t kind, int32_t color, const Rect& clip,
                            const Point& offset)
{
    call(kPdrawFloodFill).run(g, x, y, kind, color, clip, offset);
}

// The steps dx and dy go before the color. They are not tested here, so a step of 0 reaches Java.
void PGDraw::pdrawGrid(Graphics* g, const Rect& r, int32_t dx, int32_t dy, int32_t color)
{
    call(kPdrawGrid).run(g, r, dx, dy, color);
}

// Color, width and style travel in one call, so a caller that wants to change one of them has to
// supply all three.
void PGDraw::pdrawLineAttributes(Graphics* g, int32_t color, int32_t w, int32_t style)
{
    call(kPdrawLineAttributes).run(g, color, w, style);
}

void PGDraw::pdrawPie(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    call(kPdrawPie).run(g, r, x1, y1, x2, y2);
}

// The position is sent as floats, "FFI", while the other shapes use ints. Fractions of a
// coordinate therefore reach Java.
void PGDraw::pdrawPoint(Graphics* g, float x, float y, int32_t color)
{
    call(kPdrawPoint).run(g, x, y, color);
}

// Arrays and count only. The count must not exceed the number of points at the pointer, as it is
// the only bound given.
void PGDraw::pdrawPolygon(Graphics* g, const Point* points, int32_t count)
{
    call(kPdrawPolygon).run(g, jni::Points(points, count));
}

// The arguments are the same as for pdrawPolygon; which of the two shapes is drawn depends on the
// Java method alone.
void PGDraw::pdrawPolyline(Graphics* g, const Point* points, int32_t count)
{
    call(kPdrawPolyline).run(g, jni::Points(points, count));
}

void PGDraw::pdrawRectangle(Graphics* g, const Rect& r)
{
    call(kPdrawRectangle).run(g, r);
}

// w and h follow the rectangle as the fifth and sixth int.
void PGDraw::pdrawRoundRectangle(Graphics* g, const Rect& r, int32_t w, int32_t h)
{
    call(kPdrawRoundRectangle).run(g, r, w, h);
}

// The region goes in directly, without the orNull step that setClipArea uses.
void PGDraw::pdrawShapeFill(Graphics* g, Shape* region)
{
    call(kPdrawShapeFill).run(g, region);
}

void PGDraw::pdrawTextColor(Graphics* g, int32_t color)
{
    call(kPdrawTextColor).run(g, color);
}

// The four factors are doubles and the offsets ints, "DDDDII". The factors keep the order m11,
// m12, m21, m22; swapping two of them would compile without a warning.
void PGDraw::psetTransform(Graphics* g, double m11, double m12, double m21, double m22, int32_t dx, int32_t dy)
{
    call(kPsetTransform).run(g, m11, m12, m21, m22, dx, dy);
}

// Takes no matrix, so nothing from the psetTransform call has to be kept on this side.
void PGDraw::prestoreTransform(Graphics* g)
{
    call(kPrestoreTransform).run(g);
}

// The Java name is rANDRegions. The lookup uses the spelling in the table, so renaming the C++
// method is harmless while changing the table text is not.
Shape* PGDraw::rAndRegions(Shape* a, Shape* b)
{
    return call(kRAndRegions).wrapper<Shape>(a, b);
}

// Regions are made without a graphics object; they are joined to one later, by setClipArea or
// pdrawShapeFill.
Shape* PGDraw::rcreateEllipticRegion(const Rect& r)
{
    return call(kRcreateEllipticRegion).wrapper<Shape>(r);
}

// r is where the answer goes and is not sent to Java, whose signature takes the Shape alone. Use r
// only when the result is true.
bool PGDraw::rgetBoundingRect(Shape* region, Rect& r)
{
    return call(kRgetBoundingRect).rectangle(r, region);
}

// The result is a plain bool, so a caller cannot tell a failed call from a real answer.
bool PGDraw::risEmpty(Shape* region)
{
    return call(kRisEmpty).truth(region);
}

bool PGDraw::risPointInRegion(Shape* region, int32_t x, int32_t y)
{
    return call(kRisPointInRegion).truth(region, x, y);
}

// The rectangle is spread into four ints after the Shape. For a single point, risPointInRegion
// takes two.
bool PGDraw::risRectInRegion(Shape* region, const Rect& r)
{
    return call(kRisRectInRegion).truth(region, r);
}

// The moved region is the return value, so a caller has to go on with the result and not with the
// argument.
Shape* PGDraw::roffsetRegion(Shape* region, int32_t dx, int32_t dy)
{
    return call(kRoffsetRegion).wrapper<Shape>(region, dx, dy);
}

Shape* PGDraw::rORRegions(Shape* a, Shape* b)
{
    return call(kRORRegions).wrapper<Shape>(a, b);
}

Shape* PGDraw::rcreateRectangleRegion(const Rect& r)
{
    return call(kRcreateRectangleRegion).wrapper<Shape>(r);
}

// The order of a and b is passed on as given and matters here, unlike in the AND, OR and XOR
// operations.
Shape* PGDraw::rsubtractRegions(Shape* a, Shape* b)
{
    return call(kRsubtractRegions).wrapper<Shape>(a, b);
}

Shape* PGDraw::rXORRegions(Shape* a, Shape* b)
{
    return call(kRXORRegions).wrapper<Shape>(a, b);
}

// orNull lets a null region stand as an argument of its own. It is the one place in these calls
// where a wrapper is passed this way.
void PGDraw::setClipArea(Graphics* g, Shape* region)
{
    call(kSetClipArea).run(g, jni::orNull(region));
}

void PGDraw::setClipRectangle(Graphics* g, const Rect& r)
{
    call(kSetClipRectangle).run(g, r);
}

// Works on a window, not on a graphics object, so it can be called outside of painting as far as
// the arguments go.
void PGDraw::setCursor(PGWindow* window, int32_t cursor)
{
    call(kSetCursor).run(window, cursor);
}

// Has the same signature as setCursor, but the int is an image and not a cursor number. The two
// must not be mixed up.
void PGDraw::setCustomCursor(PGWindow* window, int32_t image)
{
    call(kSetCustomCursor).run(window, image);
}

// Four truth values stand in a row, "ZZZZ", in the order bold, italic, underline, strikeOut.
// Swapped arguments would still compile and be accepted by JNI.
void PGDraw::setFont(Graphics* g, const char* face, float size, bool bold, bool italic, bool underline, bool strikeOut)
{
    // A null face is replaced by a literal, so the String conversion has a real C string to work
    // on.
    call(kSetFont).run(g, face ? face : "", size, bold, italic, underline, strikeOut);
}

// Concerns the Java drawing object itself: the single truth value is sent without a graphics
// object or window.
void PGDraw::setupOffscreenBuffer(bool on)
{
    call(kSetupOffscreenBuffer).run(on);
}

} // namespace Java
