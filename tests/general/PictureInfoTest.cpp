/*
 * Builds small pictures byte by byte and checks the type, size and palette count read from them.
 * The builders fill in the fields the tests need and leave zeros or filler elsewhere, and
 * sizeCases pairs their output with the expected answers for the type, size and truncation tests.
 * typeOf and sizeOf hand a picture on in a heap copy of exact length. The icon tests also change
 * process-wide sources for the system icon size and set them back to null at the end, so that
 * later tests see the default of 32 by 32.
 */
#include "general/PictureInfo.h"
#include "general/SystemValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Grows the buffer with zeros when the field ends past it and never shrinks it, so the same helper
// can lay down a new picture or patch a field of a finished one.
void putLe16(Bytes& b, size_t at, uint32_t v)
{
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void putLe32(Bytes& b, size_t at, uint32_t v)
{
    putLe16(b, at, v & 0xFFFF);
    putLe16(b, at + 2, v >> 16);
}
void putBe16(Bytes& b, size_t at, uint32_t v)
{
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = (v >> 8) & 0xFF;
    b[at + 1] = v & 0xFF;
}
void putBe32(Bytes& b, size_t at, uint32_t v)
{
    putBe16(b, at, v >> 16);
    putBe16(b, at + 2, v & 0xFFFF);
}
// Writes at the current end, so the caller must first have brought the buffer to the offset where
// the text belongs.
void append(Bytes& b, const std::string& text)
{
    b.insert(b.end(), text.begin(), text.end());
}

// 14 bytes of file header and 40 of info header, without pixels. The core form states a header
// size of 12 and has 16-bit sizes at 18 and 20 instead of 32-bit ones at 18 and 22.
Bytes bmp(uint32_t width, uint32_t height, bool core = false)
{
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 2, 54);
    if (core) {
        putLe32(b, 14, 12);
        putLe16(b, 18, width);
        putLe16(b, 20, height);
    } else {
        putLe32(b, 14, 40);
        putLe32(b, 18, width);
        putLe32(b, 22, height);
    }
    return b;
}

// A TIFF whose directory follows the header, with width and height entries of the given field types.
Bytes tiff(bool bigEndian, uint32_t width, uint32_t height, uint32_t widthType = 3, uint32_t heightType = 4)
{
    Bytes b;
    auto p16 = [&](size_t at, uint32_t v) { bigEndian ? putBe16(b, at, v) : putLe16(b, at, v); };
    auto p32 = [&](size_t at, uint32_t v) { bigEndian ? putBe32(b, at, v) : putLe32(b, at, v); };
    append(b, bigEndian ? "MM" : "II");
    p16(2, 42);
    p32(4, 8);
    p16(8, 3);
    // An entry takes 12 bytes: tag, type, count and value. Three of them from offset 10 end at 46,
    // where the offset of the next directory goes. The reader has to step over tag 254 to reach
    // 256 (width) and 257 (height).
    const uint32_t tags[3] = {254, 256, 257};
    const uint32_t types[3] = {4, widthType, heightType};
    const uint32_t values[3] = {0, width, height};
    for (int i = 0; i < 3; ++i) {
        const size_t entry = 10 + i * 12;
        p16(entry, tags[i]);
        p16(entry + 2, types[i]);
        p32(entry + 4, 1);
        // A 16-bit value fills the first two bytes of the 4-byte field in either byte order.
        // Written as 32 big-endian bits, 300 would be 00 00 01 2C and its first half would read as
        // 0.
        if (types[i] == 3) {
            p16(entry + 8, values[i]);
            p16(entry + 10, 0);
        } else {
            p32(entry + 8, values[i]);
        }
    }
    p32(46, 0);
    return b;
}

