#include "drawkit/PGRuntime.h"

#include "JniCall.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/JavaNatives.h"
#include "drawkit/PGApplication.h"
#include "vomos/DllDesc.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"

namespace Java {

namespace {

PGRuntime* g_runtime = nullptr;
VornJVM* g_jvm = nullptr;

constexpr int kMaxPendingOptions = 8;
const char* g_pendingOptions[kMaxPendingOptions] = {};
int g_pendingOptionCount = 0;

constexpr const char* kRuntimeClass = "vornkit/portableGUI/utility/PGRuntime";

} // namespace

bool PGRuntime::addJVMOption(const char* option)
{
    if (!option || g_jvm || g_pendingOptionCount >= kMaxPendingOptions)
        return false;
    g_pendingOptions[g_pendingOptionCount++] = option;
    return true;
}

PGRuntime::PGRuntime()
{
    clearIdentifiers();
    // The process has one JVM.
    if (g_jvm)
        return;
    g_jvm = new (std::nothrow) VornJVM();
    if (!g_jvm)
        return;
    for (int i = 0; i < g_pendingOptionCount; ++i)
        g_jvm->addOption(g_pendingOptions[i]);
    if (g_jvm->createJavaVM() != 0) {
        delete g_jvm;
        g_jvm = nullptr;
        return;
    }
    DllDesc library("vomview");
    if (library.isLoaded()) {
        auto load = reinterpret_cast<VornLoadJavaClassesProc>(library.getMethod("LoadJavaClasses"));
        const VORNJVMNativeResource* table = load ? load() : nullptr;
        if (table)
            g_jvm->findAndLoadResourceClass("vomview", table);
    }
}

PGRuntime::~PGRuntime()
{
    for (auto& entry : m_classes)
        deleteJavaClass(&entry);
    if (g_runtime == this)
        g_runtime = nullptr;
    if (g_jvm && m_pJVM == g_jvm) {
        // The runtime class and object go while the host can still release them.
        JNIEnv* env = g_jvm->getJNIEnv();
        if (env) {
            if (m_javaObject)
                env->DeleteGlobalRef(m_javaObject);
            if (m_javaClass)
                env->DeleteGlobalRef(m_javaClass);
        }
        m_javaObject = nullptr;
        m_javaClass = nullptr;
        delete g_jvm;
        g_jvm = nullptr;
    }
    m_pJVM = nullptr;
}

void PGRuntime::clearIdentifiers()
{
    for (auto& id : m_methods)
        id.store(nullptr, std::memory_order_relaxed);
    for (auto& cls : m_classes)
        cls.store(nullptr, std::memory_order_relaxed);
}

PGRuntime* PGRuntime::create()
{
    return new PGRuntime();
}

PGRuntime* PGRuntime::existing()
{
    return g_runtime;
}

PGRuntime* PGRuntime::getInstance()
{
    if (g_runtime)
        return g_runtime;
    PGRuntime* runtime = new PGRuntime();
    if (!runtime)
        return nullptr;
    g_runtime = runtime;
    auto fail = [&]() -> PGRuntime* {
        delete runtime;
        g_runtime = nullptr;
        return nullptr;
    };
    if (!g_jvm)
        return fail();
    runtime->clearIdentifiers();
    runtime->m_pJVM = g_jvm;
    JNIEnv* env = g_jvm->getJNIEnv();
    if (!env)
        return fail();
    LocalRef<jclass> cls(env, env->FindClass(kRuntimeClass));
    if (runtime->checkException(env, "PGRuntime::getInstance(): FindClass() caused an exception") != 0 || !cls)
        return fail();
    runtime->m_javaClass = static_cast<jclass>(env->NewGlobalRef(cls.get()));
    if (runtime->checkException(env, "PGRuntime::getInstance(): NewGlobalRef() caused an exception") != 0 ||
        !runtime->m_javaClass)
        return fail();
    const jmethodID instance =
        env->GetStaticMethodID(cls.get(), "getInstance", "()Lvornkit/portableGUI/utility/PGRuntime;");
    if (runtime->checkException(env, "PGRuntime::getInstance(): GetStaticMethodID() caused an exception") != 0 ||
        !instance)
        return fail();
    LocalRef<jobject> object(env, env->CallStaticObjectMethod(cls.get(), instance));
    if (runtime->checkException(env, "PGRuntime::getInstance(): CallStaticObjectMethod() caused an exception") != 0 ||
        !object)
        return fail();
    runtime->m_javaObject = env->NewGlobalRef(object.get());
    if (runtime->checkException(env, "PGRuntime::getInstance(): NewGlobalRef() caused an exception") != 0 ||
        !runtime->m_javaObject)
        return fail();
    runtime->m_nativesRegistered = g_jvm->registerNatives(runtime->m_javaClass, runtimeNatives());
    if (!runtime->m_nativesRegistered)
        return fail();
    return runtime;
}

// --- class cache ---------------------------------------------------------------------------------

const char* PGRuntime::cachedClassName(CachedClass which)
{
    static const char* const names[kCachedClassCount] = {
        "vornkit/portableGUI/utility/PGApplication",
        "java/awt/AWTEvent",
        "java/awt/event/ComponentEvent",
        "vornkit/portableGUI/utility/PGDraw",
        "vornkit/portableGUI/utility/PGFontMetrics",
        "java/awt/Graphics",
        "java/awt/Graphics2D",
        "java/awt/event/InputEvent",
        "vornkit/portableGUI/utility/PGInternalEvent",
        "java/awt/event/KeyEvent",
        "vornkit/portableGUI/utility/PGMediaPlayer",
        "java/awt/event/MouseEvent",
        "java/awt/event/MouseWheelEvent",
        "vornkit/portableGUI/utility/PGPaintEvent",
        "java/awt/Rectangle",
        "vornkit/portableGUI/utility/PGScrollEvent",
        "java/awt/Shape",
        "vornkit/portableGUI/utility/StyledCharacterMetrics",
        "vornkit/portableGUI/utility/PGTextComposite",
        "vornkit/portableGUI/utility/PGWindow",
        "java/awt/event/WindowEvent",
    };
    return which >= 0 && which < kCachedClassCount ? names[which] : nullptr;
}

jclass PGRuntime::cachedClass(CachedClass which)
{
    if (which < 0 || which >= kCachedClassCount)
        return nullptr;
    std::atomic<jclass>& entry = m_classes[which];
    jclass cls = entry.load(std::memory_order_acquire);
    if (cls)
        return cls;
    cls = setJavaClass(cachedClassName(which));
    if (!cls)
        return nullptr;
    // Two threads may fill the entry at once: one reference stays, the other is released.
    jclass expected = nullptr;
    if (!entry.compare_exchange_strong(expected, cls, std::memory_order_acq_rel)) {
        if (JNIEnv* env = environment())
            env->DeleteGlobalRef(cls);
        return expected;
    }
    return cls;
}

jclass PGRuntime::setJavaClass(const char* className)
{
    JNIEnv* env = environment();
    if (!env || !className)
        return nullptr;
    m_classLookups.fetch_add(1);
    LocalRef<jclass> local(env, env->FindClass(className));
    if (checkException(env, "PGRunTime::setJavaClass(%s): FindClass() caused an exception", className) != 0 || !local)
        return nullptr;
    jclass global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (checkException(env, "PGRunTime::setJavaClass(%s): NewGlobalRef() caused an exception", className) != 0)
        return nullptr;
    return global;
}

void PGRuntime::deleteJavaClass(std::atomic<jclass>* entry)
{
    if (!entry)
        return;
    jclass cls = entry->load();
    JNIEnv* env = environment();
    if (!cls || !env)
        return;
    env->DeleteGlobalRef(cls);
    checkException(env, "PGRuntim::deleteJavaClass: caused an exception");
    entry->store(nullptr);
}

// --- operations ----------------------------------------------------------------------------------

int PGRuntime::callInvokeAndWait(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                 int64_t data1, int64_t data2, uint32_t* result)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return 1;
    const jmethodID id = jni::method(*this, env, m_methods[kCallInvokeAndWait], m_javaClass, "callInvokeAndWait",
                                     "(JIIIJJJ)V", false,
                                     "PGRuntime::callInvokeAndWait(): GetMethodID() caused an exception");
    if (!id)
        return 1;
    env->CallVoidMethod(m_javaObject, id, static_cast<jlong>(reinterpret_cast<intptr_t>(application)), value1, value2,
                        kind, static_cast<jlong>(data1), static_cast<jlong>(data2),
                        static_cast<jlong>(reinterpret_cast<intptr_t>(result)));
    return checkException(env, "PGRuntime::callInvokeAndWait(): CallVoidMethod() caused an exception");
}

