#include "win32/Crypt.h"

#include "win32/Error.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <new>
#include <sys/random.h>

struct CryptProvider {
    int unused = 0;
};

struct CryptHash {
    EVP_MD_CTX* context = nullptr;
    unsigned char digest[16] = {};
    bool finished = false;
};

namespace {

// OpenSSL keeps RC4 in its legacy provider; where that provider is missing our own loop serves.
const EVP_CIPHER* opensslRc4()
{
    static const EVP_CIPHER* cipher = [] {
        OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
        if (!context || !OSSL_PROVIDER_load(context, "legacy") || !OSSL_PROVIDER_load(context, "default"))
            return static_cast<EVP_CIPHER*>(nullptr);
        return EVP_CIPHER_fetch(context, "RC4", nullptr);
    }();
    return cipher;
}

} // namespace

// RC4 state; the key stream restarts from the key after a final call.
struct CryptKey {
    uint8_t key[16] = {};
    uint8_t s[256] = {};
    uint8_t i = 0;
    uint8_t j = 0;
    bool fresh = true;
    EVP_CIPHER_CTX* evp = nullptr;

    ~CryptKey() { EVP_CIPHER_CTX_free(evp); }

    bool applyOpenssl(uint8_t* data, DWORD length, bool final)
    {
        const EVP_CIPHER* rc4 = opensslRc4();
        if (!rc4)
            return false;
        if (fresh) {
            if (!evp)
                evp = EVP_CIPHER_CTX_new();
            if (!evp || EVP_EncryptInit_ex2(evp, rc4, key, nullptr, nullptr) != 1)
                return false;
            fresh = false;
        }
        int out = 0;
        if (length && EVP_EncryptUpdate(evp, data, &out, data, int(length)) != 1)
            return false;
        if (final)
            fresh = true;
        return true;
    }

    void schedule()
    {
        for (int k = 0; k < 256; ++k)
            s[k] = uint8_t(k);
        uint8_t x = 0;
        for (int k = 0; k < 256; ++k) {
            x = uint8_t(x + s[k] + key[k % 16]);
            std::swap(s[k], s[x]);
        }
        i = j = 0;
        fresh = false;
    }

    void apply(uint8_t* data, DWORD length, bool final)
    {
        if ((fresh || evp) && applyOpenssl(data, length, final))
            return;
        if (fresh)
            schedule();
        uint8_t x = i, y = j;
        uint8_t* const state = s;
        for (DWORD k = 0; k < length; ++k) {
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
        if (final)
            fresh = true;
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
    DWORD bits = flags >> 16;
    if (bits == 0)
        bits = 128;
    if (bits < 40 || bits > 128 || bits % 8 != 0)
        return fail(NTE_BAD_LEN);
    if (!hash->finished) {
        unsigned size = 0;
        if (EVP_DigestFinal_ex(hash->context, hash->digest, &size) != 1 || size != 16)
            return fail(NTE_BAD_HASH);
        hash->finished = true;
    }
    auto* k = new (std::nothrow) CryptKey;
    if (!k)
        return fail(NTE_NO_MEMORY);
    std::memcpy(k->key, hash->digest, bits / 8);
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
    key->apply(data, *length, final != FALSE);
    return TRUE;
}

BOOL CryptDecrypt(HCRYPTKEY key, HCRYPTHASH, BOOL final, DWORD, BYTE* data, DWORD* length)
{
    if (!key)
        return fail(NTE_BAD_KEY);
    if (!length)
        return fail(NTE_BAD_LEN);
    key->apply(data, *length, final != FALSE);
    return TRUE;
}

BOOL CryptGenRandom(HCRYPTPROV, DWORD length, BYTE* buffer)
{
    DWORD done = 0;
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
