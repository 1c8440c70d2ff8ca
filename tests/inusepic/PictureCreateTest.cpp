// Making pictures from the bytes of every kind the client decodes: the kind stored, the loader the Java
// side is asked with, whether the bytes were converted first, and the refusals.
#include <FreeImage.h>

#include "PictureTestSupport.h"
#include "general/FreeImageDesc.h"
#include "inusepic/CInUsePic.h"
#include "vomos/VornString.h"

namespace {

// What one call of Make gave. On success the test holds the single reference and has to release
// it; on a refusal the tests expect the pointer to be null.
struct Made {
    VRESULT result;
    CInUsePic* picture;
};

Made make(const Bytes& bytes, int32_t kind)
{
    CInUsePic* picture = nullptr;
    const VRESULT result = CInUsePic::Make(bytes.data(), static_cast<uint32_t>(bytes.size()), kind, &picture);
    return {result, picture};
}

} // namespace

TEST_F(PictureTest, EachKindIsStoredAndLoadedAsItsBytesAndTheRequestSay)
{
    struct Case {
        const char* name;
        Bytes bytes;
        // Request 0 leaves the kind to the bytes; another value can override it, as 99 does when
        // it stores a JPEG as PICTURE_BMP.
        int32_t requested;
        // The kind stored and the type of the loaded bytes are separate answers: a cursor file
        // requested as 0 is stored as PICTURE_ICON, yet reaches the loader still as
        // PICTURE_CURSOR.
        int32_t kind;
        const char* loader;
        int32_t loadedType;  // PNG when the bytes were converted first
        uint32_t side = 16;
    };
    const Case cases[] = {
        {"BMP", EncodeImage(FIF_BMP, 16, 16, Quarters), 0, PICTURE_BMP, "image", PICTURE_BMP},
        {"run-length BMP", EncodeRleBmp(16, 16, Quarters), 0, PICTURE_BMP, "image", PICTURE_PNG},
        {"JPEG", EncodeImage(FIF_JPEG, 16, 16, Quarters), 0, PICTURE_JPEG, "image", PICTURE_JPEG},
        {"JPEG as a plain bitmap", EncodeImage(FIF_JPEG, 16, 16, Quarters), 99, PICTURE_BMP, "image", PICTURE_JPEG},
        {"PNG", EncodeImage(FIF_PNG, 16, 16, Quarters), 0, PICTURE_PNG, "image", PICTURE_PNG},
        {"PNG as a tile pattern", EncodeImage(FIF_PNG, 16, 16, Quarters), 100, PICTURE_TILE, "brush", PICTURE_PNG},
        {"GIF", EncodeImage(FIF_GIF, 16, 16, Quarters), 0, PICTURE_GIF, "image", PICTURE_PNG},
        {"TIFF", EncodeImage(FIF_TIFF, 16, 16, Quarters), 0, PICTURE_TIFF, "image", PICTURE_PNG},
        // The library writes JPEG 2000 only from 32 pixels a side (its default number of resolutions).
        {"JPEG 2000", EncodeImage(FIF_JP2, 32, 32, Quarters), 0, PICTURE_JPEG2000, "image", PICTURE_PNG, 32},
        {"icon", MakeIconFile(1, 16, 16, 0xFF0000), 0, PICTURE_ICON, "image", PICTURE_ICON},
        {"icon holding a PNG", MakePngIconFile(16, 16, Quarters), 0, PICTURE_ICON, "image", PICTURE_ICON},
        {"icon as a plain image", MakeIconFile(1, 16, 16, 0xFF0000), 98, PICTURE_PLAIN_ICON, "image", PICTURE_ICON},
        {"icon asked for as a cursor", MakeIconFile(1, 16, 16, 0xFF0000), 5, PICTURE_CURSOR, "image", PICTURE_ICON},
        {"cursor", MakeIconFile(2, 16, 16, 0xFF0000), 0, PICTURE_ICON, "image", PICTURE_CURSOR},
        {"cursor asked for as one", MakeIconFile(2, 16, 16, 0xFF0000), 5, PICTURE_CURSOR, "image", PICTURE_CURSOR},
    };
    for (const Case& c : cases) {
        // The encoders return no bytes when the library fails to write a format, so this tells a
        // failed fixture from a refusal by Make.
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        // The recorder numbers images by the length of this list, so clearing it gives the next
        // image id 1 and lets index 0 below mean this case's image.
        javaApp->loaded.clear();
        Made made = make(c.bytes, c.requested);
        ASSERT_EQ(made.result, VR_OK) << c.name;
        EXPECT_EQ(made.picture->GetKind(), c.kind) << c.name;
        EXPECT_EQ(made.picture->GetWidth(), c.side) << c.name;
        EXPECT_EQ(made.picture->GetHeight(), c.side) << c.name;
        ASSERT_EQ(javaApp->loaded.size(), 1u) << c.name;
        EXPECT_EQ(javaApp->loaded[0].loader, c.loader) << c.name;
        EXPECT_EQ(javaApp->loaded[0].type, c.loadedType) << c.name;
        EXPECT_EQ(made.picture->GetImage(), javaApp->loaded[0].id) << c.name;
        EXPECT_EQ(made.picture->GetRefCount(), 1) << c.name;
        made.picture->Release();
    }
}

