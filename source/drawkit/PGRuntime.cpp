/*
 * Starts the process's Java virtual machine and forwards PGRuntime's operations to the Java class
 * of that name. JVM options are queued first; constructing a PGRuntime makes the JVM with them if
 * there is none, and getInstance() then finds the Java class and object, registers the natives and
 * installs the alert sound. After that an operation names an Op, and call() joins its kMethods row
 * with a slot for the method id. Class references have a cache of their own, filled on first use
 * and released by the destructor. g_runtime and g_jvm are shared by the whole process.
 */
#include "drawkit/PGRuntime.h"

#include "JniCall.h"
#include "vomos/SoundAlert.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/JavaNatives.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGFontMetrics.h"
#include "vomos/DllDesc.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"

namespace Java {

namespace {

// Set by getInstance(); a runtime from create() is not recorded here.
PGRuntime* g_runtime = nullptr;
// Made by the constructor, and deleted there if startup fails, or else by the destructor of the
// runtime whose m_pJVM points to it.
VornJVM* g_jvm = nullptr;

constexpr int kMaxPendingOptions = 8;
// Holds the callers' pointers, not copies, so an option string has to stay valid until the JVM is
// made.
const char* g_pendingOptions[kMaxPendingOptions] = {};
int g_pendingOptionCount = 0;

constexpr const char* kRuntimeClass = "vornkit/portableGUI/utility/PGRuntime";

using jni::kInstance;
using jni::kOwnClass;
using jni::kStatic;

// The static methods are called on the runtime class, the others on the Java runtime object.
enum Op {
    // The values index kMethods, and those below kMethodCount also index m_methods. kIsHeadless
    // has to stay just before kOpCount, as it has a table row but no id slot.
    kCallInvokeAndWait, kClearImage, kCreateApplication, kCleanupAfterAppClosed, kGetMonitorBounds,
    kGetMonitorWorkBounds, kGetNumberOfMonitors, kGetScreenResolution, kGetSystemColor, kGetSystemMenu,
    kGetSystemMetrics, kOutputWindowClear, kOutputWindowClose, kOutputWindowInitialise, kOutputWindowWrite,
    kStartNewApplication, kStartEventThread, kIsHeadless, kOpCount
};

// The log texts are for a failed lookup, a failed call and, in rows with a string parameter, a
// failed string conversion. Some hold printf fields, such as %u in clearImage, which are filled by
// the extra arguments of PGRuntime::call(). In the signatures J is a long, which is how addresses
// cross.
constexpr jni::Method kMethods[] = {
    {kCallInvokeAndWait, kOwnClass, "callInvokeAndWait", "(JIIIJJJ)V", kInstance,
     "PGRuntime::callInvokeAndWait(): GetMethodID() caused an exception",
     "PGRuntime::callInvokeAndWait(): CallVoidMethod() caused an exception"},
    {kClearImage, kOwnClass, "clearImage", "(I)V", kInstance,
     "PGRuntime::clearImage(%u): GetMethodID() caused an exception",
     "PGRuntime::clearImage(): CallVoidMethod(%u) caused an exception"},
    {kCreateApplication, kOwnClass, "createApplication",
     "(Ljava/lang/String;)Lvornkit/portableGUI/utility/PGApplication;", kInstance,
     "PGRuntime::createApplication(): caused an exception",
     "PGRuntime::createApplication(): caused an exception",
     "PGRuntime::createApplication(%s): newStringCharacters() caused an exception"},
    {kCleanupAfterAppClosed, kOwnClass, "cleanupAfterAppClosed", "()V", kInstance,
     "PGRuntime::cleanupAfterAppClosed(): GetMethodID() caused an exception",
     "PGRuntime::cleanupAfterAppClosed(): CallVoidMethod() caused an exception"},
    {kGetMonitorBounds, kOwnClass, "getMonitorBounds", "(I)Ljava/awt/Rectangle;", kStatic,
     "PGRuntime::getMonitorBounds(): GetStaticMethodID() caused an exception",
     "PGRuntime::getMonitorBounds(): CallStaticObjectMethod() caused an exception"},
    {kGetMonitorWorkBounds, kOwnClass, "getMonitorWorkBounds", "(I)Ljava/awt/Rectangle;", kStatic,
     "PGRuntime::getMonitorWorkBounds(): GetStaticMethodID() caused an exception",
     "PGRuntime::getMonitorWorkBounds(): CallStaticObjectMethod() caused an exception"},
    {kGetNumberOfMonitors, kOwnClass, "getNumberOfMonitors", "()I", kStatic,
     "PGRuntime::getNumberOfMonitors(): GetStaticMethodID() caused an exception",
     "PGRuntime::getNumberOfMonitors(): CallStaticIntMethod() caused an exception"},
    {kGetScreenResolution, kOwnClass, "getScreenResolution", "()I", kStatic,
     "PGRuntime::getScreenResolution(): GetStaticMethodID() caused an exception",
     "PGRuntime::getScreenResolution(): CallStaticIntMethod() caused an exception"},
    {kGetSystemColor, kOwnClass, "getSystemColor", "(I)I", kStatic,
     "PGRuntime::getSystemColor(): GetStaticMethodID() caused an exception",
     "PGRuntime::getSystemColor(): CallStaticIntMethod() caused an exception"},
    {kGetSystemMenu, kOwnClass, "getSystemMenu", "(ILjava/awt/Component;)Ljava/lang/String;", kStatic,
     "PGRuntime::getSystemMenu caused an exception",
     "PGRuntime::getSystemMenu: CallStaticObjectMethod() caused an exception"},
    {kGetSystemMetrics, kOwnClass, "getSystemMetrics", "(I)I", kStatic,
     "PGRuntime::getSystemMetrics(): GetStaticMethodID() caused an exception",
     "PGRuntime::getSystemMetrics(): CallStaticIntMethod() caused an exception"},
    {kOutputWindowClear, kOwnClass, "outputWindowClear", "()V", kInstance,
     "PGRuntime::outputWindowClear(): GetMethodID() caused an exception",
     "PGRuntime::outputWindowClear(): CallVoidMethod() caused an exception"},
    {kOutputWindowClose, kOwnClass, "outputWindowClose",
     "()Lvornkit/portableGUI/utility/PGWriteDialogMetrics;", kInstance,
     "PGRuntime::outputWindowClose(): GetMethodID() caused an exception",
     "PGRuntime::outputWindowClose(): CallObjectMethod() caused an exception"},
    {kOutputWindowInitialise, kOwnClass, "outputWindowInitialise",
     "(ZZLjava/lang/String;FZZILjava/lang/String;IIII)V", kInstance,
     "PGRuntime::outputWindowInitialise(): GetMethodID() caused an exception",
     "PGRuntime::outputWindowInitialise(): CallVoidMethod() caused an exception",
     "PGRuntime::outputWindowInitialise: newStringCharacters() caused an exception"},
    {kOutputWindowWrite, kOwnClass, "outputWindowWrite", "(Ljava/lang/String;)V", kInstance,
     "PGRuntime::outputWindowWrite(): GetMethodID() caused an exception",
     "PGRuntime::outputWindowWrite(): CallVoidMethod() caused an exception",
     "PGRuntime::outputWindowWrite: newStringCharacters() caused an exception"},
    {kStartNewApplication, kOwnClass, "startNewApplication", "(JLjava/lang/String;)V", kInstance,
     "PGRuntime::startNewApplication(): GetMethodID() caused an exception",
     "PGRuntime::startNewApplication(): CallVoidMethod() caused an exception",
     "PGRuntime::startNewApplication: newStringCharacters() caused an exception"},
    {kStartEventThread, kOwnClass, "startEventThread", "(JLjava/lang/String;)V", kInstance,
     "PGRuntime::startEventThread(): GetMethodID() caused an exception",
     "PGRuntime::startEventThread(): CallVoidMethod() caused an exception",
     "PGRuntime::startEventThread: newStringCharacters() caused an exception"},
    {kIsHeadless, kOwnClass, "isHeadless", "()Z", kInstance,
     "PGRuntime::isHeadless(): GetMethodID() caused an exception",
     "PGRuntime::isHeadless(): CallBoolMethod() caused an exception"},
};
// call() picks a row by position, so a row out of order would run a different Java method.
static_assert(jni::inOrder(kMethods));

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// Program objects cross as Java longs.
int64_t pointer(const void* address)
{
    // Going through intptr_t gives an integer as wide as a pointer before it is widened to 64
    // bits. A 32-bit address 0x80001000 becomes 0xFFFFFFFF80001000, and cutting that back to 32
    // bits gives the same address.
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(address));
}

} // namespace

