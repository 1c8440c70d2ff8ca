#pragma once
// A scripted application server for tests: it listens on 127.0.0.1, answers the client's hand-shake as a
// server does, frames messages in the mode and byte order it is told, and reports every record it sees
// as one decoded log line. Every wait has a time-out; a failed expectation is reported with a message
// that says what was expected and what came.
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpHello.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct PeerOptions {
    uint32_t mode = MODE_NONE;    // framing mode: 0 none, 1 internal cipher, 2 hook library, 3 SSL/TLS
    bool compress = false;        // compress the bodies it sends (when worth it)
    uint32_t marker = 1234;       // 4321: act as a server of the other byte order
    uint8_t charWidth = 1;        // the width it announces for the client's text
    std::string encryption;       // string 3 of its record; empty: as the mode asks
    uint32_t keyWord = 0;         // word 38 of its record; 0: a random one
    std::string certificateFile;  // mode 3: the server's certificate and key (PEM)
    std::string keyFile;
    uint32_t timeoutMs = 10000;   // every wait
    bool shortAnswer = false;     // answer with the short record (kind 236), as to a reconnect
    std::string redirect;         // string 9 of its answer: "host,port" or "*error text"
    uint32_t result = 0;          // the result word of its answer
    bool downloadRequired = false; // its answer asks for the client-file download
    bool preDownloadOffered = false; // its answer offers a pre-download
    bool downloadDigests = false;  // its download list carries MD5 digests
    uint32_t serverTimeoutMs = 60000; // the session time-out it announces
    uint32_t cacheId[2] = {};     // the application program cache identity it announces
};

// How the peer answers a client's reconnect record.
struct ReconnectAnswer {
    bool shortForm = false;    // the short record (kind 236) in place of the full one
    int32_t countAdjust = 0;   // added to the peer's own count of the client's messages (offset 74)
    uint32_t result = 0;       // offset 6: 0 accepts the reconnect
    bool continueRead = false; // go on with the message cut off by SendPartial (offsets 82 and 86 echoed)
    uint32_t continueFrom = 0; // when not 0: offered at 82 and 86 in place of the client's own values
    uint32_t continueTotal = 0;
};

class ScriptedPeer {
public:
    explicit ScriptedPeer(PeerOptions options);
    ~ScriptedPeer();

    // Listens on 127.0.0.1 with a port the system picks; false with Error() set.
    bool Listen();
    uint16_t Port() const { return m_port; }
    bool Accept();
    // Reads the client's record, checks its words, answers with a full record; the framing mode is
    // then in force. sessionValue: what both sides key the internal cipher with.
    bool Handshake();
    // The client comes by a redirection from the server on this port (see ClientRecordContext).
    void ExpectRedirectionFrom(uint16_t port) { m_redirectedFrom = port; }
    // Sends a raw record of the peer's choosing in place of its answer (refusal tests).
    bool SendRaw(const Bytes& bytes);

    bool SendBody(const Bytes& body);
    bool SendKeepAlive();
    // The next message: a keep-alive gives an empty body with keepAlive set.
    bool Receive(Bytes* body, bool* keepAlive);
    // Whether the client's bytes are there to read within waitMs (over SSL/TLS within a second); no
    // failure when not.
    // Whether the client's bytes wait to be read, within waitMs; the wait also ends early, false, once
    // alsoFd (>= 0) is readable.
    bool Pending(uint32_t waitMs, int alsoFd = -1);
    bool ExpectBody(const Bytes& prefix);
    bool ExpectKeepAlive();
    // The client ends the session: nothing but keep-alives until it closes its side of the connection
    // between messages, which is noted as such; a message, a time-out or a broken read is a failure.
    bool ExpectClose();
    void Close();

