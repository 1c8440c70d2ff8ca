/*
 * Checks a client's hand-shake record byte by byte and returns the faults as one text, empty when
 * there are none. CheckClientRecord first requires the 300-byte fixed part, then lets
 * checkFixedPart and checkTail compare it with the context through one shared Checker. The Checker
 * gathers the messages and remembers which fixed bytes a rule has covered, so that RestIsZero can
 * demand 0 of the others; it must therefore run after the field checks. PrepareTestClientRecord
 * works the other way round and fills the record of a test client so that it meets these rules.
 */
#include "peer/ClientRecordCheck.h"

#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpHello.h"
#include "vomos/CodePage.h"
#include "vomos/OSIdentification.h"
#include "vomos/SystemInfo.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// The tick at 30 was taken as the client connected: it is not ahead of the peer's clock, nor older than
// any wait of a test before its peer reads the record.
constexpr uint32_t kLongestTickAgeMs = 10 * 60 * 1000;
// A half-read message is continued only beyond this many bytes.
constexpr uint32_t kLeastToContinue = 500;
// The longest computer or user name compared, in characters: the names of this system are cut to
// it, and the rooms for strings 4 and 5 add one for the nul.
constexpr uint32_t kNameRoom = 256;

// Reads a big-endian word, so the bytes 0, 0, 4, 210 give 1234. There is no bounds check: the
// caller must know that at + 4 lies within the record. The casts come before the shifts so that a
// high first byte is not shifted into the sign of an int.
uint32_t get32(const Bytes& r, size_t at)
{
    return uint32_t(r[at]) << 24 | uint32_t(r[at + 1]) << 16 | uint32_t(r[at + 2]) << 8 | r[at + 3];
}

class Checker {
public:
    // Keeps a reference to the record, which must outlive the Checker. The marks cover the fixed
    // part only; the bytes of the tail are accounted for by reading it to its end.
    explicit Checker(const Bytes& record) : m_r(record), m_checked(HELLO_FULL_SIZE, false) {}

    // With one argument Byte and Word read; with three they compare and mark the field.
    uint8_t Byte(size_t at) const { return m_r[at]; }
    uint32_t Word(size_t at) const { return get32(m_r, at); }

    // The field's bytes are accounted for; ok tells whether they hold what they must.
    void Field(size_t at, size_t width, const char* what, bool ok, uint64_t got, const std::string& expected)
    {
        // Marked even when the value is wrong, so that RestIsZero does not report the same bytes a
        // second time. The second bound keeps a field from marking past the fixed part.
        for (size_t i = at; i < at + width && i < m_checked.size(); ++i)
            m_checked[i] = true;
        if (!ok)
            Wrong("offset " + std::to_string(at) + " (" + what + "): got " + std::to_string(got) + ", expected " +
                  expected);
    }
    void Byte(size_t at, const char* what, uint8_t expected)
    {
        Field(at, 1, what, Byte(at) == expected, Byte(at), std::to_string(expected));
    }
    void Word(size_t at, const char* what, uint32_t expected)
    {
        Field(at, 4, what, Word(at) == expected, Word(at), std::to_string(expected));
    }
    void OneOf(size_t at, const char* what, std::initializer_list<uint8_t> allowed)
    {
        std::string expected;
        bool ok = false;
        // Builds the text of the expected values along with the comparison: {0, 2} reads "0 or 2"
        // in the message.
        for (const uint8_t value : allowed) {
            expected += (expected.empty() ? "" : " or ") + std::to_string(value);
            ok = ok || Byte(at) == value;
        }
        Field(at, 1, what, ok, Byte(at), expected);
    }
    // A word whose value is the client's own choice.
    void Any(size_t at, size_t width) { Field(at, width, "", true, 0, ""); }
    // Whatever the table names no value for is 0.
    void RestIsZero()
    {
        // Indexes the record by the size of the marks, so the record must be at least as long as
        // the fixed part.
        for (size_t at = 0; at < m_checked.size(); ++at)
            if (!m_checked[at] && m_r[at] != 0)
                Wrong("offset " + std::to_string(at) + " (a byte the record leaves 0): got " + std::to_string(m_r[at]) +
                      ", expected 0");
    }
    void Wrong(const std::string& text)
    {
        if (!m_wrong.empty())
            m_wrong += "; ";
        m_wrong += text;
    }
    const std::string& Result() const { return m_wrong; }

private:
    const Bytes& m_r;
    std::vector<bool> m_checked;
    std::string m_wrong;
};

