#pragma once
// Entry points exported by the program file.
#include <cstdint>

#define VORN_EXPORT __attribute__((visibility("default")))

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
// The send entries of the platform's communication library (request 67) and of its ActiveX support
// (request 57, with a name and a 6-byte object id, null for none): sent over the calling thread's
// application, waiting; 14009 when the thread has none, and then nothing is sent.
extern "C" VORN_EXPORT uint32_t CnetSendToPmap(uint32_t option, DskParam* param1, DskParam* param2);
extern "C" VORN_EXPORT uint32_t ActiveXSendToPmap(uint32_t option, DskParam* param1, DskParam* param2,
                                                  const char* name, const DskObjectId* objectId);
// Take no part in the dialogue; answer 0.
extern "C" VORN_EXPORT uint32_t DotNetSendToPmap(uint32_t option, DskParam* param1, DskParam* param2);
extern "C" VORN_EXPORT uint32_t DotNetGuiSendToPmap(uint32_t option, DskParam* param1, DskParam* param2);
// Fills every pure virtual slot; never returns.
[[noreturn]] void PureCallHandler();
