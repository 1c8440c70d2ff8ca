// The application commands: server requests whose target is the application object.
#include "applic/ApplicationCommands.h"

#include <cstring>

#include "applic/AppFormServices.h"
#include "applic/AppPictures.h"
#include "applic/AppRuntime.h"
#include "applic/RequestValues.h"
#include "applic/CApplication.h"
#include "applic/CodeEditorCalls.h"
#include "applic/RunTimeState.h"
#include "general/DskParamOps.h"
#include "applic/ErrorMessage.h"
#include "applic/GlobalObjects.h"
#include "applic/InternalEvents.h"
#include "applic/ProgramLog.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
#include "applic/ThreadRequests.h"
#include "applic/WindowTimers.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "vomos/Help.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"

namespace {

// Pointers 0 to 16 are accepted; the limit also lets the value fit the uint8_t that stores it.
constexpr uint32_t kHighestMousePointer = 16;
constexpr uint32_t kLowestMouseMoveTime = 40;
constexpr uint32_t kDebugKindOff = 2;
constexpr uint32_t kDebugKindOn = 9;
constexpr uint32_t kSessionTimedOut = 14563;
constexpr uint32_t kStopStyle = 16;

// What a command of another part of the client answers until that part is built: the request is not
// handled.
[[maybe_unused]] constexpr uint32_t kNotBuiltHere = VR_NOT_HANDLED;

uint32_t refuseInCompactMode(const CApplication& application)
{
    return application.IsCompact() ? VR_NOT_IN_COMPACT_MODE : VR_OK;
}

// The running, signed-on application of the runtime's list with this schema and name (with case); its
// owner number goes to ownerNumber. The found one gets the activation request when activate is set.
VRESULT findApplication(DskParam* value, bool activate, bool* found, uint32_t* ownerNumber)
{
    *found = false;
    *ownerNumber = 0;
    // Both outputs are already cleared here, so a refused value leaves false and 0 behind.
    if (!value || value->header.format != DSKPARAMLIST || CommandValueCount(value) < 2)
        return VR_WRONG_PARAM_TYPE;
    const char* schema = CommandText(value, 0);
    const char* name = CommandText(value, 1);
    // A missing schema or name counts as not found rather than as an error: the result is VR_OK
    // with found still false.
    if (!schema || !name || !AppRunTime())
        return VR_OK;
    // Held until the function returns, so it covers the whole walk and also the post to the
    // application that was found.
    ThreadMutexLock lock(VornGlobalMutex());
    for (CApplication* app = AppRunTime()->GetApplicationList(); app; app = app->GetNextApplication()) {
        // Skipped rather than ending the search, so a later entry with the same schema and name
        // can still match.
        if (app->IsEnding() || !app->IsSignedOn())
            continue;
        if (std::strcmp(app->GetSchemaName(), schema) != 0 || std::strcmp(app->GetName(), name) != 0)
            continue;
        *found = true;
        *ownerNumber = app->GetOwnerAppNumber();
        if (activate)
            app->PostToAppThread(APP_REQ_ACTIVATE_TOP_FORM, 0);
        return VR_OK;
    }
    return VR_OK;
}

// Creates an application from a list of schema, name and owner number and hands it to the runtime.
// Ownership depends on the registration result: after VR_OK the object is no longer this
// function's to delete.
VRESULT startApplication(DskParam* value)
{
    const char* schema = CommandText(value, 0);
    const char* name = CommandText(value, 1);
    int32_t owner = 0;
    if (!schema || !name || CommandInteger(value, 2, &owner) != VR_OK)
        return VR_WRONG_PARAM_TYPE;
    // The constructor takes the name before the schema, the reverse of their order in the list.
    auto* application = new CApplication(name, schema, 0);
    if (!application)
        return VR_OUT_OF_MEMORY;
    application->SetOwnerAppNumber(static_cast<uint32_t>(owner));
    const uint32_t result = GetAppCommandRuntime().registerApplication(application);
    // Not listed: nobody else holds it.
    if (result != VR_OK)
        delete application;
    return result;
}

// Command 105: the server is done with an object the client handed it, a picture (option 0) or a font
// (option 1), named by a call-back reference.
VRESULT deleteObject(uint32_t option, DskParam* value)
{
    const DskParam* object = CommandElement(value, 0);
    if (!object || object->header.format != DSK_FMT_CALLBACK_REF || object->body.callback.value == 0)
        return VR_WRONG_PARAM_TYPE;
    void* held = reinterpret_cast<void*>(static_cast<uintptr_t>(object->body.callback.value));
    // The address comes from the server: only an object of ours that still lives is released.
    if (!IsLiveAppObject(option, held)) {
        ProgramLog().log("deleteObject refused an address that is no live %s", option == 1 ? "font" : "picture");
        return VR_WRONG_PARAM_TYPE;
    }
    if (option == 1) {
        ReleaseAppFont(held);
        return VR_OK;
    }
    CInUsePic* picture = static_cast<CInUsePic*>(held);
    // The release takes the address of a pointer, so it works on this local one; other pointers to
    // the same picture are not cleared by it.
    ReleaseAppPicture(&picture);
    return VR_OK;
}

} // namespace

