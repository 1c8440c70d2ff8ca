// Pictures whose headers differ from themselves, from their bytes or from their inner sizes are refused
// before the image library decodes them: BMP, PNG, JPEG and TIFF headers that do not fit, a GIF frame
// larger than the limits, a JPEG 2000 code stream larger than its header box.
#include <FreeImage.h>

#include <algorithm>
#include <functional>

#include "PictureTestSupport.h"
#include "general/FreeImageDesc.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/DecoderGuards.h"

namespace {

// Where the byte sequence begins in the bytes.
std::size_t find(const Bytes& bytes, const Bytes& what)
{
    // std::search gives end() when the sequence is absent, so the result is then bytes.size(). The
    // callers that go on to write at fixed offsets first assert that their furthest offset still
    // lies inside the picture.
    return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), what.begin(), what.end()) - bytes.begin());
}

// Used for PNG and JPEG 2000 fields, which store their highest byte first: 70000 is 0x00011170 and
// goes in as 00 01 11 70. Nothing checks the range, so all four bytes from at must already exist.
void putBigEndian32(Bytes& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Writes only the lowest size bytes of the value and drops the rest. A height of -8 arrives as
// 0xFFFFFFF8 and is stored as F8 FF FF FF. As above, the bytes must already exist.
void putLittleEndian(Bytes& bytes, std::size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the entry of the tag lies in the first directory of a little-endian TIFF.
std::size_t tiffEntry(const Bytes& tiff, uint32_t tag)
{
    // Bytes 4 to 7 of a TIFF hold the offset of its first directory, which need not follow the
    // header directly.
    const std::size_t directory = tiff[4] | (tiff[5] << 8) | (tiff[6] << 16) | (tiff[7] << 24);
    const std::size_t entries = tiff[directory] | (tiff[directory + 1] << 8);
    for (std::size_t i = 0; i < entries; ++i) {
        // A directory is a 2-byte entry count followed by entries of 12 bytes: tag (2), type (2),
        // value count (4) and value or offset (4). The third entry, i = 2, thus begins at
        // directory + 26.
        const std::size_t entry = directory + 2 + 12 * i;
        if (static_cast<uint32_t>(tiff[entry] | (tiff[entry + 1] << 8)) == tag)
            return entry;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with entry
    // 0 and writes near the start of its copy.
    ADD_FAILURE() << "no TIFF tag " << tag;
    return 0;
}

// The single value of a TIFF entry set, of the entry's own type.
void putTiffValue(Bytes& tiff, uint32_t tag, uint32_t value)
{
    const std::size_t entry = tiffEntry(tiff, tag);
    // Type 3 is a 16-bit value, which a little-endian TIFF keeps in the first two bytes of the
    // 4-byte value field; other types are written with all four. This holds only for an entry with
    // one value, as the field of a longer one may be an offset to the values.
    putLittleEndian(tiff, entry + 8, value, tiff[entry + 2] == 3 ? 2 : 4);
}

} // namespace

// Only the inner size is changed in both pictures. The outer header still gives the small size
// they were encoded with, so a check of that header alone would let them through.
TEST_F(PictureTest, InnerSizesBeyondTheLimitsAreRefusedBeforeDecoding)
{
    Bytes gif = EncodeImage(FIF_GIF, 8, 8, Quarters);
    // The first frame's descriptor: "," and its left and top of 0, then width and height.
    const std::size_t frame = find(gif, {0x2C, 0, 0, 0, 0});
    // Offset 9 is the last byte of the 10-byte frame descriptor. The assertion also fails when the
    // descriptor was not found, since frame then equals the size.
    ASSERT_LT(frame + 9, gif.size());
    // The width is stored low byte first, so FE FF makes the frame 65534 pixels wide on a screen
    // still 8 wide.
    gif[frame + 5] = 0xFE;
    gif[frame + 6] = 0xFF;

    Bytes jp2 = EncodeImage(FIF_JP2, 32, 32, Quarters);
    // The code stream's SIZ segment: Xsiz follows the markers, the length and the capabilities.
    const std::size_t siz = find(jp2, {0xFF, 0x4F, 0xFF, 0x51});
    // Xsiz takes the bytes 8 to 11 after the start of the code stream, so this proves that the
    // write below stays inside.
    ASSERT_LT(siz + 12, jp2.size());
    // Two markers, the length and the capabilities take 2 bytes each, which puts Xsiz at 8.
    putBigEndian32(jp2, siz + 8, 70000);

    for (const Bytes* bytes : {&gif, &jp2}) {
        LogCapture log;
        CInUsePic* picture = nullptr;
        EXPECT_EQ(CInUsePic::Make(bytes->data(), static_cast<uint32_t>(bytes->size()), 0, &picture),
                  VR_PICTURE_FAILED);
        // A refusal has to leave the caller without a picture, and no bytes may have been handed
        // to the Java side.
        EXPECT_EQ(picture, nullptr);
        EXPECT_TRUE(log.contains("ConvertImage refused a picture the image library cannot read safely"));
        EXPECT_TRUE(javaApp->loaded.empty());
    }
}

// The picture's type is still recognised from its bytes, so the refusal comes from the header
// check and not from a failed detection.
TEST_F(PictureTest, ARunLengthBmpOfSixteenBitsIsRefusedBeforeDecoding)
{
    const Bytes bmp = MakeRunLengthBmpAtSixteenBits();
    // The calls below pass 70 as a literal, which must stay equal to the size of the built
    // picture.
    ASSERT_EQ(bmp.size(), 70u);
    ASSERT_EQ(GetPictureType(bmp.data(), 70), PICTURE_BMP);
    // Kind 0 names no format and PICTURE_BMP names it outright; neither way of asking may get past
    // the check.
    for (int32_t kind : {0, PICTURE_BMP}) {
        LogCapture log;
        CInUsePic* picture = nullptr;
        EXPECT_EQ(CInUsePic::Make(bmp.data(), 70, kind, &picture), VR_PICTURE_FAILED);
        EXPECT_EQ(picture, nullptr);
        EXPECT_TRUE(log.contains("ConvertImage refused a picture the image library cannot read safely"));
        EXPECT_TRUE(javaApp->loaded.empty());
    }
}

// Each row with a change is tested twice: the untouched picture must pass and the changed copy
// must be refused. That ties the refusal to the one change rather than to something else in the
// encoded picture.
TEST(DecoderGuards, HeadersThatDoNotFitThemselvesOrTheirBytesAreRefused)
{
    using Change = std::function<void(Bytes&)>;
    struct Case {
        const char* what;
        int format;
        Bytes bytes;
        // Left null for rows whose bytes are already unfit when built; these are only checked for
        // refusal.
        Change change;
    };
    const Bytes bmp = EncodeImage(FIF_BMP, 8, 8, Quarters);
    const Bytes rle = EncodeRleBmp(8, 8, Quarters);
    const Bytes png = EncodeImage(FIF_PNG, 8, 8, Quarters);
    const Bytes jpeg = EncodeImage(FIF_JPEG, 8, 8, Quarters);
    const Bytes tiff = EncodeImage(FIF_TIFF, 8, 8, Quarters);
    // FF C0 starts the baseline frame header. Counted from it, the height is at 5, the component
    // count at 9 and the first component's sampling at 11.
    const std::size_t sof = find(jpeg, {0xFF, 0xC0});
    ASSERT_LT(sof + 12, jpeg.size());
    const Change cutLast = [](Bytes& b) { b.pop_back(); };
    // The rows patch fixed header offsets. In a BMP these are 10 for the pixel offset, 14 header
    // size, 22 height, 26 planes, 30 compression and 46 colours used; in a PNG 16 for the width,
    // 24 bit depth, 25 colour type and 28 interlace. The TIFF tags are 258 bits per sample, 259
    // compression, 262 photometric kind, 273 strip offset, 277 samples per pixel and 279 strip
    // byte count. A BMP pixel offset of 40, for example, falls inside the 14 + 40 bytes of its
    // headers.
    const Case cases[] = {
        {"BMP run-length coded at 16 bits", FREEIMAGE_BMP, MakeRunLengthBmpAtSixteenBits(), nullptr},
        {"BMP of 24 bits run-length coded", FREEIMAGE_BMP, bmp, [](Bytes& b) { putLittleEndian(b, 30, 2, 4); }},
        {"BMP with its pixels past the end", FREEIMAGE_BMP, bmp,
         [](Bytes& b) { putLittleEndian(b, 10, static_cast<uint32_t>(b.size()), 4); }},
        {"BMP with its pixels inside the header", FREEIMAGE_BMP, bmp, [](Bytes& b) { putLittleEndian(b, 10, 40, 4); }},
        {"BMP missing a byte of its last row", FREEIMAGE_BMP, bmp, cutLast},
        {"BMP of two planes", FREEIMAGE_BMP, bmp, [](Bytes& b) { putLittleEndian(b, 26, 2, 2); }},
        {"BMP of a header size the library does not know", FREEIMAGE_BMP, bmp,
         [](Bytes& b) { putLittleEndian(b, 14, 41, 4); }},
        {"BMP with a palette larger than its bit count", FREEIMAGE_BMP, rle,
         [](Bytes& b) { putLittleEndian(b, 46, 257, 4); }},
        {"BMP with a palette running into its pixels", FREEIMAGE_BMP, rle,
         [](Bytes& b) { putLittleEndian(b, 46, 200, 4); }},
        {"BMP with a run past its row", FREEIMAGE_BMP, rle, [](Bytes& b) { b[b[10]] = 9; }},
        {"BMP with runs and no end", FREEIMAGE_BMP, rle, [](Bytes& b) { b.resize(b.size() - 2); }},
        {"BMP run-length coded top-down", FREEIMAGE_BMP, rle,
         [](Bytes& b) { putLittleEndian(b, 22, static_cast<uint32_t>(-8), 4); }},
        {"icon asked for as BMP", FREEIMAGE_BMP, MakeIconFile(1, 8, 8, 0xFF0000), nullptr},
        {"PNG of 3 bits a colour", FREEIMAGE_PNG, png, [](Bytes& b) { b[24] = 3; }},
        {"PNG of an unknown interlace", FREEIMAGE_PNG, png, [](Bytes& b) { b[28] = 2; }},
        {"PNG of no width", FREEIMAGE_PNG, png, [](Bytes& b) { putBigEndian32(b, 16, 0); }},
        {"PNG indexed without a palette", FREEIMAGE_PNG, png, [](Bytes& b) { b[25] = 3; }},
        {"PNG whose end chunk runs past the bytes", FREEIMAGE_PNG, png, cutLast},
        {"JPEG whose first segment runs past the bytes", FREEIMAGE_JPEG, jpeg, [](Bytes& b) { b[4] = b[5] = 0xFF; }},
        {"JPEG of no height", FREEIMAGE_JPEG, jpeg, [sof](Bytes& b) { b[sof + 5] = b[sof + 6] = 0; }},
        {"JPEG of a component sampled 0 times", FREEIMAGE_JPEG, jpeg, [sof](Bytes& b) { b[sof + 11] = 0; }},
        {"JPEG of five components", FREEIMAGE_JPEG, jpeg, [sof](Bytes& b) { b[sof + 9] = 5; }},
        {"JPEG cut before its scan", FREEIMAGE_JPEG, jpeg,
         [](Bytes& b) { b.resize(find(b, {0xFF, 0xDA})); }},
        {"TIFF of a sample count its bit counts do not match", FREEIMAGE_TIFF, tiff,
         [](Bytes& b) { putTiffValue(b, 277, 2); }},
        {"TIFF whose strip is shorter than its rows", FREEIMAGE_TIFF, tiff, [](Bytes& b) { putTiffValue(b, 279, 1); }},
        {"TIFF whose strip lies past the end", FREEIMAGE_TIFF, tiff,
         [](Bytes& b) { putTiffValue(b, 273, static_cast<uint32_t>(b.size())); }},
        {"TIFF fax coded at 8 bits", FREEIMAGE_TIFF, tiff, [](Bytes& b) { putTiffValue(b, 259, 4); }},
        {"TIFF of a palette without its colour map", FREEIMAGE_TIFF, tiff, [](Bytes& b) { putTiffValue(b, 262, 3); }},
        {"TIFF of eight samples of one bit", FREEIMAGE_TIFF, tiff,
         [](Bytes& b) {
             const std::size_t bits = tiffEntry(b, 258);
             // With a value count of 1 the entry holds its 16-bit value itself, so the value
             // written next is read directly and not as an offset.
             putLittleEndian(b, bits + 4, 1, 4);
             putLittleEndian(b, bits + 8, 1, 2);
             putTiffValue(b, 277, 8);
         }},
        {"TIFF of eight samples of the one bit that no bit count means", FREEIMAGE_TIFF, tiff,
         [](Bytes& b) {
             // The bit counts' entry becomes one of the resolution unit.
             putLittleEndian(b, tiffEntry(b, 258), 296, 2);
             // Without a bit count entry TIFF's default of 1 bit per sample applies, so this is
             // the previous row's layout reached without stating it.
             putTiffValue(b, 277, 8);
         }},
        {"TIFF naming its photometric kind twice", FREEIMAGE_TIFF, tiff,
         [](Bytes& b) {
             // The fill order's entry becomes a second one of the same RGB kind.
             const std::size_t fillOrder = tiffEntry(b, 266);
             // The entry's position is taken before its tag is overwritten, because a search for
             // 266 would no longer find it afterwards.
             putLittleEndian(b, fillOrder, 262, 2);
             putLittleEndian(b, fillOrder + 8, 2, 2);
         }},
        {"TIFF whose directory lies past the end", FREEIMAGE_TIFF, tiff,
         [](Bytes& b) { putLittleEndian(b, 4, static_cast<uint32_t>(b.size()), 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An encoder that produced nothing would leave the row without a header to test.
        ASSERT_FALSE(c.bytes.empty());
        // The table is const and a change writes into the bytes, so each row works on a copy.
        Bytes bytes = c.bytes;
        if (c.change) {
            // Unchanged, the picture passes.
            EXPECT_TRUE(IsSafeForImageLibrary(c.format, bytes.data(), static_cast<uint32_t>(bytes.size())));
            c.change(bytes);
        }
        EXPECT_FALSE(IsSafeForImageLibrary(c.format, bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
}

// The counterpart of the refusals: a check that grew too strict would fail here. A width of 13
// makes BMP rows need padding, as 13 pixels of 24 bits are 39 bytes stored as 40, so a row size
// computed without padding would show up.
TEST(DecoderGuards, ThePicturesTheClientDecodesPass)
{
    const struct {
        const char* what;
        int format;
        Bytes bytes;
    } cases[] = {
        {"BMP", FREEIMAGE_BMP, EncodeImage(FIF_BMP, 13, 7, Quarters)},
        {"run-length BMP", FREEIMAGE_BMP, EncodeRleBmp(13, 7, Quarters)},
        {"BMP of the core header", FREEIMAGE_BMP, MakeTwoColourBmp(13, 7, 0, 0xFFFFFF, 12)},
        {"BMP of the version 4 header", FREEIMAGE_BMP, MakeTwoColourBmp(13, 7, 0, 0xFFFFFF, 108)},
        {"BMP of the version 5 header", FREEIMAGE_BMP, MakeTwoColourBmp(13, 7, 0, 0xFFFFFF, 124)},
        {"PNG", FREEIMAGE_PNG, EncodeImage(FIF_PNG, 13, 7, Quarters)},
        {"JPEG", FREEIMAGE_JPEG, EncodeImage(FIF_JPEG, 13, 7, Quarters)},
        {"TIFF", FREEIMAGE_TIFF, EncodeImage(FIF_TIFF, 13, 7, Quarters)},
        {"GIF", FREEIMAGE_GIF, EncodeImage(FIF_GIF, 13, 7, Quarters)},
        {"JPEG 2000", FREEIMAGE_JP2, EncodeImage(FIF_JP2, 32, 32, Quarters)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_TRUE(IsSafeForImageLibrary(c.format, c.bytes.data(), static_cast<uint32_t>(c.bytes.size())));
    }
}
