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

std::atomic<jmethodID> g_shapeGetBounds{nullptr};
std::atomic<jmethodID> g_graphicsGetClip{nullptr};
std::atomic<jfieldID> g_rectangleFields[4] = {};

} // namespace

Component* Component::fromJava(jobject object)
{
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
    if (rectangle && !rectangle->getJavaObject()) {
        delete rectangle;
        return nullptr;
    }
    return rectangle;
}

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
    if (!rectangle)
        return false;
    JNIEnv* env = jni::environment();
    Rectangle reader(rectangle);
    if (!reader.getJavaObject()) {
        if (env)
            env->DeleteLocalRef(rectangle);
        return false;
    }
    return reader.toRect(rect);
}

Rect* Shape::getBounds(Rect& rect)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = jni::method(*this, env, g_shapeGetBounds, m_javaClass, "getBounds", "()Ljava/awt/Rectangle;",
                                     false, "Shape::getBounds(): GetMethodID() caused an exception");
    if (!id)
        return nullptr;
    jobject result = env->CallObjectMethod(m_javaObject, id);
    if (checkException(env, "Shape::getBounds(): CallObjectMethod() caused an exception") != 0 || !result) {
        if (result)
            env->DeleteLocalRef(result);
        return nullptr;
    }
    return readJavaRectangle(result, rect) ? &rect : nullptr;
}

Shape* Graphics::getClip()
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    // Looked up on Graphics itself, so that the shared identifier fits Graphics2D objects too.
    const jmethodID id = jni::method(*this, env, g_graphicsGetClip, cached(PGRuntime::kGraphics), "getClip",
                                     "()Ljava/awt/Shape;",
                                     false, "Graphics::getClip(): GetMethodID() caused an exception");
    if (!id)
        return nullptr;
    jobject result = env->CallObjectMethod(m_javaObject, id);
    if (checkException(env, "Graphics::getClip(): CallObjectMethod() caused an exception") != 0) {
        if (result)
            env->DeleteLocalRef(result);
        return nullptr;
    }
    return jni::adopt<Shape>(env, result);
}

} // namespace Java
