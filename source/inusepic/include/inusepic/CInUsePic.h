#pragma once
// A picture in use: the one in-memory form of every picture the client shows (server values through the
// picture cache, the program's resources, captured drawing, skin images, animation frames). It is made
// from the bytes of an image file, remembers its kind and size, holds the image the Java drawing kit draws
// (or the text of one of the platform's SVG drawings) and is shared by reference count.
#include <cstdint>

#include "general/PictureInfo.h"
#include "general/ResultCodes.h"

class FreeImageDesc;
struct FIBITMAP;
class VornString;
struct Rect;

// Kinds beyond the detected picture types of PictureInfo.h.
constexpr int32_t PICTURE_ANY = 0;            // a request: as detected
constexpr int32_t PICTURE_PLAIN_ICON = 98;    // an icon taken as a plain image; the cache hands it out only when asked
constexpr int32_t PICTURE_PLAIN_BITMAP = 99;  // a request only: stored as a BMP
constexpr int32_t PICTURE_TILE = 100;         // a tile pattern (brush), drawn by tiling it over the target

constexpr uint32_t PICTURE_NO_COLOR = 0x80000000;   // no transparent colour
constexpr uint32_t PICTURE_SRCCOPY = 0xCC0020;      // the one raster code the program draws with

// Pictures whose header declares a larger width or height are refused before any decoder sees them.
constexpr uint32_t kDefaultPictureSizeLimit = 16384;
void SetPictureSizeLimit(uint32_t width, uint32_t height);
uint32_t GetPictureWidthLimit();
uint32_t GetPictureHeightLimit();

// Bytes made by a conversion, on the private heap; the holder frees them.
struct ConvertedPicture {
    uint8_t* data = nullptr;
    uint32_t length = 0;
    ~ConvertedPicture();
};

class CInUsePic {
public:
    // Count 1 for the creator, no image, transparent colour none.
    CInUsePic() = default;
    CInUsePic(const CInUsePic&) = delete;
    CInUsePic& operator=(const CInUsePic&) = delete;
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    // A new picture filled from image bytes with one reference for the caller: 0 with the picture, else
    // the error with none (14001 when no record can be had).
    static VRESULT Make(const uint8_t* bytes, uint32_t length, int32_t requestedKind, CInUsePic** picture);

    // Fills the picture from image bytes; requested kinds 0, 3, 5, 98, 99 and 100.
    VRESULT CreateChecked(const uint8_t* bytes, uint32_t length, int32_t requestedKind);
    // Makes the Java image of the bytes.
    VRESULT CreateImage(int32_t kind, const uint8_t* bytes, uint32_t length, int32_t requestedKind);
    // TIFF, GIF, JPEG 2000 and run-length BMP become PNG: 0 converted (into out), > 0 an error, < 0 no
    // conversion needed.
    int32_t ConvertImage(const uint8_t* bytes, uint32_t length, ConvertedPicture& out);

    // Callers hold the global mutex "VornGlobal", as the picture cache does.
    void AddRef() { ++m_refCount; }
    // Count - 1 under the global mutex; at 0 the image is given back, the cache entry forgets the picture
    // and the record is freed. Holders skip it for a static picture.
    void Release();

    // The description: an empty or missing text leaves none.
    void ReplaceOwnedText(const char* text);

    // Kind equality; kind 0 answers whether the picture is neither 98 nor 100.
    bool IsKind(int32_t kind) const;
    // BMP, TIFF, JPEG, PNG, GIF or JPEG 2000.
    bool IsBitmapKind() const;
    // The image of a tile pattern, 0 for any other kind.
    int32_t GetTileImage() const;
    // The colour of the pixel under (x, y) of a window showing the picture at the shown size (scaled when
    // a shown side is at least 1 and differs); -1 outside the picture or without an image.
    int32_t GetPixelColorAt(int32_t x, int32_t y, int32_t shownWidth, int32_t shownHeight) const;

    // Puts a newly loaded image in place of the old one, which is given back; the picture keeps its
    // identity, so every holder sees the new image. A new image of 0 or less changes nothing.
    bool ReplaceImage(int32_t image);
    // The colours last written into palette entries 0 and 1 of a two-colour bitmap.
    void SetPaletteColors(uint32_t color0, uint32_t color1)
    {
        m_color0 = color0;
        m_color1 = color1;
    }

    uint32_t GetCacheSlot() const { return m_cacheSlot; }
    void SetCacheSlot(uint32_t slot) { m_cacheSlot = slot; }
    // The Java image id (> 0), 0 without one and for an SVG drawing.
    int32_t GetImage() const;
    // The text of an SVG drawing (kind 97), else none.
    const VornString* GetSvgText() const;
    const char* GetDescription() const { return m_pDescription; }
    uint32_t GetColor0() const { return m_color0; }
    uint32_t GetColor1() const { return m_color1; }
    int32_t GetRefCount() const { return m_refCount; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetTransparentColor() const { return m_transparentColor; }
    void SetTransparentColor(uint32_t color) { m_transparentColor = color; }
    bool IsStatic() const { return m_static != 0; }
    void SetStatic(bool on) { m_static = on ? 1 : 0; }
    bool IsMonochrome() const { return m_monochrome != 0; }
    int32_t GetKind() const { return m_kind; }

private:
    ~CInUsePic();

    uint32_t m_cacheSlot = 0;                      // 1-based entry of the runtime's picture cache; 0 none
    uint64_t m_image = 0;                          // kind 97: the owned VornString; else the Java image id
    char* m_pDescription = nullptr;                // owned heap text
    uint32_t m_color0 = 0;                         // COLORREF last written into palette entry 0
    uint32_t m_color1 = 0xFFFFFF;                  // and into entry 1
    int32_t m_refCount = 1;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_transparentColor = PICTURE_NO_COLOR;
    uint8_t m_static = 0;                          // one owner for the whole run; never released
    uint8_t m_monochrome = 0;                      // a BMP with exactly two colours
    uint8_t m_kind = 0;
};

// Logs the failure (with the Windows error's text when one is given, and the pictures in use); 14015.
VRESULT LogPictureFailure(CInUsePic* picture, uint32_t windowsError, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Loads image bytes into the calling thread's application's Java object: a tile pattern for kind 100
// without a transparent colour, else an image (with the transparent colour when there is one); 0 when it
// gives none.
int32_t LoadJavaImage(const uint8_t* bytes, uint32_t length, int32_t kind, uint32_t transparentColor,
                      int32_t loaderFlag);
// Gives a picture's image back: the SVG text of kind 97 is freed, any other non-zero image id cleared.
void ReleasePictureImage(int32_t kind, uint64_t image);
// Releases the picture unless it is static, and clears the reference.
void ReleasePictureRef(CInUsePic** picture);

// Whether the address is a picture record that has not been freed, so that one the server hands back
// can be trusted.
bool IsLivePicture(const void* picture);

// The screen's pixels of a rectangle as a new picture (count 1), or none.
CInUsePic* CaptureRegionAsPicture(const Rect& region);

// The image library the conversions use: the program's, or another one (tests); null goes back.
FreeImageDesc& PictureImageLibrary();
void UsePictureImageLibrary(FreeImageDesc* library);
// The image library's bitmap scaled to the size with its filter (0 box ... 5 Lanczos): a new bitmap, or none.
FIBITMAP* RescaleImage(FIBITMAP* image, int32_t width, int32_t height, int32_t filter);
