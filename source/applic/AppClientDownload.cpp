/*
 * Brings the client's files up to the version the server lists. The list is fetched and each entry
 * is looked for in the installed tree and then in the staging directories; what is found nowhere
 * is requested in one block, checked against the list and written into staging. A pre-download
 * ends there by recording its version, while an ordinary download hands the staged files to an
 * installer process and gives up the connection. The list must outlive the map of requested files,
 * which points into it.
 */
#include "applic/AppClientDownload.h"

#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "applic/ClientFiles.h"
#include "applic/DownloadDirectories.h"
#include "applic/DownloadList.h"
#include "applic/ErrorMessage.h"
#include "applic/ProgramLog.h"
#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "vomos/Directories.h"
#include "vomos/OSIdentification.h"
#include "vomos/FileDigest.h"
#include "vomos/FileErrors.h"
#include "vomos/FileFind.h"
#include "vomos/FileSystem.h"
#include "vomos/IniSettings.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/VomLog.h"
#include "vomutil/DskParam.h"
#include "vomutil/MessageText.h"
#include "vomutil/ParamValues.h"
#include "win32/Error.h"

#include <cstring>
#include <map>

namespace {

constexpr char kSection[] = "VornThinClient";
constexpr char kBoxTitle[] = "Thin Client Download";
constexpr uint32_t kRequestDownloadList = 52;
constexpr uint32_t kRequestDownloadFiles = 53;
constexpr uint32_t kQuietFailure = 1217;
constexpr uint32_t kMalformedList = 14173;
constexpr uint32_t kNoStagingDirectory = 14162;
constexpr uint32_t kInstallerNotStarted = 14164;
constexpr uint32_t kAskDownload = 14169;
constexpr uint32_t kAskPreDownload = 14170;
constexpr uint32_t kAskInstall = 14171;
constexpr uint32_t kStatusDownloading = 14564;
// The value is kStop (0x10) plus 4 for the yes and no buttons; askUser then answers kYes or
// something else.
constexpr uint32_t kYesNoStop = 0x14;
constexpr uint32_t kStop = 0x10;
constexpr uint32_t kRetryCancel = 5;
constexpr int32_t kYes = 6;
constexpr int32_t kRetry = 4;
constexpr char kBuiltInRefusal[] =
    "The VORN Thin Client needs to update one or more files, but the latest version of these cannot be found and "
    "updates from the application server are currently disabled. Please contact your System Administrator.";
constexpr char kInstallerName[] = "vrndinst.exe";

// Outcomes of a whole run; stageFile uses the first two, so its result can serve directly as the
// loop's outcome.
enum : uint32_t { kGoOn = 0, kFailed = 1, kInstallerStarted = 2 };
// Answers of FindLocalDownloadFile: kFetch puts the file into the request, kPresent needs no
// transfer, and kAbort ends the comparison.
enum : uint32_t { kFetch = 0, kPresent = 1, kAbort = 2 };

// A number whose text cannot be read still gives a sentence, so the box that shows it is not
// blank.
std::string messageText(uint32_t number)
{
    char text[VOM_MESSAGE_TEXT_MAX + 1] = {};
    if (vomGetMessageText(number, text, sizeof text) != 0)
        return "Unknown message Number";
    return text;
}

int32_t askUser(const std::string& text, uint32_t style)
{
    return GetAppCommandRuntime().messageBox(text.c_str(), kBoxTitle, style);
}

std::string withExtraText(uint32_t number, const std::string& extra)
{
    std::string text = messageText(number);
    if (!extra.empty())
        text += "\r\n\r\n" + extra;
    return text;
}

bool isPreDownloadKind(uint32_t kind)
{
    return kind == DOWNLOAD_KIND_PRE_HOME || kind == DOWNLOAD_KIND_PRE_PROGRAM_DATA;
}

bool isHomeKind(uint32_t kind)
{
    return kind == DOWNLOAD_KIND_HOME || kind == DOWNLOAD_KIND_PRE_HOME;
}

bool isKnownKind(uint32_t kind)
{
    return isHomeKind(kind) || kind == DOWNLOAD_KIND_PROGRAM_DATA || kind == DOWNLOAD_KIND_PRE_PROGRAM_DATA;
}

// The staging directory of a kind.
const std::string& stagingDirectory(uint32_t kind)
{
    const CDownloadDirectories& directories = GetDownloadDirectories();
    switch (kind) {
    case DOWNLOAD_KIND_HOME: return directories.download;
    case DOWNLOAD_KIND_PRE_HOME: return directories.preDownload;
    case DOWNLOAD_KIND_PROGRAM_DATA: return directories.downloadProgramData;
    // An unknown kind would land here as well. CompareDownloadFiles keeps them out: it skips them
    // in the list, and a fetched file must match a requested key, which contains the kind.
    default: return directories.preDownloadProgramData;
    }
}

// Every directory along the file's path below its first separator.
uint32_t makeDirectoriesFor(const std::string& path)
{
    // For "/a/b/c.so" the directory "/a/b" is created. A bare name, or a file directly below the
    // root, needs none and counts as success.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return 0;
    return vosCreateDirectory(path.substr(0, slash).c_str());
}

void showDirectoryFailure(const std::string& path)
{
    // The system's last error is read here, so this has to follow the failed creation directly,
    // before another call can change it.
    const std::size_t slash = path.find_last_of('/');
    ShowErrorMessage(GetLastError(), kNoStagingDirectory, path.substr(0, slash == std::string::npos ? 0 : slash).c_str());
}

// Searches depth first and stops at the first file; directories that contain only directories
// count as empty, and so does one in which findFirst finds nothing. The name is joined without a
// separator, so the directory must end in a slash.
bool holdsAnyFile(const std::string& directory)
{
    VosFindFile find;
    VosFindData data;
    for (uint32_t result = find.findFirst(directory.c_str(), "*", data); result == 0; result = find.findNext(data)) {
        // Following these two entries would make the recursion endless.
        if (data.name == "." || data.name == "..")
            continue;
        if (!data.isDirectory() || holdsAnyFile(directory + data.name + "/"))
            return true;
    }
    return false;
}

// A listed file the client asked for: its kind, the path it is staged under and what it must be.
struct Requested {
    // The local path from MapDownloadPaths, relative to the staging directory; the server's own
    // path is in the entry.
    std::string mapped;
    // Points into the list's entries, which must therefore not be added to or removed while the
    // map is in use.
    const CDownloadEntry* entry;
};

// The kind comes first so that one path listed under two kinds stays two requests: kind 3 and path
// "a/b.so" give "3:a/b.so". The path is the server's, because the answer names its files that way.
std::string requestKey(uint32_t kind, const std::string& path)
{
    return std::to_string(kind) + ":" + path;
}

// The file as fetched must be the one listed: its size, and its digest where the list gave one.
bool matchesList(const CDownloadedFile& file, const CDownloadEntry& listed)
{
    // The size is compared before the digest is computed, so a file cut short is refused without
    // hashing it.
    if (file.entry.size != listed.size) {
        ProgramLog().log("The downloaded file %s has %u bytes where the list says %u: the download stops",
                         listed.path.c_str(), file.entry.size, listed.size);
        return false;
    }
    if (!listed.hasDigest)
        return true;
    uint8_t digest[16];
    vosMd5Bytes(file.content, file.entry.size, digest);
    if (std::memcmp(digest, listed.digest, sizeof digest) != 0) {
        ProgramLog().log("The downloaded file %s does not have the listed MD5 digest: the download stops",
                         listed.path.c_str());
        return false;
    }
    return true;
}

// Writes one fetched file into its staging place with the listed time stamp.
uint32_t stageFile(const CDownloadedFile& file, const std::string& target, const TimeStamp& stamp)
{
    if (makeDirectoriesFor(target) != 0) {
        showDirectoryFailure(target);
        return kFailed;
    }
    const uint32_t access = vosFileAccess(target.c_str(), VOS_ACCESS_EXISTS);
    // Any answer but the two not-found codes is taken as a file in the way, which is made writable
    // and deleted before the new one is created.
    if (access != VOS_FILE_NOT_FOUND && access != VOS_FILE_PATH_NOT_FOUND) {
        vosSetFileAttributes(target.c_str(), VOS_ATTR_NORMAL);
        vosDeleteFile(target.c_str());
    }
    VOSBasicFile out;
    uint32_t error = out.open(target.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_EXCLUSIVE,
                              VOS_FILE_CREATE | VOS_FILE_TRUNCATE);
    if (error != 0) {
        ShowErrorMessage(static_cast<uint32_t>(out.lastOsError()), VOS_FILE_ERROR, target.c_str());
        return kFailed;
    }
    // An empty file needs no write, as opening it with the create flag has already made it.
    error = file.entry.size ? out.write(file.content, file.entry.size) : 0;
    if (error != 0) {
        ShowErrorMessage(static_cast<uint32_t>(out.lastOsError()), error, target.c_str());
        out.close();
        return kFailed;
    }
    // The times are set after the last write, which would otherwise move the modification time on.
    // A later comparison by time can then recognise the staged copy by the listed stamp.
    const int64_t when = FileTimeFromLocalStamp(stamp);
    out.setTimes(VosFileTimes{when, when, when});
    out.close();
    // If there is no slash, npos + 1 wraps to 0: the whole target is logged as the name and the
    // directory is empty.
    const std::size_t slash = target.find_last_of('/');
    ProgramLog().log("File: %s downloaded to directory: %s", target.c_str() + slash + 1,
                     target.substr(0, slash + 1).c_str());
    return kGoOn;
}

} // namespace

