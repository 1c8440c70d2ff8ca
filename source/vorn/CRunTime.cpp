// The runtime object's life: construction, the end of everything that is left, destruction.
#include "vorn/CRunTime.h"

#include "ProgramCalls.h"
#include "applic/CApplication.h"
#include "applic/DialogueTrace.h"
#include "cfont/CFont.h"
#include "vorn/EntryPoints.h"
#include "applic/GlobalObjects.h"
#include "applic/PmapEntry.h"
#include "general/ResultCodes.h"
#include "graphs/CGraphicsContext.h"
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpSsl.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "drawkit/PGRuntime.h"
#include "codeedit/CodeEditRegistration.h"
#include "control/ControlRegistration.h"
#include "dock/DockRegistration.h"
#include "editmask/EditMaskRegistration.h"
#include "form/FormRegistration.h"
#include "list/ListRegistration.h"
#include "RichText/RichTextRegistration.h"
#include "combo/ComboRegistration.h"
#include "scroll/ScrollRegistration.h"
#include "table/TableRegistration.h"
#include "textedit/TextEditRegistration.h"
#include "vomos/CallBacks.h"
#include "vomos/DllDesc.h"
#include "vomos/SystemInfo.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "win32/Crypt.h"

CRunTime* g_pRunTime = nullptr;

namespace {

CRunTimeState* currentRunTime()
{
    return g_pRunTime;
}

} // namespace

namespace {

// Applications get this long to end by themselves before Close ends them from here.
constexpr int kMaxStopPolls = 5000;

} // namespace

namespace {

// The transport asks for the internal cipher's context here, so that it is the runtime's one.
HCRYPTPROV runtimeCipherContext()
{
    if (!g_pRunTime || g_pRunTime->InitInternalEncryption() != VR_OK)
        return nullptr;
    return reinterpret_cast<HCRYPTPROV>(g_pRunTime->GetCipherContext());
}

// A trace file that cannot be opened is told in the program's message box.
void traceOpenFailedBox(const char* text, uint32_t style)
{
    if (g_pRunTime)
        g_pRunTime->MessageBox(text, nullptr, style);
}

} // namespace

CRunTime::CRunTime()
{
    // The layers below reach the runtime and the applications through what it registers here.
    RegisterRunTime(&currentRunTime);
    RegisterRunTimeProgramCalls();
    RegisterGraphicsContext();
    RegisterForms();
    RegisterControls();
    RegisterTextEditControls();
    RegisterEditMaskControls();
    RegisterRichTextControls();
    RegisterCodeEditControls();
    RegisterScrollControls();
    RegisterListControls();
    RegisterComboControls();
    RegisterTableControls();
    RegisterDockControls();
    m_pMainThread = ThreadManager::currentThread();
    ThinTcpSetCipherContextSource(runtimeCipherContext);
    SetTraceMessageBoxHook(traceOpenFailedBox);
    // COM apartments, the print library's form resolution and the window classes have no counterpart
    // here.
    vosSetCnetSendToPmapCallBack(&CnetSendToPmap);
    vosSetFatClientCallBack(&VornClientProc);
    VosVersionInfo version;
    if (vosGetVersion(version))
        m_osLevel = ClassifyOsLevel(version.platformId, version.major, version.minor);
}

CRunTime::~CRunTime()
{
    Close();
    // The applications are gone, and with them every holder of a font.
    CFont::ClearCache();
    ThinTcpSetCipherContextSource(nullptr);
    SetTraceMessageBoxHook(nullptr);
    ResetSslTlsLibrary();
}

OsLevel CRunTime::ClassifyOsLevel(int32_t platformId, uint32_t major, uint32_t minor)
{
    switch (platformId) {
    case 1:
        return minor == 10 ? 1 : minor == 90 ? 2 : 0;
    case 2:
        if (major < 4 && minor < 52)
            return 0;
        if (major == 4)
            return 3;
        if (major == 5 && minor == 0)
            return 4;
        if (major == 6 && minor == 0)
            return 6;
        if (major >= 6)
            return 7;
        return 5;
    case 3:
        return 10;
    case -3:
    case -4:
    case -5:
    case -6:
        return 20;
    default:
        return 0;
    }
}

bool CRunTime::IsOnMainThread() const
{
    return m_pMainThread != nullptr && ThreadManager::currentThread() == m_pMainThread;
}

void CRunTime::StopApplications()
{
    m_stopRequested = true;
    // Under the global mutex, so that no application leaves the list meanwhile; the connection's own
    // close takes the same (recursive) mutex again.
    VornGlobalLock lock;
    for (CApplication* application = m_pApplicationList; application; application = application->GetNextApplication()) {
        application->SetState(APP_STATE_ENDED);
        CServerConnection& connection = application->GetServerConnection();
        connection.StopReadingAndReconnecting();
        connection.GiveUpTransport();
        // A temporary application's posting thread is this main thread, waiting in its box.
        if (m_pMainThread && application->GetPostingThread() == m_pMainThread)
            application->WakeForStop();
    }
}

void CRunTime::TellPmap(uint32_t command)
{
    if (g_isThinClient || !g_sendToPmap)
        return;
    reinterpret_cast<PmapFromGuiProc>(g_sendToPmap)(0, command, 0, nullptr, nullptr, nullptr, 0);
}

void CRunTime::Close()
{
    if (m_shuttingDown)
        return;
    CloseOutputViewer();
    m_shuttingDown = true;
    ReleasePendingApplication();

    // Every application is told to end and left a while to do so on its own threads.
    for (int poll = 0; poll < kMaxStopPolls && m_runningCount != 0 && GetApplicationList() != nullptr; ++poll) {
        StopApplications();
        vosSleep(1);
    }
    // Whatever is still there is ended from here; the destructor takes it out of the list. An
    // application whose posting thread runs belongs to that thread, which ends and deletes it when it
    // wakes: ending or deleting it here as well would free it under that thread.
    bool handedOver = false;
    for (;;) {
        CApplication* application = nullptr;
        {
            VornGlobalLock lock;
            application = m_pApplicationList;
            if (application && application->IsOwnedByPostingThread()) {
                UnlinkApplication(application);
                --m_runningCount;
                handedOver = true;
                ProgramLog().log("Application %s does not end; its posting thread is left to end it",
                                 application->GetName());
                continue;
            }
        }
        if (!application)
            break;
        application->Terminate(false);
        delete application;
    }

    if (m_started) {
        m_started = false;
        TellPmap(PMAP_CLOSE);
    }
    m_cache.SaveCacheFile();
    m_temporaryCacheFile.Remove();
    delete g_pmapLibrary;
    g_pmapLibrary = nullptr;
    g_sendToPmap = nullptr;
    if (m_cipherContext) {
        CryptReleaseContext(reinterpret_cast<HCRYPTPROV>(m_cipherContext), 0);
        m_cipherContext = 0;
    }
    // A posting thread that was left its application may still call the Java runtime when it wakes.
    if (!handedOver)
        delete m_pPGRuntime;
    m_pPGRuntime = nullptr;
}
