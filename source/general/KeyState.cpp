/*
 * Holds the most recently stored modifier mask in a process-wide atomic and turns its Shift, Ctrl
 * and Alt bits into a sum of shift-state values.
 */
#include "general/KeyState.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_javaModifierMask{0};
}

void SetJavaModifierMask(uint32_t mask)
{
    g_javaModifierMask.store(mask, std::memory_order_relaxed);
}

uint32_t GetJavaModifierMask()
{
    return g_javaModifierMask.load(std::memory_order_relaxed);
}

int32_t GetShiftState()
{
    // One read serves all three tests, so a concurrent store cannot mix two masks.
    const uint32_t mask = GetJavaModifierMask();
    int32_t state = 0;
    if (mask & JAVA_SHIFT_DOWN_MASK)
        state += SHIFT_STATE_SHIFT;
    if (mask & JAVA_CTRL_DOWN_MASK)
        state += SHIFT_STATE_CONTROL;
    if (mask & JAVA_ALT_DOWN_MASK)
        state += SHIFT_STATE_ALT;
    return state;
}
