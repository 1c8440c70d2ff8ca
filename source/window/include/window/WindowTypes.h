#pragma once
// The window types that the dispatch and the event translation tell apart (forms are 34).
#include <cstdint>

constexpr uint32_t WINDOW_TYPE_BUTTON = 3;
constexpr uint32_t WINDOW_TYPE_COMBOBOX = 5;
constexpr uint32_t WINDOW_TYPE_TABLE = 18;
constexpr uint32_t WINDOW_TYPE_MENU = 29;
constexpr uint32_t WINDOW_TYPE_LAST_CONTROL = 33;
constexpr uint32_t WINDOW_TYPE_BUBBLE = 37;
constexpr uint32_t WINDOW_TYPE_MOUSEWHEEL = 38;
constexpr uint32_t WINDOW_TYPE_DESKTOP = 39;
