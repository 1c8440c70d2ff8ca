#pragma once
// Reading the values of a server request and writing its out value. Every reader checks the format
// and the list's bounds; a value of another shape answers 14006.
#include <cstdint>

#include "general/ResultCodes.h"

struct DskParam;

// The element n of a list (0-based), or for n 0 the value itself when it is no list; null when absent.
DskParam* CommandElement(DskParam* value, uint32_t n);
// The number of values: a list's count, 1 for any other value, 0 for none.
uint32_t CommandValueCount(const DskParam* value);
// The text of element n in any string format, or null.
const char* CommandText(DskParam* value, uint32_t n);
// The 32-bit integer of element n.
VRESULT CommandInteger(DskParam* value, uint32_t n, int32_t* result);
// A boolean of element n (a boolean, or an integer that is not 0).
VRESULT CommandBoolean(DskParam* value, uint32_t n, bool* result);
// The number of element n as a double: a Real, a float or an integer.
VRESULT CommandReal(DskParam* value, uint32_t n, double* result);
// Whether the element is a boolean, a character, a byte or an integer.
bool IsScalarValue(const DskParam* element);
// The object id of element n: an integer or a control id.
VRESULT CommandObjectId(DskParam* value, uint32_t n, uint32_t* result);
// The picture bytes of element n: a picture-cache reference is its own eight bytes, any other value its
// binary bytes; null (length 0) for none.
const void* CommandPictureBytes(DskParam* value, uint32_t n, uint32_t* length);

// The out value keeps its usage mode; none, or a list of values for a boolean or an integer, answers
// 14006; a text longer than the server's input text it would replace answers 14290.
VRESULT SetOutBoolean(DskParam* out, bool value);
VRESULT SetOutInteger(DskParam* out, int32_t value);
VRESULT SetOutDouble(DskParam* out, double value);
VRESULT SetOutText(DskParam* out, const char* text);
