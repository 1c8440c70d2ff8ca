// The loaders make pictures of the program's resources: the right image of an icon group for the display,
// cursors with their hotspots, bitmaps as BMP files of their kind, kept in the resource cache as static
// pictures where they should be.
#include "PictureTestSupport.h"
#include "general/SystemValues.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "vomos/DllDesc.h"

#include <cstring>

namespace {

uint32_t U16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

class ResourceLoaders : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        SetSystemValueCacheOn(true);
        // These are the sizes the icon test counts on: 32 for PICTURE_ICON and 16 for
        // PICTURE_PLAIN_ICON. Fixing them keeps the choice of image independent of the machine.
        // The cache is switched on first so that it can take them.
        for (const auto& [index, value] : {std::pair{11, 32}, {12, 32}, {49, 16}, {50, 16}})
            CacheSystemMetric(index, static_cast<uint32_t>(value));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the fixed metrics do not reach tests of other
        // fixtures.
        SetSystemValueCacheOn(false);
        PictureTest::TearDown();
    }
    // The bytes of the last image the Java side was asked to load.
    const LoadedImage& last() const { return javaApp->loaded.back(); }
};

TEST_F(ResourceLoaders, PngPicturesAreTheCallersOwn)
{
    for (uint32_t id : {1u, 106u, 111u}) {
        SCOPED_TRACE(id);
        CInUsePic* first = LoadPNGResource(id);
        CInUsePic* second = LoadPNGResource(id);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // PNG pictures are not cached: each call makes a new one that is not static, so the caller
        // has to release both.
        EXPECT_NE(first, second);
        EXPECT_EQ(first->GetKind(), PICTURE_PNG);
        EXPECT_EQ(first->GetWidth(), 499u);
        EXPECT_EQ(first->GetHeight(), 310u);
        EXPECT_FALSE(first->IsStatic());
        EXPECT_EQ(last().loader, "image");
        first->Release();
        second->Release();
    }
}

