#pragma once
// Form definition records as the server writes them for request 138: built whole from a table of header
// fields, the typed values, the menu bytes and the control records, so that a test names every field by
// its offset.
#include <cstdint>
#include <string>
#include <vector>

#include "peer/ServerRecords.h"

// A little-endian field of 1, 2 or 4 bytes at an offset.
struct FormField {
    uint32_t offset;
    uint32_t size;
    uint32_t value;
};

// The typed values: absent ('$'), a nul-terminated string (25), a binary value (11, native-order length).
Bytes FormAbsent();
Bytes FormString(const std::string& text);
Bytes FormBinary(const Bytes& bytes);
// The six values of a form (caption, name, skinCategoryName, mouseCursor, icon, backBrush) all absent.
Bytes FormValuesAbsent();

struct FormRecordSpec {
    // Written after the sizes the builder works out, so a field here overrides them (the values' end at 0,
    // the menu size at 54, the control size at 58).
    std::vector<FormField> header;
    Bytes values = FormValuesAbsent();
    Bytes menu;
    std::vector<Bytes> controls;
};
Bytes FormDefinitionRecord(const FormRecordSpec& spec);

// A control record of the given length (at least the 90-byte common part) with its type at 89, flags at
// 72, parent index at 36 and object id at 56, then further fields.
Bytes ControlDefinitionRecord(uint8_t type, uint16_t flags = 0, uint32_t parentIndex = 0, uint32_t objectId = 0,
                              uint32_t length = 90, const std::vector<FormField>& fields = {});

// Writes a field into bytes that hold it.
void PutFormField(Bytes& bytes, const FormField& field);
