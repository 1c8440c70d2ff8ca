// Process-wide services of the runtime: the internal cipher's context, the output viewer, the window
// under the mouse, the application server's identity and the start-up status text.
#include "applic/BuiltInForms.h"
#include "applic/CApplication.h"
#include "general/protocol/Events.h"
#include "general/protocol/WindowTypes.h"
#include "vorn/CRunTime.h"
#include "applic/WindowBase.h"
#include "general/DskParamOps.h"
#include "applic/ErrorMessage.h"
#include "applic/GlobalObjects.h"
#include "applic/ProgramLog.h"
#include "general/ReportAssertion.h"
#include "applic/ThreadMessagePump.h"
#include "applic/ThreadRequests.h"
#include "vorn/OutputViewerSettings.h"
#include "drawkit/PGRuntime.h"
#include "vomos/Directories.h"
#include "vomos/FileSystem.h"
#include "vomos/IniSettings.h"
#include "vomos/Thread.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "win32/Crypt.h"
#include "win32/Error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kViewerSection = "VornInterpreterOutputViewer";
constexpr uint32_t kWindowEventMessage = 8026;

bool isNilUuid(const uint8_t* uuid)
{
    for (int i = 0; i < 16; ++i) {
        if (uuid[i] != 0)
            return false;
    }
    return true;
}

} // namespace

// One buffer serves all the texts in turn, so each value is copied into the settings before the
// next read overwrites it. WriteOutputViewerText calls this only when it opens the window.
OutputViewerSettings LoadOutputViewerSettings()
{
    OutputViewerSettings settings;
    settings.fileCapture = getIniFileBooleanParam(kViewerSection, "FileCapture", false);
    settings.alwaysOnTop = getIniFileBooleanParam(kViewerSection, "WindowAlwaysOnTop", false);
    char text[261] = {};
    getIniFileStringParam(kViewerSection, "WindowPos", "500,50,300,400", text, 41);
    unsigned left = 0, top = 0, width = 0, height = 0;
    // The extra character catches text after the fourth number: "500,50,300,400" fills four fields
    // and is taken, while "500,50,300,400x" fills five and "500,50" two, and both are refused.
    char end = 0;
    // A position that is not four numbers keeps the default one.
    if (std::sscanf(text, "%u,%u,%u,%u%c", &left, &top, &width, &height, &end) == 4) {
        settings.left = left;
        settings.top = top;
        settings.width = width;
        settings.height = height;
    }
    getIniFileStringParam(kViewerSection, "FontName", "", text, 33);
    settings.fontName = text;
    getIniFileStringParam(kViewerSection, "FontSize", "", text, 41);
    // A negative size counts by its amount, so "-12" gives 12; text without a number changes
    // nothing.
    long size = 0;
    if (text[0] && std::sscanf(text, "%ld", &size) == 1)
        settings.fontSize = static_cast<float>(size < 0 ? -size : size);
    getIniFileStringParam(kViewerSection, "CaptureFileName", "VornOut.log", text, 261);
    settings.captureFile = text;
    // A relative name such as "VornOut.log" goes into the program data directory, which is created
    // first. The two parts are joined with nothing between them, so the directory has to end in
    // its separator.
    if (!settings.captureFile.empty() && settings.captureFile[0] != '/') {
        const std::string directory = vosGetProgramDataDirectory();
        if (!directory.empty()) {
            vosCreateDirectory(directory.c_str());
            settings.captureFile = directory + settings.captureFile;
        }
    }
    return settings;
}

// The lock makes the test and the store one step, so two threads cannot both acquire a context. A
// failure leaves m_cipherContext unset, and a later call tries again.
VRESULT CRunTime::InitInternalEncryption()
{
    VornGlobalLock lock;
    if (m_cipherContext)
        return VR_OK;
    HCRYPTPROV provider = nullptr;
    const char* name = "Microsoft Base Cryptographic Provider v1.0";
    if (!CryptAcquireContext(&provider, nullptr, name, 1, 0) && !CryptAcquireContext(&provider, nullptr, name, 1, 8)) {
        ProgramLog().log("%s error - %s", "Cryptography CryptAcquireContext Failed: ",
                         ("system error " + std::to_string(GetLastError())).c_str());
        return VR_ENCRYPTION_SETUP_FAILED;
    }
    m_cipherContext = reinterpret_cast<uintptr_t>(provider);
    ProgramLog().info("Thin Client internal 40 bit encryption initiated.");
    return VR_OK;
}

// Text goes to the log when no window can be shown, straight to the viewer on the main thread, and
// by message from another thread. The answer is 0 even when the text is dropped.
uint32_t CRunTime::WriteOutputViewer(DskParam* value)
{
    const char* text = value ? GetParamString(value, 0) : nullptr;
    if (!text)
        text = "";
    if (!m_displayAvailable || !m_pPGRuntime) {
        ProgramLog().info("%s", text);
        return 0;
    }
    if (!IsOnMainThread()) {
        // The viewer is driven on the main thread only; it frees the copy.
        const std::size_t length = std::strlen(text);
        // The caller's text may be gone when the main thread handles the message, so a copy
        // travels, closing zero included.
        char* copy = static_cast<char*>(VornPrivateHeap().alloc(length + 1));
        if (!copy)
            return 0;
        std::memcpy(copy, text, length + 1);
        // The copy changes hands only with a message that was posted; otherwise it is freed here.
        if (!m_pMainThread ||
            !m_pMainThread->postMessage(nullptr, TM_OUTPUT_VIEWER_TEXT, reinterpret_cast<uintptr_t>(copy), 0))
            VornPrivateHeap().free(copy);
        return 0;
    }
    WriteOutputViewerText(text);
    return 0;
}