// Returns kGoOn when the client may carry on, kInstallerStarted when the installer has taken over,
// and kFailed otherwise. The version is recorded here only if no installer has to run; in the
// other case it travels to the installer as an argument.
uint32_t CAppClientDownload::CompareDownloadFiles(bool preDownload, VornFile* /*lockFile*/)
{
    const char* pre = preDownload ? "pre-" : "";
    // Sent with both requests, so that the list and the files belong to the same kind of run.
    const int32_t option = preDownload ? 1 : 0;
    CServerConnection& connection = m_application.GetServerConnection();

    DskParam answer{};
    answer.header.mode = DSK_MODE_OUTPUT;
    if (paramCreateVornBinary(&answer, nullptr, 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) != 0)
        return kFailed;
    uint32_t result =
        m_application.SendRequest(kRequestDownloadList, option, nullptr, nullptr, nullptr, &answer, nullptr, true);
    if (result != VR_OK) {
        // This one result fails the run like the others but opens no message box.
        if (result != kQuietFailure)
            ShowErrorMessage(0, result, nullptr);
        DeleteDskParam(&answer, 1);
        return kFailed;
    }
    uint32_t length = 0;
    // The bytes belong to the answer value, so the list is read from them before that value is
    // deleted.
    const uint8_t* bytes = static_cast<const uint8_t*>(GetParamBinary(&answer, &length));
    CDownloadList list;
    result = ReadDownloadList(bytes, length, connection.HasDownloadDigests(), list);
    DeleteDskParam(&answer, 1);
    if (result != VR_OK) {
        ShowErrorMessage(0, kMalformedList, nullptr);
        return kFailed;
    }
    const std::string& version = list.header[DOWNLOAD_HEADER_VERSION];
    const std::string& extra = list.header[DOWNLOAD_HEADER_EXTRA_TEXT];

    // These defaults hold for an empty list, for which the settings are not read.
    bool removePreDownload = false;
    // Besides the questions below, this reaches StartInstaller, where it decides whether this
    // program is named as the one to run after the installation.
    bool ask = true;
    if (!list.entries.empty()) {
        ProgramLog().info("Start of %sdownload file version comparison", pre);
        removePreDownload = getIniFileBooleanParam(kSection, "RemovePreDownLoadFiles", false);
        ask = getIniFileBooleanParam(kSection, preDownload ? "AskToPreDownLoad" : "AskToDownLoad", true);
    }
    // Programs fetched from a server that has not proved who it is are installed only with the user's yes.
    if (!preDownload && !connection.IsServerAuthenticated())
        ask = true;

    // Runs parallel to the entries: mapped[i] is the local path of entries[i]. The server's path
    // is used towards the server, the mapped one for local files.
    const std::vector<std::string> mapped =
        MapDownloadPaths(list.entries, vosGetInstallDirectory(), vosGetProgramFileName());
    CWriteDataReceiver request(connection.GetReceiverFlag(), connection.GetReceiverMarker());
    std::map<std::string, Requested> requested;
    const std::string home = vosGetHomeDirectory();
    const std::string programData = vosGetProgramDataDirectory();
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        // Not const: the stamp is corrected in place, and stageFile later reads the corrected one
        // through the map.
        CDownloadEntry& entry = list.entries[i];
        // Both forms are tested because the mapping can change the path. One bad entry ends the
        // run before any file has been requested.
        if (!IsSafeDownloadPath(entry.path) || !IsSafeDownloadPath(mapped[i])) {
            ProgramLog().log("The download list names the path \"%s\", which lies outside its directory: the download "
                             "stops", entry.path.c_str());
            ShowErrorMessage(0, kMalformedList, entry.path.c_str());
            return kFailed;
        }
        // An entry of an unknown kind is left out and the rest of the list still counts.
        if (!isKnownKind(entry.kind)) {
            ReportAssertion("false", __FILE__, __LINE__);
            continue;
        }
        // Without a digest of a server that sends digests, the stamp is an executable's linker stamp.
        const bool byTime = !(entry.digestFlagPresent && !entry.hasDigest);
        // The bias is added once per entry and only to stamps that are file times. With the digest
        // flag present and no digest byTime is false and the linker stamp stays as sent; without
        // the flag, or with a digest, it is true.
        if (byTime)
            AddLocalTimeBias(entry.stamp);
        const uint32_t found = FindLocalDownloadFile(entry.kind, mapped[i], byTime, entry.stamp,
                                                     entry.hasDigest ? entry.digest : nullptr, entry.size,
                                                     removePreDownload, isHomeKind(entry.kind) ? home : programData);
        // No message here: each path to kAbort has already shown the user a box.
        if (found == kAbort)
            return kFailed;
        if (found == kFetch) {
            // The request and the key both use the server's path, while the mapped path is kept
            // for staging.
            WriteDownloadFileRequest(request, entry.kind, entry.path);
            requested[requestKey(entry.kind, entry.path)] = Requested{mapped[i], &entry};
            ProgramLog().log("The file %s needs to be %sdownloaded (missing or different version)", mapped[i].c_str(),
                             pre);
        }
    }
    ProgramLog().log("End of %sdownload file version comparison. %u files to be downloaded", pre,
                     static_cast<uint32_t>(requested.size()));

    const std::string& postInstall = list.header[DOWNLOAD_HEADER_POST_INSTALL];
    if (requested.empty()) {
        if (preDownload) {
            vosSaveProfileString(nullptr, kSection, "PreDownLoadVersion", version.c_str());
            return kGoOn;
        }
        // Nothing is missing, yet files may be waiting in staging, from an earlier run or copied
        // over from the pre-download during this comparison. They still have to be installed, so
        // the version counts as reached only when both directories hold no file.
        const CDownloadDirectories& directories = GetDownloadDirectories();
        if (!holdsAnyFile(directories.download) && !holdsAnyFile(directories.downloadProgramData)) {
            vosSaveProfileString(nullptr, kSection, "DownLoadVersion", version.c_str());
            return kGoOn;
        }
        if (ask && askUser(withExtraText(kAskInstall, extra), kYesNoStop) != kYes)
            return kFailed;
        return StartInstaller(version, postInstall, ask) ? kInstallerStarted : kFailed;
    }

    // Looked at only once files are really needed, so a client that is up to date is not turned
    // away by it.
    const std::string& refusal = list.header[DOWNLOAD_HEADER_REFUSAL];
    if (!refusal.empty()) {
        // A single character works as a bare switch and brings up the built-in sentence; a longer
        // text is shown as the server wrote it.
        askUser(refusal.size() == 1 ? kBuiltInRefusal : refusal, kStop);
        ProgramLog().log("Required Thin client file download rejected because App Server PreventFileDownload option is true");
        return kFailed;
    }
    // Declining a pre-download lets the client go on, with PreDownLoadVersion left as it was;
    // declining an ordinary download fails the run.
    if (ask && askUser(withExtraText(preDownload ? kAskPreDownload : kAskDownload, extra), kYesNoStop) != kYes) {
        ProgramLog().log("Download rejected by the user");
        return preDownload ? kGoOn : kFailed;
    }

    m_application.SetStatusText(messageText(kStatusDownloading).c_str());
    DskParam files{};
    DskParam asked{};
    request.MakeBinaryBlockParam(&asked);
    files.header.mode = DSK_MODE_OUTPUT;
    if (paramCreateVornBinary(&files, nullptr, 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) != 0)
        return kFailed;
    result = m_application.SendRequest(kRequestDownloadFiles, option, nullptr, nullptr, &asked, &files, nullptr, true);
    if (result != VR_OK) {
        if (result != kQuietFailure)
            ShowErrorMessage(0, result, nullptr);
        DeleteDskParam(&files, 1);
        return kFailed;
    }
    ProgramLog().log("Start of %sdownload file copy", pre);
    // These bytes belong to the files value, which is deleted only after the loop has staged what
    // was read from them.
    bytes = static_cast<const uint8_t*>(GetParamBinary(&files, &length));
    std::vector<CDownloadedFile> fetched;
    result = ReadDownloadedFiles(bytes, length, fetched);
    // Set before the loop, so a malformed answer stages nothing, not even the files that were read
    // before the fault.
    uint32_t outcome = result == VR_OK ? kGoOn : kFailed;
    if (result != VR_OK)
        ShowErrorMessage(0, kMalformedList, nullptr);
    for (const CDownloadedFile& file : fetched) {
        if (outcome != kGoOn)
            break;
        // Kind and path must both match a request. Entries stay in the map, so a file sent twice
        // is found twice and the later copy replaces the earlier.
        const auto asked = requested.find(requestKey(file.entry.kind, file.entry.path));
        if (asked == requested.end()) {
            ProgramLog().log("The server sent the file %s, which was not asked for: the download stops",
                             file.entry.path.c_str());
            outcome = kFailed;
            break;
        }
        if (!matchesList(file, *asked->second.entry)) {
            outcome = kFailed;
            break;
        }
        // The target is built from the mapped path stored with the request, not from the answer. A
        // failure here is seen at the top of the next round, or after the loop for the last file.
        outcome = stageFile(file, stagingDirectory(file.entry.kind) + asked->second.mapped, asked->second.entry->stamp);
    }
    DeleteDskParam(&files, 1);
    // Files staged before the failure stay where they are; the next comparison finds them there
    // and does not ask for them again.
    if (outcome != kGoOn)
        return kFailed;
    ProgramLog().log("End of %sdownload file copy", pre);
    if (preDownload) {
        vosSaveProfileString(nullptr, kSection, "PreDownLoadVersion", version.c_str());
        return kGoOn;
    }
    return StartInstaller(version, postInstall, ask) ? kInstallerStarted : kFailed;
}

