/*
 * Runs window timers as repeating thread timers, each with a slot in one global table guarded by
 * the global mutex. A timer is started directly on the application's helper thread, or else asked
 * for by a message to the posting thread. Each tick finds its slot by handle and passes a timer
 * event to the Java application. A kill advances a generation number kept per application and
 * timer id, so requests and ticks from before the kill can be told apart from later ones.
 */
#include "applic/WindowTimers.h"

#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "applic/GlobalObjects.h"
#include "drawkit/GuiEventRecord.h"
#include "applic/InternalEvents.h"
#include "general/ReportAssertion.h"
#include "applic/ThreadRequests.h"
#include "ThreadTimerClock.h"
#include "applic/TimerSlot.h"
#include "drawkit/PGApplication.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/ThreadMutex.h"
#include "vomos/Vector.h"
#include "vomos/XHeap.h"

namespace {

// The global timer-slot table, guarded by the global mutex "VornGlobal".
Vector<tagTimerSlot, 3>& timerTable()
{
    return VornTimerSlots();
}

// Both end ids are allowed. An id outside them is reported and the caller then gives up without
// touching any timer.
bool idInRange(uint32_t id)
{
    if (id >= First_Timer_Id && id <= Last_Timer_Id)
        return true;
    ReportAssertion("id >= First_Timer_Id && id <= Last_Timer_Id", __FILE__, __LINE__);
    return false;
}

CApplication* applicationOf(CWindowBase* window)
{
    // The window's own application comes first; without one, the calling thread's is used. That
    // can be null too, so callers test the result.
    if (window && window->GetApplication())
        return window->GetApplication();
    return CApplication::ApplicationFromThread();
}

void removeSlot(uint32_t position)
{
    // Positions count from 1 but elementAddress counts from 0. The timer is stopped first because
    // its handle is lost with the slot. The caller must hold the global mutex.
    StopThreadTimer(timerTable().elementAddress(position - 1)->handle);
    timerTable().removeAt(position);
}

void advanceGeneration(CApplication* application, uint32_t id)
{
    ThreadMutexLock lock(VornGlobalMutex());
    application->AdvanceTimerGeneration(id);
}

// On the posting thread: the OS timer and its slot, stamped with the generation it was asked under.
void startTimer(CApplication* application, uint32_t windowNumber, uint32_t id, uint32_t periodMs, uint32_t generation)
{
    // The current thread owns the timer, so a tick waits in its queue until this function has
    // returned and the slot is in the table. With no handle, no slot is made.
    const uint32_t handle = StartThreadTimer(ThreadManager::currentThread(), periodMs, OnWindowTimer);
    if (handle == 0)
        return;
    ThreadMutexLock lock(VornGlobalMutex());
    timerTable().insertAt(tagTimerSlot{application, windowNumber, id, handle, generation, 0},
                          timerTable().count() + 1);
}

} // namespace

uint32_t SetWindowTimer(CWindowBase* window, uint32_t id, uint32_t periodMs)
{
    CApplication* application = applicationOf(window);
    if (!application)
        return 0;
    // Window number 0 stands for a timer without a window.
    SetWindowTimerByNumber(application, window ? window->GetWindowId() : 0, id, periodMs);
    return 0;
}

void KillWindowTimer(CWindowBase* window, uint32_t id)
{
    CApplication* application = applicationOf(window);
    if (!application)
        return;
    KillWindowTimerByNumber(application, window ? window->GetWindowId() : 0, id);
}

void SetWindowTimerByNumber(CApplication* application, uint32_t windowNumber, uint32_t id, uint32_t periodMs)
{
    if (!idInRange(id) || !application)
        return;
    // The timer belongs to the generation current now; a kill from here on turns its ticks away.
    const uint32_t generation = application->GetTimerGeneration(id);
    if (application->IsAppHelperThread()) {
        startTimer(application, windowNumber, id, periodMs, generation);
        return;
    }
    Thread* posting = application->GetPostingThread();
    if (!posting)
        return;
    auto* record = static_cast<GuiEventRecord*>(vosPrivateHeap().allocZeroed(sizeof(GuiEventRecord)));
    if (!record)
        return;
    record->target = windowNumber;
    record->param1 = id;
    record->param2 = periodMs;
    // The record travels as a pointer inside the message, so a successful post hands it over and
    // it must not be touched afterwards. Only a failed post leaves it here to be freed.
    if (!posting->postMessage(nullptr, TM_SET_TIMER, reinterpret_cast<uintptr_t>(record), generation))
        vosPrivateHeap().free(record);
}

void StartPostedWindowTimer(CApplication* application, uint32_t windowNumber, uint32_t id, uint32_t periodMs,
                            uint32_t generation)
{
    if (!idInRange(id) || !application)
        return;
    // A kill since the request was posted has advanced the generation: the timer would only tick in
    // vain, and a repeating one would go on until the application ends.
    if (application->GetTimerGeneration(id) != generation)
        return;
    startTimer(application, windowNumber, id, periodMs, generation);
}

