/*
 * Loads shared libraries by Windows-style names and reaches their entry points and resources
 * through the handle. A name is first turned into a file name or refused, then tried in several
 * places until dlopen() accepts one; an empty name stands for the running program. Calls and
 * resource look-ups need an earlier successful load and do not load on demand. A process-wide list
 * of names, guarded by one mutex, can be loaded ahead and is then kept open.
 */
#include "vomos/DllDesc.h"

#include "vomos/Directories.h"
#include "vomos/VomLog.h"

#include <cctype>
#include <dlfcn.h>
#include <mutex>
#include <vector>

namespace {

bool endsWith(const std::string& text, const char* tail, bool anyCase)
{
    const std::string end(tail);
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char a = text[text.size() - end.size() + i];
        char b = end[i];
        if (anyCase) {
            a = static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
            b = static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
        }
        if (a != b)
            return false;
    }
    return true;
}

// A weak reference: a program without a bundle has no resources.
extern "C" const VosResource* vosProgramResources(uint32_t* count) __attribute__((weak));

std::mutex g_preloadLock;
std::vector<std::string> g_preloadNames;                // under g_preloadLock
std::vector<std::unique_ptr<DllDesc>> g_preloaded;      // under g_preloadLock

} // namespace

// Turns a library name into a file name, or into an empty string when it is refused. "Foo.DLL"
// loses its suffix and becomes "libFoo.so", with its case kept.
std::string vosLibraryFileName(const std::string& name)
{
    std::string base = name;
    if (endsWith(base, ".dll", true))
        base.resize(base.size() - 4);
    if (base.empty())
        return {};
    // A slash is accepted only in an absolute path without a ".." step, so "sub/foo" and
    // "/opt/../foo" are both refused.
    if (base.find('/') != std::string::npos) {
        const bool absolute = base[0] == '/';
        if (!absolute || base.find("/../") != std::string::npos || endsWith(base, "/..", false))
            return {};
        return base;
    }
    if (base.find('\\') != std::string::npos || base == "." || base == "..")
        return {};
    // The ".so." test covers versioned names such as "libssl.so.3", which get neither prefix nor
    // suffix.
    if (endsWith(base, ".so", false) || base.find(".so.") != std::string::npos)
        return base;
    return "lib" + base + ".so";
}

DllDesc::DllDesc(const char* name, bool loadNow) : m_name(name ? name : "")
{
    if (loadNow)
        load();
}

DllDesc::~DllDesc()
{
    unload();
}

bool DllDesc::load()
{
    // A second load keeps the handle it has, so the single dlclose() in unload() stays in balance
    // with dlopen().
    if (m_handle)
        return true;
    if (m_name.empty()) {
        // A null name gives a handle for the main program. m_path then holds the program's
        // directory and not a file.
        m_handle = dlopen(nullptr, RTLD_NOW);
        m_path = vosGetInstallDirectory();
        return m_handle != nullptr;
    }
    const std::string file = vosLibraryFileName(m_name);
    if (file.empty()) {
        vomLog("Library name refused: %s", m_name.c_str());
        return false;
    }
    std::vector<std::string> candidates;
    if (file[0] == '/') {
        candidates.push_back(file);
    } else {
        // Windows names carry any case; the files here are lower case.
        std::string lower = file;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string own = vosGetInstallDirectory();
        // For "Foo.dll" and the directory /opt/app/bin/ the order is /opt/app/bin/libFoo.so,
        // /opt/app/bin/libfoo.so, libFoo.so, libfoo.so. The program's own copies come first; the
        // bare names leave the search to dlopen().
        for (const std::string& variant : {file, lower}) {
            if (!own.empty())
                candidates.push_back(own + variant);
        }
        candidates.push_back(file);
        if (lower != file)
            candidates.push_back(lower);
    }
    std::string reasons;
    for (const std::string& candidate : candidates) {
        // Kept mapped after unload: a library such as the TLS one leaves exit handlers and allocations in the
        // libraries it pulled in, which must outlive it.
        m_handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (m_handle) {
            m_path = candidate;
            return true;
        }
        const char* reason = dlerror();
        // Each distinct message is listed once, as candidates may fail for the same reason.
        if (reason && reasons.find(reason) == std::string::npos)
            reasons += std::string(reasons.empty() ? "" : "; ") + reason;
    }
    vomLog("Library %s could not be loaded: %s", m_name.c_str(), reasons.c_str());
    return false;
}

