#pragma once
// The JVM host: opens libjvm of the pinned JDK, creates the one JVM of the process, defines classes from a
// library's class table, registers natives, keeps the map from Java objects to their wrappers, converts
// text between the client's Windows-1252 and Java strings and logs Java exceptions.
#include <jni.h>

#include <cstdarg>

#include "vomos/VornJVMResource.h"

namespace Java {

class VornJVMObjectMap;

class VornJVM {
public:
    VornJVM();
    virtual ~VornJVM();
    VornJVM(const VornJVM&) = delete;
    VornJVM& operator=(const VornJVM&) = delete;

    // Adds a JVM option ("-Djava.awt.headless=true") for createJavaVM; ignored once the JVM runs.
    bool addOption(const char* option);
    // Opens libjvm ($JAVA_HOME/lib/server first, then the JDK found at build time) and creates the JVM on
    // the calling thread, which stays attached. 0 on success; the JVM cannot be made twice in a process.
    int createJavaVM();
    bool isRunning() const { return m_vm != nullptr; }

    // The JNI environment of the calling thread, or null when the thread is not attached.
    JNIEnv* getJNIEnv() const;
    // Attaches a thread that the program made (a daemon thread of the JVM) and answers its environment.
    JNIEnv* attachCurrentThread(const char* threadName);
    // Detaches a thread attached by attachCurrentThread; threads made by Java are left alone.
    void detachCurrentThread();

    // The process's host; the host that owns an environment (null: the process's host).
    static VornJVM* getVornJVM();
    static VornJVM* findVornJVM(JNIEnv* env);

    // The object map: putMap(object, wrapper) records, putMap(object, null) removes; getMap answers the
    // wrapper recorded for the same Java object whatever reference is presented, or null.
    void putMap(jobject object, void* wrapper);
    void* getMap(jobject object);

    // Registers every record of a table ended by a record whose name is null.
    bool registerNatives(jclass cls, const JNINativeMethod* table);
    // Defines the classes of a table in the system class loader, in rounds until a round defines nothing
    // (a class whose superclass is not there yet waits for the next). Answers the number left undefined.
    int findAndLoadResourceClass(const char* libraryName, const VORNJVMNativeResource* table);

    // Windows-1252 text to a new Java string (a local reference), or null.
    jstring newStringCharacters(JNIEnv* env, const char* text);
    jstring newStringCharacters(JNIEnv* env, const char* text, int length);
    // A Java string as nul-terminated Windows-1252 text, freed with freeStringCharacters; null for none.
    char* getStringCharacters(JNIEnv* env, jstring string);
    void freeStringCharacters(char* text);

    // The exception log: the line that names the failing step, then the exception itself, which is
    // cleared. logJavaException answers non-zero.
    void logArgs(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    void logf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int logJavaException(JNIEnv* env, jthrowable throwable);

private:
    bool openLibrary();
    bool cacheHelpers(JNIEnv* env);

    void* m_library = nullptr;
    JavaVM* m_vm = nullptr;
    char* m_options[16] = {};
    int m_optionCount = 0;
    VornJVMObjectMap* m_map = nullptr;
    jclass m_systemClass = nullptr;      // java/lang/System, for identityHashCode
    jmethodID m_identityHash = nullptr;
    jmethodID m_toString = nullptr;      // Object.toString
    jmethodID m_stackTrace = nullptr;    // Throwable.getStackTrace
    jmethodID m_cause = nullptr;         // Throwable.getCause
    jobject m_systemLoader = nullptr;
};

} // namespace Java
