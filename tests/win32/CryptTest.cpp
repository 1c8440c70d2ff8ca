// The RC4 key keeps the first bytes of its stream and runs its state beyond them: every stream, whole or in
// pieces, short or longer than the kept bytes, must be the one a plain RC4 of the key gives.
#include "win32/Crypt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

// RC4 one byte at a time, with the key padded to 16 bytes as the derived key is.
std::vector<uint8_t> plainStream(const uint8_t* key16, size_t length)
{
    uint8_t s[256];
    for (int k = 0; k < 256; ++k)
        s[k] = uint8_t(k);
    for (int k = 0, j = 0; k < 256; ++k) {
        j = (j + s[k] + key16[k % 16]) & 255;
        std::swap(s[k], s[j]);
    }
    std::vector<uint8_t> stream(length);
    for (size_t k = 0, i = 0, j = 0; k < length; ++k) {
        i = (i + 1) & 255;
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
        stream[k] = s[(s[i] + s[j]) & 255];
    }
    return stream;
}

struct Rc4Key {
    HCRYPTPROV provider = nullptr;
    HCRYPTHASH hash = nullptr;
    HCRYPTKEY key = nullptr;
    uint8_t key16[16] = {};

    Rc4Key()
    {
        EXPECT_TRUE(CryptAcquireContext(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
        EXPECT_TRUE(CryptCreateHash(provider, CALG_MD5, nullptr, 0, &hash));
        const char text[] = "VornThinClient4711";
        EXPECT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text)), 0));
        EXPECT_TRUE(CryptDeriveKey(provider, CALG_RC4, hash, (40u << 16) | CRYPT_EXPORTABLE, &key));
        // the first five bytes of the text's MD5, worked out once
        const uint8_t digest[5] = {0x18, 0xd5, 0xe5, 0x21, 0xc5};
        std::memcpy(key16, digest, 5);
    }
    ~Rc4Key()
    {
        CryptDestroyKey(key);
        CryptDestroyHash(hash);
        CryptReleaseContext(provider, 0);
    }
};

} // namespace

TEST(Crypt, StreamsWholeAndInPiecesAsPlainRc4)
{
    Rc4Key rc4;
    ASSERT_NE(rc4.key, nullptr);
    const std::vector<uint8_t> stream = plainStream(rc4.key16, 700 * 1024);
    std::mt19937 random(17);
    // lengths around and beyond the kept bytes (256 KiB), streams cut into pieces at random
    const size_t lengths[] = {0, 1, 15, 4096, 4097, 70000, 256 * 1024 - 1, 256 * 1024, 256 * 1024 + 1, 700 * 1024, 3};
    for (int pieces : {1, 7}) {
        for (size_t length : lengths) {
            std::vector<uint8_t> data(length);
            for (auto& b : data)
                b = uint8_t(random());
            const std::vector<uint8_t> plain = data;
            size_t done = 0;
            for (int piece = 0; piece < pieces || done < length; ++piece) {
                const bool last = piece + 1 >= pieces;
                const size_t size = last ? length - done : std::min<size_t>(length - done, random() % (length / 4 + 1));
                DWORD n = DWORD(size);
                ASSERT_TRUE(CryptEncrypt(rc4.key, nullptr, last ? TRUE : FALSE, 0, data.data() + done, &n, n));
                done += size;
                if (last)
                    break;
            }
            for (size_t k = 0; k < length; ++k)
                ASSERT_EQ(data[k], uint8_t(plain[k] ^ stream[k])) << "length " << length << " pieces " << pieces
                                                                   << " byte " << k;
        }
    }
}
