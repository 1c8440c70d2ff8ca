#pragma once
// Skin blocks written byte by byte as the server writes them, for the skin tests, the reader's fuzz seeds
// and the benchmarks. Pictures are given as the bytes of an image file; an empty one is written as none.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using SkinBytes = std::vector<uint8_t>;

class SkinWriter {
public:
    SkinWriter& U8(uint8_t value);
    SkinWriter& U16(uint16_t value);
    SkinWriter& U32(uint32_t value);
    SkinWriter& F32(float value);
    // "$" for the empty text.
    SkinWriter& Str(const std::string& text);
    SkinWriter& Pic(const SkinBytes& picture);
    SkinWriter& Raw(const SkinBytes& bytes);

    // A window image record: absent, or present with its colour, eight borders in record order (bottom-
    // left, bottom-right, bottom, left, right, top-left, top-right, top), the tile byte and the centre.
    SkinWriter& NoImage() { return U8(0); }
    SkinWriter& Image(uint32_t colour, const std::array<SkinBytes, 8>& borders, bool tile = false,
                      const SkinBytes& centre = {});
    // A button image set: absent, or disabled, pressed, hot, normal.
    SkinWriter& NoButtons() { return U8(0); }
    SkinWriter& Buttons(const SkinBytes& disabled, const SkinBytes& pressed, const SkinBytes& hot,
                        const SkinBytes& normal);
    // The control skin's common part with an absent frame unless one was written before (frameWritten).
    SkinWriter& Common(uint8_t borderMode, uint8_t borderStyle, const std::string& skinName = "",
                       const std::string& fontName = "", bool frameWritten = false);

    SkinBytes bytes;
};

// The bytes of a 24-bit BMP file of one colour (0xRRGGBB): a picture whose every pixel a screen read can
// tell, written without an image library.
SkinBytes SolidBitmap(int width, int height, uint32_t rgb);

// The parts of a form skin record that the tests vary; the rest is written empty or 0.
struct FormSkinFields {
    std::array<SkinBytes, 8> frame;  // record order; all empty: an absent frame image
    uint32_t frameColour = 0x80000000u;
    SkinBytes centre;
    uint32_t captionColour = 0x80000000u;
    std::string captionFont = "Dialog";
    float captionSize = 9.0f;
    uint32_t captionTextLeft = 4;
    uint32_t captionTextMargin = 0;
    std::string menuFont;
    bool menuSkin = false;
    uint32_t menuBarLeftIndent = 0;
    uint32_t menuTextMargin = 0;
    bool alwaysShowMenuBar = false;
    std::string name;
    SkinBytes menuBarLeft, menuBarRight, menuBarCentre;
    std::array<SkinBytes, 8> inactive;
    // MDI minimize, MDI restore, MDI close, maximize, restore, minimize, close: the normal picture of each;
    // an empty one writes an absent set.
    std::array<SkinBytes, 7> buttons;
};

// The form skin record, without its entry type.
void WriteFormSkin(SkinWriter& writer, const FormSkinFields& fields);

// One valid control skin record (common part and extension) of the type, with pictures where the record
// has them.
void WriteControlSkin(SkinWriter& writer, uint32_t type, const SkinBytes& picture);

// The control types whose records differ, and the types the seeds cover.
const std::vector<uint32_t>& SkinSeedTypes();

// An older form skin layout whose three control picture groups are each present or not.
SkinBytes OldLayoutBlock(const SkinBytes& picture, bool buttonPictures, bool checkPictures, bool optionPictures);
