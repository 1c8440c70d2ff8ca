/*
 * Loads the editing library on demand and hands out its entry points. LoadScintillaIface must have
 * answered 1 before the table from ScintillaLibrary holds usable pointers. SetScintillaLibraryName
 * drops both the table and the loaded library, so another load must follow it.
 */
#include "codeedit/VornTextEditLibrary.h"

#include <string>

#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "vomos/DllDesc.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VomLog.h"

namespace {

ThreadMutex g_ifaceMutex("ScintillaIface");
VornTextEditLibrary g_library;
std::string g_libraryName = "vrnedit";
DllDesc* g_pDll = nullptr;

} // namespace

uint32_t LoadScintillaIface()
{
    ThreadMutexLock lock(g_ifaceMutex);
    // One pointer can stand for the full table, as g_library is filled only after all five entry
    // points were found.
    if (g_library.create)
        return 1;
    // The descriptor is kept after a failed load, so the next call tries again with it.
    if (!g_pDll)
        g_pDll = new DllDesc(g_libraryName.c_str(), false);
    if (!g_pDll->isLoaded() && !g_pDll->load())
        return VR_VTE_LIBRARY_MISSING;
    VornTextEditLibrary found;
    found.create = reinterpret_cast<VrnEditCreateFn>(g_pDll->getMethod("scintilla_Create"));
    found.destroy = reinterpret_cast<VrnEditDeleteFn>(g_pDll->getMethod("scintilla_Delete"));
    found.directCall = reinterpret_cast<VrnEditDirectCallFn>(g_pDll->getMethod("scintilla_DirectCall"));
    found.call = reinterpret_cast<VrnEditCallFn>(g_pDll->getMethod("scintilla_VTECall"));
    found.appCall = reinterpret_cast<VrnEditAppCallFn>(g_pDll->getMethod("scintilla_AppCall"));
    if (!found.create || !found.destroy || !found.directCall || !found.call || !found.appCall) {
        ProgramLog().log("the editing library %s lacks an entry point", g_pDll->path());
        return VR_VTE_LIBRARY_MISSING;
    }
    g_library = found;
    return 1;
}

const VornTextEditLibrary& ScintillaLibrary()
{
    return g_library;
}

void SetScintillaLibraryName(const char* name)
{
    ThreadMutexLock lock(g_ifaceMutex);
    g_libraryName = name ? name : "";
    // Without this reset LoadScintillaIface would go on answering 1 with pointers into the old
    // library.
    g_library = VornTextEditLibrary{};
    delete g_pDll;
    g_pDll = nullptr;
}
