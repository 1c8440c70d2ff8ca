/*
 * Computes MD5 digests with OpenSSL, either of a file read block by block or of bytes in memory.
 * Both clear the 16 output bytes first, so a failure leaves zeros; only the file variant also
 * returns an error code.
 */
#include "vomos/FileDigest.h"

#include "vomos/FileErrors.h"
#include "vomos/VOSBasicFile.h"

#include <cstring>
#include <openssl/evp.h>

uint32_t vosFileMd5(const char* path, uint8_t digest[16])
{
    std::memset(digest, 0, 16);
    VOSBasicFile file;
    uint32_t error = file.open(path, VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ, VOS_FILE_SHARE_ANY, 0);
    if (error != VOS_FILE_OK)
        return error;
    if (file.kind() != VOS_FILE_IS_PLAIN_KIND)
        return VOS_FILE_NOT_PLAIN;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context || EVP_DigestInit_ex(context, EVP_md5(), nullptr) != 1) {
        // EVP_MD_CTX_free() accepts null, so one branch serves both a failed allocation and a
        // failed start.
        EVP_MD_CTX_free(context);
        return VOS_FILE_NO_MEMORY;
    }
    unsigned char block[65536];
    for (;;) {
        std::size_t done = 0;
        error = file.read(block, sizeof block, done);
        // Zero bytes without an error is the end of the file. After a read error the digest is not
        // copied out, so a partial one is not returned.
        if (error != VOS_FILE_OK || done == 0)
            break;
        EVP_DigestUpdate(context, block, done);
    }
    unsigned int length = 0;
    unsigned char result[EVP_MAX_MD_SIZE];
    if (error == VOS_FILE_OK && EVP_DigestFinal_ex(context, result, &length) == 1 && length == 16)
        std::memcpy(digest, result, 16);
    else if (error == VOS_FILE_OK)
        error = VOS_FILE_ERROR;
    EVP_MD_CTX_free(context);
    return error;
}

void vosMd5Bytes(const void* data, std::size_t length, uint8_t digest[16])
{
    std::memset(digest, 0, 16);
    unsigned int size = 0;
    unsigned char result[EVP_MAX_MD_SIZE];
    // With length 0 the data pointer may be null, since a valid one is passed in its place.
    if (EVP_Digest(length ? data : "", length, result, &size, EVP_md5(), nullptr) == 1 && size == 16)
        std::memcpy(digest, result, 16);
}
