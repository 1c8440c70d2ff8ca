/*
 * Builds message bodies as the server sends them and splits up what the client sent: the builders
 * put ready-encoded values behind a little-endian header, and ClientRecords walks a body by the
 * length in each record.
 */
#include "peer/ServerRecords.h"

#include <cstddef>

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes ServerReply(uint8_t depth, uint32_t result, const Bytes& values)
{
    Bytes reply = {0, depth, uint8_t(result), uint8_t(result >> 8), uint8_t(result >> 16), uint8_t(result >> 24)};
    if (result == 0)
        reply.insert(reply.end(), values.begin(), values.end());
    return reply;
}

Bytes ShortRecord(uint8_t command, int16_t option, const Bytes& values)
{
    return Concat({{254, command, uint8_t(option), uint8_t(uint16_t(option) >> 8)}, values});
}

Bytes RepeatRecord(const Bytes& values)
{
    return Concat({{255}, values});
}

std::vector<ClientRecord> ClientRecords(const Bytes& body)
{
    std::vector<ClientRecord> records;
    std::size_t at = 0;
    // A reply record starts with 0, so that byte ends the walk, as do fewer than 13 remaining
    // bytes.
    while (at + 13 <= body.size() && body[at] != 0) {
        const uint8_t* r = body.data() + at;
        const uint32_t length = r[9] | r[10] << 8 | r[11] << 16 | uint32_t(r[12]) << 24;
        records.push_back({r[0], uint16_t(r[1] | r[2] << 8), r[8], r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24});
        // A length below the header's own 13 bytes cannot lead to the next record, and 0 would
        // loop forever.
        if (length < 13)
            break;
        at += length;
    }
    return records;
}
