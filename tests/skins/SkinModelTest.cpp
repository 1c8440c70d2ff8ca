// The skin model: how forms and controls find their skins, border sizes and the border mode, the caption
// and menu metrics, and the picture each state chooses.
#include "SkinTestSupport.h"
#include "general/SystemValues.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinApp.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinStream.h"

namespace {

VRESULT Load(CSkinApp& app, const SkinBytes& bytes)
{
    CSkinStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return app.Load(stream);
}

void AddFormSkin(SkinWriter& w, const std::string& name)
{
    FormSkinFields fields;
    fields.name = name;
    WriteFormSkin(w.U32(34), fields);
}

void AddButtonSkin(SkinWriter& w, const std::string& name, uint8_t borderStyle)
{
    w.U32(3).Common(0, borderStyle, name).U8(0);
    for (int i = 0; i < 7; ++i)
        w.NoImage();
}

uint32_t MetricFromTable(int32_t index)
{
    // Below, 17 and 15 serve as the system's scroll bar width and height, 22 as the caption height
    // and 19 as the menu height.
    return index == 2 ? 17u : index == 3 ? 15u : index == 4 ? 22u : index == 15 ? 19u : 0u;
}

uint32_t NoColour(int32_t)
{
    return 0;
}

// The source is installed by address, so it lives at namespace scope. The tests that install it
// put nullptr back as their last step and use EXPECT, because a failed ASSERT would return before
// that.
const SystemValueSource kMetrics{NoColour, MetricFromTable};

} // namespace

using SkinModelTest = SkinTest;

TEST_F(SkinModelTest, FormsAndControlsFindTheSkinOfTheirCategoryAndTheUnnamedOneOnlyWithoutOne)
{
    SkinWriter w;
    AddFormSkin(w, "");
    AddFormSkin(w, "dialogs");
    AddButtonSkin(w, "", 1);
    AddButtonSkin(w, "", 2);
    AddButtonSkin(w, "ok", 3);
    CSkinApp app;
    ASSERT_EQ(Load(app, w.bytes), VR_OK);
    EXPECT_EQ(app.FindFormSkin(nullptr), app.m_formSkins.at(0));
    EXPECT_EQ(app.FindFormSkin(""), app.m_formSkins.at(0));
    EXPECT_EQ(app.FindFormSkin("dialogs"), app.m_formSkins.at(1));
    // Names are compared with their case, and a name that finds nothing does not fall back to the
    // unnamed skin.
    EXPECT_EQ(app.FindFormSkin("Dialogs"), nullptr);
    EXPECT_EQ(app.FindFormSkin("reports"), nullptr);
    // The first unnamed skin of a type serves every control without a name; a name finds only its own.
    EXPECT_EQ(app.FindControlSkin(3, nullptr), app.m_controlSkins.at(0));
    EXPECT_EQ(app.FindDefaultControlSkin(3), app.m_controlSkins.at(0));
    EXPECT_EQ(app.FindControlSkin(3, "ok"), app.m_controlSkins.at(2));
    EXPECT_EQ(app.FindControlSkin(3, "cancel"), nullptr);
    EXPECT_EQ(app.FindControlSkin(4, nullptr), nullptr);
}

TEST_F(SkinModelTest, BorderSizesFollowTheStyleAndTheModeDecidesWhoseBorderApplies)
{
    CSkinControl skin(1);
    // Style 4 takes its sizes from these pictures: the heights 4 and 5 above and below, the width
    // 6 on the left, and 0 on the right where there is none. Styles 1 to 3 have fixed widths that
    // ignore the pictures.
    skin.m_frame.m_top = Picture(3, 4);
    skin.m_frame.m_bottom = Picture(3, 5);
    skin.m_frame.m_left = Picture(6, 3);
    struct Sizes {
        uint8_t style;
        int32_t top, bottom, left, right;
        bool hasBorder;
    };
    for (const Sizes& s : {Sizes{0, 0, 0, 0, 0, false}, Sizes{1, 1, 1, 1, 1, true}, Sizes{2, 2, 2, 2, 2, true},
                           Sizes{3, 2, 2, 2, 2, true}, Sizes{4, 4, 5, 6, 0, true}, Sizes{5, 0, 0, 0, 0, false}}) {
        skin.m_borderStyle = s.style;
        // m_hasBorder is a stored result, so it has to be computed again after the style changes.
        skin.ComputeHasBorder();
        EXPECT_EQ(skin.GetTopBorderHeight(), s.top) << int(s.style);
        EXPECT_EQ(skin.GetBottomBorderHeight(), s.bottom) << int(s.style);
        EXPECT_EQ(skin.GetLeftBorderWidth(), s.left) << int(s.style);
        EXPECT_EQ(skin.GetRightBorderWidth(), s.right) << int(s.style);
        EXPECT_EQ(skin.m_hasBorder, s.hasBorder) << int(s.style);
    }
    struct Mode {
        uint32_t mode;
        uint8_t controlStyle;
        bool applies;
    };
    // Mode 0 applies the border even for control style 0, mode 1 needs a control style other than
    // 0, and mode 2 turns down 0 and 1 but accepts 3. The skin's own style stays at 5 from the
    // loop above, so nothing but mode and control style varies.
    for (const Mode& m : {Mode{0, 0, true}, Mode{0, 1, true}, Mode{1, 0, false}, Mode{1, 1, true}, Mode{1, 2, true},
                          Mode{2, 0, false}, Mode{2, 1, false}, Mode{2, 3, true}}) {
        skin.m_borderMode = m.mode;
        EXPECT_EQ(skin.AppliesBorder(m.controlStyle), m.applies) << m.mode << " " << int(m.controlStyle);
    }
}

