// The largest picture the client decodes: a header that declares more is refused before any decoder
// reads the bytes, so that a hostile size cannot make a decoder ask for gigabytes.
#include "inusepic/CInUsePic.h"

#include <atomic>

namespace {

std::atomic<uint32_t> g_widthLimit{kDefaultPictureSizeLimit};
std::atomic<uint32_t> g_heightLimit{kDefaultPictureSizeLimit};

} // namespace

void SetPictureSizeLimit(uint32_t width, uint32_t height)
{
    g_widthLimit = width != 0 ? width : kDefaultPictureSizeLimit;
    g_heightLimit = height != 0 ? height : kDefaultPictureSizeLimit;
}

uint32_t GetPictureWidthLimit()
{
    return g_widthLimit;
}

uint32_t GetPictureHeightLimit()
{
    return g_heightLimit;
}
