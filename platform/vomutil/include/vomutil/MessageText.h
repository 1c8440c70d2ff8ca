#pragma once
// The utility library's message file: texts of result codes and of the client's own forms and messages,
// looked up by number. The texts are compiled in; nothing is read at run time.
#include <cstddef>
#include <cstdint>

// Room the client's callers give a message text (characters, the terminating nul not counted).
constexpr size_t VOM_MESSAGE_TEXT_MAX = 300;

// Answers of vomGetMessageText besides 0. The numbers follow the platform's error numbering:
// 317 "no text for this message number", 87 "bad parameter".
constexpr uint32_t VOM_MESSAGE_NOT_FOUND = 317;
constexpr uint32_t VOM_MESSAGE_BAD_BUFFER = 87;

// Copies the text of message `number` into `buffer` (`length` bytes, nul included). A text longer than
// the buffer is cut and still nul-terminated. Answers 0, VOM_MESSAGE_NOT_FOUND (the buffer then holds the
// empty text, so the caller can put its own placeholder there) or VOM_MESSAGE_BAD_BUFFER for no buffer or
// a length of 0 (nothing is written). Texts are single-byte Windows-1252 and may hold printf
// placeholders that the caller fills in.
uint32_t vomGetMessageText(uint32_t number, char* buffer, size_t length);
