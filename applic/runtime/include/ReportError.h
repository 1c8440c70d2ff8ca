#pragma once
// Reporting an error of the client (to the log, to the user and, once signed on, to the server).
#include <cstdint>

// systemError: a system error number or 0xFFFFFFFF for none; messageNumber: the client's message;
// extra and text: added texts or null. Answers the message number.
uint32_t ReportError(uint32_t systemError, uint32_t messageNumber, const char* extra, const char* text);
