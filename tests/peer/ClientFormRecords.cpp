#include "peer/ClientFormRecords.h"

#include "peer/ServerRecords.h"
#include "peer/ServerValues.h"

Bytes GeometryNoticeRecord(uint32_t target, const std::array<int16_t, 8>& geometry, uint8_t depth)
{
    Bytes block;
    for (const int16_t value : geometry) {
        const Bytes word = Le16(uint16_t(value));
        block.insert(block.end(), word.begin(), word.end());
    }
    return ClientRecordBytes(33, 0, target, Concat({{34}, Le32(16), Le32(0), Le32(16), block, {0}}), depth);
}

Bytes EventRecord(uint16_t event, uint32_t target, const Bytes& values, uint8_t depth)
{
    return ClientRecordBytes(2, event, target, values, depth);
}

Bytes ObjectReference(uint32_t objectId)
{
    return Concat({{uint8_t(1 << 6 | 62)}, Le32(objectId)});
}

Bytes ControlEventValues(uint32_t controlId)
{
    return Concat({ObjectReference(controlId), {0}});
}

Bytes PropertyNoticeRecord(uint16_t property, uint32_t target, const Bytes& value, uint8_t depth)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}), depth);
}

Bytes UnloadQueryRecord(uint32_t formId, uint32_t mode, uint8_t depth)
{
    return ClientRecordBytes(51, 0, formId, Concat({IntegerValue(mode), {uint8_t(2 << 6 | 7), 1}}), depth);
}

Bytes UnloadAnswer(uint8_t depth, bool mayUnload)
{
    return ServerReply(depth, 0, {0, uint8_t(2 << 6 | 7), uint8_t(mayUnload ? 1 : 0)});
}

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
        const size_t end = length < 13 || at + length > body.size() ? body.size() : at + length;
        records.emplace_back(body.begin() + long(at), body.begin() + long(end));
        at = end;
    }
    return records;
}