Bytes jpeg(uint32_t width, uint32_t height, uint8_t frameMarker = 0xC0)
{
    Bytes b = {0xFF, 0xD8};
    // An APP0 segment of 16 bytes, then a comment, then the frame.
    b.insert(b.end(), {0xFF, 0xE0});
    // A segment length counts its own two bytes but not the marker, so 16 from offset 4 ends at
    // 20. The comment's length of 4 covers itself and "hi" in the same way.
    putBe16(b, 4, 16);
    b.resize(4 + 16, 'J');
    b.insert(b.end(), {0xFF, 0xFE, 0x00, 0x04, 'h', 'i'});
    const size_t frame = b.size();
    b.insert(b.end(), {0xFF, frameMarker});
    putBe16(b, frame + 2, 17);
    b.resize(frame + 4, 0);
    b.push_back(8);
    // In a frame header the height comes before the width, after the length and the precision
    // byte.
    putBe16(b, frame + 5, height);
    putBe16(b, frame + 7, width);
    b.resize(frame + 2 + 17, 0);
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// The 33 bytes are the signature (8), the chunk length (4), its type (4), the IHDR data (13) and a
// checksum (4) left at zero. firstChunk must have four letters to fill offsets 12 to 15, just
// before the width.
Bytes png(uint32_t width, uint32_t height, const char* firstChunk = "IHDR", uint32_t chunkLength = 13)
{
    Bytes b = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    putBe32(b, 8, chunkLength);
    append(b, firstChunk);
    putBe32(b, 16, width);
    putBe32(b, 20, height);
    b.resize(33, 0);
    return b;
}

Bytes gif(uint32_t width, uint32_t height)
{
    Bytes b;
    append(b, "GIF89a");
    putLe16(b, 6, width);
    putLe16(b, 8, height);
    b.resize(13, 0);
    return b;
}

Bytes jp2(uint32_t width, uint32_t height)
{
    Bytes b = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
    // ftyp box of 20 bytes
    putBe32(b, 12, 20);
    append(b, "ftypjp2 ");
    b.resize(32, 0);
    // jp2h box holding ihdr (22 bytes) and colr (15 bytes)
    putBe32(b, 32, 8 + 22 + 15);
    append(b, "jp2h");
    // Box lengths include their own 8 header bytes: ihdr starts at 40, after the header of jp2h,
    // and its 22 bytes end at 62, where colr starts. The height again comes before the width.
    putBe32(b, 40, 22);
    append(b, "ihdr");
    putBe32(b, 48, height);
    putBe32(b, 52, width);
    b.resize(62, 0);
    putBe32(b, 62, 15);
    append(b, "colr");
    b.resize(77, 0);
    return b;
}

// The caller supplies the quotes around the numbers, so that a test can use the wrong kind or put
// spaces before them.
Bytes svg(const std::string& viewBox)
{
    // Nothing quoted follows the viewBox, so only its own quotes can be found.
    const std::string text = std::string("<?xml version='1.0'?>\n<!DOCTYPE svg>\n<svg width='10' ") +
                             kVornSvgNamespace + " viewBox=" + viewBox + ">\n</svg>\n";
    return Bytes(text.begin(), text.end());
}

struct IconImage {
    uint32_t width;
    uint32_t height;
    bool png;
};

// Lays out a 6-byte header, one 16-byte entry per image, then the image data in the same order.
// Kind 1 is an icon and 2 a cursor.
Bytes icon(const std::vector<IconImage>& images, uint16_t kind = 1)
{
    Bytes b;
    putLe16(b, 0, 0);
    putLe16(b, 2, kind);
    putLe16(b, 4, static_cast<uint32_t>(images.size()));
    size_t data = 6 + 16 * images.size();
    b.resize(data, 0);
    for (size_t i = 0; i < images.size(); ++i) {
        const size_t entry = 6 + 16 * i;
        // A side has one byte here: 256 is stored as 0 and 1500 as 220 (1500 - 5 * 256), so a size
        // of 1500 can be learned from the embedded image alone.
        b[entry] = images[i].width & 0xFF;
        b[entry + 1] = images[i].height & 0xFF;
        // Must be read before the image is appended, because the current end is the offset at
        // which the image will begin.
        putLe32(b, entry + 12, static_cast<uint32_t>(b.size()));
        if (images[i].png) {
            Bytes p = png(images[i].width, images[i].height);
            putLe32(b, entry + 8, static_cast<uint32_t>(p.size()));
            b.insert(b.end(), p.begin(), p.end());
        } else {
            const size_t header = b.size();
            putLe32(b, entry + 8, 40);
            putLe32(b, header, 40);
            putLe32(b, header + 4, images[i].width);
            // The bitmap header in an icon counts the colour rows and the mask rows together, so a
            // height of 48 is stored as 96 and expected back as 48.
            putLe32(b, header + 8, images[i].height * 2);
            b.resize(header + 40, 0);
        }
    }
    return b;
}

// Reads from a heap block of exactly the given length, so that a read past it is caught by the sanitizer.
int32_t sizeOf(const Bytes& b, size_t length, PictureSize* size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[length ? length : 1]);
    // The length must not exceed b.size(). Zero skips the copy, as the data pointer of an empty
    // vector may be null.
    if (length)
        std::memcpy(copy.get(), b.data(), length);
    return GetPictureSize(copy.get(), static_cast<uint32_t>(length), size);
}

