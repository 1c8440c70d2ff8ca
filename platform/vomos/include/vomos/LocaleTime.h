#pragma once
// The difference between local time and UTC, as the user's time zone gives it.
#include <cstdint>

// Minutes that local time is ahead of UTC at this moment (negative west of Greenwich), daylight saving
// included.
int32_t vosGetLocalTimeBias();
