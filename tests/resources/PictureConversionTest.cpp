// Picture bytes turned into another format through the image library, into an out value or a file.
#include "support/AppTestSupport.h"
#include "TestImages.h"
#include "general/DskParamOps.h"
#include "general/FreeImageDesc.h"
#include "general/PictureInfo.h"
#include "guiObjects/PictureConversion.h"
#include "inusepic/CInUsePic.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A request's list: the bytes (or a file name) and the target kind, each element a record of its own.
class RequestList {
public:
    // The bytes are copied into a member first, so the pointer given to the record stays valid for
    // as long as the request lives, even when the argument was a temporary.
    RequestList(const Bytes& bytes, int32_t kind) : m_bytes(bytes)
    {
        DskParam* first = AllocateDskParam(DSKBINARYBLOCKPOINTER);
        MakeParamBinaryBlock(first, m_bytes.data(), static_cast<uint32_t>(m_bytes.size()));
        make(first, kind);
    }
    // The record gets a writable pointer into the member string, not into the caller's, for the
    // same reason as above.
    RequestList(const std::string& name, int32_t kind) : m_name(name)
    {
        DskParam* first = AllocateDskParam(DSKCSTRING);
        MakeParamText(first, m_name.data());
        make(first, kind);
    }
    // The two element records have no pointer of their own here; after make() they are reached
    // only through the list.
    ~RequestList()
    {
        DeleteDskParam(m_list, 0);
        DeleteDskParam(m_out, 0);
    }
    DskParam* list() { return m_list; }
    DskParam* out() { return m_out; }
    // Copies the result out, so it outlives the request. An out value without binary data gives an
    // empty vector, which is how the tests see that a refused conversion delivered nothing.
    Bytes outBytes()
    {
        uint32_t length = 0;
        const uint8_t* data = static_cast<const uint8_t*>(GetParamBinary(m_out, &length));
        return data ? Bytes(data, data + length) : Bytes{};
    }

private:
    // Shared end of both constructors. The order matters: the picture or file name is the first
    // element and the target kind the second. The out value starts with type 0 and is left for
    // ConvertPicture to fill.
    void make(DskParam* first, int32_t kind)
    {
        DskParam* second = AllocateDskParam(DSK_FMT_INTEGER);
        MakeParamInteger(second, static_cast<uint32_t>(kind));
        m_list = AllocateDskParam(DSKPARAMLIST);
        MakeParamList2(m_list, first, second);
        m_out = AllocateDskParam(0);
    }
    Bytes m_bytes;
    std::string m_name;
    DskParam* m_list = nullptr;
    DskParam* m_out = nullptr;
};

// A file that cannot be opened reads as empty, because the stream iterator is at its end at once.
// IntoAFile relies on this to show that nothing was written.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The answer is the kind found in the bytes themselves, so a result is judged by its content and
// not by the kind that was asked for.
int32_t KindOf(const Bytes& bytes, PictureSize* size)
{
    return GetPictureSize(bytes.data(), static_cast<uint32_t>(bytes.size()), size);
}

TEST(PictureConversion, KindsAndTheImageLibrarysFormats)
{
    // The last four rows show the fallback: 1, 3, 0 and even 97 all give BMP, so the function has
    // an answer for a number without a format of its own.
    const std::pair<int32_t, int> cases[] = {{6, FREEIMAGE_TIFF}, {7, FREEIMAGE_JPEG}, {8, FREEIMAGE_PNG},
                                             {9, FREEIMAGE_GIF},  {10, FREEIMAGE_JP2}, {1, FREEIMAGE_BMP},
                                             {3, FREEIMAGE_BMP},  {0, FREEIMAGE_BMP},  {97, FREEIMAGE_BMP}};
    for (const auto& [kind, format] : cases)
        EXPECT_EQ(ImageLibraryFormatOfKind(kind), format) << kind;
}

