// Drawing a picture of any kind onto a canvas, with the recolouring of two-colour bitmaps and the
// reloading of cached pictures for another transparent colour.
#include "guiObjects/DrawPicture.h"

#include <atomic>

#include "applic/RunTimeState.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/CSurfaceCanvas.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "vomos/XHeap.h"
#include "inusepic/BmpHeader.h"

namespace {

// Atomic, because the loader may be set on one thread while another is fetching a bitmap.
std::atomic<BitmapResourceLoader> g_bitmapLoader{nullptr};

constexpr uint32_t kNoTransparency = 0xFFFFFFFF;  // -1 from the callers

// The bytes the session cache holds for the picture (private heap), or none.
uint8_t* cachedBytes(CInUsePic* picture, uint32_t& length)
{
    length = 0;
    CRunTimeState* runtime = AppRunTime();
    return runtime ? runtime->ReadCachedPicture(picture, length) : nullptr;
}

// Brings a tile offset into 0 to size - 1. C++ keeps the sign of the dividend, so -3 with size 8
// gives -3 and then 5. A size of 0 returns the offset unchanged instead of dividing by zero.
int32_t phase(int32_t offset, uint32_t size)
{
    if (size == 0)
        return offset;
    const int32_t n = static_cast<int32_t>(size);
    const int32_t m = offset % n;
    return m < 0 ? m + n : m;
}

bool isEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The edges are subtracted in 64 bits because the difference of two 32-bit edges may not fit in
// 32.
bool hasPictureSize(const CInUsePic* picture, const Rect& r)
{
    return static_cast<int64_t>(r.right) - r.left == picture->GetWidth() &&
           static_cast<int64_t>(r.bottom) - r.top == picture->GetHeight();
}

VRESULT drawSvg(CInUsePic* picture, CCanvas* canvas, const Rect& r)
{
    return DrawSvgPicture(picture, canvas, r);
}

// Two-colour bitmaps drawn as a pattern take the canvas's text colour for entry 0 and its back colour for
// entry 1; the image is reloaded only when the colours differ from the ones last applied.
void recolour(CInUsePic* picture, CCanvas* canvas, uint32_t transparentColor, int32_t loaderFlag)
{
    // Comparing with the colours last applied spares a reload on every draw.
    const uint32_t text = canvas->GetTextColor();
    const uint32_t back = canvas->GetBackColor();
    if (text == picture->GetColor0() && back == picture->GetColor1())
        return;
    uint32_t length = 0;
    uint8_t* bytes = cachedBytes(picture, length);
    if (!bytes)
        return;
    if (WriteBmpPalette(bytes, length, text, back)) {
        const int32_t image = LoadJavaImage(bytes, length, picture->GetKind(), transparentColor, loaderFlag);
        // The colours are recorded only once the new image is in place, so a reload that failed is
        // tried again at the next draw.
        if (picture->ReplaceImage(image))
            picture->SetPaletteColors(text, back);
    }
    vosPrivateHeap().free(bytes);
}

// A cached picture drawn with another transparent colour is loaded again with that colour.
void rekey(CInUsePic* picture, uint32_t transparentColor, int32_t loaderFlag)
{
    uint32_t length = 0;
    uint8_t* bytes = cachedBytes(picture, length);
    if (!bytes)
        return;
    picture->SetTransparentColor(transparentColor);
    ConvertedPicture converted;
    const int32_t conversion = picture->ConvertImage(bytes, length, converted);
    int32_t image = 0;
    // 0 means the converted bytes are to be loaded, whatever kind they now are. A negative answer
    // falls back to the cached bytes under the picture's own kind, and a positive one loads
    // nothing and leaves image at 0.
    if (conversion == 0)
        image = LoadJavaImage(converted.data, converted.length, PICTURE_ANY, transparentColor, loaderFlag);
    else if (conversion < 0)
        image = LoadJavaImage(bytes, length, picture->GetKind(), transparentColor, loaderFlag);
    picture->ReplaceImage(image);
    vosPrivateHeap().free(bytes);
}

// Printing never reloads an image: a recoloured two-colour bitmap becomes a cached picture of its own.
VRESULT drawPrinting(CInUsePic* picture, CCanvas* canvas, const Rect& r, int32_t x, int32_t y, bool stretch,
                     uint32_t rasterCode, uint32_t transparentColor)
{
    if (picture->GetKind() == PICTURE_SVG)
        return drawSvg(picture, canvas, r);
    CInUsePic* recoloured = nullptr;
    if (picture->IsMonochrome() && canvas->IsPatternDrawing()) {
        // The colours are resolved first, since they are compared with the actual palette entries
        // in the cached bytes. When those already match, no second picture is made.
        const uint32_t text = ResolveColor(canvas->GetTextColor());
        const uint32_t back = ResolveColor(canvas->GetBackColor());
        uint32_t length = 0;
        uint8_t* bytes = cachedBytes(picture, length);
        BmpPaletteColors colors;
        if (bytes && ReadBmpPalette(bytes, length, colors) && (colors.color0 != text || colors.color1 != back) &&
            WriteBmpPalette(bytes, length, text, back)) {
            if (CreatePictureFromValue(&recoloured, bytes, length, picture->GetKind(), true, 0, 0) != VR_OK)
                ReleasePictureRef(&recoloured);
        }
        vosPrivateHeap().free(bytes);
    }
    // The caller's picture keeps its image and colours; only the temporary one carries the
    // canvas's colours, and it is released after drawing.
    CInUsePic* drawn = recoloured ? recoloured : picture;
    if (drawn->GetKind() == PICTURE_TILE)
        canvas->DrawImageTile(canvas, drawn, r, phase(x, drawn->GetWidth()), phase(y, drawn->GetHeight()));
    else
        canvas->DrawImage(canvas, drawn, r, x, y, stretch, rasterCode,
                          transparentColor == kNoTransparency ? PICTURE_NO_COLOR : transparentColor);
    ReleasePictureRef(&recoloured);
    return VR_OK;
}

} // namespace