// The first text opens the viewer and later ones are only written. After CloseOutputViewer the
// next text opens it again.
void CRunTime::WriteOutputViewerText(const char* text)
{
    if (!m_pPGRuntime)
        return;
    if (!m_outputViewerOpen) {
        const OutputViewerSettings settings = LoadOutputViewerSettings();
        m_outputViewerOpen = true;
        m_pPGRuntime->outputWindowInitialise(settings.fileCapture, settings.alwaysOnTop, settings.fontName.c_str(),
                                             settings.fontSize, false, false, -1, settings.captureFile.c_str(),
                                             static_cast<int32_t>(settings.left), static_cast<int32_t>(settings.top),
                                             static_cast<int32_t>(settings.width), static_cast<int32_t>(settings.height));
    }
    m_pPGRuntime->outputWindowWrite(text ? text : "");
}

void CRunTime::ClearOutputViewer()
{
    if (m_outputViewerOpen && m_pPGRuntime)
        m_pPGRuntime->outputWindowClear();
}

void CRunTime::CloseOutputViewer()
{
    if (!m_outputViewerOpen)
        return;
    // The flag drops even without a Java runtime, so that a closed viewer is not taken for open.
    m_outputViewerOpen = false;
    if (m_pPGRuntime)
        m_pPGRuntime->outputWindowClose();
}

void CRunTime::SetHoverWindow(CWindowBase* window)
{
    if (window == m_pHoverWindow)
        return;
    CWindowBase* previous = m_pHoverWindow;
    // Stored before MouseLeave is fired, so that a handler that calls back in here already finds
    // the new window.
    m_pHoverWindow = window;
    if (previous) {
        CApplication* owner = previous->GetApplication();
        if (owner == CApplication::ApplicationFromThread()) {
            previous->FireEvent(EventNumber::MouseLeave);
        } else if (owner && !owner->IsEnding()) {
            // TODO: with the window code, windows being destroyed, applications holding events back and
            // forms being destroyed or in a modal level are left out here.
            if (previous->GetPeer() && previous->GetWindowType() != WindowType::XamlHost &&
                previous->GetWindowType() != WindowType::DotNetHost) {
                PostWindowEvent(previous, kWindowEventMessage, EventNumber::MouseLeave, 0);
            } else {
                // This way serves windows without a peer and the two host types. The block carries
                // the window's id, not its address.
                auto* block = static_cast<FireWindowEventBlock*>(VornPrivateHeap().alloc(sizeof(FireWindowEventBlock)));
                if (block) {
                    block->windowId = previous->GetWindowId();
                    block->event = EventNumber::MouseLeave;
                    owner->PostToAppThread(APP_REQ_FIRE_WINDOW_EVENT,
                                           static_cast<int64_t>(reinterpret_cast<intptr_t>(block)));
                }
            }
        }
    }
    // A MouseLeave handler may have moved the hover on; then this window is no longer current and
    // gets no MouseEnter.
    if (window && m_pHoverWindow == window)
        window->FireEvent(EventNumber::MouseEnter);
}

// Keeps the first identity it is given; a later one that differs is reported but not stored.
// RemoveApplication clears the value when it restarts an application and no other is listed.
void CRunTime::SetAppServerUuid(const uint8_t* uuid)
{
    if (!uuid)
        return;
    if (isNilUuid(m_appServerUuid)) {
        std::memcpy(m_appServerUuid, uuid, sizeof m_appServerUuid);
        return;
    }
    if (std::memcmp(uuid, m_appServerUuid, sizeof m_appServerUuid) != 0)
        ReportAssertion("vosUUIDcompare(pUuid, g_pRunTime->GetAppServerUuid()) == 0", __FILE__, __LINE__);
}

void CRunTime::ReleasePendingApplication()
{
    VornGlobalLock lock;
    if (!m_pPendingApplication)
        return;
    m_pPendingApplication->SetState(APP_STATE_ENDING);
    m_pPendingApplication = nullptr;
}

// Only the head of the list is looked at, which is the application added last; if that is not a
// start-up application, the text is dropped. The lock keeps it from being unlinked while its text
// is set.
void CRunTime::ShowStartupStatus(const char* text)
{
    VornGlobalLock lock;
    CApplication* first = m_pApplicationList;
    if (first && first->IsStartupApplication())
        first->SetStatusText(text);
}

void CRunTime::ShowStartupStatus(uint32_t messageNumber)
{
    ShowStartupStatus(MessageTextOf(messageNumber).c_str());
}

// Unlike ShowStartupStatus, this goes by the start-up form alone and does not ask for the start-up
// mark.
void CRunTime::SetStartupFormText(const char* text)
{
    VornGlobalLock lock;
    if (CApplication* first = m_pApplicationList) {
        if (CForm* startup = first->GetStartupForm())
            BuiltInForms().SetStartupText(startup, text);
    }
}
