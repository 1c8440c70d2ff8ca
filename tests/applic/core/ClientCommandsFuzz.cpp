// Any bytes as the values of the application's library call and profile-file commands (210 with 20, 21,
// 22 and 23; the first byte chooses), read as the client reads a request's values. The profile files lie
// in a directory of the run's own; a library call reaches only the target's own library beside it, and
// none at all when the program's directory holds any other library the server's names could load.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "datastrm/CReadDataStream.h"
#include "general/DskParamOps.h"
#include "vomos/Directories.h"
#include "vomos/XHeap.h"

namespace {

constexpr char kOwnLibrary[] = "libvornfuzzcall.so";

std::string g_directory;
bool g_libraryCalls = true;

bool isLibrary(const std::string& name)
{
    if (name.size() < 3)
        return false;
    std::string tail = name.substr(name.size() - 3);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".so";
}

CApplication* application()
{
    static CApplication* made = [] {
        auto* app = new CApplication("Fuzz", "Commands", 0);
        CApplication::SetThreadApplication(app);
        return app;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/vorn-fuzz-commands-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    g_directory = pattern;
    setenv("VORN_INI", (g_directory + "/vorn.ini").c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_directory, ignored);
    });
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(vosGetInstallDirectory(), error)) {
        const std::string name = entry.path().filename().string();
        if (isLibrary(name) && name != kOwnLibrary)
            g_libraryCalls = false;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    static const uint32_t commands[] = {APP_SUB_CALL_LIBRARY, APP_SUB_GET_INI_FILE_NAME, APP_SUB_GET_PROFILE_STRING,
                                        APP_SUB_SET_PROFILE_STRING};
    const uint32_t command = commands[data[0] % 4];
    if (command == APP_SUB_CALL_LIBRARY && !g_libraryCalls)
        return 0;
    // An exact copy, so that a read past the values is a read past the allocation.
    std::vector<uint8_t> message(data + 1, data + size);
    CReadDataReceiver stream(message.data(), static_cast<uint32_t>(message.size()));
    DskParam* in = stream.UnloadMessageData(nullptr);
    DskParam* out = AllocateDskParam(DSK_FMT_ANY);
    paramCreateVornAny(out, DSK_CREATE_FLAGS, nullptr);
    out->header.mode = DSK_MODE_OUTPUT;
    application()->ProcessRequest(APP_CMD_THIN_CLIENT_COMMAND_EX, command, in, out);
    DeleteDskParam(out, 0);
    DeleteDskParam(in, 0);
    return 0;
}
