// The Java images behind pictures: loading bytes into the calling thread's application, giving an image
// back, reading a pixel and capturing the screen into a picture.
#include "inusepic/CInUsePic.h"

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "general/Rect.h"
#include "vomos/VornString.h"
#include "vomos/XHeap.h"

namespace {

Java::PGApplication* javaApplication()
{
    // The application is looked up by calling thread, so on a thread without one, loading gives 0
    // and drawKit gives null.
    CApplication* application = CApplication::ApplicationFromThread();
    return application ? application->GetJavaApplication() : nullptr;
}

Java::PGDraw* drawKit()
{
    Java::PGApplication* application = javaApplication();
    return application ? application->getDrawKit() : nullptr;
}

} // namespace

int32_t LoadJavaImage(const uint8_t* bytes, uint32_t length, int32_t kind, uint32_t transparentColor,
                      int32_t loaderFlag)
{
    Java::PGApplication* application = javaApplication();
    // The Java side takes a signed 32-bit size, so a greater length is refused before the cast
    // could turn it negative.
    if (!application || !bytes || length == 0 || length > 0x7FFFFFFF)
        return 0;
    const int32_t size = static_cast<int32_t>(length);
    int32_t image = 0;
    // A transparent colour wins over the kind: a tile requested with one is loaded as an ordinary
    // image, not as a brush.
    if (transparentColor != PICTURE_NO_COLOR)
        image = application->loadImageWithTransparentColor(bytes, size, 0, static_cast<int32_t>(transparentColor),
                                                           loaderFlag != 0);
    else if (kind == PICTURE_TILE)
        image = application->loadBrush(bytes, size);
    else
        image = application->loadImage(bytes, size);
    return image > 0 ? image : 0;
}

void ReleasePictureImage(int32_t kind, uint64_t image)
{
    if (image == 0)
        return;
    // The kind has to match how the image was made, because for 97 the number is the address of a
    // VornString and otherwise a Java id.
    if (kind == PICTURE_SVG) {
        delete reinterpret_cast<VornString*>(static_cast<uintptr_t>(image));
        return;
    }
    CRunTimeState* runtime = AppRunTime();
    Java::PGRuntime* java = runtime ? runtime->GetPGRuntime() : nullptr;
    // Falls back to a Java runtime that already exists when the program's own has none to offer.
    // With neither, the image is not cleared.
    if (!java)
        java = Java::PGRuntime::existing();
    if (java)
        java->clearImage(static_cast<int32_t>(image));
}

int32_t CInUsePic::GetPixelColorAt(int32_t x, int32_t y, int32_t shownWidth, int32_t shownHeight) const
{
    const int32_t width = static_cast<int32_t>(m_width);
    const int32_t height = static_cast<int32_t>(m_height);
    // Maps the window position to a picture pixel: with a picture 100 wide shown at 200, x = 150
    // becomes 100 * 150 / 200 = 75. The product is 64-bit so that it cannot overflow. A shown side
    // below 1 means no scaling.
    if (shownWidth >= 1 && shownWidth != width)
        x = static_cast<int32_t>(static_cast<int64_t>(width) * x / shownWidth);
    if (shownHeight >= 1 && shownHeight != height)
        y = static_cast<int32_t>(static_cast<int64_t>(height) * y / shownHeight);
    const int32_t image = GetImage();
    // The range is checked after scaling, against the picture's real size: in that example x = 200
    // becomes 100, which is outside.
    if (x < 0 || y < 0 || x >= width || y >= height || image == 0)
        return -1;
    Java::PGDraw* kit = drawKit();
    return kit ? kit->mgetPixelColor(image, x, y) : -1;
}

CInUsePic* CaptureRegionAsPicture(const Rect& region)
{
    Java::PGDraw* kit = drawKit();
    if (!kit)
        return nullptr;
    uint32_t length = 0;
    uint8_t* bytes = static_cast<uint8_t*>(kit->mcreateByteBufferFromRegion(region, length));
    if (!bytes)
        return nullptr;
    CInUsePic* picture = nullptr;
    // The result is not looked at, because a failed Make leaves the picture null and that is what
    // the caller gets. The captured bytes are freed either way.
    CInUsePic::Make(bytes, length, PICTURE_ANY, &picture);
    vosPrivateHeap().free(bytes);
    return picture;
}
