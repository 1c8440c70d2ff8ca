#pragma once
// One running application of the platform: the state its forms, controls and requests share, its
// registries, its two threads, its connection to the server and the stack of window messages in handling.
#include <atomic>
#include <cstdint>
#include <string>

#include "AppBubbleHelp.h"
#include "AppClientDownload.h"
#include "AppCommonDialogs.h"
#include "AppInputState.h"
#include "AppModalState.h"
#include "CBaseObject.h"
#include "ObjectRegistry.h"
#include "ServerConnection.h"
#include "WindowTimers.h"
#include "vomos/Array.h"
#include "vomos/ThreadMutex.h"
#include "vomos/Vector.h"
#include "vomos/VornString.h"

struct Rect;
struct TimeStamp;
class VornFile;
class CFont;
class CForm;
class CInUsePic;
class CSkinApp;
class CSkinControl;
class CWindowBase;
class CWriteDataReceiver;
class CWriteDataStream;
class Thread;
struct DskWordPair;
struct GuiEventRecord;
struct ThreadMessage;
namespace Java {
class PGApplication;
}

// States of an application.
constexpr uint32_t APP_STATE_CREATED = 1;
constexpr uint32_t APP_STATE_RUNNING = 2;
constexpr uint32_t APP_STATE_ENDING = 3;
constexpr uint32_t APP_STATE_ENDED = 4; // its connection closed; never left

// The termination mark.
constexpr uint32_t APP_TERMINATION_NONE = 0;
constexpr uint32_t APP_TERMINATION_ASKED = 1;
constexpr uint32_t APP_TERMINATION_IN_PROGRESS = 2;

constexpr uint32_t APP_KIND_ORDINARY = 2;
constexpr uint32_t APP_REGISTRATION_OUTSTANDING = 0xFFFFFFFF;

// The pending error of a file object of the OS library's file services, by its reference value.
struct FilePendingError {
    uint64_t reference;
    uint32_t error;
};

// A window message in handling.
struct NestedMessage {
    CWindowBase* window;
    uint32_t message;
    uint64_t param1;
    uint64_t param2;
};

class CApplication : public CBaseObject {
public:
    static constexpr int32_t kNestingEntries = 44;
    // The push that reaches this depth reports 14113 and ends the application.
    static constexpr int32_t kFatalNesting = 30;

    // number: 0 for the start-up application and the client's own, else the server's application number.
    CApplication(const char* name, const char* schemaName, uint32_t number);
    ~CApplication() override;

    uint32_t GetObjectKind() const override { return OBJECT_KIND_APPLICATION; }

    // The calling thread's application (its thread-local slot), or null; and setting it, false when the
    // program has no slot.
    static CApplication* ApplicationFromThread();
    static bool SetThreadApplication(CApplication* application);
    bool BindToThread();

    // --- state
    uint32_t GetState() const { return m_state; }
    // Sets the state unless it is already 4.
    void SetState(uint32_t state);
    // Sets 2 unless the state is 3 or 4; answers the old state.
    uint32_t SetRunning();
    bool IsEnding() const { return m_state == APP_STATE_ENDING || m_state == APP_STATE_ENDED; }
    bool IsAppHelperThread() const;
    void EnterBusy();
    void LeaveBusy();
    uint32_t GetBusyCount() const { return m_busyCount; }
    uint32_t GetTermination() const { return m_termination; }
    void SetTermination(uint32_t mark) { m_termination = mark; }
    uint32_t GetPendingError() const { return m_pendingError; }
    void SetPendingError(uint32_t code) { m_pendingError = code; }
    bool IsInitialized() const { return m_initialized; }
    void SetInitialized(bool on) { m_initialized = on; }
    bool IsSignedOn() const { return m_signedOn; }
    bool IsScriptRunning() const { return m_scriptRunning; }
    bool GetAllowZeroForms() const { return m_allowZeroForms; }
    void SetAllowZeroForms(bool on) { m_allowZeroForms = on; }
    bool GetClosingCheckResult() const { return m_closingCheckResult; }

    // --- identity
    const char* GetSchemaName() const { return m_schemaName.c_str(); }
    const char* GetMdiCaption() const { return m_mdiCaption.c_str(); }
    uint32_t GetAppNumber() const { return m_appNumber; }
    void SetAppNumber(uint32_t number) { m_appNumber = number; }
    uint32_t GetServerAppNumber() const { return m_serverAppNumber; }
    bool IsFirstLevel() const { return m_firstLevel; }
    uint32_t GetKind() const { return m_kind; }
    void SetKind(uint32_t kind) { m_kind = kind; }
    char GetKindLetter() const { return m_kindLetter; }
    void SetKindLetter(char letter) { m_kindLetter = letter; }
    uint32_t GetCreatedAt() const { return m_createdAt; }

