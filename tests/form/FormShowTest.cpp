// A form's window states as the server and the frame change them, and its modal showing: the other
// forms disabled while the modal loop runs, nested runs re-enabling only what they disabled.
#include <functional>
#include <vector>

#include "FormTestSupport.h"
#include "applic/AppFormServices.h"
#include "applic/InternalEvents.h"
#include "drawkit/PGApplication.h"
#include "form/FormRegistration.h"
#include "vomos/XHeap.h"
#include "window/CPictureAnimation.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint64_t kSysMinimise = 0xF020;
constexpr uint64_t kSysMaximise = 0xF030;
constexpr uint64_t kSysRestore = 0xF120;

// The two setters write CForm's protected state directly, so a test can put a form in a given
// situation without an MDI frame or a loaded definition doing it.
class ShowForm : public Marked<CForm> {
public:
    using Marked<CForm>::Marked;
    void SetMdiFrame(CForm* frame) { m_mdiFrame = frame; }
    // Made but not yet on the screen, as a loaded form is.
    void TakeOffScreen()
    {
        m_shown = false;
        m_visible = false;
    }
};

// The Java side's modal loop: each start runs the next step of the test in place of the user.
class ModalJavaApp : public Java::PGApplication {
public:
    ModalJavaApp() : Java::PGApplication(nullptr) {}
    Java::PGWindow* createForm(const char*, uint32_t, uint32_t, const Rect&, uint32_t, bool) override { return nullptr; }
    void startModal() override
    {
        // The count goes up before the step runs because steps nest: the outer show makes it 1 and
        // runs steps[0], and a modal show inside that step makes it 2 and runs steps[1]. Counting
        // afterwards would run steps[0] again within itself. A start with no step left returns at
        // once, like a loop that has already ended.
        ++started;
        if (static_cast<std::size_t>(started) <= steps.size())
            steps[started - 1]();
    }
    // Stopping is just counted. The loop ends when the running step returns, so code placed after
    // a hide in a step still runs.
    void stopModal() override { ++stopped; }
    // The queue that would deliver a posted window message frees its record; this one drops it.
    void postInternalEvent(uint32_t id, uint32_t, int64_t data1, int64_t) override
    {
        // For this id data1 carries the address of a record from the private heap, which would
        // leak if dropped. Under another id the number is not taken for an address.
        if (id == IE_WINDOW_MESSAGE)
            vosPrivateHeap().free(reinterpret_cast<void*>(static_cast<uintptr_t>(data1)));
    }
    Java::PGWindow* createChildForm(const char*, uint32_t, uint32_t, const Rect&, uint32_t, Java::PGWindow*,
                                    bool) override
    {
        return nullptr;
    }
    // Filled before the first modal show: adding a step while one runs could move the vector's
    // storage under the running function. The steps capture the test's locals by reference.
    std::vector<std::function<void()>> steps;
    int started = 0;
    int stopped = 0;
};

class FormShowTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        RegisterForms();
    }
    void TearDown() override
    {
        // The forms go in the order they were made, each taken out of the application's registry
        // before its memory is freed. The base teardown comes last because app is still needed
        // here.
        for (ShowForm* f : forms) {
            app->UnregisterObject(f);
            delete f;
        }
        app->SetJavaApplication(nullptr);
        // These registrations are not tied to one application object, so they are cleared here
        // lest they carry over into the next test of the same process.
        RegisterFormServices(nullptr);
        RegisterAppFormServices(nullptr);
        CPictureAnimation::SetFormActiveQuery(nullptr);
        FormTest::TearDown();
    }
    // The fixture owns the form and deletes it in TearDown. Each new form goes to the head of the
    // form chain, so the order of the calls decides which form counts as in use when none was
    // activated.
    ShowForm* MakeForm()
    {
        auto* form = new ShowForm(app);
        app->RegisterObject(form);
        form->Place(0, 0, 300, 200);
        form->TakeOffScreen();
        form->LinkIntoFormChain();
        forms.push_back(form);
        return form;
    }
    std::vector<ShowForm*> forms;
};

