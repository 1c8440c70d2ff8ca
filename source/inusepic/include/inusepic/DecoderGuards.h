#pragma once
// The image library's decoders are no longer maintained and have known faults: only pictures whose
// headers agree with themselves and with their bytes are handed to them, and classes of input that have
// made them fail are refused here before they are decoded.
#include <cstdint>

// False for bytes of the image library's format that the library must not be given, and for any format
// but the six the client hands it (BMP, PNG, JPEG, TIFF, GIF and JPEG 2000). Bytes of another kind
// asked for as BMP (icons, cursors, drawings) are no BMP and are refused.
bool IsSafeForImageLibrary(int format, const uint8_t* bytes, uint32_t length);

struct FIBITMAP;

// Readies a decoded bitmap for the image library's writer of the format. The PNG writer takes plain
// pixels of 16 bits as 24-bit RGB and reads each row past its end, so such a bitmap is replaced by an
// exact copy at 24 bits (and unloaded). False, with the bitmap unloaded and none left, when no copy can be
// made.
bool ReadyForImageLibraryWriter(int format, FIBITMAP*& bitmap);
