#pragma once
// What the exception and lock dialogs make of the caller's values: the dialogs there are, which element
// fills which item, and the property that sets an item's text by its control type.
#include <cstdint>

struct ExceptionDialogKind {
    const char* name;
    uint32_t mappedElements; // the leading elements that fill items
};

// The dialog of that name (compared exactly), or null for a name there is no such dialog of.
const ExceptionDialogKind* FindExceptionDialog(const char* name);
// The item the caller's element fills, 0 for one that fills none.
uint32_t ExceptionDialogItemOf(uint32_t element);
// The text property of a dialog control of that window type, 0 for a type whose text is left alone.
uint32_t DialogTextProperty(uint32_t windowType);
// Whether the help file is the platform's messages manual, opened at a topic of the error number.
bool IsMessagesManual(const char* helpFile);
