// The start-up application's splash screen and status line, and the progress shown while a large
// message from the server is read.
#include "applic/StartupSplash.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "applic/AppPictures.h"
#include "applic/AppRuntime.h"
#include "applic/BuiltInForms.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "applic/ErrorMessage.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "applic/ThreadRequests.h"
#include "vomos/IniFile.h"
#include "vomos/IniSettings.h"
#include "vomos/Thread.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/XHeap.h"
#include "win32/Thread.h"
#include "win32/Time.h"

namespace {

// Puts up the start-up splash from the ini file's settings, and shows how far a large server
// message has been read. For the splash, the settings and the picture are gathered in one record,
// which is lent to the maker of the form; what is left in it is released afterwards. The status
// text is shared between threads under its own mutex, and a thread other than the event thread
// posts a request for the repaint. For the download, a function without state decides from the
// connection's counters whether to make, update or show the form, and ShowDownloadProgress carries
// that out.
constexpr const char* kSection = "Vorn";
constexpr uint32_t kDefaultSplashResource = 1;
constexpr const char* kSplashFile = "vorn_splash.png";
constexpr const char* kSpinnerFile = "vorn_spinner.avi";
constexpr uint32_t kThinStartupText = 14507;

bool sameWord(const char* text, const char* word)
{
    return vosSameName(text ? text : "", word);
}

struct SplashTextKeys {
    const char* positionKey;
    const char* positionDefault;
    const char* fontKey;
    const char* fontDefault;
};

// In the order of SplashTextIndex.
constexpr SplashTextKeys kTextKeys[kSplashTextCount] = {
    {"StatusPos", "220, 196", "StatusFontColor", "default,8,false,16777215"},
    {"ApplicationPos", "220, 30,  220, 48", "ApplicationFontColors", "default,8,false,0,5526612"},
    {"SchemaPos", "220, 67,  220, 85", "SchemaFontColors", "default,8,false,0,5526612"},
    {"ServerPos", "220, 104, 220, 122", "ServerFontColors", "default,8,false,0,5526612"},
    {"PathPos", "220, 141, 220, 159", "PathFontColors", "default,8,false,0,5526612"},
    {"VersionPos", "220, 178, 290, 178", "VersionFontColors", "default,8,false,0,5526612"},
};

// The copy comes from the private heap because ReleaseSplashSettings frees it there; it is null
// when the heap has no room.
char* heapCopy(const char* text)
{
    const std::size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(vosPrivateHeap().alloc(length + 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

// The schema is compared through vosSameName, the application name exactly, case included.
// VornSchema with VornTranslator gives 109 and with any other application 106, while BaseSchema
// with anything but SchemaBrowser falls through to the default 1.
uint32_t SplashResourceId(const char* schema, const char* application)
{
    const std::string app = application ? application : "";
    if (sameWord(schema, "VornSchema"))
        return app == "VornTranslator" ? 109 : 106;
    if (sameWord(schema, "VornMonitorSchema")) {
        if (app == "VornTwinAdmin")
            return 110;
        return app == "ReplicaManager" ? 111 : 107;
    }
    if (sameWord(schema, "BaseSchema") && app == "SchemaBrowser")
        return 108;
    return kDefaultSplashResource;
}

// A default setting yields both a resource number and a file name, so that LoadSplashPicture can
// turn to the file if the resource does not load. A file of the user's own leaves the number at 0,
// which skips the resource.
SplashPictureSource ChooseSplashPicture(const char* setting, const char* schema, const char* application)
{
    SplashPictureSource source{};
    if (!setting || !*setting || sameWord(setting, "<default>") || sameWord(setting, "vorn")) {
        source.resourceId = SplashResourceId(schema, application);
        std::snprintf(source.file, sizeof source.file, "%s", kSplashFile);
        return source;
    }
    std::snprintf(source.file, sizeof source.file, "%s", setting);
    return source;
}

// Null means no spinner. The result may be the setting's own pointer, so the caller has to copy it
// while that string still exists.
const char* SplashSpinnerFile(const char* setting)
{
    if (!setting || !*setting || sameWord(setting, "none") || sameWord(setting, "<none>"))
        return nullptr;
    if (sameWord(setting, "<default>") || sameWord(setting, "vorn"))
        return kSpinnerFile;
    return setting;
}

CInUsePic* LoadSplashPicture(const SplashPictureSource& source)
{
    if (source.resourceId != 0) {
        if (CInUsePic* builtIn = LoadAppResourcePicture(source.resourceId, 0))
            return builtIn;
    }
    VOSBasicFile file;
    if (!source.file[0] || file.open(source.file, VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ, VOS_FILE_SHARE_ANY, 0) != 0)
        return nullptr;
    uint64_t length = 0;
    // A picture beyond 32 bits of length is no splash screen.
    if (file.length(length) != 0 || length == 0 || length > UINT32_MAX)
        return nullptr;
    uint8_t* bytes = static_cast<uint8_t*>(vosPrivateHeap().alloc(static_cast<std::size_t>(length)));
    if (!bytes)
        return nullptr;
    CInUsePic* picture = nullptr;
    // A short read leaves the picture null; the buffer is freed on either path.
    if (file.readExactly(bytes, static_cast<std::size_t>(length)) == 0)
        picture = MakeAppPicture(bytes, static_cast<uint32_t>(length));
    vosPrivateHeap().free(bytes);
    return picture;
}

// When the splash is switched off, this returns false before it writes to the record or the
// picture, so the caller must not use or release them.
bool ReadSplashSettings(const char* schema, const char* application, SplashSettings* record,
                        SplashPictureSource* picture)
{
    vosMaintainIniFile(kSection, "OpeningForm", "ShowSplashScreen");
    if (!getIniFileBooleanParam(kSection, "ShowSplashScreen", true))
        return false;
    // The caller's record comes uninitialized from its stack. Clearing it makes the picture and
    // spinner pointers null, which ReleaseSplashSettings relies on when either was never set.
    std::memset(record, 0, sizeof *record);
    for (int32_t& value : record->spinnerPosition)
        value = -1;

    vosMaintainIniFile(kSection, "BitmapFile", "SplashScreenFile");
    char file[257];
    getIniFileStringParam(kSection, "SplashScreenFile", "<default>", file, sizeof file);
    *picture = ChooseSplashPicture(file, schema, application);

    const std::string avi = getIniFileStringParam(kSection, "AviFile", "<default>");
    if (const char* spinner = SplashSpinnerFile(avi.c_str())) {
        record->spinnerFile = heapCopy(spinner);
        const std::string position = getIniFileStringParam(kSection, "AviPos", "178, 107");
        ParseIntList4(position.c_str(), record->spinnerPosition, "178, 107");
    }

    for (int i = 0; i < kSplashTextCount; ++i) {
        const SplashTextKeys& keys = kTextKeys[i];
        const std::string position = getIniFileStringParam(kSection, keys.positionKey, keys.positionDefault);
        // The default serves twice: as the value of a missing key, and as the parser's own default
        // for the text it is given.
        ParseIntList4(position.c_str(), record->texts[i].position, keys.positionDefault);
        const std::string fontColors = getIniFileStringParam(kSection, keys.fontKey, keys.fontDefault);
        ParseNameIntBoolIntInt(fontColors.c_str(), &record->texts[i].fontColors, keys.fontDefault);
    }
    return true;
}

// A form that keeps the spinner name or the picture must have cleared that pointer in the record
// before this runs, or it would be left with something already freed.
void ReleaseSplashSettings(SplashSettings* record)
{
    vosPrivateHeap().free(record->spinnerFile);
    record->spinnerFile = nullptr;
    ReleaseAppPicture(&record->picture);
}

DownloadProgressStep DecideDownloadProgress(uint32_t expected, uint32_t received, uint32_t elapsedMs, bool haveForm,
                                            bool shown)
{
    DownloadProgressStep step{};
    // 64 bits: a message of more than 42 MB would overflow received x 100.
    const uint64_t arrived = uint64_t(received) * 100;
    if (!haveForm) {
        // A form is made only for a message that is large enough, at most half read and already
        // under way for a while. With 200000 bytes expected and 120000 received, 12000000 exceeds
        // 10000000 and no form is made.
        if (expected < kProgressLeastBytes || arrived > uint64_t(expected) * 50 || elapsedMs < kProgressFirstMs)
            return step;
        step.create = true;
    }
    // Guards the division below, for a form that exists while no length is known.
    if (expected == 0)
        return step;
    step.update = true;
    const uint64_t percent = arrived / expected;
    // More bytes than expected still count as 100. For 4000000 of 10000000 bytes the result is 40.
    step.percent = percent > 100 ? 100 : static_cast<uint32_t>(percent);
    step.show = !shown && elapsedMs > kProgressShowMs;
    return step;
}

std::size_t FormatDownloadLabel(char* buffer, std::size_t size, uint32_t received, uint32_t expected)
{
    if (!buffer || size == 0)
        return 0;
    const int written = std::snprintf(buffer, size, "Downloading data: %u of %u bytes", received, expected);
    if (written < 0)
        return 0;
    // snprintf returns the length the whole text would have had. For a text cut to fit, the length
    // really in the buffer is returned: 9 for a buffer of 10.
    return static_cast<std::size_t>(written) < size ? static_cast<std::size_t>(written) : size - 1;
}

void CApplication::ShowSplashScreen()
{
    if (!AppRunTime() || !AppRunTime()->IsDisplayAvailable())
        return;
    SplashSettings record;
    SplashPictureSource picture;
    if (!ReadSplashSettings(GetSchemaName(), GetName(), &record, &picture))
        return;
    record.picture = LoadSplashPicture(picture);
    // Set before the form is made, so that the text is already stored when the form first asks for
    // it.
    if (g_isThinClient)
        SetStatusText(MessageTextOf(kThinStartupText).c_str());
    m_pStartupForm = BuiltInForms().MakeStartupForm(this, &record);
    // What no form took over.
    ReleaseSplashSettings(&record);
}

void CApplication::SetStatusText(const char* text)
{
    {
        // Held for the assignment only: a repaint started below may read the text through
        // GetStatusText, which takes the same mutex.
        ThreadMutexLock lock(m_statusTextMutex);
        m_statusText.assign(text ? text : "");
    }
    if (AppOnMainThread()) {
        // The main thread touches no window: the application's posting thread has the status area repainted.
        if (m_pPostingThread)
            m_pPostingThread->postMessage(nullptr, TM_APP_THREAD_REQUEST, APP_REQ_REPAINT_SPINNER, 0);
        return;
    }
    if (!m_pStartupForm)
        return;
    // Windows are repainted only on the event thread; any other thread has it done there.
    if (m_eventThreadId != 0 && m_eventThreadId == GetCurrentThreadId())
        BuiltInForms().StartupStatusChanged(m_pStartupForm);
    else if (m_pPostingThread)
        m_pPostingThread->postMessage(nullptr, TM_APP_THREAD_REQUEST, APP_REQ_REPAINT_SPINNER, 0);
}

void CApplication::DestroyStartupForm()
{
    // The field is cleared before the form is destroyed, so that a status change during the
    // destruction finds no form to repaint.
    CForm* form = m_pStartupForm;
    m_pStartupForm = nullptr;
    if (form)
        BuiltInForms().Destroy(form);
}

std::string CApplication::GetStatusText() const
{
    // The text is copied under the lock, so the caller's string is unaffected by a later
    // SetStatusText from another thread.
    ThreadMutexLock lock(m_statusTextMutex);
    return m_statusText.c_str() ? m_statusText.c_str() : "";
}

uint32_t CApplication::ShowDownloadProgress()
{
    if (!g_isThinClient || IsEnding() || !m_connection.IsReading())
        return VR_OK;
    // Each counter is read once, so that the label and the percentage come from the same numbers
    // even while the read goes on.
    const uint32_t expected = m_connection.GetExpectedLength();
    const uint32_t received = m_connection.GetReceivedLength();
    const uint32_t began = m_connection.GetReadStartTick();
    // The unsigned subtraction stays right when the tick count wraps: a start at 0xFFFFFF00 and a
    // present count of 0x100 give 512 ms.
    const DownloadProgressStep step =
        DecideDownloadProgress(expected, received, GetTickCount() - began, m_pDownloadProgressForm != nullptr,
                               m_downloadProgressShown);
    if (step.create) {
        // Where no user can see it, the progress goes unseen.
        if (!CanShowClientBox())
            return VR_OK;
        uint32_t error = 0;
        m_pDownloadProgressForm = BuiltInForms().MakeProgressForm(this, &error);
        if (!m_pDownloadProgressForm)
            return error;
    }
    // A form made just above goes on to get its first label and percentage in the same call.
    if (!step.update || !m_pDownloadProgressForm)
        return VR_OK;
    char label[80];
    FormatDownloadLabel(label, sizeof label, received, expected);
    BuiltInForms().SetProgress(m_pDownloadProgressForm, label, static_cast<int32_t>(step.percent));
    // The form can exist for several calls before it is shown. The flag set here keeps later calls
    // from bringing it to the front again.
    if (step.show) {
        BuiltInForms().BringToFront(m_pDownloadProgressForm);
        BuiltInForms().Show(m_pDownloadProgressForm, 5);
        m_downloadProgressShown = true;
    }
    return VR_OK;
}
