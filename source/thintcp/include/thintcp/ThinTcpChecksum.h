#pragma once
#include <cstdint>

// Checksum of a message body (after compression, before encryption): 0x34693469 exclusive-or every
// little-endian word, then each remaining byte into the low byte.
uint32_t ThinTcpChecksum(const uint8_t* body, uint32_t length);

// Word CRC of cached pictures: whole little-endian words only; never 0 (a zero result becomes 1).
uint32_t Crc32Words(const uint8_t* buffer, uint32_t length);
