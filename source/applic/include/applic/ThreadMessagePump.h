#pragma once
// The pump of the OS library's thread messages of the main thread and of each posting thread.
#include <cstdint>

class CApplication;
class CWindowBase;
class Thread;

// At most this many messages are handled per call.
constexpr uint32_t PUMP_BUDGET = 100;

// True when the thread has been told to quit; false when the queue is empty or the budget is used up.
bool DispatchThreadMessages(CApplication* application, Thread* thread);

// Posts a window message to the window's event thread as internal event 3002. Answers false.
bool PostWindowEvent(CWindowBase* window, uint32_t message, uint64_t param1, int64_t param2);
