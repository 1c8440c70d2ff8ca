// The start-up of the process: settings, mode, the start-up application, the transport or the
// presentation-map library, the temporary cache file, and the wait for the start-up application.
#include "applic/DownloadDirectories.h"
#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "general/MessageTexts.h"
#include "vorn/CRunTime.h"
#include "vorn/CommandLineSettings.h"
#include "general/DskParamOps.h"
#include "vorn/EntryPoints.h"
#include "applic/ErrorMessage.h"
#include "applic/GlobalObjects.h"
#include "vorn/LibraryVersionCheck.h"
#include "applic/PmapEntry.h"
#include "PrintingCanvas/PrintService.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "general/SystemValues.h"
#include "guiObjects/ProgramResources.h"
#include "guiObjects/ScreenServices.h"
#include "datastrm/CReadDataStream.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "window/CWindow.h"
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpSsl.h"
#include "drawkit/PGRuntime.h"
#include "vomos/Directories.h"
#include "vomos/DllDesc.h"
#include "vomos/IniFile.h"
#include "vomos/IniSettings.h"
#include "vomos/OSIdentification.h"
#include "vomos/SystemInfo.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "vomutil/DskParam.h"
#include "vomutil/ParamValues.h"
#include "win32/Error.h"

#include <cstring>
#include <string>


namespace {

constexpr const char* kThin = "VornThinClient";
constexpr VRESULT kUnsupported = 0xFFFFFFFF; // -1
constexpr std::size_t kMaxHookName = 200;
constexpr int kStartupPolls = 5000;
// Before the connection the start-up application's threads get this long to run; most runs find them
// running far sooner.
constexpr int kThreadsStartPolls = 500;

// System colours and metrics that the cache does not answer are asked of the Java runtime while it
// exists.
uint32_t javaSystemColor(int32_t index)
{
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    return runtime ? runtime->getSystemColor(index) : 0;
}

uint32_t javaSystemMetric(int32_t index)
{
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    return runtime ? runtime->getSystemMetrics(index) : 0;
}

constexpr SystemValueSource kJavaSystemValues{javaSystemColor, javaSystemMetric};

// The buffer is made size bytes long and then cut to the length the ini call answers, so that no
// padding zeros remain in the string.
std::string readString(const char* section, const char* key, const char* defaultValue, std::size_t size, bool flag)
{
    std::string buffer(size, '\0');
    buffer.resize(getIniFileStringParam(section, key, defaultValue, buffer.data(), size, flag));
    return buffer;
}


} // namespace

