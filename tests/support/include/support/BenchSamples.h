#pragma once
// What the benchmarks report of their samples besides the mean.
#include <algorithm>
#include <cstddef>
#include <vector>

inline double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The sample at the fraction of the sorted samples, rounded to the nearest place.
inline double Percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[at];
}
