/*
 * Reads the colors out of a Java PGColorMetrics object. Custom colors come from a method whose ID
 * slot is a member, the selected one directly from a field.
 */
#include "JniCall.h"
#include "drawkit/PGDraw.h"

namespace Java {

namespace {

enum Op { kGetCustomColor, kOpCount };

constexpr jni::Method kMethods[] = {
    {kGetCustomColor, jni::kOwnClass, "getCustomColor", "(I)I", jni::kInstance,
     "PGColorMetrics::getCustomColor(): GetMethodID() caused an exception",
     "PGColorMetrics::getCustomColor(): CallIntMethod() caused an exception"},
};
static_assert(jni::inOrder(kMethods) && kOpCount == 1);

} // namespace

PGColorMetrics::PGColorMetrics() : m_getCustomColor(nullptr) {}

// An object that already has a wrapper gets that one back, so a new one is bound only on first
// sight.
PGColorMetrics* PGColorMetrics::fromJava(jobject object)
{
    if (Object* wrapper = jni::mapped(object))
        return static_cast<PGColorMetrics*>(wrapper);
    return jni::bindNewByName<PGColorMetrics>(object, "vornkit/portableGUI/utility/PGColorMetrics");
}

jni::Call<> PGColorMetrics::call(int op)
{
    // There is one slot for the one operation; a second op would need its own.
    return jni::Call<>(*this, kMethods[op], &m_getCustomColor);
}

int32_t PGColorMetrics::getCustomColor(int32_t index)
{
    return call(kGetCustomColor).value<jint>({-1, 0}, index);
}

int32_t PGColorMetrics::getSelectedColor()
{
    // Answers -1 on failure, which cannot be told from a field holding -1.
    JNIEnv* env = environment();
    if (!env || !m_javaObject)
        return -1;
    // Looked up on every call.
    const jfieldID id = env->GetFieldID(m_javaClass, "selectedColor", "I");
    if (checkException(env, "PGColorMetrics::PGColorMetrics: GetFieldID() \"selectedColor\" caused an exception") != 0 ||
        !id)
        return -1;
    return env->GetIntField(m_javaObject, id);
}

} // namespace Java
