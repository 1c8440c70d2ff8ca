#pragma once
// The base of every wrapper of a Java object of the windowing library: the host, the class and object
// references, and which of them the wrapper owns.
#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "drawkit/JavaPoint.h"

namespace Java {

class VornJVM;

namespace jni {
// One call of a row of a wrapper's table of Java methods; the bridge's own (JniCall.h).
template <class... T>
class Call;
} // namespace jni

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Wrappers live on the private heap "vex"; a failed allocation answers null.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;
    static void* operator new(std::size_t, void* where) noexcept { return where; }

    // True only when JNI answers that the other wrapper's object is an instance of this class.
    virtual bool isInstanceOf(const Object* other);
    // After every JNI call that can raise: 0 when nothing is pending; otherwise the text and the exception
    // are logged, the exception cleared, and the answer is non-zero. A null environment is the caller's.
    virtual int checkException(JNIEnv* env, const char* format, ...);

    // Binds to a class not owned and to the given object (a local reference it consumes), or to a new one.
    bool javaObjectInit(jclass cls, jobject object);
    // The same, finding the class by name and owning a global reference to it; the local reference stays.
    bool javaObject(const char* className, jobject object);
    // Binds to a given object array, or a new one of count null elements of the named class.
    bool javaObjectArray(const char* elementClassName, int32_t count, jobjectArray array);
    // Replaces the text a member holds by a copy on the private heap; an absent or empty text leaves null.
    static char* setStringCopy(char** member, const char* text);

    VornJVM* getJVM() const { return m_pJVM; }
    jclass getJavaClass() const { return m_javaClass; }
    jobject getJavaObject() const { return m_javaObject; }
    int32_t getArrayLength() const { return m_arrayLength; }
    bool getNativesRegistered() const { return m_nativesRegistered; }

protected:
    // The calling thread's environment, or null (no host, or a thread not attached).
    JNIEnv* environment() const;

    VornJVM* m_pJVM;
    jclass m_javaClass;
    jobject m_javaObject;
    int32_t m_arrayLength;
    bool m_nativesRegistered;
    bool m_ownsClass;
    bool m_ownsObject;
};

// The 32-bit form in which log texts show an address or a reference.
inline unsigned logAddress(const void* address)
{
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(address));
}

} // namespace Java
