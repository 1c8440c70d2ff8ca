#pragma once
// How the wrappers call Java. Each wrapper describes the Java methods it calls in one table of Method
// rows (class, name, signature, static or not, log texts); an operation names its row and passes its
// arguments, and Call does the rest: the identifier looked up once (kept where the wrapper keeps it), the
// strings, arrays and buffers made in owning references, one JNI call, and the exception check after
// every step that can raise, with the row's texts. No local reference outlives the call.
#include <jni.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "general/Rect.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/JavaObject.h"
#include "drawkit/PGRuntime.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"

namespace Java::jni {

// The calling thread's environment through the process's host, or null.
inline JNIEnv* environment()
{
    VornJVM* host = VornJVM::getVornJVM();
    return host ? host->getJNIEnv() : nullptr;
}

// The host a wrapper calls through: its own, or the process's for the event wrappers, which have none.
inline VornJVM* hostOf(const Object& self)
{
    return self.getJVM() ? self.getJVM() : VornJVM::getVornJVM();
}

// --- the table ----------------------------------------------------------------------------------

// A row's method is looked up on the wrapper's own class, or on a class of the runtime's cache: the
// process-wide identifiers are taken on the class that declares the method, so that they fit every
// subclass the wrapper stands for.
constexpr int kOwnClass = -1;
constexpr bool kStatic = true;
constexpr bool kInstance = false;

// One Java method that a wrapper calls. The texts are format strings that take the call's text
// arguments; argumentText is logged when a string, array or buffer argument cannot be made (null: the
// call text).
struct Method {
    int op;  // the row's place in its table
    int javaClass;
    const char* name;
    const char* signature;
    bool isStatic;
    const char* lookupText;
    const char* callText;
    const char* argumentText = nullptr;
};

// True when every row stands at its own place, so that an operation's constant names its row.
template <std::size_t N>
constexpr bool inOrder(const Method (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].op != static_cast<int>(i))
            return false;
    }
    return true;
}

// Identifiers, one per row, null until the row's first successful lookup: a member of the wrapper for
// the classes that keep them per instance, a process-wide one for those that share them.
template <std::size_t N>
using Ids = std::atomic<jmethodID>[N];

// --- arguments -----------------------------------------------------------------------------------
// Every argument says whether it is present (a missing one makes the operation do nothing), makes what
// Java needs after the lookup (false when that failed; it was logged), and puts its JNI values in order.

template <class J, J jvalue::*Member>
struct Value {
    static constexpr int kValues = 1;
    J value;
    bool present() const { return true; }
    template <class C>
    bool make(C&)
    {
        return true;
    }
    void put(jvalue* out) const { out->*Member = value; }
};

using IntValue = Value<jint, &jvalue::i>;
using BoolValue = Value<jboolean, &jvalue::z>;
using CharValue = Value<jchar, &jvalue::c>;
using LongValue = Value<jlong, &jvalue::j>;
using FloatValue = Value<jfloat, &jvalue::f>;
using DoubleValue = Value<jdouble, &jvalue::d>;
using ObjectValue = Value<jobject, &jvalue::l>;

// A wrapper passes as its Java object; a missing one makes the operation do nothing unless it may be
// null (orNull).
struct WrapperValue {
    static constexpr int kValues = 1;
    const Object* wrapper;
    bool required;
    bool present() const { return wrapper || !required; }
    template <class C>
    bool make(C&)
    {
        return true;
    }
    void put(jvalue* out) const { out->l = wrapper ? wrapper->getJavaObject() : nullptr; }
};

inline WrapperValue orNull(const Object* wrapper)
{
    return {wrapper, false};
}

// A rectangle passes as x, y, width, height (32-bit differences, not clamped).
struct RectValue {
    static constexpr int kValues = 4;
    Rect rect;
    bool present() const { return true; }
    template <class C>
    bool make(C&)
    {
        return true;
    }
    void put(jvalue* out) const
    {
        out[0].i = rect.left;
        out[1].i = rect.top;
        out[2].i = static_cast<jint>(static_cast<uint32_t>(rect.right) - static_cast<uint32_t>(rect.left));
        out[3].i = static_cast<jint>(static_cast<uint32_t>(rect.bottom) - static_cast<uint32_t>(rect.top));
    }
};

