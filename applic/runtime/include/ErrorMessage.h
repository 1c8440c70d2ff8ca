#pragma once
// Showing an error locally: in the program message box (answered automatically where no box can be shown)
// and in the log.
#include <cstdint>
#include <string>

// The text of a message number, or "Unknown message Number" when it has none.
std::string MessageTextOf(uint32_t number);

// systemError: 0 or the system's error number; number: 0 or a message number; text: more to show or null.
void ShowErrorMessage(uint32_t systemError, uint32_t number, const char* text);

// The automatic answer of the program message box for a style, with its log line; false (and nothing
// logged) for button codes that have no automatic answer.
bool AutomaticMessageBoxReply(const char* text, uint32_t style, int32_t* answer);
