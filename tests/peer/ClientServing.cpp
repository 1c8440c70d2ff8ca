/*
 * Plays the server towards a client: it receives message bodies, splits them into records, keeps
 * them all in m_records and answers the requests among them so that the client can go on. Send,
 * AwaitRecord and AwaitRequest wait through AwaitMatch for a certain record, while ServeUntil
 * serves until a condition holds. Failures return false and leave a text in m_error, mostly with
 * the records that came so far.
 */
#include "peer/ClientServing.h"

#include <chrono>

#include "peer/ClientFormRecords.h"
#include "peer/ServerRecords.h"

bool ClientServing::Fail(const std::string& text)
{
    m_error = text + "; came:" + Describe();
    return false;
}

std::string ClientServing::Describe() const
{
    std::string text;
    for (const Bytes& r : m_records)
        text += "\n  " + ToHex(r, 200);
    return text;
}

const Bytes& ClientServing::Last() const
{
    static const Bytes none;
    // The reference points into m_records, so it holds only until the next ReadOne adds to the
    // list.
    return m_records.empty() ? none : m_records.back();
}

bool ClientServing::ReadOne(bool* waits)
{
    Bytes body;
    bool keepAlive = true;
    while (keepAlive)
        if (!m_peer.Receive(&body, &keepAlive))
            return false;
    // One body may carry several records. The client waits when the last of them is a request,
    // with at least 13 bytes and a first byte other than 0; replies begin with 0.
    const std::vector<Bytes> split = SplitClientBody(body);
    m_records.insert(m_records.end(), split.begin(), split.end());
    *waits = !split.empty() && split.back().size() >= 13 && split.back()[0] != 0;
    return true;
}

bool ClientServing::Answer(const Bytes& record)
{
    const Bytes reply = answer ? answer(record) : Bytes{};
    // Without a handler, or when it returns nothing, the client gets a plain reply at the depth
    // found in byte 8 of its request.
    if (!m_peer.SendBody(reply.empty() ? ServerReply(record.size() > 8 ? record[8] : 0, 0) : reply))
        return Fail(m_peer.Error());
    return true;
}

bool ClientServing::Send(const Bytes& body, uint8_t depth)
{
    if (!m_peer.SendBody(body))
        return Fail(m_peer.Error());
    const bool found = AwaitMatch([](const Bytes& r) { return r.size() >= 2 && r[0] == 0; }, m_peer.Options().timeoutMs,
                                  false, "waiting for the reply at depth " + std::to_string(depth));
    if (!found)
        return false;
    if (Last()[1] != depth)
        return Fail("a reply at depth " + std::to_string(Last()[1]) + ", expected " + std::to_string(depth));
    return true;
}

bool ClientServing::AwaitRecord(const Bytes& expected, uint32_t timeoutMs)
{
    return AwaitMatch([&](const Bytes& r) { return r == expected; }, timeoutMs, false, "waiting for " + ToHex(expected, 200));
}

bool ClientServing::AwaitRequest(uint8_t command, uint32_t timeoutMs)
{
    return AwaitMatch([&](const Bytes& r) { return r.size() >= 13 && r[0] == command; }, timeoutMs, true,
                      "waiting for request " + std::to_string(command));
}

bool ClientServing::AwaitMatch(const std::function<bool(const Bytes&)>& match, uint32_t timeoutMs, bool leaveWaiting,
                               const std::string& what)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (std::chrono::steady_clock::now() > deadline)
            return Fail(what + ": time-out");
        const size_t from = m_records.size();
        bool waits = false;
        if (!ReadOne(&waits))
            return Fail(what + ": " + m_peer.Error());
        for (size_t i = from; i < m_records.size(); ++i) {
            if (!match(m_records[i]))
                continue;
            // The waiting request is the last record of the body. It is left unanswered only if
            // the caller asked for that and it is itself the match; a match further forward still
            // gets the last request answered.
            if (waits && (!leaveWaiting || i + 1 < m_records.size()))
                return Answer(m_records.back());
            return true;
        }
        if (waits && !Answer(m_records.back()))
            return false;
    }
}

bool ClientServing::ServeUntil(const std::function<bool()>& condition, uint32_t timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return Fail("the condition did not come true within " + std::to_string(timeoutMs) + " ms");
        if (woken && woken())
            continue;
        // The wait is kept short by pollMs and wakeFd, so that the condition and the deadline are
        // looked at again even when the client sends nothing.
        if (!m_peer.Pending(pollMs, wakeFd))
            continue;
        bool waits = false;
        if (!ReadOne(&waits))
            return Fail(m_peer.Error());
        if (waits && !Answer(m_records.back()))
            return false;
    }
    return true;
}
