// Drawing pictures on a canvas over a recording kit: the stretch that a picture's own size cancels, tile
// phases, recolouring and re-keying that reload only when the colours change, the cell placement, the
// pixel read of a shown picture, the loaders chosen and the flood fill's area.
#include <FreeImage.h>

#include "PictureTestSupport.h"
#include "applic/WindowBase.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/RectOps.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "general/protocol/WindowTypes.h"

namespace {

// Asks for the picture with the keep flag set, so that it goes through the picture cache. The
// caller holds a reference and has to release it. A failed request is reported without ending the
// test.
CInUsePic* cached(const Bytes& bytes, int32_t kind)
{
    CInUsePic* picture = nullptr;
    EXPECT_EQ(CreatePictureFromValue(&picture, bytes.data(), static_cast<uint32_t>(bytes.size()), kind, true, 0, 0),
              VR_OK);
    return picture;
}

// The resource loader is a plain function without a context argument, so the picture it hands out
// has to be reachable from here. The test that sets it also releases and clears it.
CInUsePic* g_checkerboard = nullptr;

CInUsePic* checkerboardLoader(uint32_t id, int32_t, uint32_t)
{
    // Answers only for resource 67, so a pattern fill that asked for another id would get no
    // picture and draw no tile.
    return id == 67 ? g_checkerboard : nullptr;
}

// A window with the geometry the tests give it.
class PlacedWindow : public CWindowBase {
public:
    // Writes the geometry straight into the inherited fields, so a test needs no server message to
    // place a window.
    PlacedWindow(CWindowBase* parent, int16_t left, int16_t top, int16_t width, int16_t height, int16_t clientX,
                 int16_t clientY, uint32_t type)
    {
        m_pParent = parent;
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
        m_clientX = clientX;
        m_clientY = clientY;
        // clientX is the frame on the left, right and bottom, while clientY covers the top with
        // any caption. The form of 200 by 124 with 4 and 20 therefore has a client area of 192 by
        // 100.
        m_clientWidth = static_cast<int16_t>(width - 2 * clientX);
        m_clientHeight = static_cast<int16_t>(height - clientY - clientX);
        m_windowType = type;
    }
};

} // namespace

