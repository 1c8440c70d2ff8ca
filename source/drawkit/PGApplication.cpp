#include "drawkit/PGApplication.h"

#include <cstdarg>

#include "JniCall.h"
#include "drawkit/JavaNatives.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "vomos/VornJVMRefs.h"

namespace Java {

namespace {

jclass applicationClass()
{
    PGRuntime* runtime = PGRuntime::existing();
    return runtime ? runtime->getPGApplicationClass() : nullptr;
}

jint width(const Rect& r)
{
    return static_cast<jint>(static_cast<uint32_t>(r.right) - static_cast<uint32_t>(r.left));
}

jint height(const Rect& r)
{
    return static_cast<jint>(static_cast<uint32_t>(r.bottom) - static_cast<uint32_t>(r.top));
}

jobject ref(Object* wrapper)
{
    return wrapper ? wrapper->getJavaObject() : nullptr;
}

jboolean jbool(bool value)
{
    return value ? JNI_TRUE : JNI_FALSE;
}

} // namespace

PGApplication::PGApplication(jobject application) : m_cppThreadPointer(nullptr), m_pThread(nullptr), m_pDrawKit(nullptr)
{
    for (auto& id : m_methods)
        id.store(nullptr, std::memory_order_relaxed);
    if (!javaObjectInit(applicationClass(), application))
        return;
    m_nativesRegistered = m_pJVM->registerNatives(m_javaClass, applicationNatives());
    if (!m_nativesRegistered)
        return;
    JNIEnv* env = environment();
    m_cppThreadPointer = env ? env->GetFieldID(m_javaClass, "cppThreadPointer", "J") : nullptr;
    if (checkException(env, "PGApplication::PGApplication(0x%08X): GetFieldID() caused an exception",
                       logAddress(application)) != 0 || !m_cppThreadPointer) {
        m_cppThreadPointer = nullptr;
        return;
    }
    bindThread();
}

PGApplication::~PGApplication()
{
    delete m_pDrawKit;
    m_pDrawKit = nullptr;
}

PGApplication* PGApplication::fromJava(jobject application)
{
    if (Object* wrapper = jni::mapped(application))
        return static_cast<PGApplication*>(wrapper);
    return new PGApplication(application);
}

int PGApplication::bindThread()
{
    m_pThread = ThreadManager::currentThread();
    JNIEnv* env = environment();
    if (!env || !m_javaObject || !m_cppThreadPointer)
        return 1;
    env->SetLongField(m_javaObject, m_cppThreadPointer, static_cast<jlong>(reinterpret_cast<intptr_t>(m_pThread)));
    return checkException(env, "PGApplication::PGApplication(): SetLongField() caused an exception");
}

void PGApplication::vomLog(const char* text)
{
    ::vomLog("%s", text ? text : "");
}

void PGApplication::vomInfo(const char* text)
{
    ::vomInfo("%s", text ? text : "");
}

void PGApplication::vomInfoDump(const void* bytes, std::size_t count)
{
    ::vomInfoDump("PGApplication", bytes, count);
}

jmethodID PGApplication::lookup(JNIEnv* env, Method method, const char* name, const char* signature,
                                const char* textFormat, const char* operation)
{
    return jni::method(*this, env, m_methods[method], m_javaClass, name, signature, false, textFormat, operation);
}

void PGApplication::callVoidNoArgs(Method method, const char* name)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = lookup(env, method, name, "()V", "PGApplication::%s: GetMethodID() caused an exception", name);
    if (!id)
        return;
    env->CallVoidMethod(m_javaObject, id);
    checkException(env, "PGApplication::%s: CallVoidMethod() caused an exception", name);
}

void PGApplication::closeApplication()
{
    callVoidNoArgs(kCloseApplication, "closeApplication");
}

void PGApplication::processAllEvents()
{
    callVoidNoArgs(kProcessAllEvents, "processAllEvents");
}

void PGApplication::startModal()
{
    callVoidNoArgs(kStartModal, "startModal");
}

void PGApplication::stopModal()
{
    callVoidNoArgs(kStopModal, "stopModal");
}

char* PGApplication::textResult(Method method, const char* name)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = lookup(env, method, name, "()Ljava/lang/String;", "PGApplication::%s caused an exception", name);
    if (!id)
        return nullptr;
    jobject text = env->CallObjectMethod(m_javaObject, id);
    if (checkException(env, "PGApplication::%s: CallObjectMethod() caused an exception", name) != 0) {
        if (text)
            env->DeleteLocalRef(text);
        return nullptr;
    }
    return jni::copyText(env, static_cast<jstring>(text));
}

char* PGApplication::copyStringFromClipboard()
{
    return textResult(kCopyStringFromClipboard, "copyStringFromClipboard");
}

