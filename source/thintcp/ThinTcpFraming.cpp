/*
 * Turns messages into framed bytes on the transport and back. A sender passes its buffer through
 * WritePrepare, which compresses, checksums, encrypts and fills in the header, and then hands the
 * result to Write. A receiver calls ReadHeader and then ReadBody with that header, which undoes
 * the same steps in reverse: decrypt, compare the checksum, expand. Transfers share m_state, the
 * abort flag, the cipher key and the byte counters, and socket errors go through SocketError, so
 * that a lost connection is marked in one place. Message buffers come from vosPrivateHeap and may
 * be replaced on the way, so callers must keep using the pointer they get back.
 */
#include "thintcp/ThinTcpConnection.h"

#include "general/ResultCodes.h"
#include "thintcp/ThinTcpChecksum.h"
#include "thintcp/ThinTcpCodec.h"
#include "ThinTcpLog.h"
#include "vomos/Assert.h"
#include "vomos/ThreadMutex.h"
#include "vomos/XHeap.h"
#include "vomsec/VomSec.h"
#include "win32/Error.h"
#include "win32/Thread.h"
#include "win32/Time.h"

#include <cstring>

namespace {

// Upper bound for a single receive call in ReadBody; longer bodies arrive over several calls.
constexpr uint32_t kLargestPiece = 8191;
// Number of waits without data that ReadBody accepts in one call before it gives the connection
// up.
constexpr int kEmptySecondsAllowed = 30;

// The absolute total length of a header's word 0, or 0 when no message can have it: below or at the
// header size when compressed, below it otherwise, or beyond the largest message we take.
uint32_t checkedLength(int32_t word0, uint32_t headerSize)
{
    // Widened to 64 bits first, because negating the lowest int32_t would overflow. With a 12-byte
    // header, 12 is a message without a body and passes, -12 is refused since a compressed message
    // needs a body, and -100 gives 100.
    const int64_t total = word0 < 0 ? -int64_t(word0) : int64_t(word0);
    if (total < int64_t(headerSize) || (word0 < 0 && total == int64_t(headerSize)) ||
        total > int64_t(ThinTcpGetSettings().maxMessageSize))
        return 0;
    return uint32_t(total);
}

// Real socket error codes are not negative, so a slot left at this value stays out of the
// comparisons in SocketError.
constexpr int kNoOtherCode = -1;

} // namespace

// What one kind of transfer logs and answers for a socket error; the texts take the error's number.
struct ThinTcpSocketErrors {
    const char* lostText;      // 0, aborted or reset: the connection is lost
    const char* cancelledText; // interrupted
    const char* failedText;    // any other error
    uint32_t failedResult;
    int alsoLost = kNoOtherCode;      // one more code of the transport's that means the connection is lost
    int alsoCancelled = kNoOtherCode; // and one that means the call was cancelled
    bool quietWhileClosing = false;   // a read of a connection that is closing or lost answers 14143 unlogged
};

namespace {

// Running out of socket buffers counts as cancelled here: the caller gets VR_CANCELLED and the
// connection is not marked lost.
const ThinTcpSocketErrors kWriteErrors = {
    "Thin Client write request aborted/reset (network error %u)",
    "Thin Client write request cancelled (network error %u)",
    "Thin Client write request failed (network error %u)",
    VR_WRITE_FAILED,
    kNoOtherCode,
    WSAENOBUFS,
};

const ThinTcpSocketErrors kReadHeaderErrors = {
    "Thin Client read request aborted/reset (network error %u)",
    "Thin Client read request cancelled (network error %u)",
    "Thin Client read request failed (network error %u)",
    VR_READ_FAILED,
    SSL_ERROR_ABORTED,
    SSL_ERROR_CANCELLED,
    true,
};

const ThinTcpSocketErrors kReadBodyErrors = {
    "Thin Client read binary request aborted/reset (network error %u)",
    "Thin Client read binary request cancelled (network error %u)",
    "Thin Client read binary request failed (network error %u)",
    VR_READ_FAILED,
    kNoOtherCode,
    kNoOtherCode,
    true,
};

} // namespace

