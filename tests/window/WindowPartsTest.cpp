// The hooks of one kind of control, which the window model reaches through the window's query for that
// kind: the edit part's messages, the dock's alignment and its visible children, and what a window
// without them gets instead.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "support/AppTestSupport.h"
#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "window/CWindowDock.h"
#include "window/CWindowEdit.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Drives test windows through WindowProc, SetProperty and GetAlignment and compares a window that
// returns itself from AsEdit or AsDock with one that does not. The test windows record the calls
// that matter in vectors and counters, which the tests read afterwards. Both fixture windows live
// through a whole test, so a loop over cases clears their records before each use. Windows made
// inside a test are declared parent first, so that the child is destroyed before its parent.
constexpr uint32_t kPropertyVisible = 62;

// A window with an edit part that answers each editing message with its number and a mark.
class EditingWindow : public TestWindow, public CWindowEdit {
public:
    CWindowEdit* AsEdit() override { return this; }
    int64_t OnEditMessage(uint32_t message) override
    {
        edits.push_back(message);
        // The answer shows both that the part was asked and for which message: WM_CUT, 0x300,
        // comes back as 0x1300.
        return 0x1000 + message;
    }
    int64_t OnReplaceSelection(int64_t text) override
    {
        replaced.push_back(text);
        // A mark apart from the one above, so a replacement wrongly sent to OnEditMessage would
        // show in the answer as well as in the vectors.
        return 0x2000;
    }
    void ApplyFocusSelection() override {}
    void SetChangedFlag() override {}
    int32_t WantsKey(GuiEventRecord*) override { return 0; }

    std::vector<uint32_t> edits;
    std::vector<int64_t> replaced;
};

// A dock that gives its children an alignment and counts the changes of their visibility.
class DockWindow : public TestWindow, public CWindowDock {
public:
    CWindowDock* AsDock() override { return this; }
    int32_t GetDockKind() override { return kind; }
    // Only counts the call and leaves the children as they are, so the test measures the notice
    // and not its effect.
    void ShowDockedChildren() override { ++shownChanges; }

    int32_t kind = 0;
    int shownChanges = 0;
};

// A window that answers its alignment as the base does.
class DockedChild : public CWindow {
public:
    uint32_t GetType() const override { return 1; }
    // Writes the base's flag directly, so a test can turn the child into a cell control and back
    // between cases.
    void SetCellControl(bool on) { m_cellControl = on; }
};

class Parts : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        // The list's type is spelled out because the two addresses have different types, from
        // which a plain braced list could not deduce one.
        for (TestWindow* w : std::initializer_list<TestWindow*>{&plain, &editing}) {
            w->SetApplication(app);
            place(*w, nullptr, 0, 0, 100, 100);
        }
    }
    void TearDown() override
    {
        // The windows are members of the fixture and are destroyed only after this method, so they
        // outlive the application. They are forgotten, and the thread's application is set to
        // null, while the application still exists.
        ForgetWindow(&plain);
        ForgetWindow(&editing);
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    CApplication* app = nullptr;
    TestWindow plain;
    EditingWindow editing;
};

TEST_F(Parts, EditingMessagesGoToTheEditPartElseToTheDefaultProcedure)
{
    struct Case {
        uint32_t message;
        int64_t lParam;
        int64_t partAnswer;
    };
    const Case cases[] = {{WM_CUT, 0, 0x1000 + WM_CUT},     {WM_COPY, 0, 0x1000 + WM_COPY},
                          {WM_PASTE, 0, 0x1000 + WM_PASTE}, {WM_CLEAR, 0, 0x1000 + WM_CLEAR},
                          {WM_UNDO, 0, 0x1000 + WM_UNDO},   {EM_REPLACESEL, 0x4711, 0x2000}};
    for (const Case& c : cases) {
        plain.defaults.clear();
        EXPECT_EQ(plain.WindowProc(c.message, 9, c.lParam), 0) << c.message;
        ASSERT_EQ(plain.defaults.size(), 1u) << c.message;
        EXPECT_EQ(plain.defaults[0].message, c.message);
        // The 9 passed in as wParam must not arrive here, while lParam goes through unchanged,
        // 0x4711 in the replacement case.
        EXPECT_EQ(plain.defaults[0].wParam, 0u) << c.message;
        EXPECT_EQ(plain.defaults[0].x, c.lParam) << c.message;

        editing.defaults.clear();
        editing.edits.clear();
        editing.replaced.clear();
        EXPECT_EQ(editing.WindowProc(c.message, 9, c.lParam), c.partAnswer) << c.message;
        // The part's answer is final: the default procedure is not called in addition.
        EXPECT_TRUE(editing.defaults.empty()) << c.message;
        if (c.message == EM_REPLACESEL)
            EXPECT_EQ(editing.replaced, std::vector<int64_t>{c.lParam});
        else
            EXPECT_EQ(editing.edits, std::vector<uint32_t>{c.message});
    }
}

TEST_F(Parts, AChildAnswersTheAlignmentOfItsDock)
{
    DockWindow dock;
    // Any value but 0 would do, since 0 is what the other three cases expect.
    dock.kind = 3;
    place(dock, nullptr, 0, 0, 200, 200);
    TestWindow plainParent;
    place(plainParent, nullptr, 0, 0, 200, 200);
    DockedChild child;
    struct Case {
        const char* what;
        CWindow* parent;
        bool cellControl;
        int32_t alignment;
    };
    const Case cases[] = {{"in a dock", &dock, false, 3},
                          {"a cell control in a dock", &dock, true, 0},
                          {"in a window that is no dock", &plainParent, false, 0},
                          {"without a parent", nullptr, false, 0}};
    for (const Case& c : cases) {
        if (c.parent)
            child.SetParent(c.parent, true);
        else
            child.Unlink();
        // Set in each pass because the child is shared: the second case turns the flag on, and the
        // third needs it off again to test the parent alone.
        child.SetCellControl(c.cellControl);
        EXPECT_EQ(child.GetAlignment(), c.alignment) << c.what;
    }
}

TEST_F(Parts, ShowingOrHidingAChildTellsItsDock)
{
    DockWindow dock;
    dock.SetApplication(app);
    place(dock, nullptr, 0, 0, 200, 200);
    TestWindow child;
    child.SetApplication(app);
    place(child, &dock, 10, 10, 50, 50);
    DskParam value{};
    // The loop ends with the child visible, so the hiding further down is again a real change and
    // not a repeated value.
    for (bool visible : {false, true}) {
        MakeParamBoolean(&value, visible);
        EXPECT_EQ(child.SetProperty(kPropertyVisible, &value), 0u) << visible;
        EXPECT_EQ(child.IsVisible(), visible);
    }
    EXPECT_EQ(dock.shownChanges, 2);
    // A parent that is no dock is only repainted.
    place(child, &plain, 10, 10, 50, 50);
    MakeParamBoolean(&value, false);
    EXPECT_EQ(child.SetProperty(kPropertyVisible, &value), 0u);
    EXPECT_EQ(dock.shownChanges, 2);
    // The fixture's window outlives this local child, so the child leaves it before going out of
    // scope.
    child.Unlink();
}

} // namespace
