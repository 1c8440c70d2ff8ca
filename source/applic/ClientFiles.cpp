/*
 * Decides whether a file on disk can stay as it is, and supplies the steps around that: converting
 * file times, searching a directory tree, deleting with retries and starting a program. File times
 * count seconds, while stamps hold a local day and the milliseconds within it; both conversions
 * use the same local bias. The check and the deletion both probe for write access first, and both
 * reset the attributes of a file that denies it.
 */
#include "applic/ClientFiles.h"

#include "applic/ApplicationCommands.h"
#include "applic/AppClientDownload.h"
#include "applic/ErrorMessage.h"
#include "applic/ProgramLog.h"
#include "general/ProcessFlags.h"
#include "vomos/FileDigest.h"
#include "vomos/FileErrors.h"
#include "vomos/FileFind.h"
#include "vomos/FileSystem.h"
#include "vomos/LocaleTime.h"
#include "vomos/Process.h"
#include "vomos/VOSBasicFile.h"
#include "vomos/VomLog.h"
#include "win32/Thread.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int32_t kRetryAnswer = 4;
constexpr uint32_t kRetryCancelStyle = 5;
constexpr int64_t kMillisecondsPerSecond = 1000;
// A stamp compared by time may differ by less than this from the file's own.
constexpr int64_t kTimeTolerance = 10000;

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can have. Bytes are compared one by one, so multi-byte letters match only
// when tolower maps their single bytes alike.
bool sameNameIgnoringCase(const std::string& a, const char* b)
{
    const std::size_t length = std::strlen(b);
    if (a.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A missing file is no failure to the callers: IsFileCurrent takes it as not current,
// DeleteFileWithRetry as already deleted.
bool isGone(uint32_t error)
{
    return error == VOS_FILE_NOT_FOUND || error == VOS_FILE_PATH_NOT_FOUND;
}

} // namespace

TimeStamp LocalStampFromFileTime(int64_t seconds)
{
    const int64_t local = seconds * kMillisecondsPerSecond + int64_t(vosGetLocalTimeBias()) * 60 * kMillisecondsPerSecond;
    // Division in C++ rounds towards zero, so times before day 0 are shifted to round down. A
    // local time of -1 ms gives day -1 and the day's last millisecond, not day 0 with a negative
    // rest.
    const int64_t day = local >= 0 ? local / kMillisecondsPerDay : (local - (kMillisecondsPerDay - 1)) / kMillisecondsPerDay;
    return TimeStamp{static_cast<uint32_t>(day), static_cast<uint32_t>(local - day * kMillisecondsPerDay)};
}

// Takes the bias off again and drops fractions of a second. With a bias of 60 minutes, day 0 at
// 3600000 ms gives file time 0.
int64_t FileTimeFromLocalStamp(const TimeStamp& stamp)
{
    const int64_t local = int64_t(stamp.date) * kMillisecondsPerDay + stamp.milliseconds;
    return (local - int64_t(vosGetLocalTimeBias()) * 60 * kMillisecondsPerSecond) / kMillisecondsPerSecond;
}

bool CAppClientDownload::IsFileCurrent(const char* path, bool byTime, const TimeStamp& expected, const uint8_t* digest,
                                 uint32_t size)
{
    if (!path || !*path)
        return false;
    const uint32_t access = vosFileAccess(path, VOS_ACCESS_WRITE);
    if (isGone(access))
        return false;
    if (access == VOS_FILE_ACCESS_DENIED)
        vosSetFileAttributes(path, VOS_ATTR_NORMAL);
    VOSBasicFile file;
    if (file.open(path, VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ, VOS_FILE_SHARE_ANY, 0) != 0)
        return false;
    uint64_t length = 0;
    VosFileTimes times;
    const bool measured = file.length(length) == 0 && file.times(times) == 0;
    file.close();
    // The size is compared before the digest, so a file of another length is turned down without
    // being read through.
    if (!measured || length != size)
        return false;
    // A digest, when given, decides alone; byTime and the expected stamp are then not looked at.
    if (digest) {
        uint8_t actual[16];
        return vosFileMd5(path, actual) == 0 && std::memcmp(actual, digest, sizeof actual) == 0;
    }
    if (byTime) {
        const TimeStamp local = LocalStampFromFileTime(times.modified);
        // The days must be equal, so the tolerance counts only within one day. There a difference
        // of 9999 ms still passes and one of 10000 ms does not.
        if (local.date != expected.date)
            return false;
        const int64_t difference = int64_t(local.milliseconds) - int64_t(expected.milliseconds);
        return difference > -kTimeTolerance && difference < kTimeTolerance;
    }
    // An executable compared by its linker's time stamp: ELF images carry none, so such a file is never
    // taken as current and is fetched again.
    return false;
}

// Searches depth first, entering each directory as it is met, so a match in a subdirectory can
// come before one listed later in the directory itself. The path is left untouched when nothing is
// found.
bool FindFileInTree(const std::string& directory, const char* name, std::string& path)
{
    if (!name || !*name)
        return false;
    const std::string base = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    VosFindFile find;
    VosFindData data;
    for (uint32_t result = find.findFirst(base.c_str(), "*.*", data); result == 0; result = find.findNext(data)) {
        // Without this the search would enter the same directory, or its parent, again and again.
        if (data.name == "." || data.name == "..")
            continue;
        if (data.isDirectory()) {
            if (FindFileInTree(base + data.name, name, path))
                return true;
            continue;
        }
        if (sameNameIgnoringCase(data.name, name)) {
            path = base + data.name;
            return true;
        }
    }
    return false;
}

bool DeleteFileWithRetry(const char* path, int32_t tries, int32_t pauseMs)
{
    if (!path || !*path)
        return false;
    const uint32_t access = vosFileAccess(path, VOS_ACCESS_WRITE);
    if (isGone(access))
        return true;
    if (access == VOS_FILE_ACCESS_DENIED)
        vosSetFileAttributes(path, VOS_ATTR_NORMAL);
    if (pauseMs < 1) {
        vosDeleteFile(path);
        return false;
    }
    for (;;) {
        uint32_t error = 0;
        // One round makes up to the given number of attempts and pauses only between them: 3 tries
        // with 100 ms sleep 200 ms in all before the user is asked. A file that vanishes meanwhile
        // counts as deleted.
        for (int32_t left = tries; left > 0; --left) {
            error = vosDeleteFile(path);
            if (error == 0 || isGone(error))
                return true;
            if (left > 1)
                Sleep(static_cast<DWORD>(pauseMs));
        }
        std::string reason = vosFileErrorText(error);
        if (reason.size() > 200)
            reason.resize(200);
        const std::string line = std::string(path) + " - cannot delete file, reason: " + reason;
        // In unattended mode no question is asked, so the failure is logged and the call ends
        // after one round.
        if (g_unattendedMode) {
            ProgramLog().log("%s", line.c_str());
            return false;
        }
        const std::string question = line + "\r\n\r\nRetry?";
        // Only the retry answer starts a new round, with all its tries; the user can repeat this
        // without limit.
        if (GetAppCommandRuntime().messageBox(question.c_str(), nullptr, kRetryCancelStyle) != kRetryAnswer) {
            ProgramLog().log("%s", line.c_str());
            return false;
        }
    }
}

// The result tells only whether the start worked. The process id is dropped here, so a caller
// cannot use it to wait for the program.
uint32_t RunElevated(const char* program, const std::vector<std::string>& arguments, const char* workingDirectory)
{
    int processId = 0;
    return vosStartProcess(program, arguments, workingDirectory, &processId);
}
