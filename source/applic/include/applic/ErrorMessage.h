#pragma once
// Showing an error locally: in the program message box (answered automatically where no box can be shown)
// and in the log.
#include <cstddef>
#include <cstdint>
#include <string>

// The text of a message number, or "Unknown message Number" when it has none.
std::string MessageTextOf(uint32_t number);

// Copies "Unknown message Number" into a buffer of length bytes (cut and terminated when shorter).
void SetUnknownMessageText(char* buffer, std::size_t length);

// systemError: 0 or the system's error number; number: 0 or a message number; text: more to show or null.
// A resource error (14063 without a system error, or system error 8, 14 or 1158) is logged with the
// counts of what is open and never shown in a box.
void ShowErrorMessage(uint32_t systemError, uint32_t number, const char* text);

// Logs "<text> error - <the system's text>" for a system error (the calling thread's last one when 0).
void LogOsError(const char* text, uint32_t systemError);

// The system's text for an error number.
std::string SystemErrorText(uint32_t error);

// The automatic answer of the program message box for a style, with its log line; false (and nothing
// logged) for button codes that have no automatic answer.
bool AutomaticMessageBoxReply(const char* text, uint32_t style, int32_t* answer);
