#include "vorn/LibraryVersionCheck.h"

#include "applic/ErrorMessage.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "vomos/Directories.h"
#include "vomos/DllDesc.h"
#include "vomos/FileSystem.h"
#include "vomos/IniFile.h"
#include "vomos/OSIdentification.h"
#include "vomos/VomLog.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kMajor = 6;
constexpr uint32_t kMinor = 3;
constexpr uint32_t kRelease = 12;

} // namespace

bool LocateRequiredFile(const char* name, std::string& path)
{
    path.clear();
    // The mapping refuses a name with a directory part, so that the look-up stays in the install directory.
    const std::string file = VomOs::OSIdentification::osLocalFileName(name);
    const std::string directory = vosNormaliseDirectory(vosGetInstallDirectory());
    if (file.empty() || directory.empty() || vosFileAccess((directory + file).c_str(), VOS_ACCESS_EXISTS) != 0) {
        ProgramLog().log("Required file %s not located in Vorn install 'binary' directory(s).", name ? name : "");
        return false;
    }
    path = directory + file;
    return true;
}

int32_t CheckAndUpgradeFile(const char* name, const char* path, bool /*useFileVersion*/, bool quiet,
                            uint32_t /*osIdentity*/, uint32_t /*fileType*/)
{
    if (!name)
        return -1;
    if (vosSameName(name, "vornpg.exe"))
        return 2;
    // Shared libraries carry no version resource here: the library's own version entry answers for the
    // file as well.
    DllDesc library(path && *path ? path : name, true);
    VosDllVersion version;
    if (!library.isLoaded() || library.getDllGetVersion(version) != 0) {
        if (std::strcmp(name, "vomview.dll") == 0)
            return 0;
        if (!quiet)
            ProgramLog().log("%s file not available for Download version checking.", name);
        return -1;
    }
    if (version.major == kMajor && version.minor == kMinor && version.build == kRelease)
        return static_cast<int32_t>(version.platform);
    if (!g_isThinClient) {
        char text[300];
        std::snprintf(text, sizeof text, "\r\n   Vorn.exe %u.%u.%u\r\n\r\n   %s %u.%u.%u", kMajor, kMinor, kRelease, name,
                      version.major, version.minor, version.build);
        // There is no distribution service that could upgrade the library automatically.
        ShowErrorMessage(0, VR_LIBRARY_VERSION_MISMATCH, text);
    }
    return -1;
}
