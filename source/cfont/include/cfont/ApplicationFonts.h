#pragma once
// The application's font commands: the change of its default font (200) and the measurements the server
// asks for (106 the size of a text, 109 a font's metrics, 110 a font's character widths).
#include <cstdint>

class CApplication;
struct DskParam;

// 0, 14006 for a parameter list too short or of the wrong kind, or the measurement's result; 14010 for
// a command that is no font command.
uint32_t RunApplicationFontCommand(CApplication& application, uint32_t command, DskParam* in, DskParam* out);
