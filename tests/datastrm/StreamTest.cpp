/*
 * Checks the bytes that the write streams produce and how the read streams take such bytes apart.
 * The write tests compare a stream's content with a literal byte list; a receiver stream is built
 * from a character width and a byte-order marker, a universal one from a capacity or a caller's
 * buffer. The read tests walk one array from front to back, so each read starts where the last one
 * stopped and their order matters.
 */
#include "datastrm/CReadDataStream.h"
#include "datastrm/CWriteDataStream.h"
#include "vomos/Assert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies only the data length, so spare capacity never enters a comparison.
std::vector<uint8_t> written(const CWriteDataStream& stream)
{
    return {stream.Data(), stream.Data() + stream.GetDataLength()};
}

} // namespace

TEST(WriteStream, ReceiverByteOrder)
{
    // Marker 1234 puts the low byte first, 4321 the high byte.
    CWriteDataReceiver same(1, 1234);
    same.WriteUInt32(0x01020304);
    EXPECT_EQ(written(same), (std::vector<uint8_t>{4, 3, 2, 1}));

    CWriteDataReceiver other(1, 4321);
    other.WriteUInt32(0x01020304);
    // The two parts are turned separately: two bytes 1, 2, then four bytes 3 to 6.
    other.WriteObjectId(0x0102, 0x03040506);
    other.WriteUInt64(0x0102030405060708ull);
    other.WriteUInt16(0x0102);
    EXPECT_EQ(written(other), (std::vector<uint8_t>{1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
    // Floating-point values turn around as their bit patterns: 1.0f is 0x3F800000, 1.0 is 0x3FF0000000000000.
    CWriteDataReceiver floats(1, 4321);
    floats.WriteFloat(1.0f);
    floats.WriteDouble(1.0);
    EXPECT_EQ(written(floats), (std::vector<uint8_t>{0x3F, 0x80, 0, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));

    CWriteDataUniversal universal(16);
    universal.WriteUInt32(0x01020304);
    EXPECT_EQ(written(universal), (std::vector<uint8_t>{4, 3, 2, 1}));
}

TEST(WriteStream, GrowsByTheRule)
{
    // A full buffer grows by the bytes needed plus a reserve: 20001 + 10 + 20000 = 40011 here, but
    // 4 + 1 + 5000 for the small one below.
    CWriteDataUniversal stream(20001);
    stream.SetLength(20001);
    EXPECT_EQ(stream.Capacity(), 20001u);
    const uint8_t ten[10] = {};
    stream.WriteBytes(ten, 10);
    EXPECT_EQ(stream.Capacity(), 40011u);
    EXPECT_EQ(stream.GetDataLength(), 20011u);

    CWriteDataUniversal small(4);
    small.WriteUInt32(1);
    small.WriteByte(2);
    EXPECT_EQ(small.Capacity(), 4u + 1 + 5000);
}

TEST(WriteStream, ExternalBufferNeverGrows)
{
    // The fifth byte has no room: it is dropped with one assertion, and the length stays 4.
    uint8_t buffer[4];
    CWriteDataUniversal stream(buffer, 4);
    const unsigned before = vosAssertionCount();
    stream.WriteUInt32(7);
    stream.WriteByte(1);
    EXPECT_EQ(stream.GetDataLength(), 4u);
    EXPECT_EQ(vosAssertionCount(), before + 1);
}

TEST(WriteStream, Texts)
{
    // The terminating nul is as wide as the characters, two bytes here.
    CWriteDataReceiver wide(2, 1234);
    wide.WriteString("ab");
    EXPECT_EQ(written(wide), (std::vector<uint8_t>{0x61, 0, 0x62, 0, 0, 0}));

    CWriteDataReceiver wideBig(2, 4321);
    wideBig.WriteString("a");
    EXPECT_EQ(written(wideBig), (std::vector<uint8_t>{0, 0x61, 0, 0}));

    CWriteDataReceiver four(4, 1234);
    four.WriteCharacter('a');
    EXPECT_EQ(written(four), (std::vector<uint8_t>{0x61, 0, 0, 0}));

    CWriteDataUniversal utf8(8);
    // A null text still writes its nul, and a single character is followed by one too.
    utf8.WriteStringAsUTF8(nullptr);
    utf8.WriteStringAsUTF8("\x80\xe9"); // euro sign and e acute: three and two bytes
    utf8.WriteCharacterAsUTF8('\xe9');
    EXPECT_EQ(written(utf8), (std::vector<uint8_t>{0, 0xE2, 0x82, 0xAC, 0xC3, 0xA9, 0, 0xC3, 0xA9, 0}));
}

TEST(WriteStream, TaggedValuesAndPatching)
{
    CWriteDataUniversal stream(8);
    stream.WriteUInt32(0); // room for the length
    stream.WriteTextValue("");
    stream.WriteVornStringValue("x");
    stream.WriteBinaryValue("\x01\x02", 2);
    // The patched length counts its own four bytes: 4 + 1 for the empty text + 3 for the string +
    // 7 for the binary = 15.
    stream.PatchLength(0);
    EXPECT_EQ(written(stream), (std::vector<uint8_t>{15, 0, 0, 0, '$', 25, 'x', 0, 11, 2, 0, 0, 0, 1, 2}));

    CWriteDataReceiver aligned(1, 1234);
    aligned.WriteByte(1);
    aligned.AlignTo4();
    EXPECT_EQ(aligned.GetDataLength(), 4u);
}

TEST(ReadStream, ReadsAreBoundsChecked)
{
    uint8_t data[] = {1, 2, 3, 4, 5, 'h', 'i', 0, 'x'};
    CReadDataReceiver stream(data, sizeof data);
    EXPECT_EQ(stream.ReadUInt32(), 0x04030201u);
    EXPECT_EQ(stream.ReadByte(), 5);
    EXPECT_STREQ(stream.ReadText(), "hi");
    EXPECT_FALSE(stream.HasOverrun());
    EXPECT_EQ(stream.Remaining(), 1u);
    // The failed read also moves to the end, so the remaining 'x' is lost and later reads give 0
    // or null.
    EXPECT_EQ(stream.ReadText(), nullptr); // no nul before the end
    EXPECT_TRUE(stream.HasOverrun());
    EXPECT_TRUE(stream.IsEof());
    EXPECT_EQ(stream.ReadUInt32(), 0u);
    EXPECT_EQ(stream.Skip(1), nullptr);

    uint8_t tagged[] = {'$', 11, 2, 0, 0, 0, 7, 8, 11, 9, 0, 0, 0, 1};
    CReadDataUniversal values(tagged, sizeof tagged);
    // Starts at 99 to show that a read returning null still sets the length to 0.
    uint32_t length = 99;
    EXPECT_EQ(values.ReadBinaryValue(&length), nullptr);
    EXPECT_EQ(length, 0u);
    const uint8_t* bytes = values.ReadBinaryValue(&length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(bytes[1], 8);
    EXPECT_EQ(values.ReadBinaryValue(&length), nullptr); // length 9 runs past the end
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(values.HasOverrun());
}

TEST(ReadStream, PlatformStringsAndCharacters)
{
    // In order: a string, an absent one, one to skip, a character with its nul, and a string
    // without a nul. The absent and the cut string both read as empty, so HasOverrun has to reveal
    // the cut.
    uint8_t data[] = {25, 0xC3, 0xA9, 't', 0, '$', 25, 'x', 0, 0xE2, 0x82, 0xAC, 0, 25, 'n', 'o'};
    CReadDataUniversal stream(data, sizeof data);
    EXPECT_STREQ(stream.ReadVornString(), "\xe9t");
    EXPECT_STREQ(stream.ReadVornString(), "");
    stream.SkipVornString();
    EXPECT_EQ(stream.ReadCharacter(), '\x80'); // the euro sign
    EXPECT_STREQ(stream.ReadVornString(), ""); // no nul before the end
    EXPECT_TRUE(stream.HasOverrun());
}