// The picture is 16 by 16. The first rectangle is too, so the requested stretch is dropped and the
// kit records the same mode 6 as for the unstretched third case; the 32 wide second one keeps mode
// 2.
TEST_F(PictureTest, AStretchIsDroppedWhenTheRectangleHasThePicturesSize)
{
    CInUsePic* picture = cached(EncodeImage(FIF_PNG, 16, 16, Quarters), 0);
    KitCanvas canvas(&javaApp->kit, &graphics);
    struct Case {
        Rect r;
        bool stretch;
        int32_t mode;
    };
    const Case cases[] = {
        {{10, 10, 26, 26}, true, 6},
        {{10, 10, 42, 26}, true, 2},
        {{10, 10, 42, 26}, false, 6},
    };
    for (const Case& c : cases) {
        javaApp->kit.drawn.clear();
        EXPECT_EQ(DrawPicture(picture, &canvas, c.r, 3, 4, c.stretch, PICTURE_SRCCOPY, 0xFFFFFFFF, 1), VR_OK);
        ASSERT_EQ(javaApp->kit.drawn.size(), 1u);
        EXPECT_EQ(javaApp->kit.drawn[0].mode, c.mode);
        // The source offset of (3, 4) reaches the kit negated, whether or not the picture is
        // stretched.
        EXPECT_EQ(javaApp->kit.drawn[0].x, -3);
        EXPECT_EQ(javaApp->kit.drawn[0].y, -4);
    }
    javaApp->kit.drawn.clear();
    // Left equals right, so the rectangle is empty and the kit must not be called at all.
    DrawPicture(picture, &canvas, {10, 10, 10, 30}, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
    EXPECT_TRUE(javaApp->kit.drawn.empty());
    picture->Release();
}

// The offset is reduced to a phase from 0 to 15 for a tile of 16: 25 gives 9 and 32 gives 0. A
// negative offset has to wrap upwards, so -3 gives 13, where the plain % of C++ would leave -3.
TEST_F(PictureTest, ATilePatternStartsItsPatternAtTheOffsetModuloItsSize)
{
    CInUsePic* tile = cached(EncodeImage(FIF_PNG, 16, 16, Quarters), PICTURE_TILE);
    KitCanvas canvas(&javaApp->kit, &graphics);
    const struct {
        int32_t x, y, a, b;
    } cases[] = {{25, 7, 9, 7}, {-3, 32, 13, 0}};
    for (const auto& c : cases) {
        javaApp->kit.drawn.clear();
        DrawPicture(tile, &canvas, {0, 0, 100, 50}, c.x, c.y, true, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
        ASSERT_EQ(javaApp->kit.drawn.size(), 1u);
        EXPECT_EQ(javaApp->kit.drawn[0].how, "tile");
        EXPECT_EQ(javaApp->kit.drawn[0].x, c.a);
        EXPECT_EQ(javaApp->kit.drawn[0].y, c.b);
    }
    tile->Release();
}

TEST_F(PictureTest, ATwoColourPatternIsReloadedOnlyWhenTheCanvasColoursChange)
{
    g_checkerboard = cached(MakeTwoColourBmp(8, 8, 0x000000, 0xFFFFFF, 40), PICTURE_TILE);
    ASSERT_NE(g_checkerboard, nullptr);
    SetBitmapResourceLoader(checkerboardLoader);
    KitCanvas canvas(&javaApp->kit, &graphics);
    const Rect r{0, 0, 40, 40};
    // Creating the pattern already loaded it once; clearing the record leaves only the loads
    // caused by the fills.
    javaApp->loaded.clear();
    canvas.FillCheckerPattern(r, 0x00FF00, 0x0000FF);
    canvas.FillCheckerPattern(r, 0x00FF00, 0x0000FF);
    // The second fill finds the pattern already in the canvas's colours, so two fills cost one
    // load.
    ASSERT_EQ(javaApp->loaded.size(), 1u);
    EXPECT_EQ(javaApp->loaded[0].loader, "brush");
    // Entry 0 takes the text colour (colour 2), entry 1 the back colour, as blue, green, red.
    const Bytes& palette = javaApp->loaded[0].bytes;
    // The palette starts at 54, after a file header of 14 and an info header of 40 bytes, with 4
    // bytes per entry. Colours carry red in their low byte, so 0x0000FF becomes 0, 0, 255, 0.
    EXPECT_EQ(Bytes(palette.begin() + 54, palette.begin() + 62), (Bytes{0, 0, 255, 0, 0, 255, 0, 0}));
    EXPECT_EQ(g_checkerboard->GetImage(), javaApp->loaded[0].id);
    EXPECT_EQ(g_checkerboard->GetColor0(), 0x0000FFu);
    canvas.FillCheckerPattern(r, 0xFFFFFF, 0x000000);
    // New colours force one more load, while each of the three fills has drawn once.
    EXPECT_EQ(javaApp->loaded.size(), 2u);
    ASSERT_EQ(javaApp->kit.drawn.size(), 3u);
    EXPECT_EQ(javaApp->kit.drawn[2].how, "tile");
    // The fill turns pattern drawing on only for itself; left on, it would recolour later
    // two-colour pictures drawn on this canvas.
    EXPECT_FALSE(canvas.IsPatternDrawing());

    // The loader is removed before the picture is released, so it cannot hand out a picture that
    // is gone.
    SetBitmapResourceLoader(nullptr);
    g_checkerboard->Release();
    g_checkerboard = nullptr;
}

// On a printing canvas the recolouring must not touch the shared picture, so the drawing makes a
// second one with the canvas's colours, draws it and gives it up again.
TEST_F(PictureTest, PrintingDrawsARecolouredPatternAsACachedPictureOfItsOwn)
{
    class PrintingCanvas : public KitCanvas {
    public:
        using KitCanvas::KitCanvas;
        bool IsPrinting() override { return true; }
    };
    CInUsePic* pattern = cached(MakeTwoColourBmp(8, 8, 0x000000, 0xFFFFFF, 40), PICTURE_TILE);
    ASSERT_NE(pattern, nullptr);
    const int32_t image = pattern->GetImage();
    PrintingCanvas canvas(&javaApp->kit, &graphics);
    canvas.SetTextColor(0x0000FF);
    canvas.SetBackColor(0x00FF00);
    // Recolouring applies only in this mode, which FillCheckerPattern would set by itself; here
    // DrawPicture is called directly.
    canvas.SetPatternDrawing(true);
    javaApp->loaded.clear();
    DrawPicture(pattern, &canvas, {0, 0, 32, 32}, 0, 0, true, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
    // The picture itself keeps its image; a second cached picture with the canvas's colours is drawn.
    EXPECT_EQ(pattern->GetImage(), image);
    ASSERT_EQ(javaApp->loaded.size(), 1u);
    EXPECT_EQ(Bytes(javaApp->loaded[0].bytes.begin() + 54, javaApp->loaded[0].bytes.begin() + 62),
              (Bytes{0, 0, 255, 0, 0, 255, 0, 0}));
    ASSERT_EQ(javaApp->kit.drawn.size(), 1u);
    EXPECT_EQ(javaApp->kit.drawn[0].how, "tile");
    EXPECT_EQ(javaApp->kit.drawn[0].image, javaApp->loaded[0].id);
    // The cache keeps the recoloured bytes as a second entry although its picture is released,
    // which is why two entries stand against one picture in use.
    EXPECT_EQ(AppRunTime()->GetThinCache().PictureCount(), 2u);
    // The recoloured picture was the drawing's only; it is gone again.
    EXPECT_EQ(AppRunTime()->CountPicturesInUse(), 1u);
    pattern->Release();
}

TEST_F(PictureTest, ACachedPictureDrawnWithAnotherTransparentColourIsReloadedWithItOnce)
{
    CInUsePic* gif = cached(EncodeImage(FIF_GIF, 16, 16, Quarters), 0);
    KitCanvas canvas(&javaApp->kit, &graphics);
    javaApp->loaded.clear();
    const Rect r{0, 0, 16, 16};
    DrawPicture(gif, &canvas, r, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFF, 1);
    DrawPicture(gif, &canvas, r, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFF, 1);
    // The first drawing reloads the picture and stores the colour in it; the second finds the same
    // colour and reuses the image.
    ASSERT_EQ(javaApp->loaded.size(), 1u);
    EXPECT_EQ(javaApp->loaded[0].loader, "transparent");
    EXPECT_EQ(javaApp->loaded[0].color, 0xFFFFFF);
    // The picture was made from a GIF, yet the bytes sent for the keyed image are a PNG.
    EXPECT_EQ(javaApp->loaded[0].type, PICTURE_PNG);
    EXPECT_EQ(gif->GetTransparentColor(), 0xFFFFFFu);
    ASSERT_EQ(javaApp->kit.drawn.size(), 2u);
    EXPECT_EQ(javaApp->kit.drawn[1].image, javaApp->loaded[0].id);

    // Outside the cache the picture keeps its image.
    CInUsePic* loose = nullptr;
    const Bytes png = EncodeImage(FIF_PNG, 16, 16, Quarters);
    // Make builds the picture directly, without the cache. Drawing it with a transparent colour
    // must then leave its image id unchanged.
    ASSERT_EQ(CInUsePic::Make(png.data(), static_cast<uint32_t>(png.size()), 0, &loose), VR_OK);
    const int32_t image = loose->GetImage();
    DrawPicture(loose, &canvas, r, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFF, 1);
    EXPECT_EQ(loose->GetImage(), image);
    gif->Release();
    loose->Release();
}

// The cell for size 16 is 18 wide and 16 high, from (100, 200) to (118, 216). A 16-pixel picture
// gets one column on each side. A 15-pixel one leaves three columns, two of them before it, and
// one row, above it. A 20-pixel one is limited to the whole cell.
TEST_F(PictureTest, APictureInACellIsCentredWithTheOddPixelOnTheRight)
{
    KitCanvas canvas(&javaApp->kit, &graphics);
    struct Case {
        int side;
        int32_t size;
        Rect r;
    };
    const Case cases[] = {
        {16, 16, {101, 200, 117, 216}},
        {15, 16, {102, 201, 117, 216}},
        {20, 16, {100, 200, 118, 216}},
    };
    for (const Case& c : cases) {
        CInUsePic* picture = cached(EncodeImage(FIF_PNG, c.side, c.side, Quarters), 0);
        javaApp->kit.drawn.clear();
        canvas.DrawPicture(picture, {100, 200}, c.size);
        ASSERT_EQ(javaApp->kit.drawn.size(), 1u) << c.side;
        EXPECT_TRUE(EqualRect(javaApp->kit.drawn[0].r, c.r)) << c.side;
        picture->Release();
    }
}

// The asked point is scaled from the shown size to the picture's 100 by 50: at 200 by 100, (199,
// 99) becomes (99, 49). A shown size of 0 means the picture's own size. Points outside, such as x
// = 200 of 200 or -1, give -1.
TEST_F(PictureTest, APixelOfAShownPictureIsReadFromItsOwnScale)
{
    CInUsePic* picture = cached(EncodeImage(FIF_PNG, 100, 50, Quarters), 0);
    struct Case {
        int32_t x, y, shownWidth, shownHeight;
        int32_t askedX, askedY;  // -1: not asked, the answer is -1
    };
    const Case cases[] = {
        {199, 99, 200, 100, 99, 49},
        {200, 10, 200, 100, -1, -1},
        {99, 49, 0, 0, 99, 49},
        {-1, 3, 100, 50, -1, -1},
    };
    for (const Case& c : cases) {
        javaApp->kit.pixelAsked.clear();
        const int32_t colour = picture->GetPixelColorAt(c.x, c.y, c.shownWidth, c.shownHeight);
        if (c.askedX < 0) {
            EXPECT_EQ(colour, -1) << c.x;
            // For a point outside, the answer has to come without a call to the kit.
            EXPECT_TRUE(javaApp->kit.pixelAsked.empty()) << c.x;
            continue;
        }
        EXPECT_EQ(colour, 0x123456) << c.x;
        ASSERT_EQ(javaApp->kit.pixelAsked.size(), 1u) << c.x;
        EXPECT_EQ(javaApp->kit.pixelAsked[0], (std::vector<int32_t>{picture->GetImage(), c.askedX, c.askedY})) << c.x;
    }
    picture->Release();
}

// A transparent colour takes precedence over the tile kind: a tile without one goes to the brush
// loader, a tile with one to the transparent loader.
TEST_F(PictureTest, TheLoaderFollowsTheKindAndTheTransparentColour)
{
    const Bytes png = EncodeImage(FIF_PNG, 4, 4, Quarters);
    struct Case {
        int32_t kind;
        uint32_t colour;
        const char* loader;
    };
    const Case cases[] = {
        {PICTURE_TILE, PICTURE_NO_COLOR, "brush"},
        {PICTURE_TILE, 0x00FF00, "transparent"},
        {PICTURE_PNG, PICTURE_NO_COLOR, "image"},
    };
    for (const Case& c : cases) {
        javaApp->loaded.clear();
        EXPECT_GT(LoadJavaImage(png.data(), static_cast<uint32_t>(png.size()), c.kind, c.colour, 1), 0);
        ASSERT_EQ(javaApp->loaded.size(), 1u);
        EXPECT_EQ(javaApp->loaded[0].loader, c.loader);
    }
    // When the Java side refuses the image, the caller gets 0, which is told apart from the
    // positive ids of loaded images.
    javaApp->refuse = true;
    EXPECT_EQ(LoadJavaImage(png.data(), static_cast<uint32_t>(png.size()), PICTURE_PNG, PICTURE_NO_COLOR, 1), 0);
}

TEST_F(PictureTest, TheScreenCapturedFromARegionBecomesAPicture)
{
    javaApp->kit.screenBytes = EncodeImage(FIF_PNG, 12, 10, Quarters);
    CInUsePic* picture = CaptureRegionAsPicture({0, 0, 12, 10});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetKind(), PICTURE_PNG);
    EXPECT_EQ(picture->GetWidth(), 12u);
    picture->Release();
    // Twenty equal bytes have no picture header. Both these and an empty capture must give null
    // rather than a picture without an image.
    javaApp->kit.screenBytes = Bytes(20, 0x11);
    EXPECT_EQ(CaptureRegionAsPicture({0, 0, 12, 10}), nullptr);
    javaApp->kit.screenBytes.clear();
    EXPECT_EQ(CaptureRegionAsPicture({0, 0, 12, 10}), nullptr);
}

// The form's client area runs from (4, 20) to (196, 120), so the child starts at (14, 30) and its
// client area at (16, 32). That area would reach 16 + 396 = 412 and is cut at 196. The fill of the
// whole child is not cut and keeps its full width, 14 + 400 = 414.
TEST_F(PictureTest, AFloodFillStaysInTheVisiblePartOfTheWindow)
{
    // A form with a 4-pixel frame and a 20-pixel caption; a child at (10, 10) in its client area with a
    // 2-pixel border, wider than the form's client area leaves room for.
    PlacedWindow form(nullptr, 0, 0, 200, 124, 4, 20, WindowType::Form);
    PlacedWindow child(&form, 10, 10, 400, 50, 2, 2, 5);
    KitCanvas canvas(&javaApp->kit, &graphics);
    canvas.SetFillColor(0x00FF00);
    struct Case {
        bool client;
        Rect clip;
        Java::Point offset;
    };
    const Case cases[] = {
        {true, {16, 32, 196, 78}, {16, 32}},
        {false, {14, 30, 414, 80}, {14, 30}},
    };
    for (const Case& c : cases) {
        javaApp->kit.fills.clear();
        // The start point stays relative to the child; the kit gets the window's origin separately
        // as the offset.
        canvas.FloodFill(&child, c.client, 5, 6, 0x0000FF, 0);
        ASSERT_EQ(javaApp->kit.fills.size(), 1u) << c.client;
        const PictureKit::Fill& fill = javaApp->kit.fills[0];
        EXPECT_TRUE(EqualRect(fill.clip, c.clip)) << c.client << ": " << fill.clip.left << "," << fill.clip.top
                                                  << "," << fill.clip.right << "," << fill.clip.bottom;
        EXPECT_EQ(fill.offset.x, c.offset.x) << c.client;
        EXPECT_EQ(fill.offset.y, c.offset.y) << c.client;
        EXPECT_EQ(fill.color, 0x0000FF) << c.client;
        EXPECT_EQ(fill.x, 5);
    }
    // The fill colour itself fills nothing.
    javaApp->kit.fills.clear();
    canvas.FloodFill(&child, true, 5, 6, 0x00FF00, 0);
    EXPECT_TRUE(javaApp->kit.fills.empty());
}
