// libFuzzer target: an animated GIF comes from the server, so any input must be split inside its length.
#include "general/GifFrames.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Takes every frame and checks that it starts as a GIF does.
class CheckingSink : public CGifFrameSink {
public:
    bool TakeFrame(const GifFrameInfo& frame, const uint8_t* bytes, uint32_t length) override
    {
        if (length < 13 || std::memcmp(bytes, "GIF8", 4) != 0 || frame.delay < 100)
            __builtin_trap();
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    // A copy of exactly the input's size, as the splitter writes into the file it cuts.
    std::vector<uint8_t> bytes(data, data + size);
    uint32_t length = static_cast<uint32_t>(size);
    CheckingSink sink;
    const GifSplitResult result = SplitGifFrames(bytes.data(), length, sink);
    if (length > size || (result.result == GIF_SPLIT_MALFORMED && !result.what))
        __builtin_trap();
    return 0;
}
