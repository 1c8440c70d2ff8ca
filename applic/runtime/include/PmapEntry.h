#pragma once
// The presentation-map library's entry "PmapFromGui" (standard mode): target object id (0 without one),
// command, option, name, the two parameters and the object id; its answer is the request's result.
#include <cstdint>

struct DskParam;

using PmapFromGuiProc = uint32_t (*)(uint32_t targetId, uint32_t command, uint32_t option, const char* name,
                                     DskParam* param1, DskParam* param2, uint32_t objectId);

// Commands the runtime sends.
constexpr uint32_t PMAP_CLOSE = 3;
constexpr uint32_t PMAP_STARTUP = 18;
constexpr uint32_t PMAP_VERSION = 23;
constexpr uint32_t PMAP_VERSION_OPTION = 47071;
// Answer of the version hand-shake when the versions differ.
constexpr uint32_t PMAP_VERSIONS_DIFFER = 1;

// The object-manager library's "vomStopAllApplicationThreads".
using VomStopAllApplicationThreadsProc = void (*)(int32_t flag);