void checkFixedPart(Checker& c, const ClientRecordContext& context)
{
    const bool again = context.reconnect;
    c.Byte(2, "record kind: the full record", HELLO_KIND_FULL);
    c.Byte(4, "request kind", again ? HELLO_REQUEST_RECONNECT : HELLO_REQUEST_CONNECT);
    c.Word(18, "the client's operating-system identity", uint32_t(VomOs::OSIdentification::getMyId()));
    c.Word(22, "the client's fixed protocol word", HELLO_CLIENT_WORD);
    c.Word(62, "offset of the tail", HELLO_FULL_SIZE);
    c.Word(94, "byte-order marker", 1234);
    c.Byte(98, "the client's character width", 1);
    for (const size_t at : {100, 102, 104})
        c.Byte(at, "a byte the record sets to 1", 1);
    // After a redirection the record still carries the port of the first server, so that one is
    // expected and not the port of the server that reads the record.
    c.Word(122, "the application server's port", context.redirectedFrom ? context.redirectedFrom : context.port);
    // Fields the table names that the client leaves 0 (a reconnect fills some of them below).
    c.Byte(3, "a byte the record leaves 0", 0);
    c.Byte(5, "a byte the record leaves 0", 0);
    c.Word(6, "the server's result code", 0);
    c.Word(10, "the server's picture cache identity, first word", 0);
    c.Word(14, "the server's picture cache identity, second word", 0);
    c.Byte(54, "a byte the record leaves 0", 0);
    c.Byte(57, "a pre-download offered", 0);
    c.Word(58, "the server's time-out", 0);
    c.Word(90, "a word the record leaves 0", 0);
    c.Byte(105, "a byte the record leaves 0", 0);
    // The 16 bytes are judged together, but the message shows the byte at 127 only: a UUID wrong
    // in its last byte alone is reported as "got 0".
    bool nil = true;
    for (size_t i = 127; i < 143; ++i)
        nil = nil && c.Byte(i) == 0;
    // This peer announces no UUID, so the client holds none of it.
    c.Field(127, 16, "the server's UUID as the client holds it", nil, c.Byte(127), "a nil UUID");

    if (again) {
        // The reconnect record is zeroed but for what it carries of the first connection and the dialogue.
        if (context.firstSeen) {
            c.Word(66, "the tick count of the first connection", context.firstTick);
            c.Word(70, "the value the server's first answer gave at 70", context.sessionValue);
        } else {
            // Without the first connection there is nothing to compare with, yet the two words
            // must be marked, or RestIsZero would demand 0 of them.
            c.Any(66, 8);
        }
        // The two counters may differ from the server's in one direction only: a message the
        // client sent may not have been read, and one the server sent may not have arrived.
        c.Field(74, 4, "messages sent by the client", c.Word(74) >= context.messagesRead, c.Word(74),
                "at least the " + std::to_string(context.messagesRead) + " the server read");
        c.Field(78, 4, "messages received by the client", c.Word(78) <= context.messagesSent, c.Word(78),
                "at most the " + std::to_string(context.messagesSent) + " the server sent");
        // Both words are 0, or the first lies above 500 and below the second: 600 of 900 passes,
        // 600 of 600 fails at 82, and 0 of 900 fails at both offsets.
        const uint32_t have = c.Word(82), total = c.Word(86);
        const bool none = have == 0 && total == 0;
        c.Field(82, 4, "bytes of a half-read message, header included", none || (have > kLeastToContinue && have < total),
                have, "0, or more than 500 and less than the total at 86");
        c.Field(86, 4, "total of the half-read message, header included", none || have != 0, total, "0 when 82 is 0");
        c.OneOf(103, "the application's compact flag", {0, 1});
        // Leaving here keeps the fields below unmarked, so in a reconnect record the words from 26
        // to 50, the bytes at 106, 107 and 117 and the other fields named only below must be 0.
        return;
    }

    const uint32_t tick = c.Word(30);
    c.Any(26, 4);
    // The difference is unsigned, which rejects a tick ahead of the clock: 60000 ms ahead wraps to
    // 4294907296, far above the limit of 600000. It also survives the wrap of the tick counter:
    // now 1000 and tick 4294967000 are 1296 ms apart.
    c.Field(30, 4, "the tick count at connection time", context.now - tick <= kLongestTickAgeMs, tick,
            "the tick of the last " + std::to_string(kLongestTickAgeMs / 1000) + " s before " +
                std::to_string(context.now));
    c.Any(34, 4);
    // The words at 26 and 34 may hold any value, but the check word is worked out from them as
    // they came, so a change to one of the three without the other shows here.
    c.Word(38, "check word of the words at 26, 30 and 34", ThinTcpHelloCheckWord(c.Word(26), tick, c.Word(34)));
    c.Word(42, "the client's major version", 6);
    c.Word(46, "the client's minor version", 3);
    c.Word(50, "the client's third version number", 12);
    c.OneOf(55, "compression wanted", {0, 1});
    c.OneOf(56, "automatic-download state", {0, 1, 2});
    c.Word(66, "the tick count again", tick);
    c.Word(70, "the value of a reconnect", 0);
    for (const size_t at : {74, 78, 82, 86})
        c.Word(at, "a counter of a reconnect", 0);
    c.OneOf(99, "the client will try to reconnect", {0, 1});
    c.OneOf(101, "server tracing asked for", {0, 2});
    c.Byte(103, "the application's compact flag", 0);
    // Depends on the download state at 56: states 0 and 1 need 1 here and state 2 needs 0. After a
    // redirection 0 is needed in every state, though checkTail still expects the patch numbers.
    c.Byte(106, "a download list follows", c.Byte(56) != 2 && !context.redirectedFrom ? 1 : 0);
    c.Byte(107, "a byte the record sets to 1", 1);
    c.Byte(117, "a byte the record sets to 1", 1);
}