// Maps a socket error to a result code and logs it with the text of the transfer's kind. Only the
// lost case calls Lose(); after a cancelled or failed transfer the connection state is left as it
// was.
uint32_t ThinTcpConnection::SocketError(int e, const ThinTcpSocketErrors& kind)
{
    // Must come first: when the connection is already going down, the error is a consequence of
    // that, and neither a log line nor a second Lose() is wanted.
    if (kind.quietWhileClosing && (m_abort || m_state == TCP_LOST || m_state == TCP_CLOSED))
        return VR_CONNECTION_LOST;
    if (e == 0 || e == WSAECONNABORTED || e == WSAECONNRESET || e == kind.alsoLost) {
        thinTcpLog().log(kind.lostText, unsigned(e));
        Lose();
        return VR_CONNECTION_LOST;
    }
    if (e == WSAEINTR || e == kind.alsoCancelled) {
        thinTcpLog().log(kind.cancelledText, unsigned(e));
        return VR_CANCELLED;
    }
    thinTcpLog().log(kind.failedText, unsigned(e));
    return kind.failedResult;
}

// Encrypts or decrypts in place. Reads and writes share m_cipherKey, whose state the crypto calls
// change, so the mutex keeps one message's work from mixing with another's. TRUE marks each call
// as the final block, which makes every message stand on its own.
uint32_t ThinTcpConnection::Crypt(uint8_t* data, uint32_t length, bool encrypt)
{
    ThreadMutexLock lock(*m_cipherMutex);
    DWORD done = length;
    if (encrypt) {
        if (!CryptEncrypt(m_cipherKey, nullptr, TRUE, 0, data, &done, length)) {
            thinTcpLog().log("Encryption of data failed (CryptEncrypt). Error=%u", unsigned(GetLastError()));
            return VR_ENCRYPTION_FAILED;
        }
    } else if (!CryptDecrypt(m_cipherKey, nullptr, TRUE, 0, data, &done)) {
        thinTcpLog().log("Decryption of data failed (CryptDecrypt). Error=%u", unsigned(GetLastError()));
        return VR_DECRYPTION_FAILED;
    }
    // The cipher has to keep the length: the buffer has no room for padding, and the header's
    // length is derived from the plain size.
    if (done != length)
        vosAssertFail("Assertion failed", encrypt ? "(int)bufLen == length - headerLen" : "dataOutLen == (int)len",
                      "vornpg", "thintcp", __LINE__);
    return VR_OK;
}

