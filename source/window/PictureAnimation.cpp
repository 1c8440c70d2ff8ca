// The frames of a picture animation, its thread's start and stop, and the drawing of one frame after the
// other with the disposal the previous frame asked for.
#include "window/CPictureAnimation.h"

#include <new>

#include "applic/CApplication.h"
#include "drawkit/PGApplication.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/RectOps.h"
#include "inusepic/CInUsePic.h"
#include "vomos/Event.h"
#include "vomos/SystemInfo.h"
#include "vomos/ThreadMutex.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"

namespace {

constexpr uint32_t kIdleDelay = 500;      // while nothing is shown: the next look
constexpr int32_t kStartDefaultDelay = 100;
constexpr uint32_t kDisposeToBackground = 2;
constexpr uint32_t kDisposeToPrevious = 3;

std::atomic<CPictureAnimation::FormActiveQuery> g_formActiveQuery{nullptr};

} // namespace

// Being noexcept, this operator may return null, and the new expression then yields null without
// running a constructor. That is why AddFrame and SetFrame test the result of a plain new.
void* CAnimationImage::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void CAnimationImage::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

void* CPictureAnimation::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void CPictureAnimation::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

// Without autoplay the frames count as the server's: the owner paints them itself, and Start wants
// at least two. Stop may clear m_autoplay later, but this mode stays.
CPictureAnimation::CPictureAnimation(CWindow* owner, bool autoplay)
    : m_pOwner(owner), m_autoplay(autoplay), m_serverFrames(!autoplay)
{
}

CPictureAnimation::~CPictureAnimation()
{
    // The thread reads the frames and the event to its end.
    if (IsRunning())
        StopAndWait(true, VOS_INFINITE);
    // The event may go only now, since the playing thread waits on it until it ends.
    delete m_pStopEvent;
    for (uint32_t n = 1; n <= m_frames.count(); ++n)
        FreeFrame(m_frames.atGet(n));
}

void CPictureAnimation::FreeFrame(CAnimationImage* frame)
{
    if (!frame)
        return;
    ReleasePictureRef(&frame->m_pPicture);
    delete frame;
}

// Slots can be empty, so this may be less than the frame count.
uint32_t CPictureAnimation::CountHeldFrames() const
{
    uint32_t held = 0;
    for (uint32_t n = 1; n <= m_frames.count(); ++n)
        held += m_frames.atGet(n) ? 1 : 0;
    return held;
}

// On success the animation takes over the caller's picture reference and releases it with the
// frame. On false the caller still owns it.
bool CPictureAnimation::AddFrame(CInUsePic* picture, int32_t delay, int32_t left, int32_t top, uint32_t disposal,
                                 uint32_t transparentColor)
{
    const uint32_t before = m_frames.count();
    if (before >= kMaxAnimationFrames)
        return false;
    CAnimationImage* frame = new CAnimationImage;
    if (!frame)
        return false;
    frame->m_pPicture = picture;
    frame->m_delay = delay;
    frame->m_disposal = disposal;
    frame->m_left = left;
    frame->m_top = top;
    frame->m_transparentColor = transparentColor;
    m_frames.insertAt(frame, before + 1);
    // An unchanged count is the sign that the array could not grow.
    if (m_frames.count() == before) {
        delete frame;  // the caller keeps the picture
        return false;
    }
    return true;
}

