#pragma once
// What the client runtime (g_pRunTime) shares with the applications: its settings, the connection's
// server, the list of applications, the display, the caches and the main thread. The runtime derives from
// this and registers how to find it at start-up, so the application layer reaches it without depending on
// the runtime above it.
#include "applic/GlobalObjects.h"
#include "applic/TemporaryCacheFile.h"
#include "applic/ThinCache.h"
#include "general/ResultCodes.h"
#include "vomos/VornString.h"

#include <atomic>
#include <cstdint>

class CApplication;
class CForm;
class CWindowBase;
class CWriteDataStream;
class Thread;

namespace Java {
class PGRuntime;
}

// Classification of the operating system's version; 0 is unsupported.
using OsLevel = int32_t;

class CRunTimeState {
public:
    CRunTimeState() = default;
    virtual ~CRunTimeState() = default;
    CRunTimeState(const CRunTimeState&) = delete;
    CRunTimeState& operator=(const CRunTimeState&) = delete;

    // The list of applications: AddApplication on the main thread only; RemoveApplication by the
    // application's destructor.
    virtual uint32_t AddApplication(CApplication* application) = 0;
    virtual void RemoveApplication(CApplication* application) = 0;
    virtual void SelectActiveApplication() = 0;
    virtual void WriteOutputViewerText(const char* text) = 0;
    // The start-up text of the start data, for the first application's start-up form.
    virtual void SetStartupFormText(const char* text) { (void)text; }

    // The os level's four questions.
    bool IsOsBelowLevel3() const { return m_osLevel < 3; }
    bool IsOsLevel4To7() const { return m_osLevel >= 4 && m_osLevel <= 7; }
    bool IsOsLevel5To7() const { return m_osLevel >= 5 && m_osLevel <= 7; }
    bool IsOsLevel6To7() const { return m_osLevel >= 6 && m_osLevel <= 7; }

    // Accessors.
    Java::PGRuntime* GetPGRuntime() const { return m_pPGRuntime; }
    const VornString& GetAppServer() const { return m_appServer; }
    const VornString& GetConnectedServer() const { return m_connectedServer; }
    void SetConnectedServer(const char* server) { m_connectedServer.assign(server); }
    const uint8_t* GetAppServerUuid() const { return m_appServerUuid; }
    uint8_t* GetAppServerUuidPtr() { return m_appServerUuid; }
    const VornString& GetEncryptionHookLibrary() const { return m_encryptionHookLibrary; }
    const VornString& GetCurrentDirectory() const { return m_currentDirectory; }
    void SetCurrentDirectory(const char* directory) { m_currentDirectory.assign(directory); }
    const VornString& GetDatabasePath() const { return m_databasePath; }
    const VornString& GetServerMode() const { return m_serverMode; }
    uint16_t GetServerPort() const { return m_serverPort; }
    void SetServerPort(uint16_t port) { m_serverPort = port; }
    Thread* GetMainThread() const { return m_pMainThread; }
    int32_t GetMouseMoveTime() const { return m_mouseMoveTime; }
    bool IsStarted() const { return m_started; }
    bool IsStartupComplete() const { return m_startupComplete; }
    bool IsShuttingDown() const { return m_shuttingDown; }
    bool IsDisplayAvailable() const { return m_displayAvailable; }
    bool IsFirstSignOn() const { return m_firstSignOn; }
    void ClearFirstSignOn() { m_firstSignOn = false; }
    bool GetShowUserInterrupt() const { return m_showUserInterrupt; }
    bool GetUseCompression() const { return m_useCompression; }
    bool GetTableFlag() const { return m_tableFlag; }
    void SetTableFlag(bool flag) { m_tableFlag = flag; }
    int32_t GetRunningCount() const { return m_runningCount; }
    OsLevel GetOsLevel() const { return m_osLevel; }
    CApplication* GetApplicationList() const { return m_pApplicationList; }
    CApplication* GetPendingApplication() const { return m_pPendingApplication; }
    void SetPendingApplication(CApplication* application) { m_pPendingApplication = application; }
    void* GetSelectedIcon() const { return m_pSelectedIcon; }
    uintptr_t GetCipherContext() const { return m_cipherContext; }
    CForm* GetKeyboardForm() const { return m_pKeyboardForm; }
    void SetKeyboardForm(CForm* form) { m_pKeyboardForm = form; }
    CWindowBase* GetTrackedWindow() const { return m_pTrackedWindow; }
    void SetTrackedWindow(CWindowBase* window) { m_pTrackedWindow = window; }
    CWindowBase* GetMouseWindow() const { return m_pMouseWindow; }
    void SetMouseWindow(CWindowBase* window) { m_pMouseWindow = window; }
    CWindowBase* GetHoverWindow() const { return m_pHoverWindow; }
    // The window under the mouse: the old one hears mouseLeave and the new one mouseEnter (the runtime's).
    virtual void SetHoverWindow(CWindowBase* window) { m_pHoverWindow = window; }
    bool IsOutputViewerOpen() const { return m_outputViewerOpen; }
    TemporaryCacheFile& GetTemporaryCacheFile() { return m_temporaryCacheFile; }

