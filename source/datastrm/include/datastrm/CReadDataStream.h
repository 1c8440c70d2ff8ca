#pragma once
// Read cursors over message buffers. Every read checks that its bytes are there: a read past the end
// answers zeros (or null), leaves the cursor at the end and marks the stream overrun, so a decoder can
// test HasOverrun() once after a record instead of after every field.
#include <cstdint>

#include "vomos/VornString.h"

struct DskParam;

class CReadDataStream {
public:
    CReadDataStream() = default;
    CReadDataStream(uint8_t* buffer, uint32_t length) { SetBuffer(buffer, length); }
    virtual ~CReadDataStream() = default;
    CReadDataStream(const CReadDataStream&) = delete;
    CReadDataStream& operator=(const CReadDataStream&) = delete;

    virtual uint32_t ReadUInt32() = 0;

    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    uint16_t ReadUInt16();
    uint64_t ReadUInt64();
    float ReadFloat();
    double ReadDouble();
    // A nul-terminated text at the cursor; null (and overrun) when no nul lies before the end.
    const char* ReadText();
    void Read12(uint64_t* value, uint32_t* word);
    // Answers the old cursor and moves n bytes on; null when fewer than n bytes remain.
    const uint8_t* Skip(uint32_t n);
    void SkipObjectId() { Skip(6); }
    void ReadWords(uint32_t* words, int count);
    void ReadObjectIdAsWords(uint16_t* part16, uint32_t* part32);
    void ReadEightUInt16(uint16_t words[8]);

    bool IsEof() const { return uint32_t(m_cursor - m_start) >= m_length; }
    uint32_t Remaining() const { return m_length - uint32_t(m_cursor - m_start); }
    uint32_t Position() const { return uint32_t(m_cursor - m_start); }
    bool HasOverrun() const { return m_overrun; }
    // A value that cannot be taken: the rest of the message is given up as if it had run out.
    void MarkOverrun()
    {
        m_cursor = m_start + m_length;
        m_overrun = true;
    }
    // A value that is all there but cannot be what it says: given up as above, and the code (already
    // logged) is what its request answers instead of a message cut short.
    void Refuse(uint32_t code)
    {
        MarkOverrun();
        m_refusal = code;
    }
    uint32_t Refusal() const { return m_refusal; }

    void SetBuffer(uint8_t* buffer, uint32_t length);
    // Frees the buffer on the private heap and clears the stream.
    void ReleaseBuffer();
    // Forgets the buffer without freeing it (a record has taken it over).
    void DetachBuffer();
    uint8_t* Start() const { return m_start; }
    uint32_t Length() const { return m_length; }

    // Tagged values: '$' empty, 1 text, 25 UTF-8 text, 11 binary.
    const char* ReadTextValue();
    const uint8_t* ReadBinaryValue(uint32_t* length);
    // A binary value made into a picture of the kind (kept in the picture cache) by the builder that the
    // pictures' layer registers: 0 with none for '$' or an empty value, else the builder's answer; a value
    // that runs past the message is refused (14292).
    uint32_t ReadBinary(void** picture, int32_t kind);
    using PictureBuilder = uint32_t (*)(void** picture, const uint8_t* bytes, uint32_t length, int32_t kind);
    static void SetPictureBuilder(PictureBuilder builder);
    // A tag-25 value converted into the local code page; the text lives in the stream until the next
    // call. Empty for '$' and for a text that cannot be read.
    const char* ReadVornString();
    void SkipVornString();
    // The first character of the nul-terminated UTF-8 text at the cursor in the local code page (0 when
    // it cannot be converted); moves past the nul.
    char ReadCharacter();

    // Reads one request value (the server's request records); null for the lead byte 0. Allocates the
    // record when none is given. Values whose counts or lengths run past the message are refused: the
    // stream is then overrun and the answer is null (a given record gets format 0). So is a binary block
    // whose value begins past the bytes it brings, with the Refusal() 1443.
    DskParam* UnloadMessageData(DskParam* record);
    // Reads one out value of the server's reply into the caller's record; 0, 14144 when the value runs
    // past the message, or 14006 for a value of another kind than the record's (read past, record kept).
    uint32_t UnloadMessageReply(DskParam* record);

protected:
    // Copies n bytes at the cursor into out (zeros when they are not there).
    bool Take(void* out, uint32_t n);
    // A fixed-size value as it lies at the cursor (0 when it is not there).
    template <typename T>
    T TakeValue()
    {
        T value;
        Take(&value, sizeof value);
        return value;
    }

    uint32_t m_length = 0;
    uint8_t* m_start = nullptr;
    VornString m_string; // the result of the last ReadVornString
    uint8_t* m_cursor = nullptr;
    bool m_overrun = false;
    uint32_t m_refusal = 0;
};

// The client's own byte order: hand-shake tails, dialog results, form definitions.
class CReadDataUniversal : public CReadDataStream {
public:
    using CReadDataStream::CReadDataStream;
    // Over the bytes of a binary parameter (GetParamBinary).
    explicit CReadDataUniversal(DskParam* binary);
    uint32_t ReadUInt32() override;
};

// The dialogue with the server, which writes in the order the client announced.
class CReadDataReceiver : public CReadDataStream {
public:
    using CReadDataStream::CReadDataStream;
    uint32_t ReadUInt32() override;
};
