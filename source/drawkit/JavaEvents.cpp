#include "drawkit/JavaEvents.h"

#include <cstring>

#include "JniCall.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/PGRuntime.h"

namespace Java {

namespace {

jclass cached(PGRuntime::CachedClass which)
{
    PGRuntime* runtime = PGRuntime::existing();
    return runtime ? runtime->cachedClass(which) : nullptr;
}

enum Id {
    kGetSource, kGetNewState, kGetOppositeWindow, kGetModifiersEx, kGetKeyChar, kGetKeyCode, kSetKeyChar, kSetKeyCode,
    kGetButton, kGetClickCount, kGetX, kGetY, kGetScrollAmount, kGetScrollType, kGetUnitsToScroll, kGetWheelRotation,
    kGetInternalId, kGetWindowId, kGetData1, kGetData2, kGetGraphics, kGetRectangle, kGetOrientation, kGetValue, kIdCount
};

// Process-wide identifiers of the event accessors.
std::atomic<jmethodID> g_ids[kIdCount] = {};

// The class that declares each accessor in the wrappers' hierarchy. The shared identifiers are looked up
// there, never on a subclass: a subclass's override (MouseEvent overrides getModifiersEx) would give an
// identifier that is wrong for the accessor's other event classes.
PGRuntime::CachedClass declaringClass(const char* cls)
{
    struct Entry {
        const char* name;
        PGRuntime::CachedClass which;
    };
    static const Entry entries[] = {
        {"AWTEvent", PGRuntime::kAWTEvent},         {"WindowEvent", PGRuntime::kWindowEvent},
        {"InputEvent", PGRuntime::kInputEvent},     {"KeyEvent", PGRuntime::kKeyEvent},
        {"MouseEvent", PGRuntime::kMouseEvent},     {"MouseWheelEvent", PGRuntime::kMouseWheelEvent},
        {"PGInternalEvent", PGRuntime::kPGInternalEvent}, {"PGPaintEvent", PGRuntime::kPGPaintEvent},
        {"PGScrollEvent", PGRuntime::kPGScrollEvent},
    };
    for (const Entry& entry : entries) {
        if (std::strcmp(entry.name, cls) == 0)
            return entry.which;
    }
    return PGRuntime::kAWTEvent;
}

// One accessor: the Java method of the same name on the event; 0 (or null) on any failure.
template <typename R, typename Call>
R get(Object& self, Id which, const char* cls, const char* name, const char* signature, const char* callName, Call call)
{
    JNIEnv* env = jni::environment();
    if (!env || !self.getJavaObject())
        return R{};
    const jmethodID id = jni::method(self, env, g_ids[which], cached(declaringClass(cls)), name, signature, false,
                                     "%s::%s(): GetMethodID() caused an exception", cls, name);
    if (!id)
        return R{};
    const R value = call(env, id);
    if (self.checkException(env, "%s::%s(): %s() caused an exception", cls, name, callName) != 0)
        return R{};
    return value;
}

template <typename Call>
int32_t getInt(Object& self, Id which, const char* cls, const char* name, Call call)
{
    return get<int32_t>(self, which, cls, name, "()I", "CallIntMethod", call);
}

// An object answered by an event (a local reference, deleted here) as the wrapper the map holds for it.
Object* mappedResult(JNIEnv* env, jobject result)
{
    if (!result)
        return nullptr;
    Object* wrapper = jni::mapped(result);
    env->DeleteLocalRef(result);
    return wrapper;
}

} // namespace

// Event wrappers hold the reference they are given and own nothing: no host, no release.
AWTEvent::AWTEvent() : AWTEvent(nullptr, cached(PGRuntime::kAWTEvent)) {}
AWTEvent::AWTEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kAWTEvent)) {}
AWTEvent::AWTEvent(jobject event, jclass cls)
{
    m_javaClass = cls;
    m_javaObject = event;
    m_ownsClass = false;
    m_ownsObject = false;
}

Object* AWTEvent::getSource()
{
    JNIEnv* env = jni::environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = jni::method(*this, env, g_ids[kGetSource], cached(PGRuntime::kAWTEvent), "getSource",
                                     "()Ljava/lang/Object;",
                                     false, "AWTEvent::getSource(): GetMethodID() caused an exception");
    if (!id)
        return nullptr;
    jobject source = env->CallObjectMethod(m_javaObject, id);
    if (checkException(env, "AWTEvent::getSource(): CallObjectMethod() caused an exception") != 0) {
        if (source)
            env->DeleteLocalRef(source);
        return nullptr;
    }
    return mappedResult(env, source);
}

ComponentEvent::ComponentEvent() : AWTEvent(nullptr, cached(PGRuntime::kComponentEvent)) {}
ComponentEvent::ComponentEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kComponentEvent)) {}

WindowEvent::WindowEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kWindowEvent)) {}

