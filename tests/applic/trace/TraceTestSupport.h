#pragma once
// What the trace tests share: test windows with names and forms, and a temporary directory.
#include <string>

#include "applic/WindowBase.h"

// A window with a name; with a form, the trace shows "Form.Window".
class TestWindow : public CWindowBase {
public:
    explicit TestWindow(const char* name, uint32_t type = 3, const CWindowBase* form = nullptr);
    ~TestWindow() override;
    const CWindowBase* form() const { return m_pForm; }

private:
    const CWindowBase* m_pForm;
};

// Installs the namer that knows TestWindow's forms (the window code's part) and removes it again.
class TestWindowNamerScope {
public:
    TestWindowNamerScope();
    ~TestWindowNamerScope();
};

// A fresh directory under the temporary directory, removed with everything in it.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    const std::string& path() const { return m_path; } // ends in '/'

private:
    std::string m_path;
};

std::string ReadWholeFile(const std::string& path);