// Looks below the base directory first, then in the two staging directories that belong to the
// kind. kPresent means only that no transfer is needed: the file is either installed or lies in
// the staging directory of its own kind, copied there if necessary.
uint32_t CAppClientDownload::FindLocalDownloadFile(uint32_t kind, const std::string& path, bool byTime,
                                             const TimeStamp& stamp, const uint8_t* digest, uint32_t size,
                                             bool removePreDownload, const std::string& baseDirectory)
{
    const bool pre = isPreDownloadKind(kind);
    const bool home = isHomeKind(kind);
    const std::string& download = stagingDirectory(home ? DOWNLOAD_KIND_HOME : DOWNLOAD_KIND_PROGRAM_DATA);
    const std::string& preDownload = stagingDirectory(home ? DOWNLOAD_KIND_PRE_HOME : DOWNLOAD_KIND_PRE_PROGRAM_DATA);
    // The directory this kind's files must end up in; a copy found in the other one does not
    // suffice.
    const std::string& own = pre ? preDownload : download;

    const std::string installed = baseDirectory + path;
    if (IsFileCurrent(installed.c_str(), byTime, stamp, digest, size)) {
        ProgramLog().log("%s already present at %s", path.c_str(), baseDirectory.c_str());
        // The installed file is already right, so a staged copy is superfluous. An ordinary
        // download removes it, which also keeps it from making holdsAnyFile start the installer; a
        // pre-download does so only with RemovePreDownLoadFiles set.
        if (pre && !removePreDownload)
            return kPresent;
        DeleteFileWithRetry((own + path).c_str(), 2, 2000);
        return kPresent;
    }

    // Points at one of the two directory strings and is compared by address with own and
    // preDownload below, so those must stay references and not become copies.
    const std::string* holder = nullptr;
    for (const std::string* directory : {&download, &preDownload}) {
        // A staging directory that does not exist yet is passed over.
        if (vosFileAccess(directory->c_str(), VOS_ACCESS_EXISTS) != 0)
            continue;
        if (IsFileCurrent((*directory + path).c_str(), byTime, stamp, digest, size)) {
            holder = directory;
            break;
        }
    }
    if (!holder)
        return kFetch;
    ProgramLog().log("%s already present in directory %s", path.c_str(), holder->c_str());
    if (holder == &own)
        return kPresent;

    // The file lies in the other staging directory: an ordinary download, for instance, copies
    // what an earlier pre-download fetched and so saves the transfer.
    const std::string source = *holder + path;
    const std::string target = own + path;
    if (makeDirectoriesFor(target) != 0) {
        showDirectoryFailure(target);
        return kAbort;
    }
    // A read-only file left at the target would stand in the way of the copy.
    if (vosFileAccess(target.c_str(), VOS_ACCESS_EXISTS) == 0)
        vosSetFileAttributes(target.c_str(), VOS_ATTR_NORMAL);
    // Repeats for as long as the user presses retry; cancelling gives kAbort, which ends the whole
    // comparison.
    for (;;) {
        const uint32_t error = vosCopyFile(source.c_str(), target.c_str(), false);
        if (error == 0)
            break;
        const std::string reason = vosFileErrorText(error);
        const std::string question = "Unable to copy the file locally found into the required directory\r\n\r\nfrom: " +
                                     source + "\r\n\r\nTo  : " + target + "\r\n\r\nReason: " + reason +
                                     "\r\n\r\nRetry? Press retry to retry, Cancel to abort the download.";
        if (askUser(question, kRetryCancel) != kRetry) {
            ProgramLog().log("Download copy from: %s to: %s failed: reason: %s", source.c_str(), target.c_str(),
                             reason.c_str());
            return kAbort;
        }
    }
    ProgramLog().log("%s copied to %s", source.c_str(), target.c_str());
    // Removed only after the copy has succeeded, and only from the pre-download side; a copy taken
    // from the download directory keeps its source.
    if (holder == &preDownload && removePreDownload)
        DeleteFileWithRetry(source.c_str(), 2, 2000);
    return kPresent;
}

