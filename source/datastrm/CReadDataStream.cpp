/*
 * Reads numbers, texts and binary values one after another from a byte buffer, moving a shared
 * cursor forward. A read that runs past the end sets a sticky overrun flag and parks the cursor at
 * the end, so a caller can do a run of reads and test the flag afterwards. Tagged values start
 * with a type byte, where '$' stands for an absent value. Texts and binary data are mostly handed
 * out as pointers into the buffer, which must therefore outlive them.
 */
#include "datastrm/CReadDataStream.h"

#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "StreamLog.h"
#include "vomos/CodePage.h"
#include "vomos/XHeap.h"

#include <atomic>
#include <cstring>

bool CReadDataStream::Take(void* out, uint32_t n)
{
    // Nothing is read in part: with 3 bytes left, a request for 4 zeroes all of the output and
    // gives up those 3 bytes too.
    if (Remaining() < n || m_start == nullptr) {
        std::memset(out, 0, n);
        m_cursor = m_start + m_length;
        m_overrun = true;
        return false;
    }
    std::memcpy(out, m_cursor, n);
    m_cursor += n;
    return true;
}

uint8_t CReadDataStream::ReadByte()
{
    return TakeValue<uint8_t>();
}

uint16_t CReadDataStream::ReadUInt16()
{
    return TakeValue<uint16_t>();
}

uint64_t CReadDataStream::ReadUInt64()
{
    return TakeValue<uint64_t>();
}

float CReadDataStream::ReadFloat()
{
    return TakeValue<float>();
}

double CReadDataStream::ReadDouble()
{
    return TakeValue<double>();
}

const char* CReadDataStream::ReadText()
{
    // The search for the nul stays within the bytes left, so a text without one counts as an
    // overrun instead of being read past the buffer.
    const uint32_t left = m_start ? Remaining() : 0;
    const void* nul = left ? std::memchr(m_cursor, 0, left) : nullptr;
    if (!nul) {
        m_cursor = m_start + m_length;
        m_overrun = true;
        return nullptr;
    }
    const char* text = reinterpret_cast<const char*>(m_cursor);
    m_cursor = static_cast<uint8_t*>(const_cast<void*>(nul)) + 1;
    return text;
}

void CReadDataStream::Read12(uint64_t* value, uint32_t* word)
{
    *value = ReadUInt64();
    Take(word, 4);
}

const uint8_t* CReadDataStream::Skip(uint32_t n)
{
    if (Remaining() < n || m_start == nullptr) {
        m_cursor = m_start + m_length;
        m_overrun = true;
        return nullptr;
    }
    const uint8_t* old = m_cursor;
    m_cursor += n;
    return old;
}

void CReadDataStream::ReadWords(uint32_t* words, int count)
{
    for (int i = 0; i < count; ++i)
        words[i] = ReadUInt32();
}

// Uses up 8 bytes but keeps only the low half of the first word: 0x00051234 gives 0x1234.
void CReadDataStream::ReadObjectIdAsWords(uint16_t* part16, uint32_t* part32)
{
    *part16 = uint16_t(ReadUInt32() & 0xFFFF);
    *part32 = ReadUInt32();
}

void CReadDataStream::ReadEightUInt16(uint16_t words[8])
{
    for (int i = 0; i < 8; ++i)
        words[i] = ReadUInt16();
}

// Starts afresh, clearing the overrun and the refusal. A previous buffer is not freed here, so
// release or detach it first.
void CReadDataStream::SetBuffer(uint8_t* buffer, uint32_t length)
{
    m_start = buffer;
    m_length = buffer ? length : 0;
    m_cursor = buffer;
    m_overrun = false;
    m_refusal = 0;
}

// Only for a buffer allocated from the private heap; one owned elsewhere has to be detached
// instead.
void CReadDataStream::ReleaseBuffer()
{
    vosPrivateHeap().free(m_start);
    DetachBuffer();
}

// The overrun flag stays as it was, so it can still be asked for after the buffer is gone.
void CReadDataStream::DetachBuffer()
{
    m_start = nullptr;
    m_cursor = nullptr;
    m_length = 0;
}

