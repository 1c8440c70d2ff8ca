#include "drawkit/PGDraw.h"

#include <cstring>

#include "JniCall.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/VornJVMRefs.h"
#include "vomos/XHeap.h"

namespace Java {

namespace {

constexpr int kFirstSlot = 3;

// The kit's two forms of log text: one text for lookup and call, or the failing step named (form B).
bool namesStep(int slot)
{
    return slot == 15 || slot == 16 || slot == 17 || slot == 18 || slot == 20 || slot == 21 || slot == 22;
}

const char* lookupText(int slot)
{
    if (slot == 3)
        return "PGDraw::%s: caused an exception";
    if (slot == 22)
        return "PGDraw::%s() (screen): GetMethodID() caused an exception";
    return namesStep(slot) ? "PGDraw::%s(): GetMethodID() caused an exception" : "PGDraw::%s(): caused an exception";
}

const char* callStepText(int slot, const char* call)
{
    if (slot == 3)
        return "PGDraw::%s: caused an exception";
    if (!namesStep(slot))
        return "PGDraw::%s(): caused an exception";
    if (slot == 22)
        return "PGDraw::%s() (screen): CallIntMethod() caused an exception";
    if (std::strcmp(call, "CallIntMethod") == 0)
        return "PGDraw::%s(): CallIntMethod() caused an exception";
    if (std::strcmp(call, "CallObjectMethod") == 0)
        return "PGDraw::%s(): CallObjectMethod() caused an exception";
    return "PGDraw::%s(): CallVoidMethod() caused an exception";
}

jobject ref(Object* wrapper)
{
    return wrapper ? wrapper->getJavaObject() : nullptr;
}

jint width(const Rect& r)
{
    return static_cast<jint>(static_cast<uint32_t>(r.right) - static_cast<uint32_t>(r.left));
}

jint height(const Rect& r)
{
    return static_cast<jint>(static_cast<uint32_t>(r.bottom) - static_cast<uint32_t>(r.top));
}

jboolean jbool(bool value)
{
    return value ? JNI_TRUE : JNI_FALSE;
}

} // namespace

PGDraw::PGDraw()
{
    for (auto& id : m_methods)
        id.store(nullptr, std::memory_order_relaxed);
}

PGDraw* PGDraw::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<PGDraw*>(wrapper);
    PGRuntime* runtime = PGRuntime::existing();
    return jni::bindNew<PGDraw>(object, runtime ? runtime->getPGDrawClass() : nullptr);
}

jmethodID PGDraw::lookup(JNIEnv* env, int slot, const char* name, const char* signature, const char* textFormat,
                         const char* operation)
{
    return jni::method(*this, env, m_methods[slot - kFirstSlot], m_javaClass, name, signature, false, textFormat,
                       operation);
}

template <typename... A>
void PGDraw::callVoid(int slot, const char* operation, const char* name, const char* signature, A... args)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = lookup(env, slot, name, signature, lookupText(slot), operation);
    if (!id)
        return;
    env->CallVoidMethod(m_javaObject, id, args...);
    checkException(env, callStepText(slot, "CallVoidMethod"), operation);
}

template <typename... A>
void PGDraw::callText(int slot, const char* operation, const char* name, const char* signature, Graphics* g,
                      const char* text, A... args)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject || !g || !text)
        return;
    const jmethodID id = lookup(env, slot, name, signature, lookupText(slot), operation);
    if (!id)
        return;
    LocalRef<jstring> string(env, m_pJVM->newStringCharacters(env, text));
    const char* stringText = slot == 69 ? "PGDraw::setFont()::newStringCharacters: caused an exception"
                                        : "PGDraw::%s: newStringCharacters() caused an exception";
    if (checkException(env, stringText, operation) != 0 || !string)
        return;
    env->CallVoidMethod(m_javaObject, id, g->getJavaObject(), string.get(), args...);
    checkException(env, callStepText(slot, "CallVoidMethod"), operation);
}

