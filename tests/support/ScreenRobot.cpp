/*
 * Drives the mouse and keyboard and reads the screen by calling java.awt.Robot through JNI. The
 * constructor looks up the method ids and keeps one robot object, which the other methods share;
 * without it they do nothing or report failure. Java exceptions are cleared here and not passed on
 * to the caller. The JNI environment is kept as well and is valid only on its own thread, so a
 * robot is to be used on the thread that made it.
 */
#include "support/ScreenRobot.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"

namespace {
constexpr jint kButton1DownMask = 0x400;
}

// A DISPLAY that is set but empty counts as no display.
bool HaveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The value must be exactly "true"; "1" or "TRUE" does not count.
bool InCI()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

ScreenRobot::ScreenRobot() : m_env(nullptr)
{
    // Without a display no JVM was made for the screen, and there is no screen to read.
    Java::VornJVM* jvm = HaveDisplay() ? Java::VornJVM::getVornJVM() : nullptr;
    m_env = jvm ? jvm->getJNIEnv() : nullptr;
    if (!m_env)
        return;
    Java::LocalRef<jclass> robotClass(m_env, m_env->FindClass("java/awt/Robot"));
    Java::LocalRef<jclass> colorClass(m_env, m_env->FindClass("java/awt/Color"));
    // A failed FindClass leaves an exception pending, with which most JNI calls are not allowed,
    // so it is cleared before giving up without a robot.
    if (!robotClass || !colorClass) {
        m_env->ExceptionClear();
        return;
    }
    const jmethodID init = m_env->GetMethodID(robotClass.get(), "<init>", "()V");
    m_getPixelColor = m_env->GetMethodID(robotClass.get(), "getPixelColor", "(II)Ljava/awt/Color;");
    m_mouseMove = m_env->GetMethodID(robotClass.get(), "mouseMove", "(II)V");
    m_mousePress = m_env->GetMethodID(robotClass.get(), "mousePress", "(I)V");
    m_mouseRelease = m_env->GetMethodID(robotClass.get(), "mouseRelease", "(I)V");
    m_mouseWheel = m_env->GetMethodID(robotClass.get(), "mouseWheel", "(I)V");
    m_keyPress = m_env->GetMethodID(robotClass.get(), "keyPress", "(I)V");
    m_keyRelease = m_env->GetMethodID(robotClass.get(), "keyRelease", "(I)V");
    m_getRGB = m_env->GetMethodID(colorClass.get(), "getRGB", "()I");
    m_capture = m_env->GetMethodID(robotClass.get(), "createScreenCapture",
                                   "(Ljava/awt/Rectangle;)Ljava/awt/image/BufferedImage;");
    Java::LocalRef<jclass> imageClass(m_env, m_env->FindClass("java/awt/image/BufferedImage"));
    m_imageRGB = imageClass ? m_env->GetMethodID(imageClass.get(), "getRGB", "(IIII[III)[I") : nullptr;
    // A failed lookup yields a null id and a pending exception. Clearing it lets construction go
    // on without the methods that wheel and capture test for before use.
    m_env->ExceptionClear();
    Java::LocalRef<jobject> robot(m_env, init ? m_env->NewObject(robotClass.get(), init) : nullptr);
    if (m_env->ExceptionCheck() || !robot) {
        m_env->ExceptionDescribe();
        m_env->ExceptionClear();
        return;
    }
    // The local reference ends with this scope; the global one keeps the robot alive for later
    // calls until the destructor deletes it.
    m_robot = m_env->NewGlobalRef(robot.get());
}

ScreenRobot::~ScreenRobot()
{
    if (m_robot)
        m_env->DeleteGlobalRef(m_robot);
}

// Returns -1 when the pixel cannot be read, a value no colour can equal because the alpha byte is
// masked off: opaque red, 0xFFFF0000, becomes 0xFF0000.
int32_t ScreenRobot::pixel(int x, int y)
{
    if (!m_robot)
        return -1;
    Java::LocalRef<jobject> color(m_env, m_env->CallObjectMethod(m_robot, m_getPixelColor, x, y));
    if (m_env->ExceptionCheck() || !color) {
        m_env->ExceptionClear();
        return -1;
    }
    return m_env->CallIntMethod(color.get(), m_getRGB) & 0xFFFFFF;
}

void ScreenRobot::move(int x, int y)
{
    if (!m_robot)
        return;
    m_env->CallVoidMethod(m_robot, m_mouseMove, x, y);
    m_env->ExceptionClear();
}

void ScreenRobot::click(int x, int y)
{
    if (!m_robot)
        return;
    m_env->CallVoidMethod(m_robot, m_mouseMove, x, y);
    m_env->CallVoidMethod(m_robot, m_mousePress, kButton1DownMask);
    m_env->CallVoidMethod(m_robot, m_mouseRelease, kButton1DownMask);
    m_env->ExceptionClear();
}

// The pointer is moved first so that the wheel turns over x, y. Java takes negative notches as a
// turn up, away from the user.
void ScreenRobot::wheel(int x, int y, int notches)
{
    if (!m_robot || !m_mouseWheel)
        return;
    m_env->CallVoidMethod(m_robot, m_mouseMove, x, y);
    m_env->CallVoidMethod(m_robot, m_mouseWheel, notches);
    m_env->ExceptionClear();
}

void ScreenRobot::type(int javaKeyCode)
{
    if (!m_robot)
        return;
    m_env->CallVoidMethod(m_robot, m_keyPress, javaKeyCode);
    m_env->CallVoidMethod(m_robot, m_keyRelease, javaKeyCode);
    m_env->ExceptionClear();
}