TEST_F(SkinModelTest, AComboBoxCountsItsDropButtonInTheRightBorder)
{
    CSkinComboBox combo;
    combo.m_dropButton.m_normal = Picture(17, 10);
    combo.m_frame.m_right = Picture(20, 3);
    struct Case {
        uint8_t style;
        int32_t right;
    };
    // The button's 17 is added to the fixed borders, 17 + 1 and 17 + 2, but a frame picture 20
    // wide replaces the sum: 20, not 37. Even with style 0 the button alone makes a border.
    for (const Case& c : {Case{0, 17}, Case{1, 18}, Case{2, 19}, Case{3, 19}, Case{4, 20}, Case{7, 17}}) {
        combo.m_borderStyle = c.style;
        combo.ComputeHasBorder();
        EXPECT_EQ(combo.GetRightBorderWidth(), c.right) << int(c.style);
        EXPECT_TRUE(combo.m_hasBorder);
    }
    EXPECT_EQ(combo.GetDropButtonWidth(), 17);
}

TEST_F(SkinModelTest, AScrollBarIsAsWideAsItsArrowOrTheSystemBarWithinItsBorders)
{
    SetSystemValueSource(&kMetrics);
    CSkinScrollBar bar(20);
    bar.m_borderStyle = 1;
    EXPECT_EQ(bar.GetVertWidth(), 1 + 1 + 17);
    EXPECT_EQ(bar.GetHorzHeight(), 1 + 1 + 15);
    // A pressed picture alone already sets the width, 12 in place of the system's 17. Once there
    // is a normal picture it takes over, 14 against 12, with its height 13 for the horizontal bar.
    bar.m_startArrow.m_pressed = Picture(12, 11);
    EXPECT_EQ(bar.GetVertWidth(), 1 + 1 + 12);
    bar.m_startArrow.m_normal = Picture(14, 13);
    bar.m_borderStyle = 0;
    EXPECT_EQ(bar.GetVertWidth(), 14);
    EXPECT_EQ(bar.GetHorzHeight(), 13);
    SetSystemValueSource(nullptr);
}

TEST_F(SkinModelTest, CaptionAndMenuTextOffsetsStayWithinTheirMargins)
{
    SetSystemValueSource(&kMetrics);
    // Without the Java side every font is 14 high.
    struct Caption {
        int topHeight;  // 0: no top picture
        uint32_t margin;
        int32_t height, offset;
    };
    // The text keeps its margin while there is room: 30 - 14 leaves 16, and margin 3 stands. In a
    // caption of 20 the spare height is 6, so a margin of 10 comes down to 4; at 14 there is none
    // and the offset is 0. Without a top picture the height is the system's 22.
    for (const Caption& c : {Caption{19, 3, 19, 3}, Caption{30, 3, 30, 3}, Caption{14, 3, 14, 0}, Caption{20, 10, 20, 4},
                             Caption{20, 0, 20, 0}, Caption{0, 2, 22, 2}, Caption{0, 6, 22, 5}}) {
        CSkinForm form;
        if (c.topHeight)
            form.m_frame.m_top = Picture(4, c.topHeight);
        form.m_captionTextMargin = c.margin;
        EXPECT_EQ(form.GetCaptionHeight(), c.height) << c.topHeight << " " << c.margin;
        EXPECT_EQ(form.GetCaptionTextOffset(), c.offset) << c.topHeight << " " << c.margin;
    }
    // The plain skin measures its caption by its font and keeps its text 3 from the top when there is room.
    CSkinForm plain(true);
    EXPECT_TRUE(plain.m_plain);
    EXPECT_TRUE(plain.m_centreCaptionText);
    EXPECT_FALSE(plain.m_alwaysShowMenuBar);
    EXPECT_NE(plain.m_captionFont, nullptr);
    EXPECT_EQ(plain.GetCaptionHeight(), 14 + 6);
    EXPECT_EQ(plain.m_captionTextMargin, 3u);
    EXPECT_EQ(plain.GetCaptionTextOffset(), 3);

    struct Menu {
        int centreHeight;  // 0: no centre picture, the system's menu height 19
        uint32_t margin;
        int32_t offset;
    };
    // A margin that fits both above and below is kept: in 40, 26 are spare and 10 + 10 fit. In 24
    // just 10 are spare and the offset becomes 4, one less than half; 19 with margin 4 gives 1 in
    // the same way.
    for (const Menu& m : {Menu{24, 10, 4}, Menu{40, 10, 10}, Menu{14, 10, 0}, Menu{0, 2, 2}, Menu{0, 4, 1},
                          Menu{15, 4, 0}, Menu{24, 0, 0}}) {
        CSkinForm form;
        if (m.centreHeight)
            form.m_menuBarCentre = Picture(4, m.centreHeight);
        form.m_menuTextMargin = m.margin;
        EXPECT_EQ(form.GetMenuTextOffset(), m.offset) << m.centreHeight << " " << m.margin;
    }
    SetSystemValueSource(nullptr);
}