template <typename... A>
void PGDraw::callPoints(int slot, const char* operation, const char* name, const char* signature, Graphics* g,
                        const Point* points, int32_t count, A... args)
{
    JNIEnv* env = environment();
    // A negative count cannot make the arrays; the Java method is not called.
    if (!env || !m_javaObject || !g || count < 0 || (count > 0 && !points))
        return;
    const jmethodID id = lookup(env, slot, name, signature, lookupText(slot), operation);
    if (!id)
        return;
    LocalRef<jintArray> xs(env, env->NewIntArray(count));
    LocalRef<jintArray> ys(env, env->NewIntArray(count));
    if (checkException(env, callStepText(slot, "CallVoidMethod"), operation) != 0 || !xs || !ys)
        return;
    // The arrays fill through a stack buffer a chunk at a time: drawing allocates nothing on the heaps.
    jint chunk[256];
    constexpr int32_t kChunk = static_cast<int32_t>(sizeof chunk / sizeof chunk[0]);
    for (int32_t start = 0; start < count; start += kChunk) {
        const int32_t n = count - start < kChunk ? count - start : kChunk;
        for (int32_t i = 0; i < n; ++i)
            chunk[i] = points[start + i].x;
        env->SetIntArrayRegion(xs.get(), start, n, chunk);
        for (int32_t i = 0; i < n; ++i)
            chunk[i] = points[start + i].y;
        env->SetIntArrayRegion(ys.get(), start, n, chunk);
    }
    env->CallVoidMethod(m_javaObject, id, g->getJavaObject(), xs.get(), ys.get(), count, args...);
    checkException(env, callStepText(slot, "CallVoidMethod"), operation);
}

template <typename... A>
Shape* PGDraw::callShape(int slot, const char* operation, const char* name, const char* signature, A... args)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = lookup(env, slot, name, signature, lookupText(slot), operation);
    if (!id)
        return nullptr;
    jobject result = env->CallObjectMethod(m_javaObject, id, args...);
    if (checkException(env, callStepText(slot, "CallObjectMethod"), operation) != 0) {
        if (result)
            env->DeleteLocalRef(result);
        return nullptr;
    }
    return jni::adopt<Shape>(env, result);
}

template <typename... A>
Graphics2D* PGDraw::callGraphics(int slot, const char* operation, const char* name, const char* signature, A... args)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = lookup(env, slot, name, signature, lookupText(slot), operation);
    if (!id)
        return nullptr;
    jobject result = env->CallObjectMethod(m_javaObject, id, args...);
    if (checkException(env, callStepText(slot, "CallObjectMethod"), operation) != 0) {
        if (result)
            env->DeleteLocalRef(result);
        return nullptr;
    }
    return jni::adopt<Graphics2D>(env, result);
}

template <typename... A>
bool PGDraw::callBool(int slot, const char* operation, const char* name, const char* signature, A... args)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return false;
    const jmethodID id = lookup(env, slot, name, signature, lookupText(slot), operation);
    if (!id)
        return false;
    const jboolean answer = env->CallBooleanMethod(m_javaObject, id, args...);
    if (checkException(env, callStepText(slot, "CallBooleanMethod"), operation) != 0)
        return false;
    return answer == JNI_TRUE;
}

#define PGDRAW_G(g)     \
    if (!(g))           \
        return;         \
    jobject gr = (g)->getJavaObject()

void PGDraw::drawArrow(Graphics* g, const Rect& r, int32_t color, int32_t kind)
{
    PGDRAW_G(g);
    callVoid(3, "drawArrow", "drawArrow", "(Ljava/awt/Graphics2D;IIIIII)V", gr, r.left, r.top, width(r), height(r), color,
             kind);
}

