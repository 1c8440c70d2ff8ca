/*
 * Logs a failed assertion and counts it atomically, then returns to the caller, so the program
 * goes on; null texts are logged as empty.
 */
#include "vomos/Assert.h"

#include "vomos/VomLog.h"

#include <atomic>

namespace {
std::atomic<unsigned> g_assertions{0};
}

void vosAssertFail(const char* title, const char* condition, const char* program, const char* file, int line)
{
    g_assertions.fetch_add(1);
    vomLog("%s: %s (program %s, %s line %d)", title ? title : "", condition ? condition : "",
           program ? program : "", file ? file : "", line);
}

unsigned vosAssertionCount()
{
    return g_assertions.load();
}
