// Construction, states, the thread's application slot, the registries and the nesting stack.
#include "applic/CApplication.h"

#include <cstdio>

#include "applic/AppRuntime.h"
#include "applic/WindowBase.h"
#include "general/ReportAssertion.h"
#include "applic/ReportError.h"
#include "general/ResultCodes.h"
#include "vomos/CallBacks.h"
#include "win32/Thread.h"
#include "win32/Time.h"
#include "win32/Tls.h"

namespace {

constexpr uint32_t kFatalNestingError = VR_NESTING_TOO_DEEP;

} // namespace

CApplication::CApplication(const char* name, const char* schemaName, uint32_t number)
    : m_mdiCaption(name), m_schemaName(schemaName), m_serverAppNumber(number), m_firstLevel(number == 0),
      m_createdAt(GetTickCount()), m_mutex("Application"), m_nesting{},
      m_mouseMoveTime(AppRuntimeMouseMoveTime())
{
    SetName(name);
}

CApplication::~CApplication()
{
    // HelperThreadMain has already run Terminate(false) when it deletes the application; here it
    // runs again with true. Deferred objects go while the application is still listed, and the
    // thread's slot still names it, since HelperThreadMain clears the slot only after the delete.
    Terminate(true);
    // Nothing of the application runs any more: what still waited to go goes now.
    DestroyDeferredNow();
    KillApplicationTimers(this);
    AppRemoveApplication(this);
}

CApplication* CApplication::ApplicationFromThread()
{
    const uint32_t slot = vosGetVornThreadStore();
    if (slot == TLS_OUT_OF_INDEXES)
        return nullptr;
    return static_cast<CApplication*>(TlsGetValue(slot));
}

bool CApplication::SetThreadApplication(CApplication* application)
{
    const uint32_t slot = vosGetVornThreadStore();
    return slot != TLS_OUT_OF_INDEXES && TlsSetValue(slot, application) != 0;
}

bool CApplication::BindToThread()
{
    return SetThreadApplication(this);
}

void CApplication::SetState(uint32_t state)
{
    // APP_STATE_ENDED is final: a later SetState, such as the one in WaitUntilDone, changes
    // nothing.
    if (m_state != APP_STATE_ENDED)
        m_state = state;
}

// Hands back the state from before the call. An application that is already ending keeps its
// state, so a late start cannot revive it.
uint32_t CApplication::SetRunning()
{
    const uint32_t old = m_state;
    if (!IsEnding())
        m_state = APP_STATE_RUNNING;
    return old;
}

bool CApplication::IsAppHelperThread() const
{
    // An id of 0 stands for no posting thread, so the answer is false until SetPostingThread has
    // run.
    return m_postingThreadId != 0 && GetCurrentThreadId() == m_postingThreadId;
}

// Each enter needs its leave: WaitForWork does not end an application without forms while the
// count is above 0, and WaitUntilDone sleeps until it is back at 0.
void CApplication::EnterBusy()
{
    ++m_busyCount;
}

void CApplication::LeaveBusy()
{
    // A count that would go below 0 means a leave without an enter; keep it at 0 so ending is not held up.
    if (m_busyCount == 0) {
        ReportAssertion("m_busyCount > 0", __FILE__, __LINE__);
        return;
    }
    --m_busyCount;
}

// The thread may be null when it could not be attached. IsAppHelperThread still works by the id
// then, but PostToAppThread drops what it would post to that thread.
void CApplication::SetPostingThread(Thread* thread, uint32_t id)
{
    m_pPostingThread = thread;
    m_postingThreadId = id;
}

void CApplication::RegisterObject(CBaseObject* object)
{
    m_registry.Register(object);
}

bool CApplication::UnregisterObject(CBaseObject* object)
{
    return m_registry.Unregister(object);
}

// Returns the new depth, counted from 1, so the entry for depth 3 is stored at index 2. Each push
// needs one PopMessage, whether it was stored or not.
int32_t CApplication::PushMessage(CWindowBase* window, uint32_t message, uint64_t param1, uint64_t param2)
{
    const int32_t count = ++m_msgIndex;
    // Beyond the stack's end a push is counted but not stored, so that the matching pop stays paired.
    if (count >= 1 && count <= kNestingEntries)
        m_nesting[count - 1] = NestedMessage{window, message, param1, param2};
    // The test for equality reports the nesting when this depth is reached, not again for each
    // deeper push.
    if (count == kFatalNesting)
        ReportFatalNesting();
    return count;
}

