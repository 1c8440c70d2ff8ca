// A window's back-brush picture in its background: placed by the back-brush style, in place of the back
// colour, and let go with the window.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace {

class BackBrushPicture : public AnimationTest {
protected:
    FrameKit& kit() { return javaApp->kit; }
};

TEST_F(BackBrushPicture, TheStylePlacesThePictureAndNoColourIsFilled)
{
    struct Case {
        uint8_t style;
        std::vector<std::string> draws;
        Rect image;
    };
    // A picture of 20 x 10 in a background of 60 x 40.
    const Case cases[] = {
        {2, {"image"}, Rect{20, 15, 40, 25}},  // centred, its own size
        {3, {"image"}, Rect{0, 4, 60, 34}},    // as wide as the rectangle, its proportions kept
        {1, {"image"}, Rect{0, 0, 60, 40}},    // stretched over it
        {0, {}, Rect{}},                       // the tiled brush of the canvas: nothing drawn here
    };
    for (const Case& c : cases) {
        CInUsePic* brush = picture(20, 10);
        owner.SetBackBrush(brush, c.style);
        kit().clear();
        KitCanvas canvas(&kit());
        owner.PaintBackground(&canvas, Rect{0, 0, 60, 40});
        std::vector<std::string> kinds;
        for (const FrameDraw& d : kit().draws())
            kinds.push_back(d.what);
        EXPECT_EQ(kinds, c.draws) << "style " << int(c.style);
        if (!c.draws.empty() && kinds == c.draws) {
            EXPECT_EQ(kit().draws()[0].r, c.image) << "style " << int(c.style);
        }
        owner.SetBackBrush(nullptr, 0);
        ReleasePictureRef(&brush);
    }
    // Without a picture the back colour fills it.
    kit().clear();
    KitCanvas canvas(&kit());
    owner.PaintBackground(&canvas, Rect{0, 0, 60, 40});
    ASSERT_EQ(kit().draws().size(), 1u);
    EXPECT_EQ(kit().draws()[0].what, "fill");
}

TEST_F(BackBrushPicture, TheWindowLetsItsPictureGo)
{
    CInUsePic* shared = picture();
    shared->AddRef();
    {
        AnimatedWindow window;
        window.SetBackBrush(shared, 2);
    }
    EXPECT_EQ(shared->GetRefCount(), 1);
    ReleasePictureRef(&shared);
}

} // namespace