struct PointValue {
    static constexpr int kValues = 2;
    Point point;
    bool present() const { return true; }
    template <class C>
    bool make(C&)
    {
        return true;
    }
    void put(jvalue* out) const
    {
        out[0].i = point.x;
        out[1].i = point.y;
    }
};

// A text passes as a new Java string in the host's code page; a missing one makes the operation do
// nothing (callers that stand "" for it say so).
class Text {
public:
    static constexpr int kValues = 1;
    explicit Text(const char* text, const char* logText = nullptr) : m_text(text), m_logText(logText) {}
    bool present() const { return m_text != nullptr; }
    template <class C>
    bool make(C& call)
    {
        m_string = LocalRef<jstring>(call.env(), call.host()->newStringCharacters(call.env(), m_text));
        return call.checkArgument(m_logText) == 0 && m_string;
    }
    void put(jvalue* out) const { out->l = m_string.get(); }

private:
    const char* m_text;
    const char* m_logText;
    LocalRef<jstring> m_string;
};

// A point list passes as two new int arrays, the x values and the y values, then the count. A negative
// count cannot make the arrays: the operation does nothing.
class Points {
public:
    static constexpr int kValues = 3;
    Points(const Point* points, int32_t count) : m_points(points), m_count(count) {}
    bool present() const { return m_count >= 0 && (m_count == 0 || m_points); }
    template <class C>
    bool make(C& call)
    {
        return fill(call, m_xs, &Point::x) && fill(call, m_ys, &Point::y);
    }
    void put(jvalue* out) const
    {
        out[0].l = m_xs.get();
        out[1].l = m_ys.get();
        out[2].i = m_count;
    }

private:
    // Through a stack buffer a piece at a time: drawing allocates nothing on the heaps.
    template <class C>
    bool fill(C& call, LocalRef<jintArray>& array, int32_t Point::*coordinate)
    {
        JNIEnv* env = call.env();
        array = LocalRef<jintArray>(env, env->NewIntArray(m_count));
        if (call.checkArgument(nullptr) != 0 || !array)
            return false;
        jint piece[256];
        constexpr int32_t kPiece = static_cast<int32_t>(sizeof piece / sizeof piece[0]);
        for (int32_t start = 0; start < m_count; start += kPiece) {
            const int32_t n = m_count - start < kPiece ? m_count - start : kPiece;
            for (int32_t i = 0; i < n; ++i)
                piece[i] = m_points[start + i].*coordinate;
            env->SetIntArrayRegion(array.get(), start, n, piece);
            if (call.checkArgument(nullptr) != 0)
                return false;
        }
        return true;
    }

    const Point* m_points;
    int32_t m_count;
    LocalRef<jintArray> m_xs;
    LocalRef<jintArray> m_ys;
};

// 32-bit values pass as a new int array.
class Ints {
public:
    static constexpr int kValues = 1;
    Ints(const uint32_t* values, int32_t count, const char* logText = nullptr)
        : m_values(values), m_count(count), m_logText(logText)
    {
    }
    bool present() const { return m_count >= 0 && (m_count == 0 || m_values); }
    template <class C>
    bool make(C& call)
    {
        JNIEnv* env = call.env();
        m_array = LocalRef<jintArray>(env, env->NewIntArray(m_count));
        if (call.checkArgument(m_logText) != 0 || !m_array)
            return false;
        if (m_count > 0)
            env->SetIntArrayRegion(m_array.get(), 0, m_count, reinterpret_cast<const jint*>(m_values));
        return call.checkArgument(m_logText) == 0;
    }
    void put(jvalue* out) const { out->l = m_array.get(); }

private:
    const uint32_t* m_values;
    int32_t m_count;
    const char* m_logText;
    LocalRef<jintArray> m_array;
};

