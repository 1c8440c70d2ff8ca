// The wrappers of the Java records of values read their fields once when made: the font metrics the
// application answers, a styled character format, and the output window's settings written to the ini
// file.
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FakeProgram.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGFontMetrics.h"
#include "drawkit/PGRuntime.h"
#include "vomos/IniSettings.h"
#include "vomos/VornJVM.h"

namespace {

// The suite shares one application, started once. The wrappers are made, read and deleted inside
// OnEventThread, while the ini file is read back on the test's own thread.
class MetricsWrappers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CApplication("metrics");
        ASSERT_TRUE(s_app->start(JvmEnvironment::runtime()));
    }
    static void TearDownTestSuite() { s_app->stop(); }

    // Runs on the application's event thread, as the wrappers are used.
    void OnEventThread(std::function<void()> work)
    {
        // The work is a separate function without a result because the ASSERT macros can only be
        // used in one. A failed ASSERT leaves just that function, so the test's lines after
        // OnEventThread still run.
        s_app->runOnEventThread([&] {
            work();
            return 0u;
        });
    }
    static CApplication* s_app;
};

CApplication* MetricsWrappers::s_app = nullptr;

// A new Java object of a class of the library by constructor signature.
template <class... A>
jobject NewJava(JNIEnv* env, const char* className, const char* signature, A... args)
{
    // The arguments pass through C variable arguments, so callers spell out jint, jboolean or
    // jfloat to match the signature. The class reference is dropped here, and the object is
    // answered as a local reference.
    jclass cls = env->FindClass(className);
    jobject object = env->NewObject(cls, env->GetMethodID(cls, "<init>", signature), args...);
    env->DeleteLocalRef(cls);
    return object;
}

TEST_F(MetricsWrappers, FontMetricsCarryEveryFieldAndTheWidthsOfTheRange)
{
    OnEventThread([&] {
        // Asks for size 12 with both style flags set and the characters 32 to 126. The caller owns
        // the wrapper and deletes it.
        Java::PGFontMetrics* metrics = s_app->wrapper()->createFontMetrics("Arial", 12, true, true, 32, 126);
        ASSERT_NE(metrics, nullptr);
        const Java::FontMetricsFields& f = metrics->getFields();
        // The name answered is that of the face really used, not the one asked for.
        EXPECT_STREQ(metrics->getFontName(), "Liberation Sans");
        EXPECT_EQ(f.tmFirstChar, 32);
        EXPECT_EQ(f.tmLastChar, 126);
        EXPECT_EQ(f.smFontSize, 12.0f);
        EXPECT_TRUE(f.smIsBold);
        EXPECT_TRUE(f.tmItalic);
        EXPECT_EQ(f.tmWeight, 700.0f);
        EXPECT_EQ(f.tmDigitizedAspectX, 96.0f);
        EXPECT_GT(f.tmHeight, 0.0f);
        EXPECT_EQ(f.tmHeight, f.tmAscent + f.tmDescent);
        EXPECT_GE(f.tmHeightTextBox, f.tmHeight);
        EXPECT_EQ(f.tmBreakChar, 32);
        EXPECT_NE(f.tmPitchAndFamily & 4, 0);  // TrueType
        // Both ends of the range count: 126 - 32 + 1 = 95.
        ASSERT_EQ(metrics->getCharWidthCount(), 95);
        // The widths start at the first character of the range, so a character's index is its code
        // less 32: 'W' is 87 - 32 = 55 and 'i' is 105 - 32 = 73.
        EXPECT_GT(metrics->getCharWidths()['W' - 32], metrics->getCharWidths()['i' - 32]);
        delete metrics;

        // This overload picks a font by number and gives widths for 256 characters. Number 0 has
        // no font and answers null, so callers must check before use.
        Java::PGFontMetrics* menu = s_app->wrapper()->createFontMetrics(2);
        ASSERT_NE(menu, nullptr);
        EXPECT_STREQ(menu->getFontName(), "Dialog");
        EXPECT_EQ(menu->getFields().smFontSize, 9.0f);
        EXPECT_EQ(menu->getCharWidthCount(), 256);
        delete menu;
        EXPECT_EQ(s_app->wrapper()->createFontMetrics(0), nullptr);

        // A reversed range answers no widths; a face the machine lacks draws in Java's Dialog.
        Java::PGFontMetrics* none = s_app->wrapper()->createFontMetrics("No Such Face", 10, false, false, 70, 65);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->getCharWidthCount(), 0);
        // No widths means a null pointer, not an empty array, so the count has to be looked at
        // first.
        EXPECT_EQ(none->getCharWidths(), nullptr);
        EXPECT_STREQ(none->getFontName(), "Dialog");
        delete none;
    });
}

