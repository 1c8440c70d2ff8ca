// The floating dock form without a display: which events it passes to its host form, and closing it
// docks its bar back into the container it came from.
#include "DockTestSupport.h"

#include "form/CFormDock.h"
#include "general/protocol/Events.h"

namespace {

// A host form that notes the events that reach it and their sources.
class HostForm : public CForm {
public:
    explicit HostForm(CApplication* application) : CForm(application) {}
    uint32_t SendEvent(uint32_t event, CWindow* source, DskParam*, DskParam*) override
    {
        sent.emplace_back(event, source);
        return 0;
    }
    std::vector<std::pair<uint32_t, CWindow*>> sent;
};

// A bar that notes its events.
class NotingBar : public CDockBar {
public:
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override
    {
        events.push_back(event);
        return CDockBar::FireEvent(event, parameters, result);
    }
    std::vector<uint32_t> events;
};

// A floating form that notes that it was freed.
class FreedFloating : public CFormDock {
public:
    FreedFloating(CApplication* application, bool* freed) : CFormDock(application), m_freed(freed) {}
    ~FreedFloating() override { *m_freed = true; }

private:
    bool* m_freed;
};

using FormDockTest = DockTest;

TEST_F(FormDockTest, OnlyItsOwnFocusAndKeyEventsAndTheDocksEventsReachTheHost)
{
    auto* host = new HostForm(app);
    auto* floating = new CFormDock(app);
    floating->SetOwnerForm(host);
    EXPECT_EQ(floating->GetHostForm(), host);
    EXPECT_TRUE(floating->IsFormDock());
    EXPECT_EQ(floating->GetLayoutValue(), 0);
    EXPECT_EQ(floating->GetParent(), host);
    TestControl button(3);
    struct Case {
        uint32_t event;
        bool fromForm;
        bool reaches;
    } cases[] = {
        {EventNumber::Click, true, false},
        {EventNumber::Click, false, true},
        {EventNumber::GotFocus, true, true},
        {EventNumber::KeyDown, true, true},
        {EventNumber::Activate, true, true},
        {EventNumber::Resize, true, false},
        // Its moves go to the server as its own.
        {EventNumber::FormMove, true, false},
        {EventNumber::Docked, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        host->sent.clear();
        CWindow* source = c.fromForm ? static_cast<CWindow*>(floating) : &button;
        EXPECT_EQ(floating->SendEvent(c.event, source, nullptr, nullptr), 0u);
        ASSERT_EQ(host->sent.size(), c.reaches ? 1u : 0u);
        if (c.reaches) {
            EXPECT_EQ(host->sent[0].first, c.event);
            EXPECT_EQ(host->sent[0].second, source);
        }
    }
    floating->Destroy();
    host->Destroy();
}

TEST_F(FormDockTest, ClosingDocksTheBarBackIntoItsHomeContainer)
{
    CDockContainer* home = makeContainer(20, 0, 0, 400, 40);
    set(*home, DockProperty::AlignContainer, 1);
    auto* bar = makeDock<NotingBar>(21, 2, 2, 80, 20, home);
    bar->OnFormLoaded();
    ASSERT_EQ(bar->GetHomeContainerId(), 20u);
    bool freed = false;
    auto* floating = new FreedFloating(app, &freed);
    floating->SetOwnerForm(form);
    bar->SetParent(floating, false, false);
    ASSERT_EQ(bar->GetParent(), floating);
    EXPECT_TRUE(floating->RequestClose());
    EXPECT_EQ(bar->GetParent(), home);
    EXPECT_FALSE(bar->IsShown());
    ASSERT_FALSE(bar->events.empty());
    EXPECT_EQ(bar->events.back(), EventNumber::Docked);
    // The empty floating form went with the close.
    EXPECT_TRUE(freed);
}

} // namespace