void PGDraw::drawBorder(Graphics* g, const Rect& r, int32_t style, int32_t color)
{
    PGDRAW_G(g);
    callVoid(4, "drawBorder", "drawBorder", "(Ljava/awt/Graphics2D;IIIIII)V", gr, r.left, r.top, width(r), height(r),
             style, color);
}

void PGDraw::drawCheckBox(Graphics* g, const Rect& r, int32_t color, bool checked, int32_t state, bool flag)
{
    PGDRAW_G(g);
    callVoid(5, "drawCheckBox", "drawCheckBox", "(Ljava/awt/Graphics2D;IIIIIZIZ)V", gr, r.left, r.top, width(r),
             height(r), color, jbool(checked), state, jbool(flag));
}

void PGDraw::drawFocus(Graphics* g, const Rect& r)
{
    PGDRAW_G(g);
    callVoid(6, "drawFocus", "drawFocus", "(Ljava/awt/Graphics2D;IIII)V", gr, r.left, r.top, width(r), height(r));
}

void PGDraw::drawImage(Graphics* g, const Rect& r, int32_t image, int32_t mode, int32_t x, int32_t y)
{
    PGDRAW_G(g);
    callVoid(7, "drawImage", "drawImage", "(Ljava/awt/Graphics2D;IIIIIIII)V", gr, r.left, r.top, width(r), height(r),
             image, mode, x, y);
}

void PGDraw::drawImageTile(Graphics* g, const Rect& r, int32_t image, int32_t x, int32_t y)
{
    PGDRAW_G(g);
    callVoid(8, "drawImageTile", "drawImageTile", "(Ljava/awt/Graphics2D;IIIIIII)V", gr, r.left, r.top, width(r),
             height(r), image, x, y);
}

void PGDraw::drawOptionButton(Graphics* g, const Rect& r, int32_t color, bool checked, int32_t state, bool flag)
{
    PGDRAW_G(g);
    callVoid(9, "drawOptionButton", "drawOptionButton", "(Ljava/awt/Graphics2D;IIIIIZIZ)V", gr, r.left, r.top,
             width(r), height(r), color, jbool(checked), state, jbool(flag));
}

void PGDraw::drawScrollBar(Graphics* g, const Rect& r, bool vertical, int32_t position, int32_t size)
{
    PGDRAW_G(g);
    callVoid(10, "drawScrollBar", "drawScrollBar", "(Ljava/awt/Graphics2D;IIIIZII)V", gr, r.left, r.top, width(r),
             height(r), jbool(vertical), position, size);
}

void PGDraw::drawString(Graphics* g, const char* text, const Rect& r, int32_t flags)
{
    callText(11, "drawString", "drawString", "(Ljava/awt/Graphics2D;Ljava/lang/String;IIIII)V", g, text, r.left, r.top,
             width(r), height(r), flags);
}

void PGDraw::drawStringBaseLine(Graphics* g, int32_t x, int32_t y, uint32_t options, const Rect* r, const char* text)
{
    const bool clipped = r && (options & 4) != 0;
    const bool opaque = r && (options & 2) != 0;
    const Rect none{0, 0, 0, 0};
    const Rect& area = r ? *r : none;
    callText(12, "drawStringBaseLine", "drawStringBaseLine", "(Ljava/awt/Graphics2D;Ljava/lang/String;IIZZIIII)V", g,
             text, x, y, jbool(clipped), jbool(opaque), area.left, area.top, r ? width(area) : 0, r ? height(area) : 0);
}

void PGDraw::drawStringRotated(Graphics* g, const char* text, const Point& at, int32_t, float angle1, float angle2)
{
    callText(13, "drawStringRotated", "pdrawTextWithRotatedGlyphs", "(Ljava/awt/Graphics2D;Ljava/lang/String;IIII)V",
             g, text, at.x, at.y, static_cast<jint>(angle1), static_cast<jint>(angle2));
}

Shape* PGDraw::mgetRegion(Graphics* g)
{
    if (!g)
        return nullptr;
    return callShape(14, "mgetRegion", "mgetRegion", "(Ljava/awt/Graphics2D;)Ljava/awt/Shape;", g->getJavaObject());
}