void DllDesc::unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_path.clear();
}

void* DllDesc::getMethod(const char* entry) const
{
    if (!m_handle || !entry)
        return nullptr;
    // Drops an older error, so that it cannot be taken for the result of this look-up.
    dlerror();
    void* address = dlsym(m_handle, entry);
    if (!address)
        vomLog("Library %s has no entry point %s", m_name.c_str(), entry);
    return address;
}

uint32_t DllDesc::callFunction(const char* entry, DskParam* in, DskParam* out)
{
    if (!m_handle)
        return VOS_DLL_NOT_LOADED;
    void* address = getMethod(entry);
    if (!address)
        return VOS_DLL_NO_ENTRY;
    // dlsym() knows no types, so the entry point must really have the VosDllFunction signature.
    return reinterpret_cast<VosDllFunction>(address)(in, out);
}

uint32_t DllDesc::getDllGetVersion(VosDllVersion& version)
{
    if (!m_handle)
        return VOS_DLL_NOT_LOADED;
    void* address = getMethod("DllGetVersion");
    if (!address)
        return VOS_DLL_NO_ENTRY;
    // Reset first, so that fields the library leaves alone do not keep the caller's old values.
    version = VosDllVersion{};
    return reinterpret_cast<uint32_t (*)(VosDllVersion*)>(address)(&version);
}

const uint8_t* DllDesc::getResource(uint32_t type, uint32_t id, uint32_t* length) const
{
    // Set before any early return, so a resource that is not found has length 0 as well as a null
    // pointer.
    if (length)
        *length = 0;
    if (!m_handle)
        return nullptr;
    VosResourceTable table = nullptr;
    if (m_name.empty()) {
        table = vosProgramResources;
    } else {
        dlerror();
        table = reinterpret_cast<VosResourceTable>(dlsym(m_handle, "vosModuleResources"));
    }
    if (!table)
        return nullptr;
    uint32_t count = 0;
    const VosResource* resources = table(&count);
    for (uint32_t i = 0; resources && i < count; ++i) {
        if (resources[i].type != type || resources[i].id != id)
            continue;
        if (length)
            *length = resources[i].length;
        // The caller gets the table's own pointer and not a copy, so it must not free it.
        return resources[i].bytes;
    }
    return nullptr;
}

void DllDesc::registerPreload(const char* name)
{
    if (!name || !*name)
        return;
    std::lock_guard<std::mutex> guard(g_preloadLock);
    // The comparison is exact, so names that differ only in case are registered as two.
    for (const std::string& known : g_preloadNames) {
        if (known == name)
            return;
    }
    g_preloadNames.emplace_back(name);
}

uint32_t DllDesc::preloadLibraries()
{
    // The lock is held while the libraries load, so initialisers that run during dlopen() must not
    // call registerPreload() or preloadLibraries().
    std::lock_guard<std::mutex> guard(g_preloadLock);
    for (const std::string& name : g_preloadNames) {
        bool loaded = false;
        for (const auto& library : g_preloaded)
            loaded = loaded || library->m_name == name;
        if (loaded)
            continue;
        auto library = std::make_unique<DllDesc>(name.c_str(), true);
        // A library that fails is not kept, so the next call tries it again. The result counts all
        // libraries held so far, not just those added by this call.
        if (library->isLoaded())
            g_preloaded.push_back(std::move(library));
    }
    return static_cast<uint32_t>(g_preloaded.size());
}