// The steps run in a fixed order: Java runtime, settings, start-up application, transport settings
// or presentation-map library, cache, and the final wait. The first failure is returned at once,
// and m_started and m_startupComplete are then not set. VR_OK does not prove that the start-up
// application runs, since the final wait only logs when it runs out.
VRESULT CRunTime::Startup()
{
    const std::string iniFile = getIniFileName();
    m_currentDirectory.assign(vosNormaliseDirectory(vosGetCurrentDirectory()).c_str());

    // MessageBox switches to unattended mode while m_pPGRuntime or m_displayAvailable is unset, so
    // both are filled in before the checks that may need a box.
    m_pPGRuntime = Java::PGRuntime::getInstance();
    if (!m_pPGRuntime) {
        ShowErrorMessage(0, 0, "Initializing the JavaVM Failed");
        return VR_NO_JAVA_RUNTIME;
    }
    // The bridge's isHeadless answers true when windows can be shown.
    m_displayAvailable = m_pPGRuntime->isHeadless();
    SetSystemValueSource(&kJavaSystemValues);
    RefreshScreenResolution();
    RegisterPrintService();

    if (m_osLevel == 0) {
        ShowErrorMessage(0, 0, "Vorn is not supported on this level of Windows");
        return kUnsupported;
    }
    if (!vosIsConfigurationReady()) {
        ShowErrorMessage(0, VR_CONFIGURATION_NOT_READY, iniFile.c_str());
        return VR_CONFIGURATION_NOT_READY;
    }

    CCommandLineSettings settings;
    VRESULT result = settings.LoadNames();
    if (result != VR_OK)
        return result;
    // The branches below and CheckAndUpgradeFile read this flag, so it is settled before the first
    // of them runs.
    g_isThinClient = settings.IsThinClient();
    ThreadManager::setDefaultThreadPriority(readString("VornClient", "ThreadPriority", "Normal", 256, true).c_str());
    result = settings.LoadServer();
    if (result != VR_OK)
        return result;
    m_appServer.assign(settings.AppServer().c_str());
    m_serverPort = settings.Port();
    m_databasePath.assign(settings.Path().c_str());
    m_serverMode.assign(settings.ServerMode().c_str());

    ProgramLog().info("Start-up settings: %s mode, application %s, schema %s", g_isThinClient ? "thin-client" : "standard",
                      settings.App().c_str(), settings.Schema().c_str());
    SelectActiveApplication();

    CApplication* startup = new CApplication(settings.App().c_str(), settings.Schema().c_str(), 0);
    if (!startup) {
        ShowErrorMessage(GetLastError(), VR_OUT_OF_MEMORY, nullptr);
        return VR_OUT_OF_MEMORY;
    }
    // The mark goes on before registration, because the waits, the status text and
    // RemoveApplication recognise the start-up application by it as soon as it is listed.
    startup->SetStartupApplication(true);
    result = RegisterApplication(startup);
    if (result != VR_OK) {
        ShowErrorMessage(0, result, nullptr);
        return result;
    }
    // The threads the Java runtime started for the start-up application run before the connection is
    // made: a wait for that, of at most 500 ms, rather than a fixed pause of that length.
    AwaitStartupApplication(kThreadsStartPolls);

    bool automaticDownload = false;
    bool useCacheFile = false;
    if (g_isThinClient) {
        result = StartupThinClient(automaticDownload, useCacheFile);
        if (result != VR_OK)
            return result;
    } else {
        result = StartupStandard();
        if (result != VR_OK)
            return result;
    }

    DllDesc::preloadLibraries();
    // The start-up application's boxes may have switched to unattended mode meanwhile; that lasts.
    if (getIniFileBooleanParam("Vorn", "UnattendedMode", false, false))
        g_unattendedMode = true;
    m_showUserInterrupt = getIniFileBooleanParam("Vorn", "ShowUserInterrupt", true, true);

    result = CheckDownloadList();
    if (result != VR_OK)
        return result;
    g_automaticDownload = g_isThinClient && automaticDownload ? 1 : 0;

    const uint32_t made = m_temporaryCacheFile.Create(vosGetTempPath());
    if (made != 0) {
        const std::string text = "Unable to create temporary cache file " + m_temporaryCacheFile.Name() + ".";
        ShowErrorMessage(0, made, text.c_str());
        return made;
    }
    ThinCacheHooks hooks;
    hooks.showMessage = [](const char* text, uint32_t error) { ShowErrorMessage(0, error, text); };
    hooks.fetchServerPicture = [](const DskWordPair& reference, DskParam* answer) -> VRESULT {
        return FetchServerPictureForThread(reference, answer);
    };
    hooks.releaseFont = [](void* font) { static_cast<CFont*>(font)->DecRef(); };
    hooks.isLiveFont = CFont::IsLive;
    hooks.captureWindowImage = CaptureControlImage;
    SetPictureCacheHooks(hooks);
    SetResourcePictureHook(hooks);
    m_cache.SetHooks(hooks);
    CReadDataStream::SetPictureBuilder(BuildPictureFromValue);
    // Pictures whose header declares a larger side are refused before they are decoded.
    const int32_t pictureLimit =
        getIniFileIntegerParam("Vorn", "MaxPictureSize", static_cast<int32_t>(kDefaultPictureSizeLimit), true);
    // A setting of 4000 limits both sides to 4000; 0 or a negative value falls back to the
    // default.
    const uint32_t limit = pictureLimit > 0 ? static_cast<uint32_t>(pictureLimit) : kDefaultPictureSizeLimit;
    SetPictureSizeLimit(limit, limit);
    // StartupThinClient may have replaced the port by the one for TLS, so the cache is configured
    // only after it.
    m_cache.Configure(useCacheFile, m_serverPort);
    if (useCacheFile && m_cache.LoadCacheFile() != VR_OK)
        return static_cast<VRESULT>(-1);

    if (!g_isThinClient) {
        result = StartPresentationMap();
        if (result != VR_OK)
            return result;
    }

    // From here on SelectActiveApplication acts; until now it returned at once.
    m_started = true;
    WaitForStartupApplication();
    m_startupComplete = true;
    return VR_OK;
}