// Queues an option for JVM startup. The answer is false for null, for a ninth option, and once the
// JVM exists, as options are read when it is created.
bool PGRuntime::addJVMOption(const char* option)
{
    if (!option || g_jvm || g_pendingOptionCount >= kMaxPendingOptions)
        return false;
    g_pendingOptions[g_pendingOptionCount++] = option;
    return true;
}

// Makes the JVM if the process has none. Failure is not reported from here; getInstance() sees it
// by finding g_jvm null.
PGRuntime::PGRuntime()
{
    clearIdentifiers();
    // The process has one JVM.
    if (g_jvm)
        return;
    g_jvm = new (std::nothrow) VornJVM();
    if (!g_jvm)
        return;
    // Options have to go in before createJavaVM(). The queue is not emptied, so a JVM made later
    // in the process gets the same ones.
    for (int i = 0; i < g_pendingOptionCount; ++i)
        g_jvm->addOption(g_pendingOptions[i]);
    // Setting g_jvm back to null keeps a JVM that did not start from being used and lets a later
    // constructor try again.
    if (g_jvm->createJavaVM() != 0) {
        delete g_jvm;
        g_jvm = nullptr;
        return;
    }
    // These classes are optional: if the library, its LoadJavaClasses function or the table is
    // missing, the JVM is kept and startup goes on.
    DllDesc library("vomview");
    if (library.isLoaded()) {
        auto load = reinterpret_cast<VornLoadJavaClassesProc>(library.getMethod("LoadJavaClasses"));
        const VORNJVMNativeResource* table = load ? load() : nullptr;
        if (table)
            g_jvm->findAndLoadResourceClass("vomview", table);
    }
}

