/*
 * Builds the records a client sends about its forms and reads such records back, so that tests can
 * compare bytes or follow a text. A record is a 13-byte header, with the message in byte 0, a
 * property or event in bytes 1 and 2, the target in 4 to 7 and the whole length in 9 to 12, all
 * little-endian, and then its values. SplitClientBody cuts a body into records, which
 * FindGeometryNotice and ApplyTextNotice can then search. The functions share no state beyond what
 * the caller passes in.
 */
#include "peer/ClientFormRecords.h"

#include "peer/ServerRecords.h"
#include "peer/ServerValues.h"

#include "general/protocol/ClientMessages.h"
#include "general/protocol/Properties.h"

#include <string>

Bytes GeometryNoticeRecord(uint32_t target, const std::array<int16_t, 8>& geometry, uint8_t depth)
{
    // The eight numbers become 16 bytes, low byte first; the cast keeps a negative one's bits, so
    // -2 is FE FF.
    Bytes block;
    for (const int16_t value : geometry) {
        const Bytes word = Le16(uint16_t(value));
        block.insert(block.end(), word.begin(), word.end());
    }
    return ClientRecordBytes(ClientMessage::WindowPosition, 0, target,
                             Concat({{34}, Le32(16), Le32(0), Le32(16), block, {0}}), depth);
}

// The last matching record wins, as the loop does not stop at the first. Without a match the
// geometry keeps its old content.
bool FindGeometryNotice(const std::vector<Bytes>& records, uint32_t target, std::array<int16_t, 8>* geometry)
{
    bool found = false;
    for (const Bytes& r : records) {
        // Header, lead byte with three 32-bit numbers, block and closing zero: 43 bytes exactly.
        // The size is tested first, so an empty record is never indexed.
        if (r.size() != 13 + 13 + 16 + 1 || r[0] != ClientMessage::WindowPosition)
            continue;
        if (uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) != target)
            continue;
        // The block starts at 13 + 13 = 26; the last number lies in bytes 40 and 41, before the
        // closing zero.
        for (size_t i = 0; i < 8; ++i)
            (*geometry)[i] = int16_t(r[26 + 2 * i] | r[27 + 2 * i] << 8);
        found = true;
    }
    return found;
}

// The values go in unchanged, so the caller brings the closing zero, as ControlEventValues does.
Bytes EventRecord(uint16_t event, uint32_t target, const Bytes& values, uint8_t depth)
{
    return ClientRecordBytes(ClientMessage::Event, event, target, values, depth);
}

Bytes ObjectReference(uint32_t objectId)
{
    return Concat({{uint8_t(1 << 6 | 62)}, Le32(objectId)});
}

Bytes ControlEventValues(uint32_t controlId)
{
    return Concat({ObjectReference(controlId), {0}});
}

// Adds the closing zero itself; the value must come without one.
Bytes PropertyNoticeRecord(uint16_t property, uint32_t target, const Bytes& value, uint8_t depth)
{
    return ClientRecordBytes(ClientMessage::PropertyChange, property, target, Concat({value, {0}}), depth);
}

// The new text is the old one up to prefix, then middle, then the old one from oldEnd. The check
// is the XOR of all bytes of the new text: "abcd" to "abXd" is prefix 2, old end 3, middle "X" and
// check 63.
Bytes TextDifferenceValue(uint32_t prefix, uint32_t oldEnd, uint8_t check, const std::string& middle)
{
    return ListValue({IntegerValue(prefix), IntegerValue(oldEnd), IntegerValue(check), TextValue(middle)});
}

namespace {

// The values of a record read in order; any read past the end fails the reading.
class ValueReader {
public:
    // Keeps a reference to the bytes, so the record must outlive the reader.
    ValueReader(const Bytes& bytes, size_t at) : m_bytes(bytes), m_at(at) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_bytes.size(); }
    uint8_t byte()
    {
        // A failed read gives 0 and the failure stays set, so a caller may read several values and
        // ask ok() once.
        if (m_at >= m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        return m_bytes[m_at++];
    }
    // An input Integer, in its one-byte or four-byte form.
    uint32_t integer()
    {
        const uint8_t lead = byte();
        if (lead == 63)
            return byte();
        if (lead != 4) {
            m_ok = false;
            return 0;
        }
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(byte()) << (8 * i);
        return value;
    }
    // An input String, nul-terminated.
    std::string text()
    {
        if (byte() != 1) {
            m_ok = false;
            return {};
        }
        std::string value;
        // A missing terminator ends the loop too, but leaves the reader failed.
        for (uint8_t c = byte(); m_ok && c != 0; c = byte())
            value += char(c);
        return value;
    }

private:
    const Bytes& m_bytes;
    size_t m_at;
    bool m_ok = true;
};

} // namespace