void CApplication::ReportFatalNesting()
{
    // A message number has 32 bits, so an entry takes at most 11 characters, as in " 0xffffffff",
    // and fits well within its 20.
    char text[16 + kFatalNesting * 20];
    int used = std::snprintf(text, sizeof text, "Windows msgs:");
    for (int32_t i = 0; i < kFatalNesting && used > 0 && static_cast<std::size_t>(used) < sizeof text; ++i)
        used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), " 0x%lx",
                              static_cast<unsigned long>(m_nesting[i].message));
    ReportError(0xFFFFFFFF, kFatalNestingError, nullptr, text);
    SetState(APP_STATE_ENDING);
}

void CApplication::PopMessage()
{
    if (m_msgIndex <= 0) {
        ReportAssertion("m_msgIndex >= 0", __FILE__, __LINE__);
        m_msgIndex = 0;
        return;
    }
    --m_msgIndex;
}

// Searches from the innermost message outwards and returns a position counted from 1, as
// GetNestedMessage takes it, or 0 for none. Message 0 matches whatever message the window has
// there.
int32_t CApplication::FindMessage(uint32_t message, const CWindowBase* window) const
{
    const int32_t stored = m_msgIndex < kNestingEntries ? m_msgIndex : kNestingEntries;
    for (int32_t i = stored; i >= 1; --i) {
        const NestedMessage& entry = m_nesting[i - 1];
        if (entry.window == window && (message == 0 || entry.message == message))
            return i;
    }
    return 0;
}

// Message 0 is no wildcard here, unlike in FindMessage. Pushes beyond the stored entries are not
// counted.
int32_t CApplication::CountMessages(uint32_t message, const CWindowBase* window) const
{
    const int32_t stored = m_msgIndex < kNestingEntries ? m_msgIndex : kNestingEntries;
    int32_t count = 0;
    for (int32_t i = 0; i < stored; ++i) {
        if (m_nesting[i].window == window && m_nesting[i].message == message)
            ++count;
    }
    return count;
}

const NestedMessage* CApplication::GetNestedMessage(int32_t index) const
{
    const int32_t stored = m_msgIndex < kNestingEntries ? m_msgIndex : kNestingEntries;
    if (index < 1 || index > stored)
        return nullptr;
    return &m_nesting[index - 1];
}

void CApplication::SetWindowCreate(CWindowBase* window)
{
    if (m_pWindowCreate != nullptr)
        ReportAssertion("m_pWindowCreate == NULL", __FILE__, __LINE__);
    m_pWindowCreate = window;
}

// True means the slot was already empty; false means a window was still noted there and has now
// been cleared.
bool CApplication::TakeWindowCreate()
{
    if (!m_pWindowCreate)
        return true;
    m_pWindowCreate = nullptr;
    return false;
}

// An id outside the timer range gives 0, but a timer inside it can have generation 0 too, because
// the 16-bit count goes from 65535 back to 0.
uint16_t CApplication::GetTimerGeneration(uint32_t timerId) const
{
    if (timerId < First_Timer_Id || timerId > Last_Timer_Id)
        return 0;
    return m_timerGenerations[timerId - First_Timer_Id];
}

void CApplication::AdvanceTimerGeneration(uint32_t timerId)
{
    if (timerId < First_Timer_Id || timerId > Last_Timer_Id)
        return;
    uint16_t& generation = m_timerGenerations[timerId - First_Timer_Id];
    generation = static_cast<uint16_t>(generation + 1);
}

CAppInputState& AppInputStateOf(CApplication& application)
{
    return application.GetInputState();
}

CAppBubbleHelp& AppBubbleHelpOf(CApplication& application)
{
    return application.GetBubbleHelp();
}

CAppModalState& AppModalStateOf(CApplication& application)
{
    return application.GetModalState();
}

CAppCommonDialogs& AppCommonDialogsOf(CApplication& application)
{
    return application.GetCommonDialogs();
}
