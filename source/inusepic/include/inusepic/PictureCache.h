#pragma once
// Pictures through the runtime's picture cache: the hooks by which the cache makes and shares pictures,
// and the typed entry for every picture value the server sends.
#include <cstdint>

#include "general/ResultCodes.h"

class CInUsePic;
struct ThinCacheHooks;

// The picture builder of CReadDataStream::ReadBinary: the value's picture, kept in the cache.
uint32_t BuildPictureFromValue(void** picture, const uint8_t* bytes, uint32_t length, int32_t kind);

// Sets the cache's hooks that make a picture from cached bytes, add a reference to one it hands out and
// release one (a static picture stays).
void SetPictureCacheHooks(ThinCacheHooks& hooks);

// The picture of a value (bytes, a cache reference, a window-image request ...) with one reference for the
// caller, or none; 0 or the error. keepInCache adds new bytes to the session cache.
VRESULT CreatePictureFromValue(CInUsePic** picture, const uint8_t* bytes, uint32_t length, int32_t kind,
                               bool keepInCache, int32_t width, int32_t height);