void PGDraw::mcopyBufferRegions(Graphics* g, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                int32_t h, int32_t i)
{
    PGDRAW_G(g);
    callVoid(15, "mcopyBufferRegions", "mcopyBufferRegions", "(Ljava/awt/Graphics2D;IIIIIIII)V", gr, a, b, c, d, e, f,
             h, i);
}

void* PGDraw::mcreateByteBufferFromRegion(const Rect& r, uint32_t& size)
{
    size = 0;
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = lookup(env, 16, "mcreateByteBufferFromRegion", "(IIII)Ljava/nio/ByteBuffer;", lookupText(16),
                                "mcreateByteBufferFromRegion");
    if (!id)
        return nullptr;
    LocalRef<jobject> buffer(env, env->CallObjectMethod(m_javaObject, id, r.left, r.top, r.right, r.bottom));
    if (checkException(env, callStepText(16, "CallObjectMethod"), "mcreateByteBufferFromRegion") != 0 || !buffer)
        return nullptr;
    const void* address = env->GetDirectBufferAddress(buffer.get());
    const jlong capacity = env->GetDirectBufferCapacity(buffer.get());
    if (!address || capacity <= 0 || capacity > 0x7FFFFFFF)
        return nullptr;
    void* block = vosPrivateHeap().alloc(static_cast<std::size_t>(capacity));
    if (!block)
        return nullptr;
    std::memcpy(block, address, static_cast<std::size_t>(capacity));
    size = static_cast<uint32_t>(capacity);
    return block;
}

Graphics2D* PGDraw::mcreateOffscreenBuffer(int32_t w, int32_t h)
{
    return callGraphics(17, "mcreateOffscreenBuffer", "mcreateOffscreenBuffer", "(II)Ljava/awt/Graphics2D;", w, h);
}

void PGDraw::mdestroyBuffer(Graphics* g)
{
    PGDRAW_G(g);
    callVoid(18, "mdestroyBuffer", "mdestroyBuffer", "(Ljava/awt/Graphics2D;)V", gr);
}

void PGDraw::mdrawWindowControl(Graphics* g, const Rect& r, int32_t glyph, int32_t style)
{
    PGDRAW_G(g);
    callVoid(19, "mdrawWindowControl", "mdrawWindowControl", "(Ljava/awt/Graphics2D;IIIIII)V", gr, r.left, r.top,
             width(r), height(r), glyph, style);
}

Graphics2D* PGDraw::mgetClonedBuffer(Graphics* g, bool keep, int32_t w, int32_t h)
{
    if (!g)
        return mcreateOffscreenBuffer(w, h);
    return callGraphics(20, "mgetClonedBuffer", "mgetClonedBuffer", "(Ljava/awt/Graphics2D;ZII)Ljava/awt/Graphics2D;",
                        g->getJavaObject(), jbool(keep), w, h);
}

int32_t PGDraw::mgetPixelColor(int32_t image, int32_t x, int32_t y)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return 0;
    const jmethodID id = lookup(env, 21, "mgetPixelColor", "(III)I", lookupText(21), "mgetPixelColor");
    if (!id)
        return 0;
    const jint color = env->CallIntMethod(m_javaObject, id, image, x, y);
    return checkException(env, callStepText(21, "CallIntMethod"), "mgetPixelColor") != 0 ? 0 : color;
}

int32_t PGDraw::mgetScreenPixelColor(int32_t x, int32_t y)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return 0;
    const jmethodID id = lookup(env, 22, "mgetPixelColor", "(II)I", lookupText(22), "mgetPixelColor");
    if (!id)
        return 0;
    const jint color = env->CallIntMethod(m_javaObject, id, x, y);
    return checkException(env, callStepText(22, "CallIntMethod"), "mgetPixelColor") != 0 ? 0 : color;
}