int32_t typeOf(const Bytes& b, size_t length)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[length ? length : 1]);
    if (length)
        std::memcpy(copy.get(), b.data(), length);
    return GetPictureType(copy.get(), static_cast<uint32_t>(length));
}

int32_t sizeOf(const Bytes& b, PictureSize* size)
{
    return sizeOf(b, b.size(), size);
}

// The type is the answer expected from both GetPictureType and GetPictureSize.
struct SizeCase {
    const char* name;
    Bytes bytes;
    int32_t type;
    uint32_t width;
    uint32_t height;
};

// A new entry is picked up by the type, size and truncation tests alike; an icon's size must be
// right for the default system size. The top-down bitmap stores -50 as 0xFFFFFFCE and must give a
// height of 50.
std::vector<SizeCase> sizeCases()
{
    return {
        {"bmp", bmp(640, 480), PICTURE_BMP, 640, 480},
        {"bmp core header", bmp(33, 17, true), PICTURE_BMP, 33, 17},
        {"bmp top-down", bmp(100, static_cast<uint32_t>(-50)), PICTURE_BMP, 100, 50},
        {"tiff little-endian", tiff(false, 300, 200), PICTURE_TIFF, 300, 200},
        {"tiff big-endian", tiff(true, 300, 200), PICTURE_TIFF, 300, 200},
        {"tiff big-endian long width", tiff(true, 70000, 5, 4, 3), PICTURE_TIFF, 70000, 5},
        {"jpeg", jpeg(1024, 768), PICTURE_JPEG, 1024, 768},
        {"jpeg progressive", jpeg(12, 34, 0xC2), PICTURE_JPEG, 12, 34},
        {"png", png(800, 600), PICTURE_PNG, 800, 600},
        {"gif", gif(320, 240), PICTURE_GIF, 320, 240},
        {"jpeg 2000", jp2(1920, 1080), PICTURE_JPEG2000, 1920, 1080},
        {"svg", svg("'0 0 120 80'"), PICTURE_SVG, 120, 80},
        {"icon single", icon({{48, 48, false}}), PICTURE_ICON, 48, 48},
        {"icon single png", icon({{256, 256, true}}), PICTURE_ICON, 256, 256},
        {"cursor", icon({{32, 32, false}, {16, 16, false}}, 2), PICTURE_CURSOR, 32, 32},
        {"icon: the last image within reach of the system size", icon({{16, 16, false}, {32, 32, false},
         {48, 48, true}, {256, 256, true}}), PICTURE_ICON, 256, 256},
        {"icon: a far image is not taken", icon({{32, 32, false}, {2000, 2000, true}}), PICTURE_ICON, 32, 32},
        {"icon: a far first image is taken when nothing else is near", icon({{2000, 2000, true}, {3000, 3000, true}}),
         PICTURE_ICON, 2000, 2000},
    };
}

} // namespace

TEST(PictureType, NoDataShortAndUnknown)
{
    const uint8_t zeros[16] = {};
    EXPECT_EQ(GetPictureType(nullptr, 10), PICTURE_NO_DATA);
    EXPECT_EQ(GetPictureType(zeros, 0), PICTURE_NO_DATA);
    EXPECT_EQ(GetPictureType(zeros, 8), PICTURE_UNKNOWN);
    EXPECT_EQ(GetPictureType(zeros, 16), PICTURE_UNKNOWN);
    const Bytes p = png(1, 1);
    EXPECT_EQ(typeOf(p, 8), PICTURE_UNKNOWN) << "a whole signature is still too short";
    EXPECT_EQ(typeOf(p, 9), PICTURE_PNG);
}

