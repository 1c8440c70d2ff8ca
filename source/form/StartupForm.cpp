// The start-up form: made before the application connects, shown at once, its status repainted as the
// sign-on goes on, and destroyed when the first form of the application shows.
#include "form/CStartupForm.h"

#include <cstdio>
#include <cstring>

#include "applic/AppPictures.h"
#include "applic/AppRuntime.h"
#include "applic/CApplication.h"
#include "applic/ErrorMessage.h"
#include "applic/ProgramLog.h"
#include "applic/RunTimeState.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "controlbase/CDialogControl.h"
#include "controlbase/ControlMakers.h"
#include "general/Paths.h"
#include "general/ProcessFlags.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "vomos/Directories.h"
#include "vomos/FileSystem.h"
#include "vomos/IniFile.h"
#include "vomos/IniSettings.h"
#include "vomos/SystemInfo.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "window/ScreenPlacement.h"
#include "window/WindowPeers.h"

namespace {

// Shows a splash window with a picture, lines of text and an optional spinner while the
// application starts. The constructor takes over the settings record, CreateStartupWindow sizes
// the window to the picture, and Paint draws the picture with the lines over it. The lines are not
// stored: LayOut gathers them from the application and run-time state at each paint, so a changed
// status needs only InvalidateStatus. The spinner is tried once, and when it is the built-in one
// its bytes go through a temporary file that the destructor removes.
constexpr uint32_t kSchemaLabel = 14504;
constexpr uint32_t kApplicationLabel = 14500;
constexpr uint32_t kPathLabel = 14501;
constexpr uint32_t kPortLabel = 14561;
constexpr uint32_t kServerLabel = 14502;
constexpr uint32_t kHostLabel = 14560;
constexpr uint32_t kVersionLabel = 14503;
constexpr uint32_t kTraceLabel = 14562;
constexpr uint32_t kBusyPointer = 11;
constexpr int32_t kDefaultWidth = 500;
constexpr int32_t kDefaultHeight = 310;
constexpr uint32_t kToolWindow = 0x80;
constexpr uint32_t kPopup = 0x80000000;
constexpr uint32_t kImmediateRepaint = 0x105;
constexpr uint32_t kNoClipping = 256;
constexpr uint32_t kCopy = 0xCC0020;
constexpr uint32_t kTypeMultiMedia = 21;
constexpr char kBuiltInSpinner[] = "vorn_spinner.avi";

// The line's font: its entry made into a shared font with a use for the caller, else the standard one.
CFont* lineFont(const NameIntBoolIntInt& entry)
{
    // An entry that names no font of its own, or one that CFont::Create cannot make, falls through
    // to the standard font. The result can still be null, which the callers test for.
    if (!StartupFontIsStandard(entry)) {
        if (CFont* font = CFont::Create(entry.name, float(entry.first), entry.flag, false, false, false, 0, 0, true))
            return font;
    }
    CFont* standard = GetDialogFont(DIALOG_FONT_CAPTION);
    // Gives the caller a use of the standard font as well, so the result is released with DecRef
    // whichever font it is.
    if (standard)
        standard->AddRef();
    return standard;
}

bool traceRequested()
{
    // A missing setting reads as "false"; values other than "all" and "true" also leave tracing
    // off.
    const std::string setting = getIniFileStringParam("VornThinClient", "TraceAppServer", "false");
    return vosSameName(setting, "all") || vosSameName(setting, "true");
}

} // namespace

CStartupForm::CStartupForm(CApplication* application, const char* name, const char* schema,
                           SplashSettings* settings)
    : CForm(application), m_schemaText(schema ? schema : "")
{
    // The byte copy leaves both records pointing at the same picture and file name. Clearing the
    // caller's two pointers below makes this form the only one to release them, which the
    // destructor does. The settings pointer must not be null.
    std::memcpy(&m_layout, settings, sizeof m_layout);
    // The form owns what the record held.
    settings->picture = nullptr;
    settings->spinnerFile = nullptr;
    // The name is also the text of the application line, which LayOut reads back through GetName.
    SetName(name ? name : "");
    m_hasMenuBarItems = false;
}

CStartupForm::~CStartupForm()
{
    // OnDestroy does this too; repeating it here covers a form that is deleted without its window
    // having been destroyed, so the application keeps no pointer to it.
    if (m_pApplication)
        m_pApplication->ForgetStartupForm(this);
    // The path is set only after the built-in spinner was written in full, so a spinner file named
    // in the settings is not deleted.
    if (!m_spinnerTempFile.empty())
        std::remove(m_spinnerTempFile.c_str());
    ReleaseSplashSettings(&m_layout);
}

