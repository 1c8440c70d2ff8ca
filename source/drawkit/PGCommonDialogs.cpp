/*
 * Wraps the Java file and print dialogs as two independent classes built alike. A caller obtains a
 * wrapper through fromJava, sets options, shows the dialog and then queries the choices, and each
 * of these steps is a separate JNI call on the same Java object. The method tables describe the
 * calls, and each wrapper keeps its own array of method IDs, indexed by the matching enum.
 */
#include "drawkit/PGCommonDialogs.h"

#include "JniCall.h"
#include "drawkit/PGWindow.h"

namespace Java {

namespace {

using jni::kInstance;
using jni::kOwnClass;

// In slot order, from slot 3.
enum FileOp {
    // The order must match kFileMethods, as the value indexes that table and m_methods.
    // kGetFileTitle and kGetFileTitleAt are two overloads of one Java name.
    kGetFileTitle, kGetFileTitleAt, kGetMultiSelectCount, kSetAllowMultiSelect, kSetDefaultFileName,
    kSetDefaultFilterIndex, kSetDialogTitle, kSetFileMustExist, kSetFilter, kSetHideReadOnly, kSetInitDir,
    kShowOpenDialog, kShowSaveDialog, kFileOpCount
};

// One text for the lookup and the call; n is the operation's name.
#define FT(n) "PGCMDFile::" n ": caused an exception", "PGCMDFile::" n ": caused an exception"
// Adds the third text, for operations that convert a string argument. The argument must be a
// literal, since the pieces are joined by the compiler: FS("setFilter") yields
// "PGCMDFile::setFilter: caused an exception" twice, then the newStringCharacters text.
#define FS(n) FT(n), "PGCMDFile::" n ": newStringCharacters() caused an exception"

// Rows with a String parameter use FS and the others FT, so a failed conversion has its own
// message. The two getFileTitle rows differ only in operation and signature, and so log the same
// text.
constexpr jni::Method kFileMethods[] = {
    {kGetFileTitle, kOwnClass, "getFileTitle", "()Ljava/lang/String;", kInstance, FT("getFileTitle")},
    {kGetFileTitleAt, kOwnClass, "getFileTitle", "(I)Ljava/lang/String;", kInstance, FT("getFileTitle")},
    {kGetMultiSelectCount, kOwnClass, "getMultiSelectCount", "()I", kInstance, FT("getMultiSelectCount")},
    {kSetAllowMultiSelect, kOwnClass, "setAllowMultiSelect", "(Z)V", kInstance, FT("setAllowMultiSelect")},
    {kSetDefaultFileName, kOwnClass, "setDefaultFileName", "(Ljava/lang/String;)V", kInstance, FS("setDefaultFileName")},
    {kSetDefaultFilterIndex, kOwnClass, "setDefaultFilterIndex", "(I)V", kInstance, FT("setDefaultFilterIndex")},
    {kSetDialogTitle, kOwnClass, "setDialogTitle", "(Ljava/lang/String;)V", kInstance, FS("setDialogTitle")},
    {kSetFileMustExist, kOwnClass, "setFileMustExist", "(Z)V", kInstance, FT("setFileMustExist")},
    {kSetFilter, kOwnClass, "setFilter", "(Ljava/lang/String;)V", kInstance, FS("setFilter")},
    {kSetHideReadOnly, kOwnClass, "setHideReadOnly", "(Z)V", kInstance, FT("setHideReadOnly")},
    {kSetInitDir, kOwnClass, "setInitDir", "(Ljava/lang/String;)V", kInstance, FS("setInitDir")},
    {kShowOpenDialog, kOwnClass, "showOpenDialog", "(Lvornkit/portableGUI/utility/PGWindow;)I", kInstance,
     FT("showOpenDialog")},
    {kShowSaveDialog, kOwnClass, "showSaveDialog", "(Lvornkit/portableGUI/utility/PGWindow;)I", kInstance,
     FT("showSaveDialog")},
};
// Checks both the row order and that the enum fills the ID array declared in the class, so a
// mismatch stops the build.
static_assert(jni::inOrder(kFileMethods) && kFileOpCount == PGCMDFile::kMethodCount);

// A separate numbering that also starts at 0, so these values must be used only with kPrintMethods
// and the print wrapper's own array.
enum PrintOp {
    kGetCopies, kGetSheetCollate, kGetDocumentType, kGetDuplex, kGetOrientation, kGetPageRanges, kGetPaperSource,
    kGetPrinterName, kGetPrintToFile, kGetPrintRadioButton, kSetCollate, kSetCopies, kSetDocumentType, kSetDuplex,
    kSetOrientation, kSetPaperSource, kSetPrinter, kShowDialog, kPrintOpCount
};

// Same scheme as FT and FS, with the print class in the text. All four macros are undefined after
// the tables, so they cannot reach later code.
#define PT(n) "PGCMDPrint::" n ": caused an exception", "PGCMDPrint::" n ": caused an exception"
#define PS(n) PT(n), "PGCMDPrint::" n ": newStringCharacters() caused an exception"

// The Java name and the logged name need not agree: kSetCollate calls setSheetCollate but logs
// setCollate. Only the Java name and signature affect the lookup.
constexpr jni::Method kPrintMethods[] = {
    {kGetCopies, kOwnClass, "getCopies", "()I", kInstance, PT("getCopies")},
    {kGetSheetCollate, kOwnClass, "getSheetCollate", "()Z", kInstance, PT("getSheetCollate")},
    {kGetDocumentType, kOwnClass, "getDocumentType", "()I", kInstance, PT("getDocumentType")},
    {kGetDuplex, kOwnClass, "getDuplex", "()I", kInstance, PT("getDuplex")},
    {kGetOrientation, kOwnClass, "getOrientation", "()I", kInstance, PT("getOrientation")},
    {kGetPageRanges, kOwnClass, "getPageRanges", "()Ljava/lang/String;", kInstance, PT("getPageRanges")},
    {kGetPaperSource, kOwnClass, "getPaperSource", "()I", kInstance, PT("getPaperSource")},
    {kGetPrinterName, kOwnClass, "getPrinterName", "()Ljava/lang/String;", kInstance, PT("getPrinterName")},
    {kGetPrintToFile, kOwnClass, "getPrintToFile", "()Z", kInstance, PT("getPrintToFile")},
    {kGetPrintRadioButton, kOwnClass, "getPrintRadioButton", "()I", kInstance, PT("getPrintRadioButton")},
    {kSetCollate, kOwnClass, "setSheetCollate", "(Z)V", kInstance, PT("setCollate")},
    {kSetCopies, kOwnClass, "setCopies", "(I)V", kInstance, PT("setCopies")},
    {kSetDocumentType, kOwnClass, "setDocumentType", "(I)V", kInstance, PT("setDocumentType")},
    {kSetDuplex, kOwnClass, "setDuplex", "(I)V", kInstance, PT("setDuplex")},
    {kSetOrientation, kOwnClass, "setOrientation", "(I)V", kInstance, PT("setOrientation")},
    {kSetPaperSource, kOwnClass, "setPaperSource", "(I)V", kInstance, PT("setPaperSource")},
    {kSetPrinter, kOwnClass, "setPrinter", "(Ljava/lang/String;)V", kInstance, PS("setPrinter")},
    {kShowDialog, kOwnClass, "showDialog", "(Lvornkit/portableGUI/utility/PGWindow;)I", kInstance, PT("showDialog")},
};
// The print table has its own length, so it is checked against its own class's count.
static_assert(jni::inOrder(kPrintMethods) && kPrintOpCount == PGCMDPrint::kMethodCount);

#undef FT
#undef FS
#undef PT
#undef PS

// Taking the array by reference lets the compiler deduce N, so the whole array is cleared
// whichever class it belongs to. Passed as a pointer, its length would be lost.
template <std::size_t N>
void clearIds(std::atomic<jmethodID> (&ids)[N])
{
    for (auto& id : ids)
        id.store(nullptr, std::memory_order_relaxed);
}

} // namespace

// The slots need a known null value before call() hands out their addresses. The Java object is
// attached afterwards, by fromJava.
PGCMDFile::PGCMDFile()
{
    clearIds(m_methods);
}

// Goes straight to binding a new wrapper, without first looking for a mapped one as
// PGColorMetrics::fromJava does.
PGCMDFile* PGCMDFile::fromJava(jobject object)
{
    return jni::bindNewByName<PGCMDFile>(object, "vornkit/portableGUI/utility/PGCMDFile");
}

// The op must be a FileOp below kFileOpCount; it picks the row and the slot together.
jni::Call<> PGCMDFile::call(int op)
{
    return jni::Call<>(*this, kFileMethods[op], &m_methods[op]);
}

char* PGCMDFile::getFileTitle() { return call(kGetFileTitle).text(); }
// The index travels to Java unchanged, so its valid range is decided there.
char* PGCMDFile::getFileTitle(int32_t index) { return call(kGetFileTitleAt).text(index); }
// A failed call also gives 0, so zero does not prove that nothing was selected.
int32_t PGCMDFile::getMultiSelectCount() { return call(kGetMultiSelectCount).value<jint>(0); }
void PGCMDFile::setAllowMultiSelect(bool allow) { call(kSetAllowMultiSelect).run(allow); }
// The pointer goes to the call as it is, without the orEmpty step the application class applies to
// its texts. The same holds for the dialog title, filter, initial directory and printer name.
void PGCMDFile::setDefaultFileName(const char* name) { call(kSetDefaultFileName).run(name); }
void PGCMDFile::setDefaultFilterIndex(int32_t index) { call(kSetDefaultFilterIndex).run(index); }
void PGCMDFile::setDialogTitle(const char* title) { call(kSetDialogTitle).run(title); }
void PGCMDFile::setFileMustExist(bool mustExist) { call(kSetFileMustExist).run(mustExist); }
void PGCMDFile::setFilter(const char* filter) { call(kSetFilter).run(filter); }
void PGCMDFile::setHideReadOnly(bool hide) { call(kSetHideReadOnly).run(hide); }
void PGCMDFile::setInitDir(const char* directory) { call(kSetInitDir).run(directory); }
// The answer is Java's own int, and 1 stands in when the call fails. Code that reads the result
// must treat 1 as covering that case too.
int32_t PGCMDFile::showOpenDialog(PGWindow* owner) { return call(kShowOpenDialog).value<jint>(1, jni::orNull(owner)); }
int32_t PGCMDFile::showSaveDialog(PGWindow* owner) { return call(kShowSaveDialog).value<jint>(1, jni::orNull(owner)); }

PGCMDPrint::PGCMDPrint()
{
    clearIds(m_methods);
}

// The Java class is named PGPrint and lives in another package than the file dialog's class, so
// the path cannot be derived from the wrapper's name.
PGCMDPrint* PGCMDPrint::fromJava(jobject object)
{
    return jni::bindNewByName<PGCMDPrint>(object, "vornkit/portableGUI/routines/print/PGPrint");
}

// Uses kPrintMethods, so a FileOp passed here would silently select an unrelated print operation.
jni::Call<> PGCMDPrint::call(int op)
{
    return jni::Call<>(*this, kPrintMethods[op], &m_methods[op]);
}

// Like the other int getters of this class, it falls back to 0, which a caller cannot tell from a
// real zero.
int32_t PGCMDPrint::getCopies() { return call(kGetCopies).value<jint>(0); }
bool PGCMDPrint::getSheetCollate() { return call(kGetSheetCollate).truth(); }
int32_t PGCMDPrint::getDocumentType() { return call(kGetDocumentType).value<jint>(0); }
int32_t PGCMDPrint::getDuplex() { return call(kGetDuplex).value<jint>(0); }
int32_t PGCMDPrint::getOrientation() { return call(kGetOrientation).value<jint>(0); }
char* PGCMDPrint::getPageRanges() { return call(kGetPageRanges).text(); }
int32_t PGCMDPrint::getPaperSource() { return call(kGetPaperSource).value<jint>(0); }
char* PGCMDPrint::getPrinterName() { return call(kGetPrinterName).text(); }
bool PGCMDPrint::getPrintToFile() { return call(kGetPrintToFile).truth(); }
int32_t PGCMDPrint::getPrintRadioButton() { return call(kGetPrintRadioButton).value<jint>(0); }
void PGCMDPrint::setCollate(bool collate) { call(kSetCollate).run(collate); }
void PGCMDPrint::setCopies(int32_t copies) { call(kSetCopies).run(copies); }
void PGCMDPrint::setDocumentType(int32_t type) { call(kSetDocumentType).run(type); }
void PGCMDPrint::setDuplex(int32_t duplex) { call(kSetDuplex).run(duplex); }
void PGCMDPrint::setOrientation(int32_t orientation) { call(kSetOrientation).run(orientation); }
void PGCMDPrint::setPaperSource(int32_t source) { call(kSetPaperSource).run(source); }
void PGCMDPrint::setPrinter(const char* name) { call(kSetPrinter).run(name); }
// As with the file dialogs, a failed call answers 1 rather than the 0 the getters use.
int32_t PGCMDPrint::showDialog(PGWindow* owner) { return call(kShowDialog).value<jint>(1, jni::orNull(owner)); }

} // namespace Java