// Frame numbers start at 1. Replacing a picture keeps the frame's delay, position and disposal,
// and success hands the picture reference over, as in AddFrame.
bool CPictureAnimation::SetFrame(uint32_t number, CInUsePic* picture)
{
    if (number < 1 || number > kMaxAnimationFrames)
        return false;
    if (CAnimationImage* frame = m_frames.atGet(number)) {
        ReleasePictureRef(&frame->m_pPicture);
        frame->m_pPicture = picture;
        return true;
    }
    CAnimationImage* frame = new CAnimationImage;
    if (!frame)
        return false;
    frame->m_pPicture = picture;
    // The slot exists but is empty. elementAddress counts from 0 while atGet counts from 1, hence
    // the subtraction.
    if (number <= m_frames.count()) {
        *m_frames.elementAddress(number - 1) = frame;
        return true;
    }
    // Room for the whole count first, so that a failure leaves the frames as they were.
    if (m_frames.capacity() < number) {
        m_frames.setCapacity(number);
        if (m_frames.capacity() < number) {
            delete frame;
            return false;
        }
    }
    // The gap is filled with empty slots. With 2 frames and number 5, slots 3 and 4 become null
    // and the frame goes into slot 5.
    while (m_frames.count() < number - 1)
        m_frames.insertAt(nullptr, m_frames.count() + 1);
    m_frames.insertAt(frame, number);
    return true;
}

// Returns the former count in every case, so a caller must read the count again to learn whether
// the change took place. Frames cut off at the end are freed, and added slots are empty.
uint32_t CPictureAnimation::SetFrameCount(uint32_t count)
{
    const uint32_t before = m_frames.count();
    if (count == before || count > kMaxAnimationFrames)
        return before;
    while (m_frames.count() > count)
        FreeFrame(m_frames.removeAt(m_frames.count()));
    // A current number past the new end would point at nothing. Cutting 6 frames to 3 while frame
    // 5 is current sets it to 0, so the next step begins at frame 1.
    if (m_current.load(std::memory_order_relaxed) > count)
        m_current.store(0, std::memory_order_relaxed);
    if (count > m_frames.capacity()) {
        m_frames.setCapacity(count);
        if (m_frames.capacity() < count)
            return before;
    }
    while (m_frames.count() < count)
        m_frames.insertAt(nullptr, m_frames.count() + 1);
    return before;
}

VRESULT CPictureAnimation::Start(int32_t defaultDelay)
{
    m_defaultDelay = defaultDelay < 1 ? kStartDefaultDelay : static_cast<uint32_t>(defaultDelay);
    // Fewer than two held server frames leave nothing to alternate; this counts as success, though
    // no thread is started.
    if (m_serverFrames && CountHeldFrames() < 2)
        return VR_OK;
    if (!m_pStopEvent) {
        m_pStopEvent = new (std::nothrow) Event(true);
        if (!m_pStopEvent)
            return VR_OUT_OF_MEMORY;
    }
    // A stop left over from an earlier run would make Play leave before its first frame.
    m_pStopEvent->reset();
    CApplication* application = m_pOwner ? m_pOwner->GetApplication() : nullptr;
    Java::PGApplication* java = application ? application->GetJavaApplication() : nullptr;
    if (!java)
        return VR_NO_APPLICATION;
    // Set before the thread exists, which clears it as its last act; a thread that cannot be started
    // must not leave it set, or a stop would wait for ever.
    m_running.store(true, std::memory_order_release);
    if (!java->startNewAnimationThread(static_cast<int64_t>(reinterpret_cast<intptr_t>(this)))) {
        m_running.store(false, std::memory_order_release);
        return VR_NO_APPLICATION;
    }
    return VR_OK;
}

// Only signals the thread and returns at once; use StopAndWait when the frames or the animation
// are to be freed. Autoplay is cleared even if nothing is running.
void CPictureAnimation::Stop(bool keepAutoplay)
{
    if (!keepAutoplay)
        m_autoplay = false;
    if (IsRunning() && m_pStopEvent)
        m_pStopEvent->cause();
}

// The timeout is counted in sleeps of one millisecond, so the real wait may be longer. A timeout
// of 0 returns false at once if the thread still runs. A caller may hold the application mutex
// here, because LockForFrame gives up on a stop.
bool CPictureAnimation::StopAndWait(bool keepAutoplay, uint32_t timeoutMs)
{
    Stop(keepAutoplay);
    for (uint32_t waited = 0; IsRunning(); ++waited) {
        if (timeoutMs != VOS_INFINITE && waited >= timeoutMs)
            return false;
        vosSleep(1);
    }
    return true;
}

