/*
 * Folds a block into two running check words, so successive calls chain blocks; the rotation makes
 * b depend on word order.
 */
#include "applic/ThinCacheFormat.h"

void CacheChecksum(CacheCheckWords& words, const uint8_t* block, uint32_t length)
{
    uint32_t rotation = 1;
    const uint32_t whole = length / 4;
    for (uint32_t i = 0; i < whole; ++i) {
        const uint32_t w = LoadLittle32(block + 4 * i);
        words.a ^= w;
        words.b ^= (w >> rotation) | (w << (32 - rotation));
        // Stays within 1 to 31, as shifting 32 bits by 32 is undefined.
        if (++rotation == 32)
            rotation = 1;
    }
    for (uint32_t i = whole * 4; i < length; ++i) {
        words.a ^= block[i];
        words.b ^= block[i];
    }
}
