/*
 * Starts one Java runtime and one application for the whole test binary and gives each font test a
 * clean state on top of them. A global test environment sets both up before the first test, and
 * the fixture and the tests share them through file-level pointers. The fixture empties the font
 * table before and after each test and points VORN_INI at a file of its own, so a test must write
 * its settings before it makes the fonts they should affect. JavaAdvance asks Java2D directly,
 * which gives a width to compare with that does not come from CFont.
 */
#include "FontTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <jni.h>
#include <unistd.h>

#include "support/AppTestSupport.h"
#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "cfont/CFont.h"
#include "cfont/FontSubstitution.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "vomos/Array.h"
#include "vomos/VornJVM.h"

namespace {

Java::PGRuntime* g_runtime = nullptr;
CApplication* g_application = nullptr;

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A JVM takes its options only when it is created, so this comes before getInstance.
        // Headless mode lets AWT work without a display.
        Java::PGRuntime::addJVMOption("-Djava.awt.headless=true");
        g_runtime = Java::PGRuntime::getInstance();
        ASSERT_NE(g_runtime, nullptr) << "the JVM or the windowing library could not be started";
        // The test's thread plays the application's event thread.
        Java::PGApplication* javaApp = g_runtime->createApplication("fonts");
        ASSERT_NE(javaApp, nullptr);
        g_application = new CApplication("Fonts", "Schema", 0);
        g_application->SetJavaApplication(javaApp);
        CApplication::SetThreadApplication(g_application);
    }
};
// The initialiser registers the environment before main runs the tests. GoogleTest owns the object
// and deletes it; the pointer is only there to make the call happen.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

} // namespace

CApplication* FontTestApplication()
{
    return g_application;
}

void FontTest::SetUp()
{
    ASSERT_NE(g_application, nullptr);
    CFont::ClearCache();
    UseIni("");
}

void FontTest::TearDown()
{
    CFont::ClearCache();
    // The application outlives the test, so a compact mode left on would change the tests that
    // follow.
    g_application->SetCompact(false);
    if (!m_iniPath.empty())
        std::remove(m_iniPath.c_str());
    unsetenv("VORN_INI");
}

void FontTest::UseIni(const std::string& text)
{
    // The process id keeps test binaries that run at the same time from writing to each other's
    // file.
    if (m_iniPath.empty())
        m_iniPath = ::testing::TempDir() + "cfont-" + std::to_string(getpid()) + ".ini";
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before anything reads it.
    std::ofstream(m_iniPath, std::ios::trunc) << text;
    setenv("VORN_INI", m_iniPath.c_str(), 1);
    ResetFontSubstitutions();
}

uint32_t FontTest::TableCount()
{
    VornGlobalLock lock;
    return VornFontTable().count();
}

int JavaAdvance(const char* family, int style, int pixels, char16_t character)
{
    JNIEnv* env = Java::VornJVM::getVornJVM()->getJNIEnv();
    // This thread does not return to Java, so local references would pile up from call to call;
    // popping the frame frees them all.
    env->PushLocalFrame(32);
    jclass fontClass = env->FindClass("java/awt/Font");
    jobject font = env->NewObject(fontClass, env->GetMethodID(fontClass, "<init>", "(Ljava/lang/String;II)V"),
                                  env->NewStringUTF(family), style, pixels);
    jclass imageClass = env->FindClass("java/awt/image/BufferedImage");
    // A one-pixel image is enough, as it only serves to get a graphics object that knows the
    // font's metrics.
    jobject image = env->NewObject(imageClass, env->GetMethodID(imageClass, "<init>", "(III)V"), 1, 1, 1);
    jobject graphics = env->CallObjectMethod(
        image, env->GetMethodID(imageClass, "createGraphics", "()Ljava/awt/Graphics2D;"));
    jclass graphicsClass = env->GetObjectClass(graphics);
    jobject metrics = env->CallObjectMethod(
        graphics, env->GetMethodID(graphicsClass, "getFontMetrics", "(Ljava/awt/Font;)Ljava/awt/FontMetrics;"), font);
    jclass metricsClass = env->GetObjectClass(metrics);
    const jint advance =
        env->CallIntMethod(metrics, env->GetMethodID(metricsClass, "charWidth", "(C)I"), static_cast<jchar>(character));
    const bool raised = env->ExceptionCheck();
    if (raised) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    env->PopLocalFrame(nullptr);
    return raised ? -1 : advance;
}
