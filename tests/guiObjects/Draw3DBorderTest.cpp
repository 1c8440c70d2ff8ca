// The three-dimensional border: which bands and lines take which colour, how far the lines reach, and the
// rectangle left inside.
#include <gtest/gtest.h>

#include <vector>

#include "drawkit/PGDraw.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/Draw3DBorder.h"
#include "guiObjects/RectOps.h"

namespace {

class FillKit : public Java::PGDraw {
public:
    // Rectangle and colour are kept together, because the test checks which colour each fill took.
    void pdrawEraseRectangle(Java::Graphics*, const Rect& r, int32_t color) override { fills.push_back({r, color}); }
    struct Fill {
        Rect r;
        int32_t color;
    };
    std::vector<Fill> fills;
};

class FillCanvas : public CCanvas {
public:
    FillCanvas(FillKit* kit, Java::Graphics* graphics)
    {
        m_pPGDraw = kit;
        m_pGraphics = graphics;
    }
};

constexpr uint32_t kDark = 0x404040;
constexpr uint32_t kLight = 0xE0E0E0;

} // namespace

TEST(Draw3DBorder, BandsAndLinesTakeTheColoursOfTheStyle)
{
    struct Case {
        int32_t style;
        uint32_t topLeft;
        uint32_t bottomRight;
    };
    const Case cases[] = {{BORDER_3D_RAISED, kLight, kDark}, {BORDER_3D_SUNKEN, kDark, kLight}};
    for (const Case& c : cases) {
        FillKit kit;
        Java::Graphics2D graphics;
        FillCanvas canvas(&kit, &graphics);
        Rect r{0, 0, 10, 10};
        Draw3DBorder(&canvas, c.style, 2, r, kDark, kLight);
        EXPECT_TRUE(EqualRect(r, Rect{2, 2, 8, 8})) << c.style;
        // In the order drawn: the top and left bands, 2 wide, then one-pixel lines in pairs, right
        // and bottom. The first pair lies at 9 and the second one step further in, at 8, starting
        // at 1 and so shorter by one at each end.
        const Rect expected[] = {{0, 0, 10, 2}, {0, 0, 2, 10}, {9, 0, 10, 10}, {0, 9, 10, 10}, {8, 1, 9, 9}, {1, 8, 9, 9}};
        ASSERT_EQ(kit.fills.size(), 6u) << c.style;
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_TRUE(EqualRect(kit.fills[i].r, expected[i])) << c.style << " fill " << i;
            EXPECT_EQ(static_cast<uint32_t>(kit.fills[i].color), i < 2 ? c.topLeft : c.bottomRight) << c.style;
        }
    }
}

TEST(Draw3DBorder, LinesStopWhereTheRectangleIsUsedUp)
{
    FillKit kit;
    Java::Graphics2D graphics;
    FillCanvas canvas(&kit, &graphics);
    // The rectangle is 3 wide and the border 4. Each pair of lines moves the sides in by one: 0 to
    // 3, then 1 to 2, then 2 to 1, which is empty. So there are two bands and two pairs, six
    // fills.
    Rect r{0, 0, 3, 20};
    Draw3DBorder(&canvas, BORDER_3D_RAISED, 4, r, kDark, kLight);
    // Bands cut to the rectangle, then two pairs of lines before the width is used up.
    ASSERT_EQ(kit.fills.size(), 6u);
    EXPECT_TRUE(EqualRect(kit.fills[1].r, Rect{0, 0, 3, 20}));
    EXPECT_TRUE(EqualRect(kit.fills[4].r, Rect{1, 1, 2, 19}));
    // The rectangle left is still reduced by the full 4 on each side, 3 - 4 = -1, so its right
    // edge may end up left of its left edge.
    EXPECT_TRUE(EqualRect(r, Rect{4, 4, -1, 16}));

    kit.fills.clear();
    // A rectangle without height gets neither bands nor lines.
    Rect flat{0, 5, 10, 5};
    Draw3DBorder(&canvas, BORDER_3D_RAISED, 1, flat, kDark, kLight);
    EXPECT_TRUE(kit.fills.empty());
}
