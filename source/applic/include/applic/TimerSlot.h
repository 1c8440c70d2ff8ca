#pragma once
// One started window timer in the process-wide timer-slot table (a global object, guarded by the global
// mutex "VornGlobal").
#include <cstdint>

class CApplication;

struct tagTimerSlot {
    CApplication* application;
    uint32_t windowNumber; // 0: the application's own timer
    uint32_t id;
    uint32_t handle;       // of the thread timer
    uint32_t generation;
    uint8_t killed;
};