void PGRuntime::clearImage(int32_t image)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = jni::method(*this, env, m_methods[kClearImage], m_javaClass, "clearImage", "(I)V", false,
                                     "PGRuntime::clearImage(%u): GetMethodID() caused an exception",
                                     static_cast<unsigned>(image));
    if (!id)
        return;
    env->CallVoidMethod(m_javaObject, id, image);
    checkException(env, "PGRuntime::clearImage(): CallVoidMethod(%u) caused an exception", static_cast<unsigned>(image));
}

PGApplication* PGRuntime::createApplication(const char* name)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = jni::method(*this, env, m_methods[kCreateApplication], m_javaClass, "createApplication",
                                     "(Ljava/lang/String;)Lvornkit/portableGUI/utility/PGApplication;", false,
                                     "PGRuntime::createApplication(): caused an exception");
    if (!id)
        return nullptr;
    LocalRef<jstring> text(env, m_pJVM->newStringCharacters(env, name ? name : ""));
    if (checkException(env, "PGRuntime::createApplication(%s): newStringCharacters() caused an exception",
                       name ? name : "") != 0 || !text)
        return nullptr;
    jobject result = env->CallObjectMethod(m_javaObject, id, text.get());
    if (checkException(env, "PGRuntime::createApplication(): caused an exception") != 0 || !result) {
        if (result)
            env->DeleteLocalRef(result);
        return nullptr;
    }
    return jni::adopt<PGApplication>(env, result);
}

