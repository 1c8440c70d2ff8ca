// The button: its face from the painter, the picture for the state (or a stock picture) and the caption
// centred together on it, and the focus mark.
#include "control/CButton.h"

#include "ControlText.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "painter/ControlPainterChoice.h"

namespace {

constexpr int32_t kPrintMode = 2;
constexpr int32_t kCaptionGap = 3;
constexpr uint32_t kDtNoClip = 0x100;
constexpr uint32_t kSrcCopy = 0xCC0020;
constexpr uint32_t kNoTransparentColor = 0xFFFFFFFF;
constexpr int32_t kScaledKind = 4;
constexpr int32_t kIconKind = 3;
// The icon resources of the stock pictures 1 to 10.
constexpr uint32_t kStockIcons[] = {10, 11, 12, 69, 70, 71, 72, 13, 15, 14};

int32_t widthOf(const Rect& r)
{
    return r.right - r.left;
}

int32_t heightOf(const Rect& r)
{
    return r.bottom - r.top;
}

} // namespace

// The rectangle r narrows step by step: the whole window for the painter's face, then the face's
// content, then what the picture leaves, and at last the caption itself. Each step reads what the
// one before left in r, so the order of the blocks matters.
void CButton::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    const bool printing = mode == kPrintMode;
    const bool down = IsShownDown() || m_holdingDownLook;
    CInUsePic* picture = m_picture;
    bool stateful = false;
    // The disabled picture goes before the down picture. Either one sets stateful, which keeps a
    // stock picture from replacing it further down.
    if (m_pictureDisabled && !IsEnabledUpToForm()) {
        picture = m_pictureDisabled;
        stateful = true;
    } else if (m_pictureDown && down) {
        picture = m_pictureDown;
        stateful = true;
    }
    // Autosize 2 lets the picture stand for the whole button, without face, caption or focus mark.
    // Stock pictures are not loaded yet at this point, so a button that has nothing but a stock
    // picture goes on to the normal face.
    if (m_autoSize == 2 && picture) {
        EraseBackground(canvas, window, clip, true);
        DrawPicture(picture, canvas, window, 0, 0, true, kSrcCopy, kNoTransparentColor, 0);
        return;
    }

    Rect r = window;
    const char* caption = GetCaption();
    const bool hasCaption = caption && *caption;
    // The window's size goes in, its width as the wrapping limit, and the measured size comes out.
    // Without a caption both keep the window's size and are not used again.
    int32_t captionWidth = widthOf(r);
    int32_t captionHeight = heightOf(r);
    if (hasCaption)
        MeasureControlText(this, caption, 0, captionWidth, captionHeight);

    const CControlPainterChoice painter(GetSkin(), printing);
    const ButtonFace look{.down = down,
                          .value = m_value,
                          .enabled = IsEnabledUpToForm(),
                          .hot = m_hot,
                          .focused = m_hasFocus,
                          .framed = !printing && (m_hasFocus || (m_default && m_shownAsDefault))};
    const ButtonFacePaint face = painter->PaintButtonFace(canvas, r, look);
    if (face.fillInside)
        EraseBackground(canvas, r, r, true);
    r = face.content;

    // The property counts from 1 and the table from 0, so 4 loads icon 69. A stock picture also
    // replaces m_picture.
    if (!stateful && m_butonPicture >= 1 && m_butonPicture <= 10)
        picture = LoadIconResource(kStockIcons[m_butonPicture - 1], kIconKind);

    Rect focus = r;
    Rect area = r;
    if (hasCaption)
        area.right = r.right - captionWidth - kCaptionGap;
    bool pictured = false;
    if (picture && widthOf(area) > 0 && heightOf(area) > 0) {
        // A picture that gives no size takes the area's, which also keeps the divisions below from
        // dividing by 0.
        int32_t width = picture->GetWidth() ? static_cast<int32_t>(picture->GetWidth()) : widthOf(area);
        int32_t height = picture->GetHeight() ? static_cast<int32_t>(picture->GetHeight()) : heightOf(area);
        if (m_autoSize == 1 || picture->GetKind() == kScaledKind) {
            // The limiting side fills the area; the other keeps the proportions.
            if (static_cast<int64_t>(width) * heightOf(area) > static_cast<int64_t>(height) * widthOf(area)) {
                // A 200 by 100 picture in a 50 by 50 area compares 10000 with 5000, so the width
                // limits: the height becomes 100 * 50 / 200 = 25.
                height = static_cast<int32_t>(static_cast<int64_t>(height) * widthOf(area) / width);
                width = widthOf(area);
            } else {
                width = static_cast<int32_t>(static_cast<int64_t>(width) * heightOf(area) / height);
                height = heightOf(area);
            }
        } else {
            width = width < widthOf(area) ? width : widthOf(area);
            height = height < heightOf(area) ? height : heightOf(area);
        }
        // Picture, gap and caption are centred as one block. Content 100 wide, a picture of 20 and
        // a caption of 40 leave 100 - 20 - 43 = 37, so the picture starts 18 from the left.
        int32_t free = widthOf(r) - width;
        if (hasCaption)
            free -= captionWidth + kCaptionGap;
        const int32_t left = r.left + (free / 2 > 0 ? free / 2 : 0);
        const int32_t top = area.top + (heightOf(area) - height) / 2;
        const Rect shown{left, top, left + width, top + height};
        r.left = shown.right + kCaptionGap;
        if (!hasCaption)
            focus = shown;
        DrawPicture(picture, canvas, shown, 0, 0, m_autoSize == 1, kSrcCopy, kNoTransparentColor, 0);
        pictured = true;
    }

    if (hasCaption) {
        // Clipping is left out when the caption fits the remaining rectangle both ways.
        const uint32_t flags = captionWidth <= widthOf(r) && captionHeight <= heightOf(r) ? kDtNoClip : 0;
        if (!pictured && captionWidth < widthOf(r))
            r.left += (widthOf(r) - captionWidth) / 2;
        if (captionHeight < heightOf(r)) {
            r.top += (heightOf(r) - captionHeight) / 2;
            r.bottom = r.top + captionHeight;
        }
        painter->PaintItemText(canvas, r, ItemText{caption, GetFont(), GetForeColorRGB(), flags});
        // With a caption the focus mark goes round the text alone and leaves the picture out.
        r.right = r.left + captionWidth;
        focus = r;
    }

    if (!m_hasFocus || !face.focusMark)
        return;
    if (focus.left - 1 >= window.left)
        --focus.left;
    if (focus.top - 1 >= window.top)
        --focus.top;
    // Right and bottom grow by 2 where the window has room, else by 1 or not at all: with the
    // window ending at 100, edges at 98 and 99 both become 100.
    focus.right += focus.right + 2 <= window.right ? 2 : (focus.right + 1 <= window.right ? 1 : 0);
    focus.bottom += focus.bottom + 2 <= window.bottom ? 2 : (focus.bottom + 1 <= window.bottom ? 1 : 0);
    painter->PaintFocusMark(canvas, focus);
}
