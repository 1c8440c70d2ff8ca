#pragma once
// Repeating thread timers: every period the owning thread gets thread message 275 with the timer's
// handle and procedure, as the OS library's thread timers deliver them. One clock thread serves all.
#include <cstddef>
#include <cstdint>

class Thread;

using ThreadTimerProc = void (*)(Thread* thread, uint32_t message, uint64_t handle);

// A handle above 0, or 0 when no timer can be started.
uint32_t StartThreadTimer(Thread* owner, uint32_t periodMs, ThreadTimerProc procedure);
// Stopping a handle that is not running is harmless; a tick already posted stays queued.
void StopThreadTimer(uint32_t handle);
std::size_t CountThreadTimers();
