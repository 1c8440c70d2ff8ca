// The application's Java objects and its message pre-translation.
#include "applic/AppRuntime.h"
#include "applic/ProgramLog.h"
#include "applic/CApplication.h"
#include "applic/ErrorMessage.h"
#include "applic/ReportError.h"
#include "general/ResultCodes.h"
#include "applic/ThreadRequests.h"
#include "vomos/ThreadMessage.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "vomos/VomLog.h"

uint32_t CApplication::CreateJavaApplication()
{
    if (m_pJavaApp)
        return VR_OK;
    Java::PGRuntime* runtime = AppJavaRuntime();
    Java::PGApplication* javaApp = runtime ? runtime->createApplication(GetName()) : nullptr;
    if (!javaApp) {
        ShowErrorMessage(0, VR_NO_APPLICATION, "AppRunTime()->GetPGRuntime()->createApplication failed");
        return VR_NO_APPLICATION;
    }
    // Kept from here on, so that the end of the application closes it on the Java side too.
    m_pJavaApp = javaApp;
    // The first call makes the drawing kit, which the wrapper keeps.
    javaApp->getDrawKit();
    javaApp->bindThread();
    if (!javaApp->getDrawKit()) {
        ShowErrorMessage(0, VR_NO_APPLICATION, "Java Drawkit create PGDraw failed");
        return VR_NO_APPLICATION;
    }
    return VR_OK;
}

int CApplication::PreTranslateMessage(const ThreadMessage& message)
{
    if (message.message == TM_NOTIFICATIONS_PENDING) {
        OnNotificationsPending();
        return 1;
    }
    // TODO: the rest of the message pre-translation (registered messages, context help, menu mode and
    // the message filter) comes with the forms.
    return 0;
}
