// The common dialogs the server opens on the client (application commands 133 to 137): the settings block
// of the first value is read, the Java dialog is shown over the form the modal state keeps enabled, and
// when the user confirms, the answer block replaces the first value. The out value is 0 when confirmed.
#include "applic/AppCommonDialogs.h"

#include "applic/AppFormServices.h"
#include "applic/CApplication.h"
#include "applic/CommonDialogBlocks.h"
#include "applic/RequestValues.h"
#include "applic/RunTimeState.h"
#include "applic/WindowBase.h"
#include "datastrm/CWriteDataStream.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGCommonDialogs.h"
#include "drawkit/PGFontMetrics.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "vomos/XHeap.h"

#include <cstring>
#include <string>

namespace {

// Also the result when there is no Java application to show a dialog.
constexpr int32_t kCancelled = 1;
constexpr uint32_t kAnswerRoom = 200;
// OpenFileDialog serves two commands: this number opens, and any other one saves.
constexpr uint32_t kCommandFileOpen = 134;
constexpr int32_t kFolderChooser = 1;
constexpr char kFolderTitle[] = "Browse for folder";
// Filters are pairs of description and pattern, parted by a bar.
constexpr char kFolderFilter[] = "Directories only|*.*";
constexpr char kMultiMediaFilter[] = "MultiMedia files|*.avi;*.wav;*.mid;*.mov;*.mpg|All Files|*.*";

// A text the Java side handed back, taken over and freed on the private heap.
std::string takeText(char* text)
{
    std::string copy = text ? text : "";
    if (text)
        vosPrivateHeap().free(text);
    return copy;
}

// Cuts at the last slash or backslash: "/a/b/x.wav" gives "/a/b", while "x.wav" and "/x.wav" both
// give an empty text.
std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The chosen path's directory becomes the current directory when it is more than a root.
void rememberDirectory(const std::string& path)
{
    const std::string directory = directoryOf(path);
    if (directory.size() > 1 && AppRunTime())
        AppRunTime()->SetCurrentDirectory(directory.c_str());
}

void setResult(DskParam* out, int32_t result)
{
    if (out)
        SetOutInteger(out, result);
}

// The answer block replaces the first value's bytes.
uint32_t storeAnswer(DskParam* first, CWriteDataUniversal& stream)
{
    return SetParamBinary(first, stream.Data(), stream.GetDataLength());
}

const uint8_t* blockOf(DskParam* first, uint32_t* length)
{
    *length = 0;
    return static_cast<const uint8_t*>(GetParamBinary(first, length));
}

} // namespace

// The dialog's owner for the length of a modal state: the form it keeps enabled, by its peer. The
// application knows a dialog is up meanwhile, and a mouse capture in progress ends before the dialog and
// after it.
class CCommonDialogScope {
public:
    CCommonDialogScope(CApplication& application, bool folder) : m_application(application), m_folder(folder)
    {
        // There may be no form, or one without a window; the dialog then gets a null owner.
        CForm* form = application.BeginModal();
        if (form) {
            AppFormFacts facts;
            AppFormServices().GetFacts(form, facts);
            m_pOwner = facts.window ? facts.window->GetPeer() : nullptr;
        }
        // The form is recorded so that ForgetForm can drop it if it is unloaded while the dialog
        // is up.
        application.GetCommonDialogs().SetDialogState(folder, true, form);
        AppFormServices().CancelTracking();
    }
    ~CCommonDialogScope()
    {
        // The form as the application still knows it: one unloaded meanwhile is not handed back.
        CForm* form = m_application.GetCommonDialogs().GetDialogForm(m_folder);
        // This clears the recorded form, so the form had to be read before it.
        m_application.GetCommonDialogs().SetDialogState(m_folder, false, nullptr);
        AppFormServices().CancelTracking();
        m_application.EndModal(form);
    }
    // A second copy would end the modal state twice.
    CCommonDialogScope(const CCommonDialogScope&) = delete;
    CCommonDialogScope& operator=(const CCommonDialogScope&) = delete;
    Java::PGWindow* Owner() const { return m_pOwner; }

private:
    CApplication& m_application;
    bool m_folder;
    Java::PGWindow* m_pOwner = nullptr;
};

// The folder dialog has a flag and a form of its own, so setting or clearing one state leaves the
// other alone.
void CAppCommonDialogs::SetDialogState(bool folder, bool on, CForm* form)
{
    (folder ? m_inFolderDialog : m_inCommonDialog) = on;
    (folder ? m_pFolderDialogForm : m_pCommonDialogForm) = form;
}

