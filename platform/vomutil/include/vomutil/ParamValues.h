#pragma once
// The utility library's value objects: platform strings (format 25), platform binaries (33), UTF-8
// platform strings (54) and any-values (5). A record holds an accessor and a context; callers reach the
// value only through the accessor's operation codes (DSKOP_...). Every value object understands every
// operation code, so a record of format 5 that takes another format keeps working. The storage lives on
// the OS library's default heap, always with a nul after the bytes.
#include <cstdint>

#include "vomutil/DskParam.h"

// Answers of the functions and accessor calls below besides 0, numbered as the platform's system errors.
constexpr uint32_t VOMUTIL_BAD_OPERATION = 1;   // an operation code the value objects do not know
constexpr uint32_t VOMUTIL_NO_MEMORY = 8;       // the storage could not be had; the value is unchanged
constexpr uint32_t VOMUTIL_BAD_PARAMETER = 87;  // a null record or argument, or a record without a value
constexpr uint32_t VOMUTIL_TOO_LONG = 122;      // longer than the value's maximum; the value is unchanged

// The accessor of every value object. The context is the value object, or the record holding it.
uint32_t vomutilValueAccessor(uint8_t op, void* context, void* arg1, void* arg2);

// Each create function overwrites the record's body without releasing what it held, keeps the usage mode
// and sets the format; maxLength DSK_NO_MAXIMUM means no maximum. flags is DSK_CREATE_FLAGS.
uint32_t paramCreateVornString(DskParam* record, const char* text, uint32_t length, uint32_t maxLength,
                               uint32_t flags);
uint32_t paramCreateVornBinary(DskParam* record, const void* data, uint32_t length, uint32_t maxLength,
                               uint32_t flags);
// A null or empty descriptor gives an empty value. The descriptor's second count is kept as given.
uint32_t paramCreateVornStringUtf8(DskParam* record, const DskUtf8Text* descriptor, uint32_t maxLength,
                                   uint32_t flags);
uint32_t paramCreateVornAny(DskParam* record, uint32_t flags, void* moduleHandle);

// Release the record's value object. With keep set the record stays in use with format 0; without it the
// record's format is left for the caller, which frees the record. A record without a value object of
// this library answers VOMUTIL_BAD_PARAMETER and is left alone.
uint32_t paramDeleteVornAny(DskParam* record, int keep);
uint32_t paramDeleteVornString(DskParam* record, int keep);
uint32_t paramDeleteVornBinary(DskParam* record, int keep);
uint32_t paramDeleteVornStringUtf8(DskParam* record, int keep);

// True when the record holds a value object of this library.
bool vomutilHoldsValueObject(const DskParam* record);

// The id of this process's memory space, carried by call-back references (format 44).
uint32_t vomutilMemorySpaceId();
// The stand-in that the record constructors replace with vomutilMemorySpaceId().
constexpr uint32_t VOMUTIL_OWN_MEMORY_SPACE = 0xFFFFFFFE;