    // --- what the runtime's list of applications keeps here
    CApplication* GetNextApplication() const { return m_pNextApplication; }
    void SetNextApplication(CApplication* next) { m_pNextApplication = next; }
    uint32_t GetRegistrationResult() const { return m_registrationResult; }
    void SetRegistrationResult(uint32_t result) { m_registrationResult = result; }
    bool IsStartupApplication() const { return m_startupApplication; }
    void SetStartupApplication(bool on) { m_startupApplication = on; }
    bool GetRestart() const { return m_restart; }
    void SetRestart(bool on) { m_restart = on; }
    bool IsRestarted() const { return m_restarted; }
    void SetRestarted(bool on) { m_restarted = on; }

    // --- threads and the Java side
    Java::PGApplication* GetJavaApplication() const { return m_pJavaApp; }
    void SetJavaApplication(Java::PGApplication* javaApp) { m_pJavaApp = javaApp; }
    Thread* GetPostingThread() const { return m_pPostingThread; }
    uint32_t GetPostingThreadId() const { return m_postingThreadId; }
    void SetPostingThread(Thread* thread, uint32_t id);
    uint32_t GetEventThreadId() const { return m_eventThreadId; }
    ThreadMutex& GetMutex() { return m_mutex; }

    // Body of the posting thread: returns once the application has been ended and deleted.
    void HelperThreadMain();
    // From the posting thread's start the application is that thread's to end and delete: the runtime's
    // Close then only takes it out of the list, so that one owner deletes it.
    void ClaimForPostingThread() { m_ownedByPostingThread = true; }
    bool IsOwnedByPostingThread() const { return m_ownedByPostingThread; }
    // Work kind 2 on the event thread: binds the thread and makes the Java objects; 0 or 1209.
    uint32_t BindEventThread();
    // Routes an application-thread request: from the runtime's main thread as thread message 8028 to
    // the posting thread, from any other thread as internal event 3000.
    void PostToAppThread(uint32_t subCode, int64_t data);
    // The posting thread's wait: true when the application should end.
    bool WaitForWork();
    // Repeats WaitForWork until the end, then waits for dispatches in progress to finish.
    void WaitUntilDone();

    // --- event thread
    // Every event of the application; answers 1 or the window's handling result.
    int DispatchEvent(GuiEventRecord* record);
    void OnThreadRequest(uint32_t subCode, int64_t data);
    uint32_t ConnectAndStart();
    bool SignOnAndRun();
    bool RunApplication();
    bool CheckTermination();
    void CloseIfNoForms();

    // --- registries
    void RegisterObject(CBaseObject* object);
    bool UnregisterObject(CBaseObject* object);
    CBaseObject* FindObject(uint32_t objectId) const { return m_registry.FindObject(objectId); }
    CWindowBase* FindWindowById(uint32_t windowId) const { return m_registry.FindWindowById(windowId); }
    CWindowBase* FindWindowByHandle(const void* peer) const { return m_registry.FindWindowByHandle(peer); }
    const CObjectRegistry& GetRegistry() const { return m_registry; }

    // --- nesting of window messages
    int32_t PushMessage(CWindowBase* window, uint32_t message, uint64_t param1, uint64_t param2);
    void PopMessage();
    // 1-based index of the newest entry for the window (and the message when not 0), 0 when none.
    int32_t FindMessage(uint32_t message, const CWindowBase* window) const;
    int32_t CountMessages(uint32_t message, const CWindowBase* window) const;
    int32_t GetMessageCount() const { return m_msgIndex; }
    const NestedMessage* GetNestedMessage(int32_t index) const;
    // The newest message in handling takes a first parameter its handler changed (a key).
    void SetCurrentMessageParam1(uint64_t value)
    {
        if (m_msgIndex >= 1 && m_msgIndex <= kNestingEntries)
            m_nesting[m_msgIndex - 1].param1 = value;
    }

    void SetWindowCreate(CWindowBase* window);
    bool TakeWindowCreate();
    // The window whose property request or move method is running (recorded by its request filter), or null.
    CWindowBase* GetFilteringWindow() const { return m_pWindowCreate; }
    // Whether a window whose size changed tells the server: on while the dispatch handles a move or size
    // that a peer reported.
    bool IsSizeReporting() const { return m_sizeReporting; }
    void SetSizeReporting(bool on) { m_sizeReporting = on; }

