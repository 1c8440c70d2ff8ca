// Feeds arbitrary bytes to a connection as its peer's stream: the first byte picks the mode, the rest is
// headers and bodies, read until the stream ends or the connection gives up.
#include "thintcp/ThinTcpConnection.h"
#include "vomos/XHeap.h"

#include <cstring>

extern "C" int rpcEncryptMessage(const uint8_t*, uint32_t, uint8_t**, uint32_t*, uint32_t*);
extern "C" int rpcDecryptMessage(const uint8_t*, uint32_t, uint8_t**, uint32_t*, uint32_t);

namespace {

const uint8_t* g_data;
size_t g_size;
size_t g_at;

TransportHandle connectFake(intptr_t, const char*, const char*, uint16_t) { return 1; }
TransportHandle acceptFake(intptr_t) { return 1; }
// Waiting takes no time: 0 while bytes remain, -1 once g_at has reached g_size.
int waitFake(TransportHandle, int) { return g_at < g_size ? 0 : -1; }
int sendFake(TransportHandle, const void*, int length) { return length; }
int receiveFake(TransportHandle, void* buffer, int length)
{
    const size_t left = g_size - g_at;
    if (!left)
        return 0;
    // A request for 10 bytes with 3 left hands over 3; the next call then returns 0.
    const size_t n = size_t(length) < left ? size_t(length) : left;
    std::memcpy(buffer, g_data + g_at, n);
    g_at += n;
    return int(n);
}
TransportHandle closeFake(TransportHandle) { return 0; }
const ThinTcpTransport kFake{connectFake, acceptFake, waitFake, sendFake, receiveFake, closeFake};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Byte 0 must exist because it picks the mode; an input of exactly one byte leaves an empty
    // stream.
    if (size < 1 || size > 200000)
        return 0;
    ThinTcpGetSettings().maxMessageSize = 1 << 20;
    // These globals outlive a run, so they are set again before the connection can read.
    g_data = data + 1;
    g_size = size - 1;
    g_at = 0;
    ThinTcpConnection connection;
    connection.SetTransport(kFake, 1);
    connection.Attach(INVALID_SOCKET);
    connection.SetSleep([](uint32_t) {});
    // A first byte of 3 runs without encryption, 4 uses the internal cipher with key number 4, and
    // 5 installs the hook functions.
    switch (data[0] % 3) {
    case 1:
        connection.SetEncryption("Internal", data[0]);
        break;
    case 2:
        connection.SetHookFunctions(reinterpret_cast<void*>(&rpcEncryptMessage), reinterpret_cast<void*>(&rpcDecryptMessage));
        break;
    default:
        break;
    }
    for (int message = 0; message < 64 && g_at < g_size; ++message) {
        ThinTcpHeader header{};
        if (connection.ReadHeader(&header) != 0)
            break;
        // Null again for each message, so the free below never sees the previous body's pointer.
        uint8_t* body = nullptr;
        uint32_t length = 0, expected = 0, received = 0, tick = 0;
        const uint32_t result = connection.ReadBody(false, &body, &length, &expected, &received, &tick, header);
        vosPrivateHeap().free(body);
        // A failed body alone does not end the run: while the state is still TCP_CONNECTED the
        // next header is tried.
        if (result != 0 && connection.State() != TCP_CONNECTED)
            break;
    }
    return 0;
}
