// Tab and Shift+Tab on a form as the server sees them: each focus move through the tab-stop controls
// reaches the server as the form's activeControl notice, once per change, the record checked whole.
#include "support/WindowDialogueSupport.h"

#include <tuple>

#include "form/CForm.h"
#include "controlbase/CControl.h"
#include "form/FormRegistration.h"
#include "general/KeyState.h"
#include "vomos/ThreadMessage.h"
#include "window/FormServices.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kFormId = 6101;
constexpr uint32_t kFirstId = 6102;
constexpr uint32_t kSecondId = 6103;
constexpr uint32_t kThirdId = 6104;
constexpr uint32_t kEventKeyDown = 13;
constexpr uint32_t kEventKeyPress = 14;
constexpr uint32_t kEventKeyUp = 15;

const Bytes kFlush = ClientRecordBytes(31, 0, 0, {0, 0});

Bytes activeControl(uint32_t control)
{
    return ClientRecordBytes(15, 67, kFormId, Concat({{uint8_t(1 << 6 | 62)}, Le32(control), {0}}));
}

class TabWindow : public CControl {
public:
    uint32_t GetType() const override { return 1; }
    uint32_t GetDefinitionSize() override { return 90; }
    CWindow* GetForm() override { return form; }
    bool CanHaveFocus() override { return true; }
    // The focus as a plain window takes it: the form's rules are what is tried here, not a control's events.
    int64_t OnSetFocus(CWindow* previous) override { return CWindow::OnSetFocus(previous); }
    int64_t OnKillFocus(CWindow* next) override { return CWindow::OnKillFocus(next); }
    // Created and shown at the given place, its client area the whole window.
    void Place(CWindow* parent, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        SetParent(parent, true);
        SetGeometry(left, top, width, height);
        SetClientArea(0, 0, width, height);
        StoreReportedGeometry();
        m_created = true;
        m_shown = true;
        m_visible = true;
    }
    CWindow* form = nullptr;
};

class FocusForm : public CForm {
public:
    using CForm::CForm;
    void Place(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        SetGeometry(left, top, width, height);
        SetClientArea(0, 0, width, height);
        m_created = true;
        m_shown = true;
        m_visible = true;
    }
};

class FormFocusTest : public WindowDialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        CApplication::SetThreadApplication(m_app);
        RegisterForms();
        form = new FocusForm(m_app);
        form->SetObjectId(kFormId);
        m_app->RegisterObject(form);
        form->Place(0, 0, 400, 300);
        form->SetLoadState(FORM_LOADED);
        // The key events are the server's to ask for; this form does not.
        form->SetEventMask(~(uint64_t{1} << kEventKeyDown | uint64_t{1} << kEventKeyPress | uint64_t{1} << kEventKeyUp));
        TabWindow* previous = nullptr;
        for (auto [window, id, left] : {std::tuple{&first, kFirstId, 10}, std::tuple{&second, kSecondId, 100},
                                        std::tuple{&third, kThirdId, 200}}) {
            window->SetObjectId(id);
            window->SetApplication(m_app);
            m_app->RegisterObject(window);
            window->Place(form, left, 10, 80, 20);
            window->form = form;
            window->SetTabStop(true);
            if (previous)
                previous->SetNextControl(window);
            else
                form->SetFirstControl(window);
            previous = window;
        }
    }
    void TearDown() override
    {
        StoreFocusWindow(nullptr);
        SetJavaModifierMask(0);
        for (TabWindow* w : {&first, &second, &third}) {
            w->SetParent(nullptr, false);
            m_app->UnregisterObject(w);
        }
        m_app->UnregisterObject(form);
        delete form;
        CApplication::SetMessageFilter(nullptr);
        RegisterFormServices(nullptr);
        CApplication::SetThreadApplication(nullptr);
        WindowDialogueTest::TearDown();
    }
    bool key(CWindow* window, uint32_t message, uint64_t code, uint32_t modifiers = 0)
    {
        SetJavaModifierMask(modifiers);
        ThreadMessage m{};
        m.window = window;
        m.message = message;
        m.wParam = code;
        return m_app->PreTranslateMessage(m) != 0;
    }

    FocusForm* form = nullptr;
    TabWindow first;
    TabWindow second;
    TabWindow third;
};

TEST_F(FormFocusTest, EachTabMoveReachesTheServerAsTheFormsActiveControl)
{
    first.SetFocus(0);
    EXPECT_EQ(FlushBody(), Concat({activeControl(kFirstId), kFlush}));
    second.SetTabStop(false);
    struct Case {
        const char* what;
        uint32_t modifiers;
        TabWindow* from;
        TabWindow* to;
    };
    const Case cases[] = {
        {"Tab past the control that is no tab stop", 0, &first, &third},
        {"Tab from the last round to the first", 0, &third, &first},
        {"Shift+Tab from the first round to the last", JAVA_SHIFT_DOWN_MASK, &first, &third},
        {"Shift+Tab back to the first", JAVA_SHIFT_DOWN_MASK, &third, &first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(key(c.from, WM_KEYDOWN, 9, c.modifiers));
        // The key up belongs to the key that went down on the control before.
        EXPECT_TRUE(key(c.to, WM_KEYUP, 9, c.modifiers));
        EXPECT_EQ(GetFocusWindow(), c.to);
        EXPECT_EQ(FlushBody(), Concat({activeControl(c.to->GetObjectId()), kFlush}));
    }
    // No tab stop left but the focused one: the key is the control's, the focus stays, nothing is told.
    third.SetTabStop(false);
    EXPECT_FALSE(key(&first, WM_KEYDOWN, 9));
    EXPECT_EQ(GetFocusWindow(), &first);
    EXPECT_EQ(FlushBody(), Bytes{});
}

} // namespace