TEST_F(MetricsWrappers, StyledCharacterFormatIsReadAndAnEmptyFaceIsNull)
{
    OnEventThread([&] {
        JNIEnv* env = Java::VornJVM::getVornJVM()->getJNIEnv();
        const char* signature = "(Ljava/lang/String;IZZZZI)V";
        jstring face = env->NewStringUTF("Liberation Serif");
        // The four flags are bold, italic, underline and strike-through in that order. They
        // alternate here and are turned round in the second object, so a swap of neighbours would
        // show.
        jobject object = NewJava(env, "vornkit/portableGUI/utility/StyledCharacterMetrics", signature, face, jint{14},
                                 jboolean{1}, jboolean{0}, jboolean{1}, jboolean{0}, jint{0x123456});
        env->DeleteLocalRef(face);
        Java::PGStyledCharacterMetrics* format = Java::PGStyledCharacterMetrics::fromJava(object);
        ASSERT_NE(format, nullptr);
        EXPECT_STREQ(format->getFaceName(), "Liberation Serif");
        EXPECT_EQ(format->getSize(), 14);
        EXPECT_TRUE(format->isBold());
        EXPECT_FALSE(format->isItalic());
        EXPECT_TRUE(format->isUnderline());
        EXPECT_FALSE(format->isStrikeThrough());
        EXPECT_EQ(format->getColor(), 0x123456);
        delete format;

        jstring empty = env->NewStringUTF("");
        object = NewJava(env, "vornkit/portableGUI/utility/StyledCharacterMetrics", signature, empty, jint{8},
                         jboolean{0}, jboolean{1}, jboolean{0}, jboolean{1}, jint{0});
        env->DeleteLocalRef(empty);
        format = Java::PGStyledCharacterMetrics::fromJava(object);
        ASSERT_NE(format, nullptr);
        // An empty Java string arrives as null, not as "", so code that uses the face name must
        // allow for null.
        EXPECT_EQ(format->getFaceName(), nullptr);
        EXPECT_TRUE(format->isItalic());
        EXPECT_TRUE(format->isStrikeThrough());
        delete format;
    });
}

