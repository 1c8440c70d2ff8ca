#pragma once
// Layout of the persistent cache file ("vfm"). Every number is little-endian.
//
// Header, 48 bytes: 0 u32 format number 47; 4 version text, nul-terminated, in 20 bytes; 24 u32 1;
// 28 u8 character-set flag (0: single-byte client); 29 three unused bytes; 32 the application program
// cache identity, 8 bytes; 40 u32 check word A; 44 u32 check word B.
// Entries follow, each a 32-byte head and its data: 0 u32 tag; 4 u32 check word A after the entry; 8 u32
// check word B after the entry; 12 u32 data length; 16 u32 0; 20 u32 pair, the server reference of a
// picture (0 for a form); 28 u32 last-use day.
#include <cstdint>

constexpr uint32_t kCacheFileFormat = 47;
constexpr uint32_t kCacheFileHeaderSize = 48;
constexpr uint32_t kCacheFileVersionSize = 20;
constexpr uint32_t kCacheEntryHeadSize = 32;
constexpr uint32_t kCacheFormTag = 0x075BCD10;    // 123456784
constexpr uint32_t kCachePictureTag = 0x075BCD11; // 123456785
// What the header's check-word fields hold while the header's check words are worked out.
constexpr uint32_t kCacheHeaderCheckSeed = 123456784;
// Form definitions shorter than this are not kept.
constexpr uint32_t kMinimumFormLength = 89;

// Field offsets of the header and of an entry head.
constexpr uint32_t kHeaderFormatAt = 0;
constexpr uint32_t kHeaderVersionAt = 4;
constexpr uint32_t kHeaderOneAt = 24;
constexpr uint32_t kHeaderCharSetAt = 28;
constexpr uint32_t kHeaderIdentityAt = 32;
constexpr uint32_t kHeaderCheckAAt = 40;
constexpr uint32_t kHeaderCheckBAt = 44;
constexpr uint32_t kHeadTagAt = 0;
constexpr uint32_t kHeadCheckAAt = 4;
constexpr uint32_t kHeadCheckBAt = 8;
constexpr uint32_t kHeadLengthAt = 12;
constexpr uint32_t kHeadReferenceAt = 20;
constexpr uint32_t kHeadDayAt = 28;

// The two running check words, chained over the whole file: both start as the file's total length.
struct CacheCheckWords {
    uint32_t a;
    uint32_t b;
};

// Continues the check words over one block: each whole little-endian word w goes into A as it is and into
// B rotated right by r (r runs 1..31 and starts at 1 for every block); trailing bytes go into both.
void CacheChecksum(CacheCheckWords& words, const uint8_t* block, uint32_t length);

inline uint32_t LoadLittle32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

inline void StoreLittle32(uint8_t* bytes, uint32_t value)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
    bytes[2] = static_cast<uint8_t>(value >> 16);
    bytes[3] = static_cast<uint8_t>(value >> 24);
}
