#pragma once
// The class parts of the scroll-bar and picture control definition records, named by field, written from
// offset 90 of a control record, the picture's own typed values, and whole records of both classes.
#include <cstdint>
#include <vector>

#include "peer/FormRecords.h"

constexpr uint8_t kTypeHScrollBar = ControlSpec::kHScrollBar;
constexpr uint8_t kTypePicture = ControlSpec::kPicture;
constexpr uint8_t kTypeVScrollBar = ControlSpec::kVScrollBar;

// Scroll bar (types 9 and 20): fixed size 110.
struct ScrollBarPart {
    uint32_t largeChange = 10;  // 90, also the page
    int32_t max = 100;          // 94
    int32_t min = 0;            // 98
    uint32_t smallChange = 1;   // 102
    int32_t value = 0;          // 106
};
// Picture (type 15): fixed size 103.
struct PicturePart {
    uint32_t transparentColor = 0;  // 90
    float rotation = 0;             // 94
    uint8_t clipControls = 0;       // 98
    uint8_t scrollBars = 0;         // 99
    uint8_t stretch = 0;            // 100
    uint8_t transparent = 0;        // 101
};

std::vector<FormField> ClassPartFields(const ScrollBarPart& part);
std::vector<FormField> ClassPartFields(const PicturePart& part);

// The picture's own values: a string, picture, pictureDisabled, pictureDown, a string; each absent when empty.
Bytes PictureClassValues(const Bytes& picture = {}, const Bytes& disabled = {}, const Bytes& down = {});

// Whole records of the classes from the common fields of the spec (its type and fields replaced).
Bytes ScrollBarRecord(ControlSpec spec, bool vertical, const ScrollBarPart& part);
Bytes PictureRecord(ControlSpec spec, const PicturePart& part, const Bytes& classValues = PictureClassValues());
