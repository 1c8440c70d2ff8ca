#pragma once
// The older names of the window types that the form's key navigation and activation tell apart.
#include "general/protocol/WindowTypes.h"

#include <cstdint>

constexpr uint32_t WINDOW_TYPE_BUTTON = WindowType::Button;
constexpr uint32_t WINDOW_TYPE_COMBOBOX = WindowType::ComboBox;
constexpr uint32_t WINDOW_TYPE_TABLE = WindowType::Table;
constexpr uint32_t WINDOW_TYPE_MENU = WindowType::Menu;
constexpr uint32_t WINDOW_TYPE_LAST_CONTROL = WindowType::LastControl;
constexpr uint32_t WINDOW_TYPE_BUBBLE = WindowType::BubbleHelp;
constexpr uint32_t WINDOW_TYPE_MOUSEWHEEL = WindowType::MouseWheel;
constexpr uint32_t WINDOW_TYPE_DESKTOP = WindowType::DeskTopDrawing;
