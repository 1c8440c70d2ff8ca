// The picture control's record, pictures, size and painting: a PNG of 200 by 100 and one of 50 by 50
// (written by the image library), drawn on a recording kit so that each stretch mode's target rectangle
// is read back; the pressed picture while the button is held inside.
#include <gtest/gtest.h>

#include "PictureTestSupport.h"
#include "cfont/CFont.h"
#include "control/CPicture.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "controlbase/CDialogControl.h"
#include "controlbase/ControlMakers.h"
#include "general/DskParamOps.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "peer/ScrollPictureParts.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

// Checks the picture control from its stored record to the pixels' target rectangle. The fixture
// encodes two PNG images, writes them into a control record and loads that into a control on a
// plain form; tests then read fields, set properties by number, send mouse messages or paint onto
// a kit that records each drawing. The Rect operators here let the expected rectangles be compared
// and printed. Controls are made through the registered makers, so registration comes first in
// SetUp, and the form is destroyed before the makers are forgotten.
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lets a failed comparison print the edges, such as {0, 24, 100, 74}, where the test library would
// otherwise show raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

constexpr int kPng = 13;

class PictureControlTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        RegisterControls();
        form = new CForm(app);
        form->SetGeometry(0, 0, 400, 300);
        form->SetClientArea(0, 0, 400, 300);
        // The two shapes tell the stretch modes apart: one image is twice as wide as it is high
        // and larger than the controls, the other is square and smaller than they are.
        wide = EncodeImage(kPng, 200, 100, Plain<0xFF0000>);
        square = EncodeImage(kPng, 50, 50, Plain<0x0000FF>);
    }
    void TearDown() override
    {
        ClearTrackingWindow();
        form->Destroy();
        ForgetControlMakers();
        CFont::ClearCache();
        PictureTest::TearDown();
    }
    // A picture control of the given client size from its whole record.
    CPicture* load(int16_t width, int16_t height, const PicturePart& part, const Bytes& picture,
                   const Bytes& down = {})
    {
        ControlSpec spec;
        spec.objectId = 7301;
        spec.left = 10;
        spec.top = 10;
        spec.width = width;
        spec.height = height;
        // The record stays in the fixture after the load, so a test can take it and cut it. The
        // next load replaces it.
        record = PictureRecord(spec, part, PictureClassValues(picture, {}, down));
        CControl* made = form->CreateControl(kTypePicture, form);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        EXPECT_EQ(made->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()),
                                                       form, 0),
                  0u);
        return static_cast<CPicture*>(made);
    }
    // A negative value keeps its bits in the cast, so -1 travels as 0xFFFFFFFF and the property
    // has to refuse it.
    uint32_t setInteger(CPicture* picture, uint32_t property, int32_t value)
    {
        DskParam param;
        MakeParamInteger(&param, static_cast<uint32_t>(value));
        return picture->SetProperty(property, &param);
    }
    // Where the picture lands when the control paints itself at (0, 0).
    Rect drawnAt(CPicture* picture)
    {
        KitCanvas canvas(&javaApp->kit, &graphics);
        // Drawings of an earlier paint are dropped first, so the count of exactly one below
        // belongs to this paint.
        javaApp->kit.drawn.clear();
        const Rect client{0, 0, picture->GetClientWidth(), picture->GetClientHeight()};
        picture->Paint(&canvas, client, client, 0);
        EXPECT_EQ(javaApp->kit.drawn.size(), 1u);
        // If nothing was drawn, the impossible rectangle makes the caller's comparison fail, where
        // back() on an empty list would be undefined.
        return javaApp->kit.drawn.empty() ? Rect{-1, -1, -1, -1} : javaApp->kit.drawn.back().r;
    }

    CForm* form = nullptr;
    Bytes record;
    Bytes wide;
    Bytes square;
};

