// Linked into every fuzz target: the program's log goes nowhere, so that a run of millions of inputs
// writes no line of what each of them was refused for.
#include "vomos/VomLog.h"

namespace {

void dropLine(VomLogLevel, const char*, const char*) {}

const bool g_quiet = [] {
    vomSetLogSink(dropLine);
    return true;
}();

} // namespace
