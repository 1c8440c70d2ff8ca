// Entry points for the loader's tests.
#include "vomos/DllDesc.h"

#include <cstdint>

struct DskParam;

extern "C" __attribute__((visibility("default"))) uint32_t TestEntry(DskParam* in, DskParam* out)
{
    // Answers which parameters it was given, so that the test sees they were passed through.
    return (in ? 1u : 0u) | (out ? 2u : 0u);
}

// The loader calls it through a pointer of its own record's type, so it takes that very type.
extern "C" __attribute__((visibility("default"))) uint32_t DllGetVersion(VosDllVersion* version)
{
    if (!version || version->size < 20)
        return 0xFFFFFFFF;
    version->major = 6;
    version->minor = 3;
    version->build = 12;
    version->platform = 2;
    return 0;
}
