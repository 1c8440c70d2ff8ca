// The download installer: "message <text>" tells the user; "install" or "unattendedinstall" with the
// directories, the version, the program to start afterwards and the client's command line moves the
// staged files into place and starts that program.
#include "Installer.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void writeLog(const std::string& file, const std::vector<std::string>& lines)
{
    // The lines go to stderr first, so they are seen even when the log file is not named or cannot
    // be opened.
    for (const std::string& line : lines)
        std::fprintf(stderr, "vrndinst: %s\n", line.c_str());
    if (file.empty())
        return;
    // Opened for appending, so the second call in main adds to the first one's lines.
    std::FILE* log = std::fopen(file.c_str(), "a");
    if (!log)
        return;
    for (const std::string& line : lines)
        std::fprintf(log, "%s\n", line.c_str());
    std::fclose(log);
}

// The result ends in a slash, so a file name can be added directly. "./" stands in when getcwd
// fails, also for a path too long for the buffer.
std::string currentDirectory()
{
    char path[4096];
    return getcwd(path, sizeof path) ? std::string(path) + "/" : std::string("./");
}

// "/opt/app/bin/" loses its last slash, then everything after the one before it, giving
// "/opt/app/". "/" stays "/", and "./" gives "./".
std::string parentOf(std::string directory)
{
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    const std::size_t slash = directory.find_last_of('/');
    return slash == std::string::npos ? directory + "/" : directory.substr(0, slash + 1);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    InstallRequest request;
    std::string error;
    if (!ParseInstallArguments(arguments, request, &error)) {
        std::fprintf(stderr, "vrndinst: %s\n", error.c_str());
        return 2;
    }
    if (request.message) {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        return 0;
    }
    // Started in the installation directory; its home is the directory above.
    const std::string install = currentDirectory();
    const std::string home = request.homeDirectory.empty() ? parentOf(install) : request.homeDirectory;
    std::vector<std::string> log{"Installing version " + request.version + " from " + request.downloadDirectory};
    bool ok = MoveStagedFiles(request.downloadDirectory, home, log);
    // Program data moves only when both its directories were given and the home files are in
    // place.
    if (ok && !request.downloadProgramDataDirectory.empty() && !request.programDataDirectory.empty())
        ok = MoveStagedFiles(request.downloadProgramDataDirectory, request.programDataDirectory, log);
    log.push_back(ok ? "Installation complete" : "Installation failed");
    // Written before the program starts, because a successful execv never returns here.
    writeLog(request.logFile, log);
    if (!ok)
        return 1;
    if (request.postInstall.empty())
        return 0;
    const std::string program = install + request.postInstall;
    // The list borrows its pointers from program and request, which must stay unchanged until
    // execv. The first entry is the program's own path, and a null pointer must end the list.
    std::vector<char*> next{const_cast<char*>(program.c_str())};
    for (const std::string& argument : request.commandLine)
        next.push_back(const_cast<char*>(argument.c_str()));
    next.push_back(nullptr);
    execv(program.c_str(), next.data());
    writeLog(request.logFile, {"Cannot start " + program});
    return 1;
}
