// While a common dialog or the folder chooser is up the application knows it and remembers the form its
// modal state keeps enabled; a mouse capture in progress ends before the dialog and after it, and a form
// unloaded while the dialog is up is not handed back when the dialog ends.
#include <functional>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "applic/AppFormServices.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGCommonDialogs.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"

namespace {

// What the application showed while the Java dialog was up.
struct DialogSeen {
    bool common = false;
    bool folder = false;
    CForm* form = nullptr;
    CWindow* tracking = nullptr;
};

class StepJavaApp;

// The folder chooser of the Java side: its show runs the test's step in place of the user.
class StepFileDialog : public Java::PGCMDFile {
public:
    explicit StepFileDialog(std::function<void()> step) : m_step(std::move(step)) {}
    char* getFileTitle() override { return nullptr; }
    void setDialogTitle(const char*) override {}
    void setFilter(const char*) override {}
    void setInitDir(const char*) override {}
    int32_t showOpenDialog(Java::PGWindow*) override
    {
        m_step();
        return 1;
    }

private:
    std::function<void()> m_step;
};

class StepJavaApp : public Java::PGApplication {
public:
    StepJavaApp() : Java::PGApplication(nullptr) {}
    uint32_t createCMDColor(Java::PGWindow*, const char*, uint32_t, uint32_t*, int32_t, bool, bool) override
    {
        step();
        return 0xFFFFFFFF;
    }
    Java::Object* createCMDFile(int32_t) override { return new StepFileDialog(step); }
    std::function<void()> step = [] {};
};

// A window of the application that holds the mouse capture.
class TrackingWindow : public CWindow {
public:
    uint32_t GetType() const override { return 1; }
    int64_t OnCaptureChanged() override
    {
        ++captureEnded;
        return 0;
    }
    int captureEnded = 0;
};

class CommonDialogState : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        RegisterForms();
        app->SetJavaApplication(&javaApp);
        form = new Marked<CForm>(app);
        app->RegisterObject(form);
        form->LinkIntoFormChain();
        tracking.SetApplication(app);
    }
    void TearDown() override
    {
        SetTrackingWindow(nullptr);
        app->UnregisterObject(form);
        delete form;
        app->SetJavaApplication(nullptr);
        RegisterFormServices(nullptr);
        RegisterAppFormServices(nullptr);
        FormTest::TearDown();
    }
    DialogSeen Seen()
    {
        return DialogSeen{app->GetCommonDialogs().IsInCommonDialog(), app->GetCommonDialogs().IsInFolderDialog(), app->GetCommonDialogs().GetDialogForm(app->GetCommonDialogs().IsInFolderDialog()),
                          GetTrackingWindow()};
    }
    // Opens the colour dialog (a block of colour, flags, no custom colours and no title) or the folder chooser.
    void Open(bool folder)
    {
        DskParam out{};
        MakeParamInteger(&out, 7);
        if (folder) {
            DskParam list{};
            DskParam chosen{};
            MakeParamText(&chosen, const_cast<char*>(""));
            EXPECT_EQ(app->GetCommonDialogs().BrowseForFolder(&list, &chosen), 0u);
            return;
        }
        std::vector<uint8_t> block(12, 0);
        block.push_back('$');
        DskParam first{};
        MakeParamBinaryBlock(&first, block.data(), static_cast<uint32_t>(block.size()));
        EXPECT_EQ(app->GetCommonDialogs().OpenColorDialog(&first, &out), 0u);
    }

    StepJavaApp javaApp;
    CForm* form = nullptr;
    TrackingWindow tracking;
};

TEST_F(CommonDialogState, TheDialogIsKnownWithItsFormAndEndsAMouseCaptureBeforeAndAfter)
{
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder chooser" : "colour dialog");
        tracking.captureEnded = 0;
        SetTrackingWindow(&tracking);
        DialogSeen during;
        javaApp.step = [&] {
            during = Seen();
            // A capture taken while the dialog is up ends with it too.
            SetTrackingWindow(&tracking);
        };
        Open(folder);
        EXPECT_EQ(during.common, !folder);
        EXPECT_EQ(during.folder, folder);
        EXPECT_EQ(during.form, form);
        EXPECT_EQ(during.tracking, nullptr) << "the capture outlived the dialog's start";
        EXPECT_EQ(tracking.captureEnded, 2);
        const DialogSeen after = Seen();
        EXPECT_FALSE(after.common || after.folder);
        EXPECT_EQ(app->GetCommonDialogs().GetDialogForm(false), nullptr);
        EXPECT_EQ(app->GetCommonDialogs().GetDialogForm(true), nullptr);
        EXPECT_EQ(after.tracking, nullptr);
    }
}

TEST_F(CommonDialogState, AFormUnloadedWhileTheDialogIsUpIsForgotten)
{
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder chooser" : "colour dialog");
        CForm* remembered = nullptr;
        javaApp.step = [&] {
            app->OnFormUnloaded(form, form);
            remembered = app->GetCommonDialogs().GetDialogForm(folder);
        };
        Open(folder);
        // Off the deferred list again: the test deletes its form itself.
        app->RemoveWindow(form);
        EXPECT_EQ(remembered, nullptr);
        EXPECT_FALSE(app->GetCommonDialogs().IsInCommonDialog() || app->GetCommonDialogs().IsInFolderDialog());
        EXPECT_EQ(app->GetModalState().GetModalDepth(), 0u);
    }
}

} // namespace