    // The connection dropped as a network failure would drop it; the listener stays for the client's
    // next connection, and the cipher state and the message counts stay for the session.
    void Drop();
    // No more connections: the client's attempts are refused from now on.
    void StopListening();
    // Accepts the client's next connection, reads its reconnect record (kind 58) and answers it.
    bool AcceptReconnect(const ReconnectAnswer& answer);
    const ThinTcpHello& ReconnectHello() const { return m_reconnectHello; }
    // Messages with a body the peer has read from the client, and sent to it, over the whole session.
    uint32_t ClientMessages() const { return m_clientMessages; }
    uint32_t MessagesSent() const { return m_messagesSent; }
    // A message of which only the header and the first cut bytes go out; SendRest sends the remainder
    // (after a reconnect, on the new connection).
    bool SendPartial(const Bytes& body, uint32_t cut);
    bool SendRest();

    const ThinTcpHello& ClientHello() const { return m_clientHello; }
    const PeerOptions& Options() const { return m_options; }
    uint32_t SessionValue() const { return m_sessionValue; }
    const std::string& Error() const { return m_error; }
    // Log lines (also written to standard error unless quiet).
    const std::vector<std::string>& Log() const { return m_log; }
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    // A request record: command, option, depth, target, then the encoded parameter values.
    static Bytes RequestRecord(uint8_t command, int16_t option, uint8_t depth, uint32_t target, const Bytes& params);
    // One line naming the first record of a body in the server's request layout.
    static std::string DescribeBody(const Bytes& body);
    // One line per record of a body the client sent: its request records (13-byte header with the
    // record's length) and a closing reply record.
    static std::vector<std::string> DescribeClientBody(const Bytes& body);

private:
    bool Fail(const std::string& text);
    // Receive; with closed given, the client closing the connection before a message is no failure:
    // noted, *closed set, false.
    bool ReceiveUnlessClosed(Bytes* body, bool* keepAlive, bool* closed);
    // The client's record, decoded into hello and as it came into record.
    uint32_t ReadClientRecord(ThinTcpHello* hello, Bytes* record);
    // Checks every field of the client's record; true when it was refused (logged, connection closed).
    bool RefuseWrongFields(const Bytes& record, bool reconnect);
    uint32_t WriteAnswer(ThinTcpHello& server, bool shortForm);
    void Note(const std::string& text);
    bool WaitReadable();
    uint32_t FixWord(uint32_t word) const { return m_options.marker == 1234 ? word : __builtin_bswap32(word); }

    PeerOptions m_options;
    SOCKET m_listener = INVALID_SOCKET;
    SOCKET m_socket = INVALID_SOCKET;
    uint16_t m_port = 0;
    ThinTcpConnection m_connection;
    void* m_tls = nullptr;
    ThinTcpHello m_clientHello;
    ThinTcpHello m_reconnectHello;
    uint16_t m_redirectedFrom = 0;
    bool m_firstRecordTaken = false;     // a first record was taken: a reconnect must name it
    uint32_t m_answeredReconnectValue = 0; // what the answer to it held at 70
    uint32_t m_clientMessages = 0;
    uint32_t m_messagesSent = 0;
    Bytes m_rest; // what SendPartial held back
    uint32_t m_sessionValue = 0;
    std::string m_error;
    std::vector<std::string> m_log;
    bool m_quiet = false;
};

// A scenario: one step a line, '#' comments.
//   handshake | keepalive | expect-keepalive | expect-close | close
//   send <hex body>              expect <hex prefix of the next body>
//   request <command> <option> <depth> <target> [<hex values>]
//   raw <hex bytes>              delay <ms>
// and the form steps (tests/peer/FormScenario.cpp): form, control, create-form, show-form, set-property,
// unload-form, await-event, await-request, answer-unload.
// Answers true when every step passed; error names the failing line.
bool RunScenario(ScriptedPeer& peer, const std::vector<std::string>& lines, std::string* error);
Bytes ParseHex(const std::string& text, bool* ok);
std::string ToHex(const Bytes& bytes, size_t limit = 64);
