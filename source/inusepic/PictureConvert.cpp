// Pictures the Java side cannot read (TIFF, GIF, JPEG 2000, run-length BMP) become PNG through the image
// library before they are loaded.
#include "inusepic/CInUsePic.h"

#include <atomic>

#include "applic/GlobalObjects.h"
#include "applic/ProgramLog.h"
#include "general/FreeImageDesc.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "inusepic/BmpHeader.h"
#include "inusepic/DecoderGuards.h"

namespace {

std::atomic<FreeImageDesc*> g_library{nullptr};

// The image library's format for the picture, or -1 when the Java side reads it as it is.
int conversionFormat(int32_t type, const uint8_t* bytes, uint32_t length)
{
    switch (type) {
    case PICTURE_TIFF:
        return FREEIMAGE_TIFF;
    case PICTURE_GIF:
        return FREEIMAGE_GIF;
    case PICTURE_JPEG2000:
        return FREEIMAGE_JP2;
    case PICTURE_BMP: {
        // Only compressions 1 and 2 need the library. A BMP with compression 0 yields -1 and is
        // loaded from its own bytes.
        const uint32_t compression = GetBmpCompression(bytes, length);
        return compression == 1 || compression == 2 ? FREEIMAGE_BMP : -1;
    }
    default:
        return -1;
    }
}

} // namespace

FreeImageDesc& PictureImageLibrary()
{
    // One atomic load serves both the test and the dereference. Loading twice could see a null
    // that another thread stored in between.
    FreeImageDesc* library = g_library.load();
    return library ? *library : VornFreeImageLibrary();
}

void UsePictureImageLibrary(FreeImageDesc* library)
{
    g_library = library;
}

FIBITMAP* RescaleImage(FIBITMAP* image, int32_t width, int32_t height, int32_t filter)
{
    return PictureImageLibrary().imageRescale(image, width, height, filter);
}

// CreateImage tells the outcomes apart by sign: the VRESULT errors are returned as positive
// numbers, 0 means out holds a PNG, and a negative value sends the original bytes to the Java
// loader.
int32_t CInUsePic::ConvertImage(const uint8_t* bytes, uint32_t length, ConvertedPicture& out)
{
    const int32_t type = GetPictureType(bytes, length);
    if (type < 0)
        return static_cast<int32_t>(LogPictureFailure(this, 0, "ConvertImage failed because image type is invalid"));
    const int format = conversionFormat(type, bytes, length);
    if (format < 0)
        return -1;
    FreeImageDesc& library = PictureImageLibrary();
    // Tested only after a format was found, so a picture that needs no conversion still loads when
    // the library is missing.
    if (!library.isProcLoaded()) {
        ProgramLog().info("FreeImage entry points missing");
        return static_cast<int32_t>(VR_IMAGE_LIBRARY_MISSING);
    }
    // This guard judges the raw bytes and so has to run before the decoder is given them.
    if (!IsSafeForImageLibrary(format, bytes, length))
        return static_cast<int32_t>(
            LogPictureFailure(this, 0, "ConvertImage refused a picture the image library cannot read safely"));
    // From here the bitmap belongs to this method, and every way out below has to unload it.
    FIBITMAP* bitmap = library.imageLoadFromMem(format, bytes, length);
    if (!bitmap)
        return static_cast<int32_t>(
            LogPictureFailure(this, 0, "ConvertImage failed because FreeImage Image_LoadFromMem failed."));
    // What was decoded must be what the header declared room for.
    const uint32_t width = library.imageWidth(bitmap);
    const uint32_t height = library.imageHeight(bitmap);
    // The limits are applied again to the decoded size. Both sides were copied out beforehand, so
    // the log line can still name them after the bitmap is unloaded.
    if (width > GetPictureWidthLimit() || height > GetPictureHeightLimit()) {
        library.imageUnload(bitmap);
        return static_cast<int32_t>(
            LogPictureFailure(this, 0, "ConvertImage refused a decoded picture of %ux%u", width, height));
    }
    // Frees what an earlier conversion left in out. Clearing the pointer matters because
    // ConvertedPicture frees its data too, and a stale address would be freed twice if saving
    // fails.
    vosPrivateHeap().free(out.data);
    out.data = nullptr;
    out.length = 0;
    // The short circuit keeps a bitmap that fails the writer check from reaching the PNG writer.
    const bool saved = ReadyForImageLibraryWriter(FREEIMAGE_PNG, bitmap) &&
                       library.imageSaveToMem(FREEIMAGE_PNG, bitmap, &out.data, &out.length);
    // Unloading before saved is tested covers success and failure with one call.
    library.imageUnload(bitmap);
    if (!saved)
        return static_cast<int32_t>(
            LogPictureFailure(this, 0, "ConvertImage failed because FreeImage Image_SaveToMem failed."));
    return 0;
}
