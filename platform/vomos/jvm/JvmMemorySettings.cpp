#include "vomos/JvmMemorySettings.h"

#include "vomos/IniSettings.h"
#include "vomos/VomLog.h"

namespace Java {

uint64_t javaMaxHeapSetting()
{
    const uint64_t asked = getIniFileSizeParam(kJavaMaxHeapSection, kJavaMaxHeapKey, kDefaultJavaMaxHeap, true);
    if (asked >= kLeastJavaMaxHeap)
        return asked;
    vomLog("Setting [%s] %s: %llu bytes is less than the JVM needs; the default is used", kJavaMaxHeapSection,
           kJavaMaxHeapKey, static_cast<unsigned long long>(asked));
    return kDefaultJavaMaxHeap;
}

std::vector<std::string> jvmMemoryOptions(uint64_t maxHeap)
{
    return {
        "-Xmx" + std::to_string(maxHeap),
        // The heap starts small and grows with what the forms hold: G1 keeps the heap it grew, so a large
        // start would stay resident for good.
        "-Xms8m",
        // More time in the collector rather than a larger heap for the garbage of each paint and form.
        "-XX:GCTimeRatio=4",
        // An idle client has a full collection every five seconds, which leaves the heap at most 30 %
        // free and gives the rest back to the system.
        "-XX:G1PeriodicGCInterval=5000",
        "-XX:-G1PeriodicGCInvokesConcurrent",
        "-XX:MaxHeapFreeRatio=30",
        "-XX:MinHeapFreeRatio=10",
    };
}

} // namespace Java