// The caller's bytes pass without a copy in a direct byte buffer, which Java reads during the call
// only. Without bytes the buffer is empty: the length is not believed then.
class Bytes {
public:
    static constexpr int kValues = 1;
    Bytes(const void* bytes, int32_t length) : m_bytes(bytes), m_length(length) {}
    bool present() const { return true; }
    template <class C>
    bool make(C& call)
    {
        static char empty = 0;
        void* address = const_cast<void*>(m_bytes ? m_bytes : &empty);
        const jlong size = m_bytes && m_length > 0 ? static_cast<jlong>(m_length) : 0;
        m_buffer = LocalRef<jobject>(call.env(), call.env()->NewDirectByteBuffer(address, size));
        return call.checkArgument(nullptr) == 0 && m_buffer;
    }
    void put(jvalue* out) const { out->l = m_buffer.get(); }

private:
    const void* m_bytes;
    int32_t m_length;
    LocalRef<jobject> m_buffer;
};

template <class A>
concept Argument = requires { std::remove_cvref_t<A>::kValues; };

inline IntValue argument(int32_t value)
{
    return {value};
}
inline IntValue argument(uint32_t value)
{
    return {static_cast<jint>(value)};
}
inline BoolValue argument(bool value)
{
    return {static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE)};
}
inline CharValue argument(uint16_t value)
{
    return {value};
}
inline LongValue argument(int64_t value)
{
    return {value};
}
inline FloatValue argument(float value)
{
    return {value};
}
inline DoubleValue argument(double value)
{
    return {value};
}
inline ObjectValue argument(jobject value)
{
    return {value};
}
template <class W>
    requires std::is_base_of_v<Object, W>
WrapperValue argument(W* wrapper)
{
    return {wrapper, true};
}
inline RectValue argument(const Rect& rect)
{
    return {rect};
}
inline PointValue argument(const Point& point)
{
    return {point};
}
inline Text argument(const char* text)
{
    return Text(text);
}
template <Argument A>
std::remove_cvref_t<A> argument(A&& made)
{
    return std::forward<A>(made);
}

// --- turning answers into wrappers ----------------------------------------------------------------

// The mapped wrapper of an object, or null.
inline Object* mapped(jobject object)
{
    VornJVM* host = VornJVM::findVornJVM(nullptr);
    return object && host ? static_cast<Object*>(host->getMap(object)) : nullptr;
}

// An object answered by Java as its wrapper: the mapped one, or a new one from W::fromJava, whose
// binding takes the reference over; otherwise the reference goes with its owner.
template <class W>
W* adopt(LocalRef<jobject>& local)
{
    if (!local)
        return nullptr;
    if (Object* known = mapped(local.get()))
        return static_cast<W*>(known);
    W* wrapper = W::fromJava(local.get());
    if (wrapper && wrapper->getJavaObject())
        local.release();
    return wrapper;
}

// A Java string as text on the private heap; an absent or empty text is null.
char* copyText(JNIEnv* env, jstring string);

// A new wrapper bound to a class of the cache, or to one found by name; null when the binding fails.
// Either binding takes the given local reference over once it succeeds.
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
    // The binding holds a global reference of its own.
    if (JNIEnv* env = environment())
        LocalRef<jobject>(env, object).reset();
    return wrapper;
}

// A field identifier looked up once; a failed lookup is logged and tried again next time.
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

// --- the call ------------------------------------------------------------------------------------

// What a value operation answers when it cannot call and when the Java method raises.
template <class J>
struct Failed {
    Failed(J both) : notCalled(both), raised(both) {}
    Failed(J whenNotCalled, J whenRaised) : notCalled(whenNotCalled), raised(whenRaised) {}
    J notCalled;
    J raised;
};

// One call of a row: the wrapper, the row, where its identifier is kept (null: looked up on every call)
// and the arguments of the row's texts.
template <class... T>
class Call {
public:
    Call(Object& self, const Method& method, std::atomic<jmethodID>* id, T... texts)
        : m_self(self), m_method(method), m_id(id), m_texts(texts...)
    {
    }

