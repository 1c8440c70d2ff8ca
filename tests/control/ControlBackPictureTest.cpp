// The pictures in a control's background, as a canvas sees them: the back-brush picture placed by its
// style over the colour, else the skin's centre picture, tiled or centred at the scroll offsets.
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "guiObjects/CCanvas.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinWindowImage.h"

namespace {

std::string rectText(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Records fills and pictures: "fill <rect>", "image <rect> <x>,<y>", "tile <rect> <x>,<y>".
class PictureCanvas : public CCanvas {
public:
    void FillRect(const Rect& r, uint32_t) override { calls.push_back("fill " + rectText(r)); }
    int32_t DrawImage(CCanvas*, CInUsePic*, const Rect& r, int32_t x, int32_t y, bool, uint32_t, uint32_t) override
    {
        calls.push_back("image " + rectText(r) + " " + std::to_string(x) + "," + std::to_string(y));
        return 0;
    }
    int32_t DrawImageTile(CCanvas*, CInUsePic*, const Rect& r, int32_t a, int32_t b) override
    {
        calls.push_back("tile " + rectText(r) + " " + std::to_string(a) + "," + std::to_string(b));
        return 0;
    }
    std::vector<std::string> calls;
};

// A control with a skin of the test's choosing and a back-brush picture set directly.
class SkinnedControl : public TestControl {
public:
    explicit SkinnedControl(uint32_t type) : TestControl(type) {}
    CSkinControl* GetSkin() override { return skin; }
    void SetBackBrush(CInUsePic* picture, uint8_t style)
    {
        m_pBackBrushPic = picture;
        m_backBrushStyle = style;
    }
    CSkinControl* skin = nullptr;
};

class ControlBackPicture : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The application owns its Java double.
        app->SetJavaApplication(new ImageNumberingJavaApp);
    }
    CInUsePic* picture(uint32_t width, uint32_t height, int32_t kind = PICTURE_ANY)
    {
        const std::vector<uint8_t> png = PngHeader(width, height);
        CInUsePic* made = nullptr;
        EXPECT_EQ(CInUsePic::Make(png.data(), static_cast<uint32_t>(png.size()), kind, &made), VR_OK);
        return made;
    }
    SkinnedControl* make(uint32_t type)
    {
        auto* control = new SkinnedControl(type);
        control->SetOwnerForm(form);
        control->LinkInFormList();
        EXPECT_EQ(control->Create(0, "", WS_VISIBLE | 0x44000000, 0, 0, 60, 40, form), 0u);
        control->SetBackColor(0x123456);
        return control;
    }
};

TEST_F(ControlBackPicture, TheBackBrushPictureIsPlacedByItsStyleOverTheColour)
{
    struct Case {
        uint8_t style;
        std::string drawn;
    } cases[] = {
        {2, "image 20,15,40,25 0,0"},  // centred at its own size
        {3, "image 0,4,60,34 0,0"},    // as wide as the rectangle, its proportions kept
        {1, "image 0,0,60,40 0,0"},    // stretched over it
    };
    for (const Case& c : cases) {
        SkinnedControl* control = make(1);
        control->SetBackBrush(picture(20, 10), c.style);
        CSkinControl skin(1);
        skin.m_frame.SetCentre(picture(8, 8));
        control->skin = &skin;
        PictureCanvas canvas;
        control->EraseBackground(&canvas, Rect{0, 0, 60, 40}, Rect{0, 0, 60, 40}, true);
        // The skin's centre gives way to the back-brush picture.
        EXPECT_EQ(canvas.calls, (std::vector<std::string>{"fill 0,0,60,40", c.drawn})) << int(c.style);
        control->skin = nullptr;
        control->Destroy();
    }
}

TEST_F(ControlBackPicture, TheSkinsCentrePictureFillsTheBackgroundAtTheScrollOffsets)
{
    struct Case {
        const char* what;
        uint32_t type;
        bool tiled;
        bool pictureFlag;
        uint32_t backColor;
        std::vector<std::string> calls;
    } cases[] = {
        {"a recorded surface over the rectangle", 1, true, false, 0x123456,
         {"fill 0,0,60,40", "tile 0,0,60,40 0,0"}},
        {"a plain picture centred, half the difference rounded down", 1, false, true, 0x123456,
         {"fill 0,0,60,40", "image 20,13,40,26 0,0"}},
        {"a plain picture only with the picture flag", 1, false, false, 0x123456, {"fill 0,0,60,40"}},
        {"a plain picture not on the parent's colour", 1, false, true, COLOR_PARENT, {"fill 0,0,60,40"}},
        {"no skin picture in a text box", 19, true, true, 0x123456, {"fill 0,0,60,40"}},
        {"no skin picture in a rich-text control", 28, false, true, 0x123456, {"fill 0,0,60,40"}},
    };
    for (const Case& c : cases) {
        SkinnedControl* control = make(c.type);
        control->SetBackColor(c.backColor);
        CSkinControl skin(c.type);
        skin.m_frame.SetCentre(c.tiled ? picture(8, 8, PICTURE_TILE) : picture(20, 13));
        control->skin = &skin;
        PictureCanvas canvas;
        control->EraseBackground(&canvas, Rect{0, 0, 60, 40}, Rect{0, 0, 60, 40}, c.pictureFlag);
        EXPECT_EQ(canvas.calls, c.calls) << c.what;
        control->skin = nullptr;
        control->Destroy();
    }
}

} // namespace