bool activeDownloadFile(uint32_t number)
{
    // Each call walks the system's list from its start. An entry with the right number that is not
    // active does not end the search, as a later one may match.
    VomOs::OSIdentification walk(VomOs::OSIdentification::getMyId());
    for (const VomOs::OSDownloadFile* file = walk.osGetNextDownloadFile(true); file; file = walk.osGetNextDownloadFile(false))
        if (file->number == number && file->active)
            return true;
    return false;
}

// The tail's nine strings as the record carries them, in the local code page; false with the failure
// noted when they do not read.
bool readStrings(const Bytes& r, size_t* at, Checker& c, std::string (&texts)[9])
{
    // The rooms count the terminating nul, so string 1 may have 60 characters and string 4 may
    // have 256.
    static const uint32_t rooms[9] = {61, 61, 201, kNameRoom + 1, kNameRoom + 1, 31, 62, 201, 201};
    for (size_t i = 0; i < 9; ++i) {
        const std::string name = "string " + std::to_string(i + 1);
        if (*at >= r.size()) {
            c.Wrong(name + ": missing, the record ends at " + std::to_string(r.size()));
            return false;
        }
        const uint8_t tag = r[(*at)++];
        // An absent string is this one byte, with no text or nul after it; its entry in texts
        // stays empty.
        if (tag == '$')
            continue;
        if (tag != 25) {
            c.Wrong(name + ": tag " + std::to_string(tag) + ", expected '$' or 25");
            return false;
        }
        // The nul is searched for within the record before the text is used as a C string, so that
        // a record cut off in a text is not read past its end.
        const auto end = std::find(r.begin() + long(*at), r.end(), 0);
        if (end == r.end()) {
            c.Wrong(name + ": no terminating nul before the record ends");
            return false;
        }
        const char* utf8 = reinterpret_cast<const char*>(r.data() + *at);
        const size_t length = size_t(end - (r.begin() + long(*at)));
        std::vector<char> text(rooms[i]);
        // A text that is too long is noted but does not stop the reading: its length in the record
        // is known, so the next tag can still be found. With the tag at 311 and a text of 2 bytes,
        // reading goes on at 315.
        if (cp1252FromUtf8(utf8, length, text.data(), text.size(), nullptr) != 0)
            c.Wrong(name + ": longer than its room of " + std::to_string(rooms[i] - 1) + " characters");
        texts[i] = text.data();
        *at += length + 1;
    }
    return true;
}

void checkStrings(Checker& c, const std::string (&texts)[9], const ClientRecordContext& context, uint8_t downloadState)
{
    auto expect = [&c](int number, const char* what, bool ok, const std::string& got, const std::string& expected) {
        if (!ok)
            c.Wrong("string " + std::to_string(number) + " (" + what + "): got \"" + got + "\", expected " + expected);
    };
    // Cut to the length that the rooms of readStrings allow, so a longer system name is compared
    // by its first 256 characters. These two names are expected in a reconnect record as well.
    const std::string computer = vosGetComputerName().substr(0, kNameRoom);
    const std::string user = vosGetUserName().substr(0, kNameRoom);
    expect(4, "the computer name", texts[3] == computer, texts[3], "\"" + computer + "\"");
    expect(5, "the user name", texts[4] == user, texts[4], "\"" + user + "\"");
    if (context.reconnect) {
        // Of the texts a reconnect carries only the server setting (string 9).
        for (const int number : {1, 2, 3, 6, 7, 8})
            expect(number, "empty in a reconnect record", texts[number - 1].empty(), texts[number - 1], "\"\"");
        return;
    }
    for (const int number : {1, 2})
        expect(number, "a download version, in download state 1 only", downloadState == 1 || texts[number - 1].empty(),
               texts[number - 1], "\"\" in state " + std::to_string(downloadState));
    // Only the first seven characters count, in either case, so "ssl_tls" passes and so does a
    // longer setting that begins with it. Without SSL/TLS this string may hold anything.
    expect(3, "the client's encryption setting",
           !context.sslTls || strncasecmp(texts[2].c_str(), "SSL_TLS", 7) == 0, texts[2],
           "\"SSL_TLS\" on an SSL/TLS connection");
    expect(8, "the client's own address", texts[7] == context.clientAddress, texts[7], "\"" + context.clientAddress + "\"");
}

