#pragma once
// Forms and windows of the form tests, with the window record's marks that the window code sets when a
// peer exists, and an application on the test's thread.
#include <gtest/gtest.h>

#include "applic/CApplication.h"
#include "form/CForm.h"

// A window class whose marks the tests set directly.
template <class Window>
class Marked : public Window {
public:
    using Window::Window;
    void Place(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        this->SetGeometry(left, top, width, height);
        this->SetClientArea(0, 0, width, height);
        this->m_created = true;
        this->m_shown = true;
        this->m_visible = true;
    }
    void SetVisibleProperty(bool on) { this->m_visible = on; }
    uint64_t EventMask() const { return this->m_eventMask; }
};

// A plain child window of a chosen type.
class ChildWindow : public CWindow {
public:
    explicit ChildWindow(uint32_t type = 1) : m_type(type) {}
    uint32_t GetType() const override { return m_type; }

private:
    uint32_t m_type;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
    }
    void TearDown() override
    {
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    CApplication* app = nullptr;
};