// Releases the Java references first and the JVM last, because releasing them needs a JNIEnv from
// a running JVM.
PGRuntime::~PGRuntime()
{
    for (auto& entry : m_classes)
        deleteJavaClass(&entry);
    if (g_runtime == this)
        g_runtime = nullptr;
    // m_pJVM marks the runtime that getInstance() tied to the JVM; deleting another one leaves the
    // JVM running.
    if (g_jvm && m_pJVM == g_jvm) {
        // The runtime class and object go while the host can still release them.
        JNIEnv* env = g_jvm->getJNIEnv();
        // The temporary GlobalRef takes over the raw reference and reset() releases it, so the
        // fields are nulled afterwards.
        GlobalRef<jobject>(env, m_javaObject).reset();
        GlobalRef<jclass>(env, m_javaClass).reset();
        m_javaObject = nullptr;
        m_javaClass = nullptr;
        delete g_jvm;
        g_jvm = nullptr;
    }
    m_pJVM = nullptr;
}

// Overwrites the entries and releases nothing, so it may run only while m_classes holds no
// references, as on a new object. Later it would leak the cached classes.
void PGRuntime::clearIdentifiers()
{
    for (auto& id : m_methods)
        id.store(nullptr, std::memory_order_relaxed);
    for (auto& cls : m_classes)
        cls.store(nullptr, std::memory_order_relaxed);
}

// Gives a separate runtime that existing() does not report. The JVM is made if needed, but the
// Java class and object are not looked up, which getInstance() does.
PGRuntime* PGRuntime::create()
{
    return new PGRuntime();
}

PGRuntime* PGRuntime::existing()
{
    return g_runtime;
}

namespace {

// The OS library's alert sound, heard through the Java toolkit on threads that can call Java.
void beep()
{
    // Two threads that both find this empty look up the same method, so storing the id twice does
    // no harm.
    static std::atomic<jmethodID> s_beep{nullptr};
    PGRuntime* runtime = PGRuntime::existing();
    JNIEnv* env = jni::environment();
    // Without a runtime, a JNIEnv or the Java class the alert is dropped. This also covers a
    // handler still installed after the shared runtime is deleted, as existing() is then null.
    if (!runtime || !env || !runtime->getJavaClass())
        return;
    jmethodID id = s_beep.load();
    if (!id) {
        id = env->GetStaticMethodID(runtime->getJavaClass(), "beep", "()V");
        // A pending exception has to be dealt with before further JNI calls. A failed lookup is
        // not stored, so the next alert tries again.
        if (runtime->checkException(env, "PGRuntime::beep(): GetStaticMethodID() caused an exception") != 0 || !id)
            return;
        s_beep.store(id);
    }
    env->CallStaticVoidMethod(runtime->getJavaClass(), id);
    runtime->checkException(env, "PGRuntime::beep(): CallStaticVoidMethod() caused an exception");
}

} // namespace

