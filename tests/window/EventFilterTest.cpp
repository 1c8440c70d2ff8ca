// The event filter's modal rules: while a form runs modally, a window outside it may not close and its
// keys are consumed; a form whose menu is open keeps its keys.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "RecordingFormServices.h"
#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "drawkit/GuiEventRecord.h"
#include "window/EventFilter.h"
#include "window/WindowPeers.h"

namespace {

// Sends window and key events through the filter and compares its answer, dispatch or consume, for
// two forms, a field in each, and a window without a form. The form services double decides which
// form is modal, which form owns which, and whose menu is open, so a test changes the rules by
// setting its fields before calling filter(). An event names its window only by the peer value,
// which is why each window gets its own fake peer and is registered with the application first.
constexpr uint32_t kWindowClosing = 201;
constexpr uint32_t kKeyTyped = 400;
constexpr uint32_t kKeyPressed = 401;
constexpr int kDispatch = 0;
constexpr int kConsumed = 2;

class EventFilterModal : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        uintptr_t peer = 0x8100;
        // The peer value grows by 0x10 before each use, so the windows get 0x8110 to 0x8150 and no
        // two share a target value.
        for (TestWindow* w : {&modal, &modalField, &other, &otherField, &loose}) {
            w->SetApplication(app);
            w->SetPeer(fakePeer(peer += 0x10));
            app->RegisterObject(w);
        }
        modal.formOf = &modal;
        modalField.SetParent(&modal, true);
        modalField.formOf = &modal;
        other.formOf = &other;
        otherField.SetParent(&other, true);
        otherField.formOf = &other;
    }
    // The peers are fake, so they are taken off the windows before the window members are
    // destroyed.
    void TearDown() override
    {
        for (TestWindow* w : {&modalField, &otherField, &modal, &other, &loose}) {
            app->UnregisterObject(w);
            w->SetPeer(nullptr);
            ForgetWindow(w);
        }
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    // Builds the smallest record the cases need: the peer as an integer target and the event id,
    // with everything else zero. The window must still have its peer when this is called.
    int filter(TestWindow& window, uint32_t id)
    {
        GuiEventRecord record{};
        record.target = reinterpret_cast<int64_t>(window.GetPeer());
        record.id = id;
        return FilterWindowEvent(app, &record);
    }

    CApplication* app = nullptr;
    RecordingFormServices forms;
    TestWindow modal{34, 6};
    TestWindow modalField;
    TestWindow other{34, 6};
    TestWindow otherField;
    TestWindow loose;  // a window of no form
};

// The same event is tried with and without a modal form, which shows that the modal state causes
// the consumption and not the window or the event id. A window of no form keeps its keys even
// while a form is modal.
TEST_F(EventFilterModal, OnlyTheModalFormAndWhatLiesInsideItCloseOrTakeKeys)
{
    struct Case {
        const char* what;
        TestWindow* window;
        uint32_t id;
        bool modalRuns;
        int answer;
    };
    const Case cases[] = {
        {"another form closing", &other, kWindowClosing, true, kConsumed},
        {"a control of another form closing", &otherField, kWindowClosing, true, kConsumed},
        {"the modal form closing", &modal, kWindowClosing, true, kDispatch},
        {"a control of the modal form closing", &modalField, kWindowClosing, true, kDispatch},
        {"a form closing with no modal form", &other, kWindowClosing, false, kDispatch},
        {"a key for another form's control", &otherField, kKeyPressed, true, kConsumed},
        {"a typed key for another form", &other, kKeyTyped, true, kConsumed},
        {"a key for the modal form's control", &modalField, kKeyPressed, true, kDispatch},
        {"a key with no modal form", &otherField, kKeyPressed, false, kDispatch},
        {"a key for a window of no form", &loose, kKeyPressed, true, kDispatch},
    };
    for (const Case& c : cases) {
        // Set for every row, so a row without a modal form is not affected by the one before it.
        forms.modal = c.modalRuns ? &modal : nullptr;
        EXPECT_EQ(filter(*c.window, c.id), c.answer) << c.what;
    }
}

// The owner chain from the other form reaches the modal form in one step, so both its field's keys
// and its own closing are dispatched.
TEST_F(EventFilterModal, AFormTheModalFormOwnsStaysUsable)
{
    forms.modal = &modal;
    forms.ownedForm = &other;
    forms.owner = &modal;
    EXPECT_EQ(filter(otherField, kKeyPressed), kDispatch);
    EXPECT_EQ(filter(other, kWindowClosing), kDispatch);
    // An owner chain that runs round in a circle ends.
    forms.owner = &other;
    EXPECT_EQ(filter(otherField, kKeyPressed), kConsumed);
}

// The field belongs to a form outside the modal one, so only the open menu lets its key through.
// Clearing the menu form with nothing else changed brings the consumption back.
TEST_F(EventFilterModal, AFormWithItsMenuOpenKeepsItsKeys)
{
    forms.modal = &modal;
    forms.menuModeForm = &other;
    EXPECT_EQ(filter(otherField, kKeyPressed), kDispatch);
    forms.menuModeForm = nullptr;
    EXPECT_EQ(filter(otherField, kKeyPressed), kConsumed);
}

} // namespace
