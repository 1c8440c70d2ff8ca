#pragma once
// The platform's parameter value record: a header naming the format and the usage mode, then a body laid
// out by the format. Values cross between the client, the server and the platform's libraries in it.
#include <cstddef>
#include <cstdint>
#include <cstring>

struct DskParam;

// Format codes (header.format, 0 to 63; 0 means no value).
constexpr uint16_t DSK_FMT_NONE = 0;
constexpr uint16_t DSKCSTRING = 1;                 // char* to a nul-terminated text
constexpr uint16_t DSK_FMT_INLINE_STRING = 2;      // u16 length, characters inline; never on the wire
constexpr uint16_t DSK_FMT_OBJECT_ID = 3;          // object id and its class id
constexpr uint16_t DSK_FMT_INTEGER = 4;            // u32
constexpr uint16_t DSK_FMT_ANY = 5;                // value object of any kind
constexpr uint16_t DSK_FMT_CHARACTER = 6;          // u8
constexpr uint16_t DSK_FMT_BOOLEAN = 7;            // u8, 0 or 1
constexpr uint16_t DSK_FMT_WORD_PAIR = 8;          // two u32
constexpr uint16_t DSK_FMT_INTEGER_ARRAY = 10;     // count, u32 elements
constexpr uint16_t DSKBINARY = 11;                 // tag of a binary value inside streams
constexpr uint16_t DSK_FMT_OBJECT_ID_ARRAY = 13;   // count, object ids
constexpr uint16_t DSK_FMT_CHAR_BLOCK = 14;        // character block by pointer
constexpr uint16_t DSK_FMT_U32_16 = 16;            // u32
constexpr uint16_t DSK_FMT_U32_17 = 17;            // u32
constexpr uint16_t DSK_FMT_PICTURE_REF = 18;       // two u32: a picture in the server's picture cache
constexpr uint16_t DSK_FMT_FIXED_RECORD = 19;      // u8, u8, five u16, u8, u8
constexpr uint16_t DSK_FMT_FLOAT = 20;             // 32-bit float
constexpr uint16_t DSK_FMT_DOUBLE = 21;            // 64-bit float
constexpr uint16_t DSK_FMT_OBJECT_ID_24 = 24;      // object id, read as format 3
constexpr uint16_t DSKVORNSTRING = 25;             // platform string (value object)
constexpr uint16_t DSKPARAMLIST = 30;              // list of element records
constexpr uint16_t DSK_FMT_VORN_BINARY = 33;       // platform binary (value object)
constexpr uint16_t DSKBINARYBLOCKPOINTER = 34;     // binary block by pointer
constexpr uint16_t DSK_FMT_NULL = 36;              // no body
constexpr uint16_t DSK_FMT_INT64_42 = 42;          // 64-bit integer
constexpr uint16_t DSK_FMT_CALLBACK_REF = 44;      // 64-bit value and memory-space id
constexpr uint16_t DSK_FMT_UTF8_BUFFER = 51;       // UTF-8 text in a caller's buffer
constexpr uint16_t DSK_FMT_BYTE = 52;              // u8
constexpr uint16_t DSK_FMT_INT64_53 = 53;          // 64-bit integer
constexpr uint16_t DSK_FMT_VORN_STRING_UTF8 = 54;  // UTF-8 platform string (value object)
constexpr uint16_t DSK_FMT_INT64_ARRAY = 55;       // count, 64-bit elements
constexpr uint16_t DSK_FMT_RECORD12 = 57;          // 64-bit value and u32
constexpr uint16_t DSK_FMT_BUFFER_SLICE = 60;      // pointer, offset, end; sent in replies as 33
constexpr uint16_t DSK_FMT_WIRE_STRING_MAX = 61;   // on the wire only: platform string with a maximum
constexpr uint16_t DSK_FMT_CONTROL_ID = 62;        // u32
constexpr uint16_t DSK_FMT_WIRE_BYTE_INTEGER = 63; // on the wire only: integer 0..255 in one byte
constexpr uint16_t DSK_FMT_HIGHEST = 63;

// Usage modes (header.mode). 0 and 1 are input values and handled alike.
constexpr uint8_t DSK_MODE_INPUT = 0;
constexpr uint8_t DSK_MODE_INPUT_1 = 1;
constexpr uint8_t DSK_MODE_INOUT = 2;
constexpr uint8_t DSK_MODE_OUTPUT = 3;  // the current content is not sent

// Class id that a sent object id must carry.
constexpr uint16_t NullClassID = 0;

