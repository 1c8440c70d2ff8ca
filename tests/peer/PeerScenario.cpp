#include "peer/ScriptedPeer.h"

#include "vomos/Event.h"

#include <sstream>

namespace {

bool step(ScriptedPeer& peer, const std::string& line, std::string* why)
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
    if (verb == "request") {
        std::istringstream args(rest);
        unsigned command = 0, depth = 0;
        int option = 0;
        unsigned long target = 0;
        if (!(args >> command >> option >> depth >> target) || command < 1 || command > 253) {
            *why = "request needs command (1-253), option, depth and target";
            return false;
        }
        std::string hex;
        std::getline(args, hex);
        const Bytes values = ParseHex(hex, &ok);
        if (!ok) {
            *why = "bad hex";
            return false;
        }
        return peer.SendBody(ScriptedPeer::RequestRecord(uint8_t(command), int16_t(option), uint8_t(depth),
                                                         uint32_t(target), values));
    }
    *why = "unknown step \"" + verb + "\"";
    return false;
}

} // namespace

bool RunScenario(ScriptedPeer& peer, const std::vector<std::string>& lines, std::string* error)
{
    int number = 0;
    for (const std::string& raw : lines) {
        ++number;
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#')
            continue;
        const std::string line = raw.substr(start);
        std::string why;
        if (!step(peer, line, &why)) {
            *error = "step " + std::to_string(number) + " \"" + line + "\" failed: " + (why.empty() ? peer.Error() : why);
            return false;
        }
    }
    return true;
}
