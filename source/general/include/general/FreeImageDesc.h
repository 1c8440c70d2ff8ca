#pragma once
// The descriptor of the image library FreeImage, which reads and writes the picture formats. The global
// object is built unloaded; the picture code loads the library when it first needs it.
#include <cstdint>
#include <mutex>

#include "vomos/DllDesc.h"

struct FIBITMAP;

// The library's format numbers the program uses.
constexpr int FREEIMAGE_BMP = 0;
constexpr int FREEIMAGE_JPEG = 2;
constexpr int FREEIMAGE_PNG = 13;
constexpr int FREEIMAGE_TIFF = 18;
constexpr int FREEIMAGE_GIF = 25;
constexpr int FREEIMAGE_JP2 = 31;

class FreeImageDesc : public DllDesc {
public:
    // The runtime package installs the library under its versioned name only (the plain libfreeimage.so
    // comes with the development package).
    static constexpr const char* kFileName = "libfreeimage.so.3";

    explicit FreeImageDesc(bool loadNow) : DllDesc(kFileName, loadNow) {}
    // Another file in the library's place (tests).
    FreeImageDesc(const char* fileName, bool loadNow) : DllDesc(fileName, loadNow) {}

    // True when the library is loaded (it is loaded here on first use) and has every entry point the
    // picture code calls. A library that cannot be had is not tried again.
    bool isProcLoaded();

    // Each answers none (false) unless isProcLoaded. A bitmap read from image bytes of the format, or none.
    FIBITMAP* imageLoadFromMem(int format, const uint8_t* bytes, uint32_t length);
    // The bitmap written as an image file of the format: its bytes on the private heap (the caller frees
    // them) and true, or false with none.
    bool imageSaveToMem(int format, FIBITMAP* bitmap, uint8_t** bytes, uint32_t* length);
    // The bitmap scaled to the size with the library's filter (0 box ... 5 Lanczos), a new bitmap or none.
    FIBITMAP* imageRescale(FIBITMAP* bitmap, int width, int height, int filter);
    void imageUnload(FIBITMAP* bitmap);
    uint32_t imageWidth(FIBITMAP* bitmap);
    uint32_t imageHeight(FIBITMAP* bitmap);
    // The bits of a pixel, and whether they are the library's plain bitmap pixels (a palette index, 16-bit
    // colour fields, RGB or RGBA) rather than samples of 16 bits or floating point.
    uint32_t imageBitsPerPixel(FIBITMAP* bitmap);
    bool imageIsPlainBitmap(FIBITMAP* bitmap);
    // A copy of the bitmap at 24 bits a pixel, or none.
    FIBITMAP* imageConvertTo24Bits(FIBITMAP* bitmap);

private:
    std::mutex m_checkMutex;
    bool m_checked = false;
    bool m_procLoaded = false;
};

// The program's image library is there with its entry points; otherwise "FreeImage entry points
// missing" is logged and the answer is false.
bool IsFreeImageLoaded();