void PGRuntime::cleanupAfterAppClosed()
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = jni::method(*this, env, m_methods[kCleanupAfterAppClosed], m_javaClass, "cleanupAfterAppClosed",
                                     "()V", false, "PGRuntime::cleanupAfterAppClosed(): GetMethodID() caused an exception");
    if (!id)
        return;
    env->CallVoidMethod(m_javaObject, id);
    checkException(env, "PGRuntime::cleanupAfterAppClosed(): CallVoidMethod() caused an exception");
}

Rect* PGRuntime::monitorBounds(Method method, const char* name, int32_t monitor, Rect& rect)
{
    rect = Rect{0, 0, 800, 600};
    JNIEnv* env = environment();
    if (!env || !m_javaClass)
        return &rect;
    const jmethodID id = jni::method(*this, env, m_methods[method], m_javaClass, name, "(I)Ljava/awt/Rectangle;", true,
                                     "PGRuntime::%s(): GetStaticMethodID() caused an exception", name);
    if (!id)
        return &rect;
    jobject result = env->CallStaticObjectMethod(m_javaClass, id, monitor);
    if (checkException(env, "PGRuntime::%s(): CallStaticObjectMethod() caused an exception", name) != 0 || !result) {
        if (result)
            env->DeleteLocalRef(result);
        return &rect;
    }
    readJavaRectangle(result, rect);
    return &rect;
}

Rect* PGRuntime::getMonitorBounds(int32_t monitor, Rect& rect)
{
    return monitorBounds(kGetMonitorBounds, "getMonitorBounds", monitor, rect);
}

Rect* PGRuntime::getMonitorWorkBounds(int32_t monitor, Rect& rect)
{
    return monitorBounds(kGetMonitorWorkBounds, "getMonitorWorkBounds", monitor, rect);
}

uint32_t PGRuntime::getNumberOfMonitors()
{
    JNIEnv* env = environment();
    if (!env || !m_javaClass)
        return 0xFFFFFFFF;
    const jmethodID id = jni::method(*this, env, m_methods[kGetNumberOfMonitors], m_javaClass, "getNumberOfMonitors",
                                     "()I", true, "PGRuntime::getNumberOfMonitors(): GetStaticMethodID() caused an exception");
    if (!id)
        return 0xFFFFFFFF;
    const jint count = env->CallStaticIntMethod(m_javaClass, id);
    if (checkException(env, "PGRuntime::getNumberOfMonitors(): CallStaticIntMethod() caused an exception") != 0)
        return 0xFFFFFFFF;
    return static_cast<uint32_t>(count);
}

