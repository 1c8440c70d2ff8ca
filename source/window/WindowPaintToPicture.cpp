// A window's painting turned into picture bytes, for the methods createPicture and createPictureAsType:
// the window painted off screen on white and the buffer read back as an image file.
#include <cstring>

#include "applic/CApplication.h"
#include "drawkit/PGDraw.h"
#include "general/PictureInfo.h"
#include "guiObjects/CCanvasOffScreen.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/Regions.h"
#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "general/protocol/WindowTypes.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

uint32_t little32(const uint8_t* at)
{
    return at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24;
}

// The pixels of the transparent colour get alpha 0, all others 255; only rows that lie in the file.
void applyTransparency(uint8_t* bytes, uint32_t length, uint32_t color)
{
    constexpr uint32_t kHeaderEnd = 26;
    if (length < kHeaderEnd)
        return;
    const uint32_t offset = little32(bytes + 10);
    const int32_t width = static_cast<int32_t>(little32(bytes + 18));
    const int32_t height = static_cast<int32_t>(little32(bytes + 22));
    if (width <= 0 || height <= 0 || offset >= length)
        return;
    const uint64_t row = (uint64_t(width) * 32 + 31) / 8 / 4 * 4;
    const uint8_t red = color & 0xFF;
    const uint8_t green = (color >> 8) & 0xFF;
    const uint8_t blue = (color >> 16) & 0xFF;
    for (int32_t y = 0; y < height; ++y) {
        const uint64_t start = offset + row * uint64_t(y);
        if (start + uint64_t(width) * 4 > length)
            return;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = bytes + start + uint64_t(x) * 4;
            const bool clear = pixel[0] == blue && pixel[1] == green && pixel[2] == red;
            pixel[3] = clear ? 0 : 255;
        }
    }
}

} // namespace

// Paints the window, with or without its frame and its children, onto an off-screen buffer of the
// picture's size (erased to white first when asked) and answers its bytes as the drawing kit makes them,
// or none.
uint8_t* CWindow::PaintOffScreen(bool withFrame, bool withChildren, bool eraseWhite, uint32_t& length)
{
    length = 0;
    int32_t width = m_width;
    int32_t height = m_height;
    Rect paint{0, 0, m_width, m_height};
    if (!withFrame) {
        width = GetClientWidth();
        height = GetClientHeight();
        // The client area lands at the origin.
        OffsetRect(paint, -m_clientX, -m_clientY);
    }
    if (width <= 0 || height <= 0)
        return nullptr;

    CCanvas canvas(this, withFrame);
    if (!canvas.GetGraphics() || !canvas.GetDrawKit())
        return nullptr;
    CCanvasOffScreen offScreen(&canvas, width, height);
    if (!offScreen.GetGraphics())
        return nullptr;
    if (eraseWhite)
        offScreen.FillRect(Rect{0, 0, width, height}, kWhite);
    if (m_transparent) {
        if (CWindow* parent = GetParent())
            parent->EraseBackground(&offScreen, paint, paint, false);
        else
            EraseBackground(&offScreen, paint, paint, false);
    }
    Java::Shape* region = nullptr;
    ResetRegionToRect(region, paint);
    CWindowArray collected;
    if (!IsRectEmpty(paint))
        PaintTree(&offScreen, region, paint, paint, withFrame, withChildren, 1, &collected);
    uint32_t size = 0;
    // The buffer's own pixels, not the screen's where the window may lie elsewhere or be covered.
    auto* bytes = static_cast<uint8_t*>(
        offScreen.GetDrawKit()->mcreateByteBufferFromBuffer(offScreen.GetGraphics(), Rect{0, 0, width, height}, size));
    ReleaseJavaObject(region);
    length = bytes ? size : 0;
    return bytes;
}

uint8_t* CWindow::PaintToPicture(bool withFrame, bool withChildren, uint32_t bitsPerPixel, uint32_t& length,
                                 uint32_t transparentColor)
{
    uint8_t* bytes = PaintOffScreen(withFrame, withChildren, true, length);
    if (bytes && bitsPerPixel == 32 && transparentColor != COLOR_PARENT &&
        GetPictureType(bytes, length) == PICTURE_BMP)
        applyTransparency(bytes, length, transparentColor);
    return bytes;
}

CInUsePic* CWindow::CaptureWindowImage(bool withFrame, bool withChildren)
{
    uint32_t length = 0;
    uint8_t* bytes = PaintOffScreen(withFrame, withChildren, false, length);
    if (!bytes)
        return nullptr;
    CInUsePic* picture = nullptr;
    CInUsePic::Make(bytes, length, PICTURE_ANY, &picture);
    vosPrivateHeap().free(bytes);
    return picture;
}

VRESULT CaptureControlImage(uint32_t objectId, bool withFrame, bool withChildren, void** picture)
{
    *picture = nullptr;
    CApplication* application = CApplication::ApplicationFromThread();
    CBaseObject* object = application ? application->FindObject(objectId) : nullptr;
    if (!object || !object->IsWindow())
        return VR_OK;
    CWindow* control = static_cast<CWindow*>(static_cast<CWindowBase*>(object));
    if (control->GetType() >= WindowType::Form)
        return VR_OK;
    *picture = control->CaptureWindowImage(withFrame, withChildren);
    return *picture ? VR_OK : VR_OUT_OF_MEMORY;
}
