#pragma once
// Message pieces as the server writes them, and the client's records as the server reads them, for the
// tests that play the server.
#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The parts one after the other.
Bytes Concat(std::initializer_list<Bytes> parts);
// The reply to the client's request waiting at depth: its result and, on success, the out values (two
// empty ones unless given).
Bytes ServerReply(uint8_t depth, uint32_t result = 0, const Bytes& values = {0, 0});
// A short record (254): a new command and option for the target and depth of the record before it.
Bytes ShortRecord(uint8_t command, int16_t option, const Bytes& values);
// A repeated record (255): the record before it again, with these values.
Bytes RepeatRecord(const Bytes& values);

// The header of each request record in a body the client sent (13 bytes: command, option, flags,
// target, depth, length), up to a reply record or the end.
struct ClientRecord {
    uint8_t command;
    uint16_t option;
    uint8_t depth;
    uint32_t target;
};
std::vector<ClientRecord> ClientRecords(const Bytes& body);