TEST_F(MetricsWrappers, OutputWindowSettingsAreWrittenToTheIniFile)
{
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::string path = ::testing::TempDir() + "metrics-" + std::to_string(getpid()) + ".ini";
    std::ofstream(path, std::ios::trunc) << "";
    // The ini functions find their file through this variable, so it must be set before the
    // settings are written and stay set until they are read back.
    setenv("VORN_INI", path.c_str(), 1);
    struct Case {
        const char* fontName;
        const char* captureFile;
    };
    // The first case names a font and a capture file, the second leaves both empty.
    for (const Case& c : {Case{"Courier", "out.log"}, Case{"", ""}}) {
        // Emptied for each case, or the second would find the entries of the first.
        std::ofstream(path, std::ios::trunc) << "";
        OnEventThread([&] {
            JNIEnv* env = Java::VornJVM::getVornJVM()->getJNIEnv();
            jstring font = env->NewStringUTF(c.fontName);
            jstring capture = env->NewStringUTF(c.captureFile);
            jobject object = NewJava(env, "vornkit/portableGUI/utility/PGWriteDialogMetrics",
                                     "(ZZIIIILjava/lang/String;FLjava/lang/String;)V", jboolean{1}, jboolean{0},
                                     jint{500}, jint{50}, jint{300}, jint{400}, font, jfloat{10.9f}, capture);
            env->DeleteLocalRef(font);
            env->DeleteLocalRef(capture);
            // Nothing is asked of the wrapper: making it from the Java object and deleting it is
            // enough to get the settings into the file.
            delete Java::PGWriteDialogMetrics::fromJava(object);
        });
        const char* section = "VornInterpreterOutputViewer";
        // The defaults are the opposite of the values expected, so an entry missing from the file
        // fails the check.
        EXPECT_TRUE(getIniFileBooleanParam(section, "FileCapture", false));
        EXPECT_FALSE(getIniFileBooleanParam(section, "WindowAlwaysOnTop", true));
        EXPECT_EQ(getIniFileStringParam(section, "WindowPos", ""), "500,50,300,400");
        const bool named = *c.fontName != 0;
        EXPECT_EQ(getIniFileStringParam(section, "FontName", "-"), named ? "Courier" : "-");
        // The size is cut to a whole number, not rounded: 10.9 is written as 10. With an empty
        // font name the size is left out too, so the default "-" comes back although 10.9 was
        // given.
        EXPECT_EQ(getIniFileStringParam(section, "FontSize", "-"), named ? "10" : "-");
        EXPECT_EQ(getIniFileStringParam(section, "CaptureFileName", "-"), named ? "out.log" : "-");
    }
    // The variable belongs to the whole process, so it is removed before other tests read
    // settings.
    unsetenv("VORN_INI");
    std::remove(path.c_str());
}

TEST_F(MetricsWrappers, TheOutputWindowsClosingKeepsItsSettingsForTheNextOpening)
{
    const std::string path = ::testing::TempDir() + "viewer-" + std::to_string(getpid()) + ".ini";
    std::ofstream(path, std::ios::trunc) << "";
    setenv("VORN_INI", path.c_str(), 1);
    const char* section = "VornInterpreterOutputViewer";
    OnEventThread([&] {
        Java::PGRuntime* runtime = JvmEnvironment::runtime();
        // Closed without an opening: nothing to keep.
        runtime->outputWindowClose();
        // The last four numbers are the position and size that come back joined as
        // "40,30,640,200", and 11.5 comes back cut to "11".
        runtime->outputWindowInitialise(true, true, "Courier", 11.5f, false, false, -1, "trace.log", 40, 30, 640, 200);
        runtime->outputWindowWrite("started");
        runtime->outputWindowClose();
    });
    // Read only after the close, which is the step that must have put the opening's settings into
    // the file.
    EXPECT_TRUE(getIniFileBooleanParam(section, "FileCapture", false));
    EXPECT_TRUE(getIniFileBooleanParam(section, "WindowAlwaysOnTop", false));
    EXPECT_EQ(getIniFileStringParam(section, "WindowPos", ""), "40,30,640,200");
    EXPECT_EQ(getIniFileStringParam(section, "FontName", ""), "Courier");
    EXPECT_EQ(getIniFileStringParam(section, "FontSize", ""), "11");
    EXPECT_EQ(getIniFileStringParam(section, "CaptureFileName", ""), "trace.log");
    // Once closed it is not closed again with old settings.
    std::ofstream(path, std::ios::trunc) << "";
    // The file was just emptied, so a close that wrote again would bring WindowPos back. The
    // default "-" shows that it did not.
    OnEventThread([&] { JvmEnvironment::runtime()->outputWindowClose(); });
    EXPECT_EQ(getIniFileStringParam(section, "WindowPos", "-"), "-");
    unsetenv("VORN_INI");
    std::remove(path.c_str());
}

} // namespace
