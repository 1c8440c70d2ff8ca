#pragma once
// Letters and their case in the system's 8-bit character set (Windows Latin-1).
#include <cstdint>
#include <string>

bool IsLetter8(uint8_t c);
uint8_t ToUpper8(uint8_t c);
uint8_t ToLower8(uint8_t c);
// Case modes 1 all lower, 2 all upper, 3 first upper, 4 first lower; 0 leaves the text.
void ApplyCaseMode(std::string& text, uint8_t mode);
