#pragma once
// The values of the server's command 208: an application's start data as a server writes them.
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

class CWriteDataUniversal;

// The start data block of an application registered under objectId, with its kind letter ('G' windowed,
// 'S' and 'F' run without forms), the form-showing option and whether it is never offered for
// interruption: server application number 17, owner application 3, font "Arial" 9, and the icon's
// bytes (none when empty).
void WriteStartData(CWriteDataUniversal& out, uint32_t objectId, char kind, uint8_t formShowing = 0,
                    bool notInterruptible = false, const Bytes& icon = {});

// The two request values (the start data as one binary value, then an empty one) for an application
// registered under objectId, of the given kind letter.
Bytes StartDataValues(uint32_t objectId, char kind);
