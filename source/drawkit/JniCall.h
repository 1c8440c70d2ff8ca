#pragma once
// How the wrappers call Java: identifiers looked up once, the exception check after each step, and Java
// results turned into wrappers without leaking a local reference on threads that have no Java frame.
#include <jni.h>

#include <atomic>

#include "drawkit/JavaObject.h"
#include "vomos/VornJVM.h"

namespace Java::jni {

// The calling thread's environment through the process's host, or null.
inline JNIEnv* environment()
{
    VornJVM* host = VornJVM::getVornJVM();
    return host ? host->getJNIEnv() : nullptr;
}

// The identifier of a slot, looked up on first use; a failed lookup is logged and tried again next time.
template <typename... A>
jmethodID method(Object& self, JNIEnv* env, std::atomic<jmethodID>& slot, jclass cls, const char* name,
                 const char* signature, bool isStatic, const char* textFormat, A... textArgs)
{
    jmethodID id = slot.load(std::memory_order_relaxed);
    if (id)
        return id;
    if (!env || !cls)
        return nullptr;
    id = isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
    if (self.checkException(env, textFormat, textArgs...) != 0 || !id)
        return nullptr;
    slot.store(id, std::memory_order_relaxed);
    return id;
}

// A field identifier looked up once, the same way.
template <typename... A>
jfieldID field(Object& self, JNIEnv* env, std::atomic<jfieldID>& slot, jclass cls, const char* name,
               const char* signature, const char* textFormat, A... textArgs)
{
    jfieldID id = slot.load(std::memory_order_relaxed);
    if (id)
        return id;
    if (!env || !cls)
        return nullptr;
    id = env->GetFieldID(cls, name, signature);
    if (self.checkException(env, textFormat, textArgs...) != 0 || !id)
        return nullptr;
    slot.store(id, std::memory_order_relaxed);
    return id;
}

// Turns a local reference answered by Java into its wrapper: the mapped one (the local reference is then
// deleted), or a new one from W::fromJava. Whatever the outcome, the local reference does not outlive
// the call. Classes bound by name keep the caller's reference, which is deleted here.
template <class W>
W* adopt(JNIEnv* env, jobject local, bool bindingConsumes = true)
{
    if (!env || !local)
        return nullptr;
    if (VornJVM* host = VornJVM::findVornJVM(nullptr)) {
        if (void* mapped = host->getMap(local)) {
            env->DeleteLocalRef(local);
            return static_cast<W*>(static_cast<Object*>(mapped));
        }
    }
    W* wrapper = W::fromJava(local);
    const bool consumed = bindingConsumes && wrapper && wrapper->getJavaObject();
    if (!consumed)
        env->DeleteLocalRef(local);
    return wrapper;
}

// Binds a new wrapper of a class from the class cache; null when the class or the binding fails.
template <class W>
W* bindNew(jobject object, jclass cls)
{
    W* wrapper = new W();
    if (!wrapper)
        return nullptr;
    if (!cls || !wrapper->javaObjectInit(cls, object)) {
        delete wrapper;
        return nullptr;
    }
    return wrapper;
}

template <class W>
W* bindNewByName(jobject object, const char* className)
{
    W* wrapper = new W();
    if (!wrapper)
        return nullptr;
    if (!wrapper->javaObject(className, object)) {
        delete wrapper;
        return nullptr;
    }
    return wrapper;
}

// The mapped wrapper of an object, or null.
inline Object* mapped(jobject object)
{
    VornJVM* host = VornJVM::findVornJVM(nullptr);
    return object && host ? static_cast<Object*>(host->getMap(object)) : nullptr;
}

// A Java string answered by a call (a local reference, deleted here) as text on the private heap; an
// absent or empty text is null.
char* copyText(JNIEnv* env, jstring string);

} // namespace Java::jni