void CPictureAnimation::SetFormActiveQuery(FormActiveQuery query)
{
    g_formActiveQuery.store(query);
}

bool CPictureAnimation::ShowsOnActiveForm(CWindow* form) const
{
    // The forms register their active flag; without it every form counts as active.
    const FormActiveQuery query = g_formActiveQuery.load();
    if (form && query && !query(form))
        return false;
    return m_pOwner->IsShowing();
}

// True means the mutex is held and the caller must relinquish it; false means a stop was signalled
// and the mutex is not held.
bool CPictureAnimation::LockForFrame(ThreadMutex& mutex)
{
    // Whoever holds the mutex may be waiting for this thread to end.
    while (!mutex.tryAcquire()) {
        // A wait result of 0 means the event is set; otherwise a millisecond has passed and the
        // mutex is tried again.
        if (m_pStopEvent->wait(1) == 0)
            return false;
    }
    return true;
}

void CPictureAnimation::Play()
{
    Event* stop = m_pStopEvent;
    CApplication* application = m_pOwner ? m_pOwner->GetApplication() : nullptr;
    if (stop && application) {
        CApplication* previous = CApplication::ApplicationFromThread();
        // Code that asks for the current thread's application while a frame is drawn gets the
        // owner's. The previous value is put back after the loop.
        CApplication::SetThreadApplication(application);
        CWindow* form = m_pOwner->GetForm();
        if (stop->wait(0) != 0) {
            for (;;) {
                uint32_t delay = kIdleDelay;
                ThreadMutex& mutex = application->GetMutex();
                if (!LockForFrame(mutex))
                    break;
                // The window's state is read under the mutex its paints and changes hold.
                if (ShowsOnActiveForm(form))
                    delay = Step();
                mutex.relinquish();
                // The delay is spent on the stop event with the mutex released, so windows can
                // paint between frames and a stop cuts even a long delay short.
                if (stop->wait(delay) == 0)
                    break;
            }
        }
        CApplication::SetThreadApplication(previous);
    }
    // The next run begins with the first frame again.
    m_current.store(0, std::memory_order_relaxed);
    // The owner may delete the animation as soon as it sees this.
    m_running.store(false, std::memory_order_release);
}

// Draws one frame and returns the milliseconds until the next. With nothing visible it returns the
// idle delay and does not advance, so the animation resumes where it was.
uint32_t CPictureAnimation::Step()
{
    CApplication* application = m_pOwner->GetApplication();
    if (!application)
        return kIdleDelay;
    // A window with a parent is drawn on its outermost window's graphics, in that window's coordinates.
    const bool ownGraphics = m_pOwner->GetPeer() && !m_pOwner->GetParent();
    Rect r = m_pOwner->GetClientRect();
    if (!ownGraphics)
        m_pOwner->GetVisibleClientRect(r);
    if (IsRectEmpty(r))
        return kIdleDelay;
    // Play already holds this mutex when it calls, so this relies on the mutex admitting its
    // holder again.
    ThreadMutexLock lock(application->GetMutex());
    CCanvas canvas(m_pOwner);
    // On shared graphics the clip keeps the frame inside the owner's visible part.
    if (!ownGraphics && canvas.GetGraphics())
        canvas.SetClipRect(r);
    return DrawNextFrame(&canvas, r);
}