// Reads the thin-client settings and may redirect the server address. Startup uses the two output
// values only later, after the library checks. A failure in the encryption part returns before the
// transport and download settings are read.
VRESULT CRunTime::StartupThinClient(bool& automaticDownload, bool& useCacheFile)
{
    automaticDownload = getIniFileBooleanParam(kThin, "AutomaticDownLoad", true, true);
    useCacheFile = getIniFileBooleanParam(kThin, "UseCacheFile", true, true);
    m_useCompression = getIniFileBooleanParam(kThin, "UseCompression", true, true);
    if (getIniFileBooleanParam(kThin, "RPCEncryptionEnabled", false, true)) {
        // Read with room beyond the limit, so that a name that is too long is seen as such.
        std::string hook = readString(kThin, "RPCEncryptionHookDLL", "Internal", 256, true);
        if (hook.empty())
            hook = "Internal";
        if (hook.size() > kMaxHookName) {
            ShowErrorMessage(0, VR_HOOK_NAME_TOO_LONG, hook.c_str());
            return VR_HOOK_NAME_TOO_LONG;
        }
        m_encryptionHookLibrary.assign(hook.c_str());
        // Only the first seven characters decide, so "SSL_TLS" and "SSL_TLS.dll" both come here
        // and "Internal" does not.
        if (hook.size() >= 7 && vosSameName(hook.substr(0, 7), "SSL_TLS")) {
            // Without a relay named by the library, the server is reached on its TLS port (443 unless the
            // library names another), not on the configured one.
            SslTlsLibrary* library = GetSslTlsLibrary(kThin);
            char server[257] = {};
            std::strncpy(server, m_appServer.c_str(), sizeof server - 1);
            uint16_t port = m_serverPort;
            if (!library || !ThinTcpConnection::ApplySslNetworkInfo(library, server, sizeof server, &port, false)) {
                ShowErrorMessage(0, VR_SSL_TLS_SETUP_FAILED, nullptr);
                return VR_SSL_TLS_SETUP_FAILED;
            }
            // Name and port are worked on as copies and reach the members only after success.
            m_appServer.assign(server);
            m_serverPort = port;
        }
    }
    ThinTcpReadSettings();
    int32_t mouseMove = getIniFileIntegerParam(kThin, "MouseMoveTime", 200, true);
    // Held between 40 and 1000: 10 becomes 40, 5000 becomes 1000, and 200 stays.
    m_mouseMoveTime = mouseMove < 40 ? 40 : mouseMove > 1000 ? 1000 : mouseMove;
    LoadDownloadSettings();
    return VR_OK;
}