    // --- forms
    CForm* GetFormChain() const { return m_pFormChain; }
    // The forms link themselves at the head of the chain and out of it.
    void SetFormChain(CForm* form)
    {
        m_pFormChain = form;
        m_hadForm = m_hadForm || form != nullptr;
    }
    // Whether the application has had a form (before its first one it is still starting).
    bool HasHadForm() const { return m_hadForm; }
    // Unloads every form of the chain without asking (each goes off the chain).
    void DestroyAllForms();
    // The next number of the application's form-creation counter.
    uint32_t TakeFormCreationNumber() { return ++m_formCreationCount; }
    CForm* GetDefaultMdiFrame() const { return m_pDefaultMdiFrame; }

    // --- the modal state (its part keeps the depth, the modal form and what the states disabled)
    CAppModalState& GetModalState() { return m_modal; }
    const CAppModalState& GetModalState() const { return m_modal; }
    // Ends the mouse-wheel mode and, on every form, the menu mode.
    void CancelModes();
    // Enters a modal state: the other forms are disabled and recorded at the new modal depth; answers
    // the form that stays enabled, or null.
    CForm* BeginModal();
    // Leaves a modal state: the forms it disabled are enabled again and, at depth 0, the focus goes back
    // to the form (none: the next form is activated).
    void EndModal(CForm* form);
    // Runs the form modally: the default frame and every other enabled top-level form not owned by it
    // are disabled until the Java modal loop stops (StopModal, when the form is hidden or destroyed).
    void RunModal(CForm* form);
    void StopModal(CForm* form);
    // Enables the forms the current modal level disabled; nothing for a form that is not the modal form
    // while it is itself disabled and runs its own loop.
    void ReenableDisabledForms(CForm* form);
    bool IsRunningDeferredDeletes() const { return m_deleting; }
    // The windows and forms waiting for their deletion.
    const Array<CWindowBase, 2>& GetDeferredWindows() const { return m_deferredWindows; }
    const Array<CWindowBase, 2>& GetDeferredForms() const { return m_deferredForms; }
    bool IsClosing() const { return m_closing; }
    void SetQuietClose(bool on) { m_quietClose = on; }

    // --- timers: a 16-bit generation per timer id
    uint16_t GetTimerGeneration(uint32_t timerId) const;
    void AdvanceTimerGeneration(uint32_t timerId);

    // --- events
    uint32_t GetMouseMoveTime() const { return m_mouseMoveTime; }
    void SetMouseMoveTime(uint32_t ms) { m_mouseMoveTime = ms; }
    uint32_t GetNotificationsPending() const { return m_notificationsPending; }
    void SetNotificationsPending(uint32_t count) { m_notificationsPending = count; }
    uint32_t GetInactivityTimeout() const { return m_inactivityTimeout; }
    void SetInactivityTimeout(uint32_t seconds) { m_inactivityTimeout = seconds; }

    // --- what the window dispatch keeps of the user's input
    CAppInputState& GetInputState() { return m_input; }
    const CAppInputState& GetInputState() const { return m_input; }
    // Starts dragging the window, or ends the drag with none; the drag state starts afresh.
    void BeginDrag(CWindowBase* window);
    // Ends the auto-scroll mode: answers the indicator that ran (now gone), or null.
    CWindowBase* EndMouseWheelMode();
    // Forgets every reference the dispatch and the bubble help keep to a window that goes.
    void ForgetInputWindow(const CWindowBase* window);

