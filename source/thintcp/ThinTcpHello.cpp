/*
 * Writes, reads and checks the greeting records that client and server exchange. A record is a
 * fixed part with fields at set byte offsets, followed by a tail of counted items; the full kind
 * has patch numbers before its strings, the short kind has strings only. The writers fill the
 * fixed part, append the tail and then patch the total length into the front, and
 * ThinTcpHelloDecode takes the same layout apart, so writer and decoder must change together.
 * ThinTcpHelloAnswer derives a server's words from the client's, and ThinTcpHelloVerify repeats
 * that calculation to recognise a server.
 */
#include "thintcp/ThinTcpHello.h"

#include "datastrm/CReadDataStream.h"
#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"
#include "ThinTcpLog.h"
#include "vomos/Assert.h"
#include "vomos/CodePage.h"

#include <cstring>

namespace {

// Equals the number of slots filled by stringSlots and is the count sent in the tail.
constexpr uint32_t kStringCount = 9;

// Stores big-endian, byte by byte, because many offsets, such as 6 or 73, are not aligned:
// 0x01020304 becomes 01 02 03 04 on any host.
void put32(uint8_t* record, uint32_t offset, uint32_t value)
{
    record[offset] = uint8_t(value >> 24);
    record[offset + 1] = uint8_t(value >> 16);
    record[offset + 2] = uint8_t(value >> 8);
    record[offset + 3] = uint8_t(value);
}

// Each byte is widened before the shift; as a plain int, a byte of 0x80 or more shifted by 24
// would reach the sign bit.
uint32_t get32(const uint8_t* record, uint32_t offset)
{
    return uint32_t(record[offset]) << 24 | uint32_t(record[offset + 1]) << 16 | uint32_t(record[offset + 2]) << 8 |
           record[offset + 3];
}

// n must lie between 1 and 31, since n = 0 would shift by 32, which is undefined. Callers pass
// constants from 1 to 16.
uint32_t rotl(uint32_t x, unsigned n)
{
    return (x << n) | (x >> (32 - n));
}

// The strings in tail order; 4 and 5 are written but never kept from the peer.
struct StringSlot {
    // Points into the ThinTcpHello the slots were made from, which must outlive them.
    char* text;
    // Size of the destination array in bytes, the limit for the conversion when decoding.
    uint32_t room;
    bool kept;
};

// The index is the position on the wire, so reordering or inserting entries here changes the
// format for writing and reading alike.
void stringSlots(ThinTcpHello& h, StringSlot (&slots)[kStringCount])
{
    slots[0] = {h.downloadVersion, sizeof h.downloadVersion, true};
    slots[1] = {h.preDownloadVersion, sizeof h.preDownloadVersion, true};
    slots[2] = {h.encryption, sizeof h.encryption, true};
    slots[3] = {h.computerName, sizeof h.computerName, false};
    slots[4] = {h.userName, sizeof h.userName, false};
    slots[5] = {h.schema, sizeof h.schema, true};
    slots[6] = {h.application, sizeof h.application, true};
    slots[7] = {h.ipAddress, sizeof h.ipAddress, true};
    slots[8] = {h.host, sizeof h.host, true};
}

// The tail both kinds end with: the string count and the nine strings; then the record's total length
// (from start, the record's first byte) goes into its first two bytes.
uint32_t writeTail(const ThinTcpHello& hello, CWriteDataStream& stream, uint32_t start, uint32_t fixedSize)
{
    StringSlot slots[kStringCount];
    // The const is cast away only to share the slot table with the decoder; the texts are just
    // read here.
    stringSlots(const_cast<ThinTcpHello&>(hello), slots);
    stream.WriteRawUInt32(__builtin_bswap32(kStringCount));
    for (const StringSlot& slot : slots)
        stream.WriteVornStringValue(slot.text);

    // The length field has 16 bits, so a longer record cannot be expressed. A stream without data,
    // or with less than the fixed part, is refused before its bytes are touched.
    const uint32_t total = stream.GetDataLength() - start;
    if (total > 0xFFFF || stream.Data() == nullptr || total < fixedSize)
        return VR_OUT_OF_MEMORY;
    // Low byte first, unlike the big-endian numbers of the record: a total of 300 (0x012C) is
    // stored as 2C 01.
    stream.Data()[start] = uint8_t(total);
    stream.Data()[start + 1] = uint8_t(total >> 8);
    return VR_OK;
}

uint32_t refuse(const char* what)
{
    thinTcpLog().log("Thin Client read first failed (%s)", what);
    return VR_READ_FAILED;
}

// Mirrors the offsets in ThinTcpHelloWrite. Those without a field, such as 5, 109 and 112 to 116,
// are left zero by the writer and not looked at here. r must have the full fixed size even if the
// received record was shorter.
void decodeFull(const uint8_t* r, ThinTcpHello* h)
{
    h->requestKind = r[4];
    h->result = get32(r, 6);
    h->cacheId[0] = get32(r, 10);
    h->cacheId[1] = get32(r, 14);
    h->osIdentity = get32(r, 18);
    h->protocolWord = get32(r, 22);
    for (int i = 0; i < 4; ++i)
        h->words[i] = get32(r, 26 + 4 * i);
    for (int i = 0; i < 3; ++i)
        h->version[i] = get32(r, 42 + 4 * i);
    h->byte54 = r[54];
    h->compression = r[55];
    h->downloadState = r[56];
    h->preDownload = r[57];
    h->serverTimeout = get32(r, 58);
    // The peer states where its tail begins, so the decoder does not have to assume its own fixed
    // size.
    h->tailOffset = get32(r, 62);
    h->firstTick = get32(r, 66);
    h->reconnectValue = get32(r, 70);
    for (int i = 0; i < 4; ++i)
        h->reconnect[i] = get32(r, 74 + 4 * i);
    h->word90 = get32(r, 90);
    h->byteOrder = get32(r, 94);
    h->charWidth = r[98];
    h->attemptReconnect = r[99];
    h->byte100 = r[100];
    h->serverTrace = r[101];
    h->byte102 = r[102];
    h->compact = r[103];
    h->byte104 = r[104];
    h->byte105 = r[105];
    h->hasListOrRedirect = r[106];
    h->byte107 = r[107];
    h->byte108 = r[108];
    h->installerLog = r[110];
    h->downloadDigests = r[111];
    h->byte117 = r[117];
    h->port = get32(r, 122);
    std::memcpy(h->uuid, r + 127, 16);
}

// Mirrors ThinTcpHelloWriteShort. Only the length and the kind sit where the full record has them;
// even the request kind moves, from byte 4 to byte 3.
void decodeShort(const uint8_t* r, ThinTcpHello* h)
{
    h->requestKind = r[3];
    h->tailOffset = get32(r, 4);
    h->result = get32(r, 8);
    h->osIdentity = get32(r, 12);
    h->serverTimeout = get32(r, 16);
    h->firstTick = get32(r, 20);
    h->reconnectValue = get32(r, 24);
    for (int i = 0; i < 4; ++i)
        h->reconnect[i] = get32(r, 28 + 4 * i);
    h->byteOrder = get32(r, 44);
    h->charWidth = r[48];
    h->serverTrace = r[49];
    h->attemptReconnect = r[50];
    h->hasListOrRedirect = r[51];
    for (int i = 0; i < 3; ++i)
        h->shortValues[i] = get32(r, 52 + 4 * i);
    h->shortByte = r[64];
    h->port = get32(r, 73);
    std::memcpy(h->uuid, r + 77, 16);
    // what a short record implies about the fields it lacks
    h->byte54 = 1;
    h->compression = 0;
    // The same state for which ThinTcpHelloWrite sends no patch numbers; a short record has no
    // list of them.
    h->downloadState = 2;
    h->byte107 = 1;
    h->byte108 = 1;
}

// Reads a big-endian count of the tail.
uint32_t readCount(CReadDataStream& tail)
{
    const uint32_t raw = tail.ReadUInt32();
    return __builtin_bswap32(raw);
}

} // namespace

