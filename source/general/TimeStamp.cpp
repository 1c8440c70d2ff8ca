/*
 * Shifts a time stamp by minutes, carrying whole days into its date.
 */
#include "general/TimeStamp.h"

#include "vomos/LocaleTime.h"

void AddTimeBiasMinutes(TimeStamp& stamp, int32_t biasMinutes)
{
    constexpr int64_t day = kMillisecondsPerDay;
    int64_t milliseconds = static_cast<int64_t>(stamp.milliseconds) + static_cast<int64_t>(biasMinutes) * 60000;
    int64_t days = milliseconds / day;
    milliseconds %= day;
    // Division truncates toward zero, so a negative remainder borrows a day: 00:30 with a bias of
    // -60 becomes 23:30 on the previous date.
    if (milliseconds < 0) {
        milliseconds += day;
        --days;
    }
    stamp.date = static_cast<uint32_t>(static_cast<int64_t>(stamp.date) + days);
    stamp.milliseconds = static_cast<uint32_t>(milliseconds);
}

void AddLocalTimeBias(TimeStamp& stamp)
{
    AddTimeBiasMinutes(stamp, vosGetLocalTimeBias());
}