char* PGApplication::getAllFonts()
{
    return textResult(kGetAllFonts, "getAllFonts");
}

bool PGApplication::copyStringToClipboard(const char* text)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return false;
    const jmethodID id = lookup(env, kCopyStringToClipboard, "copyStringToClipboard", "(Ljava/lang/String;)V",
                                "PGApplication::%s: GetMethodID() caused an exception", "copyStringToClipboard");
    if (!id)
        return false;
    LocalRef<jstring> string(env, m_pJVM->newStringCharacters(env, text ? text : ""));
    if (checkException(env, "PGApplication::copyStringToClipboard: newStringCharacters() caused an exception") != 0 ||
        !string)
        return false;
    env->CallVoidMethod(m_javaObject, id, string.get());
    return checkException(env, "PGApplication::copyStringToClipboard: CallVoidMethod() caused an exception") == 0;
}

bool PGApplication::getLockingKeyState(int32_t virtualKey)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return false;
    const jmethodID id = lookup(env, kGetLockingKeyState, "getLockingKeyState", "(I)Z",
                                "PGApplication::%s(): GetMethodID() caused an exception", "getLockingKeyState");
    if (!id)
        return false;
    const jboolean state = env->CallBooleanMethod(m_javaObject, id, virtualKey);
    if (checkException(env, "PGApplication::getLockingKeyState(): CallBooleanMethod() caused an exception") != 0)
        return false;
    return state == JNI_TRUE;
}

int32_t PGApplication::loadBytes(Method method, const char* name, const char* signature, bool parenthesised,
                                 const void* bytes, int32_t length, int32_t color, bool flag, int arguments)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return -1;
    const jmethodID id = lookup(env, method, name, signature,
                                parenthesised ? "PGApplication::%s(): GetMethodID() caused an exception"
                                              : "PGApplication::%s: GetMethodID() caused an exception",
                                name);
    if (!id)
        return -1;
    // The Java side reads the caller's bytes during the call only; they are not copied.
    // Without bytes the call is still made, over an empty buffer: the length is not believed then.
    static char empty = 0;
    void* address = const_cast<void*>(bytes ? bytes : &empty);
    const jlong size = bytes && length > 0 ? static_cast<jlong>(length) : 0;
    LocalRef<jobject> buffer(env, env->NewDirectByteBuffer(address, size));
    if (checkException(env, parenthesised ? "PGApplication::%s(): NewDirectByteBuffer() caused an exception"
                                          : "PGApplication::%s: NewDirectByteBuffer() caused an exception",
                       name) != 0 || !buffer)
        return -1;
    jint answer = -1;
    if (arguments == 1)
        answer = env->CallIntMethod(m_javaObject, id, buffer.get());
    else if (arguments == 2)
        answer = env->CallIntMethod(m_javaObject, id, buffer.get(), static_cast<jint>(-1));
    else
        answer = env->CallIntMethod(m_javaObject, id, buffer.get(), static_cast<jint>(-1), color, jbool(flag));
    if (checkException(env, parenthesised ? "PGApplication::%s(): CallIntMethod() caused an exception"
                                          : "PGApplication::%s: CallIntMethod() caused an exception",
                       name) != 0)
        return -1;
    return answer;
}

int32_t PGApplication::loadBrush(const void* bytes, int32_t length)
{
    return loadBytes(kLoadBrush, "loadBrush", "(Ljava/nio/ByteBuffer;)I", true, bytes, length, 0, false, 1);
}

int32_t PGApplication::loadImage(const void* bytes, int32_t length)
{
    return loadBytes(kLoadImage, "loadImage", "(Ljava/nio/ByteBuffer;I)I", true, bytes, length, 0, false, 2);
}

int32_t PGApplication::loadImageWithTransparentColor(const void* bytes, int32_t length, int32_t, int32_t color,
                                                     bool flag)
{
    return loadBytes(kLoadImageWithTransparentColor, "loadImageWithTransparentColor", "(Ljava/nio/ByteBuffer;IIZ)I",
                     false, bytes, length, color, flag, 4);
}

void PGApplication::postInternalEvent(uint32_t id, uint32_t windowId, int64_t data1, int64_t data2)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID method = lookup(env, kPostInternalEvent, "postInternalEvent", "(IIJJ)V",
                                    "PGApplication::%s: GetMethodID() caused an exception", "postInternalEvent");
    if (!method)
        return;
    env->CallVoidMethod(m_javaObject, method, static_cast<jint>(id), static_cast<jint>(windowId),
                        static_cast<jlong>(data1), static_cast<jlong>(data2));
    checkException(env, "PGApplication::postInternalEvent: CallVoidMethod() caused an exception");
}

