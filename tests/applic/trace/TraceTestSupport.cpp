/*
 * Supplies what the trace tests need in place of the running program: a log, named windows with a
 * namer for their forms, a temporary directory and a file reader.
 */
#include "TraceTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "applic/ProgramLog.h"
#include "applic/TraceNames.h"
#include "vomos/Directories.h"
#include "vomos/VomLog.h"

// The program's log lives with the runtime, which these tests do without.
VomLog& ProgramLog()
{
    static VomLog log("vornpg");
    return log;
}

TestWindow::TestWindow(const char* name, uint32_t type, const CWindowBase* form) : m_pForm(form)
{
    SetName(name);
    SetWindowType(type);
}

TestWindow::~TestWindow() = default;

namespace {

void testWindowNamer(const CWindowBase& window, TraceWindowNames& names)
{
    names.window = window.GetName();
    // The cast holds only because every window in these tests is a TestWindow.
    const CWindowBase* form = static_cast<const TestWindow&>(window).form();
    // No form, or a window that is its own form, gives null, and the path has one part.
    names.form = form != nullptr && form != &window ? form->GetName() : nullptr;
}

} // namespace

TestWindowNamerScope::TestWindowNamerScope()
{
    SetTraceWindowNamer(testWindowNamer);
}

TestWindowNamerScope::~TestWindowNamerScope()
{
    SetTraceWindowNamer(nullptr);
    SetTraceMenuItemNamer(nullptr);
}

TempDirectory::TempDirectory()
{
    std::string pattern = vosGetTempPath() + "vorn-trace-XXXXXX";
    // mkdtemp replaces the X's in the string itself; on failure m_path stays empty, which the
    // destructor checks before removing anything.
    if (mkdtemp(pattern.data()) != nullptr)
        m_path = pattern + "/";
}

TempDirectory::~TempDirectory()
{
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}
