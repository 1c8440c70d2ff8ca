#pragma once
// Entry points exported by the program file.
#include <cstdint>

#include "applic/SendEntries.h"

struct DskObjectId;
struct DskParam;
struct VosDllVersion;

// Only the process-attach reason (1) records the instance, and only the first time; answers true (1).
extern "C" VORN_EXPORT int DllMain(void* instance, uint32_t reason, void* reserved);
// 0, or 0xFFFFFFFF for a null record or a size word below 20.
extern "C" VORN_EXPORT uint32_t DllGetVersion(VosDllVersion* version);
// Requests of the platform's libraries for an object of the calling thread's application; 14009 when the
// thread has none.
extern "C" VORN_EXPORT uint32_t VornObjectProc(uint32_t objectId, uint32_t command, uint32_t option, DskParam* param1,
                                               DskParam* param2);
// The client procedure of the platform's libraries: command 10 shows the program message box (list of
// text, caption and style; the answer into the second value's integer), every other command goes to the
// calling thread's application (CApplication::ClientCommand). 0 for the message box and without an
// application.
extern "C" VORN_EXPORT int64_t VornClientProc(uint32_t command, DskParam* first, DskParam* second);
// Fills every pure virtual slot; never returns.
[[noreturn]] void PureCallHandler();