void PGDraw::pdrawBrushFilledChord(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   int32_t image, int32_t fore, int32_t back)
{
    PGDRAW_G(g);
    callVoid(23, "pdrawBrushFilledChord", "pdrawBrushFilledChord", "(Ljava/awt/Graphics2D;IIIIIIIIIII)V", gr, r.left,
             r.top, width(r), height(r), x1, y1, x2, y2, image, fore, back);
}

void PGDraw::pdrawBrushFilledEllipse(Graphics* g, const Rect& r, int32_t image, int32_t fore, int32_t back)
{
    PGDRAW_G(g);
    callVoid(24, "pdrawBrushFilledEllipse", "pdrawBrushFilledEllipse", "(Ljava/awt/Graphics2D;IIIIIII)V", gr, r.left,
             r.top, width(r), height(r), image, fore, back);
}

void PGDraw::pdrawBrushFilledPie(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t image, int32_t fore, int32_t back)
{
    PGDRAW_G(g);
    callVoid(25, "pdrawBrushFilledPie", "pdrawBrushFilledPie", "(Ljava/awt/Graphics2D;IIIIIIIIIII)V", gr, r.left, r.top,
             width(r), height(r), x1, y1, x2, y2, image, fore, back);
}

void PGDraw::pdrawBrushFilledPolygon(Graphics* g, const Point* points, int32_t count, int32_t image, int32_t fore,
                                     int32_t back)
{
    callPoints(26, "pdrawBrushFilledPolygon", "pdrawBrushFilledPolygon", "(Ljava/awt/Graphics2D;[I[IIIII)V", g, points,
               count, image, fore, back);
}

void PGDraw::pdrawBrushFilledRectangle(Graphics* g, const Rect& r, int32_t image, int32_t fore, int32_t back)
{
    PGDRAW_G(g);
    callVoid(27, "pdrawBrushFilledRectangle", "pdrawBrushFilledRectangle", "(Ljava/awt/Graphics2D;IIIIIII)V", gr,
             r.left, r.top, width(r), height(r), image, fore, back);
}

void PGDraw::pdrawBrushFilledRoundRectangle(Graphics* g, const Rect& r, int32_t w, int32_t h, int32_t image,
                                            int32_t fore, int32_t back)
{
    PGDRAW_G(g);
    callVoid(28, "pdrawBrushFilledRoundRectangle", "pdrawBrushFilledRoundRectangle",
             "(Ljava/awt/Graphics2D;IIIIIIIII)V", gr, r.left, r.top, width(r), height(r), w, h, image, fore, back);
}

void PGDraw::pdrawEraseRectangle(Graphics* g, const Rect& r, int32_t color)
{
    PGDRAW_G(g);
    callVoid(29, "pdrawEraseRectangle", "pdrawEraseRectangle", "(Ljava/awt/Graphics2D;IIIII)V", gr, r.left, r.top,
             width(r), height(r), color);
}

void PGDraw::pdrawFillColor(Graphics* g, int32_t color)
{
    PGDRAW_G(g);
    callVoid(30, "pdrawFillColor", "pdrawFillColor", "(Ljava/awt/Graphics2D;I)V", gr, color);
}

void PGDraw::pdrawFillStyle(Graphics* g, int32_t style)
{
    PGDRAW_G(g);
    callVoid(31, "pdrawFillStyle", "pdrawFillStyle", "(Ljava/awt/Graphics2D;I)V", gr, style);
}

void PGDraw::pdrawLine(Graphics* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    PGDRAW_G(g);
    callVoid(32, "pdrawLine", "pdrawLine", "(Ljava/awt/Graphics2D;IIII)V", gr, x1, y1, x2, y2);
}

void PGDraw::pdrawMode(Graphics* g, int32_t mode)
{
    PGDRAW_G(g);
    callVoid(33, "pdrawMode", "pdrawMode", "(Ljava/awt/Graphics2D;I)V", gr, mode);
}