int32_t PGRuntime::getScreenResolution()
{
    JNIEnv* env = environment();
    if (!env || !m_javaClass)
        return 0;
    const jmethodID id = jni::method(*this, env, m_methods[kGetScreenResolution], m_javaClass, "getScreenResolution",
                                     "()I", true, "PGRuntime::getScreenResolution(): GetStaticMethodID() caused an exception");
    if (!id)
        return 0;
    const jint dpi = env->CallStaticIntMethod(m_javaClass, id);
    if (checkException(env, "PGRuntime::getScreenResolution(): CallStaticIntMethod() caused an exception") != 0)
        return 0;
    return dpi;
}

uint32_t PGRuntime::getSystemColor(int32_t index)
{
    JNIEnv* env = environment();
    if (!env || !m_javaClass)
        return 0xFFFFFFFF;
    const jmethodID id = jni::method(*this, env, m_methods[kGetSystemColor], m_javaClass, "getSystemColor", "(I)I", true,
                                     "PGRuntime::getSystemColor(): GetStaticMethodID() caused an exception");
    if (!id)
        return 0xFFFFFFFF;
    const jint color = env->CallStaticIntMethod(m_javaClass, id, index);
    if (checkException(env, "PGRuntime::getSystemColor(): CallStaticIntMethod() caused an exception") != 0)
        return 0xFFFFFFFF;
    return static_cast<uint32_t>(color);
}

char* PGRuntime::getSystemMenu(int32_t position, Component* component)
{
    JNIEnv* env = environment();
    if (!env || !m_javaClass)
        return nullptr;
    const jmethodID id = jni::method(*this, env, m_methods[kGetSystemMenu], m_javaClass, "getSystemMenu",
                                     "(ILjava/awt/Component;)Ljava/lang/String;", true,
                                     "PGRuntime::getSystemMenu caused an exception");
    if (!id)
        return nullptr;
    jobject text = env->CallStaticObjectMethod(m_javaClass, id, position, component ? component->getJavaObject() : nullptr);
    if (checkException(env, "PGRuntime::getSystemMenu: CallStaticObjectMethod() caused an exception") != 0) {
        if (text)
            env->DeleteLocalRef(text);
        return nullptr;
    }
    return jni::copyText(env, static_cast<jstring>(text));
}

uint32_t PGRuntime::getSystemMetrics(int32_t index)
{
    JNIEnv* env = environment();
    if (!env || !m_javaClass)
        return 0xFFFFFFFF;
    const jmethodID id = jni::method(*this, env, m_methods[kGetSystemMetrics], m_javaClass, "getSystemMetrics", "(I)I",
                                     true, "PGRuntime::getSystemMetrics(): GetStaticMethodID() caused an exception");
    if (!id)
        return 0xFFFFFFFF;
    const jint value = env->CallStaticIntMethod(m_javaClass, id, index);
    if (checkException(env, "PGRuntime::getSystemMetrics(): CallStaticIntMethod() caused an exception") != 0)
        return 0;
    return static_cast<uint32_t>(value);
}

bool PGRuntime::isHeadless()
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return true;
    // Looked up on every call.
    const jmethodID id = env->GetMethodID(m_javaClass, "isHeadless", "()Z");
    if (checkException(env, "PGRuntime::isHeadless(): GetMethodID() caused an exception") != 0 || !id)
        return true;
    const jboolean headless = env->CallBooleanMethod(m_javaObject, id);
    if (checkException(env, "PGRuntime::isHeadless(): CallBoolMethod() caused an exception") != 0)
        return true;
    return headless != JNI_TRUE;
}

