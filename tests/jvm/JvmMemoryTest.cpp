// The JVM's heap bound: read from the settings, and in force in the JVM the host made.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "vomos/Directories.h"
#include "vomos/JvmMemorySettings.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"

namespace {

// Two tests cover the heap bound from both ends. The first rewrites a scratch ini file for each
// table row and compares what javaMaxHeapSetting() answers with the expected byte count, so the
// setting must be read afresh on each call. The second asks the running JVM through JNI for
// Runtime.maxMemory().
TEST(JvmMemory, HeapBoundFromTheSettings)
{
    std::string dir = vosGetTempPath() + "jvm-memory-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string ini = dir + "/vorn.ini";
    // The variable must be set before the first read and stays set for the whole loop; only the
    // file's content changes.
    setenv("VORN_INI", ini.c_str(), 1);
    const struct {
        const char* line;
        uint64_t bound;
    } cases[] = {
        {"", Java::kDefaultJavaMaxHeap},
        {"JavaMaxHeap=384M", 384ull << 20},
        {"javamaxheap = 2G", 2ull << 30},
        {"JavaMaxHeap=lots", Java::kDefaultJavaMaxHeap},
        // Too small for a JVM that shows forms: the default, not a JVM that cannot start.
        {"JavaMaxHeap=1M", Java::kDefaultJavaMaxHeap},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the line is on disk before
        // the setting is read below.
        std::ofstream(ini, std::ios::trunc) << "[VornClient]\n" << c.line << "\n";
        EXPECT_EQ(Java::javaMaxHeapSetting(), c.bound) << c.line;
    }
    unsetenv("VORN_INI");
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

TEST(JvmMemory, TheJvmRunsWithTheBound)
{
    JNIEnv* env = Java::VornJVM::getVornJVM()->getJNIEnv();
    ASSERT_NE(env, nullptr);
    Java::LocalRef<jclass> runtimeClass(env, env->FindClass("java/lang/Runtime"));
    ASSERT_TRUE(runtimeClass);
    const jmethodID get = env->GetStaticMethodID(runtimeClass.get(), "getRuntime", "()Ljava/lang/Runtime;");
    const jmethodID maxMemory = env->GetMethodID(runtimeClass.get(), "maxMemory", "()J");
    ASSERT_TRUE(get && maxMemory);
    Java::LocalRef<jobject> runtime(env, env->CallStaticObjectMethod(runtimeClass.get(), get));
    ASSERT_TRUE(runtime);
    const auto bound = static_cast<uint64_t>(env->CallLongMethod(runtime.get(), maxMemory));
    EXPECT_LE(bound, Java::kDefaultJavaMaxHeap);
    // maxMemory() may report somewhat less than the configured maximum, depending on the
    // collector, so nine tenths of the bound is enough.
    EXPECT_GE(bound, Java::kDefaultJavaMaxHeap / 10 * 9);
}

} // namespace
