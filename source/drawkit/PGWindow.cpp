#include "drawkit/PGWindow.h"

#include "JniCall.h"
#include "drawkit/PGRuntime.h"

namespace Java {

namespace {

enum Slot {
    kDispose, kGetBounds, kGetGraphics2D, kHide, kInvalidate, kReparent, kRequestFocusInWindow, kSetBackground,
    kSetBounds, kSetEnabled, kSetForeground, kSetFrameIcon, kSetResizable, kSetTitle, kSetUndecorated,
    kSetWindowState, kShow, kToBack, kToFront, kSlotCount
};

// Process-wide: one identifier per operation, shared with the subclasses.
std::atomic<jmethodID> g_ids[kSlotCount] = {};

jclass windowClass()
{
    PGRuntime* runtime = PGRuntime::existing();
    return runtime ? runtime->getPGWindowClass() : nullptr;
}

// The one pattern of the void operations: look up once, call, check; non-zero when it could not be done.
template <typename Call, typename... T>
int voidCall(Object& self, JNIEnv* env, Slot slot, const char* name, const char* signature, const char* lookupText,
             const char* callText, Call call, T... textArgs)
{
    if (!env || !self.getJavaObject())
        return 1;
    const jmethodID id = jni::method(self, env, g_ids[slot], windowClass(), name, signature, false, lookupText,
                                     textArgs...);
    if (!id)
        return 1;
    call(id);
    return self.checkException(env, callText, textArgs...);
}

const char* truth(bool value)
{
    return value ? "true" : "false";
}

} // namespace

PGWindow* PGWindow::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<PGWindow*>(wrapper);
    return jni::bindNew<PGWindow>(object, windowClass());
}

int PGWindow::dispose()
{
    JNIEnv* env = environment();
    return voidCall(*this, env, kDispose, "dispose", "()V", "PGWindow::dispose(): GetMethodID() caused an exception",
                    "PGWindow::dispose(): CallVoidMethod() caused an exception",
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id); });
}

Rect* PGWindow::getBounds(Rect& rect)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = jni::method(*this, env, g_ids[kGetBounds], windowClass(), "getBounds",
                                     "()Ljava/awt/Rectangle;", false,
                                     "PGWindow::getBounds(): GetMethodID() caused an exception");
    if (!id)
        return nullptr;
    jobject result = env->CallObjectMethod(m_javaObject, id);
    if (checkException(env, "PGWindow::getBounds(): CallObjectMethod() caused an exception") != 0 || !result) {
        if (result)
            env->DeleteLocalRef(result);
        return nullptr;
    }
    return readJavaRectangle(result, rect) ? &rect : nullptr;
}

Graphics2D* PGWindow::getGraphics2D()
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = jni::method(*this, env, g_ids[kGetGraphics2D], windowClass(), "getGraphics2D",
                                     "()Ljava/awt/Graphics2D;", false,
                                     "PGWindow::getGraphics2D(): GetMethodID() caused an exception");
    if (!id)
        return nullptr;
    jobject result = env->CallObjectMethod(m_javaObject, id);
    if (checkException(env, "PGWindow::getGraphics2D(): CallObjectMethod() caused an exception") != 0) {
        if (result)
            env->DeleteLocalRef(result);
        return nullptr;
    }
    return jni::adopt<Graphics2D>(env, result);
}

int PGWindow::hide()
{
    JNIEnv* env = environment();
    return voidCall(*this, env, kHide, "hide", "()V", "PGWindow::hide(): GetMethodID() caused an exception",
                    "PGWindow::hide(): CallVoidMethod() caused an exception",
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id); });
}

int PGWindow::invalidate(int32_t x, int32_t y, int32_t width, int32_t height)
{
    JNIEnv* env = environment();
    return voidCall(*this, env, kInvalidate, "invalidate", "(IIII)V",
                    "PGWindow::invalidate(): GetMethodID() caused an exception",
                    "PGWindow::invalidate(): CallVoidMethod() caused an exception",
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, x, y, width, height); });
}

int PGWindow::reparent(PGWindow* parent)
{
    JNIEnv* env = environment();
    jobject parentObject = parent ? parent->getJavaObject() : nullptr;
    return voidCall(*this, env, kReparent, "reparent", "(Lvornkit/portableGUI/utility/PGWindow;)V",
                    "PGWindow::reparent(0x%08X): GetMethodID() caused an exception",
                    "PGWindow::reparent(0x%08X): CallVoidMethod() caused an exception",
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, parentObject); }, logAddress(parent));
}

bool PGWindow::requestFocusInWindow()
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return false;
    const jmethodID id = jni::method(*this, env, g_ids[kRequestFocusInWindow], windowClass(), "requestFocusInWindow",
                                     "()Z", false, "PGWindow::requestFocusInWindow(): GetMethodID() caused an exception");
    if (!id)
        return false;
    const jboolean answer = env->CallBooleanMethod(m_javaObject, id);
    if (checkException(env, "PGWindow::requestFocusInWindow(): CallBooleanMethod() caused an exception") != 0)
        return false;
    return answer == JNI_TRUE;
}

