/*
 * Answers colour and metric queries from atomic tables while the cache switch is on, and otherwise
 * through the callbacks of the installed source. An index outside its table goes to the source
 * even with the cache on. The screen resolution is held apart from both.
 */
#include "general/SystemValues.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace {

// Application threads read these while the thread that writes the system data refills them.
std::atomic<const SystemValueSource*> g_source{nullptr};
std::atomic<bool> g_cacheOn{false};
std::array<std::atomic<uint32_t>, kSystemColorCount> g_colors{};
std::array<std::atomic<uint32_t>, kSystemMetricCount> g_metrics{};

uint32_t askColor(int32_t index)
{
    const SystemValueSource* source = g_source.load();
    return source && source->color ? source->color(index) : 0;
}

uint32_t askMetric(int32_t index)
{
    const SystemValueSource* source = g_source.load();
    return source && source->metric ? source->metric(index) : 0;
}

} // namespace

// Only the pointer is kept, so the object must outlive every query that may use it; after null,
// queries that reach the source answer 0.
void SetSystemValueSource(const SystemValueSource* source)
{
    g_source.store(source);
}

// Fill the tables first: a slot never stored reads as 0 once the cache is on.
void SetSystemValueCacheOn(bool on)
{
    g_cacheOn.store(on);
}

bool IsSystemValueCacheOn()
{
    return g_cacheOn.load();
}

void CacheSystemColor(int32_t index, uint32_t color)
{
    if (index >= 0 && index < kSystemColorCount)
        g_colors[static_cast<std::size_t>(index)].store(color);
}

void CacheSystemMetric(int32_t index, uint32_t value)
{
    if (index >= 0 && index < kSystemMetricCount)
        g_metrics[static_cast<std::size_t>(index)].store(value);
}

uint32_t ResolveColor(uint32_t color)
{
    if ((color & kSystemColorFlag) == 0)
        return color;
    // The mask keeps the index within 0 to 255, so only the upper bound needs checking.
    const int32_t index = static_cast<int32_t>(color & 0xFF);
    if (g_cacheOn.load() && index < kSystemColorCount)
        return g_colors[static_cast<std::size_t>(index)].load();
    return askColor(index);
}

int32_t GetSystemMetric(int32_t index)
{
    if (g_cacheOn.load() && index >= 0 && index < kSystemMetricCount)
        return static_cast<int32_t>(g_metrics[static_cast<std::size_t>(index)].load());
    return static_cast<int32_t>(askMetric(index));
}

std::atomic<int32_t> g_screenDpiX{96};
std::atomic<int32_t> g_screenDpiY{96};

void SetScreenResolution(int32_t dotsPerInch)
{
    if (dotsPerInch <= 0)
        return;
    g_screenDpiX.store(dotsPerInch);
    g_screenDpiY.store(dotsPerInch);
}
