#pragma once
// Growing writers of message buffers. The receiver kind writes every multi-byte value in the receiving
// peer's byte order and text in its character width.
#include <cstdint>

#include "general/protocol/ByteOrder.h"

struct DskParam;

class CWriteDataStream {
public:
    // Over an external buffer that never grows.
    CWriteDataStream(uint8_t* buffer, uint32_t capacity, uint32_t charWidth, uint32_t marker);
    // With an own zero-filled buffer from the private heap (capacity 0 when it cannot be had).
    CWriteDataStream(uint32_t size, uint32_t charWidth, uint32_t marker);
    virtual ~CWriteDataStream();
    CWriteDataStream(const CWriteDataStream&) = delete;
    CWriteDataStream& operator=(const CWriteDataStream&) = delete;

    virtual void WriteUInt16(uint16_t value) = 0;
    virtual void WriteUInt32(uint32_t value) = 0;

    void WriteByte(uint8_t value);
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteBytes(const void* data, uint32_t length);
    void WriteUInt64(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteObjectId(uint16_t part16, uint32_t part32);
    void WritePair(uint32_t first, uint32_t second);
    void WriteTriple(uint32_t first, uint32_t second, uint32_t third);
    void WriteRawUInt32(uint32_t value) { WriteBytes(&value, 4); }
    void WriteRawUInt64(uint64_t value) { WriteBytes(&value, 8); }
    void WriteRawFloat(float value) { WriteBytes(&value, 4); }
    void WriteObjectIdAsWords(uint16_t part16, uint32_t part32);
    void WriteEightUInt16(const uint16_t words[8]);

    // Text (local code page) and its nul in the receiver's character width.
    void WriteString(const char* text);
    void WriteCharacter(char c);
    // Text converted to UTF-8, then a nul; answers the conversion's result.
    uint32_t WriteStringAsUTF8(const char* text);
    void WriteCharacterAsUTF8(char c);

    // Tagged values: '$' for null or empty, 1 text, 25 UTF-8 text, 11 binary.
    void WriteTextValue(const char* text);
    void WriteVornStringValue(const char* text);
    void WriteBinaryValue(const void* data, uint32_t length);
    void WriteUInt64AsBinaryValue(uint64_t value, uint32_t marker);

    // n zero bytes at the cursor, filled in later; null when no room can be made.
    uint8_t* ReserveHeader(uint32_t n);
    uint32_t GetDataLength() const;
    void SetLength(uint32_t n);
    void AlignTo4();
    // Stores at offset, as a native u32, the number of bytes from there to the cursor.
    void PatchLength(uint32_t offset);
    // A format-34 record over the stream's data.
    void MakeBinaryBlockParam(DskParam* record) const;

    // One request value; one out value of a reply.
    void StoreMessageData(DskParam* record);
    void StoreMessageReply(DskParam* record);

    uint8_t* Data() const { return m_pStartBuffer; }
    uint32_t Capacity() const { return m_capacity; }
    // The buffer passes to the caller (who frees it on the private heap); the stream is empty after.
    uint8_t* TakeBuffer();
    uint32_t CharWidth() const { return m_charWidth; }
    uint32_t Marker() const { return m_marker; }
    bool Swaps() const { return m_marker != BYTE_ORDER_NATIVE; }

protected:
    // Room for n more bytes; false when the stream cannot grow (external, or out of memory).
    bool MakeRoom(uint32_t n);
    void StoreMessageValue(DskParam* record, bool reply);

    uint8_t* m_pStartBuffer = nullptr;
    uint8_t* m_pNext = nullptr;
    uint32_t m_capacity = 0;
    bool m_externalBuffer = false;
    uint32_t m_marker = BYTE_ORDER_NATIVE;
    uint32_t m_charWidth = 1;
};

// The client's own byte order.
class CWriteDataUniversal : public CWriteDataStream {
public:
    CWriteDataUniversal(uint8_t* buffer, uint32_t capacity) : CWriteDataStream(buffer, capacity, 1, BYTE_ORDER_NATIVE) {}
    explicit CWriteDataUniversal(uint32_t size) : CWriteDataStream(size, 1, BYTE_ORDER_NATIVE) {}
    void WriteUInt16(uint16_t value) override;
    void WriteUInt32(uint32_t value) override;
};

// The server's byte order and character width, from its hand-shake record.
class CWriteDataReceiver : public CWriteDataStream {
public:
    CWriteDataReceiver(uint8_t* buffer, uint32_t capacity, uint32_t charWidth, uint32_t marker)
        : CWriteDataStream(buffer, capacity, charWidth, marker) {}
    // The own buffer always starts with 1000 bytes, whatever size is named.
    CWriteDataReceiver(uint32_t charWidth, uint32_t marker) : CWriteDataStream(1000, charWidth, marker) {}
    void WriteUInt16(uint16_t value) override;
    void WriteUInt32(uint32_t value) override;
};
