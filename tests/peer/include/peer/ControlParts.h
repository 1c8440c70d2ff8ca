#pragma once
// The class parts of the label, progress bar, check box, button and text box definition records, named by
// field, written from offset 90 of a control record; and the button's own typed values after the common ones.
#include <cstdint>
#include <vector>

#include "peer/FormRecords.h"

// Label and progress bar: fixed size 94.
struct LabelPart {
    uint8_t alignment = 0;  // 90
    uint8_t autoSize = 0;   // 91
    uint8_t transparent = 0;  // 92
    uint8_t wordWrap = 0;   // 93
};
// Check box: fixed size 94.
struct CheckBoxPart {
    uint8_t alignment = 0;  // 90
    uint8_t readOnly = 0;   // 91
    uint8_t transparent = 0;  // 92
    uint8_t value = 0;      // 93
};
// Button: fixed size 96.
struct ButtonPart {
    uint8_t autoSize = 1;      // 90
    uint8_t butonPicture = 0;  // 91
    uint8_t cancel = 0;        // 92
    uint8_t isDefault = 0;     // 93
    uint8_t style = 0;         // 94
    uint8_t value = 0;         // 95
};

// Text box: fixed size 107.
struct TextBoxPart {
    int32_t maxLength = 0;      // 90, 0 or less: no limit
    int16_t decimals = 0;       // 94
    uint8_t alignment = 0;      // 96
    uint8_t autoTab = 0;        // 97
    uint8_t caseMode = 0;       // 98
    uint8_t dataType = 0;       // 99
    uint8_t integralHeight = 1; // 100
    uint8_t password = 0;       // 101
    uint8_t readOnly = 0;       // 102
    uint8_t scrollBars = 0;     // 103
    uint8_t scrollHorizontal = 0; // 104
    uint8_t scrollVertical = 0; // 105
    uint8_t selectionStyle = 0; // 106
};

std::vector<FormField> ClassPartFields(const LabelPart& part);
std::vector<FormField> ClassPartFields(const CheckBoxPart& part);
std::vector<FormField> ClassPartFields(const ButtonPart& part);
std::vector<FormField> ClassPartFields(const TextBoxPart& part);

// The button's picture, pictureDisabled and pictureDown values in that order, each absent when empty.
Bytes ButtonPictureValues(const Bytes& picture = {}, const Bytes& disabled = {}, const Bytes& down = {});
