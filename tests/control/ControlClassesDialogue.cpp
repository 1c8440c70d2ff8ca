// What the check box and the button tell the server, every record checked whole as the server reads it:
// a user's toggle is the notice of the new value, firstChange once per form, then change; the server's
// own value tells nothing back; a button's key press raises click at once, its access key later.
#include "support/FormDialogueTest.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "applic/InternalEvents.h"
#include "cfont/CFont.h"
#include "control/CButton.h"
#include "control/CCheckBox.h"
#include "control/ControlRegistration.h"
#include "drawkit/GuiEventRecord.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "vomos/XHeap.h"
#include "window/WindowMessages.h"

namespace {

constexpr uint32_t kFormId = 7101;
constexpr uint32_t kBoxId = 7102;
constexpr uint32_t kButtonId = 7103;

Bytes event(uint16_t number, uint32_t target, const Bytes& values)
{
    return ClientRecordBytes(2, number, target, values);
}

Bytes controlRef(uint32_t id)
{
    return Concat({{0x40 | 62}, Le32(id)});
}

Bytes notice(uint16_t property, const Bytes& value, uint32_t target)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}));
}

class ControlClassesDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        box = place(new CCheckBox, kBoxId, 10);
        button = place(new CButton, kButtonId, 40);
    }
    void TearDown() override
    {
        TearDownForm();
        // The font table keeps every font it made until it is emptied.
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    template <typename Control>
    Control* place(Control* made, uint32_t id, int32_t top)
    {
        made->SetOwnerForm(form);
        made->SetObjectId(id);
        made->LinkInFormList();
        EXPECT_EQ(made->Create(0, "", WS_VISIBLE | 0x44000000, 10, top, 100, 20, form), 0u);
        return made;
    }
    // The deferred events posted to windows since the count before, taken and freed.
    std::vector<int64_t> TakeDeferred(std::size_t before)
    {
        std::vector<int64_t> deferred;
        for (const auto& [message, wParam] : TakePosted(before)) {
            if (message == WM_DEFERRED_EVENT)
                deferred.push_back(wParam);
        }
        return deferred;
    }

    CCheckBox* box = nullptr;
    CButton* button = nullptr;
};

TEST_F(ControlClassesDialogueTest, AUsersToggleIsToldAsItsValueWithFirstChangeOncePerForm)
{
    std::vector<Bytes> sent = Serve(2, [&] { box->ToggleValue(); });
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(sent, (std::vector<Bytes>{
                        Concat({notice(403, BooleanValue(true), kBoxId),
                                event(23, kFormId, Concat({controlRef(kBoxId), {0}}))}),
                        event(6, kBoxId, Concat({controlRef(kBoxId), {0}})),
                    }));
    // The second toggle: only the value and change.
    sent = Serve(1, [&] { box->ToggleValue(); });
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({notice(403, BooleanValue(false), kBoxId),
                                                event(6, kBoxId, Concat({controlRef(kBoxId), {0}}))})}));
}

TEST_F(ControlClassesDialogueTest, TheServersValueIsNotToldBack)
{
    DskParam on;
    MakeParamBoolean(&on, true);
    EXPECT_EQ(box->SetProperty(403, &on), 0u);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(FlushBody(), Bytes{});
}

TEST_F(ControlClassesDialogueTest, TheAccessKeyClicksLaterThroughTheControlsOwnMessage)
{
    const std::size_t before = m_java->events().size();
    Serve(2, [&] { box->Click(); });
    button->Click();
    EXPECT_EQ(TakeDeferred(before), (std::vector<int64_t>{4, 4}));
    // The message raises click with the control's id.
    const std::vector<Bytes> sent = Serve(1, [&] { button->WindowProc(WM_DEFERRED_EVENT, 4, 0); });
    EXPECT_EQ(sent, (std::vector<Bytes>{event(4, kButtonId, Concat({controlRef(kButtonId), {0}}))}));
}

TEST_F(ControlClassesDialogueTest, ATogglesNewValueIsToldAndAGroupedButtonGoingUpIsNot)
{
    DskParam toggle;
    MakeParamInteger(&toggle, BUTTON_STYLE_TOGGLE);
    ASSERT_EQ(button->SetProperty(308, &toggle), 0u);
    button->SetValue(true);
    EXPECT_EQ(FlushBody(), Concat({notice(309, BooleanValue(true), kButtonId),
                                   ClientRecordBytes(31, 0, 0, {0, 0})}));
    DskParam grouped;
    MakeParamInteger(&grouped, BUTTON_STYLE_GROUPED);
    ASSERT_EQ(button->SetProperty(308, &grouped), 0u);
    // Alone in its parent it tells each change.
    button->SetValue(false);
    EXPECT_EQ(FlushBody(), Concat({notice(309, BooleanValue(false), kButtonId),
                                   ClientRecordBytes(31, 0, 0, {0, 0})}));
    // With another of its group the one going down tells the server; the one going up does not.
    CButton* peer = place(new CButton, kButtonId + 1, 70);
    ASSERT_EQ(peer->SetProperty(308, &grouped), 0u);
    button->SetValue(true);
    EXPECT_EQ(FlushBody(), Concat({notice(309, BooleanValue(true), kButtonId),
                                   ClientRecordBytes(31, 0, 0, {0, 0})}));
    button->SetValue(false);
    EXPECT_EQ(FlushBody(), Bytes{});
}

} // namespace
