/*
 * Loads libjvm at run time, creates the process's one JVM and gives native code its way into it.
 * Options are collected first; createJavaVM() then builds the argument list, starts the JVM and
 * has cacheHelpers() fetch the loader, class and method IDs that class definition, the object map
 * and exception logging rely on. Later calls ask getJNIEnv() for the calling thread's environment,
 * and get null on a thread that is not attached. g_host leads the thread hooks and static lookups
 * to the host, while g_processVM keeps the JVM on record even after that host is gone.
 */
#include "vomos/VornJVM.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "VornJVMObjectMap.h"
#include "vomos/CodePage.h"
#include "vomos/JvmMemorySettings.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "vomos/VornJVMRefs.h"
#include "vomos/XHeap.h"

namespace Java {

namespace {

// The first host constructed while none is registered; getVornJVM() and the thread hooks see no
// other.
std::atomic<VornJVM*> g_host{nullptr};
// JNI creates one JVM per process, whichever host asked for it.
std::atomic<JavaVM*> g_processVM{nullptr};

using CreateJavaVMProc = jint (*)(JavaVM**, void**, void*);

// Threads that this host attached, so that detaching leaves Java's own threads alone.
thread_local bool t_attachedHere = false;

// Runs as a hook on the new thread itself, because attaching concerns the calling thread. Without
// a registered host the thread simply goes on without Java.
void attachMadeThread(const char* name)
{
    if (VornJVM* host = VornJVM::getVornJVM())
        host->attachCurrentThread(name);
}

void detachMadeThread()
{
    if (VornJVM* host = VornJVM::getVornJVM())
        host->detachCurrentThread();
}

constexpr int kMaxOptions = 16;
constexpr int kStackFramesLogged = 8;

// The build's class-data archive of the desktop classes, next to the program: the option that names it,
// or empty when there is none. An archive the JVM cannot use (another JDK's) it leaves aside.
std::string classDataArchiveOption()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink() writes no nul and answers the number of bytes, so the string below is built from
    // that length.
    if (length <= 0)
        return {};
    std::string archive(path, static_cast<std::size_t>(length));
    // The slash is kept: "/opt/app/prog" gives "/opt/app/vornpg.jsa".
    archive = archive.substr(0, archive.rfind('/') + 1) + "vornpg.jsa";
    if (access(archive.c_str(), R_OK) != 0)
        return {};
    return "-XX:SharedArchiveFile=" + archive;
}

} // namespace

VornJVM::VornJVM()
{
    // The exchange succeeds only while no host is registered, so a second host does not displace
    // the first.
    VornJVM* expected = nullptr;
    g_host.compare_exchange_strong(expected, this);
}

VornJVM::~VornJVM()
{
    // Null before the JVM exists and on a thread that is not attached. The map accepts that, but
    // the global references can be deleted only through an environment.
    JNIEnv* env = getJNIEnv();
    if (m_map) {
        m_map->clear(env);
        delete m_map;
        m_map = nullptr;
    }
    if (env) {
        if (m_systemClass)
            env->DeleteGlobalRef(m_systemClass);
        if (m_systemLoader)
            env->DeleteGlobalRef(m_systemLoader);
    }
    // The JVM itself stays: JNI cannot make a second one in this process, and destroying it would wait
    // for AWT's threads.
    for (int i = 0; i < m_optionCount; ++i)
        std::free(m_options[i]);
    // Unregisters only itself: a host that never got into g_host leaves the registered one in
    // place.
    VornJVM* self = this;
    g_host.compare_exchange_strong(self, nullptr);
}

// Keeps its own copy of the text, which the destructor frees. Answers false for null, once the JVM
// exists (its options are fixed at creation), after sixteen options, or when the copy cannot be
// made.
bool VornJVM::addOption(const char* option)
{
    if (!option || m_vm || m_optionCount >= kMaxOptions)
        return false;
    m_options[m_optionCount] = strdup(option);
    if (!m_options[m_optionCount])
        return false;
    ++m_optionCount;
    return true;
}

