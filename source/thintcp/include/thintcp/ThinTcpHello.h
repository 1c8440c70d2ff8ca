#pragma once
// The hand-shake record each side sends first on a connection. Kind 235 is the full record (fixed part
// of 300 bytes), kind 236 the short one (93 bytes) a server may answer a reconnect with. Multi-byte
// fields of the fixed part are big-endian on the wire, except the total length; in memory they are
// plain values.
#include <cstdint>

#include "general/protocol/ByteOrder.h"
#include "general/protocol/ClientMessages.h"

class CWriteDataStream;

constexpr uint8_t HELLO_KIND_FULL = 235;
constexpr uint8_t HELLO_KIND_SHORT = 236;
constexpr uint32_t HELLO_FULL_SIZE = 300;
constexpr uint32_t HELLO_SHORT_SIZE = 93;
constexpr uint32_t HELLO_MAX_PATCHES = 25;
// What the client asks for with its record: the messages that check its version and reconnect it.
constexpr uint8_t HELLO_REQUEST_CONNECT = ClientMessage::CheckSoftwareVersion;
constexpr uint8_t HELLO_REQUEST_RECONNECT = ClientMessage::Reconnect;

// Fixed protocol words of the two sides.
constexpr uint32_t HELLO_CLIENT_WORD = 0x56524E43;
constexpr uint32_t HELLO_SERVER_WORD = 0x56524E53;

struct ThinTcpHello {
    uint16_t totalLength = 0;      // 0, little-endian
    uint8_t kind = HELLO_KIND_FULL; // 2
    uint8_t requestKind = 0;       // 4 (short form: 3)
    uint32_t result = 0;           // 6
    uint32_t cacheId[2] = {};      // 10, 14
    uint32_t osIdentity = 0;       // 18
    uint32_t protocolWord = 0;     // 22
    uint32_t words[4] = {};        // 26, 30, 34, 38: random, tick, random, check / three answers, key number
    uint32_t version[3] = {};      // 42, 46, 50
    uint8_t byte54 = 0;
    uint8_t compression = 0;       // 55
    uint8_t downloadState = 0;     // 56
    uint8_t preDownload = 0;       // 57
    uint32_t serverTimeout = 0;    // 58, ms
    uint32_t tailOffset = HELLO_FULL_SIZE; // 62
    uint32_t firstTick = 0;        // 66
    uint32_t reconnectValue = 0;   // 70
    uint32_t reconnect[4] = {};    // 74, 78, 82, 86
    uint32_t word90 = 0;           // 90
    uint32_t byteOrder = BYTE_ORDER_NATIVE; // 94
    uint8_t charWidth = 1;         // 98
    uint8_t attemptReconnect = 0;  // 99
    uint8_t byte100 = 1;
    uint8_t serverTrace = 0;       // 101
    uint8_t byte102 = 1;
    uint8_t compact = 0;           // 103
    uint8_t byte104 = 1;
    uint8_t byte105 = 0;
    uint8_t hasListOrRedirect = 0; // 106
    uint8_t byte107 = 1;
    uint8_t byte108 = 0;
    uint8_t installerLog = 0;      // 110
    uint8_t downloadDigests = 0;   // 111
    uint8_t byte117 = 1;
    uint32_t port = 0;             // 122
    uint8_t uuid[16] = {};         // 127
    uint32_t shortValues[3] = {};  // short form only: 52, 56, 60
    uint8_t shortByte = 0;         // short form only: 64

    uint32_t patchCount = 0;
    uint32_t patches[HELLO_MAX_PATCHES] = {};

    // Strings of the tail, with their room (nul included).
    char downloadVersion[61] = {};    // 1
    char preDownloadVersion[61] = {}; // 2
    char encryption[201] = {};        // 3
    char computerName[257] = {};      // 4: written only, never kept from the server
    char userName[257] = {};          // 5: written only
    char schema[31] = {};             // 6
    char application[62] = {};        // 7
    char ipAddress[201] = {};         // 8
    char host[201] = {};              // 9: the server's record: a redirection
};

// Appends the record (fixed part, patch numbers unless the download state is 2, nine strings) and sets
// its total length. Answers 0, or 14001 when the stream could not hold it.
uint32_t ThinTcpHelloWrite(const ThinTcpHello& hello, CWriteDataStream& stream);
// The short record (kind 236) a server answers a reconnect with: fixed part and the strings, no patch
// numbers. Used by the server peer.
uint32_t ThinTcpHelloWriteShort(const ThinTcpHello& hello, CWriteDataStream& stream);
// Decodes a whole record as it came from the peer (kind 235 or 236). Answers 0; 14136 for another kind
// (of the record only its kind byte is then kept);
// 14144 when the record is shorter than it says, its tail lies outside it, or its counts or strings do
// not fit the record (logged).
uint32_t ThinTcpHelloDecode(const uint8_t* data, uint32_t length, ThinTcpHello* hello);

// Fills the fixed words of a first connection: protocol word, random words from the system's
// cryptographic source, tick count, check word, version, byte order and width.
void ThinTcpHelloPrepareClient(ThinTcpHello* hello);

// The check word of the client's record from its words at 26, 30 and 34.
uint32_t ThinTcpHelloCheckWord(uint32_t random1, uint32_t tick, uint32_t random2);
// The server's side: answer words 26, 30, 34 for the client's record, key number keyWord at 38.
void ThinTcpHelloAnswer(const ThinTcpHello& client, uint32_t keyWord, ThinTcpHello* server);
// The client's check of a full server record against its own; 0 with the session value, else 14136.
uint32_t ThinTcpHelloVerify(const ThinTcpHello& client, const ThinTcpHello& server, uint32_t* sessionValue);
