#pragma once
// The one cursor every skin reader reads through. Each read stays within the block: a read past its end,
// a type byte that is neither of the two a field allows, or a picture whose bytes make no picture stops
// the reading for good. The first such failure is kept as the block's result and logged once; every read
// after it answers zeros, so a reader only checks Result() where it would stop.
#include <cstdint>

#include "datastrm/CReadDataStream.h"
#include "general/ResultCodes.h"

class CInUsePic;
struct DskParam;

// A block that runs past its length or carries a wrong type byte: the parameter is not of the form the
// request takes.
constexpr VRESULT VR_SKIN_MALFORMED = VR_WRONG_PARAM_TYPE;

class CSkinStream {
public:
    CSkinStream(const uint8_t* bytes, uint32_t length);
    // Over the bytes of a binary parameter; none reads as an empty block.
    explicit CSkinStream(DskParam* binary);
    CSkinStream(const CSkinStream&) = delete;
    CSkinStream& operator=(const CSkinStream&) = delete;

    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    float ReadFloat();
    // '$' for the empty text or 25 with a nul-terminated text; the text lives until the next read of one.
    const char* ReadString();
    // '$' for none or 11 with a length and the picture's bytes, made into a picture of the kind (one
    // reference for the caller).
    VRESULT ReadPicture(CInUsePic** picture, int32_t kind);

    bool IsEof() const { return m_stream.IsEof(); }
    bool Failed() const { return m_result != VR_OK; }
    VRESULT Result() const { return m_result; }
    uint32_t Position() const { return m_stream.Position(); }
    uint32_t Length() const { return m_stream.Length(); }
    // Gives up the rest of the block with the result (kept only when it is the first failure).
    void Fail(VRESULT result, const char* what);

private:
    bool CheckRead();

    CReadDataUniversal m_stream;
    VornString m_converted;  // the last text read
    VRESULT m_result = VR_OK;
};
