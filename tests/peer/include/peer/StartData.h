#pragma once
// The values of the server's command 208: an application's start data as a server writes them.
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The two request values (the start data as one binary value, then an empty one) for an application
// registered under objectId, of the given kind letter ('G' windowed, 'S' and 'F' run without forms).
Bytes StartDataValues(uint32_t objectId, char kind);
