#pragma once
// A thread message, as a Windows MSG holds it.
#include <cstdint>

struct ThreadMessage {
    void* window = nullptr; // target window; null for the thread itself
    uint32_t message = 0;
    uint64_t wParam = 0;    // sub-code of 8028
    int64_t lParam = 0;     // data of 8028
    uint32_t time = 0;      // tick count when posted
};

constexpr uint32_t VOS_MSG_QUIT = 18;
constexpr uint32_t VOS_MSG_TIMER = 275;
