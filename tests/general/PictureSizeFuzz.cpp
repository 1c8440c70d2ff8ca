// libFuzzer target: picture bytes come from the server, so any input must be read inside its length.
#include "general/PictureInfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
    PictureSize pictureSize{};
    const int32_t type = GetPictureSize(data, length, &pictureSize);
    if (type != GetPictureType(data, length) && type != PICTURE_UNKNOWN)
        __builtin_trap();
    GetDibColorCount(data, length);
    return 0;
}