// "No maximum length" of platform strings and binaries.
constexpr uint32_t DSK_NO_MAXIMUM = 0xFFFFFFFF;

// Flags of the paramCreate... functions; the client always passes 2.
constexpr uint32_t DSK_CREATE_FLAGS = 2;

// Operation codes of a value object's accessor.
constexpr uint8_t DSKOP_GET_TEXT = 16;          // arg1: char** receives the text
constexpr uint8_t DSKOP_SET_TEXT = 18;          // arg1: const char* const*, arg2: const uint32_t* length
constexpr uint8_t DSKOP_SET_LENGTH = 19;        // arg2: const uint32_t* length
constexpr uint8_t DSKOP_GET_LENGTH = 20;        // arg2: uint32_t* receives the length
constexpr uint8_t DSKOP_GET_MAX_LENGTH = 21;    // arg2: uint32_t* receives the maximum (DSK_NO_MAXIMUM: none)
constexpr uint8_t DSKOP_GET_DATA = 32;          // arg1: void** receives the data
constexpr uint8_t DSKOP_SET_DATA = 34;          // arg1: const void* const*, arg2: const uint32_t* length
constexpr uint8_t DSKOP_SET_MAX_DATA = 35;      // arg2: const uint32_t* maximum
constexpr uint8_t DSKOP_GET_DATA_LENGTH = 36;   // arg2: uint32_t* receives the length
constexpr uint8_t DSKOP_GET_MAX_DATA = 37;      // arg2: uint32_t* receives the maximum
constexpr uint8_t DSKOP_GET_UTF8 = 64;          // arg1: DskUtf8Text* receives the descriptor
constexpr uint8_t DSKOP_SET_UTF8 = 66;          // arg1: const DskUtf8Text* replaces the value

// A value object's accessor: the operation, the context of the value object (or the record that holds
// it) and two arguments by operation. Answers 0 for success.
using DskValueAccessor = uint32_t (*)(uint8_t op, void* context, void* arg1, void* arg2);

// Six-byte object id: a u16 part, then a u32 part.
struct __attribute__((packed)) DskObjectId {
    uint16_t part16;
    uint32_t part32;
};
static_assert(sizeof(DskObjectId) == 6);

inline bool operator==(const DskObjectId& a, const DskObjectId& b)
{
    return a.part16 == b.part16 && a.part32 == b.part32;
}

struct DskParamHeader {
    uint16_t format;
    uint8_t mode;
    uint8_t reserved;  // 0
};

// Bodies by format.
struct __attribute__((packed)) DskOidBody {       // 3, 24
    DskObjectId id;
    uint16_t parClassId;  // NullClassID when sent
};
struct DskInlineString {                          // 2
    uint16_t length;
    char text[518];  // at most 516 characters; room for a nul after them
};
struct DskValueObject {                           // 5, 25, 33, 54
    DskValueAccessor accessor;
    void* context;
};
struct DskWordPair {                              // 8, 18
    uint32_t first;
    uint32_t second;
};
struct DskIntegerArray {                          // 10 (large record)
    uint16_t count;
    uint32_t items[128];
};
struct DskObjectIdArray {                         // 13 (large record)
    uint16_t count;
    DskObjectId items[85];
};
struct DskCharBlock {                             // 14
    char* buffer;
    uint32_t offset;  // 0 whenever the value is sent
    uint32_t length;  // for a caller's output buffer: its capacity on entry
    uint32_t size;    // announced by the sender
};
struct DskFixedRecord {                           // 19
    uint8_t byte1;
    uint8_t byte2;
    uint16_t words[5];
    uint8_t byte3;
    uint8_t byte4;
};
struct DskParamList {                             // 30 (large record)
    uint16_t count;
    DskParam* items[64];
};
struct DskBinaryBlock {                           // 34
    void* buffer;
    uint32_t offset;
    uint32_t length;
    uint32_t size;
};
struct DskCallbackRef {                           // 44
    uint64_t value;
    uint32_t memorySpaceId;
};
// UTF-8 text: the body of format 51 and the descriptor of the UTF-8 platform string's ops 64 and 66.
struct DskUtf8Text {
    char* data;
    uint32_t length;       // bytes; for a caller's buffer: its capacity on entry
    uint32_t charCount;    // the second count: characters in the text
    uint32_t maxLength;    // DSK_NO_MAXIMUM: none
};
struct DskInt64Array {                            // 55 (large record)
    uint16_t count;
    uint64_t items[64];
};
struct DskRecord12 {                              // 57
    uint64_t value;
    uint32_t word;
};
struct DskBufferSlice {                           // 60
    void* buffer;
    uint32_t offset;
    uint32_t end;
};

