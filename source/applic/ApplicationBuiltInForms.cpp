// The application's use of the forms the client builds itself: whether they can be shown, the default MDI
// frame and the download progress.
#include "applic/BuiltInForms.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "general/ProcessFlags.h"
#include "win32/Thread.h"

bool CApplication::CanShowClientBox() const
{
    if (g_unattendedMode || !AppRunTime() || !AppRunTime()->IsDisplayAvailable() || !m_pJavaApp)
        return false;
    // Windows are made and run modally only on the application's own event thread.
    return m_eventThreadId != 0 && m_eventThreadId == GetCurrentThreadId();
}

CForm* CApplication::ObtainDefaultMdiFrame()
{
    if (!m_pDefaultMdiFrame)
        m_pDefaultMdiFrame = BuiltInForms().MakeDefaultMdiFrame(this);
    return m_pDefaultMdiFrame;
}

void CApplication::DropDownloadProgress()
{
    if (m_pDownloadProgressForm)
        BuiltInForms().Destroy(m_pDownloadProgressForm);
    m_pDownloadProgressForm = nullptr;
    m_downloadProgressShown = false;
}

void CApplication::BringDownloadProgressToFront()
{
    if (!m_pDownloadProgressForm || !m_downloadProgressShown)
        return;
    // The counted depth keeps the server's requests from running while the form comes up.
    ++m_countedRequestDepth;
    BuiltInForms().BringToFront(m_pDownloadProgressForm);
    --m_countedRequestDepth;
}
