#pragma once
// The one client runtime object of the process (g_pRunTime): what all applications share, the start-up,
// the main thread's loop and list of applications, the end of the process, and a few process-wide services
// (cipher context, output viewer, hover window, the program message box).
#include "applic/RunTimeState.h"
#include "general/ResultCodes.h"

#include <atomic>
#include <cstdint>

class CApplication;
class CWindowBase;
struct DskParam;
struct GuiEventRecord;

// The request record behind the work kind 3 (a message box shown on a temporary application's thread).
struct MessageBoxRequest {
    const char* text;
    const char* caption;
    uint32_t style;
};

class CRunTime final : public CRunTimeState {
public:
    CRunTime();
    ~CRunTime() override;
    CRunTime(const CRunTime&) = delete;
    CRunTime& operator=(const CRunTime&) = delete;

    // Start-up of the process; 0 or the failure's code (shown and logged).
    VRESULT Startup();
    // The main thread's loop: runs while applications are listed.
    void MainLoop();
    // 0, or the code with which the start-up application's connection or sign-on failed (a stop aside).
    VRESULT GetStartupResult() const { return m_startupResult; }
    // Ends everything that is left; the second call does nothing.
    void Close();
    // The stop: every listed application is set ended and its connection closed, so that its threads
    // leave their loops (under the global mutex). Applications registered after it start ended.
    void StopApplications();

    // The list of applications. RegisterApplication may be called on any thread but the main thread's
    // own pump; AddApplication on the main thread only; RemoveApplication by the application's destructor.
    uint32_t RegisterApplication(CApplication* application);
    uint32_t AddApplication(CApplication* application) override;
    void RemoveApplication(CApplication* application) override;
    void SelectActiveApplication() override;
    int32_t NextApplicationNumber();
    void WaitForApplications();
    // True when the application is listed (under the global mutex).
    bool IsListed(const CApplication* application);

    // Work on an application's event thread (kinds in InternalEvents.h), run there by callInvokeAndWait;
    // answers the work's result.
    uint32_t ApplicationThreadEvent(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                    int64_t data1, int64_t data2);
    // The event filter: 0 dispatch the event, 1 not handled, 2 consumed.
    int FilterJavaEvent(GuiEventRecord* record);
    uint32_t InvokeOnEventThread(CApplication* application, int32_t kind, void* data);

    // Runtime services.
    VRESULT InitInternalEncryption();
    uint32_t WriteOutputViewer(DskParam* value);
    void WriteOutputViewerText(const char* text) override;
    void ClearOutputViewer();
    void CloseOutputViewer();
    void SetHoverWindow(CWindowBase* window) override;
    // Windows message-box styles and answers (1 OK, 2 Cancel, 3 Abort, 6 Yes ...).
    int32_t MessageBox(const char* text, const char* caption, uint32_t style);
    // The wait between two looks at the list of applications by a box of the main thread (tests give
    // their own).
    void SetSleep(void (*sleep)(uint32_t milliseconds)) { m_sleep = sleep; }
    void SetAppServerUuid(const uint8_t* uuid);
    void ReleasePendingApplication();
    void ShowStartupStatus(const char* text);
    void ShowStartupStatus(uint32_t messageNumber);
    void SetStartupFormText(const char* text) override;

    static OsLevel ClassifyOsLevel(int32_t platformId, uint32_t major, uint32_t minor);
    bool IsOnMainThread() const;

private:
    friend class CRunTimeTestAccess;
    VRESULT StartupThinClient(bool& automaticDownload, bool& useCacheFile);
    VRESULT StartupStandard();
    VRESULT CheckPlatformLibraries();
    VRESULT CheckDownloadList();
    VRESULT StartPresentationMap();
    void WaitForStartupApplication();
    // Polls every 1 ms, at most polls times, until the start-up application is listed with its posting
    // thread or a stop is asked; false when neither came.
    bool AwaitStartupApplication(int polls);
    CApplication* FindStartupApplication();
    // Takes the application out of the list under the global mutex; false when it was not listed.
    bool UnlinkApplication(CApplication* application);
    void TellPmap(uint32_t command);
    // The main thread's box: true once no application is listed; false (unattended mode on) when one
    // is live or the list does not empty in time.
    bool AwaitEmptyApplicationList();
    // The box shown on a temporary application's event thread; the application ends with it.
    int32_t ShowOnTemporaryApplication(const char* text, const char* caption, uint32_t style);

    int32_t m_applicationCounter = 0;
    std::atomic<bool> m_stopRequested{false};      // the service was asked to stop
    std::atomic<VRESULT> m_startupResult{VR_OK};   // set under the global mutex
    void (*m_sleep)(uint32_t milliseconds) = nullptr;
};

extern CRunTime* g_pRunTime;
