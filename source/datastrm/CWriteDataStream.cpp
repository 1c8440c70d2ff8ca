/*
 * Builds a byte message by appending at m_pNext, in a buffer that is either the caller's and fixed
 * in size or the stream's own and growable. Writes pass through MakeRoom first, and one that gets
 * no room leaves the stream as it was. Multi-byte numbers go through writeInOrder, which swaps
 * them when Swaps() says so; only WriteUInt16 and WriteUInt32 differ between the two derived
 * classes. Text is converted to the receiver's width and byte order straight into the buffer. A
 * length known only at the end is filled in by PatchLength, by offset because growing moves the
 * buffer.
 */
#include "datastrm/CWriteDataStream.h"

#include "StreamLog.h"
#include "sys/build.h"
#include "vomos/CodePage.h"
#include "vomos/XHeap.h"
#include "vomvdi/ByteSwap.h"

#include <bit>
#include <cstring>

namespace {

// A number in the stream's byte order.
template <typename Word>
void writeInOrder(CWriteDataStream& out, Word value)
{
    // Only these sizes have a swap function; another type stops the build instead of reaching the
    // 64-bit branch.
    static_assert(sizeof(Word) == 2 || sizeof(Word) == 4 || sizeof(Word) == 8);
    if (out.Swaps()) {
        if constexpr (sizeof(Word) == 2)
            value = vdiSwap16(value);
        else if constexpr (sizeof(Word) == 4)
            value = vdiSwap32(value);
        else
            value = vdiSwap64(value);
    }
    out.WriteBytes(&value, sizeof value);
}

} // namespace

// Writes into the caller's memory, which is neither grown nor freed here. A null buffer gets
// capacity 0, so the first write fails in MakeRoom instead of going through the null pointer.
CWriteDataStream::CWriteDataStream(uint8_t* buffer, uint32_t capacity, uint32_t charWidth, uint32_t marker)
    : m_pStartBuffer(buffer), m_pNext(buffer), m_capacity(buffer ? capacity : 0), m_externalBuffer(true),
      m_marker(marker), m_charWidth(charWidth)
{
}

CWriteDataStream::CWriteDataStream(uint32_t size, uint32_t charWidth, uint32_t marker)
    : m_marker(marker), m_charWidth(charWidth)
{
    m_pStartBuffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(size));
    m_pNext = m_pStartBuffer;
    // A failed allocation leaves capacity 0, and the next write then tries to allocate again
    // through MakeRoom.
    m_capacity = m_pStartBuffer ? size : 0;
}

CWriteDataStream::~CWriteDataStream()
{
    if (!m_externalBuffer)
        vosPrivateHeap().free(m_pStartBuffer);
}

// Hands the buffer over to the caller, so that the destructor no longer frees it. A growable
// stream gave it from vosPrivateHeap, where it has to be freed. The data length is 0 afterwards,
// so it must be asked for before this call.
uint8_t* CWriteDataStream::TakeBuffer()
{
    uint8_t* buffer = m_pStartBuffer;
    m_pStartBuffer = m_pNext = nullptr;
    m_capacity = 0;
    return buffer;
}

uint32_t CWriteDataStream::GetDataLength() const
{
    return vornNarrow<uint32_t>(m_pNext - m_pStartBuffer);
}

// Makes sure n more bytes fit, moving an owned buffer to a larger one if needed. Pointers into the
// old buffer, such as one from ReserveHeader, are invalid after a move.
bool CWriteDataStream::MakeRoom(uint32_t n)
{
    const uint32_t length = GetDataLength();
    // The sum is taken in 64 bits, as two 32-bit lengths could wrap and seem to fit.
    if (uint64_t(length) + n <= m_capacity)
        return true;
    if (m_externalBuffer) {
        STREAM_ASSERT(false, "!m_externalBuffer");
        return false;
    }
    uint64_t want = n;
    if (length > 20000)
        want += 15000;
    // Spare room keeps small writes from reallocating each time: 100 bytes onto 30000 give 30000 +
    // 100 + 15000 + 5000 = 50100, while 10 bytes onto an empty stream give 5010.
    const uint64_t capacity = length + want + 5000;
    uint8_t* buffer = capacity > 0xFFFFFFFFu ? nullptr : static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(capacity));
    if (!buffer) {
        streamLog().log("CWriteDataStream memory allocate failed for %u bytes", uint32_t(capacity));
        STREAM_ASSERT(false, "false");
        return false;
    }
    if (length)
        std::memcpy(buffer, m_pStartBuffer, length);
    vosPrivateHeap().free(m_pStartBuffer);
    m_pStartBuffer = buffer;
    // The write position is rebuilt from the length, because the old one pointed into the freed
    // block.
    m_pNext = buffer + length;
    m_capacity = uint32_t(capacity);
    return true;
}

