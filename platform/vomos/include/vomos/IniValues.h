#pragma once
// Conversion of setting texts. Each answers false for a text it cannot read, and then leaves out alone.
#include <cstdint>
#include <string>

// "1", "true", "yes", "on" and "0", "false", "no", "off", in any case.
bool vosParseIniBoolean(const std::string& text, bool& out);
// A decimal number with an optional sign; a number beyond the 32-bit range is clamped to it.
bool vosParseIniInteger(const std::string& text, int32_t& out);
// A size in bytes: digits, then optionally k/K, m/M or g/G, each a factor of 1024 (64K is 65536), then
// optionally 'b'/'B'. Blanks between the number and the unit are allowed. Sizes beyond 64 bits fail.
bool vosParseIniSize(const std::string& text, uint64_t& out);
