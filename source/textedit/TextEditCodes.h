#pragma once
// The text box's numbers: its data types, properties, events and the faults it answers.
#include <cstdint>

constexpr uint32_t TEXT_TYPE_FREE = 0;
constexpr uint32_t TEXT_TYPE_UNSIGNED = 1;
constexpr uint32_t TEXT_TYPE_SIGNED = 2;
constexpr uint32_t TEXT_TYPE_CURRENCY = 3;
constexpr uint32_t TEXT_TYPE_SHORT_DATE = 4;
constexpr uint32_t TEXT_TYPE_LONG_DATE = 5;
constexpr uint32_t TEXT_TYPE_TIME = 6;

constexpr uint32_t TEXT_NO_DECIMALS = 14041;
constexpr uint32_t TEXT_BAD_DECIMALS = 14043;
constexpr uint32_t TEXT_NOT_A_LETTER = 14067;
constexpr uint32_t TEXT_TOO_LONG = 14079;
constexpr uint32_t TEXT_BAD_SCROLL_BAR = 14095;

constexpr uint32_t PROP_TEXT_ALIGNMENT = 1900;
constexpr uint32_t PROP_TEXT_CASE = 1901;
constexpr uint32_t PROP_TEXT_DATA_TYPE = 1902;
constexpr uint32_t PROP_TEXT_DECIMALS = 1903;
constexpr uint32_t PROP_TEXT_INTEGRAL_HEIGHT = 1905;
constexpr uint32_t PROP_TEXT_LINE_COUNT = 1906;
constexpr uint32_t PROP_TEXT_MAX_LENGTH = 1907;
constexpr uint32_t PROP_TEXT_PASSWORD = 1908;
constexpr uint32_t PROP_TEXT_READ_ONLY = 1909;
constexpr uint32_t PROP_TEXT_SCROLL_HORIZONTAL = 1910;
constexpr uint32_t PROP_TEXT_SCROLL_VERTICAL = 1911;
constexpr uint32_t PROP_TEXT_SEL_LENGTH = 1912;
constexpr uint32_t PROP_TEXT_SEL_START = 1913;
constexpr uint32_t PROP_TEXT_SEL_TEXT = 1914;
constexpr uint32_t PROP_TEXT_SELECTION_STYLE = 1915;
constexpr uint32_t PROP_TEXT_TEXT = 1916;
constexpr uint32_t PROP_TEXT_DIFFERENCE = 1918;
constexpr uint32_t PROP_TEXT_AUTO_TAB = 1919;
constexpr uint32_t PROP_SCROLL_HORZ_POS = 52;
constexpr uint32_t PROP_SCROLL_VERT_POS = 53;

constexpr uint32_t EVENT_CHANGE = 6;
constexpr uint32_t EVENT_KEY_DOWN = 13;
constexpr uint32_t EVENT_KEY_PRESS = 14;
constexpr uint32_t EVENT_KEY_UP = 15;
constexpr uint32_t EVENT_FIRST_CHANGE = 23;
constexpr uint32_t EVENT_SCROLLED = 27;