void KillWindowTimerByNumber(CApplication* application, uint32_t windowNumber, uint32_t id)
{
    if (!idInRange(id) || !application)
        return;
    // Every kill advances the generation, whether or not a slot is live: the tick of a one-shot timer
    // that has fired may still wait on the event queue.
    advanceGeneration(application, id);
    if (application->IsAppHelperThread()) {
        RemoveWindowTimerSlots(application, windowNumber, id);
        return;
    }
    // Remembered so that the message is posted after the mutex is released. One message is enough
    // for several matching slots, as it names the window and id. A set request still in the queue
    // has no slot yet, so nothing is posted for it; StartPostedWindowTimer drops it by its old
    // generation.
    bool postKill = false;
    {
        ThreadMutexLock lock(VornGlobalMutex());
        Vector<tagTimerSlot, 3>& table = timerTable();
        for (uint32_t position = 1; position <= table.count(); ++position) {
            tagTimerSlot& slot = *table.elementAddress(position - 1);
            if (slot.application == application && slot.windowNumber == windowNumber && slot.id == id &&
                !slot.killed) {
                // Only the posting thread stops its OS timers; until it does, the slot's ticks are dropped.
                slot.killed = 1;
                postKill = true;
            }
        }
    }
    if (postKill) {
        if (Thread* posting = application->GetPostingThread())
            posting->postMessage(nullptr, TM_KILL_TIMER, windowNumber, id);
    }
}

void RemoveWindowTimerSlots(CApplication* application, uint32_t windowNumber, uint32_t id)
{
    if (!idInRange(id) || !application)
        return;
    ThreadMutexLock lock(VornGlobalMutex());
    Vector<tagTimerSlot, 3>& table = timerTable();
    // The position moves on only when nothing was removed, because later slots shift down. With
    // matches at 2 and 3, removing 2 brings the other into place 2, where it is tested next.
    for (uint32_t position = 1; position <= table.count();) {
        const tagTimerSlot& slot = *table.elementAddress(position - 1);
        if (slot.application == application && slot.windowNumber == windowNumber && slot.id == id)
            removeSlot(position);
        else
            ++position;
    }
}

void OnWindowTimer(Thread*, uint32_t, uint64_t handle64)
{
    const auto handle = static_cast<uint32_t>(handle64);
    CApplication* application = nullptr;
    uint32_t windowNumber = 0;
    uint32_t id = 0;
    uint32_t generation = 0;
    bool valid = false;
    {
        ThreadMutexLock lock(VornGlobalMutex());
        Vector<tagTimerSlot, 3>& table = timerTable();
        uint32_t position = 0;
        for (uint32_t i = 1; i <= table.count(); ++i) {
            if (table.elementAddress(i - 1)->handle == handle) {
                position = i;
                break;
            }
        }
        // A tick posted before its timer was stopped can still arrive after the slot is gone;
        // stopping the handle again does no harm.
        if (position == 0) {
            StopThreadTimer(handle);
            return;
        }
        // Copied because the slot may be removed below while its values are still needed.
        tagTimerSlot slot = *table.elementAddress(position - 1);
        const bool windowAlive = slot.windowNumber == 0 || slot.application->FindWindowById(slot.windowNumber);
        if (slot.killed || !windowAlive) {
            removeSlot(position);
            return;
        }
        valid = slot.application->GetTimerGeneration(slot.id) == slot.generation;
        // The thread timer repeats, so removing the slot at its first tick makes every id but the
        // mouse wheel's fire once. This also happens when the generation is out of date.
        if (slot.id != TIMER_MOUSE_WHEEL)
            removeSlot(position);
        application = slot.application;
        windowNumber = slot.windowNumber;
        id = slot.id;
        generation = slot.generation;
    }
    if (!valid)
        return;
    // Posted after the mutex is released, with the generation alongside so that the event still
    // shows which setting of the timer it came from.
    if (Java::PGApplication* javaApp = application->GetJavaApplication())
        javaApp->postInternalEvent(IE_TIMER, windowNumber, id, generation);
}

void KillApplicationTimers(CApplication* application)
{
    ThreadMutexLock lock(VornGlobalMutex());
    Vector<tagTimerSlot, 3>& table = timerTable();
    // Going from the last slot down keeps removals from shifting slots not yet visited. An empty
    // table starts at 0 and skips the loop. A null application matches every slot.
    for (uint32_t position = table.count(); position >= 1; --position) {
        if (!application || table.elementAddress(position - 1)->application == application)
            removeSlot(position);
    }
}

std::size_t CountWindowTimers(const CApplication* application)
{
    ThreadMutexLock lock(VornGlobalMutex());
    Vector<tagTimerSlot, 3>& table = timerTable();
    std::size_t count = 0;
    // Slots marked as killed but not yet removed are counted too, and a null application counts
    // them all.
    for (uint32_t i = 0; i < table.count(); ++i) {
        if (!application || table.elementAddress(i)->application == application)
            ++count;
    }
    return count;
}