void PGDraw::pdrawSwingControl(Graphics* g, PGWindow* window, int32_t x, int32_t y)
{
    PGDRAW_G(g);
    if (!window)
        return;
    callVoid(34, "pdrawSwingControl", "pdrawSwingControl",
             "(Ljava/awt/Graphics2D;Lvornkit/portableGUI/utility/PGWindow;II)V", gr, window->getJavaObject(), x, y);
}

void PGDraw::pdrawTextAlign(Graphics* g, int32_t align)
{
    PGDRAW_G(g);
    callVoid(35, "pdrawTextAlign", "pdrawTextAlign", "(Ljava/awt/Graphics2D;I)V", gr, align);
}

void PGDraw::pdrawArc(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    PGDRAW_G(g);
    callVoid(36, "pdrawArc", "pdrawArc", "(Ljava/awt/Graphics2D;IIIIIIII)V", gr, r.left, r.top, width(r), height(r), x1,
             y1, x2, y2);
}

void PGDraw::pdrawChord(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    PGDRAW_G(g);
    callVoid(37, "pdrawChord", "pdrawChord", "(Ljava/awt/Graphics2D;IIIIIIII)V", gr, r.left, r.top, width(r), height(r),
             x1, y1, x2, y2);
}

void PGDraw::pdrawEllipse(Graphics* g, const Rect& r)
{
    PGDRAW_G(g);
    callVoid(38, "pdrawEllipse", "pdrawEllipse", "(Ljava/awt/Graphics2D;IIII)V", gr, r.left, r.top, width(r), height(r));
}

void PGDraw::pdrawFillPolygonRegion(Graphics* g, const Point* points, int32_t count, int32_t mode)
{
    callPoints(39, "pdrawFillPolygonRegion", "pdrawFillPolygonRegion", "(Ljava/awt/Graphics2D;[I[III)V", g, points,
               count, mode);
}

void PGDraw::pdrawFilledRectangle(Graphics* g, const Rect& r)
{
    PGDRAW_G(g);
    callVoid(40, "pdrawFilledRectangle", "pdrawFilledRectangle", "(Ljava/awt/Graphics2D;IIII)V", gr, r.left, r.top,
             width(r), height(r));
}

void PGDraw::pdrawFloodFill(Graphics* g, int32_t x, int32_t y, int32_t kind, int32_t color, const Rect& clip,
                            const Point& offset)
{
    PGDRAW_G(g);
    callVoid(41, "pdrawFloodFill", "pdrawFloodFill", "(Ljava/awt/Graphics2D;IIIIIIIIII)V", gr, x, y, kind, color,
             clip.left, clip.top, width(clip), height(clip), offset.x, offset.y);
}

void PGDraw::pdrawGrid(Graphics* g, const Rect& r, int32_t dx, int32_t dy, int32_t color)
{
    PGDRAW_G(g);
    callVoid(42, "pdrawGrid", "pdrawGrid", "(Ljava/awt/Graphics2D;IIIIIII)V", gr, r.left, r.top, width(r), height(r), dx,
             dy, color);
}

void PGDraw::pdrawLineAttributes(Graphics* g, int32_t color, int32_t w, int32_t style)
{
    PGDRAW_G(g);
    callVoid(43, "pdrawLineAttributes", "pdrawLineAttributes", "(Ljava/awt/Graphics2D;III)V", gr, color, w, style);
}

void PGDraw::pdrawPie(Graphics* g, const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    PGDRAW_G(g);
    callVoid(44, "pdrawPie", "pdrawPie", "(Ljava/awt/Graphics2D;IIIIIIII)V", gr, r.left, r.top, width(r), height(r), x1,
             y1, x2, y2);
}

