#include "WindowTimers.h"

#include "CApplication.h"
#include "CWindow.h"
#include "GlobalObjects.h"
#include "GuiEventRecord.h"
#include "InternalEvents.h"
#include "ReportAssertion.h"
#include "ThreadRequests.h"
#include "ThreadTimerClock.h"
#include "TimerSlot.h"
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

bool idInRange(uint32_t id)
{
    if (id >= First_Timer_Id && id <= Last_Timer_Id)
        return true;
    ReportAssertion("id >= First_Timer_Id && id <= Last_Timer_Id", __FILE__, __LINE__);
    return false;
}

CApplication* applicationOf(CWindow* window)
{
    if (window && window->GetApplication())
        return window->GetApplication();
    return CApplication::ApplicationFromThread();
}

void removeSlot(uint32_t position)
{
    StopThreadTimer(timerTable().elementAddress(position - 1)->handle);
    timerTable().removeAt(position);
}

} // namespace

uint32_t SetWindowTimer(CWindow* window, uint32_t id, uint32_t periodMs, uint32_t generation)
{
    CApplication* application = applicationOf(window);
    if (!application)
        return 0;
    SetWindowTimerByNumber(application, window ? window->GetWindowId() : 0, id, periodMs, generation);
    return 0;
}

void KillWindowTimer(CWindow* window, uint32_t id)
{
    CApplication* application = applicationOf(window);
    if (!application)
        return;
    KillWindowTimerByNumber(application, window ? window->GetWindowId() : 0, id);
}

void SetWindowTimerByNumber(CApplication* application, uint32_t windowNumber, uint32_t id, uint32_t periodMs,
                            uint32_t generation)
{
    if (!idInRange(id) || !application)
        return;
    if (!application->IsAppHelperThread()) {
        Thread* posting = application->GetPostingThread();
        if (!posting)
            return;
        auto* record = static_cast<GuiEventRecord*>(vosPrivateHeap().allocZeroed(sizeof(GuiEventRecord)));
        if (!record)
            return;
        record->target = windowNumber;
        record->param1 = id;
        record->param2 = periodMs;
        // The helper thread starts the timer with the generation current now, not the caller's.
        if (!posting->postMessage(nullptr, TM_SET_TIMER, reinterpret_cast<uintptr_t>(record),
                                  application->GetTimerGeneration(id)))
            vosPrivateHeap().free(record);
        return;
    }
    const uint32_t handle = StartThreadTimer(ThreadManager::currentThread(), periodMs, OnWindowTimer);
    if (handle == 0)
        return;
    ThreadMutexLock lock(VornGlobalMutex());
    timerTable().insertAt(tagTimerSlot{application, windowNumber, id, handle, generation, 0},
                          timerTable().count() + 1);
}

void KillWindowTimerByNumber(CApplication* application, uint32_t windowNumber, uint32_t id)
{
    if (!idInRange(id) || !application)
        return;
    const bool onHelper = application->IsAppHelperThread();
    bool acted = false;
    bool advanced = false;
    bool postKill = false;
    {
        ThreadMutexLock lock(VornGlobalMutex());
        Vector<tagTimerSlot, 3>& table = timerTable();
        for (uint32_t position = 1; position <= table.count();) {
            tagTimerSlot& slot = *table.elementAddress(position - 1);
            if (slot.application != application || slot.windowNumber != windowNumber || slot.id != id) {
                ++position;
                continue;
            }
            if (!onHelper) {
                if (slot.killed) {
                    ++position;
                    continue;
                }
                application->AdvanceTimerGeneration(id);
                slot.killed = 1;
                acted = postKill = true;
                break;
            }
            // On the helper thread a live slot goes as well, so that a kill there is never lost.
            if (!slot.killed && !advanced) {
                application->AdvanceTimerGeneration(id);
                advanced = true;
            }
            removeSlot(position);
            acted = true;
        }
    }
    if (postKill) {
        if (Thread* posting = application->GetPostingThread())
            posting->postMessage(nullptr, TM_KILL_TIMER, windowNumber, id);
        return;
    }
    if (!acted && !onHelper)
        application->AdvanceTimerGeneration(id);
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
        if (position == 0) {
            StopThreadTimer(handle);
            return;
        }
        tagTimerSlot slot = *table.elementAddress(position - 1);
        const bool windowAlive = slot.windowNumber == 0 || slot.application->FindWindowById(slot.windowNumber);
        if (slot.killed || !windowAlive) {
            removeSlot(position);
            return;
        }
        valid = slot.application->GetTimerGeneration(slot.id) == slot.generation;
        if (slot.id != TIMER_MOUSE_WHEEL)
            removeSlot(position);
        application = slot.application;
        windowNumber = slot.windowNumber;
        id = slot.id;
        generation = slot.generation;
    }
    if (!valid)
        return;
    if (Java::PGApplication* javaApp = application->GetJavaApplication())
        javaApp->postInternalEvent(IE_TIMER, windowNumber, id, generation);
}

void KillApplicationTimers(CApplication* application)
{
    ThreadMutexLock lock(VornGlobalMutex());
    Vector<tagTimerSlot, 3>& table = timerTable();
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
    for (uint32_t i = 0; i < table.count(); ++i) {
        if (!application || table.elementAddress(i)->application == application)
            ++count;
    }
    return count;
}