// Leaves the key down until release is called with the same code, so a modifier can be held while
// type or click runs.
void ScreenRobot::press(int javaKeyCode)
{
    if (!m_robot)
        return;
    m_env->CallVoidMethod(m_robot, m_keyPress, javaKeyCode);
    m_env->ExceptionClear();
}

void ScreenRobot::release(int javaKeyCode)
{
    if (!m_robot)
        return;
    m_env->CallVoidMethod(m_robot, m_keyRelease, javaKeyCode);
    m_env->ExceptionClear();
}

// Reads a whole rectangle with one screen capture, where pixel would need a call per point. The
// colours come row by row as 0xRRGGBB; an empty result means a width or height of zero or less, or
// a failed step.
std::vector<int32_t> ScreenRobot::capture(int x, int y, int width, int height)
{
    std::vector<int32_t> pixels;
    if (!m_robot || !m_capture || !m_imageRGB || width <= 0 || height <= 0)
        return pixels;
    Java::LocalRef<jclass> rectangleClass(m_env, m_env->FindClass("java/awt/Rectangle"));
    const jmethodID init = rectangleClass ? m_env->GetMethodID(rectangleClass.get(), "<init>", "(IIII)V") : nullptr;
    if (m_env->ExceptionCheck() || !init) {
        m_env->ExceptionClear();
        return pixels;
    }
    Java::LocalRef<jobject> area(m_env, m_env->NewObject(rectangleClass.get(), init, x, y, width, height));
    if (m_env->ExceptionCheck() || !area) {
        m_env->ExceptionClear();
        return pixels;
    }
    Java::LocalRef<jobject> image(m_env, m_env->CallObjectMethod(m_robot, m_capture, area.get()));
    if (m_env->ExceptionCheck() || !image) {
        m_env->ExceptionClear();
        return pixels;
    }
    // The null array has Java allocate the result, and offset 0 with a scan size of width packs
    // the rows without gaps. In a 4 by 3 capture, column 1 of row 2 is at 2 * 4 + 1 = 9.
    Java::LocalRef<jintArray> rgb(m_env, static_cast<jintArray>(m_env->CallObjectMethod(
                                             image.get(), m_imageRGB, 0, 0, width, height, nullptr, 0, width)));
    if (m_env->ExceptionCheck() || !rgb) {
        m_env->ExceptionClear();
        return pixels;
    }
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    m_env->GetIntArrayRegion(rgb.get(), 0, static_cast<jsize>(pixels.size()), pixels.data());
    for (int32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// Polls about every 20 ms for an exact match. The read after the loop catches a change during the
// last sleep and gives a timeout of 0 its one read.
bool ScreenRobot::waitForPixel(int x, int y, int32_t rgb, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (pixel(x, y) == rgb)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pixel(x, y) == rgb;
}

// Saves the whole screen as a PNG file: the toolkit's screen size becomes the rectangle to
// capture, and ImageIO writes the captured image to path.
bool ScreenRobot::screenshot(const std::string& path)
{
    if (!m_robot)
        return false;
    JNIEnv* env = m_env;
    Java::LocalRef<jclass> toolkitClass(env, env->FindClass("java/awt/Toolkit"));
    Java::LocalRef<jclass> robotClass(env, env->GetObjectClass(m_robot));
    Java::LocalRef<jclass> rectangleClass(env, env->FindClass("java/awt/Rectangle"));
    Java::LocalRef<jclass> imageIO(env, env->FindClass("javax/imageio/ImageIO"));
    Java::LocalRef<jclass> fileClass(env, env->FindClass("java/io/File"));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    const jmethodID defaultToolkit = env->GetStaticMethodID(toolkitClass.get(), "getDefaultToolkit", "()Ljava/awt/Toolkit;");
    const jmethodID screenSize = env->GetMethodID(toolkitClass.get(), "getScreenSize", "()Ljava/awt/Dimension;");
    const jmethodID fromDimension = env->GetMethodID(rectangleClass.get(), "<init>", "(Ljava/awt/Dimension;)V");
    const jmethodID capture = env->GetMethodID(robotClass.get(), "createScreenCapture",
                                               "(Ljava/awt/Rectangle;)Ljava/awt/image/BufferedImage;");
    const jmethodID write = env->GetStaticMethodID(imageIO.get(), "write",
                                                   "(Ljava/awt/image/RenderedImage;Ljava/lang/String;Ljava/io/File;)Z");
    const jmethodID newFile = env->GetMethodID(fileClass.get(), "<init>", "(Ljava/lang/String;)V");
    Java::LocalRef<jobject> toolkit(env, env->CallStaticObjectMethod(toolkitClass.get(), defaultToolkit));
    Java::LocalRef<jobject> size(env, env->CallObjectMethod(toolkit.get(), screenSize));
    Java::LocalRef<jobject> area(env, env->NewObject(rectangleClass.get(), fromDimension, size.get()));
    Java::LocalRef<jobject> image(env, env->CallObjectMethod(m_robot, capture, area.get()));
    Java::LocalRef<jstring> name(env, env->NewStringUTF(path.c_str()));
    Java::LocalRef<jstring> format(env, env->NewStringUTF("png"));
    Java::LocalRef<jobject> file(env, env->NewObject(fileClass.get(), newFile, name.get()));
    const jboolean written = env->CallStaticBooleanMethod(imageIO.get(), write, image.get(), format.get(), file.get());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    // ImageIO.write returns false without throwing when no writer handles the image, so its result
    // counts besides the exception check.
    return written == JNI_TRUE;
}