TEST(PictureConversion, BytesIntoAnotherKind)
{
    struct Case {
        int sourceFormat;
        int32_t target;
        int32_t wantKind;
    };
    // Kinds without a format of their own (icons) become BMP.
    const Case cases[] = {
        {FREEIMAGE_JPEG, PICTURE_PNG, PICTURE_PNG},  {FREEIMAGE_PNG, PICTURE_BMP, PICTURE_BMP},
        {FREEIMAGE_PNG, PICTURE_TIFF, PICTURE_TIFF}, {FREEIMAGE_GIF, PICTURE_PNG, PICTURE_PNG},
        {FREEIMAGE_PNG, PICTURE_JPEG, PICTURE_JPEG}, {FREEIMAGE_GIF, PICTURE_ICON, PICTURE_BMP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceFormat << " to " << c.target);
        // Width and height differ so that a result with its sides swapped would fail the size
        // checks.
        RequestList request(EncodeImage(c.sourceFormat, 12, 10, Quarters), c.target);
        ASSERT_EQ(ConvertPicture(request.list(), request.out()), VR_OK);
        PictureSize size{};
        EXPECT_EQ(KindOf(request.outBytes(), &size), c.wantKind);
        EXPECT_EQ(size.width, 12u);
        EXPECT_EQ(size.height, 10u);
    }
}

// The colour of a pixel (x, y from the top) of image bytes, as 0xRRGGBB; -1 when they cannot be read.
int64_t PixelOf(const Bytes& bytes, unsigned x, unsigned y)
{
    // FreeImage reads from the caller's buffer without copying it, so the bytes must stay alive
    // until the memory handle is closed. The cast only satisfies the signature; nothing is
    // written.
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    FIBITMAP* bitmap = FreeImage_LoadFromMemory(FreeImage_GetFileTypeFromMemory(memory, 0), memory, 0);
    int64_t colour = -1;
    RGBQUAD quad;
    // FreeImage counts rows from the bottom, so y is turned over: in a picture 10 high, y = 0
    // reads row 9. When the load or the pixel read fails, colour stays at -1, which no real colour
    // can equal.
    if (bitmap && FreeImage_GetPixelColor(bitmap, x, FreeImage_GetHeight(bitmap) - 1 - y, &quad))
        colour = (quad.rgbRed << 16) | (quad.rgbGreen << 8) | quad.rgbBlue;
    // Only a loaded bitmap is unloaded, but the memory handle is closed on both paths.
    if (bitmap)
        FreeImage_Unload(bitmap);
    FreeImage_CloseMemory(memory);
    return colour;
}

TEST(PictureConversion, LosslessRoundTripsKeepEveryPixel)
{
    const Bytes png = EncodeImage(FREEIMAGE_PNG, 12, 10, Quarters);
    // Both formats between keep pixels exactly. JPEG is left out because its compression changes
    // them, and the comparison below is exact.
    for (int32_t through : {PICTURE_BMP, PICTURE_TIFF}) {
        SCOPED_TRACE(through);
        RequestList there(png, through);
        ASSERT_EQ(ConvertPicture(there.list(), there.out()), VR_OK);
        // The second request starts from the first one's output, so the PNG checked below has been
        // through two conversions.
        RequestList back(there.outBytes(), PICTURE_PNG);
        ASSERT_EQ(ConvertPicture(back.list(), back.out()), VR_OK);
        const Bytes result = back.outBytes();
        ASSERT_EQ(GetPictureType(result.data(), static_cast<uint32_t>(result.size())), PICTURE_PNG);
        // The four corners of the 12 x 10 picture and the two pixels that meet at its middle,
        // (5,4) and (6,5). A picture turned over or shifted would show at these places.
        for (const auto& [x, y] : {std::pair{0u, 0u}, {11u, 0u}, {0u, 9u}, {11u, 9u}, {5u, 4u}, {6u, 5u}})
            EXPECT_EQ(PixelOf(result, x, y), static_cast<int64_t>(Quarters(static_cast<int>(x), static_cast<int>(y))))
                << x << "," << y;
    }
}

