// Cutting an animated GIF into its frames: what each frame is told and shows, and the refusal of every
// file whose blocks cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GifTestFiles.h"
#include "general/GifFrames.h"

namespace {

struct TakenFrame {
    GifFrameInfo info;
    GifBytes bytes;
};

// Keeps a copy of every frame it is given. The copy is needed because the bytes belong to the
// buffer being split, which the splitter goes on cutting and the test shrinks afterwards.
class RecordingSink : public CGifFrameSink {
public:
    bool TakeFrame(const GifFrameInfo& frame, const uint8_t* bytes, uint32_t length) override
    {
        frames.push_back({frame, GifBytes(bytes, bytes + length)});
        // The frame is stored before the answer is chosen, so a refused frame is recorded too:
        // with refuseAt 2 the first call sees size 1 and accepts, the second sees size 2 and
        // refuses, and both frames are in the list.
        return refuseAt == 0 || frames.size() < refuseAt;
    }
    std::vector<TakenFrame> frames;
    std::size_t refuseAt = 0;  // 1-based frame the sink refuses; 0 none
};

// Three frames of a 20 x 20 screen: a full red one, a green one at (10, 10) and a blue one at (2, 3).
GifTestFile threeFrames()
{
    GifTestFile file;
    file.width = 20;
    file.height = 20;
    file.globalTable = BasicGifTable();
    // Delays, disposals, offsets and sizes differ from frame to frame, so a value reported for the
    // wrong frame fails the comparison.
    file.frames = {SolidGifFrame(0, 0, 20, 20, 1, 0, 1), SolidGifFrame(10, 10, 10, 10, 2, 5, 2),
                   SolidGifFrame(2, 3, 8, 6, 3, 25, 3)};
    return file;
}

// Splits the buffer in place. The length goes in as the full size and comes back as what is left,
// and the vector is cut to it, so a caller that needs the original bytes must copy them first.
GifSplitResult split(GifBytes& bytes, RecordingSink& sink)
{
    uint32_t length = static_cast<uint32_t>(bytes.size());
    const GifSplitResult result = SplitGifFrames(bytes.data(), length, sink);
    // A length above the size would make the resize below append zeros instead of cutting.
    EXPECT_LE(length, bytes.size());
    bytes.resize(length);
    return result;
}

TEST(GifFrames, EachFrameIsTheFirstImageOfWhatRemainsWithItsOwnSizeDelayOffsetAndDisposal)
{
    const GifTestFile file = threeFrames();
    GifBytes bytes = EncodeGif(file);
    RecordingSink sink;
    const GifSplitResult result = split(bytes, sink);
    EXPECT_EQ(result.result, GIF_SPLIT_ANIMATION);
    EXPECT_EQ(result.frames, 3u);
    ASSERT_EQ(sink.frames.size(), 3u);

    // Hundredths become milliseconds: 25 gives 250, while 0 and 5 would give 0 and 50 and are
    // raised to the minimum.
    const int delays[] = {100, 100, 250};  // 0 and 5 hundredths play for 100 ms
    for (std::size_t i = 0; i < 3; ++i) {
        const GifTestFrame& frame = file.frames[i];
        const TakenFrame& taken = sink.frames[i];
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(taken.info.delay, delays[i]);
        EXPECT_EQ(taken.info.disposal, static_cast<uint32_t>(frame.disposal));
        EXPECT_EQ(taken.info.left, frame.left);
        EXPECT_EQ(taken.info.top, frame.top);
        // No frame of this file names a transparent entry, and 0x80000000 is how the splitter
        // reports that. It cannot be mistaken for a colour, which uses only the low 24 bits.
        EXPECT_EQ(taken.info.transparentColor, 0x80000000u);
        const GifFirstImage image = ReadFirstGifImage(taken.bytes.data(), static_cast<uint32_t>(taken.bytes.size()));
        ASSERT_TRUE(image.ok);
        // Each frame becomes a picture of its own: the screen shrinks to the frame's size and the
        // image moves to (0, 0). The second frame is thus 10 x 10 at (0, 0), and its place at (10,
        // 10) survives only in the frame info.
        EXPECT_EQ(image.screenWidth, frame.width);
        EXPECT_EQ(image.screenHeight, frame.height);
        EXPECT_EQ(image.left, 0);
        EXPECT_EQ(image.top, 0);
        EXPECT_EQ(image.width, frame.width);
        EXPECT_EQ(image.height, frame.height);
        // The compressed data must come through byte for byte. The 4 is the size of the global
        // table, which sets the code size the encoder used.
        EXPECT_EQ(image.data, EncodeGifImageData(frame, 4));
        // Bytes handed to the sink run on to the end of what remains, so the first two frames are
        // followed by further blocks and only the last by the trailer.
        EXPECT_EQ(image.trailerFollows, i == 2);
    }
    // Every frame was cut out: the header, the table and the trailer are left.
    EXPECT_EQ(bytes.size(), 13u + 12u + 1u);
}

TEST(GifFrames, AnImageFollowedDirectlyByTheTrailerIsAStillPictureAndCostsNoFrame)
{
    GifTestFile file;
    file.width = 4;
    file.height = 4;
    file.globalTable = BasicGifTable();
    file.frames = {SolidGifFrame(0, 0, 4, 4, 1, 10, 0)};
    GifBytes still = EncodeGif(file);
    RecordingSink sink;
    EXPECT_EQ(split(still, sink).result, GIF_SPLIT_STILL);
    EXPECT_TRUE(sink.frames.empty());

    // With anything between the image and the trailer the single frame is found, and still costs nothing.
    file.beforeTrailer = GifComment("made by the tests");
    GifBytes commented = EncodeGif(file);
    // Taken before the split, which works in the buffer itself, to prove that a single frame is
    // counted without anything being cut or handed out.
    const GifBytes unchanged = commented;
    RecordingSink second;
    const GifSplitResult result = split(commented, second);
    EXPECT_EQ(result.result, GIF_SPLIT_STILL);
    EXPECT_EQ(result.frames, 1u);
    EXPECT_TRUE(second.frames.empty());
    EXPECT_EQ(commented, unchanged);
}

// Extensions with a known label are skipped by their sub-block sizes; the plain text case has two
// sub-blocks, so skipping only the first would lose the frames after it. An unknown label or block
// ends the walk without an error and keeps the frames found so far.
TEST(GifFrames, ExtensionsAreSkippedAndAWalkEndsAtAnUnknownLabelOrTheEndOfTheData)
{
    struct Case {
        const char* name;
        GifBytes beforeSecond;  // blocks before the second frame
        GifBytes beforeTrailer;
        bool trailer;
        uint32_t frames;
    };
    const Case cases[] = {
        {"comment and application blocks", GifComment("between"), GifApplicationBlock(), true, 3},
        {"plain text block", {0x21, 0x01, 2, 'a', 'b', 1, 'c', 0}, {}, true, 3},
        {"no trailer", {}, {}, false, 3},
        {"unknown extension label", {0x21, 0x77, 1, 0, 0}, {}, true, 1},
        {"unknown block", {0x99}, {}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifTestFile file = threeFrames();
        file.frames[1].before = c.beforeSecond;
        file.beforeTrailer = c.beforeTrailer;
        file.trailer = c.trailer;
        GifBytes bytes = EncodeGif(file);
        RecordingSink sink;
        const GifSplitResult result = split(bytes, sink);
        EXPECT_EQ(result.frames, c.frames);
        // The kind follows from the count: a walk stopped before the second frame has found one
        // frame, which makes the file a still picture and not a malformed one.
        EXPECT_EQ(result.result, c.frames >= 2 ? GIF_SPLIT_ANIMATION : GIF_SPLIT_STILL);
    }
}

// The colour starts at 0xDDDDDD and goes down by one while another entry of the table holds it. In
// "taken twice over" the entries 0xDDDDDD and 0xDCDDDD, the latter 0xDDDDDC as a COLORREF, rule
// out two values, so 0xDDDDDB is left. The transparent entry's own colour does not count as taken.
TEST(GifFrames, ATransparentEntryGetsAColourNoOtherEntryHoldsOnlyWhileItsFrameIsMade)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> table;  // 0xRRGGBB
        int index;
        uint32_t color;               // COLORREF, red in the low byte
    };
    const Case cases[] = {
        {"free", {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, 2, 0xDDDDDD},
        {"taken elsewhere", {0x000000, 0xDDDDDD, 0x00FF00, 0x0000FF}, 2, 0xDDDDDC},
        {"taken twice over", {0xDCDDDD, 0xDDDDDD, 0x00FF00, 0x0000FF}, 3, 0xDDDDDB},
        {"held by the entry itself", {0x000000, 0xFF0000, 0xDDDDDD, 0x0000FF}, 2, 0xDDDDDD},
        {"outside the table", {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, 200, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifTestFile file = threeFrames();
        file.globalTable = c.table;
        // Index 200 lies outside the four-entry table, so that frame has no entry to recolour and
        // reports no transparent colour.
        file.frames[0].transparentIndex = c.index;
        GifBytes bytes = EncodeGif(file);
        RecordingSink sink;
        ASSERT_EQ(split(bytes, sink).result, GIF_SPLIT_ANIMATION);
        EXPECT_EQ(sink.frames[0].info.transparentColor, c.color);
        EXPECT_EQ(sink.frames[1].info.transparentColor, 0x80000000u);
        const GifFirstImage first =
            ReadFirstGifImage(sink.frames[0].bytes.data(), static_cast<uint32_t>(sink.frames[0].bytes.size()));
        const GifFirstImage second =
            ReadFirstGifImage(sink.frames[1].bytes.data(), static_cast<uint32_t>(sink.frames[1].bytes.size()));
        ASSERT_TRUE(first.ok && second.ok);
        if (c.color != 0x80000000) {
            // Swaps red and blue, since the table is read as 0xRRGGBB: COLORREF 0xDDDDDC becomes
            // 0xDCDDDD.
            const uint32_t rgb = ((c.color & 0xFF) << 16) | (c.color & 0xFF00) | ((c.color >> 16) & 0xFF);
            EXPECT_EQ(first.table[static_cast<std::size_t>(c.index)], rgb);
        }
        // The next frame shows the entry's own colour again.
        EXPECT_EQ(second.table, c.table);
    }
}

// The search for a free colour looks at the local table when the frame has one. Its second entry
// already holds 0xDDDDDD, so the first is marked with 0xDDDDDC, which reads back as 0xDCDDDD.
TEST(GifFrames, ALocalColourTableIsTheOneItsFrameMarks)
{
    GifTestFile file = threeFrames();
    file.frames[1].localTable = {0x112233, 0xDDDDDD};
    file.frames[1].transparentIndex = 0;
    GifBytes bytes = EncodeGif(file);
    RecordingSink sink;
    ASSERT_EQ(split(bytes, sink).result, GIF_SPLIT_ANIMATION);
    EXPECT_EQ(sink.frames[1].info.transparentColor, 0xDDDDDCu);
    const GifFirstImage image =
        ReadFirstGifImage(sink.frames[1].bytes.data(), static_cast<uint32_t>(sink.frames[1].bytes.size()));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.table, (std::vector<uint32_t>{0xDCDDDD, 0xDDDDDD}));
}

// Offsets in the three-frame file.
constexpr std::size_t kFirstControl = 13 + 12;
// A graphic control extension takes 8 bytes: introducer, label, size, four bytes of data and a
// terminator. The descriptor therefore starts at 25 + 8 = 33.
constexpr std::size_t kFirstDescriptor = kFirstControl + 8;

// Each case damages one block of a good file and expects the name of that block in the result.
// Most cuts end inside the block; the others change a size or a terminator and leave the length
// alone.
TEST(GifFrames, EveryBlockThatCannotBeReadRefusesTheFile)
{
    struct Case {
        const char* name;
        std::function<void(GifBytes&)> damage;
        const char* what;
    };
    // The descriptor is 10 bytes long, so the image data starts at 43 with the code size; the size
    // of the first sub-block follows at 44.
    const std::size_t firstData = kFirstDescriptor + 10;
    const Case cases[] = {
        {"not a GIF", [](GifBytes& b) { b[0] = 'P'; }, "the header"},
        {"short header", [](GifBytes& b) { b.resize(12); }, "the header"},
        {"global table cut", [](GifBytes& b) { b.resize(13 + 7); }, "the global colour table"},
        {"control extension cut", [](GifBytes& b) { b.resize(kFirstControl + 5); }, "a graphic control extension"},
        {"control extension of another size", [](GifBytes& b) { b[kFirstControl + 2] = 5; },
         "a graphic control extension"},
        {"control extension without terminator", [](GifBytes& b) { b[kFirstControl + 7] = 9; },
         "a graphic control extension"},
        {"extension label cut", [](GifBytes& b) { b.resize(kFirstControl + 1); }, "an extension label"},
        {"comment without terminator",
         [](GifBytes& b) {
             // Everything from the first control extension on is replaced, so the new block is the
             // last in the file and its three bytes of text end at the end of the data.
             b.resize(kFirstControl);
             b.insert(b.end(), {0x21, 0xFE, 3, 'a', 'b', 'c'});
         },
         "a comment extension"},
        {"application block past the end",
         [](GifBytes& b) {
             // The block announces 11 bytes and only two follow.
             b.resize(kFirstControl);
             b.insert(b.end(), {0x21, 0xFF, 11, 'N', 'E'});
         },
         "an extension block"},
        {"image descriptor cut", [](GifBytes& b) { b.resize(kFirstDescriptor + 9); }, "an image descriptor"},
        {"local table past the end", [](GifBytes& b) { b[kFirstDescriptor + 9] = 0x87; }, "a local colour table"},
        {"code size missing", [](GifBytes& b) { b.resize(firstData); }, "the image data"},
        {"data block past the end", [](GifBytes& b) { b.resize(firstData + 2 + 10); }, "the image data"},
        {"data without terminator", [](GifBytes& b) { b.resize(firstData + 1 + 1 + b[firstData + 1]); },
         "the image data"},
    };
    // The local table case sets the flag and size bits to 0x87, which announces 256 entries or 768
    // bytes, more than the whole file. The data without terminator case reads the first
    // sub-block's size from the file and keeps exactly that many bytes after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifBytes bytes = EncodeGif(threeFrames());
        c.damage(bytes);
        const GifBytes unchanged = bytes;
        RecordingSink sink;
        const GifSplitResult result = split(bytes, sink);
        EXPECT_EQ(result.result, GIF_SPLIT_MALFORMED);
        EXPECT_STREQ(result.what, c.what);
        // Refused before any frame is made, and left as it came.
        EXPECT_TRUE(sink.frames.empty());
        EXPECT_EQ(bytes, unchanged);
    }
}

// Tries every length from an empty buffer to one byte short of the whole file. Which result comes
// back depends on where the cut falls, so any of the three is accepted, but a malformed one must
// name its block. At size 0 the data pointer may be null.
TEST(GifFrames, AFileCutAnywhereIsReadInsideItsLength)
{
    const GifBytes whole = EncodeGif(threeFrames());
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        // A copy of exactly the cut size, so that the sanitizers see any read past it.
        GifBytes bytes(whole.begin(), whole.begin() + static_cast<long>(size));
        RecordingSink sink;
        const GifSplitResult result = split(bytes, sink);
        if (result.result == GIF_SPLIT_MALFORMED)
            EXPECT_NE(result.what, nullptr);
        else
            EXPECT_TRUE(result.result == GIF_SPLIT_STILL || result.result == GIF_SPLIT_ANIMATION);
    }
}

// The count in the result covers accepted frames only: the second frame reaches the sink and is
// refused, so the sink holds two while the result says one, and the third is not offered.
TEST(GifFrames, AFrameTheSinkRefusesEndsTheSplit)
{
    GifBytes bytes = EncodeGif(threeFrames());
    RecordingSink sink;
    sink.refuseAt = 2;
    const GifSplitResult result = split(bytes, sink);
    EXPECT_EQ(result.result, GIF_SPLIT_REFUSED);
    EXPECT_EQ(result.frames, 1u);
    EXPECT_EQ(sink.frames.size(), 2u);
}

// The limit is met exactly at 10 hundredths; 9 would be 90 ms and is raised. 65535 is the largest
// value the 16-bit field can hold, and its 655350 ms needs more than 16 bits.
TEST(GifFrames, DelaysBelowATenthOfASecondPlayForATenth)
{
    const uint32_t hundredths[] = {0, 5, 9, 10, 25, 65535};
    const int32_t expected[] = {100, 100, 100, 100, 250, 655350};
    for (std::size_t i = 0; i < std::size(hundredths); ++i)
        EXPECT_EQ(GifFrameDelay(hundredths[i]), expected[i]) << hundredths[i];
}

} // namespace