const char* CReadDataStream::ReadTextValue()
{
    const uint8_t tag = ReadByte();
    // An absent text gives an empty string, which keeps it apart from the null of a text that is
    // cut short.
    if (tag == '$')
        return "";
    STREAM_ASSERT(tag == 1, "typ == DSKCSTRING");
    return ReadText();
}

const uint8_t* CReadDataStream::ReadBinaryValue(uint32_t* length)
{
    *length = 0;
    const uint8_t tag = ReadByte();
    if (tag == '$')
        return nullptr;
    STREAM_ASSERT(tag == 11, "typ == DSKBINARY");
    const uint32_t size = ReadUInt32();
    const uint8_t* data = Skip(size);
    if (data)
        *length = size;
    return data;
}

namespace {

// Shared by all streams, and atomic because it may be set while another thread reads.
std::atomic<CReadDataStream::PictureBuilder> g_pictureBuilder{nullptr};

} // namespace

void CReadDataStream::SetPictureBuilder(PictureBuilder builder)
{
    g_pictureBuilder = builder;
}

uint32_t CReadDataStream::ReadBinary(void** picture, int32_t kind)
{
    *picture = nullptr;
    uint32_t length = 0;
    const uint8_t* bytes = ReadBinaryValue(&length);
    // Null bytes also come from an absent value, which is no error; the overrun flag tells the two
    // apart.
    if (!bytes && HasOverrun())
        return VR_SERVER_RECORD_CUT;
    // Loaded once, so that the pointer tested is the one called.
    PictureBuilder builder = g_pictureBuilder.load();
    if (!bytes || length == 0 || !builder)
        return 0;
    return builder(picture, bytes, length, kind);
}

// Both kinds take the word as it lies: the server writes in the order the client announced.
uint32_t CReadDataUniversal::ReadUInt32()
{
    return TakeValue<uint32_t>();
}

uint32_t CReadDataReceiver::ReadUInt32()
{
    return TakeValue<uint32_t>();
}

// The result lives in the stream's own string and is overwritten by the next call.
const char* CReadDataStream::ReadVornString()
{
    m_string.clear();
    const uint8_t tag = ReadByte();
    if (tag == '$' || HasOverrun())
        return m_string.c_str();
    STREAM_ASSERT(tag == 25, "typ == DSKVORNSTRING");
    // Converts through a copy of the cursor, so an unterminated text does not leave the stream
    // halfway.
    const uint8_t* cursor = m_cursor;
    if (ReadConvertedString(cursor, m_start + m_length, m_string) == VR_UNTERMINATED_TEXT) {
        MarkOverrun();
        return m_string.c_str();
    }
    m_cursor = const_cast<uint8_t*>(cursor);
    return m_string.c_str();
}

void CReadDataStream::SkipVornString()
{
    const uint8_t tag = ReadByte();
    if (tag == '$' || HasOverrun())
        return;
    STREAM_ASSERT(tag == 25, "typ == DSKVORNSTRING");
    ReadText();
}

// Uses up the whole text, though only its first character is returned; 0 also means that it does
// not fit one byte of the local code page.
char CReadDataStream::ReadCharacter()
{
    const char* text = ReadText();
    if (!text || !*text)
        return 0;
    // one character of UTF-8 takes at most four bytes
    size_t length = 1;
    // Continuation bytes have the form 10xxxxxx, so C3 A9 gives a length of 2; the closing nul
    // ends the loop as well.
    while (length < 4 && (uint8_t(text[length]) & 0xC0) == 0x80)
        ++length;
    char out = 0;
    size_t converted = 0;
    if (intlConvertString(INTL_UTF8, text, length, INTL_LOCAL_CODE_PAGE, &out, 1, &converted) != 0 || converted != 1)
        return 0;
    return out;
}

// Reads the parameter's bytes without copying them here, so they must stay valid while the stream
// is used. No parameter or no data gives an empty stream.
CReadDataUniversal::CReadDataUniversal(DskParam* binary)
{
    uint32_t length = 0;
    void* data = binary ? GetParamBinary(binary, &length) : nullptr;
    SetBuffer(static_cast<uint8_t*>(data), data ? length : 0);
}
