#pragma once
// The platform's time stamp: a day number and the milliseconds of that day.
#include <cstdint>

struct TimeStamp {
    uint32_t date;
    uint32_t milliseconds;
};

constexpr uint32_t kMillisecondsPerDay = 86400000;

// Moves a UTC stamp to local time: adds the current local-time bias to the milliseconds and carries
// whole days into the date.
void AddLocalTimeBias(TimeStamp& stamp);
// The same with a given bias in minutes.
void AddTimeBiasMinutes(TimeStamp& stamp, int32_t biasMinutes);