// The data must not lie in this stream's own buffer, which MakeRoom may free before the copy.
void CWriteDataStream::WriteBytes(const void* data, uint32_t length)
{
    if (length == 0 || !MakeRoom(length))
        return;
    std::memcpy(m_pNext, data, length);
    m_pNext += length;
}

void CWriteDataStream::WriteByte(uint8_t value)
{
    WriteBytes(&value, 1);
}

void CWriteDataStream::WriteUInt64(uint64_t value)
{
    writeInOrder(*this, value);
}

void CWriteDataStream::WriteFloat(float value)
{
    // The bits are swapped as an integer; a swapped pattern held in a float could be altered on
    // the way.
    writeInOrder(*this, std::bit_cast<uint32_t>(value));
}

void CWriteDataStream::WriteDouble(double value)
{
    writeInOrder(*this, std::bit_cast<uint64_t>(value));
}

// Six bytes without padding, two and then four, both in stream order whichever derived class is
// used.
void CWriteDataStream::WriteObjectId(uint16_t part16, uint32_t part32)
{
    writeInOrder(*this, part16);
    writeInOrder(*this, part32);
}

void CWriteDataStream::WritePair(uint32_t first, uint32_t second)
{
    WriteUInt32(first);
    WriteUInt32(second);
}

void CWriteDataStream::WriteTriple(uint32_t first, uint32_t second, uint32_t third)
{
    WriteUInt32(first);
    WriteUInt32(second);
    WriteUInt32(third);
}

// The 16-bit part is widened to a full word here, so the id takes eight bytes and not the six of
// WriteObjectId.
void CWriteDataStream::WriteObjectIdAsWords(uint16_t part16, uint32_t part32)
{
    WriteUInt32(part16);
    WriteUInt32(part32);
}

void CWriteDataStream::WriteEightUInt16(const uint16_t words[8])
{
    for (int i = 0; i < 8; ++i)
        WriteUInt16(words[i]);
}

namespace {

// The encoding of text for a receiver of this width and byte order.
uint32_t targetFormat(uint32_t width, bool swaps)
{
    switch (width) {
    case 1:
        return INTL_LOCAL_CODE_PAGE;
    case 2:
        return swaps ? INTL_UTF16_BE : INTL_UTF16_LE;
    case 4:
        return swaps ? INTL_UTF32_BE : INTL_UTF32_LE;
    default:
        STREAM_ASSERT(false, "false");
        return INTL_LOCAL_CODE_PAGE;
    }
}

// Bytes per character to reserve; a width other than 2 or 4 counts as 1, matching the code page
// that targetFormat falls back to.
uint32_t effectiveWidth(uint32_t width)
{
    return (width == 2 || width == 4) ? width : 1;
}

} // namespace

void CWriteDataStream::WriteString(const char* text)
{
    if (!text)
        text = "";
    // The terminator is counted and converted with the text: "ab" at width 2 reserves 3 * 2 = 6
    // bytes.
    const size_t count = std::strlen(text) + 1;
    const uint32_t width = effectiveWidth(m_charWidth);
    if (count * width > 0xFFFFFFF0u || !MakeRoom(uint32_t(count * width)))
        return;
    // Same encoding and byte order on both sides, so a plain copy does.
    if (width == 1 && !Swaps()) {
        std::memcpy(m_pNext, text, count);
        m_pNext += count;
        return;
    }
    size_t converted = 0;
    const uint32_t result = intlConvertString(INTL_LOCAL_CODE_PAGE, text, count, targetFormat(m_charWidth, Swaps()),
                                              m_pNext, count * width, &converted);
    if (result != 0) {
        streamLog().log("String conversion failed in WriteString for %s", text);
        // A failed conversion still leaves one zero character, so the reader finds a terminated
        // text.
        std::memset(m_pNext, 0, width);
        converted = width;
    }
    m_pNext += converted;
}

void CWriteDataStream::WriteCharacter(char c)
{
    const uint32_t width = effectiveWidth(m_charWidth);
    if (!MakeRoom(width))
        return;
    size_t converted = 0;
    const uint32_t result =
        intlConvertString(INTL_LOCAL_CODE_PAGE, &c, 1, targetFormat(m_charWidth, Swaps()), m_pNext, width, &converted);
    if (result != 0) {
        streamLog().log("Character conversion failed in WriteCharacter for %u", unsigned(uint8_t(c)));
        std::memset(m_pNext, 0, width);
        converted = width;
    }
    m_pNext += converted;
}

