// The surface canvas carries a player's surface operations onto a program canvas, telling it only of real
// changes, and draws the platform's SVG drawings scaled into their rectangle.
#include "PictureTestSupport.h"
#include "guiObjects/CSurfaceCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"

#include <memory>
#include <string>

namespace {

// Records the drawing calls that reach the kit as lines of text, so a test can compare the whole
// log and thereby check order, arguments and the absence of extra calls at once. A test drives a
// CSurfaceCanvas or DrawPicture over the fixture's canvas, which passes the work down to this kit.
// Image draws are not logged here; they are looked up in the drawn list that comes with the base
// kit. The log grows until it is cleared, so a test that runs several cases on one fixture has to
// empty it between them.
class SurfaceKit : public PictureKit {
public:
    void pdrawLineAttributes(Java::Graphics*, int32_t color, int32_t width, int32_t style) override
    {
        add("pen " + std::to_string(color) + " " + std::to_string(width) + " " + std::to_string(style));
    }
    void pdrawFillColor(Java::Graphics*, int32_t color) override { add("fill " + std::to_string(color)); }
    void drawString(Java::Graphics*, const char* text, const Rect& r, int32_t flags) override
    {
        add("text " + std::string(text) + " " + rect(r) + " " + std::to_string(flags));
    }
    void pdrawFilledRectangle(Java::Graphics*, const Rect& r) override { add("rect " + rect(r)); }
    // The two middle coefficients are left unnamed and out of the log, so a rotation or shear
    // would not show up in a comparison.
    void psetTransform(Java::Graphics*, double m11, double, double, double m22, int32_t dx, int32_t dy) override
    {
        char line[96];
        // %g prints a whole factor without decimals, which is why the expected text reads "2 3"
        // and not "2.000000 3.000000".
        std::snprintf(line, sizeof line, "transform %g %g %d %d", m11, m22, dx, dy);
        add(line);
    }
    void prestoreTransform(Java::Graphics*) override { add("restore"); }
    void setClipRectangle(Java::Graphics*, const Rect& r) override { add("clip " + rect(r)); }
    std::string log;

private:
    void add(const std::string& line) { log += line + "\n"; }
    static std::string rect(const Rect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
};

class SurfaceCanvas : public PictureTest {
protected:
    // The kit stands before the canvas because the canvas is built with its address; members are
    // built in this order and destroyed in reverse.
    SurfaceKit kit;
    KitCanvas canvas{&kit, &graphics};
};

TEST_F(SurfaceCanvas, PenAndBrushReachTheCanvasOnlyWhenTheyChange)
{
    CSurfaceCanvas surface(&canvas);
    const CSurfacePen pen{0x112233, SURFACE_PEN_SOLID, 2};
    surface.setPen(pen);
    surface.setPen(pen);
    surface.setBrush({0x0000FF, SURFACE_BRUSH_SOLID, 0});
    surface.setBrush({0x0000FF, SURFACE_BRUSH_SOLID, 0});
    // A KEEP brush becomes the current brush but sends no fill, so the log still ends with 255
    // while currentBrush() reports 0x00FF00.
    surface.setBrush({0x00FF00, SURFACE_BRUSH_KEEP, 0});
    EXPECT_EQ(kit.log, "pen 1122867 2 0\nfill 255\n");
    EXPECT_EQ(surface.currentBrush().color, 0x00FF00u);
}

TEST_F(SurfaceCanvas, TextChunksBecomeOneText)
{
    struct Chunk {
        const char* text;
        int32_t y;
        uint32_t flags;
    };
    struct Case {
        std::vector<Chunk> chunks;
        uint32_t flags;
        std::string text;
    };
    // A new line starts at kNewLine or when y changes, as 0 to 12 does in the second case;
    // kContinuation joins "c" to "b" although y goes back to 0. The mnemonic chunk gets one
    // leading ampersand and a literal one is doubled, except with 0x800 in the flags, where the
    // text stays as it is.
    const Case cases[] = {
        {{{"a", 0, 0}, {"b", 0, CSurfaceTextChunk::kNewLine}}, 0, "a\nb"},
        {{{"a", 0, 0}, {"b", 12, 0}, {"c", 0, CSurfaceTextChunk::kContinuation}}, 0, "a\nbc"},
        {{{"x", 0, CSurfaceTextChunk::kMnemonic}, {"y&z", 0, 0}}, 0, "&xy&&z"},
        {{{"y&z", 0, 0}}, 0x800, "y&z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kit.log.clear();
        CSurfaceCanvas surface(&canvas);
        Array<CSurfaceTextChunk, 2> chunks;
        std::vector<std::unique_ptr<CSurfaceTextChunk>> owned;
        for (const Chunk& chunk : c.chunks) {
            // The array takes plain pointers, so the unique_ptrs keep the chunks alive through the
            // draw and free them afterwards.
            owned.emplace_back(CSurfaceTextChunk::create(chunk.text, static_cast<uint32_t>(std::strlen(chunk.text)),
                                                         0, chunk.y, chunk.flags));
            chunks.insertAt(owned.back().get(), chunks.count() + 1);
        }
        SurfaceRect r{0, 0, 100, 40};
        // The 0x10 added here is expected to be gone from the flags that drawString receives.
        EXPECT_TRUE(surface.DrawTextChunks(chunks, r, c.flags | 0x10));
        EXPECT_EQ(kit.log, "text " + c.text + " 0,0,100,40 " + std::to_string(c.flags) + "\n");
    }
}

TEST_F(SurfaceCanvas, ImagesAreDefinedOnceAndDrawnByIndex)
{
    const Bytes first = EncodeImage(13, 4, 4, Quarters);
    const Bytes second = EncodeImage(13, 6, 6, Quarters);
    CSurfaceCanvas surface(&canvas);
    surface.defineImage(3, first.data(), static_cast<uint32_t>(first.size()), 4, 4, 0);
    // Index 3 is already taken, so this second definition is ignored and the first image stays;
    // the null data for index 4 loads nothing either.
    surface.defineImage(3, second.data(), static_cast<uint32_t>(second.size()), 6, 6, 0);
    surface.defineImage(4, nullptr, 10, 1, 1, 0);
    ASSERT_EQ(javaApp->loaded.size(), 1u);
    surface.drawImage({0, 0, 8, 8}, 3, 1, 0, 0);
    // Index 4 never got an image, so this draw must pass without reaching the kit.
    surface.drawImage({0, 0, 8, 8}, 4, 1, 0, 0);
    ASSERT_EQ(kit.drawn.size(), 1u);
    EXPECT_EQ(kit.drawn[0].image, javaApp->loaded[0].id);
}

TEST_F(SurfaceCanvas, NoClipBeforeAClipBoxChangesNothing)
{
    CSurfaceCanvas surface(&canvas);
    // With no clip box set yet there is nothing to undo, so the null must not reach the kit.
    surface.SetClipRect(nullptr);
    EXPECT_EQ(kit.log, "");
    const SurfaceRect clip{1, 2, 30, 40};
    surface.SetClipRect(&clip);
    EXPECT_EQ(kit.log, "clip 1,2,30,40\n");
}

TEST_F(SurfaceCanvas, SvgPicturesAreScaledIntoTheirRectangle)
{
    const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<svg viewBox='0 0 20 10' "
                             "xmlns:vorn=\"http://vorn.example/svg\"><g transform='translate(2,3)'>"
                             "<rect width='4' height='5' fill='#ff0000'/></g></svg>";
    CInUsePic* picture = nullptr;
    ASSERT_EQ(CInUsePic::Make(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                              0, &picture),
              VR_OK);
    ASSERT_EQ(picture->GetKind(), PICTURE_SVG);
    // The 20 by 10 view box goes into 40 by 30, giving factors 2 and 3. The group's move of (2,3)
    // is scaled too: 100 + 2*2 = 104 and 50 + 3*3 = 59.
    EXPECT_EQ(DrawPicture(picture, &canvas, Rect{100, 50, 140, 80}, 0, 0, true, PICTURE_SRCCOPY, PICTURE_NO_COLOR, 1),
              VR_OK);
    // Twice as wide and three times as high, from the rectangle's corner; the group's move on top, in the
    // drawing's units; each transform given back, down to none. The rectangle has no stroke: a null pen.
    EXPECT_EQ(kit.log, "restore\ntransform 2 3 100 50\nrestore\ntransform 2 3 104 59\npen 0 0 5\nfill 255\n"
                       "rect 0,0,4,5\nrestore\ntransform 2 3 100 50\nrestore\ntransform 1 1 0 0\n");
    picture->Release();
}

} // namespace