    // A void method.
    template <class... A>
    void run(A&&... args)
    {
        Nothing none;
        invoke(none, std::forward<A>(args)...);
    }
    // A void method that answers the check's result: 0 done, non-zero when it could not be done.
    template <class... A>
    int status(A&&... args)
    {
        Nothing none;
        switch (invoke(none, std::forward<A>(args)...)) {
        case Outcome::Done:
            return 0;
        case Outcome::Raised:
            return m_raised;
        case Outcome::NotCalled:
            break;
        }
        return 1;
    }
    // An int method's own answer when it ran; otherwise the check's code of the step that failed.
    template <class... A>
    int32_t answerOrCheck(A&&... args)
    {
        jint answer = 0;
        switch (invoke(answer, std::forward<A>(args)...)) {
        case Outcome::Done:
            return answer;
        case Outcome::Raised:
            return m_raised;
        case Outcome::NotCalled:
            break;
        }
        return 1;
    }
    template <class... A>
    bool succeeded(A&&... args)
    {
        return status(std::forward<A>(args)...) == 0;
    }
    // A value of the JNI type J (jint, jboolean, jchar, jlong, jfloat).
    template <class J, class... A>
    J value(Failed<J> failed, A&&... args)
    {
        J answer{};
        switch (invoke(answer, std::forward<A>(args)...)) {
        case Outcome::Done:
            return answer;
        case Outcome::Raised:
            return failed.raised;
        case Outcome::NotCalled:
            break;
        }
        return failed.notCalled;
    }
    // True exactly when Java answered true.
    template <class... A>
    bool truth(A&&... args)
    {
        return value<jboolean>(JNI_FALSE, std::forward<A>(args)...) == JNI_TRUE;
    }
    // The answered object, owned; empty when the call failed.
    template <class... A>
    LocalRef<jobject> object(A&&... args)
    {
        jobject answer = nullptr;
        const Outcome outcome = invoke(answer, std::forward<A>(args)...);
        LocalRef<jobject> owned(m_env, answer);
        if (outcome != Outcome::Done)
            owned.reset();
        return owned;
    }
    template <class W, class... A>
    W* wrapper(A&&... args)
    {
        LocalRef<jobject> answer = object(std::forward<A>(args)...);
        return adopt<W>(answer);
    }
    // The wrapper the object map holds for the answer, or null.
    template <class... A>
    Object* mappedWrapper(A&&... args)
    {
        LocalRef<jobject> answer = object(std::forward<A>(args)...);
        return mapped(answer.get());
    }
    // The answered string as text on the private heap, or null.
    template <class... A>
    char* text(A&&... args)
    {
        LocalRef<jobject> answer = object(std::forward<A>(args)...);
        return answer ? copyText(m_env, static_cast<jstring>(answer.get())) : nullptr;
    }
    // The answered Java rectangle read into rect; false leaves rect as it was.
    template <class... A>
    bool rectangle(Rect& rect, A&&... args)
    {
        LocalRef<jobject> answer = object(std::forward<A>(args)...);
        return answer && readJavaRectangle(answer.release(), rect);
    }

    // For the arguments while they are made.
    JNIEnv* env() const { return m_env; }
    VornJVM* host() const { return hostOf(m_self); }
    int checkArgument(const char* text)
    {
        if (!text)
            text = m_method.argumentText ? m_method.argumentText : m_method.callText;
        return check(text);
    }

private:
    enum class Outcome { NotCalled, Raised, Done };
    struct Nothing {};

    int check(const char* text)
    {
        return std::apply([&](T... texts) { return m_self.checkException(m_env, text, texts...); }, m_texts);
    }

    jclass lookupClass() const
    {
        if (m_method.javaClass == kOwnClass)
            return m_self.getJavaClass();
        PGRuntime* runtime = PGRuntime::existing();
        return runtime ? runtime->cachedClass(static_cast<PGRuntime::CachedClass>(m_method.javaClass)) : nullptr;
    }

