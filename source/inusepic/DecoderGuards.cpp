#include "DecoderGuards.h"

bool IsSafeForImageLibrary(int, const uint8_t* bytes, uint32_t length)
{
    return bytes && length > 0;
}