bool VornJVM::openLibrary()
{
    std::string candidates[2];
    const char* javaHome = std::getenv("JAVA_HOME");
    if (javaHome && *javaHome)
        candidates[0] = std::string(javaHome) + "/lib/server/libjvm.so";
    candidates[1] = std::string(VORN_BUILD_JDK_HOME) + "/lib/server/libjvm.so";
    // JAVA_HOME goes before the JDK of the build; an unset or empty variable leaves the first
    // candidate empty, and it is skipped. RTLD_GLOBAL lets libraries loaded later resolve symbols
    // against libjvm.
    for (const std::string& path : candidates) {
        if (path.empty())
            continue;
        m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (m_library) {
            vomInfo("VornJVM: loaded %s", path.c_str());
            return true;
        }
        vomInfo("VornJVM: cannot load %s: %s", path.c_str(), dlerror());
    }
    vomLog("VornJVM: no libjvm.so found");
    return false;
}

// Answers 0 when this host has a JVM already or has just made one, and otherwise the step that
// failed: 1 another host made the process's JVM, 2 no library, 3 no entry point, 4 creation
// refused, 5 helpers not found. As g_processVM is never cleared, a host made after the first one
// is gone also gets 1.
int VornJVM::createJavaVM()
{
    if (m_vm)
        return 0;
    if (g_processVM.load()) {
        vomLog("VornJVM::createJavaVM(): the process already has a JVM");
        return 1;
    }
    if (!openLibrary())
        return 2;
    auto create = reinterpret_cast<CreateJavaVMProc>(dlsym(m_library, "JNI_CreateJavaVM"));
    if (!create) {
        vomLog("VornJVM::createJavaVM(): libjvm has no JNI_CreateJavaVM");
        return 3;
    }

    // -Xrs leaves SIGINT, SIGTERM, SIGHUP and SIGQUIT to the program's own service shell.
    // -XX:-UsePerfData: no statistics file under /tmp/hsperfdata_<user>, which the process would
    // leave behind, as it never destroys the VM.
    // The heap's bound and collector come first, so that an option added by the program overrides them.
    const std::vector<std::string> memory = jvmMemoryOptions(javaMaxHeapSetting());
    // Room for the memory options, the sixteen of addOption() and the four that may be added here:
    // -Xrs, -XX:-UsePerfData, the archive and the headless switch. A further fixed option needs a
    // larger number.
    std::vector<JavaVMOption> options(memory.size() + kMaxOptions + 4);
    int count = 0;
    options[count++].optionString = const_cast<char*>("-Xrs");
    options[count++].optionString = const_cast<char*>("-XX:-UsePerfData");
    // This string and the memory options must outlive the create() call, since the option array
    // only points into them.
    const std::string archive = classDataArchiveOption();
    if (!archive.empty())
        options[count++].optionString = const_cast<char*>(archive.c_str());
    for (const std::string& option : memory)
        options[count++].optionString = const_cast<char*>(option.c_str());
    const char* display = std::getenv("DISPLAY");
    bool headlessGiven = false;
    for (int i = 0; i < m_optionCount; ++i) {
        // Compares the 20 characters up to and including the equals sign, so a given "false"
        // counts as a choice too and is not overridden below.
        if (std::strncmp(m_options[i], "-Djava.awt.headless=", 20) == 0)
            headlessGiven = true;
        options[count++].optionString = m_options[i];
    }
    // Without a display AWT could not make a single window; it then runs headless.
    if (!headlessGiven && (!display || !*display))
        options[count++].optionString = const_cast<char*>("-Djava.awt.headless=true");

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = count;
    args.options = options.data();
    // An option the JVM does not know makes creation fail, with answer 4, instead of being dropped
    // silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // The JVM attaches the creating thread itself. t_attachedHere stays false there, so
    // detachCurrentThread() will not detach it.
    const jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK || !vm || !env) {
        vomLog("VornJVM::createJavaVM(): JNI_CreateJavaVM answered %d", static_cast<int>(rc));
        return 4;
    }
    m_vm = vm;
    g_processVM.store(vm);
    if (!cacheHelpers(env)) {
        vomLog("VornJVM::createJavaVM(): the JVM lacks java.lang classes it must have");
        return 5;
    }
    // Threads the OS library makes from now on can reach Java (the read thread posts internal events).
    ThreadManager::setThreadHooks(attachMadeThread, detachMadeThread);
    vomInfo("VornJVM: JVM created");
    return 0;
}

