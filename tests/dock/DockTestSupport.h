#pragma once
// Docks without a display: an application with the standard and dock controls registered, a form of
// 400 by 300, and docks and plain children made in it without peers.
#include "ControlClassTestSupport.h"
#include "ControlTestSupport.h"

#include "dock/CDockBar.h"
#include "dock/CDockContainer.h"
#include "dock/DockRegistration.h"
#include "general/protocol/Properties.h"

class DockTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        RegisterDockControls();
    }
    template <typename Dock>
    Dock* makeDock(uint32_t objectId, int32_t left, int32_t top, int32_t width, int32_t height, CWindow* parent = nullptr,
                   int32_t tabIndex = 0)
    {
        auto* dock = new Dock;
        dock->SetOwnerForm(form);
        dock->SetObjectId(objectId);
        dock->StoreTabIndex(tabIndex);
        dock->LinkInFormList();
        EXPECT_EQ(dock->Create(0, "", WS_VISIBLE | 0x44000000, left, top, width, height, parent ? parent : form), 0u);
        return dock;
    }
    CDockBar* makeBar(uint32_t objectId, int32_t left, int32_t top, int32_t width, int32_t height,
                      CWindow* parent = nullptr, int32_t tabIndex = 0)
    {
        return makeDock<CDockBar>(objectId, left, top, width, height, parent, tabIndex);
    }
    CDockContainer* makeContainer(uint32_t objectId, int32_t left, int32_t top, int32_t width, int32_t height,
                                  CWindow* parent = nullptr)
    {
        return makeDock<CDockContainer>(objectId, left, top, width, height, parent);
    }
    // Sets an integer property and checks that it was taken.
    static void set(CWindow& window, uint32_t property, int32_t value)
    {
        ASSERT_EQ(SetValue(window, property, IntegerSetting(value)), 0u);
    }
};

// Docks loaded from their records on forms of their own.
class DockRecordTest : public ControlClassTest {
protected:
    void SetUp() override
    {
        ControlClassTest::SetUp();
        RegisterDockControls();
    }
};