// The caller leaves HeaderSize() bytes free at the front of *buffer, and *length includes them.
// *buffer must come from vosPrivateHeap, since it is freed here when a compressed or larger copy
// takes its place. That can happen before a later step fails, so after an error the caller still
// owns whatever *buffer points to then, while *length keeps its old value.
uint32_t ThinTcpConnection::WritePrepare(uint8_t** buffer, uint32_t* length, bool compress)
{
    const uint32_t h = HeaderSize();
    uint32_t total = *length;
    bool compressed = false;
    if (total < h || !*buffer) {
        vosAssertFail("Assertion failed", "length >= headerLen", "vornpg", "thintcp", __LINE__);
        return VR_WRITE_FAILED;
    }

    // Bodies under 20 bytes go out as they are. If the second buffer cannot be allocated, the
    // message is simply sent uncompressed.
    if (compress && total >= h + 20) {
        auto* packed = static_cast<uint8_t*>(vosPrivateHeap().alloc(total));
        if (packed) {
            uint32_t size = total - h;
            // The capacity is the plain body's own size, so a result that would be larger comes
            // back as CODEC_NO_ROOM. That is an ordinary outcome and is not logged; the original
            // buffer is then sent.
            const uint32_t result = CompressMessage(*buffer + h, total - h, packed + h, &size);
            if (result == CODEC_OK) {
                vosPrivateHeap().free(*buffer);
                *buffer = packed;
                m_bytesBefore += total;
                m_bytesAfter += size;
                total = size + h;
                compressed = true;
            } else {
                vosPrivateHeap().free(packed);
                if (result != CODEC_NO_ROOM)
                    thinTcpLog().log("Compression failed error = %u, length=%u", result, total);
            }
        }
    }

    uint32_t words[3] = {0, 0, 0};
    const uint32_t bodyLength = total - h;
    if (m_mode == MODE_INTERNAL && bodyLength) {
        // Taken before Crypt overwrites the body, because the reader compares it after decrypting.
        words[1] = ThinTcpChecksum(*buffer + h, bodyLength);
        const uint32_t result = Crypt(*buffer + h, bodyLength, true);
        if (result != VR_OK)
            return result;
    } else if (m_mode == MODE_HOOK && bodyLength) {
        words[1] = ThinTcpChecksum(*buffer + h, bodyLength);
        // Starts out pointing at the body, so a hook that works in place can leave it alone. A
        // hook that answers with memory of its own has its result copied below; that memory is not
        // freed here.
        uint8_t* out = *buffer + h;
        uint32_t outLength = bodyLength;
        uint32_t word = 0;
        auto encrypt = reinterpret_cast<RpcEncryptMessageFn>(m_hookEncrypt);
        if (!encrypt || encrypt(*buffer + h, bodyLength, &out, &outLength, &word) != 0 || !out)
            return VR_ENCRYPTION_FAILED;
        if (out != *buffer + h) {
            if (outLength >= bodyLength) {
                // Added as size_t, so that a large length from the hook does not wrap in 32 bits
                // and produce a small buffer.
                auto* bigger = static_cast<uint8_t*>(vosPrivateHeap().alloc(size_t(outLength) + h));
                if (!bigger) {
                    thinTcpLog().log("Thin Client WritePrepare - out of memory (%d bytes required)", int(outLength + h));
                    return VR_OUT_OF_MEMORY;
                }
                std::memcpy(bigger + h, out, outLength);
                std::memcpy(bigger, *buffer, h);
                vosPrivateHeap().free(*buffer);
                *buffer = bigger;
            } else {
                std::memcpy(*buffer + h, out, outLength);
            }
        }
        // The hook may change the length, so the total is computed anew before it goes into the
        // header.
        total = outLength + h;
        words[2] = word;
    }
    // Compressed messages were counted above, where both sizes were known.
    if (!compressed) {
        m_bytesBefore += total;
        m_bytesAfter += total;
    }
    // The sign carries the compression flag. A 212-byte message with a 12-byte header whose body
    // shrinks from 200 to 88 bytes has a total of 100 and is sent as -100; checkedLength turns
    // that back into 100.
    words[0] = compressed ? uint32_t(-int32_t(total)) : total;
    // The body is left alone: only the header words follow the peer's byte order.
    if (m_peerMarker != BYTE_ORDER_NATIVE)
        for (uint32_t& w : words)
            w = __builtin_bswap32(w);
    // Copies only as many leading words as the header has room for, so HeaderSize() must not
    // exceed the 12 bytes of words.
    std::memcpy(*buffer, words, h);
    *length = total;
    return VR_OK;
}

// Sends a prepared message whole, in pieces of at most the configured block size. A send may take
// less than it was offered, so the loop advances by the answer: 10000 bytes with 4096-byte blocks
// go as 4096, 4096 and 1808 if each piece is taken in full. An error midway leaves part of the
// message sent.
uint32_t ThinTcpConnection::Write(const uint8_t* buffer, uint32_t length)
{
    if (m_state != TCP_CONNECTED)
        return VR_NOT_CONNECTED;
    uint32_t sent = 0;
    while (sent < length) {
        const uint32_t block = ThinTcpGetSettings().blockSize;
        const uint32_t piece = length - sent < block ? length - sent : block;
        const int answer = m_transport.send(m_handle, buffer + sent, int(piece));
        if (answer > 0) {
            sent += uint32_t(answer);
            continue;
        }
        if (answer == 0) {
            thinTcpLog().log("Thin Client write request failed - connection closed");
            Lose();
            return VR_CONNECTION_LOST;
        }
        // Fetched before Sleep and logging, which could overwrite the thread's last error.
        const int e = WSAGetLastError();
        if (e == WSAENOBUFS) {
            // counted for the warning at the end of the session; yielding lets the system free buffers
            ++m_noBufferFailures;
            Sleep(0);
        }
        return SocketError(e, kWriteErrors);
    }
    return VR_OK;
}

