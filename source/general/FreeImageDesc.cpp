/*
 * Loads the FreeImage library at run time and wraps the picture functions called through it. Each
 * image method first asks isProcLoaded, which loads the library on first need and checks its entry
 * points, then fetches the function by name and calls it. When the library is missing, the methods
 * answer null, false or 0, just as they do for a null bitmap. Bitmaps pass through as the
 * library's own handles, and the caller gives them back with imageUnload.
 */
#include "general/FreeImageDesc.h"

#include <FreeImage.h>

#include <cstring>

#include "vomos/XHeap.h"

namespace {

// What the picture code calls: memory images in and out, conversion and rescaling.
constexpr const char* kEntryPoints[] = {
    "FreeImage_OpenMemory",   "FreeImage_CloseMemory",   "FreeImage_AcquireMemory",
    "FreeImage_LoadFromMemory", "FreeImage_SaveToMemory", "FreeImage_Unload",
    "FreeImage_ConvertTo32Bits", "FreeImage_Rescale", "FreeImage_GetWidth", "FreeImage_GetHeight",
    "FreeImage_GetBPP", "FreeImage_GetImageType", "FreeImage_ConvertTo24Bits",
};

// The entry points by the library's own declarations, so that a call cannot go out of shape.
template <class F>
F* entry(const DllDesc& library, const char* name)
{
    // The cast checks nothing, so the name and the declaration in F must belong to the same
    // function. Using decltype on the declaration only reads its type and needs no link to the
    // library.
    return reinterpret_cast<F*>(library.getMethod(name));
}

} // namespace

bool FreeImageDesc::isProcLoaded()
{
    std::lock_guard<std::mutex> lock(m_checkMutex);
    // A library found once is looked at again only when it was unloaded meanwhile.
    if (m_checked && (!m_procLoaded || isLoaded()))
        return m_procLoaded;
    // Set before the attempt, so a failure is remembered too: later calls answer false at once
    // instead of searching for the library again.
    m_checked = true;
    m_procLoaded = false;
    if (!isLoaded() && !load())
        return false;
    // One missing name makes the whole library count as absent. The methods below call their
    // pointers without a null test, so a function they use must be in this list.
    for (const char* entry : kEntryPoints) {
        if (!getMethod(entry))
            return false;
    }
    m_procLoaded = true;
    return true;
}

FIBITMAP* FreeImageDesc::imageLoadFromMem(int format, const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length == 0 || !isProcLoaded())
        return nullptr;
    auto* open = entry<decltype(FreeImage_OpenMemory)>(*this, "FreeImage_OpenMemory");
    auto* read = entry<decltype(FreeImage_LoadFromMemory)>(*this, "FreeImage_LoadFromMemory");
    auto* close = entry<decltype(FreeImage_CloseMemory)>(*this, "FreeImage_CloseMemory");
    // The library only reads a stream it did not open itself.
    FIMEMORY* stream = open(const_cast<uint8_t*>(bytes), length);
    if (!stream)
        return nullptr;
    FIBITMAP* bitmap = read(static_cast<FREE_IMAGE_FORMAT>(format), stream, 0);
    // The bitmap does not depend on the stream once it is read. The stream is closed even if
    // reading failed and the bitmap is null.
    close(stream);
    return bitmap;
}

bool FreeImageDesc::imageSaveToMem(int format, FIBITMAP* bitmap, uint8_t** bytes, uint32_t* length)
{
    *bytes = nullptr;
    *length = 0;
    if (!bitmap || !isProcLoaded())
        return false;
    auto* open = entry<decltype(FreeImage_OpenMemory)>(*this, "FreeImage_OpenMemory");
    auto* save = entry<decltype(FreeImage_SaveToMemory)>(*this, "FreeImage_SaveToMemory");
    auto* acquire = entry<decltype(FreeImage_AcquireMemory)>(*this, "FreeImage_AcquireMemory");
    auto* close = entry<decltype(FreeImage_CloseMemory)>(*this, "FreeImage_CloseMemory");
    FIMEMORY* stream = open(nullptr, 0);
    if (!stream)
        return false;
    BYTE* data = nullptr;
    DWORD size = 0;
    bool saved = save(static_cast<FREE_IMAGE_FORMAT>(format), bitmap, stream, 0) && acquire(stream, &data, &size) &&
                 data && size > 0;
    // The acquired data belongs to the stream and ends with it, so it is copied before the close.
    // The copy lives on the private heap and must be freed there; on failure the outputs stay null
    // and 0.
    if (saved) {
        *bytes = static_cast<uint8_t*>(vosPrivateHeap().alloc(size));
        saved = *bytes != nullptr;
        if (saved) {
            std::memcpy(*bytes, data, size);
            *length = size;
        }
    }
    close(stream);
    return saved;
}

FIBITMAP* FreeImageDesc::imageRescale(FIBITMAP* bitmap, int width, int height, int filter)
{
    // The result is a new bitmap; the source stays the caller's to unload.
    if (!bitmap || width <= 0 || height <= 0 || !isProcLoaded())
        return nullptr;
    auto* rescale = entry<decltype(FreeImage_Rescale)>(*this, "FreeImage_Rescale");
    return rescale(bitmap, width, height, static_cast<FREE_IMAGE_FILTER>(filter));
}

void FreeImageDesc::imageUnload(FIBITMAP* bitmap)
{
    if (!bitmap || !isProcLoaded())
        return;
    entry<decltype(FreeImage_Unload)>(*this, "FreeImage_Unload")(bitmap);
}

uint32_t FreeImageDesc::imageWidth(FIBITMAP* bitmap)
{
    if (!bitmap || !isProcLoaded())
        return 0;
    return entry<decltype(FreeImage_GetWidth)>(*this, "FreeImage_GetWidth")(bitmap);
}

uint32_t FreeImageDesc::imageHeight(FIBITMAP* bitmap)
{
    if (!bitmap || !isProcLoaded())
        return 0;
    return entry<decltype(FreeImage_GetHeight)>(*this, "FreeImage_GetHeight")(bitmap);
}

uint32_t FreeImageDesc::imageBitsPerPixel(FIBITMAP* bitmap)
{
    if (!bitmap || !isProcLoaded())
        return 0;
    return entry<decltype(FreeImage_GetBPP)>(*this, "FreeImage_GetBPP")(bitmap);
}

bool FreeImageDesc::imageIsPlainBitmap(FIBITMAP* bitmap)
{
    if (!bitmap || !isProcLoaded())
        return false;
    // FIT_BITMAP covers the ordinary pictures of up to 32 bits per pixel, as opposed to types such
    // as 16 bits per channel or floating point.
    return entry<decltype(FreeImage_GetImageType)>(*this, "FreeImage_GetImageType")(bitmap) == FIT_BITMAP;
}

FIBITMAP* FreeImageDesc::imageConvertTo24Bits(FIBITMAP* bitmap)
{
    if (!bitmap || !isProcLoaded())
        return nullptr;
    return entry<decltype(FreeImage_ConvertTo24Bits)>(*this, "FreeImage_ConvertTo24Bits")(bitmap);
}
