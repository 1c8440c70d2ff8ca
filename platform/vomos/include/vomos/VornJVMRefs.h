#pragma once
// Owning JNI references. A thread that the program attached has no Java frame to pop, so every local
// reference made there must be deleted; these types do it at the end of their scope.
#include <jni.h>

namespace Java {

template <typename T = jobject>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return m_ref; }
    explicit operator bool() const { return m_ref != nullptr; }
    // Gives the reference up to a new owner, who deletes it.
    T release()
    {
        T ref = m_ref;
        m_ref = nullptr;
        return ref;
    }
    void reset(T ref = nullptr)
    {
        if (m_ref && m_env)
            m_env->DeleteLocalRef(m_ref);
        m_ref = ref;
    }

private:
    JNIEnv* m_env;
    T m_ref;
};

} // namespace Java
