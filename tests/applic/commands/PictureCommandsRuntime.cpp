// Requests 102 and 139 reach the picture conversions that the program installs for the application.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "general/DskParamOps.h"
#include "general/PictureInfo.h"

namespace {

// A BMP of one 24-bit pixel.
std::vector<uint8_t> OnePixelBmp()
{
    // The 58 bytes are 54 of headers plus one row of pixels. A BMP row is padded to a multiple of
    // four, so the three colour bytes of the single pixel take four. Fields that are not set below
    // stay zero.
    std::vector<uint8_t> bmp(58, 0);
    // Stores the low byte first, as BMP headers need on a host of either byte order: put32(2, 58)
    // writes 3A 00 00 00 at offsets 2 to 5.
    const auto put32 = [&bmp](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 58);
    put32(10, 54);
    put32(14, 40);
    put32(18, 1);
    put32(22, 1);
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, 4);
    bmp[54] = 0xFF;
    return bmp;
}

struct PictureList {
    DskParam list;
    DskParam bytes;
    DskParam kind;
    PictureList(std::vector<uint8_t>& data, int32_t target)
    {
        MakeParamBinaryBlock(&bytes, data.data(), static_cast<uint32_t>(data.size()));
        MakeParamInteger(&kind, static_cast<uint32_t>(target));
        MakeParamList2(&list, &bytes, &kind);
    }
};

TEST(PictureCommands, ConversionRequestsReachThePictureLayer)
{
    InitGlobalObjects();
    CApplication app("Orders", "Sales", 0);
    std::vector<uint8_t> bmp = OnePixelBmp();
    ASSERT_EQ(GetPictureType(bmp.data(), static_cast<uint32_t>(bmp.size())), PICTURE_BMP);

    // Source and target kind are the same here, so the answer must equal the input byte for byte.
    PictureList same(bmp, PICTURE_BMP);
    DskParam* out = AllocateDskParam(0);
    EXPECT_EQ(app.ProcessRequest(APP_CMD_CONVERT_PICTURE, 0, &same.list, out), VR_OK);
    uint32_t length = 0;
    const void* converted = GetParamBinary(out, &length);
    // Stops the test on a wrong length, so that the comparison below cannot read past the end of
    // bmp.
    ASSERT_EQ(length, bmp.size());
    EXPECT_EQ(std::memcmp(converted, bmp.data(), length), 0);
    DeleteDskParam(out, 0);

    std::vector<uint8_t> text = {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    PictureList bad(text, PICTURE_PNG);
    DskParam* none = AllocateDskParam(0);
    EXPECT_EQ(app.ProcessRequest(APP_CMD_CONVERT_PICTURE, 0, &bad.list, none), 14015u);
    DeleteDskParam(none, 0);
    // The to-file request takes the bytes alone as its input and the list in the output position.
    // Both requests must give the same error for bytes that are no picture.
    EXPECT_EQ(app.ProcessRequest(APP_CMD_CONVERT_PIC_TO_FILE, 0, &bad.bytes, &bad.list), 14015u);
}

} // namespace
