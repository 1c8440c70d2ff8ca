/*
 * Starts the client: it sets up the global objects, then either prints the help and ends, or hands
 * the command line to the platform library and runs the service, whose result decides the exit
 * status.
 */
#include "vorn/CommandLineSettings.h"
#include "applic/GlobalObjects.h"
#include "applic/ProgramLog.h"
#include "vorn/VornGUIService.h"
#include "vomos/IniSettings.h"
#include "vomos/VomLog.h"

#include <cstdio>
#include <cstring>

namespace {

bool asksForHelp(int argc, char** argv)
{
    // Starts at 1 to pass over the program name. Matches are exact and case-sensitive, so "--HELP"
    // is not a help request.
    for (int i = 1; i < argc; ++i) {
        for (const char* word : {"--help", "-help", "/help", "-h", "/?"}) {
            if (std::strcmp(argv[i], word) == 0)
                return true;
        }
    }
    return false;
}

void printHelp()
{
    std::printf("vornpg: the presentation client of the Vorn application platform\n\n"
                "Usage: vornpg [key=value ...]   (a leading -, -- or / is allowed; keys ignore case)\n\n");
    for (std::size_t i = 0; i < g_commandLineKeyCount; ++i)
        std::printf("  %-14s %s\n", g_commandLineKeys[i].name, g_commandLineKeys[i].description);
    std::printf("\nSettings file: %s\n", getIniFileName().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    // The global objects come first and go last, in the reverse order.
    InitGlobalObjects();
    if (asksForHelp(argc, argv)) {
        printHelp();
        return 0;
    }
    vosCommandLineNowSafe(argc, argv);
    int32_t result = 0;
    {
        // The inner block destroys the service before its result is turned into an exit status and
        // logged.
        VornGUIService service;
        result = service.runService(false, nullptr);
    }
    const int status = getStandardExitCode(result);
    if (status != 0)
        ProgramLog().log("vornpg ends with result %d", result);
    return status;
}
