#pragma once
// The presentation-map library's entry "PmapFromGui" (standard mode): target object id (0 without one),
// command, option, name, the two parameters and the 6-byte object id (its 16-bit part, then its 32-bit
// part, as two words; null without one); its answer is the request's result.
#include <cstdint>

class CBaseObject;
struct DskParam;

using PmapFromGuiProc = uint32_t (*)(uint32_t targetId, uint32_t command, uint32_t option, const char* name,
                                     DskParam* param1, DskParam* param2, const uint32_t* objectId);

// Standard mode: hands one request to the presentation-map library. Called in thin-client mode or before
// the entry is known it reports the assertion and answers 14147 without a call.
uint32_t SendToPmap(uint32_t command, int32_t option, CBaseObject* target, const char* name, DskParam* param1,
                    DskParam* param2, const uint32_t* objectId);

// Commands the runtime sends.
constexpr uint32_t PMAP_CLOSE = 3;
constexpr uint32_t PMAP_STARTUP = 18;
constexpr uint32_t PMAP_VERSION = 23;
constexpr uint32_t PMAP_VERSION_OPTION = 47071;
// Answer of the version hand-shake when the versions differ.
constexpr uint32_t PMAP_VERSIONS_DIFFER = 1;

// The object-manager library's "vomStopAllApplicationThreads".
using VomStopAllApplicationThreadsProc = void (*)(int32_t flag);
