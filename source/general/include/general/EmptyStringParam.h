#pragma once
// Giving a parameter the empty string as its out value.
#include <cstdint>

struct DskParam;

// The record becomes an empty platform string (format 25) in usage mode 3; a value object it held is
// released first. Answers 0 or the utility library's error.
uint32_t SetEmptyStringParam(DskParam* record);
