#pragma once
// The image library's decoders are no longer maintained and have known faults: classes of input that
// have made them fail are refused here before they are decoded.
#include <cstdint>

// False for bytes of the image library's format that the library must not be given.
bool IsSafeForImageLibrary(int format, const uint8_t* bytes, uint32_t length);
