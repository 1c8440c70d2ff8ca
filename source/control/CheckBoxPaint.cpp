// The check box's painting: the glyph at its side, the caption beside it, the focus rectangle round the
// caption.
#include "control/CCheckBox.h"

#include "ControlText.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"

namespace {

constexpr int32_t kGlyphSize = 13;
constexpr int32_t kCaptionGap = 3;
constexpr int32_t kUnlimited = 32767;
constexpr int32_t kPrintMode = 2;
constexpr uint32_t kGlyphButton = 4;
constexpr uint32_t kGlyphTicked = 0x400;
constexpr uint32_t kGlyphPushed = 0x200;
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtNoClip = 0x100;
constexpr uint32_t kBlack = 0;

} // namespace

void CCheckBox::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip;
    // A skin's picture for the value and the state is the glyph, at its own size.
    CInUsePic* image = nullptr;
    CSkinControl* skin = GetSkin();
    if (mode != kPrintMode && skin && (skin->GetType() == kSkinCheckBoxType || skin->GetType() == kSkinOptionType))
        image = static_cast<const CSkinCheckBox*>(skin)->SelectImage(m_value, IsEnabledUpToForm(), m_hot,
                                                                     m_buttonPressed);
    const int32_t glyphWidth = image ? SkinPictureWidth(image) : kGlyphSize;
    const int32_t glyphHeight = image ? SkinPictureHeight(image) : kGlyphSize;
    const char* caption = GetCaption();
    int32_t captionWidth = kUnlimited;
    int32_t captionHeight = window.bottom - window.top;
    MeasureControlText(this, caption ? caption : "", kDtSingleLine, captionWidth, captionHeight);
    captionWidth += 2;

    const int32_t clientHeight = window.bottom - window.top;
    Rect box = m_alignment == 1 ? Rect{window.right - glyphWidth, window.top, window.right, window.bottom}
                                : Rect{window.left, window.top, window.left + glyphWidth + 1, window.bottom};
    if (clientHeight > glyphHeight) {
        box.top = window.top + (clientHeight - glyphHeight) / 2;
        box.bottom = box.top + glyphHeight + 1;
    }
    Rect glyph{box.left, box.top, box.left + glyphWidth, box.top + glyphHeight};
    if (clientHeight < glyphHeight) {
        glyph.top = window.top + (clientHeight - glyphHeight) / 2;
        glyph.bottom = glyph.top + glyphHeight;
    }
    if (image) {
        DrawPicture(image, canvas, glyph, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFFFF, 0);
    } else if (mode == kPrintMode) {
        canvas->DrawSolidBorder(glyph, kBlack);
        if (m_value) {
            canvas->MoveTo(glyph.left, glyph.top);
            canvas->LineTo(glyph.right, glyph.bottom);
            canvas->MoveTo(glyph.right - 1, glyph.top);
            canvas->LineTo(glyph.left - 1, glyph.bottom);
        }
    } else {
        canvas->DrawControlGlyph(
            glyph, kGlyphButton, (m_value ? kGlyphTicked : 0) | (m_buttonPressed ? kGlyphPushed : 0));
    }

    if (!caption || !*caption)
        return;
    canvas->SetTextColor(GetForeColorRGB());
    Rect text = window;
    uint32_t flags = kDtSingleLine;
    if (m_alignment == 1) {
        text.right = box.left - kCaptionGap;
        text.left = text.right - captionWidth < window.left ? window.left : text.right - captionWidth;
    } else {
        text.left = window.left + (box.right - box.left) + kCaptionGap;
        const int32_t limit = window.right;
        text.right = mode == kPrintMode || text.left + captionWidth > limit ? limit : text.left + captionWidth;
        if (captionWidth < window.right - text.left && captionHeight < clientHeight)
            flags |= kDtNoClip;
    }
    if (clientHeight > captionHeight) {
        text.top = window.top + (clientHeight - captionHeight) / 2;
        text.bottom = text.top + captionHeight;
    }
    canvas->SelectFont(GetFont());
    Rect drawn = text;
    canvas->DrawText(caption, -1, drawn, flags);

    if (!m_hasFocus)
        return;
    Rect focus = text;
    if (focus.left - 1 >= window.left)
        --focus.left;
    if (focus.top - 1 >= window.top)
        --focus.top;
    if (focus.bottom + 1 <= window.bottom)
        ++focus.bottom;
    canvas->DrawFocusRect(focus);
}
