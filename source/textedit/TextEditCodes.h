#pragma once
// The text box's data types; its properties, events and faults are the protocol's own names.
#include "general/ResultCodes.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"

#include <cstdint>

constexpr uint32_t TEXT_TYPE_FREE = 0;
constexpr uint32_t TEXT_TYPE_UNSIGNED = 1;
constexpr uint32_t TEXT_TYPE_SIGNED = 2;
constexpr uint32_t TEXT_TYPE_CURRENCY = 3;
constexpr uint32_t TEXT_TYPE_SHORT_DATE = 4;
constexpr uint32_t TEXT_TYPE_LONG_DATE = 5;
constexpr uint32_t TEXT_TYPE_TIME = 6;
