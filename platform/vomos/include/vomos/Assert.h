#pragma once

// Reports an impossible state and returns to the caller, which goes on.
void vosAssertFail(const char* title, const char* condition, const char* program, const char* file, int line);

// Assertion reports are counted so that tests can see that one was raised.
unsigned vosAssertionCount();