// Looks up what later calls need, once. Method IDs stay valid while their class is loaded, so only
// the System class, on which a static method is called, and the loader are kept as global
// references. A failed lookup leaves no exception pending.
bool VornJVM::cacheHelpers(JNIEnv* env)
{
    LocalRef<jclass> system(env, env->FindClass("java/lang/System"));
    LocalRef<jclass> object(env, env->FindClass("java/lang/Object"));
    LocalRef<jclass> throwable(env, env->FindClass("java/lang/Throwable"));
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (env->ExceptionCheck() || !system || !object || !throwable || !loaderClass) {
        env->ExceptionClear();
        return false;
    }
    m_identityHash = env->GetStaticMethodID(system.get(), "identityHashCode", "(Ljava/lang/Object;)I");
    m_toString = env->GetMethodID(object.get(), "toString", "()Ljava/lang/String;");
    m_stackTrace = env->GetMethodID(throwable.get(), "getStackTrace", "()[Ljava/lang/StackTraceElement;");
    m_cause = env->GetMethodID(throwable.get(), "getCause", "()Ljava/lang/Throwable;");
    const jmethodID getLoader =
        env->GetStaticMethodID(loaderClass.get(), "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    if (env->ExceptionCheck() || !m_identityHash || !m_toString || !m_stackTrace || !m_cause || !getLoader) {
        env->ExceptionClear();
        return false;
    }
    LocalRef<jobject> loader(env, env->CallStaticObjectMethod(loaderClass.get(), getLoader));
    if (env->ExceptionCheck() || !loader) {
        env->ExceptionClear();
        return false;
    }
    // The local references end with this scope and belong to this thread; the global ones serve
    // all threads.
    m_systemLoader = env->NewGlobalRef(loader.get());
    m_systemClass = static_cast<jclass>(env->NewGlobalRef(system.get()));
    if (!m_systemLoader || !m_systemClass)
        return false;
    // The map borrows m_systemClass for its calls, so the destructor deletes the map before that
    // reference.
    m_map = new (std::nothrow) VornJVMObjectMap(m_systemClass, m_identityHash);
    return m_map != nullptr;
}

// GetEnv() only asks and never attaches. The answer belongs to the calling thread and must not be
// handed to another.
JNIEnv* VornJVM::getJNIEnv() const
{
    if (!m_vm)
        return nullptr;
    JNIEnv* env = nullptr;
    if (m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) != JNI_OK)
        return nullptr;
    return env;
}

// A thread that already has an environment gets it back unmarked, so Java's own threads are not
// detached later. As a daemon, an attached thread does not hold up the end of the JVM.
JNIEnv* VornJVM::attachCurrentThread(const char* threadName)
{
    if (!m_vm)
        return nullptr;
    if (JNIEnv* env = getJNIEnv())
        return env;
    JavaVMAttachArgs args{};
    args.version = JNI_VERSION_10;
    args.name = const_cast<char*>(threadName);
    args.group = nullptr;
    JNIEnv* env = nullptr;
    if (m_vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        vomLog("VornJVM::attachCurrentThread(%s) failed", threadName ? threadName : "");
        return nullptr;
    }
    t_attachedHere = true;
    return env;
}

// No count is kept: one call undoes any number of attachCurrentThread() calls on this thread.
void VornJVM::detachCurrentThread()
{
    if (!m_vm || !t_attachedHere)
        return;
    m_vm->DetachCurrentThread();
    t_attachedHere = false;
}

