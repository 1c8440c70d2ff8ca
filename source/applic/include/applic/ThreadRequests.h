#pragma once
// Thread messages of the OS library that the program posts and handles, and the sub-codes of the
// application-thread request.
#include <cstdint>

constexpr uint32_t TM_QUIT = 18;
constexpr uint32_t TM_TIMER = 275;
constexpr uint32_t TM_WAKE_UP = 1024;             // the main thread looks again after an application went
constexpr uint32_t TM_APP_THREAD_REQUEST = 8028;  // {sub-code, data}
constexpr uint32_t TM_NOTIFICATIONS_PENDING = 8033;
constexpr uint32_t TM_NOTIFICATION = 8034;        // {data 1, data 2}
constexpr uint32_t TM_FORCED_OFF = 8037;
constexpr uint32_t TM_OUTPUT_VIEWER_TEXT = 8117;  // text on the private heap
constexpr uint32_t TM_SET_TIMER = 8119;           // {timer record on the private heap, generation}
constexpr uint32_t TM_KILL_TIMER = 8120;          // {window number, timer id}

// Sub-codes of the application-thread request (thread message 8028, internal event 3000).
constexpr uint32_t APP_REQ_ACTIVATE_TOP_FORM = 1;
constexpr uint32_t APP_REQ_RUN = 3;
constexpr uint32_t APP_REQ_INTERRUPT_MENU = 4;
constexpr uint32_t APP_REQ_SIGN_ON_AND_RUN = 5;
constexpr uint32_t APP_REQ_SCRIPT_ENDED = 6;
constexpr uint32_t APP_REQ_EXECUTE_SCRIPT = 7;
constexpr uint32_t APP_REQ_NOTE_SEND_RESULT = 8;
constexpr uint32_t APP_REQ_RESTORE_MAIN_FORM = 9;
constexpr uint32_t APP_REQ_CONNECT_AND_START = 12;
constexpr uint32_t APP_REQ_REPAINT_SPINNER = 13;
constexpr uint32_t APP_REQ_FIRE_WINDOW_EVENT = 14; // data: heap block {u32 window id, u32 event}
constexpr uint32_t APP_REQ_REGISTER = 15;          // main thread only
constexpr uint32_t APP_REQ_MINIMISE_MAIN_FORM = 16;

// The block of sub-code 14, allocated on the private heap by the poster and freed by the handler.
struct FireWindowEventBlock {
    uint32_t windowId;
    uint32_t event;
};
