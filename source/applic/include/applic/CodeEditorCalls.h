#pragma once
// The application requests of the code editor (keyword lists and settings of all editors). The code editor
// lies above the application and registers its handler at start-up; until it does, the requests are not
// handled here.
#include <cstdint>

struct DskParam;

using CodeEditorAppCall = uint32_t (*)(uint32_t command, uint32_t option, DskParam* value, DskParam* out);

void RegisterCodeEditorAppCall(CodeEditorAppCall call);
// The handler's answer, or 14010 while none is registered.
uint32_t CallCodeEditorApp(uint32_t command, uint32_t option, DskParam* value, DskParam* out);