// Returns 0 or the conversion's error code. After a failed conversion the terminator alone is
// written; when no room is found nothing is.
uint32_t CWriteDataStream::WriteStringAsUTF8(const char* text)
{
    if (!text || !*text) {
        WriteByte(0);
        return 0;
    }
    const size_t length = std::strlen(text);
    // Windows-1252 takes at most three UTF-8 bytes a character; room for that keeps every text whole.
    const size_t room = 3 * length + 1;
    if (room > 0xFFFFFFF0u || !MakeRoom(uint32_t(room)))
        return INTL_ERR_BUFFER_TOO_SMALL;
    size_t converted = 0;
    // One byte is held back from the converter for the terminator: "abc" reserves 10 bytes and
    // offers 9.
    const uint32_t result = intlConvertString(INTL_LOCAL_CODE_PAGE, text, length, INTL_UTF8, m_pNext, room - 1, &converted);
    if (result != 0) {
        streamLog().log("UTF8 conversion failed in WriteStringAsUTF8 for \"%s\"", text);
        converted = 0;
    }
    m_pNext += converted;
    *m_pNext++ = 0;
    return result;
}

void CWriteDataStream::WriteCharacterAsUTF8(char c)
{
    if (!MakeRoom(4))
        return;
    size_t converted = 0;
    const uint32_t result = intlConvertString(INTL_LOCAL_CODE_PAGE, &c, 1, INTL_UTF8, m_pNext, 3, &converted);
    if (result != 0) {
        streamLog().log("UTF8 conversion failed in WriteCharacter for %u", unsigned(uint8_t(c)));
        converted = 0;
    }
    m_pNext += converted;
    *m_pNext++ = 0;
}

// A lead byte says what follows: '$' stands alone for a null or empty text, 1 precedes the text
// itself.
void CWriteDataStream::WriteTextValue(const char* text)
{
    if (!text || !*text) {
        WriteByte('$');
        return;
    }
    WriteByte(1);
    WriteString(text);
}

void CWriteDataStream::WriteVornStringValue(const char* text)
{
    if (!text || !*text) {
        WriteByte('$');
        return;
    }
    WriteByte(25);
    WriteStringAsUTF8(text);
}

void CWriteDataStream::WriteBinaryValue(const void* data, uint32_t length)
{
    if (!data || length == 0) {
        WriteByte('$');
        return;
    }
    WriteByte(11);
    WriteUInt32(length);
    WriteBytes(data, length);
}

// Writes lead byte, length 8 and the value as two 32-bit halves in memory order. The marker
// argument, not the stream's own, decides whether each half is swapped; the halves never change
// places. On a little-endian host 0x1122334455667788 goes out swapped as 55 66 77 88 11 22 33 44.
void CWriteDataStream::WriteUInt64AsBinaryValue(uint64_t value, uint32_t marker)
{
    WriteByte(11);
    WriteUInt32(8);
    uint32_t halves[2];
    std::memcpy(halves, &value, 8);
    for (uint32_t half : halves) {
        if (marker != BYTE_ORDER_NATIVE)
            half = vdiSwap32(half);
        WriteBytes(&half, 4);
    }
}

// Returns zeroed space to be filled in later; fill it before further writes, as growing moves the
// buffer.
uint8_t* CWriteDataStream::ReserveHeader(uint32_t n)
{
    if (!MakeRoom(n))
        return nullptr;
    uint8_t* header = m_pNext;
    std::memset(header, 0, n);
    m_pNext += n;
    return header;
}

// Moves the end of the data. Within the capacity only the position changes and the bytes passed
// over keep their content; beyond it the added bytes are zeroed.
void CWriteDataStream::SetLength(uint32_t n)
{
    if (n <= m_capacity) {
        m_pNext = m_pStartBuffer + n;
        return;
    }
    // Cannot wrap: n is above the capacity here, and the length never exceeds the capacity.
    const uint32_t grow = n - GetDataLength();
    if (!MakeRoom(grow))
        return;
    std::memset(m_pNext, 0, grow);
    m_pNext += grow;
}

void CWriteDataStream::AlignTo4()
{
    while (GetDataLength() % 4 != 0)
        WriteByte(0);
}

// Stores the byte count from offset to the end, its own four bytes included, in native order. With
// 20 bytes written, offset 4 gets 16.
void CWriteDataStream::PatchLength(uint32_t offset)
{
    const bool fits = uint64_t(offset) + 4 <= GetDataLength();
    STREAM_ASSERT(fits, "offset + m_pStartBuffer <= m_pNext - 4");
    if (!fits)
        return;
    const uint32_t length = GetDataLength() - offset;
    std::memcpy(m_pStartBuffer + offset, &length, 4);
}

// These two write native order whatever Swaps() says, which also holds for the pairs, triples and
// lengths built on them.
void CWriteDataUniversal::WriteUInt16(uint16_t value)
{
    WriteBytes(&value, 2);
}

void CWriteDataUniversal::WriteUInt32(uint32_t value)
{
    WriteBytes(&value, 4);
}

void CWriteDataReceiver::WriteUInt16(uint16_t value)
{
    writeInOrder(*this, value);
}

void CWriteDataReceiver::WriteUInt32(uint32_t value)
{
    writeInOrder(*this, value);
}
