// The natives the Java side calls: work and events cross onto the application's event thread here.
#include "drawkit/JavaNatives.h"

#include <cstdio>

#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGApplication.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "vomos/VornJVM.h"
#include "vomos/XHeap.h"

namespace Java {

namespace {

// Java has no pointer type, so addresses travel as 64-bit longs; the step through intptr_t fits
// them to the platform's pointer size.
CApplication* application(jlong pointer)
{
    return reinterpret_cast<CApplication*>(static_cast<intptr_t>(pointer));
}

// The application wrapper that the receiver of an application native stands for, or null.
PGApplication* wrapperOf(JNIEnv* env, jobject receiver)
{
    VornJVM* host = VornJVM::findVornJVM(env);
    if (!host)
        return nullptr;
    void* wrapper = host->getMap(receiver);
    // The map gives a void pointer, which must first become the Object it stands for; a direct
    // cast to PGApplication would skip any base class offset.
    return wrapper ? static_cast<PGApplication*>(static_cast<Object*>(wrapper)) : nullptr;
}

// The bytes of a dump: the count when it lies between 0 and the array's length, else the whole array.
void dumpBytes(JNIEnv* env, jbyteArray bytes, jint count, PGApplication* target)
{
    if (!bytes)
        return;
    const jsize length = env->GetArrayLength(bytes);
    // For an array of 10 bytes a count of 4 dumps 4, while 0, -1 or 25 dump all 10.
    const jsize used = count > 0 && count < length ? count : length;
    if (used <= 0)
        return;
    auto* copy = static_cast<jbyte*>(vosPrivateHeap().alloc(static_cast<std::size_t>(used)));
    if (!copy)
        return;
    env->GetByteArrayRegion(bytes, 0, used, copy);
    if (env->ExceptionCheck()) {
        // Cleared so that a failed copy only loses the dump and does not throw in the Java caller.
        env->ExceptionClear();
    } else if (target) {
        target->vomInfoDump(copy, static_cast<std::size_t>(used));
    } else {
        vomInfoDump("Java", copy, static_cast<std::size_t>(used));
    }
    // Reached on every path after a successful allocation, and on the heap the copy came from.
    vosPrivateHeap().free(copy);
}

// Lends the converted text to write for the length of the call only; it is freed right after, so
// write must not keep the pointer. Text that cannot be converted arrives as an empty line.
template <typename Write>
void withText(JNIEnv* env, jstring text, Write write)
{
    VornJVM* host = VornJVM::findVornJVM(env);
    if (!host)
        return;
    char* converted = host->getStringCharacters(env, text);
    write(converted ? converted : "");
    host->freeStringCharacters(converted);
}

// result is the address of a 32-bit answer, or 0 when none is wanted. That memory must stay valid
// until the event has been handled, as it is written only afterwards.
void JNICALL PGRuntimeNative_callOnEventThread(JNIEnv*, jclass, jlong app, jint value1, jint value2, jint kind,
                                               jlong data1, jlong data2, jlong result)
{
    const uint32_t answer = JavaBridge::ApplicationThreadEvent(application(app), value1, value2, kind, data1, data2);
    if (result)
        *reinterpret_cast<uint32_t*>(static_cast<intptr_t>(result)) = answer;
}

void JNICALL PGRuntimeNative_vomLog(JNIEnv* env, jclass, jstring text)
{
    // The text goes in as an argument, so percent signs in it are not taken for format codes.
    withText(env, text, [](const char* line) { vomLog("%s", line); });
}

void JNICALL PGRuntimeNative_vomInfo(JNIEnv* env, jclass, jstring text)
{
    withText(env, text, [](const char* line) { vomInfo("%s", line); });
}

void JNICALL PGRuntimeNative_vomInfoDump(JNIEnv* env, jclass, jbyteArray bytes, jint count)
{
    if (VornJVM::findVornJVM(env))
        dumpBytes(env, bytes, count, nullptr);
}

// Runs the helper's main function on the calling Java thread, which is occupied until that
// function returns.
void JNICALL PGRuntimeNative_startAppThread(JNIEnv*, jclass, jlong app)
{
    JavaBridge::HelperThreadMain(application(app));
}

void JNICALL PGApplicationNative_vomLog(JNIEnv* env, jobject receiver, jstring text)
{
    // A receiver without a wrapper loses its text silently.
    PGApplication* wrapper = wrapperOf(env, receiver);
    if (wrapper)
        withText(env, text, [wrapper](const char* line) { wrapper->vomLog(line); });
}

void JNICALL PGApplicationNative_vomInfo(JNIEnv* env, jobject receiver, jstring text)
{
    PGApplication* wrapper = wrapperOf(env, receiver);
    if (wrapper)
        withText(env, text, [wrapper](const char* line) { wrapper->vomInfo(line); });
}

void JNICALL PGApplicationNative_vomInfoDump(JNIEnv* env, jobject receiver, jbyteArray bytes, jint count)
{
    if (PGApplication* wrapper = wrapperOf(env, receiver))
        dumpBytes(env, bytes, count, wrapper);
}

jint JNICALL PGApplicationNative_postThreadEvent(JNIEnv* env, jobject receiver, jobject event, jint id)
{
    PGApplication* wrapper = wrapperOf(env, receiver);
    // 0 when the receiver has no wrapper; otherwise the wrapper's own answer.
    return wrapper ? wrapper->setEventObject(event, id) : 0;
}

void JNICALL PGApplicationNative_startAnimationThread(JNIEnv*, jobject, jlong animation)
{
    void* play = reinterpret_cast<void*>(static_cast<intptr_t>(animation));
    char name[128];
    const char* window = JavaBridge::AnimationWindowName(play);
    // A long window name is cut: the prefix takes 21 of the 127 usable characters, leaving 106.
    std::snprintf(name, sizeof name, "Animation thread for %s", window ? window : "");
    // The thread is attached before the animation plays and detached only once it has ended, so
    // playing runs wholly between the two.
    ThreadManager::attachJVMThread(name);
    JavaBridge::PlayAnimation(play);
    ThreadManager::detachJVMThread();
}

// The casts drop const because the JNI structure declares its name and signature as plain char
// pointers.
#define NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }

const JNINativeMethod g_runtimeNatives[] = {
    NATIVE("callOnEventThread", "(JIIIJJJ)V", PGRuntimeNative_callOnEventThread),
    NATIVE("vomLog", "(Ljava/lang/String;)V", PGRuntimeNative_vomLog),
    NATIVE("vomInfo", "(Ljava/lang/String;)V", PGRuntimeNative_vomInfo),
    NATIVE("vomInfoDump", "([BI)V", PGRuntimeNative_vomInfoDump),
    NATIVE("startAppThread", "(J)V", PGRuntimeNative_startAppThread),
    {nullptr, nullptr, nullptr},
};

// These functions receive the application object instead of a class, which wrapperOf() needs to
// find the wrapper.
const JNINativeMethod g_applicationNatives[] = {
    NATIVE("vomLog", "(Ljava/lang/String;)V", PGApplicationNative_vomLog),
    NATIVE("vomInfo", "(Ljava/lang/String;)V", PGApplicationNative_vomInfo),
    NATIVE("vomInfoDump", "([BI)V", PGApplicationNative_vomInfoDump),
    NATIVE("postThreadEvent", "(Ljava/awt/AWTEvent;I)I", PGApplicationNative_postThreadEvent),
    NATIVE("startAnimationThread", "(J)V", PGApplicationNative_startAnimationThread),
    {nullptr, nullptr, nullptr},
};

#undef NATIVE

} // namespace

// Only the pointer is handed out, without a count, so a reader finds the end by the null entry.
// The table is static and must not be freed.
const JNINativeMethod* runtimeNatives()
{
    return g_runtimeNatives;
}

const JNINativeMethod* applicationNatives()
{
    return g_applicationNatives;
}

} // namespace Java