// To be called while the form still exists as an address: a pointer left here would reach EndModal
// when the dialog closes.
void CAppCommonDialogs::ForgetForm(const CForm* form)
{
    if (form && m_pCommonDialogForm == form)
        m_pCommonDialogForm = nullptr;
    if (form && m_pFolderDialogForm == form)
        m_pFolderDialogForm = nullptr;
}

// A block that cannot be read returns its error before the out value is touched. Otherwise the out
// value tells whether the first value now holds an answer or still the settings.
uint32_t CAppCommonDialogs::OpenColorDialog(DskParam* first, DskParam* out)
{
    Java::PGApplication* const javaApp = m_application.GetJavaApplication();
    uint32_t length = 0;
    const uint8_t* block = blockOf(first, &length);
    CColorDialogSettings settings;
    const uint32_t read = ReadColorDialogSettings(block, length, settings);
    if (read != VR_OK)
        return read;
    // The dialog gets this same array, and it is copied into the answer afterwards, so changes
    // made to it there reach the server.
    uint32_t custom[DIALOG_CUSTOM_COLORS];
    for (uint32_t i = 0; i < DIALOG_CUSTOM_COLORS; ++i)
        custom[i] = ResolveColor(settings.custom[i]);
    // The server's count may exceed the array and is cut to its size. The dialog is handed the
    // full array whatever the count.
    const uint32_t count = settings.customCount < DIALOG_CUSTOM_COLORS ? settings.customCount : DIALOG_CUSTOM_COLORS;
    // This value means no colour was chosen; it stays in place if there is no Java application.
    uint32_t chosen = 0xFFFFFFFF;
    if (javaApp) {
        // The scope ends with this block, so the modal state is over before the answer is built.
        CCommonDialogScope scope(m_application, false);
        chosen = javaApp->createCMDColor(scope.Owner(), settings.title.c_str(), ResolveColor(settings.color),
                                            custom, static_cast<int32_t>(DIALOG_CUSTOM_COLORS),
                                            settings.FullOpenAllowed(), settings.OpenFull());
    }
    if (chosen == 0xFFFFFFFF) {
        setResult(out, kCancelled);
        return VR_OK;
    }
    CColorDialogAnswer answer;
    answer.color = chosen;
    answer.customCount = count;
    std::memcpy(answer.custom, custom, sizeof custom);
    CWriteDataUniversal stream(kAnswerRoom);
    WriteColorDialogAnswer(stream, answer);
    setResult(out, 0);
    return storeAnswer(first, stream);
}

// Sets the dialog up from the settings, shows it within a modal scope and takes its texts over
// before it is deleted. Only result 0 replaces the first value; any other result goes to the out
// value and leaves the settings there.
uint32_t CAppCommonDialogs::OpenFileDialog(uint32_t command, DskParam* first, DskParam* out)
{
    Java::PGApplication* const javaApp = m_application.GetJavaApplication();
    uint32_t length = 0;
    const uint8_t* block = blockOf(first, &length);
    CFileDialogSettings settings;
    const uint32_t read = ReadFileDialogSettings(block, length, settings);
    if (read != VR_OK)
        return read;
    Java::PGCMDFile* dialog =
        javaApp ? static_cast<Java::PGCMDFile*>(javaApp->createCMDFile(0)) : nullptr;
    if (!dialog) {
        setResult(out, kCancelled);
        return VR_OK;
    }
    CFileDialogAnswer answer;
    answer.flags = settings.flags;
    int32_t result = kCancelled;
    {
        CCommonDialogScope scope(m_application, false);
        if (!settings.title.empty())
            dialog->setDialogTitle(settings.title.c_str());
        if (!settings.filter.empty())
            dialog->setFilter(settings.filter.c_str());
        const char* current = AppRunTime() ? AppRunTime()->GetCurrentDirectory().c_str() : "";
        // A directory from the server takes precedence over the client's current one.
        dialog->setInitDir(settings.initialDirectory.empty() ? current : settings.initialDirectory.c_str());
        dialog->setAllowMultiSelect(settings.SeveralFiles());
        dialog->setHideReadOnly(settings.HideReadOnly());
        dialog->setDefaultFilterIndex(static_cast<int32_t>(settings.filterIndex));
        // Asked for only when opening, since a save may name a new file.
        if (command == kCommandFileOpen)
            dialog->setFileMustExist(settings.MustExist());
        if (!settings.fileName.empty())
            dialog->setDefaultFileName(settings.fileName.c_str());
        result = command == kCommandFileOpen ? dialog->showOpenDialog(scope.Owner())
                                             : dialog->showSaveDialog(scope.Owner());
        if (result == 0) {
            const int32_t count = dialog->getMultiSelectCount();
            answer.directoryOrPath = takeText(dialog->getFileTitle());
            // Must see the full path: after the cut below, the parent of the chosen directory
            // would be remembered instead.
            rememberDirectory(answer.directoryOrPath);
            // One file goes back as a full path without names. Two or more, if the server allowed
            // them, go back as the directory and the names: "/d/a.txt" and "/d/b.txt" give "/d"
            // with "a.txt" and "b.txt".
            if (settings.SeveralFiles() && count >= 2) {
                answer.directoryOrPath = directoryOf(answer.directoryOrPath);
                for (int32_t i = 0; i < count; ++i) {
                    const std::string path = takeText(dialog->getFileTitle(i));
                    answer.names.push_back(FileTitleOf(path));
                }
            }
        }
    }
    // Deleted after the scope has ended the modal state; the answer holds its own copies of the
    // texts.
    delete dialog;
    setResult(out, result);
    if (result != 0)
        return VR_OK;
    CWriteDataUniversal stream(kAnswerRoom);
    WriteFileDialogAnswer(stream, answer);
    return storeAnswer(first, stream);
}