    // --- the dialogue with the server (thin-client mode)
    CServerConnection& GetServerConnection() { return m_connection; }
    // Processes the message in the read buffer; out values go to the waiting request's records.
    uint32_t ProcessReceivedMessage(DskParam* out1, DskParam* out2)
    {
        return m_connection.ProcessReceivedMessage(out1, out2);
    }
    uint32_t DispatchRequest(uint32_t targetId, uint32_t command, int32_t option, DskParam* param1, DskParam* param2);
    // Gives the connection up: no more reading, state 4, the transport closed (an SSL/TLS one only
    // marked closing, see CServerConnection::GiveUpTransport).
    void CloseConnection();
    uint32_t StartWinsock() { return m_connection.StartWinsock(); }
    // Re-establishes the session after a failed read or write (duringWrite): a new connection, the
    // reconnect hand-shake with the message counters, the lost message sent again when the server
    // missed it, and a half-read message continued when the server can. False: the caller gives the
    // connection up.
    bool Reconnect(bool duringWrite) { return m_connection.Reconnect(duringWrite); }
    // The read thread's body and its one message; the connection does the reading.
    void ReadThreadLoop() { m_connection.ReadThreadLoop(); }
    uint32_t ReadNextMessage() { return m_connection.ReadNextMessage(); }
    void WakeReadThread() { m_connection.WakeReadThread(); }
    uint32_t SendMessage(CWriteDataReceiver* stream) { return m_connection.SendMessage(stream); }
    uint32_t WaitForReply(uint8_t depth, DskParam* out1, DskParam* out2)
    {
        return m_connection.WaitForReply(depth, out1, out2);
    }
    bool CoalesceEvent(uint32_t targetId, uint32_t command, int32_t option)
    {
        return m_connection.CoalesceEvent(targetId, command, option);
    }
    // Removes the queued records of a window that goes.
    void PurgeQueuedRequests(const CWindowBase* window) { m_connection.PurgeQueuedRequests(window); }
    // Command 2 with the event number as option: waits for every event above 75, else as the event table
    // says; a thin-client select whose first value's second element is an input-output value does not
    // wait. 1010 answers 0. name: the event's name (the user event's when null).
    uint32_t SendEvent(CBaseObject* target, uint32_t event, DskParam* param1, DskParam* param2,
                       const char* name = nullptr);
    uint32_t GetEventsInProgress() const { return m_eventsInProgress; }
    // Request 45 on its own: the pending batch is set aside while it waits and put back after it.
    uint32_t GetCachedPicture(DskParam* param1, DskParam* param2);
    // Request 38: a lock button of a client-made dialog with the caller's value; the server's number (0
    // for the closing buttons 3 and 5, which are never sent).
    uint32_t SendDialogButton(CBaseObject* dialog, uint32_t button, uint64_t context);
    // Shows the help file (or the server's "helpFile" when none is given); nothing while a help of this
    // application is being shown.
    void ShowHelp(const char* helpFile, uintptr_t helpData, uint32_t helpCommand);
    bool IsShowingHelp() const { return m_showingHelp; }
    const char* GetEventName(uint32_t event) const;
    const char* GetSendableEventName(uint32_t event, const CWindowBase* window) const;
    uint32_t GetCountedRequestDepth() const { return m_countedRequestDepth; }
    // The start data (command 208): false when they are cut short, or the application needs a display
    // and none is there.
    bool Initialize(const uint8_t* data, uint32_t length);
    uint8_t GetFormShowOption() const { return m_formShowOption; }
    bool IsNotInterruptible() const { return m_notInterruptible; }