// Waits for the next message without a time limit, in short waits so that m_abort is noticed
// between them. waitForData answers negative when nothing came, 0 when data is ready and a
// positive error code otherwise.
uint32_t ThinTcpConnection::ReadHeader(ThinTcpHeader* header)
{
    if (m_state != TCP_CONNECTED)
        return VR_NOT_CONNECTED;
    const uint32_t h = HeaderSize();
    int e = -1;
    while (!m_abort) {
        const int waited = m_transport.waitForData(m_handle, 1);
        if (waited < 0)
            continue;
        if (waited > 0) {
            e = waited;
            break;
        }
        // Zeroed so that words a shorter header does not carry reach the caller as 0.
        uint32_t words[3] = {0, 0, 0};
        const int got = ReadFully(words, int(h));
        if (got == int(h)) {
            if (m_readSwapped)
                for (uint32_t& w : words)
                    w = __builtin_bswap32(w);
            std::memcpy(header, words, sizeof words);
            if (!checkedLength(header->length, h)) {
                thinTcpLog().log("Thin Client read request failed - message length %d outside %u to %u bytes",
                                 header->length, h, ThinTcpGetSettings().maxMessageSize);
                // With an unusable length there is no telling where the next message begins, so
                // the stream cannot be continued.
                Lose();
                return VR_READ_FAILED;
            }
            return VR_OK;
        }
        e = got == 0 ? 0 : WSAGetLastError();
        break;
    }
    // When m_abort ended the loop, e is still -1, and the quiet rule of kReadHeaderErrors answers
    // VR_CONNECTION_LOST before the number is looked at.
    return SocketError(e, kReadHeaderErrors);
}

