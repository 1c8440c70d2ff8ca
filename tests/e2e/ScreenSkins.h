#pragma once
// A form skin for the screen tests whose every part of the frame has a colour of its own, so that a
// screen read tells which picture lies where.
#include "SkinBlocks.h"

namespace screenskins {

constexpr uint32_t kTopRgb = 0xC02020;
constexpr uint32_t kCornerRgb = 0x802060;
constexpr uint32_t kSideRgb = 0x20A040;
constexpr uint32_t kBottomRgb = 0x2040C0;
constexpr uint32_t kButtonRgb = 0xE0C020;
constexpr int kSide = 6;
constexpr int kCaption = 26;
constexpr int kBottom = 6;
constexpr int kButton = 18;

// A form skin record (with its entry type) whose every part of the frame has a colour of its own; the
// caption band's may be chosen.
inline SkinBytes FrameSkinBlock(uint32_t topRgb = kTopRgb)
{
    FormSkinFields fields;
    const SkinBytes corner = SolidBitmap(8, kCaption, kCornerRgb);
    const SkinBytes bottomCorner = SolidBitmap(8, kBottom, kBottomRgb);
    const SkinBytes side = SolidBitmap(kSide, 8, kSideRgb);
    // Record order: bottom-left, bottom-right, bottom, left, right, top-left, top-right, top.
    fields.frame = {bottomCorner, bottomCorner, SolidBitmap(8, kBottom, kBottomRgb), side, side, corner, corner,
                    SolidBitmap(8, kCaption, topRgb)};
    fields.frameColour = 0x00E0E0E0;
    // Maximise, restore, minimise and close; the MDI child's three stay absent.
    const SkinBytes button = SolidBitmap(kButton, kButton, kButtonRgb);
    for (size_t i = 3; i < fields.buttons.size(); ++i)
        fields.buttons[i] = button;
    SkinWriter w;
    WriteFormSkin(w.U32(34), fields); // entry type: a form's
    return w.bytes;
}

} // namespace screenskins