TEST_F(FormShowTest, WindowStatesFollowTheShowsTheSystemCommandsAndTheServer)
{
    struct Step {
        const char* what;
        std::function<uint32_t(ShowForm&)> act;
        uint8_t state;
        // An error number, 0 for success, except in the last two steps, where 1 or 0 tells whether
        // the state changed.
        uint32_t result;
    };
    // One form runs through all the steps, each starting from the state the previous one left, so
    // their order matters. Restore depends on what came before the minimise: 0, 1, restore gives
    // 0, while 2, 1, restore gives 2.
    const Step steps[] = {
        {"minimised before the first show: only stored", [](ShowForm& f) { return f.SetWindowStateProperty(1); }, 1, 0},
        {"the first show minimises", [](ShowForm& f) { return f.Show(0); }, 1, 0},
        {"restore of a form that was normal", [](ShowForm& f) { return uint32_t(f.OnSysCommand(kSysRestore, 0)); }, 0, 0},
        {"maximise", [](ShowForm& f) { return uint32_t(f.OnSysCommand(kSysMaximise, 0)); }, 2, 0},
        {"minimise a maximised form", [](ShowForm& f) { return uint32_t(f.OnSysCommand(kSysMinimise, 0)); }, 1, 0},
        {"restore maximises it again", [](ShowForm& f) { return uint32_t(f.OnSysCommand(kSysRestore, 0)); }, 2, 0},
        {"show normal", [](ShowForm& f) { f.SetVisibleCommand(1); return 0u; }, 0, 0},
        {"the server maximises", [](ShowForm& f) { return f.SetWindowStateProperty(2); }, 2, 0},
        {"the server restores", [](ShowForm& f) { return f.SetWindowStateProperty(0); }, 0, 0},
        {"a state beyond 2 is refused", [](ShowForm& f) { return f.SetWindowStateProperty(3); }, 0, 14008},
        {"the Java frame reports a minimise", [](ShowForm& f) { return f.SetWindowStateFlag(1) ? 1u : 0u; }, 1, 1},
        {"the same state again changes nothing", [](ShowForm& f) { return f.SetWindowStateFlag(1) ? 1u : 0u; }, 1, 0},
    };
    ShowForm* form = MakeForm();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.act(*form), step.result);
        EXPECT_EQ(form->GetWindowState(), step.state);
    }
    // The last minimise came from the normal state, replacing the 2 remembered earlier. The
    // repeated report must not store 1 here, or a later restore would leave the form minimised.
    EXPECT_EQ(form->GetStateBeforeMinimise(), 0);
}

TEST_F(FormShowTest, APainterFormAndADisabledFormIgnoreTheFrameCommands)
{
    ShowForm* form = MakeForm();
    form->Show(0);
    form->SetPainterState(PAINTER_BY_PROPERTY);
    form->OnSysCommand(kSysMaximise, 0);
    EXPECT_EQ(form->GetWindowState(), 0);
    // The painter state is lifted first, so that being disabled is the sole reason the second
    // command is ignored.
    form->SetPainterState(PAINTER_NONE);
    form->SetEnabled(false);
    form->OnSysCommand(kSysMinimise, 0);
    EXPECT_EQ(form->GetWindowState(), 0);
}

TEST_F(FormShowTest, ShowsThatCannotBeModal)
{
    ModalJavaApp java;
    app->SetJavaApplication(&java);
    ShowForm* frame = MakeForm();
    ShowForm* child = MakeForm();
    child->SetMdiFrame(frame);
    EXPECT_EQ(child->Show(1), 14030u);
    EXPECT_FALSE(child->IsShownModal());
    // This form has no MDI frame, so its load state alone causes the refusal. Both refusals come
    // before the modal loop is started.
    ShowForm* going = MakeForm();
    going->SetLoadState(FORM_UNLOADING);
    EXPECT_EQ(going->Show(1), 14037u);
    EXPECT_EQ(java.started, 0);
    EXPECT_FALSE(going->IsVisible());
    // TearDown deletes the frame before the child, so the link is cut while both still exist.
    child->SetMdiFrame(nullptr);
}

