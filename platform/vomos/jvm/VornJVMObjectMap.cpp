/*
 * Finds the native wrapper of a Java object whichever reference it is asked with. The identity
 * hash picks the candidates and IsSameObject() decides among them, because different objects may
 * share a hash. One lock guards the entries, and the hash is fetched before it is taken, so that
 * no Java method runs under it.
 */
#include "VornJVMObjectMap.h"

namespace Java {

// A failed call counts as hash 0; the comparison in put() and get() still tells the objects apart.
jint VornJVMObjectMap::identity(JNIEnv* env, jobject object)
{
    const jint hash = env->CallStaticIntMethod(m_system, m_hash, object);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return 0;
    }
    return hash;
}

void VornJVMObjectMap::put(JNIEnv* env, jobject object, void* wrapper)
{
    if (!object)
        return;
    if (!env) {
        // A wrapper destroyed on a thread without JNI must not stay findable: its entry goes by the
        // reference it was recorded with (the weak reference is given up).
        if (wrapper)
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second.registeredAs == object)
                it = m_entries.erase(it);
            else
                ++it;
        }
        return;
    }
    const jint hash = identity(env, object);
    std::lock_guard<std::mutex> guard(m_lock);
    auto [first, last] = m_entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        // The weak reference of a collected object compares as null, so a stale entry never
        // matches a live object.
        if (!env->IsSameObject(it->second.object, object))
            continue;
        if (wrapper) {
            it->second.wrapper = wrapper;
            it->second.registeredAs = object;
        } else {
            env->DeleteWeakGlobalRef(it->second.object);
            m_entries.erase(it);
        }
        return;
    }
    if (!wrapper)
        return;
    // Being weak, the entry does not keep the object alive; put() with a null wrapper or clear()
    // removes it.
    const jweak weak = env->NewWeakGlobalRef(object);
    if (weak)
        m_entries.emplace(hash, Entry{weak, object, wrapper});
}

void* VornJVMObjectMap::get(JNIEnv* env, jobject object)
{
    if (!env || !object)
        return nullptr;
    const jint hash = identity(env, object);
    std::lock_guard<std::mutex> guard(m_lock);
    auto [first, last] = m_entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (env->IsSameObject(it->second.object, object))
            return it->second.wrapper;
    }
    return nullptr;
}

void VornJVMObjectMap::clear(JNIEnv* env)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (env) {
        for (auto& entry : m_entries)
            env->DeleteWeakGlobalRef(entry.second.object);
    }
    m_entries.clear();
}

} // namespace Java
