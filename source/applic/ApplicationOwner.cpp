// Bringing the application that started this one forward, for a debugged application or one of kind 7.
#include "applic/AppFormServices.h"
#include "applic/AppRuntime.h"
#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "applic/InternalEvents.h"
#include "applic/RunTimeState.h"
#include "drawkit/PGApplication.h"
#include "vomos/ThreadMutex.h"

namespace {
constexpr uint32_t kOwnedAppKind = 7;
}

bool CApplication::ActivateOwnerApplication()
{
    if (!m_debugState && m_kind != kOwnedAppKind)
        return false;
    CRunTimeState* runtime = AppRunTime();
    if (!runtime)
        return false;
    CAppFormServices& forms = AppFormServices();
    ThreadMutexLock lock(VornGlobalMutex());
    for (CApplication* app = runtime->GetApplicationList(); app; app = app->GetNextApplication()) {
        if (app->IsEnding() || app->GetAppNumber() != m_ownerAppNumber)
            continue;
        CForm* form = app->GetFormChain();
        if (!form)
            continue;
        AppFormFacts facts;
        forms.GetFacts(form, facts);
        const uint32_t windowId = forms.GetWindowId(facts.mdiFrame ? facts.mdiFrame : form);
        // The owner's windows are its own event thread's: the request goes there.
        if (Java::PGApplication* javaApp = app->GetJavaApplication())
            javaApp->postInternalEvent(IE_BRING_FORM_TO_FRONT, windowId, 0, 0);
        return true;
    }
    return false;
}
