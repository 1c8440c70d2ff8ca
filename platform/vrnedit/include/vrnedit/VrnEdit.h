#pragma once
// The entry points of the editing engine, which the client loads by name ("vrnedit") and resolves at run
// time. An instance holds one view on a document; it draws and reaches the clipboard, timers and scroll
// bars only through the host callback that its creator hands to every call.
#include <cstdint>

struct DskParam;

#define VRNEDIT_EXPORT __attribute__((visibility("default")))

// The interface version that Create and AppCall expect.
constexpr uint32_t VRNEDIT_VERSION = 110;

// The host callback: the instance handle, the creator's control, the service number (1 to 47), the service's
// parameter list (or its single item) and the result record. Answers 0 or a result code.
using VrnEditHostCallback = uint32_t (*)(void* handle, void* control, uint32_t service, DskParam* params,
                                         DskParam* result);

// A request's five 8-byte slots; texts and buffers travel as addresses in them.
constexpr int VRNEDIT_BLOCK_SLOTS = 5;

extern "C" {
VRNEDIT_EXPORT uint32_t scintilla_Create(uint32_t version, void* control, VrnEditHostCallback callback,
                                         void** handle);
VRNEDIT_EXPORT void scintilla_Delete(void* handle, void* control, VrnEditHostCallback callback);
VRNEDIT_EXPORT uint32_t scintilla_VTECall(void* handle, void* control, VrnEditHostCallback callback,
                                          uint32_t request, uint32_t wParam, uint64_t* block, int32_t* result);
// Raw messages: only the integer-valued requests of the raw whitelist (VrnEditRequests.h) are accepted.
VRNEDIT_EXPORT uint32_t scintilla_DirectCall(void* handle, void* control, VrnEditHostCallback callback,
                                             uint32_t message, int64_t wParam, int64_t lParam, int64_t* result);
VRNEDIT_EXPORT uint32_t scintilla_AppCall(uint32_t version, uint32_t request, uint32_t wParam, uint64_t* block,
                                          int32_t* result);
}

using VrnEditCreateFn = decltype(&scintilla_Create);
using VrnEditDeleteFn = decltype(&scintilla_Delete);
using VrnEditCallFn = decltype(&scintilla_VTECall);
using VrnEditDirectCallFn = decltype(&scintilla_DirectCall);
using VrnEditAppCallFn = decltype(&scintilla_AppCall);

// Answers of the engine.
constexpr uint32_t VRNEDIT_OK = 0;
constexpr uint32_t VRNEDIT_BAD_VERSION = 15607;      // Create or AppCall with another interface version
constexpr uint32_t VRNEDIT_UNKNOWN_REQUEST = 15609;  // a request outside the vocabulary (logged once a call)
constexpr uint32_t VRNEDIT_HANDLED = 15610;          // the key request ran a command
constexpr uint32_t VRNEDIT_BAD_VALUE = 15612;        // a value outside its range; a refused raw message
constexpr uint32_t VRNEDIT_BAD_HANDLE = 15614;       // no live instance has this handle
constexpr uint32_t VRNEDIT_NO_BLOCK = 15616;         // the request needs a block or a text and has none
constexpr uint32_t VRNEDIT_READ_ONLY = 15624;        // an edit of a read-only document
constexpr uint32_t VRNEDIT_KEY_TEXT = 15634;         // the key is bound to a text (the host inserts it)
constexpr uint32_t VRNEDIT_KEY_EVENT = 15635;        // the key is bound to a user event (the host raises it)
constexpr uint32_t VRNEDIT_TOO_LONG = 15638;         // a text over the engine's limit