void CStartupForm::OnDestroy()
{
    if (m_pApplication)
        m_pApplication->ForgetStartupForm(this);
    CForm::OnDestroy();
}

bool CStartupForm::CreateStartupWindow()
{
    if (m_pApplication && m_pApplication->GetKind() != APPLICATION_KIND_COMPACT)
        m_mousePointer = kBusyPointer;
    // The fallback picture is stored in the layout, so Paint draws it and the destructor releases
    // it like one from the settings.
    if (!m_layout.picture)
        m_layout.picture = LoadPNGResource(1);
    // The window takes the size of the picture; 500 by 310 serves only when neither picture could
    // be had.
    const int32_t width = m_layout.picture ? int32_t(m_layout.picture->GetWidth()) : kDefaultWidth;
    const int32_t height = m_layout.picture ? int32_t(m_layout.picture->GetHeight()) : kDefaultHeight;
    Rect rect{0, 0, width, height};
    CenterFormOnScreen(rect, true);
    if (!IsInFormChain())
        LinkIntoFormChain();
    if (Create(kToolWindow, "Vorn", kPopup, rect.left, rect.top, width, height, nullptr) != 0)
        return false;
    SetVisibleCommand(5);
    BringFormToFront(this);
    // Paints now instead of waiting for a later repaint, so the form is visible while the start-up
    // goes on.
    RedrawNow();
    return true;
}

std::vector<StartupTextRun> CStartupForm::LayOut()
{
    StartupFormTexts texts;
    const bool thin = g_isThinClient;
    texts.schema = m_schemaText;
    texts.application = GetName() ? GetName() : "";
    texts.schemaLabel = MessageTextOf(kSchemaLabel);
    texts.applicationLabel = MessageTextOf(kApplicationLabel);
    // A thin client shows its port and host where other clients show the database path and server
    // mode; the same two lines serve both.
    texts.pathLabel = MessageTextOf(thin ? kPortLabel : kPathLabel);
    texts.serverLabel = MessageTextOf(thin ? kHostLabel : kServerLabel);
    texts.versionLabel = MessageTextOf(kVersionLabel);
    texts.traceLabel = MessageTextOf(kTraceLabel);
    // Before the run-time state exists the values stay empty, and the lines show their labels
    // alone.
    if (CRunTimeState* runtime = AppRunTime()) {
        if (thin) {
            char port[16];
            std::snprintf(port, sizeof port, "%u", unsigned(runtime->GetServerPort()));
            texts.path = port;
            // A std::string may not be assigned from a null pointer, so null text becomes empty
            // here and in the lines below.
            texts.server = runtime->GetAppServer().c_str() ? runtime->GetAppServer().c_str() : "";
        } else {
            texts.path = runtime->GetDatabasePath().c_str() ? runtime->GetDatabasePath().c_str() : "";
            texts.server = runtime->GetServerMode().c_str() ? runtime->GetServerMode().c_str() : "";
        }
    }
    if (m_pApplication) {
        texts.status = m_pApplication->GetStatusText();
        // The ini setting is looked up only for a thin client whose dialogue is not already
        // traced, because the tests stop at the first answer.
        texts.traceNotice = thin && (m_pApplication->IsDialogueTraced() || traceRequested());
    }
    texts.version = m_versionText;
    CFont* fonts[kSplashTextCount] = {};
    // Fonts are made on first use and kept for this call, so a line whose value has its own
    // position costs no font here. Without a font the width is 0 and the value starts where its
    // label does.
    const auto width = [&](int font, const std::string& text) {
        if (!fonts[font])
            fonts[font] = lineFont(m_layout.texts[font].fontColors);
        int32_t w = 0;
        int32_t h = 0;
        if (fonts[font])
            fonts[font]->GetTextExtent(text.c_str(), 0, &w, &h, true);
        return w;
    };
    std::vector<StartupTextRun> runs = LayOutStartupForm(m_layout, texts, width);
    // Gives back the use that lineFont handed out for each font made above.
    for (CFont* font : fonts) {
        if (font)
            font->DecRef();
    }
    return runs;
}