    // --- the Java side, the connection and the dialogue's requests
    // Makes the Java application object and its drawing kit and binds the calling thread; 0 or 14009.
    uint32_t CreateJavaApplication();
    bool Connect() { return m_connection.Connect(); }
    bool SignOn();
    // The code with which the connection or the sign-on failed; 0 while neither has.
    uint32_t GetStartResult() const { return m_startResult; }
    void SetStartResult(uint32_t code) { m_startResult = code; }
    // Request 24: tells the server that the system's locale settings changed; answers 0.
    uint32_t SendSetLocale();
    uint32_t SendRequest(uint32_t command, int32_t option, CBaseObject* target, const char* name, DskParam* param1,
                         DskParam* param2, uint32_t* objectId, bool wait);
    void SendKeepAlive() { m_connection.SendKeepAlive(); }
    void SendInactiveTimeout();
    uint32_t SendNotification(int64_t callback, int64_t data);
    // Thread message 8033: request 41, or marked deferred while the connection is being re-established.
    void OnNotificationsPending();
    // Command 209: the deferred mark goes and the event thread sends request 41 (internal event 3003).
    void PostProcessNotifications();
    // Timer 1011 stopped and, while the inactivity timeout is above 0, started again for it.
    void RestartInactivityTimer();
    uint32_t ProcessPendingInput();
    void NoteSendResult(uint32_t result);
    // The start-up application's splash screen, from the section "Vorn"; nothing without a display.
    void ShowSplashScreen();
    // Keeps the start-up form's status text; from the main thread the repaint goes to the posting thread
    // (thread message 8028, sub-code 13).
    void SetStatusText(const char* text);
    std::string GetStatusText() const;
    // While a large message is read (thin-client mode): the progress form made, updated and shown as the
    // message's size, its part arrived and the time since its reading began decide; 0 or the form's error.
    uint32_t ShowDownloadProgress();
    // Once: logs the end (unless quiet), sets the state ending and, when signed on and tellServer is set,
    // has the server run the application's finalize (request 6).
    void CloseApplication(bool javaClose, bool tellServer);
    // Destroys the windows and forms waiting for it, sparing one; nothing during a modal state or while
    // it already runs.
    void RunDeferredDeletes(CWindowBase* spare);
    // A window (a control) or an unloaded form waits on its list until it may go, then goes.
    void DeleteWindowLater(CWindowBase* window);
    // The run that follows spares the form (given as its window) unless told otherwise.
    void DeleteFormLater(CWindowBase* form, bool spare = true);
    bool IsDeferred(const CWindowBase* window) const;
    // Destroys whatever waits on the lists, asking nothing: for the application's own end only.
    void DestroyDeferredNow();
    // Whether the window may be destroyed now: no handler of its form runs, and neither it nor a window
    // below it is in handling or waits to go.
    bool CanDeleteNow(CWindowBase* window);
    // Whether a window message, a Java event or a server request of the window, or of one below it, is
    // being handled.
    bool IsInHandling(const CWindowBase* window) const;
    // Marks the window as in handling while a Java event or a server request of it runs, so that nothing
    // the server or the user does meanwhile destroys it before its handler returns.
    class HandlerScope {
    public:
        HandlerScope(CApplication& application, CWindowBase* window);
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        CApplication& m_application;
    };
    // Drops every reference of the application and the runtime to a window that goes.
    void RemoveWindow(CWindowBase* window);
    // The application's side of an unloaded form: the references into it dropped, its queued requests
    // purged, and the form queued for its deferred deletion (the forms unlink and hide it first).
    void OnFormUnloaded(CForm* form, CWindowBase* window);
    // Every message for the application's thread and every window message that the event translation
    // makes: 1 when it is consumed here. A window message's target (its window) may be replaced.
    int PreTranslateMessage(ThreadMessage& message);
    // What the forms add to the pre-translation of window messages (menu mode, tab navigation,
    // mnemonics, accelerators): true when the message is consumed. Registered at start-up.
    using MessageFilter = bool (*)(CApplication& application, ThreadMessage& message);
    static void SetMessageFilter(MessageFilter filter);
    // The forms' handling of a message while the context-help mode is on, before any other filter.
    static void SetContextHelpFilter(MessageFilter filter);
    // --- application commands and error reporting
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* param1, DskParam* param2) override;
    // The client procedure's commands (all but the message box) for this application; a result code.
    uint32_t ClientCommand(uint32_t command, DskParam* first, DskParam* second);
    // Command 6: the input dialog opens with the list's default text (element 2) and its entry replaces
    // it, at most the list's maximum length (element 3), which is checked before it sizes anything.
    uint32_t RunInputDialog(DskParam* list);
    // Command 5: the exception or lock dialog of the list, the inactivity timer stopped meanwhile.
    uint32_t RunExceptionDialog(DskParam* first, DskParam* second);
    bool IsShowingExceptionDialog() const { return m_exceptionDialogShown; }
    bool IsDialogueTraced() const { return m_connection.HasTrace(); }
    // The splash form shown while the application connects and signs on; none once the first form shows.
    CForm* GetStartupForm() const { return m_pStartupForm; }
    void ForgetStartupForm(CForm* form)
    {
        if (m_pStartupForm == form)
            m_pStartupForm = nullptr;
    }
    void DestroyStartupForm();
    // Command 1: request 12 with the value's object identifier; the start data it brings back initialise
    // an application not yet initialised. A failure (1205 when the start data fail) ends the application.
    uint32_t InitializeOnRequest(DskParam* first);
    // Commands 158 and 210: the client-side services, by sub-command.
    uint32_t ClientCommandEx(uint32_t subCommand, DskParam* param1, DskParam* param2);
    // Command 159: the server ended the session; no reply goes back.
    void OnSessionTimeout();
    // The application's mouse pointer on the runtime's mouse window, or else on the first shown form, which
    // becomes the mouse window.
    void ShowMousePointer();
    // Command 138.
    uint32_t CreateForm(DskParam* definition, DskParam* out);
    // The server error box: 0 go on, 1 retry, 2 declined.
    uint32_t ShowServerError(const char* text, uint32_t messageNumber, bool offerRetry, bool log);
    // Whether the client's own forms can be shown to a user from the calling thread: not in unattended
    // mode, with a display and a Java side, on the application's event thread.
    bool CanShowClientBox() const;
    // The frame of the MDI children whose definition names none, made on first use; none when it fails.
    CForm* ObtainDefaultMdiFrame();
    // The download progress taken down once the message has been read, and kept on top after a reconnect.
    void DropDownloadProgress();
    void BringDownloadProgressToFront();
    // The client system data block; 0, 14001 or the locale's error.
    uint32_t SerializeLocale(CWriteDataStream& stream, bool withLocale);
    // Request 22 with the block (without the locale), for an initialised, running application whose
    // system colours, time or settings changed; 0 otherwise.
    uint32_t SendClientSystemData();
    bool IsCompact() const { return m_compact; }
    void SetCompact(bool on) { m_compact = on; }
    // Whether the client builds controls of the window type itself; the others become placeholders.
    bool IsControlTypeSupported(uint32_t type) const;
    // Whether the application may be offered for interruption: a named application of the server's that
    // runs, not compact, not excluded by its start data, and with its large icon loaded.
    bool IsInterruptible() const;
    // "Arial" 8.25, made on first use and kept; the fonts' component makes it.
    CFont* GetDefaultFont();
    // Takes over a use of the new default font and gives the old one's back (command 200).
    void SetDefaultFont(CFont* font);
    // The large application icon: the server's, else the program's own (icon group 2), loaded on first use.
    CInUsePic* GetAppIcon();
    CInUsePic* GetSmallAppIcon() const { return m_pSmallAppIcon; }
    // Command 202 and the start data: the value's picture (a list's first element, a picture-cache
    // reference or bytes) becomes the large and the small icon; no bytes bring the program's own back.
    VRESULT SetAppIcon(DskParam* value);
    // The forms of the chain that show the application icon take the new one into their frames.
    void NotifyFormsOfAppIcon();
    // Takes over the reference of the new drag cursor picture and releases the old one.
    void SetDragCursor(CInUsePic* picture);
    CInUsePic* GetDragCursor() const { return m_pDragCursor; }
    // Commands 152 and 153: the application skin made anew from the value (152 a skin block, 153 a form
    // skin of the older layout), or none without one; every form takes it. A value that cannot be read
    // leaves the skin in force as it was and answers the reader's error.
    uint32_t SetApplicationSkin(uint32_t command, DskParam* value, DskParam* second);
    CSkinApp* GetApplicationSkin() const { return m_pSkinApp; }
    // The application skin's button skin without a skin name, for a form that has none of its own; null
    // without either.
    CSkinControl* GetDefaultSkinEntry() const;
    // The application skin goes with the application.
    void ReleaseApplicationSkin();
    uint32_t GetOwnerAppNumber() const { return m_ownerAppNumber; }
    // Only while debugged or of kind 7: the running application whose number is this one's owner number
    // and which has a form gets its first form (an MDI child's frame) brought to the front on its own
    // event thread; answers whether one was found.
    bool ActivateOwnerApplication();
    // Request 142: the application's events run for the milliseconds given (a negative budget once),
    // and in thin-client mode the server's messages arriving meanwhile are processed; answers the last
    // processing result. Nested ten deep it is ignored.
    uint32_t DoWindowsEvent(int32_t milliseconds);
    bool MayDoWindowsEvent() const { return m_doWindowsEventDepth < 10 && !IsEnding() && m_pendingError == 0; }
    // A focused window's scrolled ancestors bring it into view only while this is on.
    bool IsScrollIntoViewOn() const { return m_scrollIntoView; }
    void SetScrollIntoView(bool on) { m_scrollIntoView = on; }
    void SetOwnerAppNumber(uint32_t number) { m_ownerAppNumber = number; }
    void SetSignedOn(bool on) { m_signedOn = on; }
    void SetScriptRunning(bool on) { m_scriptRunning = on; }
    void SetMdiCaption(const char* caption) { m_mdiCaption.assign(caption); }
    uint8_t GetMousePointer() const { return m_mousePointer; }
    // Context-help mode (method StartContextHelp): every window shows the help cursor.
    bool IsInContextHelp() const { return m_contextHelp; }
    void SetContextHelp(bool on) { m_contextHelp = on; }
    // Containers lay out their aligned children only while this is on.
    bool IsLayoutAllowed() const { return m_layoutAllowed; }
    void SetLayoutAllowed(bool on) { m_layoutAllowed = on; }
    bool GetDebugState() const { return m_debugState; }
    // --- bubble help: the window the mouse rests on, the bubble shown for it and the marks between.
    CAppBubbleHelp& GetBubbleHelp() { return m_bubbleHelp; }
    const CAppBubbleHelp& GetBubbleHelp() const { return m_bubbleHelp; }
    // Starts, keeps or cancels the bubble for the window under the mouse (none cancels); the window
    // code's.
    void UpdateBubbleHelp(CWindowBase* window);
    // Shows the text in a bubble over the screen rectangle for the window, on the application's own thread
    // while bubble help is on; the window code's.
    void ShowBubble(CWindowBase* window, const char* text, CFont* font, const Rect& screen, uint32_t backColor,
                    uint32_t textColor);
    // Timer 1001 of the target: shows its bubble; the window code's.
    void ShowBubbleHelpFor(CWindowBase* window);
    bool GetHelpFlag() const { return m_helpFlag; }
    uint32_t GetConfiguredInactivityTimeout() const { return m_configuredInactivityTimeout; }
    bool IsErrorBoxDeclined() const { return m_errorBoxDeclined; }
    // The message-box texts the server set (command 216); null when it set none.
    const char* GetMsgBoxString(uint32_t index) const;
    // While an error is raised to the server the counted-request depth is set aside.
    void SetCountedRequestDepth(uint32_t depth) { m_countedRequestDepth = depth; }
    bool IsRaisingError() const { return m_raisingError; }
    void SetRaisingError(bool on) { m_raisingError = on; }
    // The pending error slot of a file object (made on first use; null without memory).
    uint32_t* FilePendingErrorSlot(uint64_t reference);
    // A closed file object's slot goes.
    void ForgetFilePendingError(uint64_t reference);

    // --- the common dialogs (commands 133 to 137, the folder chooser, the multimedia control's open)
    CAppCommonDialogs& GetCommonDialogs() { return m_commonDialogs; }
    const CAppCommonDialogs& GetCommonDialogs() const { return m_commonDialogs; }

    // --- the client-file download (its part does the work)
    CAppClientDownload& GetClientDownload() { return m_clientDownload; }
    // Whether the local file equals the server's copy: its size, then its MD5 digest when one is given,
    // else its time stamp (byTime) or an executable's linker stamp.
    static bool IsFileCurrent(const char* path, bool byTime, const TimeStamp& expected, const uint8_t* digest,
                              uint32_t size)
    {
        return CAppClientDownload::IsFileCurrent(path, byTime, expected, digest, size);
    }
    // The list compared with this machine and the missing files fetched into the staging directories:
    // 0 the session goes on, 1 it must not, 2 the installer was started and the client must end.
    uint32_t CompareDownloadFiles(bool preDownload, VornFile* lockFile)
    {
        return m_clientDownload.CompareDownloadFiles(preDownload, lockFile);
    }
    // One listed file: 0 it must be fetched, 1 a current copy is (now) in place, 2 the download stops.
    uint32_t FindLocalDownloadFile(uint32_t kind, const std::string& path, bool byTime, const TimeStamp& stamp,
                                   const uint8_t* digest, uint32_t size, bool removePreDownload,
                                   const std::string& baseDirectory)
    {
        return m_clientDownload.FindLocalDownloadFile(kind, path, byTime, stamp, digest, size, removePreDownload,
                                                      baseDirectory);
    }
    // Starts the installer over the staged files; true when it runs.
    bool StartInstaller(const std::string& version, const std::string& postInstall, bool asked)
    {
        return m_clientDownload.StartInstaller(version, postInstall, asked);
    }

    // Releases what ties the application to the server and the Java side; from the posting thread with
    // the flag clear it hands the work to the event thread.
    void Terminate(bool onEventThread);
    // A stop's wake of the event thread from the stop thread, under the global mutex, for an application
    // whose posting thread cannot do it (the main thread, waiting in the box of its temporary application).
    void WakeForStop();

