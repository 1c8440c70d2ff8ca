// vornpeer: a scripted application server for tests. It prints "port N" once it listens, then runs the
// scenario file against the first client and exits 0 when every step passed, 1 otherwise.
//   vornpeer scenario=FILE [mode=0|1|2|3] [compress=1] [marker=1234|4321] [width=1|2|4]
//            [encryption=TEXT] [cert=FILE key=FILE] [timeout=MS] [short=1] [redirect=HOST,PORT]
#include "peer/ScriptedPeer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// Turns the key=value arguments into PeerOptions and a scenario path, reads the scenario into
// lines, then lets one ScriptedPeer listen and hands both to RunScenario. Only the port line goes
// to stdout; errors and the final verdict go to stderr. Bad arguments or an unreadable scenario
// end with 2 before anything listens, while a failed listen or a failed step ends with 1.
int main(int argc, char** argv)
{
    PeerOptions options;
    std::string scenario;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Only the first '=' splits the argument, so a value may itself contain '=':
        // "encryption=a=b" gives the key "encryption" and the value "a=b".
        const size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "vornpeer: arguments are key=value, not \"%s\"\n", argv[i]);
            return 2;
        }
        const std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
        if (key == "scenario")
            scenario = value;
        else if (key == "mode")
            options.mode = uint32_t(std::atoi(value.c_str()));
        else if (key == "compress")
            options.compress = value == "1";
        else if (key == "marker")
            options.marker = uint32_t(std::atoi(value.c_str()));
        else if (key == "width")
            options.charWidth = uint8_t(std::atoi(value.c_str()));
        else if (key == "encryption")
            options.encryption = value;
        else if (key == "cert")
            options.certificateFile = value;
        else if (key == "key")
            options.keyFile = value;
        else if (key == "short")
            options.shortAnswer = value == "1";
        else if (key == "redirect")
            options.redirect = value;
        else if (key == "timeout")
            options.timeoutMs = uint32_t(std::atoi(value.c_str()));
        else {
            std::fprintf(stderr, "vornpeer: unknown key \"%s\"\n", key.c_str());
            return 2;
        }
    }
    std::ifstream file(scenario);
    if (!file) {
        std::fprintf(stderr, "vornpeer: cannot read scenario \"%s\"\n", scenario.c_str());
        return 2;
    }
    std::vector<std::string> lines;
    // The file is read whole before the peer listens, so a caller that has seen a port knows that
    // the scenario could be opened.
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);

    ThinTcpReadSettings();
    ScriptedPeer peer(options);
    if (!peer.Listen()) {
        std::fprintf(stderr, "vornpeer: %s\n", peer.Error().c_str());
        return 1;
    }
    std::printf("port %u\n", unsigned(peer.Port()));
    // Stdout is usually buffered when it is a pipe. Without the flush a test waiting for the port
    // would see nothing while RunScenario already waits for its client.
    std::fflush(stdout);
    std::string error;
    if (!RunScenario(peer, lines, &error)) {
        std::fprintf(stderr, "vornpeer: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "vornpeer: scenario passed\n");
    return 0;
}
