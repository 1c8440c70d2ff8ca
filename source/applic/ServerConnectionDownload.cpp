// The connect procedure's downloads: the client-file download under the lock file that keeps two clients
// of this machine from downloading at once, the pre-download, and the installer in message mode.
#include "applic/ServerConnection.h"

#include "applic/CApplication.h"
#include "applic/ClientFiles.h"
#include "applic/ErrorMessage.h"
#include "general/DskParamOps.h"
#include "general/MessageTexts.h"
#include "general/Paths.h"
#include "general/ResultCodes.h"
#include "general/protocol/ClientMessages.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomos/Directories.h"
#include "vomos/OSIdentification.h"
#include "vomos/FileErrors.h"
#include "vomos/IniSettings.h"
#include "vomos/SystemInfo.h"
#include "vomos/VornFile.h"
#include "vomutil/MessageText.h"

#include <cstring>
#include <string>

namespace {

// Settles whether connecting may go on once the server has asked for or offered a download. Each
// of the two procedures opens its own lock file exclusively, has the application compare the
// files, and reports the outcome with a DownloadFinished request. Connect calls them after the
// read thread has started and gives up when they answer false. The installer in message mode tells
// the user why a client cannot go on, and Connect also starts it directly when the client must be
// replaced.
constexpr uint32_t kLockFileBytes = 260;
constexpr char kInstallerName[] = "vrndinst.exe";

// Outcomes of CompareDownloadFiles. Their values differ from the option sent to the server, so
// they have to be translated first.
enum : uint32_t { kGoOn = 0, kFailed = 1, kInstallerStarted = 2 };

std::string messageText(uint32_t number)
{
    char text[VOM_MESSAGE_TEXT_MAX + 1] = {};
    if (vomGetMessageText(number, text, sizeof text) != 0)
        return "Unknown message Number";
    return text;
}

std::string workPath(const char* name)
{
    char path[kMaxPathChars] = {};
    MakeWorkDirectoryPath(name, path);
    return path;
}

// The lock's contents: who downloads, on which computer.
std::string lockContents()
{
    return vosGetUserName() + " \\ " + vosGetComputerName();
}

} // namespace

// Judged from the transport's mode and the setting at each call; a missing SslVerifyServer entry
// counts as true.
bool CServerConnection::IsServerAuthenticated() const
{
    return m_pConnection && m_pConnection->Mode() == MODE_SSL_TLS &&
           getIniFileBooleanParam("VornThinClient", "SslVerifyServer", true);
}

// The program name is appended directly, so the install directory has to end with its separator.
// Returns 0 when the installer was started, otherwise the error for the caller to report.
uint32_t CServerConnection::StartMessageInstaller(const std::string& text)
{
    const std::string install = vosGetInstallDirectory();
    const std::string program = install + VomOs::OSIdentification::osLocalFileName(kInstallerName);
    const uint32_t error = RunElevated(program.c_str(), {"message", text}, install.c_str());
    return error;
}

bool CServerConnection::DownloadUnderLock()
{
    const std::string path = workPath("thinlock.fil");
    VornFile lock;
    // The exclusive open is itself the test for another client: it fails while someone else holds
    // the file, with no gap between looking and locking.
    const uint32_t opened = lock.open(path.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_EXCLUSIVE,
                                      VOS_FILE_CREATE | VOS_FILE_TRUNCATE | VOS_FILE_NORMAL);
    if (opened != 0) {
        // Another client of this machine is downloading: the user learns who, through the installer.
        m_application.SendRequest(ClientMessage::DownloadFinished, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  true);
        std::string holder = "Not-obtainable";
        VornFile other;
        if (other.open(path.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ, VOS_FILE_SHARE_READERS, VOS_FILE_NORMAL) ==
            0) {
            char contents[kLockFileBytes + 1] = {};
            std::size_t done = 0;
            if (other.read(contents, kLockFileBytes, done) == 0 && done > 0)
                holder.assign(contents, strnlen(contents, done));
            other.close();
        }
        const std::string text = messageText(MessageText::OtherClientDownloading) + " " + holder;
        const uint32_t error = StartMessageInstaller(text);
        if (error != 0)
            ShowErrorMessage(error, MessageText::ProgramNotStarted, kInstallerName);
        return false;
    }
    m_application.SetStatusText(messageText(MessageText::CheckingDownloads).c_str());
    const std::string contents = lockContents();
    // Written and committed before the comparison starts, so that the file names its holder
    // throughout the download.
    lock.write(contents.c_str(), contents.size() + 1);
    lock.commit();
    const uint32_t result = m_application.CompareDownloadFiles(false, &lock);
    // A failure is sent as 0, no obstacle as 1 and a started installer as 2. Only the middle case
    // lets Connect continue, because a started installer ends this client's attempt.
    const int32_t option = result == kFailed ? 0 : result == kGoOn ? 1 : 2;
    const uint32_t finished =
        m_application.SendRequest(ClientMessage::DownloadFinished, option, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, true);
    lock.purge();
    return finished == VR_OK && result == kGoOn;
}

// An optional step: a failed comparison is reported to the server but does not stop the
// connection. Only a DownloadFinished request that fails makes the answer false.
bool CServerConnection::PreDownloadUnderLock()
{
    const std::string path = workPath("prelock.fil");
    VornFile lock;
    const uint32_t opened = lock.open(path.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ_WRITE, VOS_FILE_SHARE_EXCLUSIVE,
                                      VOS_FILE_CREATE | VOS_FILE_TRUNCATE | VOS_FILE_NORMAL);
    if (opened != 0) {
        // A lock held elsewhere is passed over silently, while other errors are shown. Either way
        // connecting goes on, without a comparison and without a DownloadFinished request.
        if (opened != VOS_FILE_LOCKED && opened != VOS_FILE_SHARING_VIOLATION)
            ShowErrorMessage(static_cast<uint32_t>(lock.lastOsError()), opened, path.c_str());
        return true;
    }
    m_application.SetStatusText(messageText(MessageText::CheckingDownloads).c_str());
    const uint32_t result = m_application.CompareDownloadFiles(true, nullptr);
    lock.purge();
    const uint32_t finished = m_application.SendRequest(ClientMessage::DownloadFinished, result == kFailed ? 0 : 1,
                                                        nullptr, nullptr, nullptr, nullptr, nullptr, true);
    return finished == VR_OK;
}
