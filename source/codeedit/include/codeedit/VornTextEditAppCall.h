#pragma once
// The application requests 162 to 166: the keyword lists and settings that all code editors of the
// process share, through the editing library's application call.
#include <cstdint>

struct DskParam;

uint32_t VornTextEditApplicationCall(uint32_t command, uint32_t option, DskParam* value, DskParam* out);