// Mixes the three values so that each rotation gives its input a different place and swapping
// arguments generally changes the result. For random1 = 0, tick = 1 and random2 = 0 the tick
// becomes 0x100 and the result is 0xA5C3E00F.
uint32_t ThinTcpHelloCheckWord(uint32_t random1, uint32_t tick, uint32_t random2)
{
    return random1 ^ rotl(tick, 8) ^ rotl(random2, 16) ^ 0xA5C3E10Fu;
}

// Sets only protocolWord and the four words; the caller fills in the rest of server. Client word 3
// is mixed into the first three answers: word 0 = 0x80000001 rotates to 3, and with word 3 = 5 the
// answer is 6. keyWord travels unchanged, so the client can read it back.
void ThinTcpHelloAnswer(const ThinTcpHello& client, uint32_t keyWord, ThinTcpHello* server)
{
    const uint32_t c = client.words[3];
    server->protocolWord = HELLO_SERVER_WORD;
    server->words[0] = rotl(client.words[0], 1) ^ c;
    server->words[1] = rotl(client.words[1], 2) ^ c;
    server->words[2] = rotl(client.words[2], 3) ^ c;
    server->words[3] = keyWord;
}

// Recomputes the answer with the server's own word 3 as key, so the comparison turns on words 0 to
// 2. In the session value the client's word 3 cancels out, being mixed into both word 0 and word
// 2. *sessionValue is written only on success.
uint32_t ThinTcpHelloVerify(const ThinTcpHello& client, const ThinTcpHello& server, uint32_t* sessionValue)
{
    ThinTcpHello expected;
    ThinTcpHelloAnswer(client, server.words[3], &expected);
    if (server.kind != HELLO_KIND_FULL || server.protocolWord != HELLO_SERVER_WORD ||
        std::memcmp(expected.words, server.words, sizeof expected.words) != 0)
        return VR_NOT_A_SERVER;
    *sessionValue = server.words[3] ^ server.words[0] ^ server.words[2];
    return VR_OK;
}

