#include "JniCall.h"
#include "drawkit/PGDraw.h"

namespace Java {

PGColorMetrics::PGColorMetrics() : m_getCustomColor(nullptr) {}

PGColorMetrics* PGColorMetrics::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<PGColorMetrics*>(wrapper);
    return jni::bindNewByName<PGColorMetrics>(object, "vornkit/portableGUI/utility/PGColorMetrics");
}

int32_t PGColorMetrics::getCustomColor(int32_t index)
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return -1;
    const jmethodID id = jni::method(*this, env, m_getCustomColor, m_javaClass, "getCustomColor", "(I)I", false,
                                     "PGColorMetrics::getCustomColor(): GetMethodID() caused an exception");
    if (!id)
        return -1;
    const jint color = env->CallIntMethod(m_javaObject, id, index);
    if (checkException(env, "PGColorMetrics::getCustomColor(): CallIntMethod() caused an exception") != 0)
        return 0;
    return color;
}

int32_t PGColorMetrics::getSelectedColor()
{
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return -1;
    const jfieldID id = env->GetFieldID(m_javaClass, "selectedColor", "I");
    if (checkException(env, "PGColorMetrics::PGColorMetrics: GetFieldID() \"selectedColor\" caused an exception") != 0 ||
        !id)
        return -1;
    return env->GetIntField(m_javaObject, id);
}

} // namespace Java
