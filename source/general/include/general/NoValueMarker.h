#pragma once
// The server writes "no value" into a text as one of four two-byte markers: a byte from 1 to 4, then 0xFE.
#include <cstdint>

// The text, or null when it is none or one of the markers.
const char* NullIfNoValueMarker(const char* text);
char* NullIfNoValueMarker(char* text);
const uint8_t* NullIfNoValueMarker(const uint8_t* text);
uint8_t* NullIfNoValueMarker(uint8_t* text);
