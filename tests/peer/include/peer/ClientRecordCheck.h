#pragma once
// The server peer's check of the client's hand-shake record, byte by byte: every offset of the fixed
// part, the patch numbers and the nine strings of the tail, for a first connection (request 44) and a
// reconnect (request 58). A field that a client leaves out or fills wrongly is named.
#include "peer/ServerRecords.h"

#include <cstdint>
#include <string>

class ThinTcpConnection;
struct ThinTcpHello;

// What the peer knows of the client whose record it checks.
struct ClientRecordContext {
    bool reconnect = false;     // request 58 expected, else 44
    uint16_t port = 0;          // the port the client connected to
    // Not 0: the client comes by a redirection from the server on this port. Its record is the one it
    // built for that server, sent again: that server's port at 122 and the download flag (106) cleared.
    uint16_t redirectedFrom = 0;
    bool sslTls = false;        // an SSL/TLS connection: the client's encryption setting says so
    std::string clientAddress;  // the dotted address the client connected from
    uint32_t now = 0;           // the peer's tick count as it read the record
    // A reconnect: what the first connection carried, when this peer took it.
    bool firstSeen = false;
    uint32_t firstTick = 0;     // the client's tick at 30 of its first record
    uint32_t sessionValue = 0;  // what the peer's answer held at 70
    uint32_t messagesRead = 0;  // the client's messages the peer has read
    uint32_t messagesSent = 0;  // the peer's messages to the client
};

// The fields that do not hold what they must, each as "offset N (field): got X, expected Y", joined by
// "; "; empty when every field does.
std::string CheckClientRecord(const Bytes& record, const ClientRecordContext& context);

// The first record of a test that plays the client against the peer, filled as the program's connect
// fills it for a client without a download list, over connection (opened) to port.
void PrepareTestClientRecord(const ThinTcpConnection& connection, uint16_t port, ThinTcpHello* hello);
