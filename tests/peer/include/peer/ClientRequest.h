#pragma once
// A request of the client's as the server reads it: the first record's header and its first value, a
// list taken apart into its elements.
#include <cstdint>
#include <string>
#include <vector>

#include "peer/ScriptedPeer.h"
#include "vomutil/DskParam.h"

struct ClientRequest {
    ClientRequest() = default;
    ClientRequest(const ClientRequest&) = delete;
    ClientRequest& operator=(const ClientRequest&) = delete;
    ~ClientRequest();

    Bytes body; // the values' texts point into it
    uint8_t command = 0;
    uint8_t depth = 0;
    DskParam* first = nullptr;      // the first value as read
    std::vector<DskParam*> values;  // its elements when it is a list
};

// Receives the client's next message and reads its first record; false (with the peer's error or a
// text of its own in *error) when none came or it is not a request record.
bool ReceiveClientRequest(ScriptedPeer& peer, ClientRequest* request, std::string* error);
// The native 32-bit words of a binary value.
std::vector<uint32_t> BinaryWords(DskParam* binary);
