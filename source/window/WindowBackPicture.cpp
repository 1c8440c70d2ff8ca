// A window's back-brush picture drawn into its background: centred, fitted or stretched.
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "window/CWindow.h"

namespace {

// Chooses the place of a picture inside a given rectangle and has DrawPicture draw it there.
// PaintBackgroundPicture gets the place from centred or fitted according to the mode, and any
// other mode fills the whole rectangle. Pictures of the kind kKindTilePattern skip this choice:
// they are drawn over the whole rectangle, with no transparent colour.
constexpr int32_t kKindTilePattern = 100;
constexpr uint32_t kModeCentre = 2;
constexpr uint32_t kModeFit = 3;
constexpr uint32_t kNoTransparent = 0xFFFFFFFF;

// The picture's place centred in the rectangle: a picture larger than it keeps the rectangle.
Rect centred(const Rect& r, int32_t pw, int32_t ph)
{
    Rect out = r;
    const int32_t rw = r.right - r.left;
    const int32_t rh = r.bottom - r.top;
    // Each axis is treated alone. In a range from 0 to 100, a picture 40 wide goes to 30 to 70,
    // while one 150 wide keeps 0 to 100.
    if (pw < rw) {
        out.left = r.left + (rw - pw) / 2;
        out.right = out.left + pw;
    }
    if (ph < rh) {
        out.top = r.top + (rh - ph) / 2;
        out.bottom = out.top + ph;
    }
    return out;
}

// The largest place of the picture's proportions inside the rectangle, centred on the other axis.
Rect fitted(const Rect& r, int32_t pw, int32_t ph)
{
    Rect out = r;
    const int32_t rw = r.right - r.left;
    const int32_t rh = r.bottom - r.top;
    // Empty sizes would mean dividing by zero, so the rectangle is returned unchanged.
    if (rw <= 0 || rh <= 0 || pw <= 0 || ph <= 0)
        return out;
    const float fw = static_cast<float>(pw) / static_cast<float>(rw);
    const float fh = static_cast<float>(ph) / static_cast<float>(rh);
    // The axis the picture fills more keeps its full length. A 100 by 100 picture in 200 by 100
    // gives 0.5 and 1, so the width is computed: s is 100.5, left becomes 49 and right 149.
    if (fw > fh) {
        const float s = static_cast<float>(rw) * static_cast<float>(ph) / static_cast<float>(pw) + 0.5f;
        out.top = r.top + static_cast<int32_t>((static_cast<float>(rh) - s) / 2.0f);
        out.bottom = static_cast<int32_t>(static_cast<float>(out.top) + s);
    } else {
        const float s = static_cast<float>(rh) * static_cast<float>(pw) / static_cast<float>(ph) + 0.5f;
        out.left = r.left + static_cast<int32_t>((static_cast<float>(rw) - s) / 2.0f);
        out.right = static_cast<int32_t>(static_cast<float>(out.left) + s);
    }
    return out;
}

} // namespace

void CWindow::PaintBackgroundPicture(CCanvas* canvas, CInUsePic* picture, uint32_t mode, const Rect& rect,
                                     uint32_t transparentColor)
{
    if (!canvas || !picture)
        return;
    if (picture->IsKind(kKindTilePattern)) {
        // A pattern without an image draws nothing.
        if (picture->GetImage() != 0)
            DrawPicture(picture, canvas, rect, 0, 0, false, PICTURE_SRCCOPY, kNoTransparent, 0);
        return;
    }
    const auto pw = static_cast<int32_t>(picture->GetWidth());
    const auto ph = static_cast<int32_t>(picture->GetHeight());
    Rect place = rect;
    if (mode == kModeCentre)
        place = centred(rect, pw, ph);
    else if (mode == kModeFit)
        place = fitted(rect, pw, ph);
    DrawPicture(picture, canvas, place, 0, 0, mode != kModeCentre, PICTURE_SRCCOPY, transparentColor, 0);
}
