#pragma once
// Values as the server writes them into its requests, and the client's request records as they lie in a
// body the server reads, for tests that compare them whole.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The little-endian words.
Bytes Le16(uint16_t value);
Bytes Le32(uint32_t value);

Bytes IntegerValue(uint32_t value);
Bytes BooleanValue(bool value);
Bytes TextValue(const std::string& text);
// A platform binary (format 33) of the usage mode, with no maximum.
Bytes BinaryValue(const Bytes& bytes, uint8_t mode = 0);
// A binary block (format 34) that says its value begins at offset in the server's block.
Bytes BlockValue(const Bytes& bytes, uint32_t offset, uint8_t mode = 0);
// An out value without a body (usage mode 3).
Bytes OutValue(uint16_t format);
Bytes ListValue(std::initializer_list<Bytes> elements);

// A client request record: the 13-byte header (no object id, no name) at the depth, then the values.
Bytes ClientRecordBytes(uint8_t command, uint16_t option, uint32_t target, const Bytes& values, uint8_t depth = 1);
