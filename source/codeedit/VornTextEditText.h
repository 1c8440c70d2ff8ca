#pragma once
// A text answer of the editing library in its two calls: without a buffer the length, then the text
// into a buffer of length + 4 bytes.
#include <cstdint>
#include <functional>
#include <string>

// ask(buffer, size, result) makes one call, buffer null for the length; answers the library's answer.
using LibraryTextCall = std::function<uint32_t(char* buffer, int32_t size, int32_t* result)>;

// 0 and the text, the library's failure, or -100 when no buffer can be had.
uint32_t FetchLibraryText(const LibraryTextCall& ask, std::string& text);
