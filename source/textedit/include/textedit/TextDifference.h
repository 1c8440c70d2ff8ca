#pragma once
// The compact report of a changed text: the stretch that differs between the old and the new text.
#include <cstdint>
#include <string>

struct TextDifference {
    uint32_t prefix = 0;   // leading bytes both texts share
    uint32_t oldEnd = 0;   // where the unchanged tail begins in the old text
    uint32_t check = 0;    // XOR of every byte of the new text
    std::string middle;    // the new bytes between prefix and the tail
};

// False when the whole text must go instead: an old text with a line feed, a text under 100 bytes, or
// nothing shared at either end.
bool ComputeTextDifference(const std::string& oldText, const std::string& newText, TextDifference& difference);
