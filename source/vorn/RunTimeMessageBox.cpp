// The program message box.
#include "applic/CApplication.h"
#include "vorn/CRunTime.h"
#include "applic/ErrorMessage.h"
#include "applic/GlobalObjects.h"
#include "form/CForm.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "vomos/SystemInfo.h"
#include "vomos/VomLog.h"

namespace {

// How long the main thread looks for a live application before it answers by itself; the wait is bounded
// so that a box asked during the end of the process cannot hold it up.
constexpr uint32_t kLookIntervalMs = 500;
constexpr int kMaxLooks = 20;

} // namespace

int32_t CRunTime::MessageBox(const char* text, const char* caption, uint32_t style)
{
    CApplication* application = CApplication::ApplicationFromThread();
    // Without a Java runtime or a display no box can be shown wherever the call comes from.
    if (!m_pPGRuntime || !m_displayAvailable)
        g_unattendedMode = true;
    if (!application && !g_unattendedMode) {
        // The main thread during start-up or shutdown: a window may only be shown on an application's
        // event thread.
        for (int look = 0; look < kMaxLooks && !g_unattendedMode; ++look) {
            bool listed = false;
            bool live = false;
            {
                VornGlobalLock lock;
                CApplication* first = m_pApplicationList;
                listed = first != nullptr;
                live = listed && !first->IsEnding() && first->GetJavaApplication() != nullptr;
            }
            if (!listed)
                break;
            if (live || look + 1 == kMaxLooks)
                g_unattendedMode = true;
            else
                vosSleep(kLookIntervalMs);
        }
    }
    if (application && !IsOnMainThread() && !application->GetJavaApplication())
        g_unattendedMode = true;

    int32_t answer = 0;
    if (g_unattendedMode && AutomaticMessageBoxReply(text, style, &answer))
        return answer;
    const std::string shownCaption = caption && *caption ? std::string(caption) : MessageTextOf(14541);
    if (application && !application->IsEnding() && application->CanShowClientBox()) {
        auto* form = new CForm(application);
        return form->CreateMessageBox(text ? text : "", shownCaption.c_str(), style);
    }
    // TODO: from the main thread the box is shown on a temporary application "Local runtime" (work kind 3),
    // and from another thread of the application on its event thread; until then such a box is answered
    // as in unattended mode.
    if (AutomaticMessageBoxReply(text, style, &answer))
        return answer;
    ProgramLog().log("Message box '%s': '%s' not shown, style 0x%x", shownCaption.c_str(), text ? text : "", style);
    return 0;
}
