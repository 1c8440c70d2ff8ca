// The internal cipher's key and key stream, as a server computes them: MD5 of the key text, its first
// five bytes and eleven zero bytes as the RC4 key, a fresh key stream for every body.
#include "thintcp/ThinTcpConnection.h"
#include "general/ResultCodes.h"
#include "win32/Crypt.h"
#include "vomos/XHeap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(InternalCipher, KeyStreamOfTheKeyText)
{
    HCRYPTPROV provider = nullptr;
    ASSERT_TRUE(CryptAcquireContext(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
    HCRYPTHASH hash = nullptr;
    ASSERT_TRUE(CryptCreateHash(provider, CALG_MD5, nullptr, 0, &hash));
    const char text[] = "VornThinClient12345";
    ASSERT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text)), 0));
    HCRYPTKEY key = nullptr;
    ASSERT_TRUE(CryptDeriveKey(provider, CALG_RC4, hash, (40u << 16) | CRYPT_EXPORTABLE, &key));
    const std::vector<uint8_t> expected{0xa0, 0x46, 0x82, 0x0b, 0x76, 0x54, 0x8a, 0x53, 0xd1, 0x11, 0x2d};
    for (int round = 0; round < 2; ++round) {
        uint8_t data[] = "hello world";
        DWORD length = 11;
        ASSERT_TRUE(CryptEncrypt(key, nullptr, TRUE, 0, data, &length, sizeof data));
        EXPECT_EQ(std::vector<uint8_t>(data, data + 11), expected) << round;
    }
    // the same stream in two calls, the first not final
    uint8_t split[] = "hello world";
    DWORD first = 5, second = 6;
    ASSERT_TRUE(CryptEncrypt(key, nullptr, FALSE, 0, split, &first, 5));
    ASSERT_TRUE(CryptEncrypt(key, nullptr, TRUE, 0, split + 5, &second, 6));
    EXPECT_EQ(std::vector<uint8_t>(split, split + 11), expected);
    CryptDestroyKey(key);
    CryptDestroyHash(hash);
    CryptReleaseContext(provider, 0);
}

TEST(InternalCipher, ConnectionUsesTheSettingsWordAndTheKeyNumber)
{
    ThinTcpConnection connection;
    ASSERT_EQ(connection.SetEncryption("Internal", 12345), VR_OK);
    uint32_t length = 8 + 11;
    auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(length));
    std::memcpy(buffer + 8, "hello world", 11);
    ASSERT_EQ(connection.WritePrepare(&buffer, &length, false), VR_OK);
    EXPECT_EQ(std::vector<uint8_t>(buffer + 8, buffer + 19),
              (std::vector<uint8_t>{0xa0, 0x46, 0x82, 0x0b, 0x76, 0x54, 0x8a, 0x53, 0xd1, 0x11, 0x2d}));
    vosPrivateHeap().free(buffer);
}
