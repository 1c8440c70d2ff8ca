// The application's plain operations over the real library: images from bytes, clipboard, fonts, locking
// keys, and their defaults on failure.
#include <cstring>
#include <string>
#include <vector>

#include "FakeProgram.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "vomos/XHeap.h"

namespace {

// A 2 x 1 BMP of 24-bit pixels: red then blue.
std::vector<unsigned char> twoPixelBitmap()
{
    std::vector<unsigned char> file(54 + 8, 0);
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    file[26] = 1;
    file[28] = 24;
    put32(34, 8);
    const unsigned char pixels[8] = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0};  // blue, green, red per pixel
    std::memcpy(file.data() + 54, pixels, sizeof pixels);
    return file;
}

class ApplicationOps : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CApplication("operations");
        ASSERT_TRUE(s_app->start(JvmEnvironment::runtime()));
    }
    static void TearDownTestSuite() { s_app->stop(); }
    static CApplication* s_app;
};

CApplication* ApplicationOps::s_app = nullptr;

TEST_F(ApplicationOps, ImagesLoadFromBytesAndAreReadBack)
{
    Java::PGApplication* app = s_app->wrapper();
    Java::PGDraw* kit = app->getDrawKit();
    const std::vector<unsigned char> bitmap = twoPixelBitmap();
    const int32_t image = app->loadImage(bitmap.data(), static_cast<int32_t>(bitmap.size()));
    ASSERT_GT(image, 0);
    EXPECT_EQ(kit->mgetPixelColor(image, 0, 0), 0x0000FF);  // red, with red in the low byte
    EXPECT_EQ(kit->mgetPixelColor(image, 1, 0), 0xFF0000);
    EXPECT_EQ(kit->mgetPixelColor(image, 5, 0), -1);

    const int32_t brush = app->loadBrush(bitmap.data(), static_cast<int32_t>(bitmap.size()));
    EXPECT_GT(brush, image);
    const int32_t keyed = app->loadImageWithTransparentColor(bitmap.data(), static_cast<int32_t>(bitmap.size()), 0,
                                                             0x0000FF, true);
    ASSERT_GT(keyed, 0);
    EXPECT_EQ(kit->mgetPixelColor(keyed, 1, 0), 0xFF0000);

    JvmEnvironment::runtime()->clearImage(image);
    EXPECT_EQ(kit->mgetPixelColor(image, 0, 0), -1);

    const char garbage[] = "not an image";
    EXPECT_EQ(app->loadImage(garbage, sizeof garbage), -1);
    EXPECT_EQ(app->loadImage(garbage, 0), -1);
}

TEST_F(ApplicationOps, ClipboardFontsAndLockingKeys)
{
    Java::PGApplication* app = s_app->wrapper();
    EXPECT_TRUE(app->copyStringToClipboard("clip \xE9"));
    char* text = app->copyStringFromClipboard();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "clip \xE9");
    vosPrivateHeap().free(text);

    char* fonts = app->getAllFonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_NE(std::strstr(fonts, "Dialog"), nullptr);
    vosPrivateHeap().free(fonts);

    EXPECT_FALSE(app->getLockingKeyState(20));
    EXPECT_FALSE(app->getLockingKeyState(99));
}

TEST_F(ApplicationOps, ColourDialogWithoutADisplayIsCancelled)
{
    uint32_t custom[2] = {1, 2};
    uint32_t answer = 0;
    s_app->runOnEventThread([&] {
        answer = s_app->wrapper()->createCMDColor(nullptr, "Colour", 0x00FF00, custom, 2, false, false);
        return 0u;
    });
    EXPECT_EQ(answer, 0xFFFFFFFFu);
    EXPECT_EQ(custom[0], 1u);
}

} // namespace
