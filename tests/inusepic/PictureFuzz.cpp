// libFuzzer target: the picture path from the server's bytes, the image library included. The first byte
// chooses the kind asked for; the rest are the picture. No Java application runs, so every picture that
// passes the checks and the conversion ends at the image loader.
#include "inusepic/CInUsePic.h"
#include "vomos/VomLog.h"

#include <cstddef>
#include <cstdint>

namespace {

void dropLine(VomLogLevel, const char*, const char*) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        vomSetLogSink(dropLine);
        // Decoding a picture of the full default limit takes a gigabyte; the fuzzer's budget is smaller.
        SetPictureSizeLimit(2048, 2048);
        return true;
    }();
    (void)ready;
    if (size < 1 || size > 0x7FFFFFFF)
        return 0;
    static const int32_t kinds[] = {PICTURE_ANY, PICTURE_ICON, PICTURE_CURSOR, PICTURE_PLAIN_ICON,
                                    PICTURE_PLAIN_BITMAP, PICTURE_TILE};
    const int32_t kind = kinds[data[0] % 6];
    CInUsePic* picture = nullptr;
    CInUsePic::Make(data + 1, static_cast<uint32_t>(size - 1), kind, &picture);
    if (picture) {
        picture->GetPixelColorAt(1, 1, 0, 0);
        picture->Release();
    }
    return 0;
}
