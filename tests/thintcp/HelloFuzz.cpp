// Decodes arbitrary hand-shake records as the first read gets them.
#include "thintcp/ThinTcpHello.h"

#include <cstdlib>
#include <cstring>

namespace {

// The search stops at the field's size, so text without a nul is reported and not read past its
// end.
bool terminated(const char* text, size_t room)
{
    return std::memchr(text, 0, room) != nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Above 65535, the most a record's two length bytes can state, so inputs longer than that are
    // tried too.
    if (size > 70000)
        return 0;
    ThinTcpHello hello;
    if (ThinTcpHelloDecode(data, uint32_t(size), &hello) == 0) {
        if (hello.patchCount > HELLO_MAX_PATCHES || !terminated(hello.encryption, sizeof hello.encryption) ||
            !terminated(hello.host, sizeof hello.host) || !terminated(hello.schema, sizeof hello.schema) ||
            !terminated(hello.application, sizeof hello.application))
            std::abort();
    }
    return 0;
}
