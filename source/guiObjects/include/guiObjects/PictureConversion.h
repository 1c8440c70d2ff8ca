#pragma once
// Picture bytes turned into another image format through the image library, for the application
// object's requests 102 (into an out value) and 139 (into a file).
#include <cstdint>

#include "general/ResultCodes.h"

struct DskParam;

constexpr VRESULT VR_PICTURE_NOT_SAVED = 14122;  // the image could not be saved or the file not written

// The image library's format for a picture kind: 6 TIFF, 7 JPEG, 8 PNG, 9 GIF, 10 JPEG 2000, else BMP.
int ImageLibraryFormatOfKind(int32_t kind);

// list: the picture bytes (binary) and the target kind (integer); the converted bytes go into out.
// 14015 bytes that are no picture, 14029 no image library, 14122 the image could not be saved.
VRESULT ConvertPicture(DskParam* list, DskParam* out);
// The picture bytes written into a file as the kind; list: the file name (string) and the target kind.
// A file that cannot be written is reported with its system error and 14122, and the report's answer
// is the result.
VRESULT ConvertPicToFile(const uint8_t* bytes, uint32_t length, DskParam* list);
