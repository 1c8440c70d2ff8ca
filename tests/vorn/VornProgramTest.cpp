// Runs the built program as a user would.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// The status stays -1 when the program could not be started or did not exit normally, so it never
// equals an expected 0 or 1.
struct Outcome {
    int status = -1;
    std::string output; // standard output and standard error
};

// A settings file that does not exist by default: every setting has its default.
Outcome runProgram(const std::string& arguments, const char* iniFile = "/nonexistent/vorn-test.ini")
{
    // The shell splits the unquoted arguments at spaces, so one string can carry several keys. The
    // quoted paths must not contain a single quote. Standard error is merged in because the
    // reasons are looked for in one text.
    const std::string command = std::string("VORN_INI='") + iniFile + "' '" VORNPG_PROGRAM "' " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char block[4096];
    std::size_t got = 0;
    // Reads to the end before closing, so the program never blocks on a full pipe or loses its
    // reader. The byte count is passed on because the block has no terminating zero.
    while ((got = fread(block, 1, sizeof block, pipe)) > 0)
        outcome.output.append(block, got);
    const int raw = pclose(pipe);
    // The raw value is a wait status, not the exit code: on Linux an exit with 1 arrives as 256
    // and is unpacked to 1.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

TEST(VornProgram, HelpListsTheKeysAndSucceeds)
{
    const Outcome outcome = runProgram("--help");
    EXPECT_EQ(outcome.status, 0);
    for (const char* key : {"newCopy", "thinClient", "appServer", "AppServerPort", "schema", "app", "path", "server"})
        EXPECT_NE(outcome.output.find("  " + std::string(key) + " "), std::string::npos) << key;
}

TEST(VornProgram, BadKeyValueEndsWithStatusOneAndTheReasonInTheLog)
{
    const struct {
        const char* arguments;
        const char* reason;
    } cases[] = {
        {"app=ThisApplicationNameIsFarTooLongToBeValid schema=S", "Error= 1214 : "},
        {"schema=S", "Error= 14110 : "},
        {"-app=Orders", "Error= 14004 : "},
        {"/app=Orders --schema=S AppServerPort=0", "Error= 14130 : "},
        {"app=Orders schema=S server=MultiUser", "Error= 14111 : "},
    };
    // Only non-fatal checks are used, so one failing row does not hide the others.
    for (const auto& c : cases) {
        const Outcome outcome = runProgram(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_NE(outcome.output.find(c.reason), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
}

TEST(VornProgram, UnreadableSettingsFileIsReported)
{
    // A directory in the place of the settings file cannot be read as one.
    const Outcome outcome = runProgram("app=Orders schema=S", "/");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("Error= 125 : "), std::string::npos) << outcome.output;
    // The message must also name the path that could not be read, here a lone slash after a space.
    EXPECT_NE(outcome.output.find(" /"), std::string::npos) << outcome.output;
}

TEST(VornProgram, ValidKeysSucceed)
{
    const Outcome outcome = runProgram("app=Orders schema=Sales appServer=127.0.0.1 AppServerPort=4000");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

} // namespace
