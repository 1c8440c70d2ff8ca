#pragma once
// The dialog templates the program carries for the platform's libraries, as resources of type 5 of its
// own bundle: the name each is asked for by and the id it is stored under.
#include <cstdint>

constexpr uint32_t kDialogTemplateType = 5;

struct DialogTemplateId {
    const char* library;
    const char* name; // null: asked for by its number
    uint32_t id;
};

constexpr DialogTemplateId kDialogTemplateIds[] = {
    {"vomos", "DISPLAY_EXCEPTION_INFO", 2001},
    {"vomos", "LOCK_EXCEPTION_INFO", 2002},
    {"vomos", "LOCK_RETRY_DLG", 2003},
    {"vomos", "DISPLAY_ODBC_EXCEPTION_INFO", 2004},
    {"vomos", "INPUT_DIALOG", 2005},
    {"vomsec", nullptr, 1000},
};
