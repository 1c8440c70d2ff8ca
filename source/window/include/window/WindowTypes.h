#pragma once
// The older name of a window type that the form's key navigation still tells apart.
#include "general/protocol/WindowTypes.h"

#include <cstdint>

constexpr uint32_t WINDOW_TYPE_BUTTON = WindowType::Button;