void PGApplication::setDebugApplication(bool on)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = lookup(env, kSetDebugApplication, "setDebugApplication", "(Z)V",
                                "PGApplication::%s: GetMethodID() caused an exception", "setDebugApplication");
    if (!id)
        return;
    env->CallVoidMethod(m_javaObject, id, jbool(on));
    checkException(env, "PGApplication::setDebugApplication: CallVoidMethod() caused an exception");
}

void PGApplication::startNewAnimationThread(int64_t animation)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return;
    const jmethodID id = lookup(env, kStartNewAnimationThread, "startNewAnimationThread", "(J)V",
                                "PGApplication::%s: GetMethodID() caused an exception", "startNewAnimationThread");
    if (!id)
        return;
    env->CallVoidMethod(m_javaObject, id, static_cast<jlong>(animation));
    checkException(env, "PGApplication::startNewAnimationThread: CallVoidMethod() caused an exception");
}

PGDraw* PGApplication::getDrawKit()
{
    if (m_pDrawKit)
        return m_pDrawKit;
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = lookup(env, kGetDrawKit, "getDrawKit", "()Lvornkit/portableGUI/utility/PGDraw;",
                                "PGApplication::%s: GetMethodID() caused an exception", "getDrawKit");
    if (!id)
        return nullptr;
    jobject kit = env->CallObjectMethod(m_javaObject, id);
    if (checkException(env, "PGApplication::getDrawKit: CallObjectMethod() caused an exception") != 0) {
        if (kit)
            env->DeleteLocalRef(kit);
        return nullptr;
    }
    m_pDrawKit = jni::adopt<PGDraw>(env, kit);
    return m_pDrawKit;
}

// --- factories -------------------------------------------------------------------------------------

jobject PGApplication::callFactory(Method method, const char* operation, const char* name, const char* signature, ...)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return nullptr;
    const jmethodID id = lookup(env, method, name, signature, "PGApplication::%s: GetMethodID() caused an exception",
                                operation);
    if (!id)
        return nullptr;
    va_list args;
    va_start(args, signature);
    jobject result = env->CallObjectMethodV(m_javaObject, id, args);
    va_end(args);
    if (checkException(env, "PGApplication::%s: CallObjectMethod() caused an exception", operation) != 0) {
        if (result)
            env->DeleteLocalRef(result);
        return nullptr;
    }
    return result;
}

PGWindow* PGApplication::createForm(const char* text, uint32_t style1, uint32_t style2, const Rect& rect,
                                    uint32_t backColor, bool flag)
{
    JNIEnv* env = environment();
    if (!env)
        return nullptr;
    // The lookup comes first, so that a missing method is reported before the text is made.
    if (!lookup(env, kCreateForm, "createForm", "(Ljava/lang/String;IIIIIIIZ)Lvornkit/portableGUI/utility/PGWindow;",
                "PGApplication::%s: GetMethodID() caused an exception", "createForm"))
        return nullptr;
    LocalRef<jstring> string(env, m_pJVM->newStringCharacters(env, text ? text : ""));
    if (checkException(env, "PGApplication::createForm: newStringCharacters() caused an exception") != 0 || !string)
        return nullptr;
    jobject window = callFactory(kCreateForm, "createForm", "createForm",
                                 "(Ljava/lang/String;IIIIIIIZ)Lvornkit/portableGUI/utility/PGWindow;", string.get(),
                                 static_cast<jint>(style1), static_cast<jint>(style2), rect.left, rect.top, width(rect),
                                 height(rect), static_cast<jint>(backColor), jbool(flag));
    return jni::adopt<PGWindow>(env, window);
}

PGWindow* PGApplication::createChildForm(const char* text, uint32_t style1, uint32_t style2, const Rect& rect,
                                         uint32_t backColor, PGWindow* parent, bool flag)
{
    JNIEnv* env = environment();
    const char* signature =
        "(Ljava/lang/String;IIIIIIILvornkit/portableGUI/utility/PGWindow;Z)Lvornkit/portableGUI/utility/PGWindow;";
    if (!env || !lookup(env, kCreateChildForm, "createChildForm", signature,
                        "PGApplication::%s: GetMethodID() caused an exception", "createChildForm"))
        return nullptr;
    LocalRef<jstring> string(env, m_pJVM->newStringCharacters(env, text ? text : ""));
    if (checkException(env, "PGApplication::createChildForm: newStringCharacters() caused an exception") != 0 || !string)
        return nullptr;
    jobject window = callFactory(kCreateChildForm, "createChildForm", "createChildForm", signature, string.get(),
                                 static_cast<jint>(style1), static_cast<jint>(style2), rect.left, rect.top, width(rect),
                                 height(rect), static_cast<jint>(backColor), ref(parent), jbool(flag));
    return jni::adopt<PGWindow>(env, window);
}