// Returns true once the installer process has been started. The connection is already being closed
// by then, and that is not undone when the start fails.
bool CAppClientDownload::StartInstaller(const std::string& version, const std::string& postInstall, bool asked)
{
    // The session is about to end.
    CServerConnection& connection = m_application.GetServerConnection();
    connection.StopReading();
    connection.RequestClose();

    const std::string install = vosGetInstallDirectory();
    const CDownloadDirectories& directories = GetDownloadDirectories();
    const std::string installer = VomOs::OSIdentification::osLocalFileName(kInstallerName);
    // The installed installer is the fallback. A staged one takes its place, run from the
    // temporary directory or, if that copy fails, from where it was staged.
    std::string program = install + installer;
    std::string staged;
    if (FindFileInTree(directories.download, installer.c_str(), staged)) {
        // The new installer runs from a copy, so that it can replace the one it was staged as.
        const std::string copy = vosGetTempPath() + installer;
        program = vosCopyFile(staged.c_str(), copy.c_str(), false) == 0 ? copy : staged;
    }

    // Every part is an argument of its own: no text of the server's can change what runs.
    std::vector<std::string> arguments;
    // The list starts with the mode word and goes on in pairs of name and value up to
    // "commandline".
    arguments.emplace_back(g_unattendedMode ? "unattendedinstall" : "install");
    if (connection.WantsInstallerLog()) {
        std::string logs = getIniFileStringParam("VornLog", "LogDirectory", "logs");
        // A relative directory is placed below the program data directory: the default "logs"
        // becomes that directory followed by "logs".
        if (logs.empty() || logs[0] != '/')
            logs = vosGetProgramDataDirectory() + logs;
        arguments.insert(arguments.end(), {"logfile", vosNormaliseDirectory(logs) + "download.log", "homeDir",
                                           vosGetHomeDirectory(), "programDataDir", vosGetProgramDataDirectory(),
                                           "downloadProgramDataDir", directories.downloadProgramData});
    }
    arguments.insert(arguments.end(), {"download1", directories.download, "version", version, "subdirectories", "true"});
    // A program named by the server comes first. Without one, this program is named if the user
    // was not asked; if the user was asked, nothing is.
    if (!postInstall.empty())
        arguments.insert(arguments.end(), {"postinstallexe", postInstall});
    else if (!asked)
        arguments.insert(arguments.end(), {"postinstallexe", vosGetProgramFileName()});
    // Has to stay last, because what follows is this program's own command line, passed on as it
    // was given.
    arguments.emplace_back("commandline");
    for (const std::string& argument : vosGetCommandLineArguments())
        arguments.push_back(argument);

    const uint32_t error = RunElevated(program.c_str(), arguments, install.c_str());
    if (error != 0) {
        // Joined with spaces for the message only; the start itself got the separate arguments.
        std::string text = program;
        for (const std::string& argument : arguments)
            text += " " + argument;
        ShowErrorMessage(error, kInstallerNotStarted, text.c_str());
        return false;
    }
    return true;
}