TEST(PictureType, BitmapNeedsThirtyOneBytes)
{
    // The picture has 54 bytes and both prefixes still hold the signature, width and height, so
    // the length alone decides.
    const Bytes b = bmp(1, 1);
    EXPECT_EQ(typeOf(b, 30), PICTURE_UNKNOWN);
    EXPECT_EQ(typeOf(b, 31), PICTURE_BMP);
}

TEST(PictureType, RecognisesEveryKind)
{
    for (const SizeCase& c : sizeCases())
        EXPECT_EQ(typeOf(c.bytes, c.bytes.size()), c.type) << c.name;
    Bytes ico = icon({{16, 16, false}});
    // 22 is 6 + 16, the header and one entry; the 23rd byte is the first of the image data.
    EXPECT_EQ(typeOf(ico, 22), PICTURE_UNKNOWN) << "an icon needs more than 22 bytes";
    EXPECT_EQ(typeOf(ico, 23), PICTURE_ICON);
    putLe16(ico, 4, 0);
    EXPECT_EQ(typeOf(ico, ico.size()), PICTURE_UNKNOWN) << "an icon without images";
    const Bytes j2 = jp2(1, 1);
    EXPECT_EQ(typeOf(j2, 12), PICTURE_UNKNOWN) << "JPEG 2000 needs more than its signature";
}

TEST(PictureType, SvgNeedsDoctypeAndThePlatformNamespace)
{
    auto type = [](const std::string& text) { return typeOf(Bytes(text.begin(), text.end()), text.size()); };
    const std::string ns = kVornSvgNamespace;
    EXPECT_EQ(type("<?xml version='1.0'?><!DOCTYPE svg><svg " + ns + "/>"), PICTURE_SVG);
    EXPECT_EQ(type("<?xml version='1.0'?><svg " + ns + "/>"), PICTURE_UNKNOWN);
    EXPECT_EQ(type("<?xml version='1.0'?><!DOCTYPE svg><svg xmlns='http://www.w3.org/2000/svg'/>"), PICTURE_UNKNOWN);
    EXPECT_EQ(type(" <?xml version='1.0'?><!DOCTYPE svg><svg " + ns + "/>"), PICTURE_UNKNOWN);
}