union DskParamBody {
    char* cstring;                 // 1
    DskInlineString inlineString;  // 2
    DskOidBody oid;                // 3, 24
    uint32_t integer;              // 4, 16, 17, 62
    DskValueObject value;          // 5, 25, 33, 54
    uint8_t character;             // 6
    uint8_t boolean;               // 7
    DskWordPair pair;              // 8, 18
    DskIntegerArray intArray;      // 10
    DskObjectIdArray oidArray;     // 13
    DskCharBlock charBlockPtr;     // 14
    DskFixedRecord fixed;          // 19
    float floatValue;              // 20
    double doubleValue;            // 21
    DskParamList list;             // 30
    DskBinaryBlock binaryBlockPtr; // 34
    uint64_t int64;                // 42, 53
    DskCallbackRef callback;       // 44
    DskUtf8Text utf8;              // 51
    uint8_t byte;                  // 52
    DskInt64Array int64Array;      // 55
    DskRecord12 record12;          // 57
    DskBufferSlice slice;          // 60
    uint8_t raw[520];
};

// Room in the body of the two record sizes that the receive path allocates.
constexpr std::size_t DSK_SMALL_BODY = 32;
constexpr std::size_t DSK_LARGE_BODY = 520;
static_assert(sizeof(DskParamBody) == DSK_LARGE_BODY);
static_assert(sizeof(DskCharBlock) <= DSK_SMALL_BODY && sizeof(DskBinaryBlock) <= DSK_SMALL_BODY &&
              sizeof(DskUtf8Text) <= DSK_SMALL_BODY && sizeof(DskCallbackRef) <= DSK_SMALL_BODY &&
              sizeof(DskRecord12) <= DSK_SMALL_BODY && sizeof(DskBufferSlice) <= DSK_SMALL_BODY &&
              sizeof(DskFixedRecord) <= DSK_SMALL_BODY && sizeof(DskOidBody) <= DSK_SMALL_BODY);

// The type spans a large record; one on the stack is zeroed by its constructor. A small record on the heap
// is DSK_SMALL_RECORD_SIZE zeroed bytes and holds only formats whose body fits DSK_SMALL_BODY
// (dskIsLargeFormat tells which do not), so heap records are never built with the constructor, and no
// record is copied whole: a small one is shorter than the type and a value object has one owner.
struct DskParam {
    DskParamHeader header;
    DskParamBody body;

    // Every byte of the body, not only its first member, starts as zero.
    DskParam() : header{0, 0, 0} { std::memset(static_cast<void*>(&body), 0, sizeof body); }
    DskParam(const DskParam&) = delete;
    DskParam& operator=(const DskParam&) = delete;

    // Fills the record as the format asks; see the client's operations on records.
    uint32_t SetString(const char* text);
};

constexpr std::size_t DSK_BODY_OFFSET = offsetof(DskParam, body);
constexpr std::size_t DSK_SMALL_RECORD_SIZE = DSK_BODY_OFFSET + DSK_SMALL_BODY;
constexpr std::size_t DSK_LARGE_RECORD_SIZE = sizeof(DskParam);
static_assert(DSK_LARGE_RECORD_SIZE == DSK_BODY_OFFSET + DSK_LARGE_BODY);

// Element room of the large record's arrays.
constexpr uint32_t DSK_MAX_LIST_ITEMS = 64;
constexpr uint32_t DSK_MAX_INTEGER_ITEMS = 128;
constexpr uint32_t DSK_MAX_OID_ITEMS = 85;
constexpr uint32_t DSK_MAX_INT64_ITEMS = 64;
constexpr uint32_t DSK_MAX_INLINE_CHARS = 516;

// Formats 2, 10, 11, 13, 30 and 55 need a large record.
constexpr bool dskIsLargeFormat(uint16_t format)
{
    return format == DSK_FMT_INLINE_STRING || format == DSK_FMT_INTEGER_ARRAY || format == DSKBINARY ||
           format == DSK_FMT_OBJECT_ID_ARRAY || format == DSKPARAMLIST || format == DSK_FMT_INT64_ARRAY;
}

constexpr std::size_t dskRecordSize(uint16_t format)
{
    return dskIsLargeFormat(format) ? DSK_LARGE_RECORD_SIZE : DSK_SMALL_RECORD_SIZE;
}