int PGWindow::setBackground(uint32_t color)
{
    JNIEnv* env = environment();
    return voidCall(*this, env, kSetBackground, "setBackground", "(I)V",
                    "PGWindow::setBackground(%u): GetMethodID() caused an exception",
                    "PGWindow::setBackground(%u): CallVoidMethod() caused an exception",
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, static_cast<jint>(color)); }, color);
}

int PGWindow::setBounds(int32_t x, int32_t y, int32_t width, int32_t height)
{
    JNIEnv* env = environment();
    const char* text = "PGWindow::setBounds(%u,%u,%u,%u): caused an exception";
    return voidCall(*this, env, kSetBounds, "setBoundsFromVorn", "(IIII)V", text, text,
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, x, y, width, height); },
                    static_cast<unsigned>(x), static_cast<unsigned>(y), static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
}

int PGWindow::setEnabled(bool enabled)
{
    JNIEnv* env = environment();
    const char* text = "PGWindow::setEnabled(%s): caused an exception";
    return voidCall(*this, env, kSetEnabled, "setEnabled", "(Z)V", text, text,
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, enabled ? JNI_TRUE : JNI_FALSE); },
                    truth(enabled));
}

int PGWindow::setForeground(uint32_t color)
{
    JNIEnv* env = environment();
    return voidCall(*this, env, kSetForeground, "setForeground", "(I)V",
                    "PGWindow::setForeground(%u): GetMethodID() caused an exception",
                    "PGWindow::setForeground(%u): CallVoidMethod() caused an exception",
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, static_cast<jint>(color)); }, color);
}

int PGWindow::setFrameIcon(int32_t image)
{
    JNIEnv* env = environment();
    const char* text = "PGWindow::setFrameIcon(): caused an exception";
    return voidCall(*this, env, kSetFrameIcon, "setFrameIcon", "(I)V", text, text,
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, image); });
}

int PGWindow::setResizable(bool resizable)
{
    JNIEnv* env = environment();
    const char* text = "PGWindow::setResizable(%s): caused an exception";
    return voidCall(*this, env, kSetResizable, "setResizable", "(Z)V", text, text,
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, resizable ? JNI_TRUE : JNI_FALSE); },
                    truth(resizable));
}

int PGWindow::setTitle(const char* title)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return 1;
    const jmethodID id = jni::method(*this, env, g_ids[kSetTitle], windowClass(), "setTitle", "(Ljava/lang/String;)V",
                                     false, "PGWindow::setTitle(%s): GetMethodID() caused an exception",
                                     title ? title : "");
    if (!id)
        return 1;
    jstring text = m_pJVM->newStringCharacters(env, title ? title : "");
    if (checkException(env, "PGWindow::setTitle(%s): newStringCharacters() caused an exception", title ? title : "") != 0 ||
        !text) {
        if (text)
            env->DeleteLocalRef(text);
        return 1;
    }
    env->CallVoidMethod(m_javaObject, id, text);
    const int result = checkException(env, "PGWindow::setTitle(%s): CallVoidMethod() caused an exception",
                                      title ? title : "");
    env->DeleteLocalRef(text);
    return result;
}

int PGWindow::setUndecorated(bool undecorated)
{
    JNIEnv* env = environment();
    const char* text = "PGWindow::setUndecorated(%s): caused an exception";
    return voidCall(*this, env, kSetUndecorated, "setUndecorated", "(Z)V", text, text,
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, undecorated ? JNI_TRUE : JNI_FALSE); },
                    truth(undecorated));
}

int PGWindow::setWindowState(int32_t state)
{
    JNIEnv* env = environment();
    return voidCall(*this, env, kSetWindowState, "setWindowState", "(I)V",
                    "PGWindow::setWindowState(%u): GetMethodID() caused an exception",
                    "PGWindow::setWindowState(%u): CallVoidMethod() caused an exception",
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id, state); }, static_cast<unsigned>(state));
}

int PGWindow::show()
{
    JNIEnv* env = environment();
    return voidCall(*this, env, kShow, "show", "()V", "PGWindow::show(): GetMethodID() caused an exception",
                    "PGWindow::show(): CallVoidMethod() caused an exception",
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id); });
}

int PGWindow::toBack()
{
    JNIEnv* env = environment();
    const char* text = "PGWindow::toBack(): caused an exception";
    return voidCall(*this, env, kToBack, "toBack", "()V", text, text,
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id); });
}

int PGWindow::toFront()
{
    JNIEnv* env = environment();
    const char* text = "PGWindow::toFront(): caused an exception";
    return voidCall(*this, env, kToFront, "toFront", "()V", text, text,
                    [&](jmethodID id) { env->CallVoidMethod(m_javaObject, id); });
}

} // namespace Java