TEST_F(PictureTest, BytesThatDoNotMakeThePictureAskedForAreRefusedBeforeAnyLoader)
{
    Bytes tooWide = EncodeImage(FIF_PNG, 16, 16, Quarters);
    // The IHDR's width (big-endian at 16) declares more than the limit; the bytes stay a small PNG.
    tooWide[16] = 0x00;
    // The four bytes become 00 00 40 01, which is 0x4001 or 16385. The height stays 16, hence the
    // 16385x16 expected in the log. The chunk's checksum isn't recomputed, so the bytes are no
    // longer a valid PNG in that respect either; the log text is what pins the refusal to the
    // size.
    tooWide[17] = 0x00;
    tooWide[18] = 0x40;
    tooWide[19] = 0x01;
    const Bytes garbage(40, 0x5A);
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t requested;
        VRESULT result;
        const char* logged;
    };
    const Case cases[] = {
        {"unknown bytes", garbage, 0, VR_PICTURE_FAILED, "CreatePicture rejected image creation due to basic type check"},
        {"a header beyond the size limit", tooWide, 0, VR_PICTURE_FAILED, "due to its size 16385x16"},
        {"an icon as a tile pattern", MakeIconFile(1, 16, 16, 0xFF), 100, VR_PICTURE_KIND_MISMATCH, nullptr},
        {"a PNG as an icon", EncodeImage(FIF_PNG, 8, 8, Quarters), 3, VR_PICTURE_KIND_MISMATCH, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message logged by an earlier one can't satisfy
        // the checks below.
        LogCapture log;
        javaApp->loaded.clear();
        Made made = make(c.bytes, c.requested);
        EXPECT_EQ(made.result, c.result) << c.name;
        EXPECT_EQ(made.picture, nullptr) << c.name;
        EXPECT_TRUE(javaApp->loaded.empty()) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name;
            EXPECT_TRUE(log.contains(" - Images in use: 0")) << c.name;
        }
    }
}

TEST_F(PictureTest, TheSizeLimitIsASetting)
{
    const Bytes png = EncodeImage(FIF_PNG, 16, 16, Quarters);
    // One side over its limit is enough: the width 16 exceeds 15 while the height 16 is well under
    // 100.
    SetPictureSizeLimit(15, 100);
    EXPECT_EQ(make(png, 0).result, VR_PICTURE_FAILED);
    // Zeros bring back the default limit. The fixture's SetUp doesn't set the limit, so without
    // this line the narrow one would stay in force for later tests in the process.
    SetPictureSizeLimit(0, 0);
    EXPECT_EQ(GetPictureWidthLimit(), kDefaultPictureSizeLimit);
    Made made = make(png, 0);
    ASSERT_EQ(made.result, VR_OK);
    made.picture->Release();
}

TEST_F(PictureTest, ALoaderThatGivesNoImageFailsThePicture)
{
    // The recorder now answers -1 in place of an image id, so the bytes pass the checks and the
    // failure comes from the loader's answer.
    javaApp->refuse = true;
    Made made = make(EncodeImage(FIF_PNG, 8, 8, Quarters), 0);
    EXPECT_EQ(made.result, VR_PICTURE_FAILED);
    EXPECT_EQ(made.picture, nullptr);
}

TEST_F(PictureTest, TwoColourBitmapsTakeTheirPaletteFromAfterTheHeaderOfTheirSize)
{
    // The palette starts at 14 plus the header's size: byte 26, 54, 122 or 138. With the 12-byte
    // header its entries are three bytes long, otherwise four, so a wrong offset or entry size
    // would show in the colours read back.
    for (uint32_t headerSize : {12u, 40u, 108u, 124u}) {
        Made made = make(MakeTwoColourBmp(8, 8, 0x0000FF, 0x00FF00, headerSize), 0);
        ASSERT_EQ(made.result, VR_OK) << headerSize;
        EXPECT_TRUE(made.picture->IsMonochrome()) << headerSize;
        EXPECT_EQ(made.picture->GetColor0(), 0x0000FFu) << headerSize;
        EXPECT_EQ(made.picture->GetColor1(), 0x00FF00u) << headerSize;
        made.picture->Release();
    }
    Made coloured = make(EncodeImage(FIF_BMP, 8, 8, Quarters), 0);
    ASSERT_EQ(coloured.result, VR_OK);
    EXPECT_FALSE(coloured.picture->IsMonochrome());
    EXPECT_EQ(coloured.picture->GetColor1(), 0xFFFFFFu);
    coloured.picture->Release();
}

