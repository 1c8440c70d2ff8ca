#pragma once
// What the program hands to the OS library for later use.
#include <cstdint>

struct DskParam;

// The index of the thread-local slot in which each thread finds the program's current application.
void vosSetVornThreadStore(uint32_t slot);
// The slot given last; 0xFFFFFFFF while none was given.
uint32_t vosGetVornThreadStore();

// The program's entry through which the platform's communication library sends its requests over the
// calling thread's application: option, first and second value; the request's result.
using VosCnetSendToPmapProc = uint32_t (*)(uint32_t option, DskParam* param1, DskParam* param2);
void vosSetCnetSendToPmapCallBack(VosCnetSendToPmapProc proc);
// The entry given last; null while none was given.
VosCnetSendToPmapProc vosGetCnetSendToPmapCallBack();

// The program's client procedure, through which the platform's libraries have it do client-side work on
// an application's thread (message boxes, modal states, dialogs): command, first and second value.
using VosFatClientProc = int64_t (*)(uint32_t command, DskParam* first, DskParam* second);
void vosSetFatClientCallBack(VosFatClientProc proc);
// The procedure given last; null while none was given.
VosFatClientProc vosGetFatClientCallBack();

// Generic call-backs: the library's services register a function and hand its number out with their
// notifications; the program has the library run it with the notification's data. Numbers are never
// addresses, so a stale or made-up number runs nothing.
constexpr uint32_t VOS_CALLBACK_UNKNOWN = 1168; // no call-back with that number is registered
using VosGenericCallBackProc = void (*)(int64_t data);
// A number above 0, or 0 when the table is full.
int64_t vosRegisterGenericCallBack(VosGenericCallBackProc proc);
void vosUnregisterGenericCallBack(int64_t callback);
// Runs the call-back on the calling thread: 0, or VOS_CALLBACK_UNKNOWN.
uint32_t vosInvokeGenericCallBack(int64_t callback, int64_t data);