// Returns nullptr until the server has set the strings and for an index out of range, whereas a
// string the server left out comes back as empty text. The pointer refers to the member's own
// text, which the next set of strings or CloseApplication changes.
const char* CApplication::GetMsgBoxString(uint32_t index) const
{
    if (!m_msgBoxStringsSet || index >= kMsgBoxStrings)
        return nullptr;
    return m_msgBoxStrings[index].c_str();
}

// Dispatches one server request by its command number. Answers go into param2, while the return
// value only tells whether the request was carried out: a search that finds nothing is still
// VR_OK. Cases that test their input here do so before they change the application, so a refused
// request leaves its state as it was.
uint32_t CApplication::ProcessRequest(uint32_t command, uint32_t option, DskParam* param1, DskParam* param2)
{
    switch (command) {
    case APP_CMD_DISCARD_PICTURE_CACHE:
        GetAppCommandRuntime().discardServerPictures();
        return VR_OK;
    case 100:
    case 101:
        return SetOutText(param2, "");
    case APP_CMD_COPY_STRING_TO_CLIPBOARD: {
        const char* text = CommandText(param1, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        // Without a Java application nothing is copied; the caller then gets false in param2, not
        // an error code.
        const bool copied = m_pJavaApp && m_pJavaApp->copyStringToClipboard(text);
        return SetOutBoolean(param2, copied);
    }
    case APP_CMD_COPY_STRING_FROM_CLIPBOARD: {
        char* text = m_pJavaApp ? m_pJavaApp->copyStringFromClipboard() : nullptr;
        const VRESULT result = SetOutText(param2, text ? text : "");
        // The clipboard text lies on the private heap and is ours to free, but only after
        // SetOutText has read it.
        if (text)
            vosPrivateHeap().free(text);
        return result;
    }
    case APP_CMD_IS_APP_RUNNING:
    case APP_CMD_ACTIVATE_APP: {
        bool found = false;
        uint32_t owner = 0;
        const VRESULT result = findApplication(param1, command == APP_CMD_ACTIVATE_APP, &found, &owner);
        if (result != VR_OK)
            return result;
        return SetOutBoolean(param2, found);
    }
    case APP_CMD_FIND_APP: {
        bool found = false;
        uint32_t owner = 0;
        const VRESULT result = findApplication(param1, false, &found, &owner);
        if (result != VR_OK)
            return result;
        // The owner number is 0 when no application matches.
        return SetOutInteger(param2, static_cast<int32_t>(owner));
    }
    // Accepted without any effect; param2 is left untouched.
    case 108:
    case 143:
    case 145:
    case 151:
    case 160:
    case 171:
        return VR_OK;
    case 162:
    case 163:
    case 164:
    case 165:
    case 166:
        if (m_compact)
            return VR_NOT_IN_COMPACT_MODE;
        return CallCodeEditorApp(command, option, param1, param2);
    case 140: {
        int32_t kind = 0;
        if (CommandInteger(param1, 0, &kind) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        const bool on = kind == static_cast<int32_t>(kDebugKindOn);
        if (m_pJavaApp)
            m_pJavaApp->setDebugApplication(on);
        m_debugState = on;
        // Kind 8 is stored as 2 and other kinds as they come: 9 gives debug state on and m_kind 9,
        // 8 gives off and m_kind 2. CloseIfNoForms reads m_kind too and closes only an application
        // of the ordinary kind.
        m_kind = kind == 8 ? kDebugKindOff : static_cast<uint32_t>(kind);
        if (on) {
            AppFormServices().CancelTracking();
            ActivateOwnerApplication();
        }
        return VR_OK;
    }
    case 141:
        // RunApplication can itself end the application through CheckTermination, so the state is
        // set only if that has not happened yet. A missing answer from the server counts as
        // success there and does not end it.
        if (!RunApplication() && !IsEnding())
            SetState(APP_STATE_ENDING);
        return VR_OK;
    case 146:
    case 147:
    case 150:
        if (m_compact)
            return VR_NOT_IN_COMPACT_MODE;
        return SetOutBoolean(param2, false);
    case 148:
    case 149:
        return refuseInCompactMode(*this);
    case APP_CMD_FORM_CREATE:
        return CreateForm(param1, param2);
    case APP_CMD_INITIALIZE: {
        // The start data come as a platform binary or a binary block.
        const uint16_t format = param1 ? param1->header.format : DSK_FMT_NONE;
        // Other formats are refused before the bytes are asked for. If Initialize fails, the
        // server gets VR_ABORTED, but unlike InitializeOnRequest this case does not itself move
        // the application to the ending state.
        if (format != DSK_FMT_VORN_BINARY && format != DSKBINARYBLOCKPOINTER)
            return VR_WRONG_PARAM_TYPE;
        uint32_t length = 0;
        const void* bytes = GetParamBinary(param1, &length);
        if (!bytes)
            return VR_WRONG_PARAM_TYPE;
        return Initialize(static_cast<const uint8_t*>(bytes), length) ? VR_OK : VR_ABORTED;
    }
    case 105:
        // The option is unsigned, so this leaves just 0 for a picture and 1 for a font. Anything
        // else is asserted, yet answered as handled.
        if (option > 1) {
            ReportAssertion("false", __FILE__, __LINE__);
            return VR_OK;
        }
        return deleteObject(option, param1);
    case 202:
        return SetAppIcon(param1);
    case 115: {
        int32_t index = 0;
        if (CommandInteger(param1, 0, &index) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        Java::PGRuntime* runtime = AppJavaRuntime();
        return SetOutInteger(param2, runtime ? static_cast<int32_t>(runtime->getSystemMetrics(index)) : 0);
    }
    case APP_CMD_SCRIPT_ENDED:
        m_scriptRunning = false;
        SetRunning();
        return VR_OK;
    case APP_CMD_SCRIPT_STARTED:
        // While this is set, CloseIfNoForms does not close the application for having no forms.
        // The end of the script clears it and marks the application as running.
        m_scriptRunning = true;
        return VR_OK;
    case APP_CMD_START_APPLICATION:
        return startApplication(param1);
    case 157:
        NoteSendResult(option);
        return VR_OK;
    case APP_CMD_THIN_CLIENT_COMMAND:
    case APP_CMD_THIN_CLIENT_COMMAND_EX:
        return ClientCommandEx(option, param1, param2);
    case APP_CMD_SESSION_TIMEOUT:
        OnSessionTimeout();
        return VR_OK;
    case APP_CMD_FORCED_OFF:
        CloseConnection();
        ShowErrorMessage(0, VR_FORCED_OFF_BY_MONITOR, nullptr);
        return VR_OK;
    case APP_CMD_MOUSE_POINTER: {
        // For these kind letters the request succeeds without its value being read, so even a
        // malformed one is not reported.
        if (m_kindLetter == 'W' || m_kindLetter == 'N' || m_kindLetter == 'V' || m_kindLetter == 'U')
            return VR_OK;
        int32_t pointer = 0;
        if (CommandInteger(param1, 0, &pointer) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        if (pointer < 0 || static_cast<uint32_t>(pointer) > kHighestMousePointer)
            return VR_VALUE_OUT_OF_RANGE;
        m_mousePointer = static_cast<uint8_t>(pointer);
        ShowMousePointer();
        return VR_OK;
    }
    case 204: {
        bool on = false;
        if (CommandBoolean(param1, 0, &on) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        m_bubbleHelp.SetEnabled(on);
        return VR_OK;
    }
    case 205:
        // Read by CloseIfNoForms, which then keeps the application open without forms. No command
        // here takes it back.
        m_allowZeroForms = true;
        return VR_OK;
    case 207:
        m_kind = kDebugKindOff;
        return VR_OK;
    case 209:
        PostProcessNotifications();
        return VR_OK;
    case APP_CMD_SET_MOUSE_MOVE_TIME: {
        int32_t interval = 0;
        if (CommandInteger(param1, 0, &interval) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        // Compared as signed, so a negative interval is raised to the minimum instead of wrapping
        // to a huge one: -5 and 10 both become 40, while 250 stays 250.
        m_mouseMoveTime = interval < static_cast<int32_t>(kLowestMouseMoveTime) ? kLowestMouseMoveTime
                                                                                 : static_cast<uint32_t>(interval);
        return VR_OK;
    }
    case APP_CMD_SET_MDI_CAPTION: {
        const char* caption = CommandText(param1, 0);
        if (!caption)
            return VR_WRONG_PARAM_TYPE;
        m_mdiCaption.assign(caption);
        // The caption is kept in any case, but only a frame that already exists is rebuilt; this
        // request does not create one.
        if (m_pDefaultMdiFrame)
            AppFormServices().BuildMdiCaption(m_pDefaultMdiFrame);
        return VR_OK;
    }
    case 214: {
        bool on = false;
        if (CommandBoolean(param1, 0, &on) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        m_helpFlag = on;
        return VR_OK;
    }
    case 215: {
        int32_t seconds = 0;
        if (CommandInteger(param1, 0, &seconds) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        // 0 or less: no inactivity timer.
        const uint32_t period = seconds > 0 ? static_cast<uint32_t>(seconds) : 0;
        // Two copies are needed: modal states and the exception dialog set m_inactivityTimeout to
        // 0 to halt the timer and afterwards restore it from the configured value. Setting only
        // one would lose the new period at the next dialog.
        m_configuredInactivityTimeout = period;
        m_inactivityTimeout = period;
        RestartInactivityTimer();
        return VR_OK;
    }
    case 161:
        // The help file named, or the server's; its contents.
        ShowHelp(CommandText(param1, 0), 0, VOS_HELP_CONTENTS);
        return VR_OK;
    case APP_CMD_SET_MSGBOX_STRINGS:
        // Runs over all entries, so strings missing from the list are emptied and none survive
        // from an earlier request.
        for (uint32_t i = 0; i < kMsgBoxStrings; ++i) {
            const char* text = CommandText(param1, i);
            m_msgBoxStrings[i].assign(text ? text : "");
        }
        // A null or empty-format parameter turns the strings off: GetMsgBoxString then returns
        // nullptr for every index, although the entries themselves hold empty text.
        m_msgBoxStringsSet = param1 && param1->header.format != DSK_FMT_NULL && param1->header.format != DSK_FMT_NONE;
        return VR_OK;
    case APP_CMD_CONVERT_PICTURE:
        return GetAppCommandRuntime().convertPicture(param1, param2);
    case APP_CMD_CONVERT_PIC_TO_FILE:
        return GetAppCommandRuntime().convertPicToFile(param1, param2);
    case 152:
    case 153:
        return SetApplicationSkin(command, param1, param2);
    case 106:
    case 109:
    case 110:
    case 111:
    case 112:
    case 113:
    case 200:
        return GetAppCommandRuntime().fontCommand(this, command, param1, param2);
    case 133:
        return m_commonDialogs.OpenColorDialog(param1, param2);
    case 134:
    case 135:
        return m_commonDialogs.OpenFileDialog(command, param1, param2);
    case 136:
    case 137:
        // A compact device has neither a font nor a print dialog.
        if (m_compact)
            return VR_NOT_IN_COMPACT_MODE;
        return command == 136 ? m_commonDialogs.OpenFontDialog(param1, param2)
                              : m_commonDialogs.OpenPrintDialog(param1, param2);
    case 142: {
        int32_t milliseconds = 0;
        if (CommandInteger(param1, 0, &milliseconds) != VR_OK)
            return VR_WRONG_PARAM_TYPE;
        // The value is passed on as it came, negative ones included; no range is checked here.
        return DoWindowsEvent(milliseconds);
    }
    default:
        // An unknown command is logged and asserted, but the server is still told VR_OK.
        ProgramLog().log("Unknown application command %u", static_cast<unsigned>(command));
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
}

// Applies the current pointer to a window that can show it. The window the runtime remembers as
// being under the mouse comes first; failing that, the form chain is searched. With no suitable
// window, the pointer merely stays stored in m_mousePointer.
void CApplication::ShowMousePointer()
{
    CAppFormServices& forms = AppFormServices();
    CRunTimeState* runtime = AppRunTime();
    CWindowBase* window = runtime ? runtime->GetMouseWindow() : nullptr;
    if (!window || !forms.ShowsPointer(window)) {
        window = nullptr;
        for (CForm* form = m_pFormChain; form; form = forms.GetNextForm(form)) {
            AppFormFacts facts;
            forms.GetFacts(form, facts);
            // A form may have no window, so that is tested before the services are asked about it.
            if (facts.window && forms.ShowsPointer(facts.window)) {
                window = facts.window;
                // Remembered as the mouse window, so the next call starts from it instead of
                // searching the chain again.
                if (runtime)
                    runtime->SetMouseWindow(window);
                break;
            }
        }
    }
    if (window)
        forms.SetCursor(window);
}

// Ends the application after the server has timed the session out. The connection is marked and
// its transport given up first, then the user is told, and only then does the state change. Any
// modal run is stopped afterwards, and reading is stopped last.
void CApplication::OnSessionTimeout()
{
    m_connection.MarkClosedByServer();
    // The read thread is still running: an SSL/TLS session only gets its abort flag.
    m_connection.GiveUpTransport();
    GetAppCommandRuntime().messageBox(MessageTextOf(kSessionTimedOut).c_str(), nullptr, kStopStyle);
    m_pendingError = VR_FORCED_OFF;
    SetState(APP_STATE_ENDING);
    // Only a termination not yet begun is raised to asked; one already in progress keeps its
    // value, because CheckTermination uses that to recognise a nested call.
    if (m_termination == APP_TERMINATION_NONE)
        m_termination = APP_TERMINATION_ASKED;
    if (m_busyCount == 0)
        CheckTermination();
    // A modal run would wait for a session that is gone.
    if (CForm* modal = m_modal.GetModalForm())
        StopModal(modal);
    m_connection.StopReading();
}
