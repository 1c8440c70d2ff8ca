#pragma once
// The host's map from Java objects to wrappers. Entries are keyed by the object's identity hash and held
// by weak global references, so that any reference to the same object finds its entry.
#include <jni.h>

#include <mutex>
#include <unordered_map>

namespace Java {

class VornJVMObjectMap {
public:
    VornJVMObjectMap(jclass systemClass, jmethodID identityHash) : m_system(systemClass), m_hash(identityHash) {}

    void put(JNIEnv* env, jobject object, void* wrapper);
    void* get(JNIEnv* env, jobject object);
    void clear(JNIEnv* env);

private:
    struct Entry {
        jweak object;
        jobject registeredAs;  // the reference put() was given, for a removal on a thread without JNI
        void* wrapper;
    };
    jint identity(JNIEnv* env, jobject object);

    jclass m_system;
    jmethodID m_hash;
    std::mutex m_lock;
    std::unordered_multimap<jint, Entry> m_entries;
};

} // namespace Java
