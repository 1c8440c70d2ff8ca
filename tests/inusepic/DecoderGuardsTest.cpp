// Pictures whose inner sizes differ from their headers are refused before the image library decodes
// them: a GIF frame larger than the limits, a JPEG 2000 code stream larger than its header box.
#include <FreeImage.h>

#include <algorithm>

#include "PictureTestSupport.h"
#include "inusepic/CInUsePic.h"

namespace {

// Where the byte sequence begins in the bytes.
std::size_t find(const Bytes& bytes, const Bytes& what)
{
    return static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), what.begin(), what.end()) - bytes.begin());
}

void putBigEndian32(Bytes& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

} // namespace

TEST_F(PictureTest, InnerSizesBeyondTheLimitsAreRefusedBeforeDecoding)
{
    Bytes gif = EncodeImage(FIF_GIF, 8, 8, Quarters);
    // The first frame's descriptor: "," and its left and top of 0, then width and height.
    const std::size_t frame = find(gif, {0x2C, 0, 0, 0, 0});
    ASSERT_LT(frame + 9, gif.size());
    gif[frame + 5] = 0xFE;
    gif[frame + 6] = 0xFF;

    Bytes jp2 = EncodeImage(FIF_JP2, 32, 32, Quarters);
    // The code stream's SIZ segment: Xsiz follows the markers, the length and the capabilities.
    const std::size_t siz = find(jp2, {0xFF, 0x4F, 0xFF, 0x51});
    ASSERT_LT(siz + 12, jp2.size());
    putBigEndian32(jp2, siz + 8, 70000);

    for (const Bytes* bytes : {&gif, &jp2}) {
        LogCapture log;
        CInUsePic* picture = nullptr;
        EXPECT_EQ(CInUsePic::Make(bytes->data(), static_cast<uint32_t>(bytes->size()), 0, &picture),
                  VR_PICTURE_FAILED);
        EXPECT_EQ(picture, nullptr);
        EXPECT_TRUE(log.contains("ConvertImage refused a picture the image library cannot read safely"));
        EXPECT_TRUE(javaApp->loaded.empty());
    }
}
