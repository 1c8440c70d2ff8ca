/*
 * Appends numbers, texts and pictures to one growing byte vector and composes them into whole skin
 * records. The writers hand back the same writer, so a record is one chain of calls in stream
 * order; the image, button and common parts are built from single values, the form and control
 * records from those parts. Nothing is checked or rewritten afterwards, so the order of calls is
 * the layout. Callers put the entry type in front of a form or control record themselves.
 */
#include "SkinBlocks.h"

#include <cstring>

SkinWriter& SkinWriter::U8(uint8_t value)
{
    bytes.push_back(value);
    return *this;
}

SkinWriter& SkinWriter::U16(uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

SkinWriter& SkinWriter::U32(uint32_t value)
{
    // Low byte first whatever the machine's own order: 0x00C0C0C0 goes out as C0 C0 C0 00.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
}

SkinWriter& SkinWriter::F32(float value)
{
    uint32_t word = 0;
    // Copies the bit pattern, where a cast would convert the number: 9.0f is 0x41100000 and goes
    // out as 00 00 10 41.
    std::memcpy(&word, &value, sizeof word);
    return U32(word);
}

SkinWriter& SkinWriter::Str(const std::string& text)
{
    if (text.empty())
        return U8('$');
    U8(25);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return U8(0);
}

SkinWriter& SkinWriter::Pic(const SkinBytes& picture)
{
    if (picture.empty())
        return U8('$');
    U8(11).U32(static_cast<uint32_t>(picture.size()));
    return Raw(picture);
}

SkinBytes SolidBitmap(int width, int height, uint32_t rgb)
{
    // BMP rows are padded to a multiple of four bytes: width 2 has 6 bytes of pixels in a row of
    // 8, width 4 has 12 and no padding.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    SkinWriter w;
    w.U8('B').U8('M').U32(54 + pixelBytes).U32(0).U32(54);
    w.U32(40).U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(height)).U16(1).U16(24).U32(0);
    w.U32(pixelBytes).U32(2835).U32(2835).U32(0).U32(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            w.U8(static_cast<uint8_t>(rgb)).U8(static_cast<uint8_t>(rgb >> 8)).U8(static_cast<uint8_t>(rgb >> 16));
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad)
            w.U8(0);
    }
    return w.bytes;
}

SkinWriter& SkinWriter::Raw(const SkinBytes& data)
{
    // The data must not be this writer's own bytes: a vector's range cannot be inserted into
    // itself.
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
}

SkinWriter& SkinWriter::Image(uint32_t colour, const std::array<SkinBytes, 8>& borders, bool tile,
                              const SkinBytes& centre)
{
    // Without pictures a present record still takes 15 bytes: 1 and the colour, eight absent
    // borders, the tile byte and an absent centre.
    U8(1).U32(colour);
    for (const SkinBytes& border : borders)
        Pic(border);
    return U8(tile ? 1 : 0).Pic(centre);
}

SkinWriter& SkinWriter::Buttons(const SkinBytes& disabled, const SkinBytes& pressed, const SkinBytes& hot,
                                const SkinBytes& normal)
{
    return U8(1).Pic(disabled).Pic(pressed).Pic(hot).Pic(normal);
}

SkinWriter& SkinWriter::Common(uint8_t borderMode, uint8_t borderStyle, const std::string& skinName,
                               const std::string& fontName, bool frameWritten)
{
    // A caller that wrote its own frame passes true; a second frame byte here would shift the
    // fields after it.
    if (!frameWritten)
        NoImage();
    U8(borderMode).U8(borderStyle).U32(0x000000FF).U32(0x80000000u).U32(0x80000000u).Str(fontName);
    // The size and the four bytes after it belong to a named font; without a name the skin name
    // comes next.
    if (!fontName.empty())
        F32(10.0f).U8(1).U8(0).U8(0).U8(0);
    return Str(skinName).NoImage();
}

void WriteFormSkin(SkinWriter& w, const FormSkinFields& f)
{
    bool anyFrame = !f.centre.empty() || f.frameColour != 0x80000000u;
    for (const SkinBytes& border : f.frame)
        anyFrame = anyFrame || !border.empty();
    if (anyFrame)
        w.Image(f.frameColour, f.frame, false, f.centre);
    else
        w.NoImage();
    // The caption size, like the menu font's size below, is written even for an empty font name,
    // unlike in Common.
    w.U32(f.captionColour).U8(1).U8(0).Str(f.captionFont).F32(f.captionSize);
    w.U32(0x80000000u).U32(f.captionTextLeft).U32(f.captionTextMargin).U8(1);
    for (int i = 0; i < 5; ++i)
        w.U32(0x80000000u);
    w.U8(0).U8(0).Str(f.menuFont).F32(9.0f);
    w.U8(f.menuSkin ? 1 : 0);
    if (f.menuSkin) {
        w.Image(0x00C0C0C0, {}, false, {}).U32(0x00800000).U8(1).U32(0).U32(0x808080).U32(0xFFFFFF);
        for (int i = 0; i < 6; ++i)
            w.U16(static_cast<uint16_t>(i));
        w.U8(0).U8(0).Str("Dialog").F32(8.0f).Pic({}).Pic({}).Pic({});
    }
    w.U32(f.menuBarLeftIndent).U32(f.menuTextMargin).U8(f.alwaysShowMenuBar ? 1 : 0).U32(0).Str(f.name);
    w.Pic(f.menuBarLeft).Pic(f.menuBarRight).Pic(f.menuBarCentre);
    for (const SkinBytes& picture : f.inactive)
        w.Pic(picture);
    for (const SkinBytes& normal : f.buttons) {
        if (normal.empty())
            w.NoButtons();
        else
            w.Buttons({}, {}, {}, normal);
    }
    w.NoImage();
}

