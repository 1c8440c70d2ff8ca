#pragma once
// The form definition record that the server sends to create a form: the fixed header, the typed values,
// the menu section and the control section, little-endian and packed. The reader checks the whole record
// before anything is built from it: every field, value and control record lies inside the record's
// length, and a control's parent record comes before it.
#include <cstdint>

#include "general/ResultCodes.h"

// Offsets of the fixed header.
constexpr uint32_t FORM_DEF_VALUES_END = 0;
constexpr uint32_t FORM_DEF_LOAD_LEVEL = 4;
constexpr uint32_t FORM_DEF_EVENT_MASK_LOW = 8;
constexpr uint32_t FORM_DEF_EVENT_MASK_HIGH = 12;
constexpr uint32_t FORM_DEF_FLAGS = 18;
constexpr uint32_t FORM_DEF_MDI_FRAME_ID = 20;
constexpr uint32_t FORM_DEF_OBJECT_ID = 24;
constexpr uint32_t FORM_DEF_OBJECT_KEY = 28;
constexpr uint32_t FORM_DEF_TIMESTAMP = 34;
constexpr uint32_t FORM_DEF_BACK_COLOR = 42;
constexpr uint32_t FORM_DEF_FONT_METRICS = 46;
constexpr uint32_t FORM_DEF_ENABLED_THRESHOLD = 50;
constexpr uint32_t FORM_DEF_MENU_SIZE = 54;
constexpr uint32_t FORM_DEF_CONTROL_SIZE = 58;
constexpr uint32_t FORM_DEF_ALLOW_DOCKING = 62;
constexpr uint32_t FORM_DEF_CLIENT_HEIGHT = 66;
constexpr uint32_t FORM_DEF_CLIENT_WIDTH = 68;
constexpr uint32_t FORM_DEF_WINDOW_HEIGHT = 70;
constexpr uint32_t FORM_DEF_LEFT = 72;
constexpr uint32_t FORM_DEF_MINIMUM_HEIGHT = 74;
constexpr uint32_t FORM_DEF_MINIMUM_WIDTH = 76;
constexpr uint32_t FORM_DEF_TOP = 78;
constexpr uint32_t FORM_DEF_WINDOW_WIDTH = 80;
constexpr uint32_t FORM_DEF_BACK_BRUSH_STYLE = 82;
constexpr uint32_t FORM_DEF_BORDER_STYLE = 83;
constexpr uint32_t FORM_DEF_MOUSE_POINTER = 84;
constexpr uint32_t FORM_DEF_SCROLL_BARS = 85;
constexpr uint32_t FORM_DEF_WINDOW_STATE = 86;
constexpr uint32_t FORM_DEF_IGNORE_SKIN = 87;
constexpr uint32_t FORM_DEF_HEADER_SIZE = 88;
// The length field of a cache reference record, which names a cached definition instead of being one.
constexpr uint32_t FORM_DEF_CACHE_REFERENCE = 42;

// Flags at 18.
constexpr uint16_t FORM_FLAG_CLIP_CONTROLS = 0x0001;
constexpr uint16_t FORM_FLAG_CONTROL_BOX = 0x0002;
constexpr uint16_t FORM_FLAG_ENABLED = 0x0004;
constexpr uint16_t FORM_FLAG_MAX_BOX = 0x0010;
constexpr uint16_t FORM_FLAG_MDI_CHILD = 0x0020;
constexpr uint16_t FORM_FLAG_MIN_BOX = 0x0040;
constexpr uint16_t FORM_FLAG_SCALE = 0x0080;
constexpr uint16_t FORM_FLAG_PLAIN = 0x0200;

// Tags of the typed values.
constexpr uint8_t FORM_VALUE_ABSENT = 0x24;
constexpr uint8_t FORM_VALUE_STRING = 25;
constexpr uint8_t FORM_VALUE_BINARY = 11;

// Offsets of a control definition record that the form's loader uses.
constexpr uint32_t CONTROL_DEF_LENGTH = 0;
constexpr uint32_t CONTROL_DEF_PARENT_INDEX = 36;
constexpr uint32_t CONTROL_DEF_OBJECT_ID = 56;
constexpr uint32_t CONTROL_DEF_FLAGS = 72;
constexpr uint32_t CONTROL_DEF_TYPE = 89;
// The common part of every control record ends at 90: a shorter record is refused.
constexpr uint32_t CONTROL_DEF_MINIMUM = 90;
constexpr uint16_t CONTROL_FLAG_PARENT_BY_INDEX = 0x1000;

// A binary value of the record: present with its bytes inside the record, or absent.
struct FormDefinitionBinary {
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    bool present = false;
};

