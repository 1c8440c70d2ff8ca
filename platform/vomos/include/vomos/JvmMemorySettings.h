#pragma once
// The JVM's heap bound and the collector's settings, so that the client's memory follows what it shows:
// a bounded heap that the collector gives back to the system when the client is idle.
#include <cstdint>
#include <string>
#include <vector>

namespace Java {

// The ini key of the heap bound, in section "VornClient": a size such as "1G".
constexpr const char* kJavaMaxHeapSection = "VornClient";
constexpr const char* kJavaMaxHeapKey = "JavaMaxHeap";
// Room for several forms maximised on a 4K screen (33 MB a picture, two pictures a form) and a text
// of a million characters; the heap itself stays as small as what the forms hold.
constexpr uint64_t kDefaultJavaMaxHeap = 512ull << 20;
// Below this the JVM could not show a form at all; such a setting gives way to the default.
constexpr uint64_t kLeastJavaMaxHeap = 32ull << 20;

// The heap bound the settings ask for, else the default (a setting that is not a size or is too small
// is logged and gives way to it).
uint64_t javaMaxHeapSetting();
// The JVM options for a heap bound: the bound and the collector's settings.
std::vector<std::string> jvmMemoryOptions(uint64_t maxHeap);

} // namespace Java
