// The canvas fills its hatch modes with the program's pattern bitmaps and draws the inverse checkerboard.
#include "PictureTestSupport.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"

namespace {

struct BrushFill {
    std::string shape;
    int32_t pattern;
    int32_t fore;
    int32_t back;
};

// Records brush fills and plain outlines in call order instead of painting them. Tiled draws are
// not overridden here, so they go to the base kit and turn up in its drawn list, which the tests
// read separately.
class PatternKit : public PictureKit {
public:
    void pdrawBrushFilledRectangle(Java::Graphics*, const Rect&, int32_t image, int32_t fore, int32_t back) override
    {
        fills.push_back({"rectangle", image, fore, back});
    }
    void pdrawBrushFilledEllipse(Java::Graphics*, const Rect&, int32_t image, int32_t fore, int32_t back) override
    {
        fills.push_back({"ellipse", image, fore, back});
    }
    // An outline goes into the same list as the fills, so order and count are checked together.
    // Its zero pattern matches the 0 that the hatch test expects for mode 1.
    void pdrawRectangle(Java::Graphics*, const Rect&) override { fills.push_back({"outline", 0, 0, 0}); }
    std::vector<BrushFill> fills;
};

CInUsePic* NoBitmaps(uint32_t, int32_t, uint32_t)
{
    return nullptr;
}

class CanvasPatterns : public PictureTest {
protected:
    PatternKit kit;
    // The canvas is given the address of kit, so kit has to stay declared above it: it is then
    // built first and destroyed last.
    KitCanvas canvas{&kit, &graphics};
};

TEST_F(CanvasPatterns, HatchModesFillWithTheirPatternBitmaps)
{
    for (uint32_t mode = 1; mode <= 7; ++mode) {
        SCOPED_TRACE(mode);
        kit.fills.clear();
        canvas.SetFillColorStyle(0x0000FF, mode);
        canvas.DrawRectangle(Rect{0, 0, 10, 10});
        canvas.DrawEllipse(Rect{0, 0, 10, 10});
        int32_t want = 0;
        if (mode >= 2) {
            // Mode 2 uses bitmap 73 and mode 7 bitmap 78. Comparing tile images works because the
            // loader hands out the same cached picture that the canvas filled with.
            CInUsePic* bitmap = LoadBitmapResource(mode + 71, PICTURE_TILE, PICTURE_NO_COLOR);
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(bitmap->GetKind(), PICTURE_TILE);
            want = bitmap->GetTileImage();
            EXPECT_GT(want, 0);
        }
        ASSERT_EQ(kit.fills.size(), 2u);
        // Mode 1 outlines the rectangle and leaves the ellipse unfilled.
        EXPECT_EQ(kit.fills[0].shape, mode == 1 ? "outline" : "rectangle");
        EXPECT_EQ(kit.fills[0].pattern, want);
        EXPECT_EQ(kit.fills[1].shape, "ellipse");
        EXPECT_EQ(kit.fills[1].pattern, want);
        EXPECT_EQ(kit.fills[1].fore, 0x0000FF);
        EXPECT_EQ(kit.fills[1].back, 0xFFFFFF);
    }
}

TEST_F(CanvasPatterns, AHatchWithoutItsBitmapDrawsNothing)
{
    // The loader is set for the whole program, not for this fixture, so it has to be reset before
    // the test ends.
    SetBitmapResourceLoader(NoBitmaps);
    canvas.SetFillColorStyle(0x0000FF, 4);
    canvas.DrawRectangle(Rect{0, 0, 10, 10});
    canvas.DrawEllipse(Rect{0, 0, 10, 10});
    canvas.HatchRectangle(Rect{0, 0, 10, 10}, 6, 0xFF);
    SetBitmapResourceLoader(nullptr);
    EXPECT_TRUE(kit.fills.empty());
    EXPECT_TRUE(kit.drawn.empty());
}

TEST_F(CanvasPatterns, TheInverseCheckerboardTilesTheRectangle)
{
    // This 6 is not fill mode 6: as a fill mode it would use bitmap 6 + 71 = 77, while
    // HatchRectangle takes bitmap 79.
    canvas.HatchRectangle(Rect{3, 4, 19, 20}, 6, 0x00FF00);
    // Loaded after the drawing on purpose: the cache answers with the picture the canvas used, so
    // its colours show what the drawing set.
    CInUsePic* inverse = LoadBitmapResource(79, PICTURE_TILE, PICTURE_NO_COLOR);
    ASSERT_NE(inverse, nullptr);
    ASSERT_EQ(kit.drawn.size(), 1u);
    EXPECT_EQ(kit.drawn[0].how, "tile");
    const Rect& r = kit.drawn[0].r;
    EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}), (std::vector<int32_t>{3, 4, 19, 20}));
    // Drawn as a pattern, the bitmap took white for its set pixels and the fill colour for the others.
    EXPECT_EQ(kit.drawn[0].image, inverse->GetTileImage());
    EXPECT_EQ(inverse->GetColor0(), 0xFFFFFFu);
    EXPECT_EQ(inverse->GetColor1(), 0x00FF00u);
    EXPECT_TRUE(kit.fills.empty());
}

} // namespace