TEST_F(PictureControlTest, TheRecordSetsTheClassFieldsAndMakesThePictures)
{
    PicturePart part;
    part.transparentColor = 0x00FF00;
    part.clipControls = 1;
    part.stretch = 1;
    part.transparent = 1;
    CPicture* picture = load(100, 100, part, wide, square);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetType(), 15u);
    EXPECT_EQ(picture->GetTransparentColor(), 0x00FF00u);
    EXPECT_EQ(picture->GetStretch(), PICTURE_STRETCH_FILL);
    EXPECT_TRUE(picture->GetClipControls());
    EXPECT_EQ(picture->GetBorderStyle(), 0);
    ASSERT_NE(picture->GetPicture(), nullptr);
    EXPECT_EQ(picture->GetPicture()->GetWidth(), 200u);
    ASSERT_NE(picture->GetPictureDown(), nullptr);
    EXPECT_EQ(picture->GetPictureDisabled(), nullptr);
    EXPECT_EQ(picture->GetCurrentPicture(), picture->GetPicture());
    // A record cut inside its pictures is refused.
    Bytes cut = record;
    cut.resize(cut.size() - 20);
    // The first two bytes hold the record's length, low byte first; a length of 300 would be 0x2C,
    // 0x01. They are set to the shortened size so that the length agrees with the buffer and the
    // refusal comes from the picture data that is cut off.
    cut[0] = static_cast<uint8_t>(cut.size());
    cut[1] = static_cast<uint8_t>(cut.size() >> 8);
    CControl* other = form->CreateControl(kTypePicture, form);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->LoadFromDefinition(cut.data(), static_cast<uint32_t>(cut.size()), form, 0), 0u);
    // A refused control without a parent belongs to no window that would destroy it, so the test
    // deletes it. One that has a parent is left to that parent.
    if (!other->GetParentBase())
        delete other;
}

TEST_F(PictureControlTest, TheControlSizesItselfToThePictureInModesTwoAndThree)
{
    struct Case {
        uint8_t stretch;
        int32_t width, height;
    };
    // The picture is 200 by 100 and the control starts at 100 by 100. Mode 3 keeps the width and
    // takes the height from the aspect, 100 * 100 / 200 = 50. Mode 2 takes the picture's own size,
    // and modes 1 and 0 leave the control as it was.
    for (const Case& c : {Case{3, 100, 50}, Case{2, 200, 100}, Case{1, 100, 100}, Case{0, 100, 100}}) {
        PicturePart part;
        part.stretch = c.stretch;
        CPicture* picture = load(100, 100, part, wide);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetClientWidth(), c.width) << int(c.stretch);
        EXPECT_EQ(picture->GetClientHeight(), c.height) << int(c.stretch);
        EXPECT_EQ(picture->HasAutoWidth(), c.stretch == 2 || c.stretch == 3);
    }
}

TEST_F(PictureControlTest, EachStretchModeDrawsIntoItsRectangle)
{
    struct Case {
        uint8_t stretch;
        int16_t width, height;
        bool wideOne;
        Rect r;
    };
    // Mode 5 centres the picture at its own size: (100 - 50) / 2 = 25 and (80 - 50) / 2 = 15, so
    // the 50 by 50 image ends at 75 and 65. Modes 1 and 0 both draw into the whole client area,
    // even though the image is smaller.
    const Case cases[] = {
        // The largest rectangle of the picture's aspect, centred: n = 50.5, top = trunc(24.75).
        {4, 100, 100, true, Rect{0, 24, 100, 74}},
        {5, 100, 80, false, Rect{25, 15, 75, 65}},
        {1, 100, 80, false, Rect{0, 0, 100, 80}},
        {0, 100, 80, false, Rect{0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        PicturePart part;
        part.stretch = c.stretch;
        CPicture* picture = load(c.width, c.height, part, c.wideOne ? wide : square);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(drawnAt(picture), c.r) << int(c.stretch);
    }
}

TEST_F(PictureControlTest, PropertiesRefuseWhatTheyCannotTakeAndKeepTheOldValue)
{
    CPicture* picture = load(100, 100, PicturePart{}, wide);
    ASSERT_NE(picture, nullptr);
    // 6 and -1 lie just outside the stretch modes 0 to 5 used in these tests. Both give 14008, the
    // code for a value out of range, and the mode stays at none.
    EXPECT_EQ(setInteger(picture, 1604, 6), 14008u);
    EXPECT_EQ(setInteger(picture, 1604, -1), 14008u);
    EXPECT_EQ(picture->GetStretch(), PICTURE_STRETCH_NONE);
    EXPECT_EQ(setInteger(picture, 1604, 4), 0u);
    EXPECT_EQ(picture->GetStretch(), PICTURE_STRETCH_ASPECT_FIT);
    // No animation: only frame 0 may be chosen.
    EXPECT_EQ(setInteger(picture, 1606, 1), 14008u);
    EXPECT_EQ(setInteger(picture, 1606, 0), 0u);
    // A picture value that is no picture keeps the picture the control had.
    CInUsePic* before = picture->GetPicture();
    DskParam junk;
    uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    MakeParamBinaryBlock(&junk, bytes, sizeof bytes);
    EXPECT_NE(picture->SetProperty(1601, &junk), 0u);
    EXPECT_EQ(picture->GetPicture(), before);
    // A value of another format.
    DskParam number;
    MakeParamInteger(&number, 3);
    // 14006 answers a value of the wrong format, unlike the 14008 above for a number of the right
    // format but out of range.
    EXPECT_EQ(picture->SetProperty(1602, &number), 14006u);
    // An empty binary value takes the picture away.
    DskParam empty;
    // The length of 0 makes the value empty, although the pointer still leads to nine bytes.
    MakeParamBinaryBlock(&empty, bytes, 0);
    EXPECT_EQ(picture->SetProperty(1601, &empty), 0u);
    EXPECT_EQ(picture->GetPicture(), nullptr);
}

TEST_F(PictureControlTest, ThePressedPictureShowsWhileTheButtonIsHeldInside)
{
    CPicture* picture = load(100, 100, PicturePart{}, wide, square);
    ASSERT_NE(picture, nullptr);
    picture->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, (20 << 16) | 20);
    EXPECT_EQ(picture->GetCurrentPicture(), picture->GetPictureDown());
    // x = 300 is outside the control's width of 100, with the button still held. The normal
    // picture comes back, and the move to (30, 30) shows the pressed one again because the press
    // has not ended.
    picture->WindowProc(WM_MOUSEMOVE, MK_LBUTTON, (20 << 16) | 300);
    EXPECT_EQ(picture->GetCurrentPicture(), picture->GetPicture());
    picture->WindowProc(WM_MOUSEMOVE, MK_LBUTTON, (30 << 16) | 30);
    EXPECT_EQ(picture->GetCurrentPicture(), picture->GetPictureDown());
    picture->WindowProc(WM_LBUTTONUP, 0, (30 << 16) | 30);
    EXPECT_EQ(picture->GetCurrentPicture(), picture->GetPicture());
}

} // namespace