// Where the tail ends, or 0 when it cannot be read that far.
size_t checkTail(const Bytes& r, Checker& c, const ClientRecordContext& context)
{
    size_t at = HELLO_FULL_SIZE;
    if (r.size() < at + 4) {
        c.Wrong("offset 300 (count of patch numbers): missing, the record ends at " + std::to_string(r.size()));
        return 0;
    }
    const uint8_t state = r[56];
    const uint32_t patches = get32(r, at);
    // The count follows from the kind of record and the download state alone, not from the flag at
    // 106. Requiring it to be exactly 25 or 0 also keeps the size sum below from overflowing on a
    // wild count.
    const uint32_t expected = !context.reconnect && state != 2 ? HELLO_MAX_PATCHES : 0;
    if (patches != expected) {
        c.Wrong("offset 300 (count of patch numbers): got " + std::to_string(patches) + ", expected " +
                std::to_string(expected));
        return 0;
    }
    at += 4;
    // Room is needed for the patch numbers and the string count behind them: with 25 patch numbers
    // the record must reach 304 + 100 + 4 = 408 bytes.
    if (r.size() < at + 4 * patches + 4) {
        c.Wrong("patch numbers and string count: missing, the record ends at " + std::to_string(r.size()));
        return 0;
    }
    // The place in the list is the file's number. A patch number of 0 passes for any file; another
    // value needs an active file with that number on this system.
    for (uint32_t i = 0; i < patches; ++i, at += 4)
        if (get32(r, at) != 0 && !activeDownloadFile(i))
            c.Wrong("patch number " + std::to_string(i) + " (a file not in use on this system): got " +
                    std::to_string(get32(r, at)) + ", expected 0");
    const uint32_t strings = get32(r, at);
    if (strings != 9) {
        c.Wrong("offset " + std::to_string(at) + " (count of strings): got " + std::to_string(strings) + ", expected 9");
        return 0;
    }
    at += 4;
    std::string texts[9];
    if (!readStrings(r, &at, c, texts))
        return 0;
    checkStrings(c, texts, context, state);
    // Wrong texts do not change the result: the end is known once the nine strings have been read,
    // so the total length can still be checked.
    return at;
}

} // namespace

std::string CheckClientRecord(const Bytes& record, const ClientRecordContext& context)
{
    // This must come before the Checker is used, as its reads are not bounds-checked.
    if (record.size() < HELLO_FULL_SIZE)
        return "the record has " + std::to_string(record.size()) + " bytes, fewer than the 300 of its fixed part";
    Checker c(record);
    checkFixedPart(c, context);
    const size_t end = checkTail(record, c, context);
    // The length is little-endian, unlike the words read by get32: the bytes 80, 1 mean 336.
    const uint32_t total = record[0] | uint32_t(record[1]) << 8;
    // With an end of 0 the tail's fault is already noted and there is nothing to compare the
    // length with, so the field is just marked. Otherwise the length must match both the end of
    // the tail and the bytes received, so one extra byte behind the tail is an error.
    c.Field(0, 2, "total length of the record", end == 0 || (total == end && record.size() == end), total,
            std::to_string(end) + ", where the tail ends");
    c.RestIsZero();
    return c.Result();
}

void PrepareTestClientRecord(const ThinTcpConnection& connection, uint16_t port, ThinTcpHello* hello)
{
    // Called first, so that the fields set below stand whatever it fills in. The computer and user
    // names are not set here, although the check needs them in the record that is sent.
    ThinTcpHelloPrepareClient(hello);
    hello->requestKind = HELLO_REQUEST_CONNECT;
    hello->osIdentity = uint32_t(VomOs::OSIdentification::getMyId());
    // In state 2 the record announces no download list and its tail has a patch count of 0, so the
    // caller has no patch numbers to supply.
    hello->downloadState = 2;
    hello->port = port;
    // This becomes string 8, which the check compares with the client address in the context.
    connection.LocalAddress(hello->ipAddress, sizeof hello->ipAddress);
    if (connection.Mode() == MODE_SSL_TLS)
        std::snprintf(hello->encryption, sizeof hello->encryption, "SSL_TLS");
}
