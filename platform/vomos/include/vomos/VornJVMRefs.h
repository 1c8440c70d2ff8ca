#pragma once
// Owning JNI references. A thread that the program attached has no Java frame to pop, so every local
// reference made there must be deleted; these types do it at the end of their scope.
#include <jni.h>

namespace Java {

template <typename T = jobject>
class LocalRef {
public:
    LocalRef() : m_env(nullptr), m_ref(nullptr) {}
    LocalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : m_env(other.m_env), m_ref(other.release()) {}
    LocalRef& operator=(LocalRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_env = other.m_env;
            m_ref = other.release();
        }
        return *this;
    }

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

// A global reference owned by a scope or an object: deleted with the environment it was made with, which
// any attached thread may use. release() hands it to a new owner.
template <typename T = jobject>
class GlobalRef {
public:
    GlobalRef() : m_env(nullptr), m_ref(nullptr) {}
    GlobalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    ~GlobalRef() { reset(); }
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    GlobalRef(GlobalRef&& other) noexcept : m_env(other.m_env), m_ref(other.release()) {}
    GlobalRef& operator=(GlobalRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_env = other.m_env;
            m_ref = other.release();
        }
        return *this;
    }

    T get() const { return m_ref; }
    explicit operator bool() const { return m_ref != nullptr; }
    T release()
    {
        T ref = m_ref;
        m_ref = nullptr;
        return ref;
    }
    void reset(T ref = nullptr)
    {
        if (m_ref && m_env)
            m_env->DeleteGlobalRef(m_ref);
        m_ref = ref;
    }

private:
    JNIEnv* m_env;
    T m_ref;
};

} // namespace Java
