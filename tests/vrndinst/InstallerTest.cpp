// The installer as the client starts it: each part an argument of its own, the staged files moved into
// the installation's home, and the program named afterwards started with the client's arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Installer.h"

namespace {

// Answers "<missing>" when the file cannot be opened, so a check can tell a file that is gone from
// one that is empty. The move test uses this to see that a staged file has left its old place.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return "<missing>";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before chmod. chmod then sets the exact mode whatever the umask is, which the 0755
    // script needs to be startable.
    std::ofstream(path) << text;
    chmod(path.c_str(), mode);
}

TEST(InstallerArguments, TheClientsArgumentsAreReadAndAProgramWithADirectoryIsRefused)
{
    InstallRequest request;
    std::string error;
    // Words before commandline are read as keywords and their values; those after it are kept one
    // by one, in order, as the arguments of the later program.
    ASSERT_TRUE(ParseInstallArguments({"unattendedinstall", "logfile", "/l/download.log", "homeDir", "/h/",
                                       "download1", "/d/", "version", "6.3.12.9", "subdirectories", "true",
                                       "postinstallexe", "vornpg", "commandline", "app=Orders", "schema=Sales"},
                                      request, &error))
        << error;
    EXPECT_TRUE(request.unattended);
    EXPECT_EQ(request.logFile, "/l/download.log");
    EXPECT_EQ(request.homeDirectory, "/h/");
    EXPECT_EQ(request.downloadDirectory, "/d/");
    EXPECT_EQ(request.version, "6.3.12.9");
    EXPECT_EQ(request.postInstall, "vornpg");
    EXPECT_EQ(request.commandLine, (std::vector<std::string>{"app=Orders", "schema=Sales"}));

    for (const char* program : {"../evil", "/bin/sh", "sub/x", ".."})
        EXPECT_FALSE(ParseInstallArguments({"install", "download1", "/d/", "postinstallexe", program}, request, &error))
            << program;
    // Here version stands last, with no value behind it.
    EXPECT_FALSE(ParseInstallArguments({"install", "version"}, request, &error));
    EXPECT_FALSE(ParseInstallArguments({"remove", "download1", "/d/"}, request, &error));
    ASSERT_TRUE(ParseInstallArguments({"message", "Another client is downloading.", "me \\ host"}, request, &error));
    EXPECT_EQ(request.text, "Another client is downloading. me \\ host");
}

TEST(Installer, TheStagedFilesMoveIntoTheHomeAndTheProgramAfterwardsGetsTheArgumentsWhole)
{
    // mkdtemp rewrites the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vorn-install-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string home = root + "/home/";
    const std::string install = home + "bin/";
    const std::string staged = root + "/download/";
    ASSERT_EQ(std::system(("mkdir -p '" + install + "' '" + staged + "bin' '" + staged + "share/doc'").c_str()), 0);
    // An old copy is already there, so the move has to replace an existing file. The readme goes
    // to share/doc, which the home does not have yet.
    writeFile(install + "x.so", "old");
    writeFile(staged + "bin/x.so", "new");
    writeFile(staged + "share/doc/readme.txt", "read me");
    // The program started afterwards records the arguments it was given, one a line.
    writeFile(install + "after.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/started\"\n",
              0755);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The installer starts in bin and gets no homeDir, yet the files are expected relative to
        // the directory above: staged bin/x.so becomes x.so here.
        if (chdir(install.c_str()) != 0)
            _exit(99);
        execl(INSTALLER_PROGRAM, INSTALLER_PROGRAM, "install", "logfile", (root + "/download.log").c_str(), "download1",
              staged.c_str(), "version", "6.3.12.9", "subdirectories", "true", "postinstallexe", "after.sh",
              "commandline", "app=Orders; rm -rf /", "schema='Sales'", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, and 98 or 99 tells which call failed.
        _exit(98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(root + "/download.log");

    EXPECT_EQ(readFile(install + "x.so"), "new");
    EXPECT_EQ(readFile(home + "share/doc/readme.txt"), "read me");
    EXPECT_EQ(readFile(staged + "bin/x.so"), "<missing>");
    EXPECT_NE(readFile(root + "/download.log").find("Installation complete"), std::string::npos);
    // The semicolon, spaces and quotes must arrive as plain characters, one argument a line. The
    // file is read once the installer has ended, so after.sh must have written it by then.
    EXPECT_EQ(readFile(install + "started"), "app=Orders; rm -rf /\nschema='Sales'\n");
    ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
}

} // namespace