void PGDraw::pdrawPoint(Graphics* g, float x, float y, int32_t color)
{
    PGDRAW_G(g);
    // Floats travel widened to double through the variable argument list.
    callVoid(45, "pdrawPoint", "pdrawPoint", "(Ljava/awt/Graphics2D;FFI)V", gr, static_cast<jdouble>(x),
             static_cast<jdouble>(y), color);
}

void PGDraw::pdrawPolygon(Graphics* g, const Point* points, int32_t count)
{
    callPoints(46, "pdrawPolygon", "pdrawPolygon", "(Ljava/awt/Graphics2D;[I[II)V", g, points, count);
}

void PGDraw::pdrawPolyline(Graphics* g, const Point* points, int32_t count)
{
    callPoints(47, "pdrawPolyline", "pdrawPolyline", "(Ljava/awt/Graphics2D;[I[II)V", g, points, count);
}

void PGDraw::pdrawRectangle(Graphics* g, const Rect& r)
{
    PGDRAW_G(g);
    callVoid(48, "pdrawRectangle", "pdrawRectangle", "(Ljava/awt/Graphics2D;IIII)V", gr, r.left, r.top, width(r),
             height(r));
}

void PGDraw::pdrawRoundRectangle(Graphics* g, const Rect& r, int32_t w, int32_t h)
{
    PGDRAW_G(g);
    callVoid(49, "pdrawRoundRectangle", "pdrawRoundRectangle", "(Ljava/awt/Graphics2D;IIIIII)V", gr, r.left, r.top,
             width(r), height(r), w, h);
}

void PGDraw::pdrawShapeFill(Graphics* g, Shape* region)
{
    PGDRAW_G(g);
    if (!region)
        return;
    callVoid(50, "pdrawShapeFill", "pdrawShapeFill", "(Ljava/awt/Graphics2D;Ljava/awt/Shape;)V", gr,
             region->getJavaObject());
}

void PGDraw::pdrawTextColor(Graphics* g, int32_t color)
{
    PGDRAW_G(g);
    callVoid(51, "pdrawTextColor", "pdrawTextColor", "(Ljava/awt/Graphics2D;I)V", gr, color);
}

void PGDraw::psetTransform(Graphics* g, double m11, double m12, double m21, double m22, int32_t dx, int32_t dy)
{
    PGDRAW_G(g);
    callVoid(52, "psetTransform", "psetTransform", "(Ljava/awt/Graphics2D;DDDDII)V", gr, m11, m12, m21, m22, dx, dy);
}

void PGDraw::prestoreTransform(Graphics* g)
{
    PGDRAW_G(g);
    callVoid(53, "prestoreTransform", "prestoreTransform", "(Ljava/awt/Graphics2D;)V", gr);
}

Shape* PGDraw::rAndRegions(Shape* a, Shape* b)
{
    if (!a || !b)
        return nullptr;
    return callShape(54, "rAndRegions", "rANDRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;",
                     a->getJavaObject(), b->getJavaObject());
}

Shape* PGDraw::rcreateEllipticRegion(const Rect& r)
{
    return callShape(55, "rcreateEllipticRegion", "rcreateEllipticRegion", "(IIII)Ljava/awt/Shape;", r.left, r.top,
                     width(r), height(r));
}

bool PGDraw::rgetBoundingRect(Shape* region, Rect& r)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject || !region)
        return false;
    const jmethodID id = lookup(env, 56, "rgetBoundingRect", "(Ljava/awt/Shape;)Ljava/awt/Rectangle;", lookupText(56),
                                "rgetBoundingRect");
    if (!id)
        return false;
    jobject result = env->CallObjectMethod(m_javaObject, id, region->getJavaObject());
    if (checkException(env, callStepText(56, "CallObjectMethod"), "rgetBoundingRect") != 0 || !result) {
        if (result)
            env->DeleteLocalRef(result);
        return false;
    }
    return readJavaRectangle(result, r);
}

bool PGDraw::risEmpty(Shape* region)
{
    if (!region)
        return false;
    return callBool(57, "risEmpty", "risEmpty", "(Ljava/awt/Shape;)Z", region->getJavaObject());
}