private:
    void ReportFatalNesting();
    void DispatchInternalEvent(GuiEventRecord& record, CWindowBase* window);
    void OnTimerEvent(const GuiEventRecord& record);
    void OnForcedOff();
    void SendScriptEnded(int64_t data);

    // identity
    VornString m_mdiCaption;
    VornString m_schemaName;
    uint32_t m_appNumber = 0;
    uint32_t m_serverAppNumber;
    uint32_t m_ownerAppNumber = 0;
    bool m_firstLevel;
    uint32_t m_kind = APP_KIND_ORDINARY;
    char m_kindLetter = 'G';
    bool m_compact = false;
    bool m_scrollIntoView = true;
    bool m_layoutAllowed = true;
    CFont* m_pDefaultFont = nullptr;
    CInUsePic* m_pAppIcon = nullptr;       // pictures of the pictures' code, released through its hook
    CInUsePic* m_pSmallAppIcon = nullptr;
    CInUsePic* m_pDragCursor = nullptr;
    CSkinApp* m_pSkinApp = nullptr;  // owned
    bool m_signedOn = false;
    bool m_initialized = false;
    uint32_t m_createdAt;
    // the runtime's list
    std::atomic<uint32_t> m_registrationResult{0};
    bool m_startupApplication = false;
    bool m_restart = false;
    bool m_restarted = false;
    // links
    CApplication* m_pNextApplication = nullptr;
    Java::PGApplication* m_pJavaApp = nullptr;
    Thread* m_pPostingThread = nullptr;
    uint32_t m_postingThreadId = 0;
    std::atomic<bool> m_ownedByPostingThread{false};
    uint32_t m_eventThreadId = 0;
    ThreadMutex m_mutex;
    // forms and windows
    CForm* m_pFormChain = nullptr;
    bool m_hadForm = false;
    uint32_t m_formCreationCount = 0;
    CForm* m_pDefaultMdiFrame = nullptr;
    CAppModalState m_modal;
    bool m_deleting = false;
    Array<CWindowBase, 2> m_deferredWindows;
    Array<CWindowBase, 2> m_deferredForms;
    // The windows whose Java event or server request runs, newest last (counted beyond the array).
    CWindowBase* m_handlers[kNestingEntries] = {};
    int32_t m_handlerCount = 0;
    CObjectRegistry m_registry;
    // message nesting
    NestedMessage m_nesting[kNestingEntries];
    int32_t m_msgIndex = 0;
    CWindowBase* m_pWindowCreate = nullptr;
    bool m_sizeReporting = false;
    // state
    // Read by the posting thread while the event thread changes them.
    std::atomic<uint32_t> m_state{APP_STATE_CREATED};
    uint32_t m_termination = APP_TERMINATION_NONE;
    uint32_t m_pendingError = 0;
    std::atomic<uint32_t> m_busyCount{0};
    std::atomic<bool> m_stopWakePending{false}; // a stop's wake is on its way to the event thread
    uint32_t m_countedRequestDepth = 0;
    bool m_closingCheckResult = true;
    bool m_allowZeroForms = false;
    bool m_scriptRunning = false;
    uint8_t m_mousePointer = 0;
    bool m_contextHelp = false;
    bool m_debugState = false;
    uint32_t m_doWindowsEventDepth = 0;
    bool m_paintEventsHeld = false;
    bool m_noNotifications = false;
    bool m_closing = false;
    bool m_quietClose = false;
    // events
    CAppInputState m_input;
    uint32_t m_mouseMoveTime;
    uint32_t m_inactivityTimeout = 0;
    uint32_t m_notificationsPending = 0;
    uint32_t m_eventsInProgress = 0;
    bool m_showingHelp = false;
    uint16_t m_timerGenerations[TIMER_ID_COUNT] = {};
    // the code with which the connection or the sign-on failed
    uint32_t m_startResult = 0;
    // start data: the option the form's showing consults, and never offered for interruption
    uint8_t m_formShowOption = 0;
    bool m_notInterruptible = false;
    // presentation
    CForm* m_pDownloadProgressForm = nullptr;
    CAppCommonDialogs m_commonDialogs{*this};
    CAppClientDownload m_clientDownload{*this};
    bool m_downloadProgressShown = false;
    VornString m_statusText;
    mutable ThreadMutex m_statusTextMutex{"StatusText"};
    CAppBubbleHelp m_bubbleHelp;
    // commands and error reporting
    static constexpr uint32_t kMsgBoxStrings = 11;
    VornString m_msgBoxStrings[kMsgBoxStrings];
    bool m_msgBoxStringsSet = false;
    bool m_helpFlag = false;
    uint32_t m_configuredInactivityTimeout = 0;
    bool m_exceptionDialogShown = false;
    CForm* m_pStartupForm = nullptr;
    bool m_errorBoxDeclined = false;
    bool m_raisingError = false;
    // Pending errors of the server's file objects, kept here by the object's reference value rather than
    // written into memory the server names.
    Vector<FilePendingError, 2> m_filePendingErrors;

    // Kept last, so that it goes first: the read thread is stopped and the connection's resources freed
    // before any member they use is destroyed.
    CServerConnection m_connection{*this};
};

// The runtime's event call-back: the calling thread's application dispatches the event; 0 without one.
int DispatchEventToCurrentApp(GuiEventRecord* record);
// The picture cache's question to the server (request 45) on the calling thread's application: the
// reference as a format-18 value, the answer into the large record given as a binary out value; 0 or the
// error, 14009 when the thread has no application.
uint32_t FetchServerPictureForThread(const DskWordPair& reference, DskParam* answer);
