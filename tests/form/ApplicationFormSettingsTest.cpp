// What the application's own settings change on its forms, without a display: the default MDI frame's
// caption after the MDI caption changes, the mouse pointer's cursor on the mouse window or the first
// shown form, and a modal run stopped by the end of the session.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "FormTestSupport.h"
#include "applic/RunTimeState.h"
#include "applic/ThreadRequests.h"
#include "drawkit/GuiEventRecord.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"

namespace {

constexpr uint32_t kSetMdiCaption = 213;
constexpr uint32_t kMousePointer = 203;
constexpr uint32_t kSessionTimeout = 159;

// A form that keeps the hit codes its cursor was chosen for.
class PointerForm : public Marked<CForm> {
public:
    using Marked<CForm>::Marked;
    int64_t OnSetCursor(uint32_t hit) override
    {
        hits.push_back(hit);
        return 1;
    }
    std::vector<uint32_t> hits;
};

class ApplicationFormSettings : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        RegisterForms();
    }
    void TearDown() override
    {
        CRunTimeTestAccess::remove();
        app->SetFormChain(nullptr);
        FormTest::TearDown();
    }
    uint32_t run(uint32_t command, DskParam* value)
    {
        DskParam out;
        out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
        const uint32_t result = app->ProcessRequest(command, 0, value, &out);
        DeleteDskParam(&out, 1);
        return result;
    }
    uint32_t setPointer(uint32_t pointer)
    {
        DskParam value;
        MakeParamInteger(&value, pointer);
        return run(kMousePointer, &value);
    }
};

std::string textOf(CWindow* window)
{
    char* text = nullptr;
    return window->GetText(text) > 0 && text ? std::string(text) : std::string();
}

TEST_F(ApplicationFormSettings, TheDefaultMdiFrameTakesANewMdiCaption)
{
    DskParam caption;
    MakeParamText(&caption, const_cast<char*>("Sales desk"));
    // Without a default frame only the caption is kept.
    EXPECT_EQ(run(kSetMdiCaption, &caption), VR_OK);
    EXPECT_EQ(app->GetMdiCaption(), std::string("Sales desk"));

    CForm* frame = app->ObtainDefaultMdiFrame();
    ASSERT_NE(frame, nullptr);
    // The frame's caption is the application's once its client holds children.
    ASSERT_NE(frame->CreateMdiClient(), nullptr);
    MakeParamText(&caption, const_cast<char*>("Orders desk"));
    EXPECT_EQ(run(kSetMdiCaption, &caption), VR_OK);
    EXPECT_EQ(textOf(frame), "Orders desk");
    frame->Destroy();
}