// An 8 x 8 BMP at 16 bits with a reserved field set and more pixel bytes than its rows take, which the
// fuzzer found: any picture of 16 bits made the PNG writer read its rows as 24 bits, past the bitmap.
const Bytes kFuzzedSixteenBitBmp = {
    0x42, 0x4d, 0xf6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3d, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00,
    0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00,
    0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00,
    0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff,
    0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00,
    0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0x01, 0xff, 0xff, 0x00, 0xff, 0xfe, 0xfd, 0x00, 0x00,
    0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff,
    0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00,
    0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00,
    0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff,
    0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00,
    0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00,
    0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff, 0x00, 0x00, 0xff,
    0x00, 0x00, 0xff, 0x00, 0x00, 0xff,
};

// The reference is the source BMP decoded by the same library and not the Quarters function, since
// 16 bits cannot hold every 24-bit colour and the stored one may already be rounded.
TEST(PictureConversion, SixteenBitPicturesBecomePngsOfTheirOwnColours)
{
    struct Case {
        const char* what;
        Bytes bmp;
    };
    const Case cases[] = {
        {"the fuzzer's picture", kFuzzedSixteenBitBmp},
        {"5-5-5 fields", EncodeSixteenBitBmp(12, 10, Quarters, false)},
        {"5-6-5 fields", EncodeSixteenBitBmp(12, 10, Quarters, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureSize source{};
        // The size is read from each source because the cases differ: the fuzzer's picture is 8 x
        // 8, the encoded ones are 12 x 10.
        ASSERT_EQ(KindOf(c.bmp, &source), PICTURE_BMP);
        RequestList request(c.bmp, PICTURE_PNG);
        ASSERT_EQ(ConvertPicture(request.list(), request.out()), VR_OK);
        const Bytes png = request.outBytes();
        PictureSize size{};
        ASSERT_EQ(KindOf(png, &size), PICTURE_PNG);
        ASSERT_EQ(size.width, source.width);
        ASSERT_EQ(size.height, source.height);
        // Every pixel is compared, and the first difference ends the test, so one wrong row does
        // not flood the output.
        for (unsigned y = 0; y < size.height; ++y) {
            for (unsigned x = 0; x < size.width; ++x)
                ASSERT_EQ(PixelOf(png, x, y), PixelOf(c.bmp, x, y)) << x << "," << y;
        }
    }
}

TEST(PictureConversion, AnImageTheLibraryCannotSaveAnswers14122)
{
    // The library writes GIF only from images of 8 bits or fewer.
    RequestList request(EncodeImage(FREEIMAGE_PNG, 12, 10, Quarters), PICTURE_GIF);
    // The picture can be read here; it is the saving that fails, hence a result other than
    // VR_PICTURE_FAILED. The out value must stay empty as well.
    EXPECT_EQ(ConvertPicture(request.list(), request.out()), VR_PICTURE_NOT_SAVED);
    EXPECT_TRUE(request.outBytes().empty());
}

TEST(PictureConversion, TheSameKindKeepsTheBytes)
{
    // JPEG makes this check strict: encoding it again would hardly give the same bytes, so
    // equality shows that the input was passed on without being decoded.
    const Bytes jpeg = EncodeImage(FREEIMAGE_JPEG, 8, 8, Quarters);
    RequestList request(jpeg, PICTURE_JPEG);
    ASSERT_EQ(ConvertPicture(request.list(), request.out()), VR_OK);
    EXPECT_EQ(request.outBytes(), jpeg);
}

TEST(PictureConversion, BytesThatAreNoPictureOrNoLibrary)
{
    const Bytes png = EncodeImage(FREEIMAGE_PNG, 8, 8, Quarters);
    // Forty bytes hold the 8-byte signature and the whole 25-byte header chunk, 33 in all, but no
    // complete pixel data. The picture is still recognised as a PNG and fails only when decoded.
    // Its target is JPEG because a PNG asked for as PNG would be answered without decoding.
    Bytes cut(png.begin(), png.begin() + 40);
    struct Case {
        const char* what;
        Bytes bytes;
        int32_t target;
        VRESULT result;
    };
    const Case cases[] = {
        {"no bytes", {}, PICTURE_PNG, VR_PICTURE_FAILED},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, PICTURE_PNG, VR_PICTURE_FAILED},
        {"a PNG cut short", cut, PICTURE_JPEG, VR_PICTURE_FAILED},
        {"a run-length BMP of 16 bits", MakeRunLengthBmpAtSixteenBits(), PICTURE_PNG, VR_PICTURE_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RequestList request(c.bytes, c.target);
        EXPECT_EQ(ConvertPicture(request.list(), request.out()), c.result);
        EXPECT_TRUE(request.outBytes().empty());
    }

    // The maths library can be loaded but has no FreeImage functions, which stands for an image
    // library that is present and unusable.
    FreeImageDesc withoutEntries("libm.so.6", false);
    // The pointer stays in use after this call, so it must be taken back before withoutEntries
    // goes out of scope at the end of the test.
    UsePictureImageLibrary(&withoutEntries);
    LogCapture log;
    RequestList converted(png, PICTURE_JPEG);
    EXPECT_EQ(ConvertPicture(converted.list(), converted.out()), VR_IMAGE_LIBRARY_MISSING);
    EXPECT_TRUE(log.contains("FreeImage entry points missing"));
    // Same kind in and out needs no image library, so this request succeeds while the one above is
    // refused.
    RequestList same(png, PICTURE_PNG);
    EXPECT_EQ(ConvertPicture(same.list(), same.out()), VR_OK);
    EXPECT_EQ(same.outBytes(), png);
    UsePictureImageLibrary(nullptr);
}

TEST(PictureConversion, IntoAFile)
{
    const Bytes png = EncodeImage(FREEIMAGE_PNG, 9, 7, Quarters);
    const std::string directory = ::testing::TempDir();
    struct Case {
        const char* file;
        int32_t target;
        int32_t wantKind;
    };
    const Case cases[] = {{"same.png", PICTURE_PNG, PICTURE_PNG}, {"converted.jpg", PICTURE_JPEG, PICTURE_JPEG}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = directory + c.file;
        // A file left by an earlier run could pass for this run's result, so it is removed before
        // the conversion.
        std::remove(path.c_str());
        RequestList request(path, c.target);
        EXPECT_EQ(ConvertPicToFile(png.data(), static_cast<uint32_t>(png.size()), request.list()), VR_OK);
        const Bytes written = ReadFile(path);
        PictureSize size{};
        EXPECT_EQ(KindOf(written, &size), c.wantKind);
        EXPECT_EQ(size.width, 9u);
        // Only the request for the same kind promises the same bytes; the JPEG is judged by its
        // kind and width.
        if (c.target == PICTURE_PNG) {
            EXPECT_EQ(written, png);
        }
        std::remove(path.c_str());
    }
    // A directory that is not there: the system's error is reported with 14122, and the report answers.
    LogCapture log;
    const std::string missing = directory + "no-such-directory/picture.png";
    RequestList request(missing, PICTURE_PNG);
    EXPECT_EQ(ConvertPicToFile(png.data(), static_cast<uint32_t>(png.size()), request.list()), VR_OK);
    EXPECT_TRUE(log.contains("14122"));
    EXPECT_TRUE(ReadFile(missing).empty());
    // Without a picture the request is refused with its own result, unlike the failed write above,
    // which is reported and still answers VR_OK.
    RequestList noPicture(directory + "x.png", PICTURE_PNG);
    EXPECT_EQ(ConvertPicToFile(nullptr, 0, noPicture.list()), VR_PICTURE_FAILED);
}

} // namespace
