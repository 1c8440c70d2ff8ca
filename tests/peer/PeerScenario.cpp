/*
 * Runs a scripted test against the peer, one line at a time. RunScenario skips blank and # lines
 * and hands the others to step, which takes the first word as the verb and leaves the remainder of
 * the line to that verb's branch; a verb with no branch here goes on to FormStep. A step fails by
 * returning false, and the first failure ends the run. The reason is either written to why or,
 * when a branch merely passes on the peer's result, left in the peer's own error text.
 */
#include "FormScenario.h"
#include "peer/ScriptedPeer.h"
#include "peer/ServerRecords.h"
#include "peer/StartData.h"

#include "vomos/Event.h"

#include <cstdlib>
#include <sstream>

namespace {

bool step(ScriptedPeer& peer, FormScenario& forms, const std::string& line, std::string* why)
{
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::string rest;
    std::getline(in, rest);
    bool ok = true;
    if (verb == "handshake")
        return peer.Accept() && peer.Handshake();
    if (verb == "accept")
        return peer.Accept();
    if (verb == "keepalive")
        return peer.SendKeepAlive();
    if (verb == "expect-keepalive")
        return peer.ExpectKeepAlive();
    if (verb == "close") {
        peer.Close();
        return true;
    }
    if (verb == "delay") {
        // Text that is not a number reads as 0, and a negative delay is raised to 0; cast
        // directly, -5 would become a wait of more than four billion milliseconds.
        const long ms = std::strtol(rest.c_str(), nullptr, 10);
        Event never;
        never.wait(uint32_t(ms < 0 ? 0 : ms));
        return true;
    }
    if (verb == "send" || verb == "expect" || verb == "raw") {
        const Bytes bytes = ParseHex(rest, &ok);
        if (!ok) {
            *why = "bad hex";
            return false;
        }
        if (verb == "send")
            return peer.SendBody(bytes);
        if (verb == "raw")
            return peer.SendRaw(bytes);
        return peer.ExpectBody(bytes);
    }
    if (verb == "expect-request") {
        // The client's next message (keep-alives passed over) begins with a record of this command.
        const long command = std::strtol(rest.c_str(), nullptr, 10);
        Bytes body;
        bool keepAlive = true;
        // keepAlive starts out true so that at least one message is read. When Receive fails, why
        // stays empty and the peer's own error is reported.
        while (keepAlive)
            if (!peer.Receive(&body, &keepAlive))
                return false;
        // The byte is compared as a number, without narrowing the script's value, so a command
        // above 255 fails here instead of wrapping round to match another one.
        if (body.empty() || body[0] != command) {
            *why = "expected request " + std::to_string(command) + ", got " + ToHex(body);
            return false;
        }
        return true;
    }
    if (verb == "reply") {
        // The server's answer to the client's request at this depth: a result and, on success, two
        // empty out values.
        std::istringstream args(rest);
        unsigned depth = 0;
        unsigned long result = 0;
        if (!(args >> depth >> result) || depth > 255) {
            *why = "reply needs depth and result";
            return false;
        }
        return peer.SendBody(ServerReply(uint8_t(depth), uint32_t(result)));
    }
    if (verb == "expect-close")
        return peer.ExpectClose();
    if (verb == "start-data") {
        // Command 208 to the application: its start data, at the depth of the request the client waits on.
        std::istringstream args(rest);
        unsigned depth = 0;
        unsigned long objectId = 0;
        char kind = 'S';
        if (!(args >> depth >> objectId >> kind) || depth > 255) {
            *why = "start-data needs depth, object id and kind letter";
            return false;
        }
        return peer.SendBody(Concat({ScriptedPeer::RequestRecord(208, 0, uint8_t(depth), 0, {}),
                                     StartDataValues(uint32_t(objectId), kind)}));
    }
    if (verb == "request") {
        std::istringstream args(rest);
        unsigned command = 0, depth = 0;
        int option = 0;
        unsigned long target = 0;
        // A first byte of 0 marks a reply, so a request cannot use it; 1 to 253 is also the range
        // that DescribeBody prints as a record with a command.
        if (!(args >> command >> option >> depth >> target) || command < 1 || command > 253) {
            *why = "request needs command (1-253), option, depth and target";
            return false;
        }
        std::string hex;
        // Whatever follows the four numbers is the hex of the parameters; with nothing there the
        // record is just its head.
        std::getline(args, hex);
        const Bytes values = ParseHex(hex, &ok);
        if (!ok) {
            *why = "bad hex";
            return false;
        }
        return peer.SendBody(ScriptedPeer::RequestRecord(uint8_t(command), int16_t(option), uint8_t(depth),
                                                         uint32_t(target), values));
    }
    bool handled = false;
    const bool passed = FormStep(forms, verb, rest, &handled, why);
    if (handled)
        return passed;
    *why = "unknown step \"" + verb + "\"";
    return false;
}

} // namespace

bool RunScenario(ScriptedPeer& peer, const std::vector<std::string>& lines, std::string* error)
{
    int number = 0;
    FormScenario forms(peer);
    for (const std::string& raw : lines) {
        // Counted before blank and # lines are skipped, so the number in an error is the line's
        // position in the script, starting at 1.
        ++number;
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#')
            continue;
        const std::string line = raw.substr(start);
        std::string why;
        if (!step(peer, forms, line, &why)) {
            *error = "step " + std::to_string(number) + " \"" + line + "\" failed: " + (why.empty() ? peer.Error() : why);
            return false;
        }
    }
    return true;
}