namespace {

void Button(SkinWriter& w, const SkinBytes& picture)
{
    w.Common(0, 4).U8(0);
    for (int i = 0; i < 7; ++i) {
        if (i == 6)
            w.Image(0x80000000u, {}, false, picture);
        else
            w.NoImage();
    }
}

} // namespace

void WriteControlSkin(SkinWriter& w, uint32_t type, const SkinBytes& p)
{
    switch (type) {
    case 2:
        w.Common(0, 1);
        for (int i = 0; i < 4; ++i)
            w.Buttons({}, p, {}, p);
        return;
    case 3:
        Button(w, p);
        return;
    case 4:
    case 14:
        w.Common(0, 0).Buttons({}, {}, {}, p).Buttons({}, {}, p, p);
        return;
    case 5:
        // Two nested skins follow the combo box's own fields, each after a 1 and without a type:
        // first a list with five pictures, then an edit field that is a common part alone.
        w.Common(0, 2).U32(2).Buttons({}, {}, {}, p).Pic(p).U8(1);
        w.Common(0, 1).Pic({}).Pic(p).Pic({}).Pic({}).Pic({});
        w.U8(1).Common(0, 0);
        return;
    case 6:
        w.Common(0, 1).U32(0xFF).U32(0xFF00).U16(20).U8(1);
        Button(w, p);
        return;
    case 8:
        w.Common(1, 3).U16(9).U16(0).U16(0).U8(1).Common(0, 1);
        return;
    case 9:
    case 20:
        w.Common(0, 1).Buttons({}, {}, {}, p).Buttons({}, {}, {}, p);
        w.Image(0x80000000u, {p, p, p, p, p, p, p, p}).NoImage().NoImage().Image(0x00FF00, {}, false, p);
        w.Pic(p);
        return;
    case 11:
        w.Common(0, 1).Pic(p).Pic(p).Pic({}).Pic({}).Pic({});
        return;
    case 16:
    case 23:
        w.Common(0, 0).U8(1);
        Button(w, p);
        return;
    case 18:
        w.Common(0, 0).U32(0xFF).U32(0xFF00);
        return;
    case 22:
        w.Common(0, 2).Image(0x0000FF, {}, false, p);
        return;
    case 26:
    case 27:
        w.Common(0, 4).Image(0, {}, false, p).NoImage().Image(0, {p, p, p, p, p, p, p, p}).NoImage();
        return;
    default:
        // The frame is written here because its centre is to be tiled, hence the true for
        // frameWritten below. With a name, these skins are not found as the default of their type.
        w.Image(0x00FFFFFF, {p, p, p, p, p, p, p, p}, true, p);
        w.Common(2, 4, "named", "Dialog", true);
        return;
    }
}

const std::vector<uint32_t>& SkinSeedTypes()
{
    static const std::vector<uint32_t> types{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 14, 16, 18, 20, 22, 23, 26, 27};
    return types;
}

SkinBytes OldLayoutBlock(const SkinBytes& p, bool buttonPictures, bool checkPictures, bool optionPictures)
{
    SkinWriter w;
    // The fourth and fifth words, at byte offsets 12 and 16, are the caption colours, which a test
    // overwrites in place; a field added before them would move them.
    w.U32(0x00C0C0C0).U32(4).U32(0).U32(0).U32(0).U8(1).U32(0).U8(0).U32(0).U32(0).F32(9.0f).U8(1).U8(0);
    w.Str("Dialog").F32(9.0f).U8(0).U8(0).Str("");
    for (int i = 0; i < 8; ++i)
        w.Pic(p);
    w.Pic({}).Pic({}).Pic({});
    for (int i = 0; i < 7; ++i)
        w.Pic(p);
    for (int i = 0; i < 8; ++i)
        w.Pic(buttonPictures && i != 4 ? p : SkinBytes{});
    w.Pic(checkPictures ? p : SkinBytes{}).Pic(checkPictures ? p : SkinBytes{});
    w.Pic(optionPictures ? p : SkinBytes{}).Pic({});
    return w.bytes;
}
