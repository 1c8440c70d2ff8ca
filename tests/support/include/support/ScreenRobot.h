#pragma once
// Reads the screen and moves the mouse through java.awt.Robot, as a user would see and click.
#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

// True when DISPLAY names a display for the screen tests.
bool HaveDisplay();
// True in CI (CI=true), where a screen test without a display fails instead of being skipped.
bool InCI();

class ScreenRobot {
public:
    ScreenRobot();
    ~ScreenRobot();
    bool ok() const { return m_robot != nullptr; }
    // The pixel's colour as 0xRRGGBB, or -1.
    int32_t pixel(int x, int y);
    void click(int x, int y);
    // Moves the mouse to the screen point.
    void move(int x, int y);
    // Turns the wheel over the screen point: notches above 0 towards the user (down), below 0 away.
    void wheel(int x, int y, int notches);
    // Presses and releases a key by its Java key code.
    void type(int javaKeyCode);
    // Holds a key down (a modifier for the keys typed meanwhile) and lets it go.
    void press(int javaKeyCode);
    void release(int javaKeyCode);
    // The pixels of a rectangle of the screen, row by row, as 0xRRGGBB; empty when it cannot be read.
    std::vector<int32_t> capture(int x, int y, int width, int height);
    // Waits until the pixel shows rgb; false after timeoutMs.
    bool waitForPixel(int x, int y, int32_t rgb, int timeoutMs);
    // Writes the whole screen as a PNG file.
    bool screenshot(const std::string& path);

private:
    JNIEnv* m_env;
    jobject m_robot = nullptr;
    jmethodID m_getPixelColor = nullptr;
    jmethodID m_getRGB = nullptr;
    jmethodID m_mouseMove = nullptr;
    jmethodID m_mousePress = nullptr;
    jmethodID m_mouseRelease = nullptr;
    jmethodID m_mouseWheel = nullptr;
    jmethodID m_keyPress = nullptr;
    jmethodID m_keyRelease = nullptr;
    jmethodID m_capture = nullptr;
    jmethodID m_imageRGB = nullptr;
};