// Loads the presentation-map library, finds its entry point, checks the platform libraries and
// compares versions, in that order. Library and entry point stay in globals, because
// StartPresentationMap calls through g_sendToPmap; it must not run before this has succeeded.
VRESULT CRunTime::StartupStandard()
{
    g_pmapLibrary = new (std::nothrow) DllDesc("vrnpmap", true);
    if (!g_pmapLibrary || !g_pmapLibrary->isLoaded()) {
        ShowErrorMessage(0, VOS_DLL_NOT_LOADED, "vrnpmap");
        return VOS_DLL_NOT_LOADED;
    }
    g_sendToPmap = g_pmapLibrary->getMethod("PmapFromGui");
    if (!g_sendToPmap) {
        ShowErrorMessage(0, VOS_DLL_NO_ENTRY, "Vrnpmap.dll");
        return VOS_DLL_NO_ENTRY;
    }
    const VRESULT checked = CheckPlatformLibraries();
    if (checked != VR_OK)
        return checked;

    // The version hand-shake: the library answers 1 when it is not of the program's version.
    DskParam* callback = AllocateDskParam(DSK_FMT_CALLBACK_REF);
    if (!callback)
        return VR_OUT_OF_MEMORY;
    MakeParamCallback(callback, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&VornObjectProc)), 0xFFFFFFFF);
    const uint32_t answer = reinterpret_cast<PmapFromGuiProc>(g_sendToPmap)(0, PMAP_VERSION, PMAP_VERSION_OPTION, nullptr,
                                                                             callback, nullptr, 0);
    // The parameter is needed only for the call and is freed before the answer is judged, since a
    // mismatch ends the process.
    DeleteDskParam(callback, 0);
    // Only this one answer counts as a mismatch. The process then ends with code 1 after the box,
    // instead of returning an error to Startup.
    if (answer == PMAP_VERSIONS_DIFFER) {
        MessageBox("Vorn.exe and vrnpmap.dll versions differ!\nTerminating", nullptr, 0x12000);
        vosTerminateProcess(1);
    }
    return VR_OK;
}

// Stops at the first library that cannot be loaded or is not version 6.3.12: CheckAndUpgradeFile
// answers -1 for 6.3.11, for instance, and the platform number for 6.3.12. With no path given, it
// loads each library by its bare name.
VRESULT CRunTime::CheckPlatformLibraries()
{
    const std::string vomsrvr = readString("VornEnvironment", "vomsrvr", "", 40, false);
    const bool skipServer = vosSameName(m_serverMode.c_str(), "SingleUser") || !vomsrvr.empty();
    for (const char* name : {"vrnpmap", "vom", "vomsrvr", "vomnfyq", "vomrpc"}) {
        if (skipServer && std::strcmp(name, "vomsrvr") == 0)
            continue;
        if (CheckAndUpgradeFile(name, nullptr, false, false, 1, 1) < 0)
            return VR_LIBRARY_VERSION_MISMATCH;
    }
    return VR_OK;
}

// Both modes walk the same list but take a bad file differently: standard mode stops with an
// error, while a thin client records the result -1 as patch number 0xFFFFFFFF and goes on to the
// next file.
VRESULT CRunTime::CheckDownloadList()
{
    using VomOs::OSDownloadFile;
    using VomOs::OSIdentification;
    // The version of each client file found here becomes its patch number in the hand-shake, so that
    // the server knows which files to send.
    OSIdentification walk(OSIdentification::getMyId());
    for (const OSDownloadFile* file = walk.osGetNextDownloadFile(true); file; file = walk.osGetNextDownloadFile(false)) {
        if (!file->active || (file->thinClientOnly && !g_isThinClient))
            continue;
        const bool thinOnly = file->kind == VomOs::OS_FILE_KIND_THIN_ONLY;
        if (thinOnly && !g_isThinClient)
            continue;
        // Thin-only files are checked even when marked noCheck. Without the check a file still
        // goes to CheckAndUpgradeFile, but with no path, so it is loaded by name.
        const bool check = thinOnly || !file->noCheck;
        int32_t result = 0;
        // CheckAndUpgradeFile would answer 2 for this name as well; deciding it here spares the
        // search and the log line for a file not located.
        if (check && vosSameName(file->name, "vornpg.exe")) {
            result = 2;
        } else {
            std::string path;
            if (check)
                LocateRequiredFile(file->name, path);
            result = CheckAndUpgradeFile(file->name, path.empty() ? nullptr : path.c_str(), check,
                                         thinOnly || file->upgrade, 2, file->versionWord);
        }
        if (result < 0 && !g_isThinClient)
            return kUnsupported;
        OSIdentification::osSetFilePatchNumber(file->number, static_cast<uint32_t>(result));
    }
    return VR_OK;
}

