/*
 * Polls a condition about every 10 ms until it holds or the time is up; it is tested at least
 * once, even with a timeout of 0.
 */
#include "support/Waiting.h"

#include <chrono>
#include <thread>

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
