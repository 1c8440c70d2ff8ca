#pragma once
// The compiled-in message catalogue, sorted by number (checked at compile time).
#include <cstddef>
#include <cstdint>

struct VomMessageEntry
{
    uint32_t number;
    const char* text;
};

// The entries and their count; the array stays valid for the life of the program.
const VomMessageEntry* vomMessageTable(size_t* count);
