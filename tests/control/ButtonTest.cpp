// The button: its part of the record, its properties, its down look, the group of grouped toggles, and
// the presses by mouse, keys and access key with the click they raise.
#include "ControlClassTestSupport.h"

#include "control/CButton.h"
#include "window/WindowMessages.h"

namespace {

// Event numbers as they appear in the events list of a Noting control; the tests compare whole
// lists, so both the order and the absence of further events count.
constexpr uint32_t kClick = 4;
constexpr uint32_t kKeyDown = 13;
constexpr uint32_t kKeyUp = 15;
constexpr uint32_t kMouseDown = 18;
constexpr uint32_t kMouseMove = 21;
constexpr uint32_t kMouseUp = 22;

using NotingButton = Noting<CButton>;

// Puts the button's own fields first and then any extra ones, which the group test uses for tab
// order and parent. The caption must come ahead of the picture values in the variable part.
Bytes buttonRecord(const ButtonPart& part, const std::vector<FormField>& more = {})
{
    std::vector<FormField> fields = ClassPartFields(part);
    fields.insert(fields.end(), more.begin(), more.end());
    return ClassRecord(3, 96, fields, Concat({ControlCommonValues("OK", "btn"), ButtonPictureValues()}));
}

TEST_F(ControlClassTest, TheButtonsPartOfTheRecordIsCopied)
{
    struct Case {
        const char* what;
        // The initialisers give, in order, autoSize, stock picture, cancel, default, style and
        // value. Style 0 is a push button, 1 a grouped toggle and 2 a plain toggle.
        ButtonPart part;
        // Listed apart from the record's value because the two can differ: 11 in the record is
        // dropped and reads back as 0.
        uint8_t butonPicture;
        // Also differs from the record at times: a push button keeps false even when its record
        // says 1.
        bool value;
    } cases[] = {
        {"a toggle that is down", {0, 3, 1, 1, 2, 1}, 3, true},
        {"a grouped toggle, default", {2, 10, 0, 1, 1, 0}, 10, false},
        {"a stock picture beyond the ten is ignored", {1, 11, 0, 0, 0, 0}, 0, false},
        {"a push button is never down", {1, 0, 0, 0, 0, 1}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CForm* loaded = Load({buttonRecord(c.part)});
        auto* button = Only<CButton>(loaded);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetAutoSize(), c.part.autoSize);
        EXPECT_EQ(button->GetButonPicture(), c.butonPicture);
        EXPECT_EQ(button->IsCancelButton(), c.part.cancel != 0);
        EXPECT_EQ(button->IsDefaultButton(), c.part.isDefault != 0);
        EXPECT_EQ(button->GetStyle(), c.part.style);
        EXPECT_EQ(button->GetValue(), c.value);
        EXPECT_STREQ(button->GetCaption(), "OK");
        EXPECT_EQ(button->GetPicture(), nullptr);
    }
}

TEST_F(ControlClassTest, AButtonNeverGetsTheCommonBorder)
{
    CButton button;
    button.SetOwnerForm(form);
    const Bytes single = ControlDefinitionRecord(3, 0x0201, 0, 0, 96, {{84, 1, 1}, {87, 1, 1}});
    // The record asks for border style 1, yet the resulting window style is the tab stop alone.
    // The border is remembered, as the next check shows, but is not handed to the window.
    EXPECT_EQ(button.ApplyDefinition(single.data(), 0), static_cast<uint32_t>(WS_TABSTOP));
    EXPECT_EQ(button.GetBorderStyle(), 1);
    // Its own initial autoSize is 1 until a record says otherwise.
    EXPECT_EQ(CButton().GetAutoSize(), 1);
}

TEST_F(ControlClassTest, TheButtonsPropertiesAreCheckedAndStored)
{
    // The last four members are the state expected after the call. In rows that are refused they
    // repeat the starting state: autoSize 1, no stock picture, style 0, no cancel, caption "OK".
    struct Case {
        const char* what;
        uint32_t property;
        PropertyValue value;
        uint32_t result;
        uint8_t autoSize;
        uint8_t butonPicture;
        uint8_t style;
        bool cancel;
        const char* caption;
    } cases[] = {
        {"autoSize 2", 300, IntegerSetting(2), 0, 2, 0, 0, false, "OK"},
        {"autoSize 3", 300, IntegerSetting(3), VR_VALUE_OUT_OF_RANGE, 1, 0, 0, false, "OK"},
        {"stock picture 10", 301, IntegerSetting(10), 0, 1, 10, 0, false, "OK"},
        {"stock picture 11", 301, IntegerSetting(11), VR_VALUE_OUT_OF_RANGE, 1, 0, 0, false, "OK"},
        {"cancel", 302, BooleanSetting(true), 0, 1, 0, 0, true, "OK"},
        {"caption", 303, TextSetting("Save"), 0, 1, 0, 0, false, "Save"},
        {"caption of an integer", 303, IntegerSetting(1), VR_WRONG_PARAM_TYPE, 1, 0, 0, false, "OK"},
        {"picture of an integer", 305, IntegerSetting(1), VR_WRONG_PARAM_TYPE, 1, 0, 0, false, "OK"},
        {"picture of an empty list", 305, EmptyListSetting(), VR_WRONG_PARAM_TYPE, 1, 0, 0, false, "OK"},
        {"pictureDown of a text", 307, TextSetting("x"), VR_WRONG_PARAM_TYPE, 1, 0, 0, false, "OK"},
        {"style 2", 308, IntegerSetting(2), 0, 1, 0, 2, false, "OK"},
        {"style 3", 308, IntegerSetting(3), VR_VALUE_OUT_OF_RANGE, 1, 0, 0, false, "OK"},
        {"value of a push button", 309, BooleanSetting(true), 0, 1, 0, 0, false, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh button per case keeps one setting from showing up in the next.
        NotingButton button;
        Bytes record = buttonRecord({});
        ASSERT_EQ(LoadInto(button, record), 0u);
        EXPECT_EQ(SetValue(button, c.property, c.value), c.result);
        EXPECT_EQ(button.GetAutoSize(), c.autoSize);
        EXPECT_EQ(button.GetButonPicture(), c.butonPicture);
        EXPECT_EQ(button.GetStyle(), c.style);
        EXPECT_EQ(button.IsCancelButton(), c.cancel);
        // Holds for every row, including the last: setting the value of a push button is answered
        // with 0 but leaves it up.
        EXPECT_FALSE(button.GetValue());
        EXPECT_STREQ(button.GetCaption(), c.caption);
        // Setting a property is not a user action, so no event may be noted.
        EXPECT_TRUE(button.events.empty());
    }
}

TEST_F(ControlClassTest, TheButtonIsShownDownByItsStyle)
{
    // Style 0 looks down while pressed, style 1 when its value is set or it is pressed, and style
    // 2 when exactly one of the two holds. So a plain toggle that is down comes up visually during
    // the press, {2, true, true} giving false, which previews the state it will have after
    // release.
    struct Case {
        uint8_t style;
        bool value;
        bool pressed;
        bool down;
    } cases[] = {
        {0, false, false, false},
        {0, false, true, true},
        {1, false, false, false},
        {1, true, false, true},
        {1, false, true, true},
        {1, true, true, true},
        {2, false, true, true},
        {2, true, false, true},
        {2, true, true, false},
        {2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "style " << int(c.style) << " value " << c.value << " pressed " << c.pressed);
        NotingButton button;
        Bytes record = buttonRecord(ButtonPart{1, 0, 0, 0, c.style, c.value});
        ASSERT_EQ(LoadInto(button, record), 0u);
        uint64_t space = 32;
        // The pressed state is reached through a real key press with no key up, since the look has
        // to follow the button's own handling.
        if (c.pressed)
            button.OnKeyDown(&space);
        EXPECT_EQ(button.IsShownDown(), c.down);
    }
}

TEST_F(ControlClassTest, OneGroupedButtonPerParentIsDown)
{
    // Three grouped buttons on the form in tab order a, b, c, and a grouped one inside another parent.
    const std::vector<FormField> inside = {{72, 2, 0x1601}, {36, 4, 3}, {48, 4, 11}};
    const Bytes hostValues = ControlCommonValues("", "host");
    // The host is assembled by hand: a fixed part of 91 bytes, with the common values copied in
    // behind it.
    Bytes host =
        ControlDefinitionRecord(12, 0x0601, 0, 0, 91 + static_cast<uint32_t>(hostValues.size()), {{48, 4, 10}});
    std::memcpy(host.data() + 91, hostValues.data(), hostValues.size());
    CForm* loaded = Load({buttonRecord({1, 0, 0, 0, 1, 0}, {{48, 4, 1}}),
                          buttonRecord({1, 0, 0, 0, 1, 1}, {{48, 4, 2}}),
                          buttonRecord({1, 0, 0, 0, 1, 0}, {{48, 4, 3}}), host,
                          buttonRecord({1, 0, 0, 0, 1, 1}, inside)});
    auto* a = static_cast<CButton*>(loaded->GetFirstControl());
    ASSERT_NE(a, nullptr);
    auto* b = static_cast<CButton*>(a->GetNextControl());
    auto* c = static_cast<CButton*>(b->GetNextControl());
    // The casts are unchecked, so the type is confirmed before the pointer is used as a button.
    ASSERT_EQ(c->GetType(), WindowType::Button);
    // Two steps from c, because the host lies between them in the order of controls.
    auto* inner = static_cast<CButton*>(c->GetNextControl()->GetNextControl());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->GetType(), WindowType::Button);
    EXPECT_EQ(a->NextGroupButton(), b);
    // The search wraps round: from the last grouped button it continues at the first.
    EXPECT_EQ(c->NextGroupButton(), a);
    // Null means that no other grouped button shares the parent; the three on the form do not
    // count.
    EXPECT_EQ(inner->NextGroupButton(), nullptr);

    // The access key on c: c goes down, b goes up; the other parent's button stays.
    c->Click();
    EXPECT_TRUE(c->GetValue());
    EXPECT_FALSE(b->GetValue());
    EXPECT_FALSE(a->GetValue());
    EXPECT_TRUE(inner->GetValue());
    // The server's value on a: c goes up.
    EXPECT_EQ(SetValue(*a, 309, BooleanSetting(true)), 0u);
    EXPECT_TRUE(a->GetValue());
    EXPECT_FALSE(c->GetValue());
    // Alone in its parent a grouped button toggles.
    inner->Click();
    EXPECT_FALSE(inner->GetValue());
    inner->Click();
    EXPECT_TRUE(inner->GetValue());
    // Style 0 brings a down button up.
    EXPECT_EQ(SetValue(*a, 308, IntegerSetting(0)), 0u);
    EXPECT_FALSE(a->GetValue());
}

TEST_F(ControlClassTest, SpaceEnterAndTheCancelButtonsEscapePressTheButton)
{
    struct Case {
        const char* what;
        uint64_t key;
        bool cancel;
        uint8_t style;
        // Click comes after the key up event, so the key going down only presses the button and
        // the release completes the action.
        std::vector<uint32_t> events;
        bool value;
    } cases[] = {
        {"space", 32, false, 0, {kKeyDown, kKeyUp, kClick}, false},
        {"enter", 13, false, 0, {kKeyDown, kKeyUp, kClick}, false},
        {"escape on a cancel button", 27, true, 0, {kKeyDown, kKeyUp, kClick}, false},
        {"escape on another button", 27, false, 0, {kKeyDown, kKeyUp}, false},
        {"enter on a toggle", 13, false, 2, {kKeyDown, kKeyUp, kClick}, true},
        {"a letter", 65, false, 0, {kKeyDown, kKeyUp}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingButton button;
        Bytes record = buttonRecord(ButtonPart{1, 0, c.cancel, 0, c.style, 0});
        ASSERT_EQ(LoadInto(button, record), 0u);
        uint64_t key = c.key;
        button.OnKeyDown(&key);
        // The key is passed by pointer and a handler could change it, so it is set again before
        // the release.
        key = c.key;
        button.OnKeyUp(&key);
        EXPECT_FALSE(button.IsPressed());
        EXPECT_EQ(button.events, c.events);
        // Only the toggle ends with a changed value; a push button raises its click and stays up.
        EXPECT_EQ(button.GetValue(), c.value);
    }
}

TEST_F(ControlClassTest, AMouseClickOnTheButtonRaisesClickOnlyWhenReleasedOnIt)
{
    struct Case {
        const char* what;
        // The press is always at 5, 5. A release at 500 is off the button, so mouse up is still
        // noted but no click follows.
        int32_t releaseX;
        std::vector<uint32_t> events;
        bool heldDown;
    } cases[] = {
        {"released on it", 5, {kMouseDown, kMouseMove, kMouseUp, kClick}, true},
        {"released off it", 500, {kMouseDown, kMouseMove, kMouseUp}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingButton button;
        Bytes record = buttonRecord({});
        ASSERT_EQ(LoadInto(button, record), 0u);
        button.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(5, 5));
        // The look changes with the press itself, before any release.
        EXPECT_TRUE(button.IsShownDown());
        button.WindowProc(WM_MOUSEMOVE, MK_LBUTTON, PackedPoint(c.releaseX, 5));
        button.WindowProc(WM_LBUTTONUP, 0, PackedPoint(c.releaseX, 5));
        // The pressed state ends with the release in both cases; the look held by the timer is a
        // separate state, checked below.
        EXPECT_FALSE(button.IsShownDown());
        EXPECT_EQ(button.events, c.events);
        // The click went at once; the face of a short click stays pressed a moment on a timer.
        EXPECT_EQ(button.IsHoldingDownLook(), c.heldDown);
        // The button is destroyed at the end of this pass, so the stored focus window must not go
        // on pointing to it.
        StoreFocusWindow(nullptr);
    }
}

TEST_F(ControlClassTest, TheMouseOverASkinnedButtonMakesItHotUntilItLeaves)
{
    NotingButton button;
    Bytes record = buttonRecord({});
    ASSERT_EQ(LoadInto(button, record), 0u);
    button.WindowProc(WM_MOUSEMOVE, 0, PackedPoint(5, 5));
    // Without a skin the same mouse move has no effect, which makes the later change attributable
    // to the skin.
    EXPECT_FALSE(button.IsHot());

    // A button skin with a line border and no pictures: no shape image, so the whole button is its shape.
    uint8_t skin[] = {3, 0, 0, 0, 0, 0, 1, 0xFF, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0x80, '$', '$', 0,
                      0, 0, 0, 0, 0, 0, 0, 0};
    DskParam value{};
    MakeParamBinaryBlock(&value, skin, sizeof skin);
    // The skin arrives as a request, the way a server would send it, and must be in place before
    // the next move is handled.
    ASSERT_EQ(button.ProcessRequest(18, 248, &value, nullptr), 0u);
    ASSERT_NE(button.GetSkin(), nullptr);
    button.WindowProc(WM_MOUSEMOVE, 0, PackedPoint(5, 5));
    EXPECT_TRUE(button.IsHot());
    // The leave event is fired by hand because no real window is there to notice the mouse going
    // away.
    button.FireEvent(20, nullptr, nullptr);  // mouseLeave
    EXPECT_FALSE(button.IsHot());
}

} // namespace
