/*
 * Turns references to Java components, shapes and graphics into C++ wrappers and copies Java
 * rectangles into native ones. The fromJava makers first ask for a wrapper already mapped to the
 * object and bind a new one only when there is none. Some take their class from the existing
 * runtime's cache, others are bound by class name. Rectangles are read field by field through
 * identifiers shared by the process, and their width and height become right and bottom edges.
 */
#include "drawkit/JavaGeometry.h"

#include "JniCall.h"
#include "drawkit/PGRuntime.h"

namespace Java {

namespace {

jclass cached(PGRuntime::CachedClass which)
{
    PGRuntime* runtime = PGRuntime::existing();
    return runtime ? runtime->cachedClass(which) : nullptr;
}

// Indexes both kMethods and g_ids, so the order must match the table.
enum Op { kShapeGetBounds, kGraphicsGetClip, kOpCount };

// Process-wide; getClip is looked up on Graphics itself, so that the one identifier fits Graphics2D too.
constexpr jni::Method kMethods[] = {
    {kShapeGetBounds, jni::kOwnClass, "getBounds", "()Ljava/awt/Rectangle;", jni::kInstance,
     "Shape::getBounds(): GetMethodID() caused an exception",
     "Shape::getBounds(): CallObjectMethod() caused an exception"},
    {kGraphicsGetClip, PGRuntime::kGraphics, "getClip", "()Ljava/awt/Shape;", jni::kInstance,
     "Graphics::getClip(): GetMethodID() caused an exception",
     "Graphics::getClip(): CallObjectMethod() caused an exception"},
};
static_assert(jni::inOrder(kMethods));

jni::Ids<kOpCount> g_ids = {};
// In the order x, y, width, height that toRect() uses. Atomic because several threads may read
// rectangles at once; a repeated lookup on the same class finds the same identifier.
std::atomic<jfieldID> g_rectangleFields[4] = {};

jni::Call<> call(Object& self, Op op)
{
    return jni::Call<>(self, kMethods[op], &g_ids[op]);
}

} // namespace

Component* Component::fromJava(jobject object)
{
    // The cast below is unchecked: object must be a Java Component, or its mapped wrapper would be
    // used as the wrong type. The other makers rely on the same rule.
    if (Object* wrapper = jni::mapped(object))
        return static_cast<Component*>(wrapper);
    return jni::bindNewByName<Component>(object, "java/awt/Component");
}

Container* Container::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<Container*>(wrapper);
    return jni::bindNewByName<Container>(object, "java/awt/Container");
}

RectangularShape* RectangularShape::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<RectangularShape*>(wrapper);
    return jni::bindNewByName<RectangularShape>(object, "java/awt/geom/RectangularShape");
}

Rectangle2D* Rectangle2D::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<Rectangle2D*>(wrapper);
    return jni::bindNewByName<Rectangle2D>(object, "java/awt/geom/Rectangle2D");
}

Shape* Shape::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<Shape*>(wrapper);
    return jni::bindNew<Shape>(object, cached(PGRuntime::kShape));
}

Graphics* Graphics::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<Graphics*>(wrapper);
    return jni::bindNew<Graphics>(object, cached(PGRuntime::kGraphics));
}

Graphics2D* Graphics2D::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<Graphics2D*>(wrapper);
    return jni::bindNew<Graphics2D>(object, cached(PGRuntime::kGraphics2D));
}

Rectangle::Rectangle(jobject rectangle)
{
    javaObjectInit(cached(PGRuntime::kRectangle), rectangle);
}

Rectangle* Rectangle::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<Rectangle*>(wrapper);
    Rectangle* rectangle = new Rectangle(object);
    // A constructor cannot return a failure, so a missing Java object is the sign that the binding
    // did not succeed.
    if (rectangle && !rectangle->getJavaObject()) {
        delete rectangle;
        return nullptr;
    }
    return rectangle;
}

// Java's x 10, y 20, width 30, height 40 become left 10, top 20, right 40, bottom 60. The values
// are gathered first, so rect stays untouched unless all four reads succeed.
bool Rectangle::toRect(Rect& rect)
{
    static const char* const names[4] = {"x", "y", "width", "height"};
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return false;
    jint values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const jfieldID id = jni::field(*this, env, g_rectangleFields[i], m_javaClass, names[i], "I",
                                       "Rectangle::toRect(0x%08X): GetFieldID() caused an exception",
                                       logAddress(&rect));
        if (!id)
            return false;
        values[i] = env->GetIntField(m_javaObject, id);
        // Checked after each read, since further JNI field reads are not allowed while an
        // exception is pending.
        if (checkException(env, "Rectangle::toRect(0x%08X): GetIntField() caused an exception", logAddress(&rect)) != 0)
            return false;
    }
    rect.left = values[0];
    rect.top = values[1];
    rect.right = values[0] + values[2];
    rect.bottom = values[1] + values[3];
    return true;
}

bool readJavaRectangle(jobject rectangle, Rect& rect)
{
    // This function takes the local reference over: the early returns drop it here, and after a
    // successful binding the reader holds it. The caller must not use it afterwards.
    LocalRef<jobject> local(jni::environment(), rectangle);
    if (!local)
        return false;
    Rectangle reader(local.get());
    if (!reader.getJavaObject())
        return false;
    local.release();  // the binding took it over
    return reader.toRect(rect);
}

// Answers the caller's own rect on success, so the result doubles as a success test and owns
// nothing.
Rect* Shape::getBounds(Rect& rect)
{
    return call(*this, kShapeGetBounds).rectangle(rect) ? &rect : nullptr;
}

// Null is also Java's regular answer when no clip is set.
Shape* Graphics::getClip()
{
    return call(*this, kGraphicsGetClip).wrapper<Shape>();
}

} // namespace Java
