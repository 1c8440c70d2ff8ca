#pragma once
// Window timers: OS timers of an application's posting thread whose ticks reach the event thread as
// internal event 3004, with a generation per application and timer id that turns stale ticks away.
#include <cstddef>
#include <cstdint>

class CApplication;
class CWindowBase;
class Thread;

constexpr uint32_t First_Timer_Id = 1001;
constexpr uint32_t Last_Timer_Id = 1025;
constexpr uint32_t TIMER_BUBBLE_HELP = 1001;
constexpr uint32_t TIMER_MOUSE_WHEEL = 1002; // the only repeating one
// A button released soon after its press keeps its pressed face until this ends.
constexpr uint32_t TIMER_PRESSED_LOOK = 1003;
// A form that lost the activation to no window ends its modes only if it has not got it back by then.
constexpr uint32_t TIMER_DEACTIVATION_SETTLE = 1004;
constexpr uint32_t TIMER_KEEP_ALIVE = 1010;  // application timer
constexpr uint32_t TIMER_INACTIVITY = 1011;  // application timer
// A peer that refused the focus is asked again by these, one after the other.
constexpr uint32_t TIMER_PEER_FOCUS_FIRST = 1015;
constexpr uint32_t TIMER_PEER_FOCUS_LAST = 1024;
constexpr uint32_t TIMER_ID_COUNT = Last_Timer_Id - First_Timer_Id + 1;

// A window of none means a timer of the calling thread's application. The timer belongs to the id's
// generation current at the call; from another thread than the posting thread the request travels
// there as thread message 8119 carrying that generation.
uint32_t SetWindowTimer(CWindowBase* window, uint32_t id, uint32_t periodMs);
// Advances the id's generation, so that ticks already posted are dropped, and stops the timer on the
// posting thread (thread message 8120 from elsewhere).
void KillWindowTimer(CWindowBase* window, uint32_t id);
// The same by window number, as the thread messages carry them (0: the application's own timer).
void SetWindowTimerByNumber(CApplication* application, uint32_t windowNumber, uint32_t id, uint32_t periodMs);
void KillWindowTimerByNumber(CApplication* application, uint32_t windowNumber, uint32_t id);
// Thread message 8119 on the posting thread: starts the timer unless a kill has advanced the id's
// generation since the request was posted.
void StartPostedWindowTimer(CApplication* application, uint32_t windowNumber, uint32_t id, uint32_t periodMs,
                            uint32_t generation);
// Thread message 8120 on the posting thread: stops and removes the timer's slots; the kill that posted
// it has already advanced the generation.
void RemoveWindowTimerSlots(CApplication* application, uint32_t windowNumber, uint32_t id);
// The OS timer's procedure, run by the posting thread's message pump for message 275.
void OnWindowTimer(Thread* thread, uint32_t message, uint64_t handle);
// Stops every timer of the application (at its end) or of every application (application null).
void KillApplicationTimers(CApplication* application);
// Live timer slots of the application (null: all).
std::size_t CountWindowTimers(const CApplication* application);