// Moves m_current on to the next held frame, clears up after the previous one as its disposal
// asks, then draws. Current 0 means that nothing has been shown yet.
uint32_t CPictureAnimation::DrawNextFrame(CCanvas* canvas, const Rect& r)
{
    const uint32_t count = m_frames.count();
    uint32_t current = m_current.load(std::memory_order_relaxed);
    const CAnimationImage* shown = m_frames.atGet(current);
    const uint32_t previousDisposal = shown ? shown->m_disposal : 0;
    // The next slot that holds a frame; the count bounds the search when no slot does.
    CAnimationImage* frame = nullptr;
    for (uint32_t tried = 0; tried < count && !frame; ++tried) {
        // The last slot wraps to the first: with 3 slots, current 3 leads to 1. If slot 2 is
        // empty, current 1 leads to 3.
        current = current >= count ? 1 : current + 1;
        frame = m_frames.atGet(current);
    }
    if (!frame)
        return m_defaultDelay;
    m_current.store(current, std::memory_order_relaxed);

    CWindow* background = m_pOwner;
    // The fill colour comes from the nearest window upwards that is not transparent, or from the
    // owner if all of them are.
    while (background && background->IsTransparent())
        background = background->GetParent();
    if (!background)
        background = m_pOwner;
    if (previousDisposal == kDisposeToBackground) {
        // The whole rectangle is cleared, not just the area the previous frame covered.
        canvas->FillRect(r, background->GetBackColor());
    } else if (previousDisposal == kDisposeToPrevious && current != 1) {
        const CAnimationImage* restored = nullptr;
        // Walks back to the latest frame that does not itself ask for a restore. If frame 5 is
        // next and frames 4 and 3 both do, frame 2 is drawn again. If no such frame exists, the
        // background is filled instead. After a wrap to frame 1 nothing is restored.
        for (uint32_t n = current - 1; n >= 1 && !restored; --n) {
            const CAnimationImage* earlier = m_frames.atGet(n);
            if (earlier && earlier->m_disposal != kDisposeToPrevious)
                restored = earlier;
        }
        if (restored && restored->m_pPicture) {
            Rect moved = r;
            OffsetRect(moved, restored->m_left, restored->m_top);
            DrawPicture(restored->m_pPicture, canvas, moved, 0, 0, false, PICTURE_SRCCOPY,
                        restored->m_transparentColor, 1);
        } else if (!restored) {
            canvas->FillRect(r, background->GetBackColor());
        }
    }

    Rect target = r;
    if (frame->m_left != 0 || frame->m_top != 0) {
        Rect moved = r;
        OffsetRect(moved, frame->m_left, frame->m_top);
        // The shifted frame is cut off at the drawing rectangle. For 0,0,100,80 with offset 10,5
        // the moved rectangle is 10,5,110,85 and the target 10,5,100,80.
        IntersectRect(target, moved, r);
    }
    if (m_serverFrames)
        m_pOwner->Paint(canvas, target, target, 0);
    else if (frame->m_pPicture)
        DrawPicture(frame->m_pPicture, canvas, target, 0, 0, false, PICTURE_SRCCOPY, frame->m_transparentColor, 1);
    // A frame without a positive delay uses the default that Start stored.
    return frame->m_delay > 0 ? static_cast<uint32_t>(frame->m_delay) : m_defaultDelay;
}

// Rebuilds the picture by replaying from the first frame, since a later frame may cover only part
// of the area or depend on the disposal of earlier ones. With current 3, frames 1, 2 and 3 are
// drawn and current ends at 3 again; before any frame was shown, the first one is drawn.
void CPictureAnimation::DrawUpToCurrentFrame(CCanvas* canvas, const Rect& r)
{
    const uint32_t current = m_current.load(std::memory_order_relaxed);
    const uint32_t target = current != 0 ? current : 1;
    m_current.store(0, std::memory_order_relaxed);
    for (uint32_t drawn = 0; drawn < m_frames.count(); ++drawn) {
        DrawNextFrame(canvas, r);
        // Empty slots are skipped, so the number may jump past the target, which is why this tests
        // for at least the target rather than equality.
        if (m_current.load(std::memory_order_relaxed) >= target)
            break;
    }
}

const char* CPictureAnimation::ThreadWindowName(void* animation)
{
    auto* played = static_cast<CPictureAnimation*>(animation);
    return played && played->m_pOwner ? played->m_pOwner->GetName() : "";
}

void CPictureAnimation::RunThread(void* animation)
{
    // The pointer is cast straight back, so it must be the CPictureAnimation address that Start
    // passed on. Nothing may touch the object after Play returns, as it may already be deleted.
    if (animation)
        static_cast<CPictureAnimation*>(animation)->Play();
}
