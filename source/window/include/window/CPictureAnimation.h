#pragma once
// A sequence of pictures played in one picture control: the frames of an animated GIF, each with its own
// delay, offset, disposal and transparent colour, or pictures the server puts into numbered frames. A
// running animation has a thread of its own that draws a frame under the application's mutex and waits
// the frame's delay on its stop event, drawing only while the control shows on the active form.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "general/Rect.h"
#include "general/ResultCodes.h"
#include "vomos/Array.h"

class CCanvas;
class CInUsePic;
class CWindow;
class Event;
class ThreadMutex;

// Frame numbers and counts above this are refused: a server's count must not decide how much memory the
// client asks for.
constexpr uint32_t kMaxAnimationFrames = 4096;

// One frame; it holds one reference of its picture.
struct CAnimationImage {
    CInUsePic* m_pPicture = nullptr;
    int32_t m_delay = 0;                // milliseconds; 0 or less takes the animation's default delay
    uint32_t m_disposal = 2;            // the GIF disposal method: 2 restore to background, 3 to previous
    int32_t m_left = 0;                 // the frame's offset inside the control
    int32_t m_top = 0;
    uint32_t m_transparentColor = 0x80000000;

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;
};

class CPictureAnimation {
public:
    // Autoplay (a GIF's frames) starts the animation when the control paints it; otherwise the frames are
    // the server's and the owner paints each itself.
    CPictureAnimation(CWindow* owner, bool autoplay);
    // Releases the frames' pictures; a running animation is stopped first and its thread waited for.
    ~CPictureAnimation();
    CPictureAnimation(const CPictureAnimation&) = delete;
    CPictureAnimation& operator=(const CPictureAnimation&) = delete;
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;
    void Delete() { delete this; }

    // A frame at the end, taking over the caller's reference; false (the caller keeps it) when no record
    // can be had or the frames are at their limit.
    bool AddFrame(CInUsePic* picture, int32_t delay, int32_t left, int32_t top, uint32_t disposal,
                  uint32_t transparentColor);
    // Puts the picture into frame number (1-based), taking over the caller's reference; the array grows
    // to the number with empty slots. False (nothing changed, the caller keeps it) below 1, above the
    // limit or without memory.
    bool SetFrame(uint32_t number, CInUsePic* picture);
    // Cuts or grows the frames to the count (new slots empty) and answers the count before; a count above
    // the limit, or one memory cannot hold, changes nothing.
    uint32_t SetFrameCount(uint32_t count);

    // Starts the thread through the Java application with the default delay (100 below 1); 0 also when
    // server frames hold fewer than two pictures and nothing starts. 14001 without a stop event, 14009
    // when no thread can be had. Only on a stopped animation.
    VRESULT Start(int32_t defaultDelay);
    // Signals the stop event of a running animation without waiting; autoplay is cleared unless kept.
    void Stop(bool keepAutoplay);
    // Stop, then waits up to timeoutMs (VOS_INFINITE for ever) until the thread has ended: true when it
    // has. Safe while the caller holds the application's mutex, as the thread gives up its frame when
    // the stop comes while it waits for the mutex.
    bool StopAndWait(bool keepAutoplay, uint32_t timeoutMs);

    // The thread's loop: frames while the owner shows on the active form, else a look every 500 ms, until
    // the stop event. Running is cleared as its last act.
    void Play();
    // One frame on a canvas of the owner under the application's mutex: the delay for the next wait (500
    // when the owner shows nothing).
    uint32_t Step();
    // Disposes of the current frame, advances to the next frame that exists and draws it: its delay.
    uint32_t DrawNextFrame(CCanvas* canvas, const Rect& r);
    // Frames 1 up to the current one (1 when none), so that frames drawn over earlier ones come out whole.
    void DrawUpToCurrentFrame(CCanvas* canvas, const Rect& r);

    // The frames of an animated GIF picture (kind 9) whose bytes are a private, writable copy of its file,
    // which is cut up on the way; none for a still picture, a malformed file or a frame that cannot be
    // made (logged).
    static CPictureAnimation* LoadFrames(CInUsePic* gif, CWindow* owner, uint8_t* bytes, uint32_t length);

    // The answers of a form's activity for the thread: whether the form is the active form. The forms
    // register theirs; until then a form counts as active.
    using FormActiveQuery = bool (*)(CWindow* form);
    static void SetFormActiveQuery(FormActiveQuery query);

    // The entry of the thread the Java application starts for an animation.
    static const char* ThreadWindowName(void* animation);
    static void RunThread(void* animation);

    CWindow* GetOwner() const { return m_pOwner; }
    uint32_t GetFrameCount() const { return m_frames.count(); }
    // The frame at a number, none for an empty slot or beyond the count.
    CAnimationImage* GetFrame(uint32_t number) const { return m_frames.atGet(number); }
    uint32_t GetCurrentFrame() const { return m_current.load(std::memory_order_relaxed); }
    // The frame the server chose to show; 0 none.
    void SetCurrentFrame(uint32_t frame) { m_current.store(frame, std::memory_order_relaxed); }
    uint32_t GetDefaultDelay() const { return m_defaultDelay; }
    bool IsAutoplay() const { return m_autoplay; }
    bool HasServerFrames() const { return m_serverFrames; }
    bool IsRunning() const { return m_running.load(std::memory_order_acquire); }

private:
    // The frames that hold a picture.
    uint32_t CountHeldFrames() const;
    // Releases a frame's picture (not a static one) and frees the record.
    static void FreeFrame(CAnimationImage* frame);
    // Takes the mutex for one frame, giving up (false) when the stop event comes meanwhile.
    bool LockForFrame(ThreadMutex& mutex);
    bool ShowsOnActiveForm(CWindow* form) const;

    CWindow* m_pOwner;
    Array<CAnimationImage, 5> m_frames;
    std::atomic<uint32_t> m_current{0};
    uint32_t m_defaultDelay = 100;
    Event* m_pStopEvent = nullptr;
    bool m_autoplay;
    bool m_serverFrames;
    std::atomic<bool> m_running{false};
};