uint32_t ThinTcpHelloWrite(const ThinTcpHello& hello, CWriteDataStream& stream)
{
    // The stream may already hold data, so the total length and its position are taken relative to
    // this point.
    const uint32_t start = stream.GetDataLength();
    uint8_t r[HELLO_FULL_SIZE] = {};
    // The kind is at byte 2 in both formats, which lets the decoder choose a layout before reading
    // further. Bytes 0 and 1 stay zero until writeTail knows the total.
    r[2] = HELLO_KIND_FULL;
    r[4] = hello.requestKind;
    put32(r, 6, hello.result);
    put32(r, 10, hello.cacheId[0]);
    put32(r, 14, hello.cacheId[1]);
    put32(r, 18, hello.osIdentity);
    put32(r, 22, hello.protocolWord);
    for (int i = 0; i < 4; ++i)
        put32(r, 26 + 4 * i, hello.words[i]);
    for (int i = 0; i < 3; ++i)
        put32(r, 42 + 4 * i, hello.version[i]);
    r[54] = hello.byte54;
    r[55] = hello.compression;
    r[56] = hello.downloadState;
    r[57] = hello.preDownload;
    put32(r, 58, hello.serverTimeout);
    // Always this format's own size; hello.tailOffset is what a decoded record said and is not
    // used for writing.
    put32(r, 62, HELLO_FULL_SIZE);
    put32(r, 66, hello.firstTick);
    put32(r, 70, hello.reconnectValue);
    for (int i = 0; i < 4; ++i)
        put32(r, 74 + 4 * i, hello.reconnect[i]);
    put32(r, 90, hello.word90);
    put32(r, 94, hello.byteOrder);
    r[98] = hello.charWidth;
    r[99] = hello.attemptReconnect;
    r[100] = hello.byte100;
    r[101] = hello.serverTrace;
    r[102] = hello.byte102;
    r[103] = hello.compact;
    r[104] = hello.byte104;
    r[105] = hello.byte105;
    r[106] = hello.hasListOrRedirect;
    r[107] = hello.byte107;
    r[108] = hello.byte108;
    r[110] = hello.installerLog;
    r[111] = hello.downloadDigests;
    r[117] = hello.byte117;
    put32(r, 122, hello.port);
    std::memcpy(r + 127, hello.uuid, 16);
    stream.WriteBytes(r, sizeof r);

    // The count is written even when it is 0, because the decoder expects one in every full tail.
    const uint32_t patches = hello.downloadState == 2 ? 0 : (hello.patchCount > HELLO_MAX_PATCHES ? HELLO_MAX_PATCHES : hello.patchCount);
    stream.WriteRawUInt32(__builtin_bswap32(patches));
    for (uint32_t i = 0; i < patches; ++i)
        stream.WriteRawUInt32(__builtin_bswap32(hello.patches[i]));

    return writeTail(hello, stream, start, HELLO_FULL_SIZE);
}

// Same order of work as the full writer, but the strings follow the fixed part directly, without a
// patch count.
uint32_t ThinTcpHelloWriteShort(const ThinTcpHello& hello, CWriteDataStream& stream)
{
    const uint32_t start = stream.GetDataLength();
    uint8_t r[HELLO_SHORT_SIZE] = {};
    r[2] = HELLO_KIND_SHORT;
    r[3] = hello.requestKind;
    put32(r, 4, HELLO_SHORT_SIZE);
    put32(r, 8, hello.result);
    put32(r, 12, hello.osIdentity);
    put32(r, 16, hello.serverTimeout);
    put32(r, 20, hello.firstTick);
    put32(r, 24, hello.reconnectValue);
    for (int i = 0; i < 4; ++i)
        put32(r, 28 + 4 * i, hello.reconnect[i]);
    put32(r, 44, hello.byteOrder);
    r[48] = hello.charWidth;
    r[49] = hello.serverTrace;
    r[50] = hello.attemptReconnect;
    r[51] = hello.hasListOrRedirect;
    for (int i = 0; i < 3; ++i)
        put32(r, 52 + 4 * i, hello.shortValues[i]);
    r[64] = hello.shortByte;
    put32(r, 73, hello.port);
    std::memcpy(r + 77, hello.uuid, 16);
    stream.WriteBytes(r, sizeof r);

    return writeTail(hello, stream, start, HELLO_SHORT_SIZE);
}