struct FormDefinition {
    uint32_t valuesEnd = 0;
    uint32_t loadLevel = 0;
    uint64_t eventMask = 0;
    uint16_t flags = 0;
    uint32_t mdiFrameId = 0;
    uint32_t objectId = 0;
    uint8_t objectKey[6] = {};
    uint32_t timestamp[2] = {};
    uint32_t backColor = 0;
    uint32_t fontMetrics = 0;
    uint32_t enabledThreshold = 0;
    uint32_t menuSize = 0;
    uint32_t controlSize = 0;
    uint16_t allowDocking = 0;
    int16_t clientHeight = 0;
    int16_t clientWidth = 0;
    int16_t windowHeight = 0;
    int16_t left = 0;
    uint16_t minimumHeight = 0;
    uint16_t minimumWidth = 0;
    int16_t top = 0;
    int16_t windowWidth = 0;
    uint8_t backBrushStyle = 0;
    uint8_t borderStyle = 0;
    uint8_t mousePointer = 0;
    uint8_t scrollBars = 0;
    uint8_t windowState = 0;
    uint8_t ignoreSkin = 0;
    // Texts point into the record, each nul-terminated inside it; none when absent.
    const char* caption = nullptr;
    const char* name = nullptr;
    const char* skinCategoryName = nullptr;
    FormDefinitionBinary mouseCursor;
    FormDefinitionBinary icon;
    FormDefinitionBinary backBrush;
    // The sections: the menu section starts at valuesEnd, the control section right after it.
    uint32_t menuOffset = 0;
    uint32_t controlOffset = 0;
    uint32_t controlCount = 0;
};

// One control record of a checked control section.
struct ControlDefinitionRef {
    uint32_t offset = 0;   // from the start of the form record
    uint32_t length = 0;
    uint32_t type = 0;
    uint16_t flags = 0;
    int32_t parentIndex = -1;  // the record of the parent control, -1 for the form
};

// A cursor over typed values, [cursor, end), as the form and control definition records carry them.
struct FormValueReader {
    const uint8_t* cursor;
    const uint8_t* end;

    // A string value (nul-terminated inside the values), or none for an absent one; false when it runs
    // past the values. A wrong tag is reported and the value read as a string all the same.
    bool ReadString(const char*& text);
    // A binary value: a length in the client's order, then the bytes.
    bool ReadBinary(FormDefinitionBinary& value);
};

// A size in design units of the font metrics word's width or height half turned into pixels: the 32-bit
// product of the value and the factor, the rest in double precision, cut to 16 bits.
int16_t ScaleDesignUnits(int32_t value, int32_t factor, uint32_t unit, double multiplier);
// Whether a metrics word converts at all: not 0, not the base font 0x00100008, no zero half.
bool ScalesDesignUnits(uint32_t metrics);
// Horizontal and vertical values; a metrics word of 0, of the base font 0x00100008 or with a zero half
// leaves the value as it is.
int16_t ScaleDesignWidth(int32_t value, uint32_t metrics);
int16_t ScaleDesignHeight(int32_t value, uint32_t metrics);

// Checks and reads the record. Answers 0, or VR_SERVER_RECORD_CUT with a log line naming the fault for a
// record that is cut, whose values or sections run past its length, that is a cache reference, or whose
// control records do not fit their section or name a parent that does not come before them.
VRESULT ReadFormDefinition(const uint8_t* record, uint32_t length, FormDefinition& definition);
// The control records of a record that ReadFormDefinition accepted, one after another; visit(index,
// control) answers false to stop.
template <typename Visit>
void ForEachControlDefinition(const uint8_t* record, const FormDefinition& definition, Visit visit);

// Little-endian reads.
inline uint16_t FormDefLoad16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t FormDefLoad32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

template <typename Visit>
void ForEachControlDefinition(const uint8_t* record, const FormDefinition& definition, Visit visit)
{
    uint32_t offset = definition.controlOffset;
    for (uint32_t index = 0; index < definition.controlCount; ++index) {
        ControlDefinitionRef control;
        control.offset = offset;
        control.length = FormDefLoad32(record + offset + CONTROL_DEF_LENGTH);
        control.type = record[offset + CONTROL_DEF_TYPE];
        control.flags = FormDefLoad16(record + offset + CONTROL_DEF_FLAGS);
        if (control.flags & CONTROL_FLAG_PARENT_BY_INDEX)
            control.parentIndex = static_cast<int32_t>(FormDefLoad32(record + offset + CONTROL_DEF_PARENT_INDEX));
        if (!visit(index, control))
            return;
        offset += control.length;
    }
}
