// Operations of the application whose bodies come with the connection, the forms and error reporting.
// Until then they answer as an application without a connection: nothing is sent, nothing is shown.
#include "AppRuntime.h"
#include "ProgramLog.h"
#include "CApplication.h"
#include "ReportError.h"
#include "ResultCodes.h"
#include "ThreadRequests.h"
#include "vomos/ThreadMessage.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "vomos/VomLog.h"

uint32_t CApplication::CreateJavaApplication()
{
    if (m_pJavaApp)
        return VR_OK;
    Java::PGRuntime* runtime = AppJavaRuntime();
    if (!runtime)
        return VR_NO_APPLICATION;
    // TODO: the rest of the Java application's set-up (debug state, metrics) comes with the splash screen.
    Java::PGApplication* javaApp = runtime->createApplication(GetName());
    if (!javaApp)
        return VR_NO_APPLICATION;
    if (!javaApp->getDrawKit()) {
        delete javaApp;
        return VR_NO_APPLICATION;
    }
    m_pJavaApp = javaApp;
    return VR_OK;
}

void CApplication::ShowSplashScreen()
{
    // TODO: the splash screen's start-up form comes with the forms.
}

void CApplication::SetStatusText(const char*)
{
    // TODO: the start-up form's status line comes with the forms.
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