VornJVM* VornJVM::getVornJVM()
{
    return g_host.load();
}

// A null env gets the registered host as it is, possibly null. Otherwise the host is answered only
// if env belongs to its JVM.
VornJVM* VornJVM::findVornJVM(JNIEnv* env)
{
    VornJVM* host = g_host.load();
    if (!env || !host)
        return host;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK || vm != host->m_vm)
        return nullptr;
    return host;
}

// A null wrapper removes the object's entry. That also works on a thread without an environment,
// whereas adding there does nothing.
void VornJVM::putMap(jobject object, void* wrapper)
{
    if (m_map)
        m_map->put(getJNIEnv(), object, wrapper);
}

void* VornJVM::getMap(jobject object)
{
    return m_map ? m_map->get(getJNIEnv(), object) : nullptr;
}

bool VornJVM::registerNatives(jclass cls, const JNINativeMethod* table)
{
    JNIEnv* env = getJNIEnv();
    if (!env || !cls || !table)
        return false;
    // JNI wants a count, but the table ends with a record whose name is null.
    jint count = 0;
    while (table[count].name)
        ++count;
    if (env->RegisterNatives(cls, table, count) != JNI_OK || env->ExceptionCheck()) {
        logf("VornJVM::registerNatives(): RegisterNatives() of %d natives caused an exception",
             static_cast<int>(count));
        logJavaException(env, env->ExceptionOccurred());
        return false;
    }
    return true;
}

// Answers how many classes are left undefined: 0 is success, -1 means no environment or no table.
// The table may be in any order, since rounds repeat until one defines nothing new. With B before
// its superclass A, round one defines A and round two B, while a class whose superclass is nowhere
// to be found ends the loop.
int VornJVM::findAndLoadResourceClass(const char* libraryName, const VORNJVMNativeResource* table)
{
    JNIEnv* env = getJNIEnv();
    if (!env || !table)
        return -1;
    int total = 0;
    while (table[total].className)
        ++total;
    // The extra byte keeps an empty table from asking for a block of size zero, for which null
    // could be a valid answer.
    bool* defined = static_cast<bool*>(vosDefaultHeap().allocZeroed(static_cast<std::size_t>(total) + 1));
    if (!defined)
        return total;
    int left = total;
    bool progress = true;
    while (left > 0 && progress) {
        progress = false;
        for (int i = 0; i < total; ++i) {
            if (defined[i])
                continue;
            const VORNJVMNativeResource& res = table[i];
            jclass cls = env->DefineClass(res.className, m_systemLoader, reinterpret_cast<const jbyte*>(res.bytes),
                                          static_cast<jsize>(res.length));
            if (env->ExceptionCheck()) {
                // Its superclass or an interface is not defined yet: the next round tries again.
                env->ExceptionClear();
                continue;
            }
            // Otherwise a long table would pile up one local reference for each class until
            // control returns to Java.
            if (cls)
                env->DeleteLocalRef(cls);
            defined[i] = true;
            --left;
            progress = true;
        }
    }
    for (int i = 0; i < total; ++i) {
        if (!defined[i])
            vomLog("VornJVM::findAndLoadResourceClass(%s): class %s could not be defined",
                   libraryName ? libraryName : "", table[i].className);
    }
    vosDefaultHeap().free(defined);
    vomInfo("VornJVM: %d of %d classes of %s defined", total - left, total, libraryName ? libraryName : "");
    return left;
}

jstring VornJVM::newStringCharacters(JNIEnv* env, const char* text)
{
    if (!text)
        return nullptr;
    return newStringCharacters(env, text, static_cast<int>(std::strlen(text)));
}