// A null loader brings back LoadBitmapResource.
void SetBitmapResourceLoader(BitmapResourceLoader loader)
{
    g_bitmapLoader = loader;
}

CInUsePic* CanvasBitmapResource(uint32_t id, int32_t kind, uint32_t transparentColor)
{
    // Read once, so that the test and the call use the same pointer even if the loader is changed
    // in between.
    BitmapResourceLoader loader = g_bitmapLoader.load();
    return loader ? loader(id, kind, transparentColor) : LoadBitmapResource(id, kind, transparentColor);
}

// An absent picture or canvas, or an empty rectangle, counts as success with nothing to draw.
// Printing branches off before any step that would replace the picture's image, and the screen
// path may change the picture it is given.
VRESULT DrawPicture(CInUsePic* picture, CCanvas* canvas, const Rect& r, int32_t x, int32_t y, bool stretch,
                    uint32_t rasterCode, uint32_t transparentColor, int32_t loaderFlag)
{
    if (!picture || !canvas || isEmpty(r))
        return VR_OK;
    // Source and target sizes agree, so a plain copy gives the same result as stretching.
    if (stretch && hasPictureSize(picture, r))
        stretch = false;
    // A recording surface takes the screen path even while printing.
    if (canvas->IsPrinting() && !canvas->IsRecordingSurface())
        return drawPrinting(picture, canvas, r, x, y, stretch, rasterCode, transparentColor);
    if (picture->GetKind() == PICTURE_SVG)
        return drawSvg(picture, canvas, r);
    // Must come before the comparison with the picture's own colour below, so that -1 and
    // PICTURE_NO_COLOR count as the same request there.
    if (transparentColor == kNoTransparency)
        transparentColor = PICTURE_NO_COLOR;
    if (picture->IsMonochrome() && canvas->IsPatternDrawing())
        recolour(picture, canvas, transparentColor, loaderFlag);
    // Tiles return here, so they are never reloaded for another transparent colour.
    if (picture->GetKind() == PICTURE_TILE) {
        canvas->DrawImageTile(canvas, picture, r, phase(x, picture->GetWidth()), phase(y, picture->GetHeight()));
        return VR_OK;
    }
    // Only a picture with a cache slot of 1 or more is reloaded, as the reload needs the cached
    // bytes.
    if (transparentColor != picture->GetTransparentColor() && picture->GetCacheSlot() >= 1)
        rekey(picture, transparentColor, loaderFlag);
    canvas->DrawImage(canvas, picture, r, x, y, stretch, rasterCode, transparentColor);
    return VR_OK;
}