// Checks go from the outside in: kind, declared length, tail offset, counts, then each string.
// *hello is cleared first, so fields not reached before a refusal stay at their defaults.
uint32_t ThinTcpHelloDecode(const uint8_t* data, uint32_t length, ThinTcpHello* hello)
{
    *hello = ThinTcpHello{};
    if (length < 3)
        return refuse("record shorter than its kind");
    const uint8_t kind = data[2];
    if (kind != HELLO_KIND_FULL && kind != HELLO_KIND_SHORT) {
        // Keeps the foreign kind for the caller, and answers without logging.
        hello->kind = kind;
        return VR_NOT_A_SERVER;
    }
    const uint32_t declared = data[0] | uint32_t(data[1]) << 8;
    if (declared < 3 || declared > length)
        return refuse("record shorter than its length");
    // From here on the record's own length counts; bytes received beyond it are ignored.
    length = declared;

    // Fields beyond a short length read as zero, as in a zeroed record of the kind's size.
    const uint32_t fixed = kind == HELLO_KIND_FULL ? HELLO_FULL_SIZE : HELLO_SHORT_SIZE;
    uint8_t r[HELLO_FULL_SIZE] = {};
    std::memcpy(r, data, length < fixed ? length : fixed);
    hello->totalLength = uint16_t(declared);
    hello->kind = kind;
    if (kind == HELLO_KIND_FULL)
        decodeFull(r, hello);
    else
        decodeShort(r, hello);

    const uint32_t offset = hello->tailOffset;
    // An offset exactly at the end means a record without a tail, which is valid; the patch count
    // and strings then stay empty.
    if (offset >= length) {
        if (offset > length)
            return refuse("tail offset outside the record");
        return VR_OK; // no tail
    }
    // The reader is limited to the bytes between the tail offset and the declared end, so an
    // overrun shows up as soon as a count asks for more.
    CReadDataUniversal tail(const_cast<uint8_t*>(data) + offset, length - offset);
    if (kind == HELLO_KIND_FULL) {
        const uint32_t patches = readCount(tail);
        if (tail.HasOverrun())
            return refuse("tail shorter than its counts");
        // Must precede the loop, which writes into an array of fixed size.
        if (patches > HELLO_MAX_PATCHES)
            return refuse("too many patch numbers");
        for (uint32_t i = 0; i < patches; ++i)
            hello->patches[i] = __builtin_bswap32(tail.ReadUInt32());
        hello->patchCount = patches;
    }
    const uint32_t strings = readCount(tail);
    if (tail.HasOverrun())
        return refuse("tail shorter than its counts");
    StringSlot slots[kStringCount];
    stringSlots(*hello, slots);
    // The peer's count may differ from ours: with fewer strings the remaining fields stay empty,
    // and surplus ones are read and dropped. An excessive count ends at the first tag beyond the
    // data.
    for (uint32_t i = 0; i < strings; ++i) {
        const uint8_t tag = tail.ReadByte();
        if (tail.HasOverrun())
            return refuse("tail shorter than its counts");
        // This tag stands alone, with no text after it; the field keeps its cleared value.
        if (tag == '$')
            continue;
        if (tag != 25)
            vosAssertFail("Assertion failed", "typ == DSKVORNSTRING", "vornpg", "thintcp", __LINE__);
        // Read before deciding whether to keep it, since the reader has to move past dropped
        // strings as well.
        const char* text = tail.ReadText();
        if (!text)
            return refuse("string runs past the record");
        if (i >= kStringCount || !slots[i].kept)
            continue;
        size_t converted = 0;
        // Text arrives as UTF-8 and is stored in code page 1252. One that does not fit refuses the
        // whole record instead of being cut short.
        if (cp1252FromUtf8(text, std::strlen(text), slots[i].text, slots[i].room, &converted) != 0)
            return refuse("string longer than its room");
    }
    return VR_OK;
}
