// Expands arbitrary blocks; a block that expands must expand to what its trailer says.
#include "thintcp/ThinTcpCodec.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // a trailer beyond 64 KB meets a smaller buffer, as a lying trailer would
    const uint32_t capacity = GetTrailingUInt32(data, uint32_t(size)) % (1u << 16);
    std::vector<uint8_t> out(capacity + 1);
    uint32_t length = capacity;
    if (DecompressMessage(data, uint32_t(size), out.data(), &length) == CODEC_OK) {
        if (length != capacity)
            std::abort();
        // what expanded must survive a round trip
        std::vector<uint8_t> packed(length + 64);
        uint32_t packedLength = uint32_t(packed.size());
        if (CompressMessage(out.data(), length, packed.data(), &packedLength) == CODEC_OK) {
            std::vector<uint8_t> back(length);
            uint32_t backLength = length;
            if (DecompressMessage(packed.data(), packedLength, back.data(), &backLength) != CODEC_OK ||
                backLength != length || std::vector<uint8_t>(out.begin(), out.begin() + length) != back)
                std::abort();
        }
    }
    return 0;
}
