// The surface's own operations and its text chunks.
#include "RecordingSurface.h"
#include "vomdraw/SurfaceTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Calls the surface's own helpers and checks which overridable operations they end in.
TEST(Surface, OwnOperationsGoThroughTheDrawingOnes)
{
    RecordingSurface surface;
    surface.drawString("s", 4, 5);
    surface.setTextRotation(10, 20);
    // The rotation set before, 10 and 20, must come back after the text drawn at 45.
    surface.drawStringRotated("r", 1, 2, 45);
    EXPECT_EQ(surface.log, "text s 4,5,32767,32767 256\nrotation 10 20\nrotation 45 45\ntext r 1,2,32767,32767 256\n"
                           "rotation 10 20\n");
    // Starting from 7 shows that queryValue really writes the 0.
    int32_t value = 7;
    surface.queryValue(3, &value);
    EXPECT_EQ(value, 0);

    const float values[6] = {2, 0, 0, 2, 5, 6};
    surface.setTransform(values);
    EXPECT_TRUE(surface.hasTransform());
    EXPECT_EQ(surface.transform()[4], 5);
    surface.clearTransform();
    EXPECT_FALSE(surface.hasTransform());

    // getImageIndx gives the position in the list, or -1 if absent. Adding 9 a second time makes
    // no new entry, so 4 stays at position 1.
    EXPECT_EQ(surface.getImageIndx(9), -1);
    surface.addImageIndx(9);
    surface.addImageIndx(4);
    surface.addImageIndx(9);
    EXPECT_EQ(surface.getImageIndx(9), 0);
    EXPECT_EQ(surface.getImageIndx(4), 1);

    // The program's pictures get indexes above the defined ones; a keyed one is found again, key 0 never.
    EXPECT_EQ(surface.newImageIndx(77), 10u);
    EXPECT_EQ(surface.newImageIndx(0), 11u);
    EXPECT_EQ(surface.keyedImageIndx(77), 10u);
    EXPECT_EQ(surface.keyedImageIndx(0), 0u);
    EXPECT_EQ(surface.keyedImageIndx(78), 0u);
    // The list now holds 9, 4, 10 and 11, which puts 11 at position 3.
    EXPECT_EQ(surface.getImageIndx(11), 3);
}

TEST(Surface, TextChunksKeepTheirTextAndCutTheirHighlight)
{
    struct Case {
        const char* text;
        uint32_t start;
        uint32_t count;
        uint32_t wantStart;
        uint32_t wantCount;
    };
    // A highlight is cut to the text: 9 characters from position 4 of "abcdef" leave 2, and a
    // start of 7 in "abc" moves back to 3 with nothing highlighted.
    const Case cases[] = {{"abcdef", 1, 3, 1, 3}, {"abcdef", 4, 9, 4, 2}, {"abc", 7, 1, 3, 0}, {"", 0, 5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // create hands over a raw pointer that the caller owns, and null when it refuses the text.
        std::unique_ptr<CSurfaceTextChunk> chunk(CSurfaceTextChunk::create(
            c.text, static_cast<uint32_t>(std::strlen(c.text)), 3, 4, CSurfaceTextChunk::kNewLine | CSurfaceTextChunk::kMnemonic));
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->text(), c.text);
        EXPECT_TRUE(chunk->startsLine());
        EXPECT_TRUE(chunk->isMnemonic());
        EXPECT_FALSE(chunk->continues());
        chunk->setHighlight(c.start, c.count);
        EXPECT_EQ(chunk->highlightStart(), c.wantStart);
        EXPECT_EQ(chunk->highlightCount(), c.wantCount);
    }
    EXPECT_EQ(CSurfaceTextChunk::create(nullptr, 3, 0, 0, 0), nullptr);
    // One character over the limit is refused outright, not shortened.
    std::string tooLong(CSurfaceTextChunk::kMaxLength + 1, 'x');
    EXPECT_EQ(CSurfaceTextChunk::create(tooLong.data(), static_cast<uint32_t>(tooLong.size()), 0, 0, 0), nullptr);
}

} // namespace
