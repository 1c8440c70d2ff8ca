#pragma once
// The server's side of a dialogue with a client that shows forms: the peer sends a message and then
// serves the client, answering every request the client waits on, until the reply it wants or the
// record it looks for has come. Every record the client sent is kept, whole, in order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "peer/ScriptedPeer.h"

class ClientServing {
public:
    explicit ClientServing(ScriptedPeer& peer) : m_peer(peer) {}

    // The answer to a request the client waits on (its last record); empty or unset: success at the
    // record's depth with two empty values.
    std::function<Bytes(const Bytes& record)> answer;
    // How long ServeUntil waits for the client's next message between two checks of its condition. A
    // benchmark sets 0, so that its figure holds no part of that wait.
    uint32_t pollMs = 10;
    // A benchmark that reads the screen sets these instead of spinning with pollMs 0: the wait between two
    // checks ends early once wakeFd is readable (the screen's connection), and woken takes what came there,
    // true when the screen changed since it was last asked.
    int wakeFd = -1;
    std::function<bool()> woken;

    // Sends the body and serves the client until its reply at the depth has come (the last record).
    bool Send(const Bytes& body, uint8_t depth);
    // Serves the client until a record equal to expected has come, at most timeoutMs; the message that
    // brought it is answered when the client waits.
    bool AwaitRecord(const Bytes& expected, uint32_t timeoutMs);
    // Serves the client until a request of the command has come; when it ended its message the client
    // waits on it for the caller's answer.
    bool AwaitRequest(uint8_t command, uint32_t timeoutMs);
    bool AwaitMatch(const std::function<bool(const Bytes&)>& match, uint32_t timeoutMs, bool leaveWaiting,
                    const std::string& what);
    // Serves the client while nothing else is asked of it, until the condition holds (checked between its
    // messages), at most timeoutMs: a client waiting on a request of its own paints nothing meanwhile.
    bool ServeUntil(const std::function<bool()>& condition, uint32_t timeoutMs);
    // The reply goes at the waiting record's depth.
    bool Answer(const Bytes& record);

    const std::vector<Bytes>& Records() const { return m_records; }
    const Bytes& Last() const;
    // What failed, with the records that came.
    const std::string& Error() const { return m_error; }
    // The records, one hex line each.
    std::string Describe() const;

private:
    // One message of the client's, keep-alives passed over; *waits when its last record is a request.
    bool ReadOne(bool* waits);
    bool Fail(const std::string& text);

    ScriptedPeer& m_peer;
    std::vector<Bytes> m_records;
    std::string m_error;
};
