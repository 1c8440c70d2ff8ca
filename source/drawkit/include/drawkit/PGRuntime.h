#pragma once
// The one wrapper of the Java runtime: creating it starts the JVM and loads the windowing library; it
// then starts applications' threads, runs work on their event threads and answers system information.
#include <atomic>
#include <cstdint>

#include "general/Rect.h"
#include "drawkit/JavaObject.h"

class CApplication;

namespace Java {

class Component;
class PGApplication;

class PGRuntime : public Object {
public:
    // The singleton, created on the first call with a running JVM, the library loaded and the natives
    // registered; null when the JVM cannot be had.
    static PGRuntime* getInstance();
    // The singleton if it exists; creates nothing.
    static PGRuntime* existing();
    // A new runtime wrapper only (no Java singleton, no natives).
    static PGRuntime* create();
    // Options for the JVM that getInstance creates (tests run headless with "-Djava.awt.headless=true").
    static bool addJVMOption(const char* option);

    ~PGRuntime() override;

    // Blocks until the work has run on the application's event thread; answers the check result.
    virtual int callInvokeAndWait(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                  int64_t data1, int64_t data2, uint32_t* result);
    virtual void clearImage(int32_t image);
    virtual PGApplication* createApplication(const char* name);
    virtual void cleanupAfterAppClosed();
    virtual Rect* getMonitorBounds(int32_t monitor, Rect& rect);
    virtual Rect* getMonitorWorkBounds(int32_t monitor, Rect& rect);
    virtual uint32_t getNumberOfMonitors();
    virtual int32_t getScreenResolution();
    virtual uint32_t getSystemColor(int32_t index);
    // The caption text on the private heap (the caller frees it), or null.
    virtual char* getSystemMenu(int32_t position, Component* component);
    virtual uint32_t getSystemMetrics(int32_t index);
    // True when windows can be shown (the Java side is not headless).
    virtual bool isHeadless();
    virtual void outputWindowClear();
    virtual void outputWindowClose();
    virtual void outputWindowInitialise(bool captureToFile, bool alwaysOnTop, const char* fontName, float fontSize,
                                        bool flag1, bool flag2, int32_t number, const char* captureFile,
                                        int32_t left, int32_t top, int32_t width, int32_t height);
    virtual void outputWindowWrite(const char* text);
    virtual void startNewApplication(CApplication* application, const char* name);
    // Only the event thread, for an application whose posting thread is a thread of the client's own.
    virtual void startEventThread(CApplication* application, const char* name);

    // The class cache: global class references filled on first use and shared by every thread.
    enum CachedClass {
        kPGApplication, kAWTEvent, kComponentEvent, kPGDraw, kPGFontMetrics, kGraphics, kGraphics2D,
        kInputEvent, kPGInternalEvent, kKeyEvent, kPGMediaPlayer, kMouseEvent, kMouseWheelEvent,
        kPGPaintEvent, kRectangle, kPGScrollEvent, kShape, kStyledCharacterMetrics, kPGTextComposite,
        kPGWindow, kWindowEvent, kCachedClassCount
    };
    jclass cachedClass(CachedClass which);
    jclass getPGApplicationClass() { return cachedClass(kPGApplication); }
    jclass getAWTEventClass() { return cachedClass(kAWTEvent); }
    jclass getComponentEventClass() { return cachedClass(kComponentEvent); }
    jclass getPGDrawClass() { return cachedClass(kPGDraw); }
    jclass getPGFontMetricsClass() { return cachedClass(kPGFontMetrics); }
    jclass getGraphicsClass() { return cachedClass(kGraphics); }
    jclass getGraphics2DClass() { return cachedClass(kGraphics2D); }
    jclass getInputEventClass() { return cachedClass(kInputEvent); }
    jclass getPGInternalEventClass() { return cachedClass(kPGInternalEvent); }
    jclass getKeyEventClass() { return cachedClass(kKeyEvent); }
    jclass getPGMediaPlayerClass() { return cachedClass(kPGMediaPlayer); }
    jclass getMouseEventClass() { return cachedClass(kMouseEvent); }
    jclass getMouseWheelEventClass() { return cachedClass(kMouseWheelEvent); }
    jclass getPGPaintEventClass() { return cachedClass(kPGPaintEvent); }
    jclass getRectangleClass() { return cachedClass(kRectangle); }
    jclass getPGScrollEventClass() { return cachedClass(kPGScrollEvent); }
    jclass getShapeClass() { return cachedClass(kShape); }
    jclass getStyledCharacterMetricsClass() { return cachedClass(kStyledCharacterMetrics); }
    jclass getPGTextCompositeClass() { return cachedClass(kPGTextComposite); }
    jclass getPGWindowClass() { return cachedClass(kPGWindow); }
    jclass getWindowEventClass() { return cachedClass(kWindowEvent); }
    static const char* cachedClassName(CachedClass which);

    jclass setJavaClass(const char* className);
    void deleteJavaClass(std::atomic<jclass>* entry);
    // How often FindClass ran for the cache (tests see that a class is looked up once).
    unsigned classLookups() const { return m_classLookups.load(); }

protected:
    // A wrapper without a JVM, for test doubles.
    struct WithoutJvm {};
    explicit PGRuntime(WithoutJvm) { clearIdentifiers(); }

private:
    PGRuntime();
    void clearIdentifiers();

    // One identifier per Java method the runtime keeps (isHeadless keeps none).
    static constexpr int kMethodCount = 17;
    template <class... T>
    jni::Call<T...> call(int op, T... texts);

    std::atomic<jmethodID> m_methods[kMethodCount];
    std::atomic<jclass> m_classes[kCachedClassCount];
    std::atomic<unsigned> m_classLookups{0};
};

} // namespace Java
