#pragma once
// The part of the Windows cryptographic interface the program uses: an MD5 hash and an RC4 key derived
// from it. Functions answer TRUE or FALSE, the error then in GetLastError().
#include "win32/WinTypes.h"

#include <cstdint>

struct CryptProvider;
struct CryptHash;
struct CryptKey;
using HCRYPTPROV = CryptProvider*;
using HCRYPTHASH = CryptHash*;
using HCRYPTKEY = CryptKey*;
using ALG_ID = uint32_t;
using BYTE = uint8_t;

constexpr ALG_ID CALG_MD5 = 0x8003;
constexpr ALG_ID CALG_RC4 = 0x6801;
constexpr DWORD CRYPT_EXPORTABLE = 0x00000001;
constexpr DWORD PROV_RSA_FULL = 1;
constexpr DWORD CRYPT_VERIFYCONTEXT = 0xF0000000;
// Errors of these functions.
constexpr DWORD NTE_BAD_ALGID = 0x80090008;
constexpr DWORD NTE_BAD_KEY = 0x80090003;
constexpr DWORD NTE_BAD_HASH = 0x80090002;
constexpr DWORD NTE_BAD_LEN = 0x80090004;
constexpr DWORD NTE_NO_MEMORY = 0x8009000E;

BOOL CryptAcquireContext(HCRYPTPROV* provider, const char* container, const char* providerName, DWORD type,
                         DWORD flags);
BOOL CryptReleaseContext(HCRYPTPROV provider, DWORD flags);
BOOL CryptCreateHash(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTKEY key, DWORD flags, HCRYPTHASH* hash);
BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD flags);
BOOL CryptDestroyHash(HCRYPTHASH hash);
// flags: the key length in bits in the upper 16 bits (0: the default, 128), CRYPT_EXPORTABLE. A key of
// fewer than 128 bits takes the first bytes of the digest and is padded with zero bytes to 16.
BOOL CryptDeriveKey(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTHASH hash, DWORD flags, HCRYPTKEY* key);
BOOL CryptDestroyKey(HCRYPTKEY key);
// RC4 in place. With final set the next call starts a fresh key stream.
BOOL CryptEncrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data, DWORD* length,
                  DWORD bufferLength);
BOOL CryptDecrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data, DWORD* length);
// Random bytes from the system's cryptographic source.
BOOL CryptGenRandom(HCRYPTPROV provider, DWORD length, BYTE* buffer);
