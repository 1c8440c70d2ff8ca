// The image library's decoders read what a header declares without checking it against the bytes, so
// every kind the client hands them is checked first: BMP, PNG, JPEG and TIFF headers against themselves
// and the data's length (in files of their own), and further classes of input found to make them fail:
// - a GIF frame larger than the picture limits (the library allocates by the frame's own size, whatever
//   the logical screen that the header declares);
// - a JPEG 2000 code stream whose image size differs from the limits' reach (the library allocates by the
//   code stream's size, not by the header box that the size check reads).
// A decoded bitmap is readied for the writers in the same way: a layout a writer misreads is normalised.
#include "inusepic/DecoderGuards.h"

#include "FormatGuards.h"
#include "general/FreeImageDesc.h"
#include "inusepic/CInUsePic.h"

namespace {

uint32_t u16le(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

uint32_t u16be(const uint8_t* p)
{
    return (p[0] << 8) | p[1];
}

uint32_t u32be(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Skips a chain of sub-blocks (a length byte, that many bytes) up to its empty block; false when the chain
// runs past the end.
bool skipSubBlocks(const uint8_t* bytes, uint32_t length, uint32_t& at)
{
    while (at < length) {
        const uint32_t size = bytes[at++];
        if (size == 0)
            return true;
        if (size > length - at)
            return false;
        at += size;
    }
    return false;
}

// Every frame of the GIF within the limits. The walk stops at the trailer or where the bytes end; a file
// cut short is left to the library, which reads what is there.
bool gifFramesFit(const uint8_t* bytes, uint32_t length)
{
    constexpr uint32_t kHeader = 6 + 7;  // signature and version, logical screen descriptor
    if (length < kHeader)
        return false;
    uint32_t at = kHeader;
    const uint8_t screenFlags = bytes[10];
    if (screenFlags & 0x80)
        at += 3u << ((screenFlags & 7) + 1);
    while (at < length) {
        const uint8_t block = bytes[at++];
        if (block == 0x3B)
            return true;
        if (block == 0x21) {
            if (at >= length)
                return true;
            ++at;  // the extension's label
            if (!skipSubBlocks(bytes, length, at))
                return true;
            continue;
        }
        if (block != 0x2C)
            return true;
        if (length - at < 9)
            return true;
        const uint32_t left = u16le(bytes + at);
        const uint32_t top = u16le(bytes + at + 2);
        const uint32_t width = u16le(bytes + at + 4);
        const uint32_t height = u16le(bytes + at + 6);
        const uint8_t frameFlags = bytes[at + 8];
        if (!SizeWithinPictureLimits(static_cast<uint64_t>(left) + width, static_cast<uint64_t>(top) + height))
            return false;
        at += 9;
        if (frameFlags & 0x80)
            at += 3u << ((frameFlags & 7) + 1);
        if (at >= length)
            return true;
        ++at;  // the LZW code size
        if (!skipSubBlocks(bytes, length, at))
            return true;
    }
    return true;
}

// The size that the code stream's SIZ segment declares (after the SOC marker FF4F comes FF51, its length,
// the capabilities, then Xsiz, Ysiz, XOsiz, YOsiz), looked for in the contiguous code stream box.
bool jp2CodeStreamFits(const uint8_t* bytes, uint32_t length)
{
    uint32_t at = 0;
    while (length - at >= 8) {
        uint64_t boxLength = u32be(bytes + at);
        const uint32_t type = u32be(bytes + at + 4);
        uint32_t header = 8;
        if (boxLength == 1) {
            if (length - at < 16)
                return false;
            boxLength = (static_cast<uint64_t>(u32be(bytes + at + 8)) << 32) | u32be(bytes + at + 12);
            header = 16;
        } else if (boxLength == 0) {
            boxLength = length - at;
        }
        if (boxLength < header || boxLength > length - at)
            return false;
        if (type == 0x6A703263) {  // "jp2c"
            const uint8_t* stream = bytes + at + header;
            const uint64_t streamLength = boxLength - header;
            if (streamLength < 4 + 2 + 2 + 16 || u16be(stream) != 0xFF4F || u16be(stream + 2) != 0xFF51)
                return false;
            const uint32_t xsiz = u32be(stream + 8);
            const uint32_t ysiz = u32be(stream + 12);
            const uint32_t xosiz = u32be(stream + 16);
            const uint32_t yosiz = u32be(stream + 20);
            if (xosiz >= xsiz || yosiz >= ysiz)
                return false;
            return SizeWithinPictureLimits(xsiz - xosiz, ysiz - yosiz);
        }
        at += static_cast<uint32_t>(boxLength);
    }
    // No code stream: nothing the library could decode.
    return false;
}

} // namespace

bool SizeWithinPictureLimits(uint64_t width, uint64_t height)
{
    return width >= 1 && height >= 1 && width <= GetPictureWidthLimit() && height <= GetPictureHeightLimit();
}

bool IsSafeForImageLibrary(int format, const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length == 0)
        return false;
    const CPictureBytes data(bytes, length);
    switch (format) {
    case FREEIMAGE_BMP:
        return BmpIsConsistent(data);
    case FREEIMAGE_PNG:
        return PngIsConsistent(data);
    case FREEIMAGE_JPEG:
        return JpegIsConsistent(data);
    case FREEIMAGE_TIFF:
        return TiffIsConsistent(data);
    case FREEIMAGE_GIF:
        return gifFramesFit(bytes, length);
    case FREEIMAGE_JP2:
        return jp2CodeStreamFits(bytes, length);
    default:
        // No other format is handed to the library.
        return false;
    }
}

bool ReadyForImageLibraryWriter(int format, FIBITMAP*& bitmap)
{
    FreeImageDesc& library = PictureImageLibrary();
    if (!bitmap || format != FREEIMAGE_PNG || !library.imageIsPlainBitmap(bitmap) ||
        library.imageBitsPerPixel(bitmap) != 16)
        return bitmap != nullptr;
    FIBITMAP* copy = library.imageConvertTo24Bits(bitmap);
    library.imageUnload(bitmap);
    bitmap = copy;
    return bitmap != nullptr;
}
