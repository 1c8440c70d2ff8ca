// The bounds-checked cursor of the skin readers.
#include <initializer_list>
#include "skins/CSkinStream.h"

#include "applic/ProgramLog.h"
#include "general/DskParamOps.h"
#include "vomos/VomLog.h"

namespace {

// Reads numbers, texts and pictures from a block of bytes through one shared cursor. The first
// failure is logged and kept in m_result, and the cursor is marked as overrun, so later reads
// yield zero, an empty text or no picture. Callers can therefore read several values and test for
// failure once. Texts and pictures start with a type byte that also has a form for "empty".
constexpr uint8_t kEmptyTag = '$';
constexpr uint8_t kStringTag = 25;
constexpr uint8_t kBinaryTag = 11;

const uint8_t* BinaryBytes(DskParam* binary, uint32_t* length)
{
    *length = 0;
    if (!binary)
        return nullptr;
    return static_cast<const uint8_t*>(GetParamBinary(binary, length));
}

} // namespace

CSkinStream::CSkinStream(const uint8_t* bytes, uint32_t length)
    : m_stream(const_cast<uint8_t*>(bytes), bytes ? length : 0)
{
}

CSkinStream::CSkinStream(DskParam* binary) : m_stream(nullptr, 0)
{
    uint32_t length = 0;
    const uint8_t* bytes = BinaryBytes(binary, &length);
    // Without bytes the length is forced to 0, whatever was reported.
    m_stream.SetBuffer(const_cast<uint8_t*>(bytes), bytes ? length : 0);
}

void CSkinStream::Fail(VRESULT result, const char* what)
{
    // Only the first failure is logged and kept; later ones usually just follow from it.
    if (m_result == VR_OK) {
        m_result = result;
        ProgramLog().log("Skin block of %u bytes refused at byte %u: %s (%u)", m_stream.Length(),
                         m_stream.Position(), what, result);
    }
    // Also done for a wrong type byte, so that no later read goes on from a misplaced cursor.
    m_stream.MarkOverrun();
}

bool CSkinStream::CheckRead()
{
    if (m_stream.HasOverrun()) {
        Fail(VR_SKIN_MALFORMED, "a value runs past the end of the block");
        return false;
    }
    return true;
}

uint8_t CSkinStream::ReadByte()
{
    // The overrun shows only after the attempt, so the value is read first and dropped if the
    // check fails.
    const uint8_t value = m_stream.ReadByte();
    return CheckRead() ? value : 0;
}

uint16_t CSkinStream::ReadUInt16()
{
    const uint16_t value = m_stream.ReadUInt16();
    return CheckRead() ? value : 0;
}

uint32_t CSkinStream::ReadUInt32()
{
    const uint32_t value = m_stream.ReadUInt32();
    return CheckRead() ? value : 0;
}

float CSkinStream::ReadFloat()
{
    const float value = m_stream.ReadFloat();
    return CheckRead() ? value : 0.0f;
}

const char* CSkinStream::ReadString()
{
    const uint8_t tag = ReadByte();
    // An empty text and a failure both give "", so callers tell them apart with Failed().
    if (Failed() || tag == kEmptyTag)
        return "";
    if (tag != kStringTag) {
        Fail(VR_SKIN_MALFORMED, "a text value has a wrong type byte");
        return "";
    }
    // The text and its nul must lie within the block.
    const uint8_t* cursor = m_stream.Start() + m_stream.Position();
    const uint8_t* end = m_stream.Start() + m_stream.Length();
    const uint8_t* p = cursor;
    while (p < end && *p != 0)
        ++p;
    if (p == end) {
        Fail(VR_SKIN_MALFORMED, "a text runs past the end of the block");
        return "";
    }
    // ReadVornString takes the type byte itself: step back onto it.
    CReadDataUniversal text(const_cast<uint8_t*>(cursor - 1), static_cast<uint32_t>(p - cursor) + 2);
    // For "abc" the view covers 5 bytes: the type byte, three characters and the nul. The main
    // cursor is already past the type byte, so it skips only 4.
    const char* converted = text.ReadVornString();
    m_converted.assign(converted ? converted : "");
    m_stream.Skip(static_cast<uint32_t>(p - cursor) + 1);
    // The pointer leads into m_converted and holds only until the next text is read.
    return m_converted.c_str();
}

VRESULT CSkinStream::ReadPicture(CInUsePic** picture, int32_t kind)
{
    *picture = nullptr;
    const uint8_t tag = ReadByte();
    // An empty picture is a success with a null pointer, so VR_OK alone does not mean there is a
    // picture.
    if (Failed() || tag == kEmptyTag)
        return m_result;
    if (tag != kBinaryTag) {
        Fail(VR_SKIN_MALFORMED, "a picture value has a wrong type byte");
        return m_result;
    }
    const uint32_t length = ReadUInt32();
    if (Failed())
        return m_result;
    // Comparing with what remains, rather than adding to the position, keeps a huge length from
    // wrapping round.
    if (length > m_stream.Remaining()) {
        Fail(VR_SKIN_MALFORMED, "a picture runs past the end of the block");
        return m_result;
    }
    // The picture's value as the pictures' layer reads it: its type byte, length and bytes.
    const uint32_t start = m_stream.Position() - 5;
    // The 5 is the type byte plus the four-byte length: with the type byte at 20 the cursor is now
    // at 25, and the view starts at 20.
    CReadDataUniversal value(m_stream.Start() + start, length + 5);
    void* made = nullptr;
    const VRESULT result = value.ReadBinary(&made, kind);
    // The view has its own cursor, so the main one must be moved past the picture here.
    m_stream.Skip(length);
    if (result != VR_OK) {
        // The picture layer's own code is passed on instead of VR_SKIN_MALFORMED.
        Fail(result, "a picture of the skin cannot be made");
        return m_result;
    }
    *picture = static_cast<CInUsePic*>(made);
    return VR_OK;
}