// Sends the library its start-up call and turns a failure into what the user sees. The library's
// answer is passed back unchanged, so that Startup fails with the same code.
VRESULT CRunTime::StartPresentationMap()
{
    ShowStartupStatus(MessageText::OpeningDatabase);
    // A list of three strings: the database path, the server mode and the ini file's name.
    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    const std::string iniFile = getIniFileName();
    const char* texts[3] = {m_databasePath.c_str(), m_serverMode.c_str(), iniFile.c_str()};
    bool ready = list != nullptr;
    for (uint32_t i = 0; i < 3 && ready; ++i) {
        DskParam* item = AllocateDskParam(DSK_FMT_NONE);
        // An item belongs to the list once MakeParamListElement succeeds; if any step up to that
        // fails, the item is freed here and the loop ends.
        ready = item && SetParamString(item, texts[i]) == 0 && MakeParamListElement(list, i, item) == 0;
        if (!ready && item)
            DeleteDskParam(item, 0);
    }
    // Preset so that a list that could not be built takes the same failure path as an error from
    // the library.
    uint32_t answer = VR_OUT_OF_MEMORY;
    if (ready) {
        list->body.list.count = 3;
        answer = reinterpret_cast<PmapFromGuiProc>(g_sendToPmap)(0, PMAP_STARTUP, 0, nullptr, list, nullptr, 0);
    }
    if (list)
        DeleteDskParam(list, 0);
    if (answer == 0) {
        ShowStartupStatus(MessageText::InitializingApplication);
        return VR_OK;
    }
    CApplication* startup = FindStartupApplication();
    // MessageBox on the main thread needs an empty list before it can show a box of its own, so
    // the start-up application is told to end and gets about five seconds to leave. IsListed only
    // compares addresses and does not read from startup, which may be deleted by then.
    if (startup) {
        startup->SetState(APP_STATE_ENDING);
        for (int poll = 0; poll < kStartupPolls && IsListed(startup); ++poll)
            vosSleep(1);
    }
    // A refusal has its own text, VR_PMAP_START_QUIET shows nothing, and any other code, running
    // out of memory included, gets the general error message.
    if (answer == VR_PMAP_START_REFUSED) {
        const std::string text =
            MessageTextOf(MessageText::ApplicationNotStarted) + "\r\n\r\n" + MessageTextOf(MessageText::StartupStopped);
        MessageBox(text.c_str(), nullptr, 16);
    } else if (answer != VR_PMAP_START_QUIET) {
        ShowErrorMessage(0, answer, MessageTextOf(MessageText::StartFailed).c_str());
    }
    return answer;
}

CApplication* CRunTime::FindStartupApplication()
{
    VornGlobalLock lock;
    for (CApplication* application = m_pApplicationList; application; application = application->GetNextApplication()) {
        if (application->IsStartupApplication())
            return application;
    }
    return nullptr;
}

// Running out of polls is logged and not treated as an error. A stop is not logged here, because
// AwaitStartupApplication answers true for it.
void CRunTime::WaitForStartupApplication()
{
    if (!AwaitStartupApplication(kStartupPolls))
        ProgramLog().log("Startup Application was terminated before being initialized");
}

// Polls the list until a start-up application has its posting thread. True means found or stopped
// and false that the polls ran out, so a caller cannot tell the first two apart by the result.
bool CRunTime::AwaitStartupApplication(int polls)
{
    for (int poll = 0; poll < polls; ++poll) {
        // A stop asked meanwhile ends the wait: the start-up application ends rather than starts.
        if (m_stopRequested) {
            ProgramLog().info("Start-up ends its wait for the start-up application: a stop was asked");
            return true;
        }
        {
            // The lock is dropped before each sleep; held across it, it would keep other threads
            // from adding or removing applications.
            VornGlobalLock lock;
            for (CApplication* application = m_pApplicationList; application; application = application->GetNextApplication()) {
                if (application->IsStartupApplication() && application->GetPostingThread())
                    return true;
            }
        }
        vosSleep(1);
    }
    return false;
}