// Each CP1252 byte becomes exactly one UTF-16 unit, so the length carries over and nuls inside the
// text are kept. Up to 256 characters are converted on the stack. The result is a local reference
// that the caller owns.
jstring VornJVM::newStringCharacters(JNIEnv* env, const char* text, int length)
{
    if (!env || !text || length < 0)
        return nullptr;
    jchar small[256] = {};
    jchar* chars = small;
    if (length > static_cast<int>(sizeof small / sizeof small[0])) {
        chars = static_cast<jchar*>(vosDefaultHeap().alloc(static_cast<std::size_t>(length) * sizeof(jchar)));
        if (!chars)
            return nullptr;
    }
    for (int i = 0; i < length; ++i)
        chars[i] = static_cast<jchar>(cp1252ToUnicode(static_cast<uint8_t>(text[i])));
    jstring string = env->NewString(chars, length);
    if (chars != small)
        vosDefaultHeap().free(chars);
    return string;
}

// Answers nul-terminated CP1252 text to be freed with freeStringCharacters(), or null. Each unit
// yields at most one byte, so length + 1 always suffices: "A" followed by U+1F600 has three units
// and gives two bytes.
char* VornJVM::getStringCharacters(JNIEnv* env, jstring string)
{
    if (!env || !string)
        return nullptr;
    // Asked beforehand, because no other JNI call may be made while the characters are held.
    const jsize length = env->GetStringLength(string);
    const jchar* chars = env->GetStringCritical(string, nullptr);
    if (!chars)
        return nullptr;
    char* text = static_cast<char*>(vosDefaultHeap().alloc(static_cast<std::size_t>(length) + 1));
    if (text) {
        jsize out = 0;
        for (jsize i = 0; i < length; ++i) {
            const jchar c = chars[i];
            // A surrogate pair is one character outside the code page.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF)
                ++i;
            // Surrogates, paired or alone, go in as 0xFFFD, which the code page lacks, and so come
            // out as CP1252_UNMAPPABLE.
            text[out++] = static_cast<char>(cp1252FromUnicode(c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c));
        }
        text[out] = '\0';
    }
    env->ReleaseStringCritical(string, chars);
    return text;
}

void VornJVM::freeStringCharacters(char* text)
{
    if (text)
        vosDefaultHeap().free(text);
}

void VornJVM::logArgs(const char* format, va_list args)
{
    vomOsLog().write(VomLogLevel::Log, format, args);
}

void VornJVM::logf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logArgs(format, args);
    va_end(args);
}

// Takes a throwable the caller has already fetched, logs its text and up to eight stack frames,
// and always answers 1. The pending exception is cleared first, because Java methods must not be
// called while one is pending. Exceptions thrown by the logging calls are dropped as well.
int VornJVM::logJavaException(JNIEnv* env, jthrowable throwable)
{
    if (!env)
        return 1;
    env->ExceptionClear();
    if (!throwable || !m_toString) {
        vomLog("Java exception (no details)");
        return 1;
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(throwable, m_toString)));
    if (env->ExceptionCheck())
        env->ExceptionClear();
    char* message = getStringCharacters(env, text.get());
    vomLog("Java exception: %s", message ? message : "(no text)");
    freeStringCharacters(message);

    LocalRef<jobjectArray> frames(env, static_cast<jobjectArray>(env->CallObjectMethod(throwable, m_stackTrace)));
    if (env->ExceptionCheck())
        env->ExceptionClear();
    const jsize count = frames ? env->GetArrayLength(frames.get()) : 0;
    for (jsize i = 0; i < count && i < kStackFramesLogged; ++i) {
        // Both references are deleted at the end of each round, so they do not add up over the
        // frames.
        LocalRef<jobject> frame(env, env->GetObjectArrayElement(frames.get(), i));
        LocalRef<jstring> line(env, frame ? static_cast<jstring>(env->CallObjectMethod(frame.get(), m_toString)) : nullptr);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            break;
        }
        char* where = getStringCharacters(env, line.get());
        vomLog("    at %s", where ? where : "?");
        freeStringCharacters(where);
    }
    return 1;
}

} // namespace Java