    // The cache of form definitions and pictures over the temporary and the persistent cache file.
    CThinCache& GetThinCache() { return m_cache; }
    VRESULT LoadCacheFile() { return m_cache.LoadCacheFile(); }
    void SaveCacheFile() { m_cache.SaveCacheFile(); }
    uint32_t SaveFormCacheData(const uint8_t* definition, uint32_t length)
    {
        return m_cache.SaveFormCacheData(definition, length);
    }
    VRESULT ReadCachedForm(const uint8_t*& definition, uint32_t& length)
    {
        return m_cache.ReadCachedForm(definition, length);
    }
    uint32_t SavePictureCacheData(const uint8_t* bytes, uint32_t length, uint32_t checkWord,
                                  const uint32_t* serverReference)
    {
        return m_cache.SavePictureCacheData(bytes, length, checkWord, serverReference);
    }
    uint8_t* ReadCachedPicture(const void* picture, uint32_t& length) { return m_cache.ReadCachedPicture(picture, length); }
    VRESULT CreatePictureFromValue(void** picture, const uint8_t* bytes, uint32_t length, uint32_t type, bool cacheIt,
                                   int32_t value1, int32_t value2)
    {
        return m_cache.CreatePictureFromValue(picture, bytes, length, type, cacheIt, value1, value2);
    }
    void WriteCachedFormList(CWriteDataStream& stream) { m_cache.WriteCachedFormList(stream); }
    void WriteCachedPictureList(CWriteDataStream& stream) { m_cache.WriteCachedPictureList(stream); }
    void DiscardCachedPictures(const uint8_t identity[8]) { m_cache.DiscardCachedPictures(identity); }
    void DiscardServerPictures() { m_cache.DiscardServerPictures(); }
    uint32_t CountPicturesInUse() { return m_cache.CountPicturesInUse(); }

protected:
    friend class CRunTimeTestAccess;

    VornString m_appServer;                       // command line "appServer", else [VornThinClient] "AppServer"
    VornString m_connectedServer;                 // the address used after a redirection
    uint8_t m_appServerUuid[16] = {};             // nil until the first connection sets it
    VornString m_encryptionHookLibrary;           // [VornThinClient] "RPCEncryptionHookDLL"
    VornString m_currentDirectory;                // the file dialogs' initial directory
    Java::PGRuntime* m_pPGRuntime = nullptr;
    std::atomic<bool> m_started{false};           // start-up has reached its final wait
    VornString m_databasePath;                    // standard mode: command line "path"
    uintptr_t m_cipherContext = 0;                // the internal cipher's provider handle
    void* m_pSelectedIcon = nullptr;
    int32_t m_mouseMoveTime = 200;                // ms, 40 to 1000
    CForm* m_pKeyboardForm = nullptr;
    CWindowBase* m_pTrackedWindow = nullptr;
    CApplication* m_pApplicationList = nullptr;   // newest first, linked through the next-application field
    CApplication* m_pPendingApplication = nullptr;
    CWindowBase* m_pMouseWindow = nullptr;
    CWindowBase* m_pHoverWindow = nullptr;
    Thread* m_pMainThread = nullptr;
    uint16_t m_serverPort = 0;
    VornString m_serverMode;                      // standard mode: "SingleUser", "MultiUser", "ReadOnlyUser" ...
    std::atomic<bool> m_shuttingDown{false};
    bool m_displayAvailable = true;
    std::atomic<bool> m_startupComplete{false};
    bool m_firstSignOn = true;
    bool m_outputViewerOpen = false;
    bool m_showUserInterrupt = true;
    bool m_tableFlag = false;
    bool m_useCompression = false;
    std::atomic<int32_t> m_runningCount{0};
    OsLevel m_osLevel = 0;
    TemporaryCacheFile m_temporaryCacheFile;
    CThinCache m_cache{VornGlobalMutex(), m_temporaryCacheFile, VornModule().version}; // after its file
};

// The process's runtime, or null before it is made and after it has gone.
CRunTimeState* AppRunTime();
// The runtime registers how to find it (it may be replaced while the process runs); null takes it back.
void RegisterRunTime(CRunTimeState* (*current)());