void PGRuntime::outputWindowClear()
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = jni::method(*this, env, m_methods[kOutputWindowClear], m_javaClass, "outputWindowClear", "()V",
                                     false, "PGRuntime::outputWindowClear(): GetMethodID() caused an exception");
    if (!id)
        return;
    env->CallVoidMethod(m_javaObject, id);
    checkException(env, "PGRuntime::outputWindowClear(): CallVoidMethod() caused an exception");
}

void PGRuntime::outputWindowClose()
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = jni::method(*this, env, m_methods[kOutputWindowClose], m_javaClass, "outputWindowClose",
                                     "()Lvornkit/portableGUI/utility/PGWriteDialogMetrics;", false,
                                     "PGRuntime::outputWindowClose(): GetMethodID() caused an exception");
    if (!id)
        return;
    LocalRef<jobject> metrics(env, env->CallObjectMethod(m_javaObject, id));
    checkException(env, "PGRuntime::outputWindowClose(): CallObjectMethod() caused an exception");
    // TODO: the window's final settings go to "VornInterpreterOutputViewer" through PGWriteDialogMetrics,
    // which comes with the metrics records.
}

void PGRuntime::outputWindowInitialise(bool captureToFile, bool alwaysOnTop, const char* fontName, float fontSize,
                                       bool flag1, bool flag2, int32_t number, const char* captureFile, int32_t left,
                                       int32_t top, int32_t width, int32_t height)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = jni::method(*this, env, m_methods[kOutputWindowInitialise], m_javaClass,
                                     "outputWindowInitialise", "(ZZLjava/lang/String;FZZILjava/lang/String;IIII)V",
                                     false, "PGRuntime::outputWindowInitialise(): GetMethodID() caused an exception");
    if (!id)
        return;
    LocalRef<jstring> font(env, m_pJVM->newStringCharacters(env, fontName ? fontName : ""));
    if (checkException(env, "PGRuntime::outputWindowInitialise: newStringCharacters() caused an exception") != 0 || !font)
        return;
    LocalRef<jstring> file(env, m_pJVM->newStringCharacters(env, captureFile ? captureFile : ""));
    if (checkException(env, "PGRuntime::outputWindowInitialise: newStringCharacters2() caused an exception") != 0 || !file)
        return;
    env->CallVoidMethod(m_javaObject, id, captureToFile ? JNI_TRUE : JNI_FALSE, alwaysOnTop ? JNI_TRUE : JNI_FALSE,
                        font.get(), static_cast<jdouble>(fontSize), flag1 ? JNI_TRUE : JNI_FALSE,
                        flag2 ? JNI_TRUE : JNI_FALSE, number, file.get(), left, top, width, height);
    checkException(env, "PGRuntime::outputWindowInitialise(): CallVoidMethod() caused an exception");
}

void PGRuntime::outputWindowWrite(const char* text)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = jni::method(*this, env, m_methods[kOutputWindowWrite], m_javaClass, "outputWindowWrite",
                                     "(Ljava/lang/String;)V", false,
                                     "PGRuntime::outputWindowWrite(): GetMethodID() caused an exception");
    if (!id)
        return;
    LocalRef<jstring> string(env, m_pJVM->newStringCharacters(env, text ? text : ""));
    if (checkException(env, "PGRuntime::outputWindowWrite: newStringCharacters() caused an exception") != 0 || !string)
        return;
    env->CallVoidMethod(m_javaObject, id, string.get());
    checkException(env, "PGRuntime::outputWindowWrite(): CallVoidMethod() caused an exception");
}

void PGRuntime::startNewApplication(CApplication* application, const char* name)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = jni::method(*this, env, m_methods[kStartNewApplication], m_javaClass, "startNewApplication",
                                     "(JLjava/lang/String;)V", false,
                                     "PGRuntime::startNewApplication(): GetMethodID() caused an exception");
    if (!id)
        return;
    LocalRef<jstring> string(env, m_pJVM->newStringCharacters(env, name ? name : ""));
    if (checkException(env, "PGRuntime::startNewApplication: newStringCharacters() caused an exception") != 0 || !string)
        return;
    env->CallVoidMethod(m_javaObject, id, static_cast<jlong>(reinterpret_cast<intptr_t>(application)), string.get());
    checkException(env, "PGRuntime::startNewApplication(): CallVoidMethod() caused an exception");
}

} // namespace Java
