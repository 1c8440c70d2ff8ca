// The group box's frame: two pens of lines round the box, broken at the top for the caption, and the
// skin's caption box placed by its alignment.
#include "painter/GroupCaption.h"
#include "painter/GroupFrameLines.h"

#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"

namespace {

constexpr uint32_t kShadowColor = 0x80000010;
constexpr uint32_t kHighlightColor = 0x80000014;
constexpr CanvasPen kDefaultPen{0, 1, 0, 0};
constexpr int32_t kCaptionGap = 6;
constexpr int32_t kCaptionEnd = 10;

int32_t largest(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

} // namespace

Rect PlaceGroupCaption(const Rect& r, int32_t width, int32_t height, int32_t offsetX, int32_t offsetY,
                       uint16_t alignment)
{
    // The room left beside the caption, held at 0 when the caption is larger than the box.
    const int32_t freeX = largest(r.right - (r.left + width), 0);
    const int32_t freeY = largest(r.bottom - (r.top + height), 0);
    int32_t x = offsetX;
    // Alignment packs two choices: 0 to 2 is left, 3 to 5 right, 6 and up centred, while the
    // remainder by 3 gives top, middle or bottom. So 5 is bottom right and 7 is the centre of the
    // box.
    if (alignment >= 3 && alignment <= 5)
        x = freeX + offsetX;
    else if (alignment >= 6)
        x = freeX / 2 + offsetX;
    // An offset that leaves the free room is dropped for an end position. With 60 free, centred
    // and offset 40, x is 70 and becomes 60; only left alignments fall back to 0.
    if (x < 0 || x > freeX)
        x = alignment <= 2 ? 0 : freeX;
    int32_t y = offsetY;
    if (alignment % 3 == 1)
        y = freeY / 2 + offsetY;
    else if (alignment % 3 == 2)
        y = freeY + offsetY;
    return Rect{r.left + x, r.top + y, r.left + x + width, r.top + y + height};
}

void PaintGroupFrameLines(CCanvas* canvas, const Rect& r, const GroupFrame& frame, uint32_t penStyle)
{
    if (frame.borderStyle == 0)
        return;
    const int32_t left = r.left;
    const int32_t right = r.right;
    const int32_t bottom = r.bottom;
    const bool captioned = frame.captionWidth > 0;
    // With a caption the top line drops by a third of the font height, rounded up: 5 pixels for a
    // height of 13.
    const int32_t y = captioned ? r.top + (frame.fontHeight + 2) / 3 : r.top;
    const int32_t captionEnd = left + frame.captionWidth + kCaptionEnd;
    const bool etched = frame.borderStyle >= 2;
    const CanvasPen first{0, 1, penStyle, ResolveColor(etched ? kShadowColor : frame.singleColor)};
    const CanvasPen* saved = canvas->GetPen();
    canvas->SetLineAttributes(&first);
    // Starts right of the top-left corner and runs down, along the bottom, up and back to the
    // caption's end. With left 0 and a caption 50 wide, the top stays open from 6 to 60.
    canvas->MoveTo(left + kCaptionGap, y);
    canvas->LineTo(left, y);
    canvas->LineTo(left, bottom - 2);
    canvas->LineTo(right - 2, bottom - 2);
    canvas->LineTo(right - 2, y);
    if (!captioned)
        canvas->LineTo(left + kCaptionGap, y);
    else if (captionEnd < right - 2)
        canvas->LineTo(captionEnd, y);
    if (etched) {
        const CanvasPen second{0, 1, penStyle, ResolveColor(kHighlightColor)};
        canvas->SetLineAttributes(&second);
        // The highlight runs one pixel right of and below each shadow line, which puts it inside
        // the box at the top and left and outside at the bottom and right. The two together look
        // etched.
        canvas->MoveTo(left + kCaptionGap, y + 1);
        canvas->LineTo(left + 1, y + 1);
        canvas->LineTo(left + 1, bottom - 2);
        canvas->MoveTo(left, bottom - 1);
        canvas->LineTo(right - 1, bottom - 1);
        canvas->LineTo(right - 1, y - 1);
        // The right part of the top highlight starts one pixel further in than the shadow's, clear
        // of the shadow line on the right side.
        canvas->MoveTo(right - 3, y + 1);
        if (!captioned)
            canvas->LineTo(left + kCaptionGap, y + 1);
        else if (captionEnd < right - 3)
            canvas->LineTo(captionEnd, y + 1);
    }
    canvas->SetLineAttributes(saved ? saved : &kDefaultPen);
    if (!saved)
        canvas->ReleasePen();
}
