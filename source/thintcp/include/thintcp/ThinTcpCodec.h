#pragma once
// The platform's LZ-style message codec. The compressed layout is a wire format shared with the server:
// head (4 plain bytes), token stream, control bytes in reverse order of use, plain length (u32 LE).
#include <cstdint>

constexpr uint32_t CODEC_OK = 0;
constexpr uint32_t CODEC_MALFORMED = 1;       // expanding: bad reference or malformed block
constexpr uint32_t CODEC_NO_TABLE = 2;        // the hash table cannot be allocated
constexpr uint32_t CODEC_NO_ROOM = 3;         // expanding: short input or trailer above capacity;
                                              // compressing: the result does not fit
constexpr uint32_t CODEC_TOO_SHORT = 4;       // compressing: input or capacity below 8 bytes

// outLength: on entry the capacity of output, on success the compressed size.
uint32_t CompressMessage(const uint8_t* input, uint32_t inputLength, uint8_t* output, uint32_t* outLength);
// outLength: on entry the capacity of output, on return the number of bytes produced.
uint32_t DecompressMessage(const uint8_t* input, uint32_t inputLength, uint8_t* output, uint32_t* outLength);
// The plain length held in a compressed block's trailer, or 0 when the block is shorter than 5 bytes.
uint32_t GetTrailingUInt32(const uint8_t* buffer, uint32_t length);