// Reads the body announced by header into a heap buffer that becomes the caller's. After an
// interrupted call, *body, *expected and *received still hold the progress, and calling again with
// resume true and the same header continues there. *bodyLength is set only once all bytes are in.
uint32_t ThinTcpConnection::ReadBody(bool resume, uint8_t** body, uint32_t* bodyLength, uint32_t* expected,
                                     uint32_t* received, uint32_t* tick, const ThinTcpHeader& header)
{
    // The received length and the tick are stored whole: another thread reads them for the progress.
    __atomic_store_n(tick, GetTickCount(), __ATOMIC_RELAXED);
    if (m_state != TCP_CONNECTED)
        return VR_NOT_CONNECTED;
    const uint32_t h = HeaderSize();
    const bool compressed = header.length < 0;
    // Checked again because the header comes from the caller; the subtraction of h below relies on
    // total being at least h.
    const uint32_t total = checkedLength(header.length, h);
    if (!total) {
        thinTcpLog().log("Thin Client read binary failed - message length %d outside %u to %u bytes", header.length, h,
                         ThinTcpGetSettings().maxMessageSize);
        Lose();
        return VR_READ_FAILED;
    }
    if (!resume) {
        *expected = total - h;
        __atomic_store_n(received, 0u, __ATOMIC_RELAXED);
        *body = nullptr;
        if (*expected) {
            *body = static_cast<uint8_t*>(vosPrivateHeap().alloc(*expected));
            if (!*body) {
                thinTcpLog().log("Thin Client read binary failed - out of memory (%d bytes required)", int(*expected));
                return VR_OUT_OF_MEMORY;
            }
        }
    } else if (*received > *expected || *expected != total - h || (*expected && !*body)) {
        return VR_READ_FAILED;
    }

    // Counts empty waits over the whole call: arriving data does not reset it, a resumed call
    // starts again at 0.
    int emptySeconds = 0;
    while (*received < *expected) {
        const int waited = m_transport.waitForData(m_handle, 1);
        // Tested right after the wait, because the abort flag may have been set while this thread
        // was waiting.
        if (m_abort)
            return VR_CONNECTION_LOST;
        int e = 0;
        if (waited < 0) {
            if (++emptySeconds >= kEmptySecondsAllowed) {
                thinTcpLog().log("Thin Client read binary request failed - remaining %u bytes of %u total data sent "
                                 "failed to arrive (timed out after %u seconds). Connection closed.",
                                 *expected - *received, *expected, unsigned(kEmptySecondsAllowed));
                Lose();
                return VR_READ_FAILED;
            }
            continue;
        }
        if (waited == 0) {
            const uint32_t left = *expected - *received;
            // With 20000 bytes outstanding, the requests are for 8191, 8191 and 3618 bytes if each
            // is filled.
            const int got = m_transport.receive(m_handle, *body + *received, int(left < kLargestPiece ? left : kLargestPiece));
            if (got > 0) {
                __atomic_store_n(received, *received + uint32_t(got), __ATOMIC_RELAXED);
                continue;
            }
            if (got == 0) {
                // An end of stream is expected once the connection is lost or closed, so it is not
                // logged.
                if (m_state == TCP_LOST || m_state == TCP_CLOSED)
                    return VR_CONNECTION_LOST;
                thinTcpLog().log("Thin Client read header binary failed - connection closed");
                Lose();
                return VR_CONNECTION_LOST;
            }
            e = WSAGetLastError();
        } else {
            e = waited;
        }
        return SocketError(e, kReadBodyErrors);
    }

    *bodyLength = *expected;
    if (m_mode == MODE_INTERNAL && *bodyLength) {
        const uint32_t result = Crypt(*body, *bodyLength, false);
        if (result != VR_OK)
            return result;
        // The checksum covers the body as it was before encryption, thus still compressed if it
        // was compressed. A mismatch does not call Lose(): the whole body has been consumed, so
        // the stream stands at the next header.
        const uint32_t sum = ThinTcpChecksum(*body, *bodyLength);
        if (sum != header.checksum) {
            thinTcpLog().log("Thin client decryption crc32 mismatch 0x%x = 0x%x", sum, header.checksum);
            return VR_CHECKSUM_MISMATCH;
        }
    } else if (m_mode == MODE_HOOK && *bodyLength) {
        // Null at first, so a hook that reports success without setting a result is refused.
        uint8_t* out = nullptr;
        uint32_t outLength = 0;
        auto decrypt = reinterpret_cast<RpcDecryptMessageFn>(m_hookDecrypt);
        if (!decrypt || decrypt(*body, *bodyLength, &out, &outLength, header.word) != 0 || !out)
            return VR_DECRYPTION_FAILED;
        if (out != *body) {
            if (outLength <= *bodyLength) {
                std::memcpy(*body, out, outLength);
            } else {
                // The hook's length is held to the message limit before anything is allocated for
                // it.
                if (outLength > ThinTcpGetSettings().maxMessageSize)
                    return VR_DECRYPTION_FAILED;
                auto* bigger = static_cast<uint8_t*>(vosPrivateHeap().alloc(outLength));
                if (!bigger) {
                    thinTcpLog().log("Thin Client read binary external decryption - out of memory (%d bytes required)",
                                     int(outLength));
                    return VR_OUT_OF_MEMORY;
                }
                std::memcpy(bigger, out, outLength);
                vosPrivateHeap().free(*body);
                *body = bigger;
            }
        } else if (outLength > *bodyLength) {
            return VR_DECRYPTION_FAILED; // in place, yet longer than the buffer it was given
        }
        *bodyLength = outLength;
        const uint32_t sum = ThinTcpChecksum(*body, *bodyLength);
        if (sum != header.checksum) {
            thinTcpLog().log("Thin client decryption crc32 mismatch 0x%x = 0x%x", sum, header.checksum);
            return VR_CHECKSUM_MISMATCH;
        }
    }

    // Counts the body alone, whereas WritePrepare's uncompressed count includes the header.
    if (!compressed) {
        m_bytesBefore += *bodyLength;
        m_bytesAfter += *bodyLength;
        return VR_OK;
    }
    // The plain length comes from the end of the received block, so it is tested against the
    // message limit before allocation. If it is too large, codec keeps CODEC_NO_ROOM and takes the
    // same failure path as a block that does not expand.
    const uint32_t plain = GetTrailingUInt32(*body, *bodyLength);
    uint32_t codec = CODEC_NO_ROOM;
    uint8_t* expanded = nullptr;
    if (plain <= ThinTcpGetSettings().maxMessageSize) {
        expanded = static_cast<uint8_t*>(vosPrivateHeap().alloc(plain));
        if (!expanded) {
            thinTcpLog().log("Thin Client read binary failed internal decompression - out of memory (%d bytes required)",
                             int(plain));
            return VR_OUT_OF_MEMORY;
        }
        uint32_t produced = plain;
        codec = DecompressMessage(*body, *bodyLength, expanded, &produced);
    }
    if (codec != CODEC_OK) {
        thinTcpLog().log("Decompression failed - error %u", codec);
        vosPrivateHeap().free(expanded);
        // Unlike the failures above, this one takes the body away from the caller and clears the
        // pointer, so that it is not freed twice.
        vosPrivateHeap().free(*body);
        *body = nullptr;
        *bodyLength = 0;
        return VR_READ_FAILED;
    }
    m_bytesBefore += plain;
    m_bytesAfter += *bodyLength;
    vosPrivateHeap().free(*body);
    *body = expanded;
    *bodyLength = plain;
    return VR_OK;
}
