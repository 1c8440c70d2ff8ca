/*
 * Reads the installer's arguments into a request and moves a staged directory tree to its
 * destination. Parsing rejects a request without a download directory or with a program name that
 * has a directory part, so the caller can go on to the move with those settled. The move walks the
 * tree depth first, renames each regular file, and falls back to copying when source and target
 * lie on different file systems. It stops at the first file it cannot move and leaves those
 * already moved in place.
 */
#include "Installer.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// An empty path stays empty, as adding a slash would turn it into the root directory.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Makes one level only, so the parent must exist. On failure errno is left for the caller's
// message.
bool makeDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST)
        return true;
    return false;
}

// Copies when the two lie on different file systems; the target appears whole or not at all.
bool copyFile(const std::string& from, const std::string& to)
{
    // The partial file lies beside the target, so the final rename stays within one file system
    // and swaps it in as one step.
    const std::string part = to + ".part";
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        ok = ok && std::fwrite(buffer, 1, n, out) == n;
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    ok = ok && !std::ferror(in);
    std::fclose(in);
    // The close comes first in the condition so that it happens even after a failure. It also
    // writes out buffered bytes, so a full disk may show only here.
    ok = std::fclose(out) == 0 && ok;
    struct stat info {};
    // Keeps the permission bits, so a program stays executable: 0100755 & 07777 gives 0755.
    if (ok && stat(from.c_str(), &info) == 0)
        chmod(part.c_str(), info.st_mode & 07777);
    if (!ok || std::rename(part.c_str(), to.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    std::remove(from.c_str());
    return true;
}

} // namespace

bool IsPlainProgramName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool ParseInstallArguments(const std::vector<std::string>& arguments, InstallRequest& request, std::string* error)
{
    request = {};
    if (arguments.empty()) {
        *error = "no command";
        return false;
    }
    if (arguments[0] == "message") {
        request.message = true;
        // Joins the words with single blanks and none in front: "message", "Hello", "there" gives
        // "Hello there".
        for (std::size_t i = 1; i < arguments.size(); ++i)
            request.text += (i > 1 ? " " : "") + arguments[i];
        return true;
    }
    if (arguments[0] != "install" && arguments[0] != "unattendedinstall") {
        *error = "unknown command " + arguments[0];
        return false;
    }
    request.unattended = arguments[0] == "unattendedinstall";
    std::string* const none = nullptr;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& key = arguments[i];
        if (key == "commandline") {
            // Takes everything that follows, even words that look like keys, so this key must come
            // last.
            request.commandLine.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
            break;
        }
        std::string* value = key == "logfile" ? &request.logFile
                             : key == "homeDir" ? &request.homeDirectory
                             : key == "programDataDir" ? &request.programDataDirectory
                             : key == "downloadProgramDataDir" ? &request.downloadProgramDataDirectory
                             : key == "download1" ? &request.downloadDirectory
                             : key == "version" ? &request.version
                             : key == "postinstallexe" ? &request.postInstall
                             : none;
        // The value of "subdirectories" is read and dropped, which keeps the key and value pairs
        // in step.
        std::string ignored;
        if (key == "subdirectories")
            value = &ignored;
        // The next argument is taken as the value unseen: "logfile version 5" sets the log file to
        // "version" and then fails on "5".
        if (!value || i + 1 >= arguments.size()) {
            *error = "unknown or incomplete argument " + key;
            return false;
        }
        *value = arguments[++i];
    }
    if (request.downloadDirectory.empty()) {
        *error = "no download directory";
        return false;
    }
    if (!request.postInstall.empty() && !IsPlainProgramName(request.postInstall)) {
        *error = "the program to start afterwards is not a plain file name: " + request.postInstall;
        return false;
    }
    return true;
}

bool MoveStagedFiles(const std::string& from, const std::string& to, std::vector<std::string>& log)
{
    const std::string source = withSlash(from);
    const std::string target = withSlash(to);
    DIR* directory = opendir(source.c_str());
    if (!directory)
        return errno == ENOENT;
    // Made before the entries are read, so each directory exists before anything moves into it.
    bool ok = makeDirectory(target);
    if (!ok)
        log.push_back("Cannot create directory " + target + ": " + std::strerror(errno));
    while (ok) {
        const dirent* entry = readdir(directory);
        if (!entry)
            break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // Links are not followed: only what the client staged itself is installed.
        if (lstat((source + name).c_str(), &info) != 0 || S_ISLNK(info.st_mode))
            continue;
        if (S_ISDIR(info.st_mode)) {
            ok = MoveStagedFiles(source + name, target + name, log);
            // rmdir removes only an empty directory, so one that still holds skipped or unmoved
            // entries remains.
            rmdir((source + name).c_str());
            continue;
        }
        if (!S_ISREG(info.st_mode))
            continue;
        // rename replaces an existing target file. Only EXDEV, the sign of two file systems, leads
        // to the copy; other errors end the move.
        if (std::rename((source + name).c_str(), (target + name).c_str()) != 0 &&
            !(errno == EXDEV && copyFile(source + name, target + name))) {
            log.push_back("Cannot install " + source + name + " as " + target + name + ": " + std::strerror(errno));
            ok = false;
            break;
        }
        log.push_back("Installed " + target + name);
    }
    closedir(directory);
    return ok;
}
