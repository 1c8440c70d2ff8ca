// A text box on a form shown by a compact application's host: the host's on-screen keyboard is there
// while the box has the focus and goes with it.
#include "TextBoxTestSupport.h"
#include "control/CPicture.h"
#include "peer/ScrollPictureParts.h"

namespace {

TEST_F(TextBoxTest, TheHostsKeyboardShowsWhileTheBoxHasTheFocus)
{
    app->SetCompact(true);
    form->SetName("Compact Host Form");
    ControlSpec spec;
    spec.objectId = 7501;
    spec.width = 240;
    spec.height = 80;
    spec.name = "Compact Keyboard";
    spec.flags = ControlSpec::kEnabled;
    records.push_back(PictureRecord(spec, PicturePart{}));
    CControl* keyboard = form->CreateControl(15, form);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(keyboard->LoadFromDefinition(records.back().data(),
                                                   static_cast<uint32_t>(records.back().size()), form, 0),
              0u);
    ASSERT_FALSE(keyboard->IsVisible());

    // The box lies on a form the host shows.
    auto* shown = new CForm(app);
    forms.push_back(shown);
    shown->SetOwnerForm(form);
    NotingTextBox box;
    records.push_back(ClassRecord(19, 107, TextBoxFields({}), ControlCommonValues("", "txt")));
    box.SetOwnerForm(shown);
    ASSERT_EQ(box.LoadFromDefinition(records.back().data(), static_cast<uint32_t>(records.back().size()), nullptr, 0),
              0u);
    box.OnSetFocus(nullptr);
    EXPECT_TRUE(keyboard->IsVisible());
    box.OnKillFocus(nullptr);
    EXPECT_FALSE(keyboard->IsVisible());
    RegisterControlMaker(WindowType::Picture, nullptr);
}

} // namespace
