#pragma once
#include "vomos/Assert.h"
#include "vomos/VomLog.h"

// The program's log, where the streams report what they could not do.
inline VomLog& streamLog()
{
    static VomLog log("vornpg");
    return log;
}

// Reports a broken expectation with the condition's text and goes on.
inline void streamAssert(bool ok, const char* condition, int line)
{
    if (!ok)
        vosAssertFail("Assertion failed", condition, "vornpg", "datastrm", line);
}
#define STREAM_ASSERT(ok, text) streamAssert((ok), (text), __LINE__)
