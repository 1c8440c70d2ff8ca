// The application's plain operations over the real library: images from bytes, clipboard, fonts, locking
// keys, and their defaults on failure.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FakeProgram.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "vomos/XHeap.h"

namespace {

// A 2 x 1 BMP of 24-bit pixels: red then blue.
std::vector<unsigned char> twoPixelBitmap()
{
    // The 54 bytes are the 14-byte file header and the 40-byte info header. A row of two pixels
    // takes 2 * 3 = 6 bytes and is padded to a multiple of 4, so the pixel data is 8 bytes and the
    // file 62.
    std::vector<unsigned char> file(54 + 8, 0);
    // BMP numbers are little-endian whatever the host's byte order: a size of 62 is written as 3E
    // 00 00 00.
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    // Offset 10 says where the pixels start, and offset 14 gives the info header's own size. The
    // width (18), height (22), planes (26), bits per pixel (28) and pixel data size (34) follow.
    // The compression field stays 0, which means uncompressed.
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    file[26] = 1;
    file[28] = 24;
    put32(34, 8);
    const unsigned char pixels[8] = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0};  // blue, green, red per pixel
    std::memcpy(file.data() + 54, pixels, sizeof pixels);
    return file;
}

// Runs against one real application, started once and shared by the tests of this suite, so images
// loaded or clipboard text set in one test are still there in the next.
class ApplicationOps : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CApplication("operations");
        ASSERT_TRUE(s_app->start(JvmEnvironment::runtime()));
    }
    static void TearDownTestSuite() { s_app->stop(); }
    static CApplication* s_app;
};

CApplication* ApplicationOps::s_app = nullptr;

TEST_F(ApplicationOps, ImagesLoadFromBytesAndAreReadBack)
{
    Java::PGApplication* app = s_app->wrapper();
    Java::PGDraw* kit = app->getDrawKit();
    const std::vector<unsigned char> bitmap = twoPixelBitmap();
    // The answer is a number, not an object; the drawing kit finds the image by it, which shows
    // that the application and the kit share one image store.
    const int32_t image = app->loadImage(bitmap.data(), static_cast<int32_t>(bitmap.size()));
    ASSERT_GT(image, 0);
    EXPECT_EQ(kit->mgetPixelColor(image, 0, 0), 0x0000FF);  // red, with red in the low byte
    EXPECT_EQ(kit->mgetPixelColor(image, 1, 0), 0xFF0000);
    // Column 5 lies outside an image 2 pixels wide. The answer is -1, which no 24-bit colour can
    // equal.
    EXPECT_EQ(kit->mgetPixelColor(image, 5, 0), -1);

    const int32_t brush = app->loadBrush(bitmap.data(), static_cast<int32_t>(bitmap.size()));
    // The brush must get a number above the image's, so loading it cannot have reused or replaced
    // the image loaded before.
    EXPECT_GT(brush, image);
    const int32_t keyed = app->loadImageWithTransparentColor(bitmap.data(), static_cast<int32_t>(bitmap.size()), 0,
                                                             0x0000FF, true);
    ASSERT_GT(keyed, 0);
    // The transparent colour given is red, so only the blue pixel still has a colour that can be
    // relied on here.
    EXPECT_EQ(kit->mgetPixelColor(keyed, 1, 0), 0xFF0000);

    // Once cleared, the number is unknown to the kit and reads as -1, the same answer as for a
    // pixel outside the image.
    JvmEnvironment::runtime()->clearImage(image);
    EXPECT_EQ(kit->mgetPixelColor(image, 0, 0), -1);

    const char garbage[] = "not an image";
    // The size includes the terminating null, 13 bytes in all. Undecodable data and a length of 0
    // both answer -1. The wrapper itself hands on an empty buffer for a length of 0, as the spy
    // cases below show, so this -1 comes from the library.
    EXPECT_EQ(app->loadImage(garbage, sizeof garbage), -1);
    EXPECT_EQ(app->loadImage(garbage, 0), -1);
}