TEST(PictureSize, ReadsEveryKind)
{
    for (const SizeCase& c : sizeCases()) {
        // Starting from 7 by 7 exposes a size that was not written.
        PictureSize size{7, 7};
        EXPECT_EQ(sizeOf(c.bytes, &size), c.type) << c.name;
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}

TEST(PictureSize, IconUsesTheSystemIconSize)
{
    // Only images within reach of the system size replace the first one; the last of them wins.
    const Bytes ico = icon({{16, 16, false}, {1500, 1500, true}, {32, 32, false}});
    // With 1500, the first image (16) gives way to the 1500 one, and 32 is too far away. With 16,
    // the 1500 image is passed over and 32 is the last within reach.
    SetSystemIconSizeSource([](int32_t* w, int32_t* h) { *w = 1500; *h = 1500; });
    PictureSize size{};
    EXPECT_EQ(sizeOf(ico, &size), PICTURE_ICON);
    EXPECT_EQ(size.width, 1500u);
    SetSystemIconSizeSource([](int32_t* w, int32_t* h) { *w = 16; *h = 16; });
    EXPECT_EQ(sizeOf(ico, &size), PICTURE_ICON);
    EXPECT_EQ(size.width, 32u);
    SetSystemIconSizeSource(nullptr);
    EXPECT_EQ(sizeOf(ico, &size), PICTURE_ICON);
    EXPECT_EQ(size.width, 32u);
}

TEST(PictureSize, IconSizeComesFromSystemMetricsElevenAndTwelve)
{
    // Far from 32 by 32, the second image replaces the first only when the system size is near it.
    const Bytes ico = icon({{1500, 1500, true}, {16, 16, false}});
    // Static, so that the lambda below can read it without a capture while the loop changes it
    // between cases.
    static int32_t s_metric = 0;
    static const SystemValueSource source{nullptr, [](int32_t index) -> uint32_t {
        return index == kMetricIconWidth || index == kMetricIconHeight ? static_cast<uint32_t>(s_metric) : 0u;
    }};
    struct Case {
        const char* name;
        const SystemValueSource* source;
        int32_t metric;
        uint32_t width;
    };
    const Case cases[] = {
        {"no metrics: 32 by 32", nullptr, 0, 16},
        {"metrics of 1500", &source, 1500, 1500},
        {"metrics of 20", &source, 20, 16},
        {"a failed metric reads as none", &source, -1, 16},
    };
    // With the cache off, each case gets its metrics from its own source.
    SetSystemValueCacheOn(false);
    for (const Case& c : cases) {
        s_metric = c.metric;
        SetSystemValueSource(c.source);
        PictureSize size{};
        EXPECT_EQ(sizeOf(ico, &size), PICTURE_ICON) << c.name;
        EXPECT_EQ(size.width, c.width) << c.name;
    }
    // The cached metrics count while the cache is on.
    s_metric = 0;
    // The last case's source is still installed and now answers 0, so a width of 1500 can come
    // from the cached metrics alone.
    CacheSystemMetric(kMetricIconWidth, 1500);
    CacheSystemMetric(kMetricIconHeight, 1500);
    SetSystemValueCacheOn(true);
    PictureSize size{};
    EXPECT_EQ(sizeOf(ico, &size), PICTURE_ICON);
    EXPECT_EQ(size.width, 1500u);
    SetSystemValueCacheOn(false);
    SetSystemValueSource(nullptr);
}

TEST(PictureSize, MalformedPicturesHaveNoSize)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes notIhdr = png(10, 10, "gAMA", 4);
    Bytes ihdrWrongLength = png(10, 10, "IHDR", 12);
    // The height entry is still present, but its value is 0.
    Bytes tiffNoHeight = tiff(false, 10, 0);
    Bytes tiffBadType = tiff(false, 10, 10, 5, 4);
    Bytes tiffDirectoryOutside = tiff(false, 10, 10);
    // Close to the top of the 32-bit range: adding 16 wraps to 0, so a bounds check on a 32-bit
    // sum would let this offset through.
    putLe32(tiffDirectoryOutside, 4, 0xFFFFFFF0);
    // 0xC4 lies among the frame markers but introduces Huffman tables, so its segment must not be
    // read as a frame.
    Bytes jpegNoFrame = jpeg(5, 5, 0xC4);
    Bytes jp2ShortBox = jp2(5, 5);
    putBe32(jp2ShortBox, 12, 8);
    Bytes jp2NoIhdr = jp2(5, 5);
    std::memcpy(jp2NoIhdr.data() + 44, "ihdx", 4);
    Bytes iconOffsetOutside = icon({{16, 16, false}, {32, 32, false}});
    // This is the offset field of the second entry. The first image is intact, yet the icon as a
    // whole is expected to have no size.
    putLe32(iconOffsetOutside, 6 + 16 + 12, 0xFFFFFFFF);
    const Case cases[] = {
        {"png whose first chunk is not IHDR", notIhdr},
        {"png IHDR of wrong length", ihdrWrongLength},
        {"tiff without height", tiffNoHeight},
        {"tiff width of another field type", tiffBadType},
        {"tiff directory past the end", tiffDirectoryOutside},
        {"jpeg without a frame", jpegNoFrame},
        {"jpeg 2000 box below 9 bytes", jp2ShortBox},
        {"jpeg 2000 without ihdr", jp2NoIhdr},
        {"icon image outside the data", iconOffsetOutside},
        {"svg viewBox in double quotes", svg("\"0 0 120 80\"")},
        {"svg viewBox without numbers", svg("'a b c d'")},
        {"svg viewBox quote too far", svg("                         '0 0 120 80'")},
    };
    for (const Case& c : cases) {
        // The 7s must be gone afterwards: a failure has to clear the size as well as return
        // PICTURE_UNKNOWN.
        PictureSize size{7, 7};
        EXPECT_EQ(sizeOf(c.bytes, &size), PICTURE_UNKNOWN) << c.name;
        EXPECT_EQ(size.width, 0u) << c.name;
        EXPECT_EQ(size.height, 0u) << c.name;
    }
}

