#pragma once
// What the installer is asked to do, read from its arguments, and the work itself.
#include <string>
#include <vector>

struct InstallRequest {
    bool message = false;      // "message <text>": only tell the user
    std::string text;
    bool unattended = false;   // "unattendedinstall" in place of "install"
    std::string logFile;
    std::string homeDirectory;            // where the staged home files go
    std::string programDataDirectory;     // where the staged program-data files go
    std::string downloadProgramDataDirectory;
    std::string downloadDirectory;        // "download1"
    std::string version;
    std::string postInstall;              // a plain file name in the installation directory
    std::vector<std::string> commandLine; // the client's own arguments for the program started afterwards
};

// false with the reason in *error when the arguments are not the installer's.
bool ParseInstallArguments(const std::vector<std::string>& arguments, InstallRequest& request, std::string* error);
// Moves every file below from into the same place below to (directories made as needed); false when one
// could not be moved, with each step written to log.
bool MoveStagedFiles(const std::string& from, const std::string& to, std::vector<std::string>& log);
// A program name the installer may start: a plain file name, no directory part, not "." or "..".
bool IsPlainProgramName(const std::string& name);
