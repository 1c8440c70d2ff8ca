/*
 * Ties a C++ wrapper to a Java object. javaObjectInit, javaObject and javaObjectArray are
 * alternative bindings: each takes or finds a class, makes or accepts an object, holds it through
 * a global reference and enters the wrapper in the host's object map. The destructor undoes this,
 * but only once m_pJVM is set, so the bindings set it first and a half-finished binding is cleaned
 * up by deleting the wrapper. checkException runs after JNI steps that can raise, and its non-zero
 * result makes a binding that has no object yet return false.
 */
#include "drawkit/JavaObject.h"

#include <cstdarg>
#include <cstring>

#include "JniCall.h"
#include "vomos/VomLog.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "vomos/XHeap.h"

namespace Java {

Object::Object()
    : m_pJVM(nullptr), m_javaClass(nullptr), m_javaObject(nullptr), m_arrayLength(-1), m_nativesRegistered(false),
      m_ownsClass(true), m_ownsObject(true)
{
}

Object::~Object()
{
    if (!m_pJVM)
        return;
    // The map entry is cleared while the reference is still valid; otherwise jni::mapped could
    // hand out a pointer to a destroyed wrapper.
    if (m_javaObject)
        m_pJVM->putMap(m_javaObject, nullptr);
    JNIEnv* env = m_pJVM->getJNIEnv();
    // The references the wrapper owns go with it; borrowed ones (a cached class, an event) stay.
    if (env) {
        if (m_javaObject && m_ownsObject) {
            GlobalRef<jobject>(env, m_javaObject).reset();
            checkException(env, "Object::~Object: caused an exception");
        }
        if (m_javaClass && m_ownsClass) {
            GlobalRef<jclass>(env, m_javaClass).reset();
            checkException(env, "Object::~Object: caused an exception");
        }
    }
    m_javaObject = nullptr;
    m_javaClass = nullptr;
    m_pJVM = nullptr;
}

// Being noexcept, a null return makes the new expression yield null without running the
// constructor, which is why jni::bindNew tests its new wrapper.
void* Object::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void Object::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

JNIEnv* Object::environment() const
{
    // A wrapper that was never bound has no host of its own and uses the process's.
    VornJVM* host = m_pJVM ? m_pJVM : VornJVM::getVornJVM();
    return host ? host->getJNIEnv() : nullptr;
}

// Asks whether other's Java object is an instance of this wrapper's class, not the reverse. JNI
// answers true for a null object, so a missing one is ruled out first.
bool Object::isInstanceOf(const Object* other)
{
    JNIEnv* env = environment();
    if (!env || !other || !other->m_javaObject || !m_javaClass)
        return false;
    return env->IsInstanceOf(other->m_javaObject, m_javaClass) == JNI_TRUE;
}

// Returns 0 when nothing is pending and non-zero after logging a pending exception. The format and
// its arguments are used only in the second case.
int Object::checkException(JNIEnv* env, const char* format, ...)
{
    if (!env)
        env = environment();
    if (!env)
        return 0;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    if (!thrown)
        return 0;
    VornJVM* host = m_pJVM ? m_pJVM : VornJVM::getVornJVM();
    if (!host) {
        // With no host to log the Java exception, it is cleared here, since most JNI calls may not
        // be made while one is pending.
        env->ExceptionClear();
        vomLog("%s", format);
        return 1;
    }
    va_list args;
    va_start(args, format);
    host->logArgs(format, args);
    va_end(args);
    const int result = host->logJavaException(env, thrown.get());
    // A zero from the logger becomes 1, so that callers testing for non-zero still see that
    // something was raised.
    return result ? result : 1;
}

bool Object::javaObjectInit(jclass cls, jobject object)
{
    m_pJVM = VornJVM::getVornJVM();
    JNIEnv* env = m_pJVM ? m_pJVM->getJNIEnv() : nullptr;
    // Set before the first return, so that the destructor never deletes the caller's class
    // reference, even after a failed binding.
    m_ownsClass = false;
    m_javaClass = cls;
    if (!env || !cls)
        return false;
    LocalRef<jobject> made;
    if (!object) {
        // AllocObject runs no constructor, so the one without arguments is looked up and called
        // separately. A class that needs constructor arguments has to come with an object already
        // made.
        made = LocalRef<jobject>(env, env->AllocObject(cls));
        if (checkException(env, "Object::javaObjectInit(0x%08X): AllocObject() caused an exception",
                           logAddress(made.get())) != 0 || !made)
            return false;
        const jmethodID init = env->GetMethodID(cls, "<init>", "()V");
        if (checkException(env, "Object::javaObjectInit(0x%08X): caused an exception", logAddress(made.get())) != 0 ||
            !init)
            return false;
        env->CallVoidMethod(made.get(), init);
        if (checkException(env, "Object::javaObjectInit(0x%08X): caused an exception", logAddress(made.get())) != 0)
            return false;
    }
    const jobject local = object ? object : made.get();
    // A local reference ends with the native call and belongs to one thread; the wrapper can
    // outlive both, so it keeps a global one.
    m_javaObject = env->NewGlobalRef(local);
    if (checkException(env, "Object::javaObjectInit(0x%08X): NewGlobalRef() caused an exception",
                       logAddress(local)) != 0 || !m_javaObject) {
        m_javaObject = nullptr;
        return false;
    }
    // Bound: the caller's reference is taken over and goes like the one made here.
    LocalRef<jobject>(env, object).reset();
    made.reset();
    checkException(env, "Object::javaObjectInit: caused an exception");
    // jni::mapped casts the stored pointer back to Object*, so exactly that type is stored.
    m_pJVM->putMap(m_javaObject, static_cast<Object*>(this));
    return true;
}

// Unlike javaObjectInit, this finds the class by name and owns a global reference to it, and it
// leaves the caller's object reference alone; jni::bindNewByName deletes that one after success.
bool Object::javaObject(const char* className, jobject object)
{
    m_pJVM = VornJVM::getVornJVM();
    JNIEnv* env = m_pJVM ? m_pJVM->getJNIEnv() : nullptr;
    if (!env || !className)
        return false;
    LocalRef<jclass> local(env, env->FindClass(className));
    if (checkException(env, "Object::javaObject(%s, 0x%08X): FindClass() caused an exception", className,
                       logAddress(object)) != 0 || !local)
        return false;
    m_javaClass = static_cast<jclass>(env->NewGlobalRef(local.get()));
    m_ownsClass = true;
    if (checkException(env, "Object::javaObject(%s, 0x%08X): NewGlobalRef() caused an exception", className,
                       logAddress(object)) != 0 || !m_javaClass)
        return false;
    LocalRef<jobject> made;
    if (!object) {
        made = LocalRef<jobject>(env, env->AllocObject(m_javaClass));
        if (checkException(env, "Object::javaObject(%s, 0x%08X): AllocObject() caused an exception", className,
                           logAddress(object)) != 0 || !made)
            return false;
        const jmethodID init = env->GetMethodID(m_javaClass, "<init>", "()V");
        if (checkException(env, "Object::javaObject(0x%08X): caused an exception", logAddress(made.get())) == 0 && init)
            env->CallVoidMethod(made.get(), init);
        // A failed lookup was already logged by the check above and stops at the null init; the
        // second check covers the constructor call itself.
        if (!init ||
            checkException(env, "Object::javaObject(0x%08X): caused an exception", logAddress(made.get())) != 0)
            return false;
    }
    m_javaObject = env->NewGlobalRef(object ? object : made.get());
    if (checkException(env, "Object::javaObject(%s, 0x%08X): NewGlobalRef() caused an exception", className,
                       logAddress(object)) != 0 || !m_javaObject) {
        m_javaObject = nullptr;
        return false;
    }
    m_pJVM->putMap(m_javaObject, static_cast<Object*>(this));
    return true;
}

// count matters only when array is null: a given array of 5 elements sets m_arrayLength to 5
// whatever count says. A new array starts with null elements, and a count of 0 makes an empty one.
bool Object::javaObjectArray(const char* elementClassName, int32_t count, jobjectArray array)
{
    m_pJVM = VornJVM::getVornJVM();
    JNIEnv* env = m_pJVM ? m_pJVM->getJNIEnv() : nullptr;
    if (!env || !elementClassName)
        return false;
    const char* text = "Object::javaObjectArray(%s, 0x%08X): caused an exception";
    LocalRef<jclass> local(env, env->FindClass(elementClassName));
    if (checkException(env, text, elementClassName, logAddress(array)) != 0 || !local)
        return false;
    m_javaClass = static_cast<jclass>(env->NewGlobalRef(local.get()));
    m_ownsClass = true;
    if (checkException(env, text, elementClassName, logAddress(array)) != 0 || !m_javaClass)
        return false;
    LocalRef<jobjectArray> made;
    if (array) {
        m_arrayLength = env->GetArrayLength(array);
    } else {
        if (count < 0)
            return false;
        made = LocalRef<jobjectArray>(env, env->NewObjectArray(count, m_javaClass, nullptr));
        m_arrayLength = count;
    }
    if (checkException(env, text, elementClassName, logAddress(array)) != 0 || (!array && !made))
        return false;
    m_javaObject = env->NewGlobalRef(array ? array : made.get());
    // The given array's reference is taken over like a new one's.
    LocalRef<jobjectArray>(env, array).reset();
    made.reset();
    if (checkException(env, text, elementClassName, logAddress(array)) != 0 || !m_javaObject) {
        m_javaObject = nullptr;
        return false;
    }
    m_pJVM->putMap(m_javaObject, static_cast<Object*>(this));
    return true;
}

// Replaces the heap copy held in *member and returns the new one, which *member owns. The old copy
// is freed before text is read, so text must not point into it. Null or empty text leaves null, as
// does a failed allocation.
char* Object::setStringCopy(char** member, const char* text)
{
    if (!member)
        return nullptr;
    if (*member)
        vosPrivateHeap().free(*member);
    *member = nullptr;
    if (!text || !*text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    // One byte more for the terminator: "abc" has length 3, so 4 bytes are allocated and copied.
    char* copy = static_cast<char*>(vosPrivateHeap().alloc(length + 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    *member = copy;
    return copy;
}

namespace jni {

// The host's converted characters go back to the host, so the caller gets a separate copy, to be
// freed on the private heap. result starts as null because setStringCopy frees whatever it finds
// there.
char* copyText(JNIEnv* env, jstring string)
{
    if (!env || !string)
        return nullptr;
    VornJVM* host = VornJVM::getVornJVM();
    char* converted = host ? host->getStringCharacters(env, string) : nullptr;
    char* result = nullptr;
    Object::setStringCopy(&result, converted);
    if (host)
        host->freeStringCharacters(converted);
    return result;
}

} // namespace jni

} // namespace Java
