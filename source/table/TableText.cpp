/*
 * Copies text into malloc memory and frees it; null or empty text becomes a null pointer, so only
 * the failed flag tells that memory ran out.
 */
#include "table/TableText.h"

#include <cstdlib>
#include <cstring>

char* CopyTableText(const char* text, bool* failed) {
    *failed = false;
    if (text == nullptr || text[0] == '\0') return nullptr;
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr) {
        *failed = true;
        return nullptr;
    }
    std::memcpy(copy, text, length + 1);
    return copy;
}

void FreeTableText(char** text) {
    std::free(*text);
    *text = nullptr;
}
