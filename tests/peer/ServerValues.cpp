/*
 * Encodes single typed values as bytes that callers join into record bodies. Numbers go low byte
 * first through Le16 and Le32, and lead puts the type byte in front. ClientRecordBytes builds a
 * whole client record from the same helpers, in the 13-byte header layout that ClientRecords
 * reads.
 */
#include "peer/ServerValues.h"

#include "peer/ServerRecords.h"

Bytes Le16(uint16_t value)
{
    return {uint8_t(value), uint8_t(value >> 8)};
}

Bytes Le32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

namespace {

// A lead byte and the body after it.
Bytes lead(uint8_t first, const Bytes& body)
{
    Bytes bytes;
    bytes.reserve(body.size() + 1);
    bytes.push_back(first);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

} // namespace

Bytes IntegerValue(uint32_t value)
{
    // 255 fits the two-byte form (63, 255); 256 takes five bytes (4, 0, 1, 0, 0).
    if (value <= 255)
        return {63, uint8_t(value)};
    return lead(4, Le32(value));
}

Bytes BooleanValue(bool value)
{
    return {7, uint8_t(value ? 1 : 0)};
}

Bytes TextValue(const std::string& text)
{
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return lead(1, bytes);
}

Bytes BinaryValue(const Bytes& bytes, uint8_t mode)
{
    // The mode sits in the top two bits above format 33, so mode 1 gives 97.
    return lead(uint8_t(mode << 6 | 33), Concat({Le32(0xFFFFFFFF), Le32(uint32_t(bytes.size())), bytes}));
}

Bytes BlockValue(const Bytes& bytes, uint32_t offset, uint8_t mode)
{
    const uint32_t length = uint32_t(bytes.size());
    return lead(uint8_t(mode << 6 | 34), Concat({Le32(length), Le32(offset), Le32(length), bytes}));
}

Bytes OutValue(uint16_t format)
{
    return {uint8_t(3 << 6 | format)};
}

Bytes ListValue(std::initializer_list<Bytes> elements)
{
    // The count is a single byte, so 255 elements are the most it can express.
    Bytes bytes = {30, uint8_t(elements.size())};
    for (const Bytes& element : elements)
        bytes.insert(bytes.end(), element.begin(), element.end());
    return bytes;
}

Bytes ClientRecordBytes(uint8_t command, uint16_t option, uint32_t target, const Bytes& values, uint8_t depth)
{
    // The length includes the header, so a record without values carries 13.
    const uint32_t length = uint32_t(13 + values.size());
    Bytes record = lead(command, Le16(option));
    record.push_back(0); // flags: no object id, no name
    record = Concat({record, Le32(target)});
    record.push_back(depth);
    return Concat({record, Le32(length), values});
}
