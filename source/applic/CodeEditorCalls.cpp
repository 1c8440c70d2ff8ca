/*
 * Forwards code editor commands through one atomically stored function pointer; while none is
 * registered, a call answers VR_NOT_HANDLED, so callers need no check of their own.
 */
#include "applic/CodeEditorCalls.h"

#include <atomic>

#include "general/ResultCodes.h"

namespace {

std::atomic<CodeEditorAppCall> g_codeEditorAppCall{nullptr};

} // namespace

void RegisterCodeEditorAppCall(CodeEditorAppCall call)
{
    g_codeEditorAppCall.store(call, std::memory_order_release);
}

uint32_t CallCodeEditorApp(uint32_t command, uint32_t option, DskParam* value, DskParam* out)
{
    CodeEditorAppCall call = g_codeEditorAppCall.load(std::memory_order_acquire);
    return call ? call(command, option, value, out) : VR_NOT_HANDLED;
}