TEST_F(FormShowTest, AModalFormDisablesTheOthersUntilItIsHiddenAndNestedRunsUndoOnlyTheirOwn)
{
    ModalJavaApp java;
    app->SetJavaApplication(&java);
    ShowForm* main = MakeForm();
    ShowForm* other = MakeForm();
    ShowForm* outer = MakeForm();
    ShowForm* owned = MakeForm();
    owned->SetOwnerForm(outer);
    ShowForm* inner = MakeForm();
    ShowForm* offByItself = MakeForm();
    // Disabled before any modal run, so no run counts it among the forms it disabled, and it is
    // still disabled at the end.
    offByItself->SetEnabled(false);
    auto enabled = [&]() {
        std::vector<bool> flags;
        for (ShowForm* f : {main, other, outer, owned, inner, offByItself})
            flags.push_back(f->IsEnabledProperty());
        return flags;
    };
    const std::vector<bool> all{true, true, true, true, true, false};
    java.steps.push_back([&]() {
        EXPECT_EQ(app->GetModalState().GetModalForm(), outer);
        EXPECT_EQ(app->GetModalState().GetModalDepth(), 1u);
        // The owned form stays usable with its modal owner.
        EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true, false, false}));
        // Shown again without a mode, it stays modal and runs no second loop.
        EXPECT_EQ(outer->Show(0), 0u);
        EXPECT_TRUE(outer->IsShownModal());
        EXPECT_EQ(inner->Show(1), 0u);
        // The inner run gave back what it disabled; the inner form, enabled by its show, stays so.
        EXPECT_EQ(app->GetModalState().GetModalForm(), outer);
        EXPECT_EQ(app->GetModalState().GetModalDepth(), 1u);
        EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true, true, false}));
        // Hiding the modal form is what ends its run; the forms it disabled come back once this
        // step returns to the outer show.
        outer->SetVisible(false);
    });
    java.steps.push_back([&]() {
        EXPECT_EQ(app->GetModalState().GetModalForm(), inner);
        EXPECT_EQ(app->GetModalState().GetModalDepth(), 2u);
        // The nested run additionally disables outer and owned, which the first run had left
        // usable. Those two are what it gives back, while main and other wait for the outer run.
        EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, true, false}));
        inner->SetVisible(false);
    });
    // This one call drives both steps. Of the three shows, two start a loop, as the repeated
    // Show(0) starts none.
    EXPECT_EQ(outer->Show(1), 0u);
    EXPECT_EQ(java.started, 2);
    EXPECT_EQ(java.stopped, 2);
    EXPECT_EQ(enabled(), all);
    EXPECT_EQ(app->GetModalState().GetModalForm(), nullptr);
    EXPECT_EQ(app->GetModalState().GetModalDepth(), 0u);
    EXPECT_EQ(app->GetModalState().GetModalDisabled().count(), 0u);
    EXPECT_FALSE(outer->IsShownModal());
}

TEST_F(FormShowTest, AModalStateKeepsTheFormInUseAndItsOwnedFormsEnabledUntilItEnds)
{
    ShowForm* first = MakeForm();
    ShowForm* other = MakeForm();
    ShowForm* owner = MakeForm();
    ShowForm* owned = MakeForm();
    owned->SetOwnerForm(owner);
    auto enabled = [&]() {
        std::vector<bool> flags;
        for (ShowForm* f : {first, other, owner, owned})
            flags.push_back(f->IsEnabledProperty());
        return flags;
    };
    // No form was activated: the first of the chain (the form made last) is the one in use, and as it
    // is owned, its owner stays.
    EXPECT_EQ(app->BeginModal(), owner);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true}));
    // The level is stamped on the forms left enabled too, not just on the two disabled.
    for (ShowForm* f : {first, other, owner, owned})
        EXPECT_EQ(f->GetModalLevel(), 1);
    // A nested state disables nothing more and stamps nothing again.
    EXPECT_EQ(app->BeginModal(), owner);
    EXPECT_EQ(app->GetModalState().GetModalDisabled().count(), 2u);
    EXPECT_EQ(first->GetModalLevel(), 1);
    // Ending the nested state re-enables nothing, as it had disabled nothing. The two forms come
    // back with the outermost end, which also resets the level to 0.
    app->EndModal(nullptr);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true}));
    app->EndModal(owner);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(app->GetModalState().GetModalDepth(), 0u);
    EXPECT_EQ(first->GetModalLevel(), 0);
}

} // namespace
