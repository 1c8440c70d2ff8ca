#pragma once
// System functions: time, identity of the thread, user and machine, the operating system's version.
#include <cstdint>
#include <string>

// Milliseconds from the monotonic clock (wraps after 49.7 days; compare differences).
uint32_t vosGetTickCount();
void vosSleep(uint32_t milliseconds);
uint32_t vosGetCurrentThreadId();
uint32_t vosGetCurrentProcessId();
// The calling thread's last error (errno values on Linux).
uint32_t vosGetLastError();
void vosSetLastError(uint32_t error);

// The physical memory in bytes; 0 when it cannot be told.
uint64_t vosGetMaxPhysicalMemory();

// The login name of the effective user; $USER or "unknown" when the system has no entry for it.
std::string vosGetUserName();
// The host name; "localhost" when it cannot be had.
std::string vosGetComputerName();

// The operating system's version. Linux reports the platform id -3, which the program counts with the
// non-Windows systems; major, minor and build are the first three numbers of the kernel release.
constexpr int32_t VOS_PLATFORM_LINUX = -3;
struct VosVersionInfo {
    int32_t platformId = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    std::string text; // e.g. "Linux 6.1.0-18-amd64"
};
bool vosGetVersion(VosVersionInfo& version);

// A calendar time, as a Windows SYSTEMTIME holds it (month 1-12, day of week 0 = Sunday).
struct VosTime {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};
void vosGetLocalTime(VosTime& time);
void vosGetSystemTime(VosTime& time); // UTC

// Ends the process at once with the exit status, as a fatal condition demands.
[[noreturn]] void vosTerminateProcess(int exitStatus);
