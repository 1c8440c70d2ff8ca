#pragma once
// The MD5 digest of a file's bytes, as the download compares files with the server's list.
#include <cstddef>
#include <cstdint>

// 0 and the 16 bytes of the digest, or a file error number (vomos/FileErrors.h).
uint32_t vosFileMd5(const char* path, uint8_t digest[16]);
// The MD5 digest of bytes in memory.
void vosMd5Bytes(const void* data, std::size_t length, uint8_t digest[16]);