// Returns the shared runtime, building it when there is none. The steps depend on each other in
// this order: JVM, environment, Java class, Java object, natives. If one fails the result is null
// and a later call starts from the beginning.
PGRuntime* PGRuntime::getInstance()
{
    if (g_runtime)
        return g_runtime;
    PGRuntime* runtime = new PGRuntime();
    if (!runtime)
        return nullptr;
    g_runtime = runtime;
    // The destructor does the clean-up. Once m_pJVM is set that includes the JVM, so a Java class
    // that cannot be found also shuts the JVM down.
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
    // FindClass gives a local reference, which is tied to this thread and freed on return; keeping
    // the class between calls takes a global one.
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
    // Needs the class found above. Registration is required: if it fails, the whole setup is
    // undone.
    runtime->m_nativesRegistered = g_jvm->registerNatives(runtime->m_javaClass, runtimeNatives());
    if (!runtime->m_nativesRegistered)
        return fail();
    // Done last, so a setup that failed does not install the handler.
    vosSetSoundAlertHandler(beep);
    return runtime;
}

// --- class cache ---------------------------------------------------------------------------------

const char* PGRuntime::cachedClassName(CachedClass which)
{
    // The order has to match the CachedClass enum, since its value picks the name.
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

// Returns a global reference that the cache owns, so callers must not delete it. A failed lookup
// is not remembered, and the next call tries again.
jclass PGRuntime::cachedClass(CachedClass which)
{
    if (which < 0 || which >= kCachedClassCount)
        return nullptr;
    std::atomic<jclass>& entry = m_classes[which];
    jclass cls = entry.load(std::memory_order_acquire);
    if (cls)
        return cls;
    GlobalRef<jclass> made(environment(), setJavaClass(cachedClassName(which)));
    if (!made)
        return nullptr;
    // Two threads may fill the entry at once: one reference stays, the other is released.
    jclass expected = nullptr;
    // On a lost race the exchange puts the other thread's reference into expected. That one is
    // returned, and made releases its own on leaving.
    if (!entry.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return expected;
    return made.release();
}

// Returns a new global reference that the caller has to release, or null on failure. The name uses
// slashes, as in "java/awt/Shape".
jclass PGRuntime::setJavaClass(const char* className)
{
    JNIEnv* env = environment();
    if (!env || !className)
        return nullptr;
    // Counts attempts, so failed lookups are included and cache hits are not.
    m_classLookups.fetch_add(1);
    LocalRef<jclass> local(env, env->FindClass(className));
    if (checkException(env, "PGRunTime::setJavaClass(%s): FindClass() caused an exception", className) != 0 || !local)
        return nullptr;
    GlobalRef<jclass> global(env, static_cast<jclass>(env->NewGlobalRef(local.get())));
    if (checkException(env, "PGRunTime::setJavaClass(%s): NewGlobalRef() caused an exception", className) != 0)
        return nullptr;
    return global.release();
}

void PGRuntime::deleteJavaClass(std::atomic<jclass>* entry)
{
    if (!entry)
        return;
    JNIEnv* env = environment();
    if (!entry->load() || !env)
        return;
    // exchange() empties the entry and takes its value in one step, so two threads cannot release
    // the same reference.
    GlobalRef<jclass>(env, entry->exchange(nullptr)).reset();
    checkException(env, "PGRuntim::deleteJavaClass: caused an exception");
}

// --- operations ----------------------------------------------------------------------------------

template <class... T>
jni::Call<T...> PGRuntime::call(int op, T... texts)
{
    // Fixes the layout the next lines rely on: values 0 to 16 have a slot in m_methods, while
    // kIsHeadless, 17, has none and gets a null id pointer.
    static_assert(kIsHeadless == kMethodCount && kOpCount == kMethodCount + 1);
    // isHeadless is looked up on every call.
    std::atomic<jmethodID>* id = op < kMethodCount ? &m_methods[op] : nullptr;
    return jni::Call<T...>(*this, kMethods[op], id, texts...);
}

int PGRuntime::callInvokeAndWait(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                 int64_t data1, int64_t data2, uint32_t* result)
{
    // The order follows "(JIIIJJJ)V": the two addresses and the two data values cross as longs,
    // the other three as ints.
    return call(kCallInvokeAndWait)
        .status(pointer(application), value1, value2, kind, data1, data2, pointer(result));
}

void PGRuntime::clearImage(int32_t image)
{
    // The number goes to call() to fill %u in the log texts and to run() as the Java argument.
    // Being unsigned in the log, -1 shows as 4294967295.
    call(kClearImage, static_cast<unsigned>(image)).run(image);
}

PGApplication* PGRuntime::createApplication(const char* name)
{
    return call(kCreateApplication, orEmpty(name)).wrapper<PGApplication>(orEmpty(name));
}

void PGRuntime::cleanupAfterAppClosed()
{
    call(kCleanupAfterAppClosed).run();
}

// Without an answer the rectangle is the 800 x 600 default.
Rect* PGRuntime::getMonitorBounds(int32_t monitor, Rect& rect)
{
    // The default goes in before the call; set afterwards it would overwrite the answer.
    rect = Rect{0, 0, 800, 600};
    call(kGetMonitorBounds).rectangle(rect, monitor);
    return &rect;
}

Rect* PGRuntime::getMonitorWorkBounds(int32_t monitor, Rect& rect)
{
    rect = Rect{0, 0, 800, 600};
    call(kGetMonitorWorkBounds).rectangle(rect, monitor);
    return &rect;
}

uint32_t PGRuntime::getNumberOfMonitors()
{
    // The fallback -1 comes out as 4294967295, so test for it before looping over monitors.
    return static_cast<uint32_t>(call(kGetNumberOfMonitors).value<jint>(-1));
}

int32_t PGRuntime::getScreenResolution()
{
    return call(kGetScreenResolution).value<jint>(0);
}

uint32_t PGRuntime::getSystemColor(int32_t index)
{
    // A result of 0xFFFFFFFF may be the fallback or a colour with all bits set.
    return static_cast<uint32_t>(call(kGetSystemColor).value<jint>(-1, index));
}

char* PGRuntime::getSystemMenu(int32_t position, Component* component)
{
    return call(kGetSystemMenu).text(position, jni::orNull(component));
}

// 0xFFFFFFFF when the method cannot be had, 0 when it raised.
uint32_t PGRuntime::getSystemMetrics(int32_t index)
{
    return static_cast<uint32_t>(call(kGetSystemMetrics).value<jint>({-1, 0}, index));
}

// True when windows can be shown: the Java side answers whether it is headless.
bool PGRuntime::isHeadless()
{
    // The Java answer is inverted, so JNI_TRUE gives false. The fallback JNI_FALSE gives true,
    // which means a failed call counts as windows being available.
    return call(kIsHeadless).value<jboolean>(JNI_FALSE) != JNI_TRUE;
}

void PGRuntime::outputWindowClear()
{
    call(kOutputWindowClear).run();
}

void PGRuntime::outputWindowClose()
{
    // The local reference has to last until adopt() has used it.
    LocalRef<jobject> metrics = call(kOutputWindowClose).object();
    // The wrapper writes the window's final settings to the ini file as it is made.
    delete jni::adopt<PGWriteDialogMetrics>(metrics);
}

void PGRuntime::outputWindowInitialise(bool captureToFile, bool alwaysOnTop, const char* fontName, float fontSize,
                                       bool flag1, bool flag2, int32_t number, const char* captureFile, int32_t left,
                                       int32_t top, int32_t width, int32_t height)
{
    // The table row has one conversion text, which serves the font name. The capture file brings
    // its own, so the log shows which string failed.
    const char* secondText = "PGRuntime::outputWindowInitialise: newStringCharacters2() caused an exception";
    call(kOutputWindowInitialise)
        .run(captureToFile, alwaysOnTop, orEmpty(fontName), fontSize, flag1, flag2, number,
             jni::Text(orEmpty(captureFile), secondText), left, top, width, height);
}

void PGRuntime::outputWindowWrite(const char* text)
{
    call(kOutputWindowWrite).run(orEmpty(text));
}

void PGRuntime::startNewApplication(CApplication* application, const char* name)
{
    // A null application crosses as 0 and a null name as an empty string; Java is called in both
    // cases.
    call(kStartNewApplication).run(pointer(application), orEmpty(name));
}

void PGRuntime::startEventThread(CApplication* application, const char* name)
{
    // Takes the same arguments as startNewApplication(), so the Op alone decides which Java method
    // runs.
    call(kStartEventThread).run(pointer(application), orEmpty(name));
}

} // namespace Java