PGWindow* PGApplication::createControlClippingCanvas(uint32_t style, const Rect& rect, PGWindow* parent)
{
    JNIEnv* env = environment();
    jobject window = callFactory(kCreateControlClippingCanvas, "createControlClippingCanvas",
                                 "createControlClippingCanvas",
                                 "(IIIIILvornkit/portableGUI/utility/PGWindow;)Lvornkit/portableGUI/utility/PGWindow;",
                                 static_cast<jint>(style), rect.left, rect.top, width(rect), height(rect), ref(parent));
    return jni::adopt<PGWindow>(env, window);
}

PGWindow* PGApplication::createSwingControl(int32_t kind, const char* text, int32_t number, uint32_t style, int32_t x,
                                            int32_t y, int32_t w, int32_t h, PGWindow* parent)
{
    JNIEnv* env = environment();
    const char* signature =
        "(ILjava/lang/String;IIIIIILvornkit/portableGUI/utility/PGWindow;)Lvornkit/portableGUI/utility/PGWindow;";
    if (!env || !lookup(env, kCreateSwingControl, "createSwingControl", signature,
                        "PGApplication::%s: GetMethodID() caused an exception", "createSwingControl"))
        return nullptr;
    LocalRef<jstring> string(env, m_pJVM->newStringCharacters(env, text ? text : ""));
    if (checkException(env, "PGApplication::createSwingControl: newStringCharacters() caused an exception") != 0 ||
        !string)
        return nullptr;
    jobject window = callFactory(kCreateSwingControl, "createSwingControl", "createSwingControl", signature, kind,
                                 string.get(), number, static_cast<jint>(style), x, y, w, h, ref(parent));
    // TODO: peer kinds 1 to 3 answer the text-box wrapper once it exists; until then a window wrapper.
    return jni::adopt<PGWindow>(env, window);
}

uint32_t PGApplication::createCMDColor(PGWindow* owner, const char* title, uint32_t initial, uint32_t* customColors,
                                       int32_t count, bool flag1, bool flag2)
{
    JNIEnv* env = environment();
    const char* signature = "(Lvornkit/portableGUI/utility/PGWindow;Ljava/lang/String;I[IZZ)"
                            "Lvornkit/portableGUI/utility/PGColorMetrics;";
    if (!env || !m_javaObject || count < 0 || (count > 0 && !customColors))
        return 0xFFFFFFFF;
    if (!lookup(env, kCreateCMDColor, "createCMDColor", signature, "PGApplication::%s: GetMethodID() caused an exception",
                "createCMDColor"))
        return 0xFFFFFFFF;
    LocalRef<jstring> string(env, m_pJVM->newStringCharacters(env, title ? title : ""));
    if (checkException(env, "PGApplication::createCMDColor: newStringCharacters() caused an exception") != 0 || !string)
        return 0xFFFFFFFF;
    LocalRef<jintArray> colors(env, env->NewIntArray(count));
    if (checkException(env, "PGApplication::createCMDColor: NewIntArray() caused an exception") != 0 || !colors)
        return 0xFFFFFFFF;
    for (int32_t i = 0; i < count; ++i) {
        const jint color = static_cast<jint>(customColors[i]);
        env->SetIntArrayRegion(colors.get(), i, 1, &color);
    }
    jobject result = callFactory(kCreateCMDColor, "createCMDColor", "createCMDColor", signature, ref(owner),
                                 string.get(), static_cast<jint>(initial), colors.get(), jbool(flag1), jbool(flag2));
    if (!result)
        return 0xFFFFFFFF;
    PGColorMetrics* metrics = jni::adopt<PGColorMetrics>(env, result, false);
    if (!metrics)
        return 0xFFFFFFFF;
    for (int32_t i = 0; i < count; ++i)
        customColors[i] = static_cast<uint32_t>(metrics->getCustomColor(i));
    const uint32_t selected = static_cast<uint32_t>(metrics->getSelectedColor());
    delete metrics;
    return selected;
}

// The dialogs, the font metrics and the media player answer their wrappers once those exist; until then
// the Java object is released and nothing is answered.
Object* PGApplication::createCMDFile(int32_t)
{
    return nullptr;
}

Object* PGApplication::createCMDFont(PGWindow*, const char*, const char*, float, bool, bool, bool, bool, int32_t)
{
    return nullptr;
}

Object* PGApplication::createFontMetrics(const char*, int32_t, bool, bool, int32_t, int32_t)
{
    return nullptr;
}

Object* PGApplication::createCMDPrint()
{
    return nullptr;
}

PGWindow* PGApplication::createMediaPlayer(int32_t, int32_t, int32_t, int32_t, uint32_t, PGWindow*)
{
    return nullptr;
}

Object* PGApplication::createFontMetrics(int32_t)
{
    return nullptr;
}

} // namespace Java