TEST_F(ApplicationOps, ClipboardFontsAndLockingKeys)
{
    Java::PGApplication* app = s_app->wrapper();
    // The byte E9 is outside ASCII, so the text survives only if the conversion into a Java string
    // and the one back use the same code page.
    EXPECT_TRUE(app->copyStringToClipboard("clip \xE9"));
    char* text = app->copyStringFromClipboard();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "clip \xE9");
    // The returned text is a copy on the private heap that the caller owns; it must go back to
    // that heap, not to delete or the C library's free.
    vosPrivateHeap().free(text);

    char* fonts = app->getAllFonts();
    ASSERT_NE(fonts, nullptr);
    // Dialog is one of Java's logical fonts, so it is listed whatever fonts the machine has
    // installed.
    EXPECT_NE(std::strstr(fonts, "Dialog"), nullptr);
    vosPrivateHeap().free(fonts);

    // False alone does not tell a key that is off from a query that failed: a throwing query
    // answers false too, as the failure cases below check.
    EXPECT_FALSE(app->getLockingKeyState(20));
    EXPECT_FALSE(app->getLockingKeyState(99));
}

TEST_F(ApplicationOps, ColourDialogWithoutADisplayIsCancelled)
{
    uint32_t custom[2] = {1, 2};
    uint32_t answer = 0;
    // The dialog call has to run on the event thread. Its answer leaves through the captured
    // variable, since the lambda's own result is just a status, and it is read as soon as this
    // call returns.
    s_app->runOnEventThread([&] {
        answer = s_app->wrapper()->createCMDColor(nullptr, "Colour", 0x00FF00, custom, 2, false, false);
        return 0u;
    });
    // The cancel answer has all bits set, so it cannot be mistaken for a 24-bit colour. The custom
    // colours must then stay as the caller set them.
    EXPECT_EQ(answer, 0xFFFFFFFFu);
    EXPECT_EQ(custom[0], 1u);
}

// Spies whose operations answer what they were given or throw, for the answers on each kind of failure.
class FailureAnswers : public ::testing::Test {
protected:
    // A JNIEnv is valid only on its own thread, so it is fetched at each use and not kept in a
    // member.
    static JNIEnv* env() { return Java::VornJVM::getVornJVM()->getJNIEnv(); }

    static jclass load(const char* path, const char* name)
    {
        // This function returns a value, so it cannot use ASSERT; the tests check the stored class
        // for null before they use it.
        jclass cls = LoadTestClass(path, name);
        EXPECT_NE(cls, nullptr) << path;
        return cls;
    }

    // A new object of the class, as a local reference for a wrapper to take.
    static jobject create(jclass cls)
    {
        const jmethodID init = env()->GetMethodID(cls, "<init>", "()V");
        return init ? env()->NewObject(cls, init) : nullptr;
    }

    static void SetUpTestSuite()
    {
        s_application = load(SPY_APPLICATION_CLASS, "SpyApplication");
        s_metrics = load(SPY_COLOR_METRICS_CLASS, "SpyColorMetrics");
    }

    static jclass s_application;
    static jclass s_metrics;
};

jclass FailureAnswers::s_application = nullptr;
jclass FailureAnswers::s_metrics = nullptr;

TEST_F(FailureAnswers, ApplicationOperationsAnswerTheirDefaultsAndLogTheStep)
{
    ASSERT_NE(s_application, nullptr);
    // The wrapper is given the local reference from create(). A failed construction gives null
    // there, which the next assertion catches before any case runs.
    Java::PGApplication spy(create(s_application));
    ASSERT_NE(spy.getJavaObject(), nullptr);
    const unsigned char bytes[4] = {1, 2, 3, 4};
    struct Case {
        const char* what;
        std::function<int32_t()> call;
        int32_t expected;
        const char* logged;  // null: nothing is logged
    };
    // The bool answers are mapped to 1 and 0 so that all cases share one signature. The expected 4
    // for four bytes is the buffer's size as the Java side sees it.
    const Case cases[] = {
        // The spy answers the size of the buffer it was handed.
        {"bytes cross without a copy", [&] { return spy.loadImage(bytes, 4); }, 4, nullptr},
        {"no bytes but a length: an empty buffer", [&] { return spy.loadImage(nullptr, 100); }, 0, nullptr},
        {"no bytes, a length of 0", [&] { return spy.loadImage(nullptr, 0); }, 0, nullptr},
        {"a negative length: an empty buffer", [&] { return spy.loadImage(bytes, -5); }, 0, nullptr},
        {"a throwing brush answers -1", [&] { return spy.loadBrush(bytes, 4); }, -1,
         "PGApplication::loadBrush(): CallIntMethod() caused an exception"},
        {"a throwing clipboard answers false", [&] { return spy.copyStringToClipboard("text") ? 1 : 0; }, 0,
         "PGApplication::copyStringToClipboard: CallVoidMethod() caused an exception"},
        {"a throwing key state answers false", [&] { return spy.getLockingKeyState(20) ? 1 : 0; }, 0,
         "PGApplication::getLockingKeyState(): CallBooleanMethod() caused an exception"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the lines of an earlier failure from satisfying, or
        // spoiling, the check of a later one.
        LogCapture log;
        EXPECT_EQ(c.call(), c.expected) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.what;
            EXPECT_TRUE(log.contains("on purpose")) << c.what << ": the exception is logged with the step";
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.what;
        }
        // With an exception pending most JNI calls are not allowed, so one left behind would upset
        // the next case.
        EXPECT_FALSE(env()->ExceptionCheck()) << c.what << ": no exception is left pending";
    }
}

