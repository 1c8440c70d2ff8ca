#include "win32/Time.h"

#include <atomic>
#include <ctime>

ULONGLONG GetTickCount64()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec / 1000000);
}

DWORD GetTickCount()
{
    // Wraps after 49.7 days as the 32-bit count does; callers compare differences.
    return static_cast<DWORD>(GetTickCount64());
}

namespace {

// The desktop's usual interval; X offers no standard setting to read it from.
constexpr DWORD kDefaultDoubleClickTime = 500;
std::atomic<DWORD> g_doubleClickTime{kDefaultDoubleClickTime};

} // namespace

DWORD GetDoubleClickTime()
{
    return g_doubleClickTime.load();
}

BOOL SetDoubleClickTime(DWORD milliseconds)
{
    g_doubleClickTime.store(milliseconds == 0 ? kDefaultDoubleClickTime : milliseconds);
    return 1;
}