TEST_F(PictureTest, AnSvgDrawingKeepsItsTextAndLoadsNoImage)
{
    const Bytes svg = MakeSvg(120, 80);
    Made made = make(svg, 0);
    ASSERT_EQ(made.result, VR_OK);
    EXPECT_EQ(made.picture->GetKind(), PICTURE_SVG);
    EXPECT_EQ(made.picture->GetWidth(), 120u);
    EXPECT_EQ(made.picture->GetHeight(), 80u);
    EXPECT_EQ(made.picture->GetImage(), 0);
    ASSERT_NE(made.picture->GetSvgText(), nullptr);
    EXPECT_EQ(std::string(made.picture->GetSvgText()->c_str()), std::string(svg.begin(), svg.end()));
    EXPECT_TRUE(javaApp->loaded.empty());
    made.picture->Release();
}

TEST_F(PictureTest, WithoutTheImageLibrarysEntryPointsOnlyConversionsFail)
{
    // The C maths library opens but exports none of FreeImage's functions. EncodeImage calls
    // FreeImage directly, so the test can still build its pictures.
    FreeImageDesc withoutEntries("libm.so.6", false);
    UsePictureImageLibrary(&withoutEntries);
    LogCapture log;
    // A GIF has to be converted to PNG before loading and so needs the library; the PNG below is
    // handed on as it is.
    Made gif = make(EncodeImage(FIF_GIF, 8, 8, Quarters), 0);
    EXPECT_EQ(gif.result, VR_IMAGE_LIBRARY_MISSING);
    EXPECT_TRUE(log.contains("FreeImage entry points missing"));
    Made png = make(EncodeImage(FIF_PNG, 8, 8, Quarters), 0);
    EXPECT_EQ(png.result, VR_OK);
    // withoutEntries lives on this test's stack, so it has to be taken out of use before the
    // function returns.
    UsePictureImageLibrary(nullptr);
    png.picture->Release();
}

TEST_F(PictureTest, KindsAnswerAsTheirGroupsSay)
{
    struct Case {
        Bytes bytes;
        int32_t requested;
        bool anyKind;
        bool bitmap;
        bool tile;
    };
    const Case cases[] = {
        {EncodeImage(FIF_PNG, 4, 4, Quarters), 0, true, true, false},
        {EncodeImage(FIF_PNG, 4, 4, Quarters), 100, false, false, true},
        {MakeIconFile(1, 4, 4, 0), 98, false, false, false},
        {MakeIconFile(1, 4, 4, 0), 0, true, false, false},
    };
    for (const Case& c : cases) {
        Made made = make(c.bytes, c.requested);
        ASSERT_EQ(made.result, VR_OK) << c.requested;
        EXPECT_EQ(made.picture->IsKind(0), c.anyKind) << c.requested;
        EXPECT_EQ(made.picture->IsBitmapKind(), c.bitmap) << c.requested;
        EXPECT_EQ(made.picture->GetTileImage() != 0, c.tile) << c.requested;
        made.picture->Release();
    }
}

TEST_F(PictureTest, TheDescriptionIsACopyAndAnEmptyTextLeavesNone)
{
    Made made = make(EncodeImage(FIF_PNG, 4, 4, Quarters), 0);
    ASSERT_EQ(made.result, VR_OK);
    char text[] = "cell picture";
    made.picture->ReplaceOwnedText(text);
    // Changing the caller's buffer shows whether the picture kept the pointer or its own copy.
    text[0] = 'X';
    EXPECT_STREQ(made.picture->GetDescription(), "cell picture");
    made.picture->ReplaceOwnedText("");
    EXPECT_EQ(made.picture->GetDescription(), nullptr);
    made.picture->Release();
}

TEST_F(PictureTest, TheImageLibraryRescalesABitmap)
{
    FIBITMAP* bitmap = FreeImage_Allocate(16, 16, 24);
    // Width and height scale independently, 16 to 40 and 16 to 8. The source isn't consumed: it
    // serves again for the zero-width call, which gives null, and is unloaded separately.
    FIBITMAP* scaled = RescaleImage(bitmap, 40, 8, FILTER_BILINEAR);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(scaled), 40u);
    EXPECT_EQ(FreeImage_GetHeight(scaled), 8u);
    EXPECT_EQ(RescaleImage(bitmap, 0, 8, FILTER_BILINEAR), nullptr);
    FreeImage_Unload(scaled);
    FreeImage_Unload(bitmap);
}