// The call that creates the font object also shows the dialog, so a null result covers both a
// cancelled dialog and a missing Java application.
uint32_t CAppCommonDialogs::OpenFontDialog(DskParam* first, DskParam* out)
{
    Java::PGApplication* const javaApp = m_application.GetJavaApplication();
    uint32_t length = 0;
    const uint8_t* block = blockOf(first, &length);
    CFontDialogSettings settings;
    const uint32_t read = ReadFontDialogSettings(block, length, settings);
    if (read != VR_OK)
        return read;
    Java::PGFontMetrics* metrics = nullptr;
    if (javaApp) {
        CCommonDialogScope scope(m_application, false);
        metrics = javaApp->createCMDFont(scope.Owner(), settings.secondText.c_str(), settings.name.c_str(),
                                            static_cast<float>(settings.size), settings.bold, settings.italic,
                                            settings.strikeOut, settings.underline,
                                            static_cast<int32_t>(settings.color));
    }
    if (!metrics) {
        setResult(out, kCancelled);
        return VR_OK;
    }
    // A reference into the metrics object, so everything needed is read before that object is
    // deleted.
    const Java::FontMetricsFields& fields = metrics->getFields();
    CFontDialogAnswer answer;
    answer.color = static_cast<uint32_t>(fields.xcolor);
    answer.bold = fields.smIsBold;
    answer.italic = fields.tmItalic;
    answer.strikeOut = fields.tmStruckOut;
    answer.underline = fields.tmUnderlined;
    // Adding a half before the cut rounds to the nearest whole size: 9.75 becomes 10 and 9.25
    // becomes 9.
    answer.size = static_cast<uint32_t>(fields.smFontSize + 0.5f);
    // Not offered to the user; it goes back to the server as it came.
    answer.value = settings.value;
    answer.name = metrics->getFontName() ? metrics->getFontName() : "";
    delete metrics;
    CWriteDataUniversal stream(kAnswerRoom);
    WriteFontDialogAnswer(stream, answer);
    setResult(out, 0);
    return storeAnswer(first, stream);
}