// Returns 0 for a record that is not a text notice for this target, -1 with the reason in error
// for a malformed one, and 1 once applied. The text changes only in the last case.
int ApplyTextNotice(const Bytes& record, uint32_t target, std::string* text, std::string* error)
{
    if (record.size() < 13 || record[0] != ClientMessage::PropertyChange)
        return 0;
    if (uint32_t(record[4] | record[5] << 8 | record[6] << 16 | uint32_t(record[7]) << 24) != target)
        return 0;
    const uint16_t property = uint16_t(record[1] | record[2] << 8);
    if (property != TextBoxProperty::Text && property != TextBoxProperty::TextDifference)
        return 0;
    const auto fail = [&](const std::string& why) {
        *error = "property " + std::to_string(property) + ": " + why;
        return -1;
    };
    if (uint32_t(record[9] | record[10] << 8 | record[11] << 16 | uint32_t(record[12]) << 24) != record.size())
        return fail("its length is not the record's");
    ValueReader reader(record, 13);
    std::string result;
    if (property == TextBoxProperty::Text) {
        result = reader.text();
    } else {
        if (reader.byte() != 30 || reader.byte() != 4)
            return fail("not a list of four values");
        const uint32_t prefix = reader.integer();
        const uint32_t oldEnd = reader.integer();
        const uint32_t check = reader.integer();
        const std::string middle = reader.text();
        // Asked before the numbers are used, because failed reads come back as a plausible 0.
        if (!reader.ok())
            return fail("a value of the wrong kind");
        // Keeps both substr calls inside the old text; a start past its end would throw.
        if (prefix > oldEnd || oldEnd > text->size())
            return fail("prefix " + std::to_string(prefix) + " and old end " + std::to_string(oldEnd) +
                        " do not lie in the old text of " + std::to_string(text->size()));
        result = text->substr(0, prefix) + middle + text->substr(oldEnd);
        uint8_t sum = 0;
        for (const char c : result)
            sum ^= uint8_t(c);
        if (check != sum)
            return fail("check " + std::to_string(check) + ", the new text's " + std::to_string(sum));
    }
    // No second value follows.
    if (reader.byte() != 0 || !reader.ok() || !reader.atEnd())
        return fail("not one value");
    *text = result;
    return 1;
}

// Unlike the other builders here, it adds no closing zero after its two values.
Bytes UnloadQueryRecord(uint32_t formId, uint32_t mode, uint8_t depth)
{
    return ClientRecordBytes(ClientMessage::UnloadForm, 0, formId, Concat({IntegerValue(mode), {uint8_t(2 << 6 | 7), 1}}), depth);
}

Bytes UnloadAnswer(uint8_t depth, bool mayUnload)
{
    return ServerReply(depth, 0, {0, uint8_t(2 << 6 | 7), uint8_t(mayUnload ? 1 : 0)});
}

// Joined again, the pieces always give the body: a zero byte where a record should start, or fewer
// than 13 bytes left, makes the rest one last piece.
std::vector<Bytes> SplitClientBody(const Bytes& body)
{
    std::vector<Bytes> records;
    size_t at = 0;
    while (at < body.size()) {
        if (body[at] == 0 || at + 13 > body.size()) {
            records.emplace_back(body.begin() + long(at), body.end());
            break;
        }
        const uint8_t* r = body.data() + at;
        const uint32_t length = r[9] | r[10] << 8 | r[11] << 16 | uint32_t(r[12]) << 24;
        // A length below 13 or past the end takes the rest as well, so every round moves forward
        // and the loop ends.
        const size_t end = length < 13 || at + length > body.size() ? body.size() : at + length;
        records.emplace_back(body.begin() + long(at), body.begin() + long(end));
        at = end;
    }
    return records;
}
