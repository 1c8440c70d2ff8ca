/*
 * Answers questions about the process, its user, the machine and the clock. Tick count, sleeping,
 * ids and the last error are passed straight to the win32 layer, while the others use system calls
 * directly. The two clock functions differ only in converting to local time or UTC and share
 * fillTime for the rest.
 */
#include "vomos/SystemInfo.h"

#include "vomos/VomLog.h"
#include "win32/Error.h"
#include "win32/Thread.h"
#include "win32/Time.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

uint32_t vosGetTickCount()
{
    return GetTickCount();
}

void vosSleep(uint32_t milliseconds)
{
    Sleep(milliseconds);
}

uint32_t vosGetCurrentThreadId()
{
    return GetCurrentThreadId();
}

uint32_t vosGetCurrentProcessId()
{
    return GetCurrentProcessId();
}

uint32_t vosGetLastError()
{
    return GetLastError();
}

void vosSetLastError(uint32_t error)
{
    SetLastError(error);
}

std::string vosGetUserName()
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    // The entry's strings lie in the buffer, so the name is copied into the result before the
    // buffer goes. The effective user counts, not the one who logged in.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user && *user ? user : "unknown";
}

std::string vosGetComputerName()
{
    // The last byte is held back from gethostname, which may leave a cut name without its closing
    // zero.
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

bool vosGetVersion(VosVersionInfo& version)
{
    version = VosVersionInfo{};
    // Set before uname is asked, so the platform is known even when false is returned.
    version.platformId = VOS_PLATFORM_LINUX;
    utsname names {};
    if (uname(&names) != 0)
        return false;
    unsigned numbers[3] = {0, 0, 0};
    // A release such as "5.15.0-91-generic" gives 5, 15 and 0; a number that cannot be read stays
    // 0.
    std::sscanf(names.release, "%u.%u.%u", &numbers[0], &numbers[1], &numbers[2]);
    version.major = numbers[0];
    version.minor = numbers[1];
    version.build = numbers[2];
    version.text = std::string(names.sysname) + " " + names.release;
    return true;
}

namespace {

void fillTime(const tm& parts, long microseconds, VosTime& time)
{
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    time.year = static_cast<uint16_t>(parts.tm_year + 1900);
    time.month = static_cast<uint16_t>(parts.tm_mon + 1);
    time.dayOfWeek = static_cast<uint16_t>(parts.tm_wday);
    time.day = static_cast<uint16_t>(parts.tm_mday);
    time.hour = static_cast<uint16_t>(parts.tm_hour);
    time.minute = static_cast<uint16_t>(parts.tm_min);
    time.second = static_cast<uint16_t>(parts.tm_sec);
    time.milliseconds = static_cast<uint16_t>(microseconds / 1000);
}

} // namespace

void vosGetLocalTime(VosTime& time)
{
    timeval now {};
    gettimeofday(&now, nullptr);
    tm parts {};
    localtime_r(&now.tv_sec, &parts);
    fillTime(parts, now.tv_usec, time);
}

void vosGetSystemTime(VosTime& time)
{
    timeval now {};
    gettimeofday(&now, nullptr);
    tm parts {};
    gmtime_r(&now.tv_sec, &parts);
    fillTime(parts, now.tv_usec, time);
}

void vosTerminateProcess(int exitStatus)
{
    vomLog("Process terminated with status %d", exitStatus);
    // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
    // written out first.
    std::fflush(nullptr);
    std::_Exit(exitStatus);
}

uint64_t vosGetMaxPhysicalMemory()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for an unknown value, which must not reach the unsigned product.
    return (pages > 0 && size > 0) ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(size) : 0;
}