TEST_F(ResourceLoaders, IconsTakeTheImageThatSuitsTheDisplay)
{
    // The size and bits are those of the image expected from the group; cached tells whether a
    // second call must answer the same picture.
    struct Case {
        uint32_t id;
        int32_t kind;
        uint32_t size;
        uint32_t bits;
        bool cached;
    };
    // Ids 2 and 3 hold nine images each, so 32 and 16 pixels at 32 bits show a real choice. The
    // other groups have a single image, which is taken whatever its depth.
    const Case cases[] = {
        {2, PICTURE_ICON, 32, 32, true}, {3, PICTURE_PLAIN_ICON, 16, 32, false}, {10, PICTURE_ICON, 32, 4, true},
        {59, PICTURE_PLAIN_ICON, 16, 4, false}, {69, PICTURE_ICON, 32, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CInUsePic* picture = LoadIconResource(c.id, c.kind);
        ASSERT_NE(picture, nullptr);
        // A plain icon is stored as PICTURE_ICON too; the kind asked for decides the size and the
        // caching, not the kind of the result.
        EXPECT_EQ(picture->GetKind(), PICTURE_ICON);
        EXPECT_EQ(picture->GetWidth(), c.size);
        EXPECT_EQ(picture->GetHeight(), c.size);
        // An icon file of one image: header, one 16-byte entry, the image at 22.
        const Bytes& file = last().bytes;
        ASSERT_GT(file.size(), 22u);
        EXPECT_EQ(U16(file.data() + 4), 1u);
        EXPECT_EQ(file[6], c.size);
        EXPECT_EQ(U16(file.data() + 12), c.bits);
        // The image offset is the 6-byte file header plus one 16-byte entry. The group's entry has
        // only 14 bytes, as it holds a 2-byte id where the file has a 4-byte offset.
        EXPECT_EQ(U16(file.data() + 18), 22u);
        EXPECT_EQ(picture->IsStatic(), c.cached);
        // Counting the images handed to the Java side shows whether the second call was answered
        // from the cache: a cached icon adds none, an uncached one adds exactly one.
        const size_t loads = javaApp->loaded.size();
        CInUsePic* again = LoadIconResource(c.id, c.kind);
        EXPECT_EQ(again == picture, c.cached);
        EXPECT_EQ(javaApp->loaded.size(), loads + (c.cached ? 0 : 1));
        // Only uncached icons belong to the caller. A cached one is static and must not be
        // released here, because later calls get the same picture.
        if (!c.cached) {
            picture->Release();
            again->Release();
        }
    }
}

TEST_F(ResourceLoaders, CursorsCarryTheirHotspotsAndAreReadOnce)
{
    struct Case {
        uint32_t id;
        uint32_t hotX;
        uint32_t hotY;
    };
    const Case cases[] = {{22, 19, 16}, {26, 12, 1}, {55, 15, 15}, {56, 21, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CInUsePic* cursor = LoadCursorResource(c.id);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->GetKind(), PICTURE_CURSOR);
        EXPECT_EQ(cursor->GetWidth(), 32u);
        EXPECT_EQ(cursor->GetHeight(), 32u);
        EXPECT_TRUE(cursor->IsStatic());
        const Bytes& file = last().bytes;
        ASSERT_GT(file.size(), 22u);
        // Type 2 marks a cursor file, where an icon file has 1.
        EXPECT_EQ(U16(file.data() + 2), 2u);
        EXPECT_EQ(file[6], 32u);
        // The resource gives the doubled height of 64, so the loader has to write the visible 32
        // into the file.
        EXPECT_EQ(file[7], 32u);
        // A cursor file keeps the hotspot at 10 and 12, the place where an icon file has planes
        // and bit count. The loader takes it from the first 4 bytes of the cursor resource.
        EXPECT_EQ(U16(file.data() + 10), c.hotX);
        EXPECT_EQ(U16(file.data() + 12), c.hotY);
        const size_t loads = javaApp->loaded.size();
        EXPECT_EQ(LoadCursorResource(c.id), cursor);
        EXPECT_EQ(javaApp->loaded.size(), loads);
    }
}

TEST_F(ResourceLoaders, BitmapsBecomeFilesOfTheirKind)
{
    struct Case {
        uint32_t id;
        int32_t kind;
        uint32_t transparent;
        const char* loader;
        int32_t storedKind;
        uint32_t width;
        uint32_t height;
        bool monochrome;
    };
    // The arguments choose the Java loader: a tile goes to "brush", a transparent colour to
    // "transparent", the rest to "image". PICTURE_ANY is stored as PICTURE_BMP.
    const Case cases[] = {
        {74, PICTURE_TILE, PICTURE_NO_COLOR, "brush", PICTURE_TILE, 8, 8, true},
        {20, PICTURE_ANY, 0xFFFFFF, "transparent", PICTURE_BMP, 9, 9, false},
        {7, PICTURE_BMP, PICTURE_NO_COLOR, "image", PICTURE_BMP, 11, 13, true},
        {18, PICTURE_ANY, PICTURE_NO_COLOR, "image", PICTURE_BMP, 10, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CInUsePic* bitmap = LoadBitmapResource(c.id, c.kind, c.transparent);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetKind(), c.storedKind);
        EXPECT_EQ(bitmap->GetWidth(), c.width);
        EXPECT_EQ(bitmap->GetHeight(), c.height);
        EXPECT_EQ(bitmap->IsMonochrome(), c.monochrome);
        EXPECT_TRUE(bitmap->IsStatic());
        EXPECT_EQ(last().loader, c.loader);
        // The file header: "BM", the file's size, the bits after the header and palette.
        const Bytes& file = last().bytes;
        // The file header of 14 bytes and the info header of 40 come before any palette, so the
        // fields read below are within the file.
        ASSERT_GT(file.size(), 54u);
        EXPECT_EQ(std::memcmp(file.data(), "BM", 2), 0);
        // Three of the four size bytes are enough for bitmaps this small.
        EXPECT_EQ(file[2] | (file[3] << 8) | (file[4] << 16), static_cast<int>(file.size()));
        const uint32_t palette = c.monochrome ? 2 : 16;
        // Two colours put the pixels at 14 + 40 + 8 = 62, sixteen colours at 14 + 40 + 64 = 118.
        EXPECT_EQ(U16(file.data() + 10), 14 + 40 + 4 * palette);
        // Two-colour bitmaps are in the session cache, to be recoloured when drawn as a pattern.
        EXPECT_EQ(bitmap->GetCacheSlot() > 0, c.monochrome);
        EXPECT_EQ(LoadBitmapResource(c.id, c.kind, c.transparent), bitmap);
    }
}

TEST_F(ResourceLoaders, IdsOutsideTheCacheAndMissingResourcesAnswerNone)
{
    // Compared again at the end: a refused id must not reach the Java side at all.
    const size_t loads = javaApp->loaded.size();
    EXPECT_EQ(LoadBitmapResource(112, PICTURE_ANY, PICTURE_NO_COLOR), nullptr);
    EXPECT_EQ(LoadBitmapResource(0, PICTURE_ANY, PICTURE_NO_COLOR), nullptr);
    EXPECT_EQ(LoadPNGResource(112), nullptr);
    EXPECT_EQ(LoadIconResource(0, PICTURE_ICON), nullptr);
    EXPECT_EQ(LoadCursorResource(200), nullptr);
    // Ids within the cache whose resource of that type is not there.
    EXPECT_EQ(LoadIconResource(1, PICTURE_ICON), nullptr);
    EXPECT_EQ(LoadCursorResource(1), nullptr);
    EXPECT_EQ(LoadBitmapResource(3, PICTURE_ANY, PICTURE_NO_COLOR), nullptr);
    EXPECT_EQ(LoadPNGResource(2), nullptr);
    EXPECT_EQ(javaApp->loaded.size(), loads);
}

TEST_F(ResourceLoaders, TheCacheIsSharedByEveryType)
{
    // An id once cached answers whatever type it is asked as.
    CInUsePic* icon = LoadIconResource(4, PICTURE_ICON);
    ASSERT_NE(icon, nullptr);
    // The cache is looked up by id alone, so a cursor or bitmap that shared an id with an icon
    // would get whichever was loaded first. Resources loaded through it need ids that are distinct
    // across types.
    EXPECT_EQ(LoadCursorResource(4), icon);
    EXPECT_EQ(LoadBitmapResource(4, PICTURE_ANY, PICTURE_NO_COLOR), icon);
}

TEST_F(ResourceLoaders, TheSpinnerClipIsTheProgramsOwnBytes)
{
    uint32_t length = 0;
    const uint8_t* clip = LoadAVIResource(&length);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(length, 43008u);
    DllDesc program("");
    uint32_t again = 0;
    // The same pointer from both lookups shows that no copy is made, so the caller has nothing to
    // free.
    EXPECT_EQ(program.getResource(RT_AVI_CLIP, RESOURCE_AVI_SPINNER, &again), clip);
}

TEST(IconGroupChoice, BestImageForSizeAndColours)
{
    DllDesc program("");
    uint32_t length = 0;
    const uint8_t* group = program.getResource(RT_ICON_GROUP, 2, &length);
    ASSERT_NE(group, nullptr);
    // Entries: 48, 32 and 16 pixels, each at 4, 8 and 32 bits.
    struct Case {
        int32_t width;
        int32_t height;
        uint32_t colours;
        uint32_t entry;
    };
    // With three sizes of three depths, an entry is 3 * size + depth: 32 pixels at 32 bits is 3 *
    // 1 + 2 = 5. A limit of 256 colours takes the 8-bit image, 4, and 16 colours the 4-bit one, 3.
    // A size of 20 goes to 16 pixels, which is nearer than 32.
    const Case cases[] = {
        {32, 32, 0x7FFFFFFF, 5}, {16, 16, 0x7FFFFFFF, 8}, {48, 48, 0x7FFFFFFF, 2}, {32, 32, 256, 4},
        {32, 32, 16, 3},  {20, 20, 0x7FFFFFFF, 8}, {0, 0, 0x7FFFFFFF, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.colours);
        EXPECT_EQ(ChooseIconGroupEntry(group, length, c.width, c.height, c.colours), c.entry);
    }
    // One entry, a count beyond the bytes, too few bytes.
    EXPECT_EQ(ChooseIconGroupEntry(group, 6 + 14, 32, 32, 0x7FFFFFFF), 0u);
    // The group still claims nine images, but the bytes hold entries 0 to 4 only. The best one, 5,
    // is out of reach, so the 8-bit image of the same size is taken.
    EXPECT_EQ(ChooseIconGroupEntry(group, 6 + 14 * 5, 32, 32, 0x7FFFFFFF), 4u);
    // Fewer bytes than the 6-byte header, like no bytes at all, give 0. That is also a valid
    // entry, so a caller cannot tell the two apart by the result and has to check the length
    // itself.
    EXPECT_EQ(ChooseIconGroupEntry(group, 3, 32, 32, 0x7FFFFFFF), 0u);
    EXPECT_EQ(ChooseIconGroupEntry(nullptr, 0, 32, 32, 0x7FFFFFFF), 0u);
}

} // namespace
