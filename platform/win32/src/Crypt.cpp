/*
 * Hashes data with MD5, makes an RC4 key from the digest and runs buffers through that key's
 * stream. A caller acquires a context, creates a hash, feeds it, derives a key and then encrypts
 * or decrypts with it; deriving closes the hash to more data. Handles are plain pointers to heap
 * objects, each given back through its own release or destroy call. A refused call records a code
 * with SetLastError and answers FALSE. Keys carry a stream position between calls, so the order
 * and lengths of calls matter until a final one.
 */
#include "win32/Crypt.h"

#include "win32/Error.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <new>
#include <sys/random.h>

// Holds no state; the other calls test the handle only for null.
struct CryptProvider {
    int unused = 0;
};

struct CryptHash {
    EVP_MD_CTX* context = nullptr;
    unsigned char digest[16] = {};
    // Set once the digest has been taken. From then on CryptHashData refuses data, and later keys
    // are cut from the stored digest.
    bool finished = false;
};

namespace {

// The RC4 state and its key stream.
struct Rc4 {
    uint8_t s[256];
    uint8_t i = 0;
    uint8_t j = 0;

    void schedule(const uint8_t* key)
    {
        for (int k = 0; k < 256; ++k)
            s[k] = uint8_t(k);
        uint8_t x = 0;
        // All 16 key bytes are mixed in, even for shorter keys, whose unused bytes stay zero. The
        // uint8_t sums wrap at 256, which keeps every index inside s.
        for (int k = 0; k < 256; ++k) {
            x = uint8_t(x + s[k] + key[k % 16]);
            std::swap(s[k], s[x]);
        }
        i = j = 0;
    }

    // xors the next length bytes of the stream into data
    void run(uint8_t* data, size_t length)
    {
        // The counters are worked on in locals and stored back at the end. Writes through a byte
        // pointer could alias the members, which would force reloads on every round.
        uint8_t x = i, y = j;
        uint8_t* const state = s;
        for (size_t k = 0; k < length; ++k) {
            x = uint8_t(x + 1);
            const uint8_t a = state[x];
            y = uint8_t(y + a);
            const uint8_t b = state[y];
            state[x] = b;
            state[y] = a;
            data[k] ^= state[uint8_t(a + b)];
        }
        i = x;
        j = y;
    }
};

// Works in 8-byte steps and then single bytes: 13 bytes take one step and five singles. memcpy is
// used because neither pointer need be aligned.
void xorInto(uint8_t* data, const uint8_t* stream, size_t length)
{
    size_t k = 0;
    for (; k + 8 <= length; k += 8) {
        uint64_t d, t;
        std::memcpy(&d, data + k, 8);
        std::memcpy(&t, stream + k, 8);
        d ^= t;
        std::memcpy(data + k, &d, 8);
    }
    for (; k < length; ++k)
        data[k] ^= stream[k];
}

// Up to this many bytes of a key's stream are kept.
constexpr size_t kKeptStream = 256 * 1024;

} // namespace

// RC4 key; the key stream restarts from the key after a final call. As every stream of a key is the
// same, its first bytes are made once, kept, and only xored in afterwards; beyond them the state runs on.
struct CryptKey {
    uint8_t key[16] = {};
    Rc4 start;           // after the key schedule
    // Owned by the key, grown by realloc and freed in the destructor, so a CryptKey must not be
    // copied.
    uint8_t* kept = nullptr;
    size_t keptLength = 0;
    Rc4 keptEnd;         // the state after the kept bytes
    Rc4 tail;            // the current stream's state beyond the kept bytes
    // While true, tail stands exactly at offset and the kept bytes are no longer used for this
    // stream.
    bool tailLive = false;
    uint64_t offset = 0; // position in the current stream

    ~CryptKey() { std::free(kept); }

    void scheduled()
    {
        start.schedule(key);
        keptEnd = start;
    }

    // at least want bytes of the stream kept (want at most kKeptStream); false when memory runs out
    bool keep(size_t want)
    {
        if (want <= keptLength)
            return true;
        // The kept length starts at 4096 or more and at least doubles, up to the cap. A first want
        // of 5000 keeps 5000 bytes, and a later want of 6000 keeps 10000.
        size_t length = keptLength ? 2 * keptLength : 4096;
        if (length < want)
            length = want;
        if (length > kKeptStream)
            length = kKeptStream;
        auto* grown = static_cast<uint8_t*>(std::realloc(kept, length));
        // On failure the old block is still valid and still belongs to kept, so nothing is lost.
        if (!grown)
            return false;
        // run xors into its target, so the new part must be zero to end up holding the bare
        // stream.
        std::memset(grown + keptLength, 0, length - keptLength);
        keptEnd.run(grown + keptLength, length - keptLength);
        kept = grown;
        keptLength = length;
        return true;
    }

    // the state at a position of the stream
    Rc4 stateAt(uint64_t position)
    {
        // This is the usual case, on passing the cap. The replay from the start below serves a
        // position inside the kept bytes, reached when keep ran out of memory.
        if (position == keptLength)
            return keptEnd;
        Rc4 state = start;
        uint8_t scratch[256];
        while (position) {
            const size_t piece = position < sizeof scratch ? size_t(position) : sizeof scratch;
            state.run(scratch, piece);
            position -= piece;
        }
        return state;
    }

