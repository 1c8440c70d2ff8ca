/*
 * Pins ThinTcpChecksum and Crc32Words to fixed results, among them empty input, leftover bytes and
 * an all-zero word.
 */
#include "thintcp/ThinTcpChecksum.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Checksum, BodyChecksum)
{
    const std::vector<uint8_t> body{0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0x04};
    // The empty result 0x34693469 XORed with 1, 2, 3 and 4.
    EXPECT_EQ(ThinTcpChecksum(body.data(), 10), 0x3469346Du);
    EXPECT_EQ(ThinTcpChecksum(body.data(), 0), 0x34693469u);
}

TEST(Checksum, WordCrc)
{
    const uint8_t text[] = "abcdefgh";
    EXPECT_EQ(Crc32Words(text, 8), 0x23542A58u);
    EXPECT_EQ(Crc32Words(text, 4), 0x64636261u);
    EXPECT_EQ(Crc32Words(text, 7), 0x64636261u); // remaining bytes are ignored
    const uint8_t zeros[4] = {};
    EXPECT_EQ(Crc32Words(zeros, 4), 1u);
}
