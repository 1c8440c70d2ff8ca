#pragma once
// The edit mask's language read into parts: each part a list of elements, one element per character
// position of the part's text, with the locale values the mask and its checks depend on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "general/ResultCodes.h"

namespace MaskElementType {
constexpr uint8_t Letter = 1;       // "A", "a"
constexpr uint8_t Character = 2;    // "C", "c"
constexpr uint8_t Digit = 3;        // "9", "#"
constexpr uint8_t Sign = 4;         // "-"
constexpr uint8_t Decimal = 5;      // "."
constexpr uint8_t Thousands = 6;    // ","
constexpr uint8_t Hour = 7;         // "hh"
constexpr uint8_t Minute = 8;       // "mm"
constexpr uint8_t Second = 9;       // "ss"
constexpr uint8_t Day = 10;         // "dd"
constexpr uint8_t Month = 11;       // "MM"
constexpr uint8_t MonthName = 12;   // "MMM"
constexpr uint8_t Year2 = 13;       // "yy"
constexpr uint8_t Year4 = 14;       // "yyyy"
constexpr uint8_t Literal = 15;
} // namespace MaskElementType

// Faults of a mask and of a text checked against it, by their names in the mask's own terms.
namespace MaskResult {
constexpr uint32_t Moved = VR_VALUE_OUT_OF_RANGE;  // 14008: an editing key that moved the caret itself
constexpr uint32_t BadDay = VR_MASK_BAD_DAY;
constexpr uint32_t BadMonth = VR_MASK_BAD_MONTH;
constexpr uint32_t BadYear = VR_MASK_BAD_YEAR;
constexpr uint32_t BeyondMask = VR_MASK_BEYOND_MASK;
constexpr uint32_t BadNumberChar = VR_MASK_BAD_NUMBER_CHARACTER;
constexpr uint32_t BadMinute = VR_MASK_BAD_MINUTE;
constexpr uint32_t BadHour = VR_MASK_BAD_HOUR;
constexpr uint32_t NotInSet = VR_MASK_NOT_IN_SET;
constexpr uint32_t NumberMissing = VR_MASK_NUMBER_MISSING;
constexpr uint32_t BadSet = VR_MASK_BAD_SET;
constexpr uint32_t EmptyPart = VR_MASK_EMPTY_PART;
constexpr uint32_t NotALetter = VR_MASK_NOT_A_LETTER;
constexpr uint32_t BadLiteral = VR_MASK_BAD_LITERAL;
constexpr uint32_t BadRange = VR_MASK_BAD_RANGE;
constexpr uint32_t OutOfRange = VR_MASK_OUT_OF_RANGE;
constexpr uint32_t RangeWithDecimal = VR_MASK_RANGE_WITH_DECIMAL;
constexpr uint32_t TooManyDigits = VR_NUMBER_TOO_MANY_DIGITS;
constexpr uint32_t TooManyDecimals = VR_NUMBER_TOO_MANY_DECIMALS;
// More parts than kMaxMaskParts: each input part is a text box of its own, which the client will not make
// without bound.
constexpr uint32_t TooManyParts = VR_OUT_OF_MEMORY;
} // namespace MaskResult

constexpr size_t kMaxMaskParts = 64;

// The byte that marks an empty position in a part's text.
constexpr char MASK_EMPTY = 1;

// One position of a part. The allowed set and the range are the attachments of the element before them.
struct MaskElement {
    uint8_t type = MaskElementType::Literal;
    bool optional = false;
    bool lower = false;
    bool upper = false;
    char literal = 0;        // a literal's character
    char sample = 0;         // the character the part is measured with (0: the prompt character)
    std::string allowed;     // letters and characters: the allowed set, empty for any
    bool hasRange = false;   // digits: the integer part's inclusive range
    int32_t low = 0;
    int32_t high = 0;
};

// A part of the mask as read: its elements, or for a literal part its text.
struct MaskPartDef {
    std::vector<MaskElement> elements;
    bool label = false;           // all elements are literals
    bool fillFromRight = false;   // "R"
    // The overrides H, L, T and W; -1 for none given.
    int32_t height = -1;
    int32_t left = -1;
    int32_t top = -1;
    int32_t width = -1;
    bool freeText() const { return !label && elements.empty(); }
    // The literal text of a literal part.
    std::string LabelText() const;
};

// The values of a locale the mask reads and its checks compare with.
struct MaskLocale {
    char dateOrder = '1';            // "0" month-day-year, "1" day-month-year, "2" year-month-day
    std::string currency = "$";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    char decimal = '.';
    char thousands = ',';
    char negative = '-';
    bool signAfter = false;          // the negative-number mode puts the sign after the number
    bool gregorian = true;
    std::vector<std::string> monthNames;  // abbreviated, 12 or 13
    // The longest abbreviated month name: the positions of a month-name field.
    size_t MonthNameLength() const;

    // The calling thread's locale (0) or another's, from the OS library; the defaults for a value it
    // does not have.
    static MaskLocale ForLanguage(uint32_t languageId);
};

struct MaskReading {
    std::vector<MaskPartDef> parts;
    bool heightOrTopGiven = false;   // H or T appeared: the last part is not stretched
};

// Reads a mask (single-byte text); 0 or the fault, after which reading stops and reading holds what was
// read so far.
uint32_t ReadMask(const std::string& mask, const MaskLocale& locale, MaskReading& reading);

// Checks a part's proposed text against its elements and brings it into its stored form; caret (may be
// null) follows a number laid out anew. complete tells whether every required position is filled.
uint32_t ValidateMaskText(const MaskPartDef& part, const MaskLocale& locale, std::string& text, int32_t* caret,
                          bool* complete);

// The kind of a position: whether it is an input position (types 1 to 14), a number position (3 to 6).
bool IsInputElement(uint8_t type);
bool IsNumberElement(uint8_t type);
