#pragma once
// Comparing item texts the way the list finds and types ahead: the first characters of an item against a
// searched text, without regard to case in the client's single-byte text.
#include <cstddef>

// Whether the item text starts with the searched text, ignoring case.
bool ListTextStartsWith(const char* item, const char* searched);
// The first length characters ordered without case: negative, 0 or positive.
int ListTextComparePrefix(const char* item, const char* searched, std::size_t length);