TEST_F(SkinModelTest, EachStateChoosesItsPictureAndFallsBackAsTheRulesSay)
{
    CSkinButtonSimple set;
    set.m_disabled = Picture(1, 1);
    set.m_hot = Picture(3, 3);
    set.m_normal = Picture(4, 4);
    struct Simple {
        bool enabled, pressed, hot;
        CInUsePic* expected;
    };
    // Disabled wins over the other flags. Pressed has no picture of its own yet, so it borrows the
    // hot one; after the loop it gets one and then wins over hot.
    for (const Simple& s : {Simple{false, false, false, set.m_disabled}, Simple{true, true, false, set.m_hot},
                            Simple{true, false, true, set.m_hot}, Simple{true, false, false, set.m_normal},
                            Simple{false, true, true, set.m_disabled}})
        EXPECT_EQ(set.SelectImage(s.enabled, s.pressed, s.hot), s.expected) << s.enabled << s.pressed << s.hot;
    set.m_pressed = Picture(2, 2);
    EXPECT_EQ(set.SelectImage(true, true, true), set.m_pressed);
    ReleasePictureRef(&set.m_disabled);
    EXPECT_EQ(set.SelectImage(false, false, false), set.m_normal);

    CSkinCheckBox check;
    check.m_on.m_normal = Picture(5, 5);
    check.m_on.m_hot = Picture(6, 6);
    check.m_off.m_normal = Picture(7, 7);
    check.m_off.m_pressed = Picture(8, 8);
    // The first argument picks the m_on or m_off set. In the second check the fourth argument
    // alone gives the normal picture though m_on has a hot one; in the next, with the third
    // argument true as well, the pressed picture is taken.
    EXPECT_EQ(check.SelectImage(true, true, true, false), check.m_on.m_hot);
    EXPECT_EQ(check.SelectImage(true, true, false, true), check.m_on.m_normal);
    EXPECT_EQ(check.SelectImage(false, true, true, true), check.m_off.m_pressed);
    EXPECT_EQ(check.SelectImage(false, false, true, false), check.m_off.m_normal);

    CSkinButton button;
    CSkinWindowImage* images[7];
    // This table and the enum below must keep the same order, as f.expected indexes images.
    CSkinWindowImage** members[7] = {&button.m_pictureDisabled, &button.m_pictureDown, &button.m_pictureFocus,
                                     &button.m_pictureFocusDown, &button.m_pictureRollOver, &button.m_pictureRollUnder,
                                     &button.m_picture};
    for (int i = 0; i < 7; ++i)
        *members[i] = images[i] = new CSkinWindowImage;
    enum { Disabled, Down, Focus, FocusDown, RollOver, RollUnder, Up };
    struct Face {
        bool enabled, pressed, hot, valueDown, focused;
        int expected;
    };
    // Disabled comes first, then pressed, then hot, then focus; valueDown chooses between the two
    // pictures of the hot and focused states and, with neither, between down and up.
    for (const Face& f : {Face{false, true, true, true, true, Disabled}, Face{true, true, true, false, true, Down},
                          Face{true, false, true, false, true, RollOver}, Face{true, false, true, true, false, RollUnder},
                          Face{true, false, false, true, true, FocusDown}, Face{true, false, false, false, true, Focus},
                          Face{true, false, false, false, false, Up}, Face{true, false, false, true, false, Down}})
        EXPECT_EQ(button.SelectImage(f.enabled, f.pressed, f.hot, f.valueDown, f.focused), images[f.expected])
            << f.expected;
    // Without a down image a toggled button shows its up image.
    delete button.m_pictureDown;
    // The pointer must be cleared after the delete, or the button would still take it for a
    // picture. images[Down] dangles from here on, so the comparison uses images[Up].
    button.m_pictureDown = nullptr;
    EXPECT_EQ(button.SelectImage(true, false, false, true, false), images[Up]);
}