TEST(PictureSize, SvgWithFewerNumbersKeepsZeros)
{
    PictureSize size{7, 7};
    // The third number is the width. A missing fourth leaves the height at 0 but is no failure,
    // unlike a viewBox without numbers.
    EXPECT_EQ(sizeOf(svg("'0 0 120'"), &size), PICTURE_SVG);
    EXPECT_EQ(size.width, 120u);
    EXPECT_EQ(size.height, 0u);
    EXPECT_EQ(sizeOf(svg("'0 0 99999999999 5'"), &size), PICTURE_SVG);
    EXPECT_EQ(size.width, 0xFFFFFFFFu) << "clamped";
}

// Every prefix of every picture, and every picture with each byte spoiled in turn, is read without a
// read past its end: the answer is its type with a size, or -1, or 0 for no data.
TEST(PictureSize, TruncatedAndSpoiledInputsStayInBounds)
{
    for (const SizeCase& c : sizeCases()) {
        for (size_t length = 0; length <= c.bytes.size(); ++length) {
            PictureSize size{};
            const int32_t type = sizeOf(c.bytes, length, &size);
            EXPECT_TRUE(type == c.type || type == PICTURE_UNKNOWN || type == PICTURE_NO_DATA)
                << c.name << " length " << length << " type " << type;
            // Both answers without a picture, -1 and 0, must leave no half-read size behind.
            if (type <= 0) {
                EXPECT_TRUE(size.width == 0 && size.height == 0) << c.name << " length " << length;
            }
        }
        for (size_t at = 0; at < c.bytes.size(); ++at) {
            for (uint8_t spoil : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}}) {
                Bytes spoiled = c.bytes;
                spoiled[at] = spoil;
                PictureSize size{};
                // The result goes unchecked because a changed byte may rightly give another type
                // or size; what counts is that the exact-length copy is not overrun.
                sizeOf(spoiled, &size);
            }
        }
    }
}

TEST(DibColorCount, UsedColoursOrTheDepthsPalette)
{
    // The info header has its depth at 14 and its used-colour count at 32; the 12-byte core header
    // has its depth at 10 and no such count.
    auto info = [](uint16_t bits, uint32_t used) {
        Bytes b(40, 0);
        putLe32(b, 0, 40);
        putLe16(b, 14, bits);
        putLe32(b, 32, used);
        return b;
    };
    auto core = [](uint16_t bits) {
        Bytes b(12, 0);
        putLe32(b, 0, 12);
        putLe16(b, 10, bits);
        return b;
    };
    struct Case {
        Bytes header;
        int32_t count;
    };
    // A used count other than zero wins at either depth tried. Without one, a depth up to 8 gives
    // a power of two (4 bits, 16 colours) and 16 or 24 bits give 0. 0xFFFFFFFF is cut to the
    // largest int32_t.
    const Case cases[] = {
        {info(1, 0), 2},    {info(4, 0), 16},  {info(8, 0), 256}, {info(24, 0), 0}, {info(16, 0), 0},
        {info(8, 100), 100}, {info(24, 12), 12}, {info(8, 0xFFFFFFFF), 0x7FFFFFFF},
        {core(1), 2},       {core(4), 16},     {core(8), 256},    {core(24), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDibColorCount(c.header.data(), static_cast<uint32_t>(c.header.size())), c.count);
    const Bytes whole = info(8, 0);
    EXPECT_EQ(GetDibColorCount(nullptr, 40), 0);
    // The size field announces 40 bytes, so even a prefix of 12, enough for a core header, must
    // count as no palette.
    for (uint32_t length = 0; length < 40; ++length) {
        std::unique_ptr<uint8_t[]> copy(new uint8_t[length ? length : 1]);
        std::memcpy(copy.get(), whole.data(), length);
        EXPECT_EQ(GetDibColorCount(copy.get(), length), 0) << length;
    }
}