TEST_F(ApplicationFormSettings, TheMousePointerGoesToTheMouseWindowOrTheFirstShownForm)
{
    CRunTimeTestAccess::install(nullptr, true); // the runtime keeps the mouse window
    PointerForm hidden(app);
    PointerForm shown(app);
    hidden.Place(0, 0, 100, 100);
    hidden.SetVisibleProperty(false);
    shown.Place(0, 0, 100, 100);
    hidden.SetNextForm(&shown);
    app->SetFormChain(&hidden);

    // No mouse window: the first shown form of the chain shows the pointer and becomes the mouse window.
    EXPECT_EQ(setPointer(11), VR_OK);
    EXPECT_EQ(app->GetMousePointer(), 11u);
    EXPECT_TRUE(hidden.hits.empty());
    EXPECT_EQ(shown.hits, std::vector<uint32_t>{1});
    EXPECT_EQ(AppRunTime()->GetMouseWindow(), &shown);

    // A shown mouse window gets it itself; a hidden one gives way to the first shown form.
    hidden.SetVisibleProperty(true);
    AppRunTime()->SetMouseWindow(&hidden);
    EXPECT_EQ(setPointer(0), VR_OK);
    EXPECT_EQ(hidden.hits, std::vector<uint32_t>{1});
    EXPECT_EQ(shown.hits.size(), 1u);
    hidden.SetVisibleProperty(false);
    EXPECT_EQ(setPointer(2), VR_OK);
    EXPECT_EQ(shown.hits.size(), 2u);
    EXPECT_EQ(AppRunTime()->GetMouseWindow(), &shown);

    // A value out of range changes nothing.
    EXPECT_EQ(setPointer(17), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(app->GetMousePointer(), 2u);
    EXPECT_EQ(shown.hits.size(), 2u);
    hidden.SetNextForm(nullptr);
    AppRunTime()->SetMouseWindow(nullptr);
}

// The Java side's modal loop: its start runs the test's step in place of the user.
class ModalJavaApp : public RecordingJavaApp {
public:
    Java::PGWindow* createForm(const char*, uint32_t, uint32_t, const Rect&, uint32_t, bool) override { return nullptr; }
    void startModal() override
    {
        if (step)
            step();
    }
    void stopModal() override { ++stopped; }
    std::function<void()> step;
    int stopped = 0;
};

TEST_F(ApplicationFormSettings, TheEndOfTheSessionStopsAModalRunAndEnablesWhatItDisabled)
{
    auto* java = new ModalJavaApp; // owned by the application
    app->SetJavaApplication(java);
    std::vector<PointerForm*> forms;
    for (int i = 0; i < 2; ++i) {
        auto* form = new PointerForm(app);
        app->RegisterObject(form);
        form->Place(0, 0, 300, 200);
        form->LinkIntoFormChain();
        forms.push_back(form);
    }
    PointerForm* other = forms[0];
    PointerForm* modal = forms[1];
    bool otherEnabledDuringRun = true;
    java->step = [&]() {
        otherEnabledDuringRun = other->IsEnabledProperty();
        app->EnterBusy(); // as while the request is dispatched
        EXPECT_EQ(run(kSessionTimeout, nullptr), VR_OK);
        app->LeaveBusy();
        // The loop is told to stop and the form it disabled takes input again at once.
        EXPECT_EQ(java->stopped, 1);
        EXPECT_FALSE(modal->IsInModalLoop());
        EXPECT_TRUE(other->IsEnabledProperty());
    };
    EXPECT_EQ(modal->Show(1), 0u);
    EXPECT_FALSE(otherEnabledDuringRun);
    EXPECT_EQ(java->stopped, 1);
    EXPECT_TRUE(other->IsEnabledProperty());
    EXPECT_EQ(app->GetModalState().GetModalDisabled().count(), 0u);
    for (PointerForm* form : forms) {
        app->UnregisterObject(form);
        delete form;
    }
}

TEST_F(ApplicationFormSettings, AnEventOfAnEndingApplicationTakesItsModalFormDown)
{
    auto* java = new ModalJavaApp; // owned by the application
    app->SetJavaApplication(java);
    GuiEventRecord event{};
    event.id = 400; // no window of the application's
    // A server's form (with its object id) goes; the client's own box (none) waits for its user.
    for (const uint32_t objectId : {501u, 0u}) {
        SCOPED_TRACE(objectId);
        app->SetState(APP_STATE_RUNNING);
        java->stopped = 0;
        auto* modal = new PointerForm(app);
        modal->SetObjectId(objectId);
        app->RegisterObject(modal);
        modal->Place(0, 0, 300, 200);
        modal->LinkIntoFormChain();
        java->step = [&]() {
            app->DispatchEvent(&event);
            EXPECT_EQ(java->stopped, 0) << "a running application keeps its modal form";
            EXPECT_TRUE(modal->IsVisible());
            app->SetState(APP_STATE_ENDING);
            app->DispatchEvent(&event);
            EXPECT_EQ(java->stopped, objectId != 0 ? 1 : 0);
            EXPECT_EQ(modal->IsVisible(), objectId == 0);
            if (objectId == 0)
                modal->SetVisible(0); // its user's OK
        };
        EXPECT_EQ(modal->Show(1), 0u);
        EXPECT_EQ(java->stopped, 1);
        EXPECT_EQ(app->GetModalState().GetModalForm(), nullptr);
        app->UnregisterObject(modal);
        delete modal;
    }
}

// A control that keeps what it heard of its form's active child.
class ChildListener : public ChildWindow {
public:
    void OnChildActivate(CWindow* window) override { heard.push_back(window); }
    std::vector<CWindow*> heard;
};

TEST_F(ApplicationFormSettings, AModalStateTellsEveryFormsFocusedControlThatNoChildIsActive)
{
    PointerForm first(app);
    PointerForm second(app);
    ChildListener one;
    ChildListener two;
    first.SetFocusControl(&one);
    second.SetFocusControl(&two);
    first.SetNextForm(&second);
    app->SetFormChain(&first);
    app->BeginModal();
    EXPECT_EQ(one.heard, std::vector<CWindow*>{nullptr});
    EXPECT_EQ(two.heard, std::vector<CWindow*>{nullptr});
    app->EndModal(nullptr);
    first.SetFocusControl(nullptr);
    second.SetFocusControl(nullptr);
    first.SetNextForm(nullptr);
}

TEST_F(ApplicationFormSettings, ThreadRequestsRestoreMinimiseAndActivateTheMainForm)
{
    std::vector<PointerForm*> forms;
    for (int i = 0; i < 2; ++i) {
        auto* form = new PointerForm(app);
        app->RegisterObject(form);
        form->Place(0, 0, 300, 200);
        form->LinkIntoFormChain();
        forms.push_back(form);
    }
    PointerForm* main = forms[1]; // the first of the chain
    main->SetVisibleProperty(false);
    app->OnThreadRequest(APP_REQ_RESTORE_MAIN_FORM, 0);
    EXPECT_TRUE(main->IsVisible());
    app->OnThreadRequest(APP_REQ_MINIMISE_MAIN_FORM, 0);
    EXPECT_EQ(main->GetWindowState(), FORM_STATE_MINIMISED);
    EXPECT_EQ(forms[0]->GetWindowState(), 0);
    // Asked by another application, the form the list chooses (the minimised one, the other being
    // hidden) comes back from its minimised state.
    forms[0]->SetVisibleProperty(false);
    app->OnThreadRequest(APP_REQ_ACTIVATE_TOP_FORM, 0);
    EXPECT_NE(main->GetWindowState(), FORM_STATE_MINIMISED);
    for (PointerForm* form : forms) {
        app->UnregisterObject(form);
        delete form;
    }
}

} // namespace
