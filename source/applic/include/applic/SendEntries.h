#pragma once
// The send entries the program file exports for the platform's libraries.
#include <cstdint>

#define VORN_EXPORT __attribute__((visibility("default")))

struct DskObjectId;
struct DskParam;

// The send entries of the platform's communication library (request 67) and of its ActiveX support
// (request 57, with a name and a 6-byte object id, null for none): sent over the calling thread's
// application, waiting; 14009 when the thread has none, and then nothing is sent.
extern "C" VORN_EXPORT uint32_t CnetSendToPmap(uint32_t option, DskParam* param1, DskParam* param2);
extern "C" VORN_EXPORT uint32_t ActiveXSendToPmap(uint32_t option, DskParam* param1, DskParam* param2,
                                                  const char* name, const DskObjectId* objectId);
// Take no part in the dialogue; answer 0.
extern "C" VORN_EXPORT uint32_t DotNetSendToPmap(uint32_t option, DskParam* param1, DskParam* param2);
extern "C" VORN_EXPORT uint32_t DotNetGuiSendToPmap(uint32_t option, DskParam* param1, DskParam* param2);
