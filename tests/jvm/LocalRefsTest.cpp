// A program thread attached to the JVM has no Java frame to pop, so a wrapper that leaves a local
// reference behind leaks it for the life of the thread. The sweep thread's JNI table is swapped for a copy
// that counts the references made and deleted there, so the count does not rest on the JVM's warnings.
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FakeProgram.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/VornJVM.h"
#include "vomos/XHeap.h"

namespace {

// --- a JNI table that counts local references ------------------------------------------------------
// Installed on one thread's environment only. References made inside a Java call (by natives it calls
// back) live in that call's frame and are not counted. The C++ interface reaches the variadic calls
// through their V forms, so the V and A forms are the ones counted.
const JNINativeInterface_* g_real = nullptr;
// Counted references made minus those deleted since the table was installed. Popping a local frame
// sets it back to its value at the push.
long g_live = 0;
// Goes up only, so a test can tell "all released" from "nothing was counted".
long g_made = 0;
// Above zero while a call into Java is running. Natives called back on this thread use the same
// table, and this is how their references are told apart.
int g_depth = 0;
// One saved g_live for each local frame pushed at depth zero, innermost last.
std::vector<long> g_frames;

// Being a scope object, it lowers the depth after a return expression has been evaluated, which
// the one-line forwarding calls below rely on. Nested calls simply stack: 0, 1, 2, then back.
struct Inside {
    Inside() { ++g_depth; }
    ~Inside() { --g_depth; }
};

// Passes the reference through unchanged. A null answer, such as a failed lookup, made no
// reference and is not counted.
template <typename T>
T counted(T ref)
{
    if (ref && g_depth == 0) {
        ++g_live;
        ++g_made;
    }
    return ref;
}

// The name is pasted both into the function's own name and into the member called on the real
// table, so it must be spelled exactly as in the JNI table.
#define VORN_COUNT_1(Ret, Name, T1) \
    Ret JNICALL count##Name(JNIEnv* env, T1 a1) { return counted(g_real->Name(env, a1)); }
#define VORN_COUNT_2(Ret, Name, T1, T2) \
    Ret JNICALL count##Name(JNIEnv* env, T1 a1, T2 a2) { return counted(g_real->Name(env, a1, a2)); }
#define VORN_COUNT_3(Ret, Name, T1, T2, T3) \
    Ret JNICALL count##Name(JNIEnv* env, T1 a1, T2 a2, T3 a3) { return counted(g_real->Name(env, a1, a2, a3)); }
// The inner block ends before the answer is counted. The reference handed back belongs to the
// caller's frame, so for an outermost call the depth must be 0 again by then; counting it inside
// the block would miss it.
#define VORN_COUNT_CALL(Ret, Name, T1, T2, Args) \
    Ret JNICALL count##Name(JNIEnv* env, T1 a1, T2 a2, Args a) \
    { \
        Ret r; \
        { \
            Inside inside; \
            r = g_real->Name(env, a1, a2, a); \
        } \
        return counted(r); \
    }
// The same order as above, for calls that also name the class whose method is to run.
#define VORN_COUNT_CALL_NV(Ret, Name, Args) \
    Ret JNICALL count##Name(JNIEnv* env, jobject o, jclass c, jmethodID m, Args a) \
    { \
        Ret r; \
        { \
            Inside inside; \
            r = g_real->Name(env, o, c, m, a); \
        } \
        return counted(r); \
    }
// Calls answering no reference only mark that what runs inside is not counted.
#define VORN_DEPTH_CALLS(Type, Ret) \
    Ret JNICALL countCall##Type##MethodV(JNIEnv* env, jobject o, jmethodID m, va_list a) \
    { Inside inside; return g_real->Call##Type##MethodV(env, o, m, a); } \
    Ret JNICALL countCall##Type##MethodA(JNIEnv* env, jobject o, jmethodID m, const jvalue* a) \
    { Inside inside; return g_real->Call##Type##MethodA(env, o, m, a); } \
    Ret JNICALL countCallStatic##Type##MethodV(JNIEnv* env, jclass c, jmethodID m, va_list a) \
    { Inside inside; return g_real->CallStatic##Type##MethodV(env, c, m, a); } \
    Ret JNICALL countCallStatic##Type##MethodA(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) \
    { Inside inside; return g_real->CallStatic##Type##MethodA(env, c, m, a); } \
    Ret JNICALL countCallNonvirtual##Type##MethodV(JNIEnv* env, jobject o, jclass c, jmethodID m, va_list a) \
    { Inside inside; return g_real->CallNonvirtual##Type##MethodV(env, o, c, m, a); } \
    Ret JNICALL countCallNonvirtual##Type##MethodA(JNIEnv* env, jobject o, jclass c, jmethodID m, const jvalue* a) \
    { Inside inside; return g_real->CallNonvirtual##Type##MethodA(env, o, c, m, a); }

// A JNI function that answers a local reference and is left out here keeps its real entry, so its
// references would go uncounted while their deletion still lowers the count.
VORN_COUNT_1(jclass, FindClass, const char*)
VORN_COUNT_1(jclass, GetSuperclass, jclass)
VORN_COUNT_1(jclass, GetObjectClass, jobject)
VORN_COUNT_1(jobject, NewLocalRef, jobject)
VORN_COUNT_1(jobject, AllocObject, jclass)
VORN_COUNT_1(jstring, NewStringUTF, const char*)
VORN_COUNT_2(jstring, NewString, const jchar*, jsize)
VORN_COUNT_2(jobject, GetObjectField, jobject, jfieldID)
VORN_COUNT_2(jobject, GetStaticObjectField, jclass, jfieldID)
VORN_COUNT_2(jobject, GetObjectArrayElement, jobjectArray, jsize)
VORN_COUNT_2(jobject, NewDirectByteBuffer, void*, jlong)
VORN_COUNT_3(jobjectArray, NewObjectArray, jsize, jclass, jobject)
VORN_COUNT_3(jobject, ToReflectedMethod, jclass, jmethodID, jboolean)
VORN_COUNT_3(jobject, ToReflectedField, jclass, jfieldID, jboolean)
VORN_COUNT_1(jbooleanArray, NewBooleanArray, jsize)
VORN_COUNT_1(jbyteArray, NewByteArray, jsize)
VORN_COUNT_1(jcharArray, NewCharArray, jsize)
VORN_COUNT_1(jshortArray, NewShortArray, jsize)
VORN_COUNT_1(jintArray, NewIntArray, jsize)
VORN_COUNT_1(jlongArray, NewLongArray, jsize)
VORN_COUNT_1(jfloatArray, NewFloatArray, jsize)
VORN_COUNT_1(jdoubleArray, NewDoubleArray, jsize)
VORN_COUNT_CALL(jobject, NewObjectV, jclass, jmethodID, va_list)
VORN_COUNT_CALL(jobject, NewObjectA, jclass, jmethodID, const jvalue*)
VORN_COUNT_CALL(jobject, CallObjectMethodV, jobject, jmethodID, va_list)
VORN_COUNT_CALL(jobject, CallObjectMethodA, jobject, jmethodID, const jvalue*)
VORN_COUNT_CALL(jobject, CallStaticObjectMethodV, jclass, jmethodID, va_list)
VORN_COUNT_CALL(jobject, CallStaticObjectMethodA, jclass, jmethodID, const jvalue*)
VORN_COUNT_CALL_NV(jobject, CallNonvirtualObjectMethodV, va_list)
VORN_COUNT_CALL_NV(jobject, CallNonvirtualObjectMethodA, const jvalue*)
VORN_DEPTH_CALLS(Void, void)
VORN_DEPTH_CALLS(Boolean, jboolean)
VORN_DEPTH_CALLS(Byte, jbyte)
VORN_DEPTH_CALLS(Char, jchar)
VORN_DEPTH_CALLS(Short, jshort)
VORN_DEPTH_CALLS(Int, jint)
VORN_DEPTH_CALLS(Long, jlong)
VORN_DEPTH_CALLS(Float, jfloat)
VORN_DEPTH_CALLS(Double, jdouble)

jthrowable JNICALL countExceptionOccurred(JNIEnv* env)
{
    // Asking for the pending exception makes a new local reference each time, so code that handles
    // a Java exception has one more to delete.
    return counted(g_real->ExceptionOccurred(env));
}

void JNICALL countDeleteLocalRef(JNIEnv* env, jobject ref)
{
    // Deleting null does nothing in JNI, and deletions inside a Java call belong to references
    // that were not counted either. Taking those off would push the count below the truth.
    if (ref && g_depth == 0)
        --g_live;
    g_real->DeleteLocalRef(env, ref);
}

// A frame's references go with it; the one it hands back is made in the frame around.
jint JNICALL countPushLocalFrame(JNIEnv* env, jint capacity)
{
    // A non-zero answer means no frame was made, so nothing is saved that a later pop would take
    // for its own.
    const jint result = g_real->PushLocalFrame(env, capacity);
    if (result == 0 && g_depth == 0)
        g_frames.push_back(g_live);
    return result;
}

jobject JNICALL countPopLocalFrame(JNIEnv* env, jobject result)
{
    // With 3 live at the push and 2 made inside, the count stands at 5. The pop puts it back to 3,
    // or to 4 when a non-null result is carried out.
    jobject kept = g_real->PopLocalFrame(env, result);
    if (g_depth == 0 && !g_frames.empty()) {
        g_live = g_frames.back();
        g_frames.pop_back();
        // The carried-out reference is new in the outer frame, so it also adds one to g_made.
        counted(kept);
    }
    return kept;
}

// Relies on a local variable called table at the place of use.
#define VORN_USE(Name) table.Name = count##Name;
#define VORN_USE_CALLS(Type) \
    VORN_USE(Call##Type##MethodV) VORN_USE(Call##Type##MethodA) VORN_USE(CallStatic##Type##MethodV) \
    VORN_USE(CallStatic##Type##MethodA) VORN_USE(CallNonvirtual##Type##MethodV) VORN_USE(CallNonvirtual##Type##MethodA)

// Swaps the thread's table for the counting copy while it lives.
class CountingTable {
public:
    // The counters are plain globals without a lock, so only one of these may be alive at a time,
    // and on the thread that owns env. They are reset before the table goes in, so each run starts
    // from zero.
    explicit CountingTable(JNIEnv* env) : m_env(env)
    {
        g_real = env->functions;
        g_live = 0;
        g_made = 0;
        g_depth = 0;
        g_frames.clear();
        // Static because the counting functions carry no state of their own and the environment
        // holds a bare pointer to this table. It is filled again on each construction.
        static JNINativeInterface_ table;
        // Starting from a full copy leaves the entries not replaced below going straight to the
        // JVM.
        table = *g_real;
        VORN_USE(FindClass) VORN_USE(GetSuperclass) VORN_USE(GetObjectClass) VORN_USE(NewLocalRef)
        VORN_USE(AllocObject) VORN_USE(NewStringUTF) VORN_USE(NewString) VORN_USE(GetObjectField)
        VORN_USE(GetStaticObjectField) VORN_USE(GetObjectArrayElement) VORN_USE(NewDirectByteBuffer)
        VORN_USE(NewObjectArray) VORN_USE(ToReflectedMethod) VORN_USE(ToReflectedField)
        VORN_USE(NewBooleanArray) VORN_USE(NewByteArray) VORN_USE(NewCharArray) VORN_USE(NewShortArray)
        VORN_USE(NewIntArray) VORN_USE(NewLongArray) VORN_USE(NewFloatArray) VORN_USE(NewDoubleArray)
        VORN_USE(NewObjectV) VORN_USE(NewObjectA) VORN_USE(ExceptionOccurred) VORN_USE(DeleteLocalRef)
        VORN_USE(PushLocalFrame) VORN_USE(PopLocalFrame)
        VORN_USE_CALLS(Object) VORN_USE_CALLS(Void) VORN_USE_CALLS(Boolean) VORN_USE_CALLS(Byte)
        VORN_USE_CALLS(Char) VORN_USE_CALLS(Short) VORN_USE_CALLS(Int) VORN_USE_CALLS(Long)
        VORN_USE_CALLS(Float) VORN_USE_CALLS(Double)
        env->functions = &table;
    }
    // Must run on the same thread while it is still attached, since env is not valid after the
    // detach.
    ~CountingTable() { m_env->functions = g_real; }
    long live() const { return g_live; }
    long made() const { return g_made; }

private:
    JNIEnv* m_env;
};

// live starts at -1, so a run that never got an environment fails a comparison with zero instead
// of looking like one that left nothing behind.
struct Sweep {
    long live = -1;       // references left behind on the thread
    long made = 0;        // references made there at all
    std::string output;   // what the JVM's own checks printed
};

// Runs work on a newly attached thread with its references counted and standard output going to a file.
Sweep sweepOnAttachedThread(const std::function<void(JNIEnv*)>& work)
{
    Sweep sweep;
    // A writable array, because mkstemp puts the chosen name in place of the Xs; the same name is
    // used below to read and to remove the file.
    char path[] = "/tmp/vorn-localrefs-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) {
        sweep.output = "mkstemp failed";
        return sweep;
    }
    // Text already buffered must go to the real output before the descriptor changes, or it would
    // land in the file.
    std::fflush(stdout);
    // The redirection is done on descriptor 1 rather than on a C++ stream, so that what the JVM
    // writes is caught too. The duplicate keeps the original output for putting it back.
    const int saved = dup(1);
    dup2(file, 1);
    // A fresh thread starts with no references of its own, and nothing returns to Java to free
    // what the work leaves. Joining at once makes the captured locals valid throughout and the
    // results complete before they are read.
    std::thread([&] {
        Java::VornJVM* host = Java::VornJVM::getVornJVM();
        JNIEnv* env = host->attachCurrentThread("local references");
        if (env) {
            // The numbers are read while the table is still installed. The end of this block puts
            // the real table back before the thread detaches.
            CountingTable counting(env);
            work(env);
            sweep.live = counting.live();
            sweep.made = counting.made();
        }
        host->detachCurrentThread();
    }).join();
    // Flushed while descriptor 1 is still the file, so the last of the buffered text ends up
    // there.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(file);
    // Opened anew by name, because the descriptor used for writing stands at the end of the text.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    unlink(path);
    sweep.output = text.str();
    return sweep;
}

// One application serves both tests. It is started on the main test thread, so its own start-up
// does not enter the counts.
class LocalReferences : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CApplication("local references");
        ASSERT_TRUE(s_app->start(JvmEnvironment::runtime()));
    }
    static void TearDownTestSuite() { s_app->stop(); }
    static CApplication* s_app;
};

CApplication* LocalReferences::s_app = nullptr;

// Checks the counter itself first: without proof that it can see a leak, a zero in the next test
// would mean little.
TEST_F(LocalReferences, TheCountSeesALeakAndItsRelease)
{
    const Sweep leak = sweepOnAttachedThread([](JNIEnv* env) {
        for (int i = 0; i < 40; ++i)
            env->NewStringUTF("left behind");
    });
    EXPECT_EQ(leak.live, 40);
    // The count goes 1 for the class, 2 and 3 for the two strings, then 2 and 1 after the
    // deletions. The frame saves 1, the string inside makes it 2, and the pop brings it back to 1,
    // which is kept.
    const Sweep released = sweepOnAttachedThread([](JNIEnv* env) {
        jclass cls = env->FindClass("java/lang/String");
        const jmethodID valueOf = env->GetStaticMethodID(cls, "valueOf", "(I)Ljava/lang/String;");
        jobject text = env->CallStaticObjectMethod(cls, valueOf, 7);
        jobject kept = env->CallStaticObjectMethod(cls, valueOf, 8);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        env->PushLocalFrame(4);
        env->NewStringUTF("goes with the frame");
        env->PopLocalFrame(nullptr);
        (void)kept;
    });
    EXPECT_EQ(released.live, 1) << "one call's answer was kept on purpose";
}

// Runs a broad set of wrapper calls again and again on one attached thread and expects not a
// single reference to remain.
TEST_F(LocalReferences, WrappersLeaveNoneBehindOnAThreadWithoutAJavaFrame)
{
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    Java::PGApplication* app = s_app->wrapper();
    // The work leaves its JNIEnv unnamed, as it makes no JNI calls of its own: what is counted
    // comes from the wrappers.
    const Sweep sweep = sweepOnAttachedThread([&](JNIEnv*) {
        Java::PGDraw* kit = app->getDrawKit();
        Java::PGWindow* form = app->createForm("refs", 0, 0, Rect{0, 0, 80, 60}, 0xFFFFFF, true);
        Java::PGWindow* child = app->createControlClippingCanvas(0x10000000, Rect{1, 1, 20, 20}, form);
        // Repetition makes a small leak plain: one reference lost per round shows as 40, well past
        // the 16 that JNI promises room for by default.
        for (int i = 0; i < 40; ++i) {
            Rect r{};
            form->getBounds(r);
            form->setTitle("title");
            child->setBounds(2, 2, 10, 10);
            Java::Graphics2D* g = form->getGraphics2D();
            kit->drawString(g, "text", Rect{0, 0, 50, 20}, 0);
            kit->setFont(g, "Dialog", 10.0f, false, false, false, false);
            kit->pdrawFilledRectangle(g, Rect{0, 0, 10, 10});
            const Java::Point points[] = {{0, 0}, {5, 5}, {0, 5}};
            kit->pdrawPolygon(g, points, 3);
            Java::Shape* clip = g->getClip();
            // A null clip is allowed for here; r then still holds the form's bounds for the region
            // made next.
            if (clip)
                clip->getBounds(r);
            Java::Shape* region = kit->rcreateRectangleRegion(r);
            Java::Shape* both = kit->rORRegions(region, clip);
            kit->rgetBoundingRect(both, r);
            // The clone is first given up through the kit and then deleted as a C++ object, two
            // separate steps.
            Java::Graphics2D* clone = kit->mgetClonedBuffer(g, true, 10, 10);
            kit->mdestroyBuffer(clone);
            // The wrapper objects made in this round are deleted on this thread, inside the
            // measured work, so anything their destructors do with local references is counted as
            // well.
            delete clone;
            delete both;
            delete region;
            delete clip;
            delete g;
            runtime->getMonitorBounds(0, r);
            runtime->getSystemColor(5);
            char* menu = runtime->getSystemMenu(1, nullptr);
            // These strings go back to the private heap they are freed from here, not to delete or
            // the C library's free.
            vosPrivateHeap().free(menu);
            char* fonts = app->getAllFonts();
            vosPrivateHeap().free(fonts);
            app->copyStringToClipboard("clip");
            char* clip2 = app->copyStringFromClipboard();
            vosPrivateHeap().free(clip2);
            app->postInternalEvent(3001, 0, i, 0);
            child->reparent(child);  // throws in Java: the exception's reference goes too
        }
        // The window is disposed of while its wrapper still exists; the two C++ objects go
        // afterwards. The kit is not deleted, as the application keeps it.
        form->dispose();
        delete child;
        delete form;
    });
    // The wrappers' calls went through the counting table, and what they made they released.
    EXPECT_GT(sweep.made, 1000);
    // Must be exactly zero: a positive number is a leak, and -1 means that the thread never got an
    // environment.
    EXPECT_EQ(sweep.live, 0) << "local references left behind on the attached thread";
    // A second, independent check: the JVM's own messages, caught from standard output, must
    // mention neither an excess of local references nor a fatal JNI error. The whole text is shown
    // on failure.
    EXPECT_EQ(sweep.output.find("JNI local refs"), std::string::npos) << sweep.output;
    EXPECT_EQ(sweep.output.find("FATAL ERROR"), std::string::npos) << sweep.output;
}

} // namespace