TEST_F(FailureAnswers, ConfirmedColourDialogReadsTheCustomColoursBack)
{
    ASSERT_NE(s_application, nullptr);
    Java::PGApplication spy(create(s_application));
    uint32_t custom[2] = {1, 2};
    EXPECT_EQ(spy.createCMDColor(nullptr, "Colour", 0x00FF00, custom, 2, false, false), 0x123456u);
    // The array is both input and output: {1, 2} goes in and {11, 12} comes back once the dialog
    // is confirmed.
    EXPECT_EQ(custom[0], 11u);
    EXPECT_EQ(custom[1], 12u);
    uint32_t none[1] = {7};
    EXPECT_EQ(spy.createCMDColor(nullptr, "Colour", 0, none, 0, false, false), 0x123456u);
    // With a count of 0 the array must not be written, even though the dialog was confirmed and
    // the pointer is not null.
    EXPECT_EQ(none[0], 7u);
}

TEST_F(FailureAnswers, CustomColourIsMinusOneWhenMissingAndZeroWhenItThrows)
{
    ASSERT_NE(s_metrics, nullptr);
    {
        LogCapture log;
        Java::PGColorMetrics throwing;
        ASSERT_TRUE(throwing.javaObjectInit(s_metrics, create(s_metrics)));
        // A method that exists but throws answers 0, which is also the value of black; only the
        // log tells the two apart. The wrapper stays usable afterwards, as the selected colour 5
        // shows.
        EXPECT_EQ(throwing.getCustomColor(0), 0);
        EXPECT_TRUE(log.contains("PGColorMetrics::getCustomColor(): CallIntMethod() caused an exception"));
        EXPECT_EQ(throwing.getSelectedColor(), 5);
    }
    {
        LogCapture log;
        // java.lang.Object stands in as a class without the colour methods, so the method lookup
        // itself fails and the answer is -1 instead of 0.
        Java::LocalRef<jclass> objectClass(env(), env()->FindClass("java/lang/Object"));
        Java::PGColorMetrics missing;
        ASSERT_TRUE(missing.javaObjectInit(objectClass.get(), create(objectClass.get())));
        EXPECT_EQ(missing.getCustomColor(0), -1);
        EXPECT_TRUE(log.contains("PGColorMetrics::getCustomColor(): GetMethodID() caused an exception"));
        EXPECT_EQ(missing.getSelectedColor(), -1);
        // Each call looks again, and logs again.
        log.clear();
        EXPECT_EQ(missing.getCustomColor(1), -1);
        EXPECT_TRUE(log.contains("PGColorMetrics::getCustomColor(): GetMethodID() caused an exception"));
    }
    EXPECT_FALSE(env()->ExceptionCheck());
}

TEST_F(FailureAnswers, MissingClassIsLoggedAndAnsweredNull)
{
    LogCapture log;
    // A missing class must come back as null with the Java error logged and cleared, so the caller
    // has only the null to test.
    EXPECT_EQ(JvmEnvironment::runtime()->setJavaClass("no/such/Class"), nullptr);
    EXPECT_TRUE(log.contains("PGRunTime::setJavaClass(no/such/Class): FindClass() caused an exception"));
    EXPECT_TRUE(log.contains("NoClassDefFoundError"));
    EXPECT_FALSE(env()->ExceptionCheck());
}

} // namespace
