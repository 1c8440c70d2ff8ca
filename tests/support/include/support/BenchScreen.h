#pragma once
// The screen of the benchmarks' display through Xlib; clicks and keys through XTest, loaded by name so that no
// extra headers are needed. Include it after the test headers, whose names Xlib's macros would take.
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

class BenchScreen {
public:
    BenchScreen()
    {
        m_display = XOpenDisplay(nullptr);
        m_xtest = dlopen("libXtst.so.6", RTLD_NOW);
        m_damage = dlopen("libXdamage.so.1", RTLD_NOW);
        if (m_xtest) {
            m_motion = reinterpret_cast<Motion>(dlsym(m_xtest, "XTestFakeMotionEvent"));
            m_button = reinterpret_cast<Button>(dlsym(m_xtest, "XTestFakeButtonEvent"));
            m_key = reinterpret_cast<Key>(dlsym(m_xtest, "XTestFakeKeyEvent"));
        }
    }
    ~BenchScreen()
    {
        if (m_display)
            XCloseDisplay(m_display);
        if (m_xtest)
            dlclose(m_xtest);
        if (m_damage)
            dlclose(m_damage);
    }
    bool ok() const { return m_display && m_motion && m_button && m_key; }
    // Why a benchmark of the screen cannot run, or nullptr when it can.
    const char* missing() const
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return "no display";
        if (!ok())
            return "the display or XTest cannot be reached";
        return nullptr;
    }
    int32_t pixel(int x, int y)
    {
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return -1;
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return int32_t(value & 0xFFFFFF);
    }
    // The colours of a rectangle of the screen, row by row; empty when it cannot be read.
    std::vector<int32_t> area(int x, int y, int width, int height)
    {
        std::vector<int32_t> colours;
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, unsigned(width), unsigned(height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return colours;
        colours.reserve(size_t(width) * size_t(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                colours.push_back(int32_t(XGetPixel(image, column, row) & 0xFFFFFF));
        XDestroyImage(image);
        return colours;
    }
    bool waitForPixel(int x, int y, int32_t rgb, int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (pixel(x, y) != rgb)
            if (std::chrono::steady_clock::now() > deadline)
                return false;
        return true;
    }
    // Has the server report every change of the screen on the connection (DAMAGE), so that a benchmark
    // sleeps until something was drawn instead of reading the screen in a loop; false when it cannot.
    bool watchChanges()
    {
        if (!m_display || !m_damage)
            return false;
        using Query = int (*)(Display*, int*, int*);
        using Create = unsigned long (*)(Display*, Drawable, int);
        auto query = reinterpret_cast<Query>(dlsym(m_damage, "XDamageQueryExtension"));
        auto create = reinterpret_cast<Create>(dlsym(m_damage, "XDamageCreate"));
        m_subtract = reinterpret_cast<Subtract>(dlsym(m_damage, "XDamageSubtract"));
        int errorBase = 0;
        if (!query || !create || !m_subtract || !query(m_display, &m_damageEvent, &errorBase))
            return false;
        constexpr int kReportNonEmpty = 3;
        m_watch = create(m_display, DefaultRootWindow(m_display), kReportNonEmpty);
        XFlush(m_display);
        return m_watch != 0;
    }
    // The connection whose readiness may mean a change.
    int connection() const { return m_display ? ConnectionNumber(m_display) : -1; }
    // Whether the screen changed since the last call; the change is taken, the next one reported anew.
    bool changed()
    {
        bool any = false;
        while (XEventsQueued(m_display, QueuedAfterReading) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            any = any || event.type == m_damageEvent;
        }
        if (any) {
            m_subtract(m_display, m_watch, 0, 0);
            XFlush(m_display);
        }
        return any;
    }
    void moveTo(int x, int y)
    {
        m_motion(m_display, -1, x, y, 0);
        XFlush(m_display);
    }
    void press(bool down)
    {
        m_button(m_display, 1, down ? True : False, 0);
        XFlush(m_display);
    }
    void click(int x, int y)
    {
        m_motion(m_display, -1, x, y, 0);
        m_button(m_display, 1, True, 0);
        m_button(m_display, 1, False, 0);
        XFlush(m_display);
    }
    void key(KeySym symbol)
    {
        const unsigned int code = XKeysymToKeycode(m_display, symbol);
        m_key(m_display, code, True, 0);
        m_key(m_display, code, False, 0);
        XFlush(m_display);
    }

private:
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned int, Bool, unsigned long);
    using Key = int (*)(Display*, unsigned int, Bool, unsigned long);
    using Subtract = void (*)(Display*, unsigned long, unsigned long, unsigned long);
    Display* m_display = nullptr;
    void* m_xtest = nullptr;
    Motion m_motion = nullptr;
    Button m_button = nullptr;
    Key m_key = nullptr;
    void* m_damage = nullptr;
    Subtract m_subtract = nullptr;
    unsigned long m_watch = 0;
    int m_damageEvent = 0;
};

