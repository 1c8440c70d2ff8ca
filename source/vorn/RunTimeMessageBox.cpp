// The program message box.
#include "applic/CApplication.h"
#include "general/MessageTexts.h"
#include "vorn/CRunTime.h"
#include "applic/ErrorMessage.h"
#include "applic/GlobalObjects.h"
#include "applic/InternalEvents.h"
#include "form/CForm.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "drawkit/PGRuntime.h"
#include "vomos/SystemInfo.h"
#include "vomos/Thread.h"
#include "vomos/VomLog.h"
#include "win32/Thread.h"

namespace {

// How long the main thread looks for a live application before it answers by itself; the wait is bounded
// so that a box asked during the end of the process cannot hold it up.
constexpr uint32_t kLookIntervalMs = 500;
constexpr int kMaxLooks = 20;
constexpr const char* kLocalRuntimeName = "Local runtime";

} // namespace

bool CRunTime::AwaitEmptyApplicationList()
{
    for (int look = 0; look < kMaxLooks; ++look) {
        bool live = false;
        {
            VornGlobalLock lock;
            CApplication* first = m_pApplicationList;
            if (!first)
                return true;
            live = !first->IsEnding() && first->GetJavaApplication() != nullptr;
        }
        // A live application could show the box, but not for the main thread: it is answered by itself.
        if (live)
            break;
        if (look + 1 < kMaxLooks)
            (m_sleep ? m_sleep : vosSleep)(kLookIntervalMs);
    }
    g_unattendedMode = true;
    return false;
}

int32_t CRunTime::ShowOnTemporaryApplication(const char* text, const char* caption, uint32_t style)
{
    // The main thread shows no window: an application of its own, whose posting thread it is, shows the
    // box on that application's event thread, and the application goes with the box.
    auto* temporary = new CApplication(kLocalRuntimeName, "", 0);
    CApplication::SetThreadApplication(temporary);
    temporary->SetPostingThread(m_pMainThread, GetCurrentThreadId());
    AddApplication(temporary);
    MessageBoxRequest request{text, caption, style};
    const auto answer = static_cast<int32_t>(InvokeOnEventThread(temporary, WORK_TEMPORARY_MESSAGE_BOX, &request));
    CApplication::SetThreadApplication(nullptr);
    delete temporary;
    // Its event thread ends now that it has nothing left to run.
    if (m_pPGRuntime)
        m_pPGRuntime->cleanupAfterAppClosed();
    return answer;
}

int32_t CRunTime::MessageBox(const char* text, const char* caption, uint32_t style)
{
    CApplication* application = CApplication::ApplicationFromThread();
    // Without a Java runtime or a display no box can be shown wherever the call comes from.
    if (!m_pPGRuntime || !m_displayAvailable)
        g_unattendedMode = true;
    // Without an application only the main thread (during start-up or shutdown) can have a box shown,
    // once no application is left that could be asked to show it.
    bool temporary = false;
    if (!application && !g_unattendedMode) {
        if (IsOnMainThread())
            temporary = AwaitEmptyApplicationList();
        else
            g_unattendedMode = true;
    }
    if (application && !IsOnMainThread() && !application->GetJavaApplication())
        g_unattendedMode = true;

    int32_t answer = 0;
    if (g_unattendedMode && AutomaticMessageBoxReply(text, style, &answer))
        return answer;
    const std::string shownCaption =
        caption && *caption ? std::string(caption) : MessageTextOf(MessageText::MessageCaption);
    if (temporary)
        return ShowOnTemporaryApplication(text, shownCaption.c_str(), style);
    if (application && !application->IsEnding() && application->CanShowClientBox()) {
        auto* form = new CForm(application);
        return form->CreateMessageBox(text ? text : "", shownCaption.c_str(), style);
    }
    // TODO: from another thread of the application the box is shown on its event thread; until then such
    // a box is answered as in unattended mode.
    if (AutomaticMessageBoxReply(text, style, &answer))
        return answer;
    ProgramLog().log("Message box '%s': '%s' not shown, style 0x%x", shownCaption.c_str(), text ? text : "", style);
    return 0;
}
