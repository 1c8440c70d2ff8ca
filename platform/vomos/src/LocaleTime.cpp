#include "vomos/LocaleTime.h"

#include <ctime>

int32_t vosGetLocalTimeBias()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm utc{};
    if (!localtime_r(&now, &local) || !gmtime_r(&now, &utc))
        return 0;
    int32_t minutes = (local.tm_hour * 60 + local.tm_min) - (utc.tm_hour * 60 + utc.tm_min);
    // The two may fall on different days; the year turns over as well.
    if (local.tm_year != utc.tm_year)
        minutes += local.tm_year > utc.tm_year ? 1440 : -1440;
    else if (local.tm_yday != utc.tm_yday)
        minutes += local.tm_yday > utc.tm_yday ? 1440 : -1440;
    return minutes;
}