    // Takes what it can from the kept bytes and the rest from tail. At offset 262000 a length of
    // 1000 gives want 262144, so 144 bytes come from the kept stream and 856 from tail.
    void apply(uint8_t* data, DWORD length, bool final)
    {
        size_t done = 0;
        if (offset < kKeptStream && !tailLive) {
            const size_t want = offset + length < kKeptStream ? size_t(offset + length) : kKeptStream;
            if (keep(want)) {
                done = want - size_t(offset);
                xorInto(data, kept + offset, done);
                offset += done;
            }
        }
        if (done < length) {
            if (!tailLive) {
                tail = stateAt(offset);
                tailLive = true;
            }
            tail.run(data + done, length - done);
            offset += length - done;
        }
        // Only the position is reset; the kept bytes stay for the next stream, which starts again
        // at byte 0.
        if (final) {
            offset = 0;
            tailLive = false;
        }
    }
};

namespace {
BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}
} // namespace

BOOL CryptAcquireContext(HCRYPTPROV* provider, const char*, const char*, DWORD, DWORD)
{
    *provider = new (std::nothrow) CryptProvider;
    return *provider ? TRUE : fail(NTE_NO_MEMORY);
}

BOOL CryptReleaseContext(HCRYPTPROV provider, DWORD)
{
    delete provider;
    return TRUE;
}

BOOL CryptCreateHash(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTKEY, DWORD, HCRYPTHASH* hash)
{
    *hash = nullptr;
    if (!provider || algorithm != CALG_MD5)
        return fail(NTE_BAD_ALGID);
    auto* h = new (std::nothrow) CryptHash;
    if (!h)
        return fail(NTE_NO_MEMORY);
    h->context = EVP_MD_CTX_new();
    if (!h->context || EVP_DigestInit_ex(h->context, EVP_md5(), nullptr) != 1) {
        // Also covers a context that could not be made, as EVP_MD_CTX_free accepts null.
        CryptDestroyHash(h);
        return fail(NTE_BAD_ALGID);
    }
    *hash = h;
    return TRUE;
}

BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD)
{
    if (!hash || hash->finished)
        return fail(NTE_BAD_HASH);
    return EVP_DigestUpdate(hash->context, data, length) == 1 ? TRUE : fail(NTE_BAD_HASH);
}

BOOL CryptDestroyHash(HCRYPTHASH hash)
{
    if (hash)
        EVP_MD_CTX_free(hash->context);
    delete hash;
    return TRUE;
}

BOOL CryptDeriveKey(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTHASH hash, DWORD flags, HCRYPTKEY* key)
{
    *key = nullptr;
    if (!provider || algorithm != CALG_RC4)
        return fail(NTE_BAD_ALGID);
    if (!hash)
        return fail(NTE_BAD_HASH);
    // The upper 16 bits of flags give the key length in bits, and 0 means 128. Whole bytes from 40
    // to 128 bits are accepted.
    DWORD bits = flags >> 16;
    if (bits == 0)
        bits = 128;
    if (bits < 40 || bits > 128 || bits % 8 != 0)
        return fail(NTE_BAD_LEN);
    // The digest can be finalised only once, so a second key from the same hash reuses the stored
    // one.
    if (!hash->finished) {
        unsigned size = 0;
        if (EVP_DigestFinal_ex(hash->context, hash->digest, &size) != 1 || size != 16)
            return fail(NTE_BAD_HASH);
        hash->finished = true;
    }
    auto* k = new (std::nothrow) CryptKey;
    if (!k)
        return fail(NTE_NO_MEMORY);
    // A 40-bit key takes 5 digest bytes and leaves the other 11 bytes of key at zero.
    std::memcpy(k->key, hash->digest, bits / 8);
    k->scheduled();
    *key = k;
    return TRUE;
}

BOOL CryptDestroyKey(HCRYPTKEY key)
{
    delete key;
    return TRUE;
}

BOOL CryptEncrypt(HCRYPTKEY key, HCRYPTHASH, BOOL final, DWORD, BYTE* data, DWORD* length, DWORD bufferLength)
{
    if (!key)
        return fail(NTE_BAD_KEY);
    if (!length || *length > bufferLength)
        return fail(NTE_BAD_LEN);
    // The data is changed in place and its length stays the same, as RC4 is a stream cipher
    // without padding.
    key->apply(data, *length, final != FALSE);
    return TRUE;
}

BOOL CryptDecrypt(HCRYPTKEY key, HCRYPTHASH, BOOL final, DWORD, BYTE* data, DWORD* length)
{
    if (!key)
        return fail(NTE_BAD_KEY);
    if (!length)
        return fail(NTE_BAD_LEN);
    // The same operation as encrypting, since xoring the stream in twice restores the data. Both
    // directions advance the one offset, so a key used for both must be brought back by a final
    // call.
    key->apply(data, *length, final != FALSE);
    return TRUE;
}

BOOL CryptGenRandom(HCRYPTPROV, DWORD length, BYTE* buffer)
{
    DWORD done = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on until the buffer is full.
    while (done < length) {
        const ssize_t got = getrandom(buffer + done, length - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(DWORD(errno));
        }
        done += DWORD(got);
    }
    return TRUE;
}
