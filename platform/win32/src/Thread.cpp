/*
 * Thread and process ids come from the kernel, and Sleep splits its time into seconds and
 * nanoseconds: 1500 ms becomes 1 s and 500000000 ns.
 */
#include "win32/Thread.h"

#include <cerrno>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(syscall(SYS_gettid));
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

void Sleep(DWORD milliseconds)
{
    timespec rest{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal must not cut the sleep short.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}