// Follows the same course as OpenFileDialog: settings in, dialog inside a scope, answer stored for
// result 0 only.
uint32_t CAppCommonDialogs::OpenPrintDialog(DskParam* first, DskParam* out)
{
    Java::PGApplication* const javaApp = m_application.GetJavaApplication();
    uint32_t length = 0;
    const uint8_t* block = blockOf(first, &length);
    CPrintDialogSettings settings;
    const uint32_t read = ReadPrintDialogSettings(block, length, settings);
    if (read != VR_OK)
        return read;
    Java::PGCMDPrint* dialog = javaApp ? static_cast<Java::PGCMDPrint*>(javaApp->createCMDPrint()) : nullptr;
    if (!dialog) {
        setResult(out, kCancelled);
        return VR_OK;
    }
    CPrintDialogAnswer answer;
    int32_t result = kCancelled;
    {
        CCommonDialogScope scope(m_application, false);
        dialog->setCollate(settings.collate);
        dialog->setCopies(static_cast<int32_t>(settings.copies));
        dialog->setDocumentType(static_cast<int32_t>(settings.documentType));
        dialog->setDuplex(static_cast<int32_t>(settings.duplex));
        dialog->setOrientation(static_cast<int32_t>(settings.orientation));
        dialog->setPaperSource(static_cast<int32_t>(settings.paperSource));
        dialog->setPrinter(settings.printer.c_str());
        result = dialog->showDialog(scope.Owner());
        if (result == 0) {
            answer.printer = takeText(dialog->getPrinterName());
            answer.collate = dialog->getSheetCollate();
            answer.copies = static_cast<uint32_t>(dialog->getCopies());
            answer.documentType = static_cast<uint32_t>(dialog->getDocumentType());
            answer.duplex = static_cast<uint32_t>(dialog->getDuplex());
            answer.orientation = static_cast<uint32_t>(dialog->getOrientation());
            answer.paperSource = static_cast<uint32_t>(dialog->getPaperSource());
            answer.printToFile = dialog->getPrintToFile();
            // Button 0 stands for all pages and 2 for the selection; any other number counts as a
            // page range, so exactly one of the three flags is set.
            const int32_t range = dialog->getPrintRadioButton();
            answer.allPages = range == 0;
            answer.selection = range == 2;
            answer.pageRange = !answer.allPages && !answer.selection;
            // The server's own page numbers go back unless the user chose a range, whose text is
            // then parsed over them.
            answer.firstPage = settings.firstPage;
            answer.lastPage = settings.lastPage;
            if (answer.pageRange) {
                const std::string pages = takeText(dialog->getPageRanges());
                ParsePageRange(pages.c_str(), answer.firstPage, answer.lastPage);
            }
        }
    }
    delete dialog;
    setResult(out, result);
    if (result != 0)
        return VR_OK;
    CWriteDataUniversal stream(kAnswerRoom);
    WritePrintDialogAnswer(stream, answer);
    return storeAnswer(first, stream);
}

// Returns the chosen path in a block from the private heap, which passes to the caller. Null means
// that nothing was chosen, that no dialog could be made or that the heap had no room.
char* CAppCommonDialogs::OpenMultiMediaDialog()
{
    Java::PGApplication* const javaApp = m_application.GetJavaApplication();
    Java::PGCMDFile* dialog =
        javaApp ? static_cast<Java::PGCMDFile*>(javaApp->createCMDFile(0)) : nullptr;
    if (!dialog)
        return nullptr;
    std::string path;
    {
        CCommonDialogScope scope(m_application, false);
        dialog->setInitDir(AppRunTime() ? AppRunTime()->GetCurrentDirectory().c_str() : "");
        dialog->setFilter(kMultiMediaFilter);
        dialog->setDefaultFilterIndex(1);
        if (dialog->showOpenDialog(scope.Owner()) == 0)
            path = takeText(dialog->getFileTitle());
    }
    delete dialog;
    if (path.empty())
        return nullptr;
    rememberDirectory(path);
    // One byte more than the length, for the terminating zero that is copied along.
    char* copy = static_cast<char*>(vosPrivateHeap().alloc(path.size() + 1));
    if (copy)
        std::memcpy(copy, path.c_str(), path.size() + 1);
    return copy;
}

// The list's first text is the title and its second the starting directory; both may be missing.
// The return value is VR_OK even when the user cancels, so the caller can tell only by the chosen
// value, which is then left untouched.
uint32_t CAppCommonDialogs::BrowseForFolder(DskParam* list, DskParam* chosen)
{
    Java::PGApplication* const javaApp = m_application.GetJavaApplication();
    const char* title = CommandText(list, 0);
    const char* directory = CommandText(list, 1);
    Java::PGCMDFile* dialog =
        javaApp ? static_cast<Java::PGCMDFile*>(javaApp->createCMDFile(kFolderChooser)) : nullptr;
    if (!dialog)
        return VR_OK;
    std::string path;
    {
        // Recorded as the folder dialog, separate from the state of the other common dialogs.
        CCommonDialogScope scope(m_application, true);
        dialog->setDialogTitle(title && *title ? title : kFolderTitle);
        if (directory && *directory)
            dialog->setInitDir(directory);
        dialog->setFilter(kFolderFilter);
        if (dialog->showOpenDialog(scope.Owner()) == 0)
            path = takeText(dialog->getFileTitle());
    }
    delete dialog;
    if (!path.empty() && chosen)
        SetParamString(chosen, path.c_str());
    return VR_OK;
}
