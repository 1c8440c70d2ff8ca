#pragma once
// A shared library loaded by name. A plain name "x" (a Windows "x.dll" too) is the file "libx.so", looked
// for first in the program's own directory, then where the system looks; a name ending in ".so" is taken
// as the file name. A name with a directory part is taken only as an absolute path without "..", so that a
// name from elsewhere cannot walk the file system. Failures are logged.
#include <cstdint>
#include <memory>
#include <string>

struct DskParam;

constexpr uint32_t VOS_DLL_NOT_LOADED = 1006;  // the library could not be loaded
constexpr uint32_t VOS_DLL_NO_ENTRY = 1008;    // the library has no such entry point

// The version record of a library's "DllGetVersion": five 32-bit words.
struct VosDllVersion {
    uint32_t size = sizeof(VosDllVersion);
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    uint32_t platform = 0;
};

// One resource of a module, by type and id; its bytes live as long as the module. The program's own come
// from the bundle linked into it ("vosProgramResources"), a library's from its entry "vosModuleResources";
// both answer the table and its length.
struct VosResource {
    uint32_t type;
    uint32_t id;
    const uint8_t* bytes;
    uint32_t length;
};
using VosResourceTable = const VosResource* (*)(uint32_t* count);

// The shape of an entry point that callFunction calls.
using VosDllFunction = uint32_t (*)(DskParam* in, DskParam* out);

class DllDesc {
public:
    // An empty name stands for the program itself.
    explicit DllDesc(const char* name, bool loadNow = true);
    ~DllDesc();
    DllDesc(const DllDesc&) = delete;
    DllDesc& operator=(const DllDesc&) = delete;

    bool load();
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }
    const char* name() const { return m_name.c_str(); }
    // The file that was loaded; empty until then.
    const char* path() const { return m_path.c_str(); }

    // Null (logged) when the library is not loaded or has no such entry.
    void* getMethod(const char* entry) const;
    // The entry's answer; 1006 when the library is not loaded, 1008 when the entry is missing.
    uint32_t callFunction(const char* entry, DskParam* in, DskParam* out);
    // The library's own "DllGetVersion"; 1006, 1008, or that entry's answer.
    uint32_t getDllGetVersion(VosDllVersion& version);
    // The bytes of a resource and their length; null when the module is not loaded or has no such resource.
    const uint8_t* getResource(uint32_t type, uint32_t id, uint32_t* length) const;

    // Libraries to load ahead of their use (kept loaded until the process ends).
    static void registerPreload(const char* name);
    // Loads every registered library not loaded yet; answers how many are loaded.
    static uint32_t preloadLibraries();

private:
    std::string m_name;
    std::string m_path;
    void* m_handle = nullptr;
};

// The file names tried for a library name, in order; empty for a refused name.
std::string vosLibraryFileName(const std::string& name);
