// The form's method 210: the form, painted with its frame and its children into a picture, goes onto a
// print job's surface at the job's offsets.
#include "FormFrame.h"
#include "PrintingCanvas/CPrintingCanvas.h"
#include "applic/RequestValues.h"
#include "form/CForm.h"
#include "general/PictureInfo.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "vomos/XHeap.h"
#include "vrnprnt/PrintJob.h"

namespace {

constexpr uint32_t kJobElement = 1;
constexpr uint32_t kShiftElement = 3;
constexpr uint32_t kDepth = 24;

// The picture onto the canvas into its rectangle: a recording surface takes a picture, any other the
// image bytes.
void PlaceImage(CPrintingCanvas& canvas, const uint8_t* bytes, uint32_t length, const Rect& r)
{
    if (!canvas.IsRecordingSurface()) {
        canvas.AddImageBytes(bytes, length, r, false);
        return;
    }
    CInUsePic* picture = nullptr;
    // Kept in the cache, so that the surface can read the bytes back for its index.
    if (CreatePictureFromValue(&picture, bytes, length, PICTURE_ANY, true, 0, 0) == VR_OK && picture)
        DrawPicture(picture, &canvas, r, 0, 0, false, PICTURE_SRCCOPY, PICTURE_NO_COLOR, 1);
    ReleasePictureRef(&picture);
}

} // namespace

uint32_t CForm::PrintOnSurface(DskParam* in)
{
    int32_t job = 0;
    int32_t shift = 0;
    if (CommandInteger(in, kJobElement, &job) != VR_OK || CommandInteger(in, kShiftElement, &shift) != VR_OK)
        return VR_WRONG_PARAM_TYPE;
    CSurface* surface = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    CRectRgn* regions = nullptr;
    // An unknown job has no surface to make a printing canvas on.
    if (!GetSurfaceAndOffsets(static_cast<uint32_t>(job), &surface, &x, &y, &regions) || !surface)
        return VR_OUT_OF_MEMORY;
    // Paper has no window manager: a frame the toolkit draws is drawn here by the plain skin.
    CSkinForm* const ownFrame = m_frameSkin;
    if (!m_frameSkin) {
        m_frameSkin = SharedDefaultFrameSkin();
        if (!m_frameSkin)
            return VR_OUT_OF_MEMORY;
    }
    uint32_t length = 0;
    uint8_t* bytes = PaintToPicture(true, true, kDepth, length, PICTURE_NO_COLOR);
    m_frameSkin = ownFrame;
    if (!bytes)
        return VR_OK;
    CPrintingCanvas* canvas = new CPrintingCanvas(surface, static_cast<uint32_t>(job));
    if (!canvas) {
        vosPrivateHeap().free(bytes);
        return VR_OUT_OF_MEMORY;
    }
    PictureSize size{0, 0};
    GetPictureSize(bytes, length, &size);
    const int32_t top = y + shift;
    PlaceImage(*canvas, bytes, length,
               Rect{x, top, x + static_cast<int32_t>(size.width), top + static_cast<int32_t>(size.height)});
    canvas->Reset();
    delete canvas;
    vosPrivateHeap().free(bytes);
    return VR_OK;
}