void CStartupForm::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)window, (void)clip, (void)mode;
    if (!canvas)
        return;
    // Drawn first and in full whatever the clip, because the text goes on top of it.
    if (m_layout.picture) {
        const Rect whole{0, 0, int32_t(m_layout.picture->GetWidth()), int32_t(m_layout.picture->GetHeight())};
        canvas->DrawImage(canvas, m_layout.picture, whole, 0, 0, false, kCopy, 0xFFFFFFFF);
    }
    canvas->SetBackMode(1);
    for (const StartupTextRun& run : LayOut()) {
        CFont* font = lineFont(m_layout.texts[run.font].fontColors);
        if (font)
            canvas->SelectFont(font);
        canvas->SetTextColor(run.colour);
        // The rectangle only sets the starting corner; its far edges lie well beyond the window,
        // and the text is drawn without clipping.
        Rect r{run.x, run.y, 32767, 32767};
        canvas->DrawText(run.text.c_str(), int32_t(run.text.size()), r, kNoClipping);
        if (font)
            font->DecRef();
    }
}

void CStartupForm::StartSpinnerOnce()
{
    if (m_spinnerStarted)
        return;
    // Set before the attempt, so a spinner that cannot be shown is not tried again on later calls.
    m_spinnerStarted = true;
    StartSpinner(m_layout.spinnerFile, m_layout.spinnerPosition[0], m_layout.spinnerPosition[1]);
}

void CStartupForm::StartSpinner(const char* file, int32_t x, int32_t y)
{
    if (!file || !*file)
        return;
    // The spinner plays in a multimedia control; without one its place stays empty.
    if (!HasControlMaker(kTypeMultiMedia)) {
        ProgramLog().info("Start-up form: no multimedia control, the spinner %s is not shown", file);
        return;
    }
    std::string path;
    if (std::strcmp(file, kBuiltInSpinner) != 0) {
        // A name starting with a slash is used as it stands; others are taken from the install
        // directory.
        path = file[0] == '/' ? std::string(file) : vosNormaliseDirectory(vosGetInstallDirectory()) + file;
        if (vosFileAccess(path.c_str(), VOS_ACCESS_READ) != 0) {
            ProgramLog().info("Start-up form: the spinner %s cannot be read", path.c_str());
            return;
        }
    } else if (!WriteBuiltInSpinner(path)) {
        return;
    }
    CControl* control = CreateControl(kTypeMultiMedia, this);
    if (!control)
        return;
    // The control is made one pixel square at the spinner's position. Only a result of 0 counts as
    // made.
    m_spinnerMade =
        DialogControlOf(control).CreateStartupMultiMedia(this, Rect{x, y, x + 1, y + 1}, path.c_str()) == 0;
}

// The multimedia control is given a path, so the bytes built into the program must become a file
// first. The path is set only when true is returned.
bool CStartupForm::WriteBuiltInSpinner(std::string& path)
{
    uint32_t length = 0;
    const uint8_t* bytes = LoadAVIResource(&length);
    if (!bytes || length == 0) {
        ProgramLog().info("Start-up form: the built-in spinner is missing");
        return false;
    }
    char name[64];
    // The process id keeps clients running side by side from sharing a file: process 4242 writes
    // spinner4242.avi.
    std::snprintf(name, sizeof name, "spinner%u.avi", static_cast<unsigned>(vosGetCurrentProcessId()));
    char full[kMaxPathChars];
    MakeWorkDirectoryPath(name, full);
    VOSBasicFile out;
    if (out.open(full, VOS_FILE_KIND_BINARY, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_ANY,
                 VOS_FILE_CREATE | VOS_FILE_TRUNCATE) != 0 || out.write(bytes, length) != 0) {
        ProgramLog().info("Start-up form: the spinner file %s cannot be written", full);
        return false;
    }
    // Closed before the path is handed on, so the player opens a finished file.
    out.close();
    m_spinnerTempFile = full;
    path = full;
    return true;
}

void CStartupForm::InvalidateStatus()
{
    const SplashText& status = m_layout.texts[SPLASH_STATUS];
    if (status.position[0] < 0 || !GetPeer())
        return;
    // Only this area is repainted, not the whole picture: a status at 20, 250 covers 20 to 220
    // across and 250 to 290 down.
    const Rect rect{status.position[0], status.position[1], status.position[0] + 200, status.position[1] + 40};
    CWindow::InvalidateRect(this, kImmediateRepaint, rect);
}

void CStartupForm::SetVersionText(const char* text)
{
    // The text is kept even when there is no window yet; the first paint then picks it up.
    m_versionText = text ? text : "";
    if (m_layout.texts[SPLASH_VERSION].position[0] >= 0 && GetPeer())
        Invalidate();
}
