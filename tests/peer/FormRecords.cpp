#include "peer/FormRecords.h"

#include <cstring>

namespace {

constexpr uint32_t kHeaderSize = 88;

} // namespace

void PutFormField(Bytes& bytes, const FormField& field)
{
    if (bytes.size() < field.offset + field.size)
        bytes.resize(field.offset + field.size);
    for (uint32_t i = 0; i < field.size; ++i)
        bytes[field.offset + i] = static_cast<uint8_t>(field.value >> (8 * i));
}

Bytes FormAbsent()
{
    return Bytes{0x24};
}

Bytes FormString(const std::string& text)
{
    Bytes value(text.size() + 2, 0);
    value[0] = 25;
    std::memcpy(value.data() + 1, text.data(), text.size());
    return value;
}

Bytes FormBinary(const Bytes& bytes)
{
    Bytes value(5 + bytes.size(), 0);
    value[0] = 11;
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    std::memcpy(value.data() + 1, &length, 4);
    if (!bytes.empty())
        std::memcpy(value.data() + 5, bytes.data(), bytes.size());
    return value;
}

Bytes FormValuesAbsent()
{
    return Bytes(6, 0x24);
}

Bytes FormDefinitionRecord(const FormRecordSpec& spec)
{
    Bytes record(kHeaderSize, 0);
    record.insert(record.end(), spec.values.begin(), spec.values.end());
    const uint32_t valuesEnd = static_cast<uint32_t>(record.size());
    record.insert(record.end(), spec.menu.begin(), spec.menu.end());
    uint32_t controlSize = 0;
    for (const Bytes& control : spec.controls) {
        record.insert(record.end(), control.begin(), control.end());
        controlSize += static_cast<uint32_t>(control.size());
    }
    PutFormField(record, {0, 4, valuesEnd});
    PutFormField(record, {54, 4, static_cast<uint32_t>(spec.menu.size())});
    PutFormField(record, {58, 4, controlSize});
    for (const FormField& field : spec.header)
        PutFormField(record, field);
    return record;
}

Bytes ControlDefinitionRecord(uint8_t type, uint16_t flags, uint32_t parentIndex, uint32_t objectId,
                              uint32_t length, const std::vector<FormField>& fields)
{
    Bytes record(length < 90 ? 90 : length, 0);
    PutFormField(record, {0, 4, length});
    PutFormField(record, {36, 4, parentIndex});
    PutFormField(record, {56, 4, objectId});
    PutFormField(record, {72, 2, flags});
    PutFormField(record, {89, 1, type});
    for (const FormField& field : fields)
        PutFormField(record, field);
    return record;
}
