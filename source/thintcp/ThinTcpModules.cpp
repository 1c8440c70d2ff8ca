/*
 * Loads libraries by name and looks up functions in them. Each loaded library is kept in a
 * mutex-guarded list, so a repeated request gets the same handle.
 */
#include "thintcp/ThinTcpSsl.h"

#include "vomos/DllDesc.h"
#include "vomos/ThreadMutex.h"

#include <strings.h>
#include <vector>

namespace {

// Libraries once loaded stay loaded for the life of the process.
struct LoadedLibraries {
    ThreadMutex mutex{"ThinTcpLibraries"};
    std::vector<DllDesc*> libraries;
};

LoadedLibraries& loaded()
{
    // Allocated and never deleted, so handles stay valid even during static destruction.
    static LoadedLibraries* registry = new LoadedLibraries;
    return *registry;
}

} // namespace

void* ThinTcpLoadLibrary(const char* name, bool* wasLoaded)
{
    *wasLoaded = false;
    if (!name || !*name)
        return nullptr;
    LoadedLibraries& registry = loaded();
    // Held across the load, so two threads cannot load the same library twice.
    ThreadMutexLock lock(registry.mutex);
    for (DllDesc* library : registry.libraries)
        if (strcasecmp(library->name(), name) == 0) {
            *wasLoaded = true;
            return library;
        }
    auto* library = new DllDesc(name, false);
    if (!library->load()) {
        delete library;
        return nullptr;
    }
    // Only successes are listed; a failed name is tried again next time.
    registry.libraries.push_back(library);
    return library;
}

void* ThinTcpGetMethod(void* library, const char* name)
{
    return library ? static_cast<DllDesc*>(library)->getMethod(name) : nullptr;
}
