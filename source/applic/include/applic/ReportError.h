#pragma once
// Reporting an error of the client: to the server as an exception once the calling thread's application
// has signed on, otherwise shown locally (program message box and log).
#include <cstdint>

// systemError: a system error number or 0xFFFFFFFF for none; messageNumber: the client's message;
// extra and text: added texts or null. Answers the raise request's result, or 0 when shown locally.
uint32_t ReportError(uint32_t systemError, uint32_t messageNumber, const char* extra, const char* text);