int32_t WindowEvent::getNewState()
{
    return getInt(*this, kGetNewState, "WindowEvent", "getNewState",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

Object* WindowEvent::getOppositeWindow()
{
    JNIEnv* env = jni::environment();
    jobject window = get<jobject>(*this, kGetOppositeWindow, "WindowEvent", "getOppositeWindow", "()Ljava/awt/Window;",
                                  "CallObjectMethod",
                                  [&](JNIEnv* e, jmethodID id) { return e->CallObjectMethod(m_javaObject, id); });
    return env ? mappedResult(env, window) : nullptr;
}

InputEvent::InputEvent() : ComponentEvent(nullptr, cached(PGRuntime::kInputEvent)) {}
InputEvent::InputEvent(jobject event) : ComponentEvent(event, cached(PGRuntime::kInputEvent)) {}

int32_t InputEvent::getModifiersEx()
{
    return getInt(*this, kGetModifiersEx, "InputEvent", "getModifiersEx",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

KeyEvent::KeyEvent(jobject event) : InputEvent(event, cached(PGRuntime::kKeyEvent)) {}

uint16_t KeyEvent::getKeyChar()
{
    return get<uint16_t>(*this, kGetKeyChar, "KeyEvent", "getKeyChar", "()C", "CallCharMethod",
                         [&](JNIEnv* env, jmethodID id) { return env->CallCharMethod(m_javaObject, id); });
}

int32_t KeyEvent::getKeyCode()
{
    return getInt(*this, kGetKeyCode, "KeyEvent", "getKeyCode",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

void KeyEvent::setKeyChar(uint16_t character)
{
    get<int>(*this, kSetKeyChar, "KeyEvent", "setKeyChar", "(C)V", "CallVoidMethod", [&](JNIEnv* env, jmethodID id) {
        env->CallVoidMethod(m_javaObject, id, static_cast<jchar>(character));
        return 0;
    });
}

void KeyEvent::setKeyCode(int32_t code)
{
    get<int>(*this, kSetKeyCode, "KeyEvent", "setKeyCode", "(I)V", "CallVoidMethod", [&](JNIEnv* env, jmethodID id) {
        env->CallVoidMethod(m_javaObject, id, code);
        return 0;
    });
}

MouseEvent::MouseEvent() : InputEvent(nullptr, cached(PGRuntime::kMouseEvent)) {}
MouseEvent::MouseEvent(jobject event) : InputEvent(event, cached(PGRuntime::kMouseEvent)) {}

int32_t MouseEvent::getButton()
{
    return getInt(*this, kGetButton, "MouseEvent", "getButton",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int32_t MouseEvent::getClickCount()
{
    return getInt(*this, kGetClickCount, "MouseEvent", "getClickCount",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int32_t MouseEvent::getX()
{
    return getInt(*this, kGetX, "MouseEvent", "getX",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int32_t MouseEvent::getY()
{
    return getInt(*this, kGetY, "MouseEvent", "getY",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

MouseWheelEvent::MouseWheelEvent(jobject event) : MouseEvent(event, cached(PGRuntime::kMouseWheelEvent)) {}

int32_t MouseWheelEvent::getScrollAmount()
{
    return getInt(*this, kGetScrollAmount, "MouseWheelEvent", "getScrollAmount",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int32_t MouseWheelEvent::getScrollType()
{
    return getInt(*this, kGetScrollType, "MouseWheelEvent", "getScrollType",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int32_t MouseWheelEvent::getUnitsToScroll()
{
    return getInt(*this, kGetUnitsToScroll, "MouseWheelEvent", "getUnitsToScroll",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int32_t MouseWheelEvent::getWheelRotation()
{
    return getInt(*this, kGetWheelRotation, "MouseWheelEvent", "getWheelRotation",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

PGInternalEvent::PGInternalEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kPGInternalEvent)) {}

int32_t PGInternalEvent::getInternalId()
{
    return getInt(*this, kGetInternalId, "PGInternalEvent", "getInternalId",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int32_t PGInternalEvent::getWindowId()
{
    return getInt(*this, kGetWindowId, "PGInternalEvent", "getWindowId",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int64_t PGInternalEvent::getData1()
{
    return get<int64_t>(*this, kGetData1, "PGInternalEvent", "getData1", "()J", "CallLongMethod",
                        [&](JNIEnv* env, jmethodID id) { return env->CallLongMethod(m_javaObject, id); });
}

int64_t PGInternalEvent::getData2()
{
    return get<int64_t>(*this, kGetData2, "PGInternalEvent", "getData2", "()J", "CallLongMethod",
                        [&](JNIEnv* env, jmethodID id) { return env->CallLongMethod(m_javaObject, id); });
}

PGPaintEvent::PGPaintEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kPGPaintEvent)) {}

Graphics* PGPaintEvent::getGraphics()
{
    JNIEnv* env = jni::environment();
    jobject graphics = get<jobject>(*this, kGetGraphics, "PGPaintEvent", "getGraphics", "()Ljava/awt/Graphics;",
                                    "CallObjectMethod",
                                    [&](JNIEnv* e, jmethodID id) { return e->CallObjectMethod(m_javaObject, id); });
    return env ? jni::adopt<Graphics>(env, graphics) : nullptr;
}

bool PGPaintEvent::getRectangle(Rect& rect)
{
    jobject rectangle = get<jobject>(*this, kGetRectangle, "PGPaintEvent", "getRectangle", "()Ljava/awt/Rectangle;",
                                     "CallObjectMethod",
                                     [&](JNIEnv* e, jmethodID id) { return e->CallObjectMethod(m_javaObject, id); });
    return readJavaRectangle(rectangle, rect);
}

PGScrollEvent::PGScrollEvent(jobject event) : AWTEvent(event, cached(PGRuntime::kPGScrollEvent)) {}

int32_t PGScrollEvent::getOrientation()
{
    return getInt(*this, kGetOrientation, "PGScrollEvent", "getOrientation",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

int32_t PGScrollEvent::getValue()
{
    return getInt(*this, kGetValue, "PGScrollEvent", "getValue",
                  [&](JNIEnv* env, jmethodID id) { return env->CallIntMethod(m_javaObject, id); });
}

} // namespace Java
