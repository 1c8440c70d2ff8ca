// libFuzzer target: the picture path from the server's bytes, the image library included. The first byte
// chooses the kind asked for; the rest are the picture. No Java application runs, so every picture that
// passes the checks and the conversion ends at the image loader. With its high bit set, the first byte
// chooses instead the image library's format the bytes are converted from into PNG, as the server's
// conversion requests do: through the decoder guards, then the library's reader and writer.
#include "general/FreeImageDesc.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/DecoderGuards.h"
#include "vomos/XHeap.h"

#include <cstddef>
#include <cstdint>

namespace {

void convert(int format, const uint8_t* bytes, uint32_t length)
{
    if (!IsSafeForImageLibrary(format, bytes, length))
        return;
    FreeImageDesc& library = PictureImageLibrary();
    FIBITMAP* bitmap = library.imageLoadFromMem(format, bytes, length);
    if (!ReadyForImageLibraryWriter(FREEIMAGE_PNG, bitmap))
        return;
    uint8_t* saved = nullptr;
    uint32_t savedLength = 0;
    if (library.imageSaveToMem(FREEIMAGE_PNG, bitmap, &saved, &savedLength))
        vosPrivateHeap().free(saved);
    library.imageUnload(bitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        // Decoding a picture of the full default limit takes a gigabyte; the fuzzer's budget is smaller.
        SetPictureSizeLimit(2048, 2048);
        return true;
    }();
    (void)ready;
    if (size < 1 || size > 0x7FFFFFFF)
        return 0;
    if (data[0] & 0x80) {
        static const int formats[] = {FREEIMAGE_BMP, FREEIMAGE_PNG,  FREEIMAGE_JPEG,
                                      FREEIMAGE_TIFF, FREEIMAGE_GIF, FREEIMAGE_JP2};
        convert(formats[(data[0] & 0x7F) % 6], data + 1, static_cast<uint32_t>(size - 1));
        return 0;
    }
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
