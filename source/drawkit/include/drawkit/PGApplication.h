#pragma once
// The wrapper of one application's Java object: its natives, the thread that owns its events, the
// factory of its windows, drawing kit and dialogs, and its plain operations.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "general/Rect.h"
#include "drawkit/JavaObject.h"

class Thread;

namespace Java {

class PGColorMetrics;
class PGDraw;
class PGFontMetrics;
class PGWindow;

class PGApplication : public Object {
public:
    // Binds to the given Java object (or a new one), registers the natives and makes the calling thread
    // the owner; a failed step leaves a wrapper without an owner, which accepts no events.
    explicit PGApplication(jobject application);
    ~PGApplication() override;
    // The mapped wrapper, else a new one; null only when it cannot be allocated.
    static PGApplication* fromJava(jobject application);

    // Targets of the application's log natives.
    virtual void vomLog(const char* text);
    virtual void vomInfo(const char* text);
    virtual void vomInfoDump(const void* bytes, std::size_t count);
    virtual void closeApplication();
    // The clipboard's text on the private heap (the caller frees it), or null.
    virtual char* copyStringFromClipboard();
    virtual bool copyStringToClipboard(const char* text);
    // The chosen colour, 0xFFFFFFFF when the dialog was cancelled or failed.
    virtual uint32_t createCMDColor(PGWindow* owner, const char* title, uint32_t initial, uint32_t* customColors,
                                    int32_t count, bool flag1, bool flag2);
    virtual Object* createCMDFile(int32_t kind);
    // The font dialog: the chosen font's metrics (owned by the caller), or null when cancelled.
    virtual PGFontMetrics* createCMDFont(PGWindow* owner, const char* title, const char* face, float size, bool bold,
                                         bool italic, bool strikeOut, bool underline, int32_t color);
    // The metrics of a face at a size in points with the widths of the codes first to last (owned by
    // the caller), or null.
    virtual PGFontMetrics* createFontMetrics(const char* face, int32_t size, bool bold, bool italic, int32_t first,
                                             int32_t last);
    virtual Object* createCMDPrint();
    virtual PGWindow* createForm(const char* text, uint32_t style1, uint32_t style2, const Rect& rect,
                                 uint32_t backColor, bool flag);
    virtual PGWindow* createChildForm(const char* text, uint32_t style1, uint32_t style2, const Rect& rect,
                                      uint32_t backColor, PGWindow* parent, bool flag);
    virtual PGWindow* createControlClippingCanvas(uint32_t style, const Rect& rect, PGWindow* parent);
    virtual PGWindow* createMediaPlayer(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t style,
                                        PGWindow* parent);
    // The metrics of a standard font (1 caption, 2 menu, 3 status, 4 message box), or null.
    virtual PGFontMetrics* createFontMetrics(int32_t font);
    // Peer kinds 1 to 3 are text peers.
    virtual PGWindow* createSwingControl(int32_t kind, const char* text, int32_t number, uint32_t style, int32_t x,
                                         int32_t y, int32_t width, int32_t height, PGWindow* parent);
    // The face names separated by ";" on the private heap (the caller frees them), or null.
    virtual char* getAllFonts();
    // The application's one drawing kit, kept by this wrapper; callers never destroy it.
    virtual PGDraw* getDrawKit();
    virtual bool getLockingKeyState(int32_t virtualKey);
    virtual int32_t loadBrush(const void* bytes, int32_t length);
    virtual int32_t loadImage(const void* bytes, int32_t length);
    virtual int32_t loadImageWithTransparentColor(const void* bytes, int32_t length, int32_t unused,
                                                  int32_t color, bool flag);
    // The event comes back on the application's event thread as event 2016, in posting order.
    virtual void postInternalEvent(uint32_t id, uint32_t windowId, int64_t data1, int64_t data2);
    virtual void processAllEvents();
    virtual void setDebugApplication(bool on);
    virtual void startModal();
    // Starts a thread that runs the animation (the native startAnimationThread); false when none starts.
    virtual bool startNewAnimationThread(int64_t animation);
    virtual void stopModal();

    // Makes the calling thread the owner of the application's events; answers the check's result.
    int bindThread();
    Thread* getThread() const { return m_pThread; }
    // Turns a Java event into the client's event record and routes it; the answer goes back to Java.
    int setEventObject(jobject event, int32_t id);

private:
    // One identifier per Java method the application calls.
    static constexpr int kMethodCount = 26;
    jni::Call<> call(int op);

    std::atomic<jmethodID> m_methods[kMethodCount];
    jfieldID m_cppThreadPointer;
    Thread* m_pThread;
    PGDraw* m_pDrawKit;
};

} // namespace Java