    // Looked up once; a failed lookup is logged and tried again by the next call.
    jmethodID lookup(jclass cls)
    {
        jmethodID id = m_id ? m_id->load(std::memory_order_relaxed) : nullptr;
        if (id)
            return id;
        if (!cls)
            return nullptr;
        id = m_method.isStatic ? m_env->GetStaticMethodID(cls, m_method.name, m_method.signature)
                               : m_env->GetMethodID(cls, m_method.name, m_method.signature);
        if (check(m_method.lookupText) != 0 || !id)
            return nullptr;
        if (m_id)
            m_id->store(id, std::memory_order_relaxed);
        return id;
    }

    template <class J>
    void callJava(J& answer, jobject target, jmethodID id, const jvalue* values)
    {
        JNIEnv* env = m_env;
        const bool onClass = m_method.isStatic;
        jclass cls = static_cast<jclass>(target);
        if constexpr (std::is_same_v<J, Nothing>) {
            (void)answer;
            onClass ? env->CallStaticVoidMethodA(cls, id, values) : env->CallVoidMethodA(target, id, values);
        } else if constexpr (std::is_same_v<J, jint>) {
            answer = onClass ? env->CallStaticIntMethodA(cls, id, values) : env->CallIntMethodA(target, id, values);
        } else if constexpr (std::is_same_v<J, jboolean>) {
            answer = onClass ? env->CallStaticBooleanMethodA(cls, id, values)
                             : env->CallBooleanMethodA(target, id, values);
        } else if constexpr (std::is_same_v<J, jchar>) {
            answer = onClass ? env->CallStaticCharMethodA(cls, id, values) : env->CallCharMethodA(target, id, values);
        } else if constexpr (std::is_same_v<J, jlong>) {
            answer = onClass ? env->CallStaticLongMethodA(cls, id, values) : env->CallLongMethodA(target, id, values);
        } else if constexpr (std::is_same_v<J, jfloat>) {
            answer = onClass ? env->CallStaticFloatMethodA(cls, id, values) : env->CallFloatMethodA(target, id, values);
        } else {
            static_assert(std::is_same_v<J, jobject>, "no JNI call for this result type");
            answer = onClass ? env->CallStaticObjectMethodA(cls, id, values)
                             : env->CallObjectMethodA(target, id, values);
        }
    }

    template <class J, class... A>
    Outcome invoke(J& answer, A&&... args)
    {
        VornJVM* vm = host();
        m_env = vm ? vm->getJNIEnv() : nullptr;
        if (!m_env)
            return Outcome::NotCalled;
        const jclass staticClass = m_method.isStatic ? lookupClass() : nullptr;
        const jobject target = m_method.isStatic ? static_cast<jobject>(staticClass) : m_self.getJavaObject();
        if (!target)
            return Outcome::NotCalled;
        auto made = std::make_tuple(argument(std::forward<A>(args))...);
        const bool present = std::apply([](const auto&... a) { return (a.present() && ...); }, made);
        if (!present)
            return Outcome::NotCalled;
        const jmethodID id = lookup(m_method.isStatic ? staticClass : lookupClass());
        if (!id)
            return Outcome::NotCalled;
        if (!std::apply([this](auto&... a) { return (a.make(*this) && ...); }, made))
            return Outcome::NotCalled;
        constexpr std::size_t kCount = (std::size_t{0} + ... + decltype(argument(std::declval<A>()))::kValues);
        std::array<jvalue, kCount ? kCount : 1> values{};
        std::apply(
            [&values](const auto&... a) {
                jvalue* next = values.data();
                ((a.put(next), next += a.kValues), ...);
                (void)next;
            },
            made);
        callJava(answer, target, id, values.data());
        m_raised = check(m_method.callText);
        return m_raised != 0 ? Outcome::Raised : Outcome::Done;
    }

    Object& m_self;
    const Method& m_method;
    std::atomic<jmethodID>* m_id;
    std::tuple<T...> m_texts;
    JNIEnv* m_env = nullptr;
    int m_raised = 0;
};

} // namespace Java::jni
