#pragma once
// System colours and system metrics by their Windows index. Every value comes from the Java runtime;
// while the cache is on, colours 0 to 28 and metrics 0 to 83 are answered from the tables that were
// filled when the client system data was last written for the server, so both sides see the same values.
#include <atomic>
#include <cstdint>

// A colour with this bit set names a system colour by its low byte.
constexpr uint32_t kSystemColorFlag = 0x80000000u;
constexpr int32_t kSystemColorCount = 29;
constexpr int32_t kSystemMetricCount = 84;
// The metrics of the icon size.
constexpr int32_t kMetricIconWidth = 11;
constexpr int32_t kMetricIconHeight = 12;

// Where values come from when the cache does not answer. The runtime sets the Java runtime's answers;
// until then a colour is 0 (black) and a metric 0.
struct SystemValueSource {
    uint32_t (*color)(int32_t index);
    uint32_t (*metric)(int32_t index);
};
// The source is kept by address; null takes the runtime's away again.
void SetSystemValueSource(const SystemValueSource* source);

void SetSystemValueCacheOn(bool on);
bool IsSystemValueCacheOn();
// Fill the tables; an index outside them is ignored.
void CacheSystemColor(int32_t index, uint32_t color);
void CacheSystemMetric(int32_t index, uint32_t value);

// A system colour becomes its RGB value; any other colour comes back unchanged.
uint32_t ResolveColor(uint32_t color);
// The metric of an index: cached while the cache is on and the index lies in the table, else asked.
int32_t GetSystemMetric(int32_t index);

// The screen's dots per inch, both axes alike: 96 until the Java runtime has answered, so that no
// conversion divides by 0.
extern std::atomic<int32_t> g_screenDpiX;
extern std::atomic<int32_t> g_screenDpiY;
// Keeps a resolution the Java runtime answered; 0 or below (a failed call) keeps the one before.
void SetScreenResolution(int32_t dotsPerInch);
