#pragma once
// Internal events: posted to an application's Java side and handed back on its event thread, and the
// kinds of work run there through callInvokeAndWait.
#include <cstdint>

constexpr uint32_t IE_APP_THREAD_REQUEST = 3000; // sub-code, data
constexpr uint32_t IE_NOTIFICATION = 3001;       // data 1, data 2
constexpr uint32_t IE_WINDOW_MESSAGE = 3002;     // a heap record {window id, message, two parameters}
constexpr uint32_t IE_PROCESS_NOTIFICATIONS = 3003;
constexpr uint32_t IE_TIMER = 3004;              // window id; timer id, generation
constexpr uint32_t IE_MESSAGE_ARRIVED = 3005;
constexpr uint32_t IE_SEND_BATCH = 3006;
constexpr uint32_t IE_FORCED_OFF = 3007;
constexpr uint32_t IE_BRING_FORM_TO_FRONT = 3008; // window id
// The process was told to stop while a run holds the event thread: its modal form is hidden, so that
// the run returns and the application can end.
constexpr uint32_t IE_STOP_SIGNALLED = 3009;
constexpr uint32_t IE_FIRST = IE_APP_THREAD_REQUEST;

// Work kinds of CRunTime::ApplicationThreadEvent.
constexpr int32_t WORK_END_APPLICATION = 1;
constexpr int32_t WORK_BIND_THREAD = 2;
constexpr int32_t WORK_TEMPORARY_MESSAGE_BOX = 3;

// Server requests sent from the event handling.
constexpr uint32_t REQ_NOTIFICATION = 7;
constexpr uint32_t REQ_INTERRUPT_MENU = 13;
constexpr uint32_t REQ_RUN_APP = 20;
constexpr uint32_t REQ_SCRIPT_ENDED = 21;
constexpr uint32_t REQ_EXECUTE_SCRIPT = 5;
constexpr uint32_t REQ_SEND_BATCH = 31;
constexpr uint32_t REQ_TERMINATE_ABORT_STATUS = 32;
constexpr uint32_t REQ_PROCESS_NOTIFICATIONS = 41;
constexpr uint32_t REQ_FORCED_OFF = 62;
