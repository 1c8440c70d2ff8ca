#pragma once
// Waiting for a test's own condition, never for a fixed time.
#include <functional>

// True once done() holds; false when it still does not after timeoutMs, checked every 10 ms.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000);