namespace {

TEST_F(PictureControlTest, TheMessageBoxImageIsATransparentPanelOrTheIconOfItsKindAtItsOwnSize)
{
    // The form asks through the control services, as the message box does.
    struct Case {
        const char* what;
        uint32_t style;
        uint32_t icon;  // 0: none
    };
    // The kind of icon sits in the bits 0xF0 of the style, while the low bits choose the buttons.
    // So 0x31 counts as 0x30, a warning, and 0x43 as 0x40, information; a style of 0 asks for no
    // icon.
    const Case cases[] = {
        {"the panel", 0, 0},         {"stop", 0x10, 69},     {"question", 0x20, 70},
        {"warning", 0x31, 71},       {"information", 0x43, 72},
    };
    for (const Case& c : cases) {
        CControl* made = form->CreateControl(kTypePicture, form);
        ASSERT_NE(made, nullptr) << c.what;
        // The rectangle runs from 10 to 42, so both the panel and the icons are expected to be 32
        // wide.
        EXPECT_EQ(DialogControlOf(made).CreateMsgBoxImage(form, Rect{10, 10, 42, 42}, c.style), 0u) << c.what;
        auto* image = static_cast<CPicture*>(made);
        EXPECT_STREQ(image->GetName(), "MsgBox Image") << c.what;
        EXPECT_EQ(image->GetParent(), form) << c.what;
        EXPECT_EQ(image->GetBorderStyle(), 0) << c.what;
        EXPECT_EQ(image->GetLeft(), 10) << c.what;
        EXPECT_EQ(image->GetTop(), 10) << c.what;
        if (c.icon == 0) {
            EXPECT_EQ(image->GetPicture(), nullptr) << c.what;
            EXPECT_EQ(image->GetWidthField(), 32) << c.what;
            continue;
        }
        // The program's own icon, at the icon size.
        EXPECT_EQ(image->GetPicture(), LoadIconResource(c.icon, 3)) << c.what;
        EXPECT_EQ(image->GetStretch(), PICTURE_STRETCH_AUTOSIZE) << c.what;
        EXPECT_EQ(image->GetClientWidth(), 32) << c.what;
        EXPECT_EQ(image->GetClientHeight(), 32) << c.what;
    }
    // A window that is no picture control makes no image.
    CControl* label = form->CreateControl(10, form);
    ASSERT_NE(label, nullptr);
    // The call goes through the same dialog interface as for a picture, and it is the control's
    // type that makes it answer 14063.
    EXPECT_EQ(DialogControlOf(label).CreateMsgBoxImage(form, Rect{0, 0, 10, 10}, 0x10), 14063u);
    delete label;
}

} // namespace
