// The server's doWindowsEvent request: the application's events run nested for a while.
#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "drawkit/PGApplication.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "vomos/Event.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "win32/Thread.h"
#include "win32/Time.h"

namespace {
constexpr uint32_t kMaxDoWindowsEventDepth = 10;
}

uint32_t CApplication::DoWindowsEvent(int32_t milliseconds)
{
    // Calls can nest, and ten may be active at once. An eleventh returns VR_OK without running
    // events, so its caller sees no difference.
    if (m_doWindowsEventDepth >= kMaxDoWindowsEventDepth) {
        ProgramLog().log("app.doWindowsEvent depth has exceeded 10 - request ignored");
        return VR_OK;
    }
    ++m_doWindowsEventDepth;
    uint32_t result = VR_OK;
    const uint32_t start = GetTickCount();
    Thread* thread = ThreadManager::currentThread();
    while (!IsEnding() && m_pendingError == 0) {
        if (g_isThinClient)
            m_connection.WakeReadThread();
        // Events run before the time is checked, so a request for 0 or a negative number of
        // milliseconds still gets one pass.
        if (m_pJavaApp)
            m_pJavaApp->processAllEvents();
        // An unsigned difference stays right across the tick count's wrap.
        if (milliseconds < 0 || static_cast<uint32_t>(GetTickCount() - start) >= static_cast<uint32_t>(milliseconds) ||
            IsEnding())
            break;
        Event* input = g_isThinClient ? m_connection.GetInputEvent() : nullptr;
        // A wait of at most 1 ms brings the loop back to the Java events and the time check soon,
        // even when no input comes.
        if (thread)
            thread->waitMessage(input, 1);
        else if (input)
            input->wait(1);
        else
            Sleep(1);
        if (input && input->isCaused()) {
            result = ProcessPendingInput();
            if (result != VR_OK)
                break;
        }
    }
    // Each break in the loop leads here; a return inside the loop would leave the depth raised.
    --m_doWindowsEventDepth;
    return result;
}