bool PGDraw::risPointInRegion(Shape* region, int32_t x, int32_t y)
{
    if (!region)
        return false;
    return callBool(58, "risPointInRegion", "risPointInRegion", "(Ljava/awt/Shape;II)Z", region->getJavaObject(), x, y);
}

bool PGDraw::risRectInRegion(Shape* region, const Rect& r)
{
    if (!region)
        return false;
    return callBool(59, "risRectInRegion", "risRectInRegion", "(Ljava/awt/Shape;IIII)Z", region->getJavaObject(),
                    r.left, r.top, width(r), height(r));
}

Shape* PGDraw::roffsetRegion(Shape* region, int32_t dx, int32_t dy)
{
    if (!region)
        return nullptr;
    return callShape(60, "roffsetRegion", "roffsetRegion", "(Ljava/awt/Shape;II)Ljava/awt/Shape;",
                     region->getJavaObject(), dx, dy);
}

Shape* PGDraw::rORRegions(Shape* a, Shape* b)
{
    if (!a || !b)
        return nullptr;
    return callShape(61, "rORRegions", "rORRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;",
                     a->getJavaObject(), b->getJavaObject());
}

Shape* PGDraw::rcreateRectangleRegion(const Rect& r)
{
    return callShape(62, "rcreateRectangleRegion", "rcreateRectangleRegion", "(IIII)Ljava/awt/Shape;", r.left, r.top,
                     width(r), height(r));
}

Shape* PGDraw::rsubtractRegions(Shape* a, Shape* b)
{
    if (!a || !b)
        return nullptr;
    return callShape(63, "rsubtractRegions", "rsubtractRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;",
                     a->getJavaObject(), b->getJavaObject());
}

Shape* PGDraw::rXORRegions(Shape* a, Shape* b)
{
    if (!a || !b)
        return nullptr;
    return callShape(64, "rXORRegions", "rXORRegions", "(Ljava/awt/Shape;Ljava/awt/Shape;)Ljava/awt/Shape;",
                     a->getJavaObject(), b->getJavaObject());
}

void PGDraw::setClipArea(Graphics* g, Shape* region)
{
    PGDRAW_G(g);
    callVoid(65, "setClipArea", "setClipArea", "(Ljava/awt/Graphics2D;Ljava/awt/Shape;)V", gr, ref(region));
}

void PGDraw::setClipRectangle(Graphics* g, const Rect& r)
{
    PGDRAW_G(g);
    callVoid(66, "setClipRectangle", "setClipRectangle", "(Ljava/awt/Graphics2D;IIII)V", gr, r.left, r.top, width(r),
             height(r));
}

void PGDraw::setCursor(PGWindow* window, int32_t cursor)
{
    if (!window)
        return;
    callVoid(67, "setCursor", "setCursor", "(Lvornkit/portableGUI/utility/PGWindow;I)V", window->getJavaObject(), cursor);
}

void PGDraw::setCustomCursor(PGWindow* window, int32_t image)
{
    if (!window)
        return;
    callVoid(68, "setCustomCursor", "setCustomCursor", "(Lvornkit/portableGUI/utility/PGWindow;I)V",
             window->getJavaObject(), image);
}

void PGDraw::setFont(Graphics* g, const char* face, float size, bool bold, bool italic, bool underline, bool strikeOut)
{
    callText(69, "setFont", "setFont", "(Ljava/awt/Graphics2D;Ljava/lang/String;FZZZZ)V", g, face ? face : "",
             static_cast<jdouble>(size), jbool(bold), jbool(italic), jbool(underline), jbool(strikeOut));
}

void PGDraw::setupOffscreenBuffer(bool on)
{
    callVoid(70, "setupOffscreenBuffer", "setupOffscreenBuffer", "(Z)V", jbool(on));
}

} // namespace Java
