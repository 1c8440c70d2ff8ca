/*
 * Exchanges the hello record that starts a session. The client fills it with
 * ThinTcpHelloPrepareClient and sends it with WriteFirst; ReadFirst waits for the peer's record,
 * reads a three-byte head, then the rest, and decodes it. Only a record that decodes correctly
 * sets m_peerMarker.
 */
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpHello.h"

#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"
#include "ThinTcpLog.h"
#include "vomos/SystemInfo.h"
#include "vomos/XHeap.h"
#include "win32/Crypt.h"
#include "win32/Time.h"

#include <cstdio>
#include <cstring>

void ThinTcpHelloPrepareClient(ThinTcpHello* hello)
{
    hello->kind = HELLO_KIND_FULL;
    hello->protocolWord = HELLO_CLIENT_WORD;
    uint32_t random[2] = {};
    CryptGenRandom(nullptr, sizeof random, reinterpret_cast<BYTE*>(random));
    hello->words[0] = random[0];
    hello->words[1] = GetTickCount();
    hello->words[2] = random[1];
    // Computed from the other three words, so it has to come after them and be redone if one
    // changes.
    hello->words[3] = ThinTcpHelloCheckWord(hello->words[0], hello->words[1], hello->words[2]);
    // a reconnect names the first connection by this tick
    hello->firstTick = hello->words[1];
    hello->version[0] = 6;
    hello->version[1] = 3;
    hello->version[2] = 12;
    hello->tailOffset = HELLO_FULL_SIZE;
    hello->byteOrder = BYTE_ORDER_NATIVE;
    hello->charWidth = 1;
}

uint32_t ThinTcpConnection::WriteFirst(ThinTcpHello* hello)
{
    // the computer and user names as they are now
    std::snprintf(hello->computerName, sizeof hello->computerName, "%s", vosGetComputerName().c_str());
    std::snprintf(hello->userName, sizeof hello->userName, "%s", vosGetUserName().c_str());
    CWriteDataUniversal stream(600);
    const uint32_t result = ThinTcpHelloWrite(*hello, stream);
    if (result != VR_OK)
        return result;
    // The length is known only once the record is written; this stores it in the caller's
    // structure.
    hello->totalLength = uint16_t(stream.GetDataLength());
    return Write(stream.Data(), stream.GetDataLength());
}

// Waits up to 60 seconds for the first byte. An abort is noticed within about a second and ends in
// the same log line and result as a timeout.
uint32_t ThinTcpConnection::WaitForFirst()
{
    // one second at a time, so that Close from another thread ends the wait
    for (int second = 0; second < 60; ++second) {
        if (m_abort)
            break;
        const int waited = m_transport.waitForData(m_handle, 1);
        if (waited == 0)
            return VR_OK;
        if (waited > 0) {
            thinTcpLog().log("Thin Client read first request failed (network error %u)", unsigned(waited));
            return VR_READ_FAILED;
        }
    }
    thinTcpLog().log("Thin Client read first request timed out");
    return VR_READ_FAILED;
}

uint32_t ThinTcpConnection::ReadFirst(ThinTcpHello* hello)
{
    return ReadFirst(hello, nullptr, nullptr);
}

// When raw is given, the caller receives the record even if decoding fails, and must free it on
// the private heap. Earlier failures leave *raw untouched, so it should start as null.
uint32_t ThinTcpConnection::ReadFirst(ThinTcpHello* hello, uint8_t** raw, uint32_t* rawLength)
{
    *hello = ThinTcpHello{};
    if (m_state != TCP_CONNECTED)
        return VR_NOT_CONNECTED;
    uint32_t result = WaitForFirst();
    if (result != VR_OK)
        return result;

    uint8_t head[3];
    const int got = ReadFully(head, 3);
    if (got < 0) {
        thinTcpLog().log("Thin Client read first request failed (network error %u)", unsigned(WSAGetLastError()));
        return VR_READ_FAILED;
    }
    if (got < 3) {
        thinTcpLog().log("Thin Client read first failed (wrong length received %u)", unsigned(got));
        return VR_READ_FAILED;
    }
    // Tested before the kind, because the "T" would otherwise be taken for a record kind.
    if (std::memcmp(head, "GET", 3) == 0) {
        thinTcpLog().log("Browser request received in thin Client read first - connection aborted)");
        m_sleep(10000);
        return VR_READ_FAILED;
    }
    if (head[2] != HELLO_KIND_FULL && head[2] != HELLO_KIND_SHORT) {
        // The caller tells a record of another kind from one with no kind at all.
        hello->kind = head[2];
        return VR_NOT_A_SERVER;
    }

    // The length comes low byte first and includes the head: bytes 44 and 1 give 300, of which 297
    // are still to be read.
    const uint32_t length = head[0] + 256u * head[1];
    if (length < 3) {
        thinTcpLog().log("Thin Client read first failed (wrong length received %u)", length);
        return VR_READ_FAILED;
    }
    const uint32_t fixed = head[2] == HELLO_KIND_FULL ? HELLO_FULL_SIZE : HELLO_SHORT_SIZE;
    // A record shorter than its fixed part still gets a buffer of the full fixed size, with zeros
    // after the received bytes. The decoder is told the received length, not the buffer size.
    const uint32_t size = length > fixed ? length : fixed;
    uint8_t* record = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(size));
    if (!record) {
        thinTcpLog().log("Thin Client readFirst failed - out of memory (%d bytes required)", int(size));
        return VR_OUT_OF_MEMORY;
    }
    std::memcpy(record, head, 3);
    // A length of exactly 3 needs no second read. Comparing with the full count also catches the 0
    // that ReadFully returns when the peer closes midway.
    if (length > 3 && ReadFully(record + 3, int(length - 3)) != int(length - 3)) {
        thinTcpLog().log("Thin Client read first data failed (network error %u)", unsigned(WSAGetLastError()));
        vosPrivateHeap().free(record);
        return VR_READ_FAILED;
    }
    result = ThinTcpHelloDecode(record, length, hello);
    if (raw) {
        *raw = record;
        *rawLength = length;
    } else {
        vosPrivateHeap().free(record);
    }
    if (result != VR_OK)
        return result;
    m_peerMarker = hello->byteOrder;
    return VR_OK;
}
