// The start-up's pass over the OS layer's list of client files: which entries are checked in which mode,
// the patch numbers recorded, and the standard mode's refusal of a file it cannot vouch for. The files
// are the stand-in libraries next to this test, whose versions the environment sets.
#include "vorn/CRunTime.h"
#include "applic/GlobalObjects.h"
#include "vorn/LibraryVersionCheck.h"
#include "general/ProcessFlags.h"
#include "RunTimeTestAccess.h"
#include "vomos/Directories.h"
#include "vomos/OSIdentification.h"
#include "vomos/VomLog.h"
#include "LoggedLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace VomOs;

namespace {


// Written to every slot before a pass, so a slot that still holds 99 was not recorded.
constexpr uint32_t kUntouched = 99;
// What thin mode records as the patch number of a file that failed its check.
constexpr uint32_t kFailed = 0xFFFFFFFF;

// number, name, kind, active, thin client only, no check, upgrade, version word
const OSDownloadFile kFiles[] = {
    {0, "vornpg.exe", OS_FILE_KIND_INSTALLED, true, false, false, true, OS_FILE_TYPE_PROGRAM},
    {1, "vomrpc.dll", OS_FILE_KIND_INSTALLED, true, false, false, false, OS_FILE_TYPE_LIBRARY},
    {2, "vomnfyq.dll", OS_FILE_KIND_THIN_ONLY, true, false, true, false, OS_FILE_TYPE_LIBRARY},
    {3, "vomsrvr.dll", OS_FILE_KIND_INSTALLED, false, false, false, true, OS_FILE_TYPE_LIBRARY},
    {4, "vom.dll", OS_FILE_KIND_INSTALLED, true, true, false, true, OS_FILE_TYPE_LIBRARY},
    // Found by the loader's search, not located first.
    {5, "vrnpmap.dll", OS_FILE_KIND_INSTALLED, true, false, true, false, OS_FILE_TYPE_LIBRARY},
};
// Absent, with neither the no-check nor the upgrade mark: the case in which a failure is logged.
const OSDownloadFile kMissingChecked{6, "nothere.dll", OS_FILE_KIND_INSTALLED, true, false, false, false,
                                     OS_FILE_TYPE_LIBRARY};
// Absent too, but with both marks set, so thin mode records the failure without logging these
// messages.
const OSDownloadFile kMissingUnchecked{7, "absent.dll", OS_FILE_KIND_INSTALLED, true, false, true, true,
                                       OS_FILE_TYPE_LIBRARY};

// Runs CRunTime's pass over a list chosen by the test and compares the patch numbers it leaves in
// OSIdentification. The list, the patch numbers, the environment, the log sink and g_isThinClient
// outlive a test, so SetUp and TearDown set and reset them.
class DownloadListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalObjects();
        setenv("VORN_INI", "/nonexistent/vorn-download-list-test.ini", 1);
        setenv("VORN_STANDIN_VOMRPC_VERSION", "6.3.12.7", 1);
        setenv("VORN_STANDIN_VOMNFYQ_VERSION", "6.3.12.5", 1);
        setenv("VORN_STANDIN_VOMSRVR_VERSION", "6.3.12.3", 1);
        setenv("VORN_STANDIN_VOM_VERSION", "6.3.12.4", 1);
        setenv("VORN_STANDIN_VRNPMAP_VERSION", "6.3.12.9", 1);
        ClearLoggedLines();
        vomSetLogSink(&CaptureLogLine);
        for (uint32_t number = 0; number < OS_DOWNLOAD_FILE_COUNT; ++number)
            OSIdentification::osSetFilePatchNumber(number, kUntouched);
    }
    void TearDown() override
    {
        // Drops the test's list while m_files still exists, since the fixture is destroyed only
        // after TearDown.
        OSIdentification::osReplaceDownloadListForTests(nullptr, 0);
        OSIdentification::osClearPatchNumbersForTests();
        vomSetLogSink(nullptr);
        for (const char* name : {"VOMRPC", "VOMNFYQ", "VOMSRVR", "VOM", "VRNPMAP"})
            unsetenv((std::string("VORN_STANDIN_") + name + "_VERSION").c_str());
        unsetenv("VORN_INI");
        g_isThinClient = false;
    }
    VRESULT run(const std::vector<OSDownloadFile>& files, bool thin)
    {
        // Kept in a member rather than a local, so the entries handed over below stay alive after
        // run() returns.
        m_files = files;
        OSIdentification::osReplaceDownloadListForTests(m_files.data(), static_cast<uint32_t>(m_files.size()));
        g_isThinClient = thin;
        CRunTime runtime;
        return CRunTimeTestAccess::CheckDownloadList(runtime);
    }
    // Goes over every file number, not just the expected ones, so a number recorded for the wrong
    // file fails as well. With {{0, 2}}, slot 0 must hold 2 and all the others 99.
    void expectPatches(const std::map<uint32_t, uint32_t>& expected, const char* what)
    {
        for (uint32_t number = 0; number < OS_DOWNLOAD_FILE_COUNT; ++number) {
            const auto found = expected.find(number);
            const uint32_t want = found == expected.end() ? kUntouched : found->second;
            EXPECT_EQ(OSIdentification::osGetFilePatchNumber(number), want) << what << ": file " << number;
        }
    }
    std::vector<OSDownloadFile> m_files;
};

// Failures do not stop thin mode: with two files absent the pass still returns VR_OK and records
// kFailed in slots 6 and 7. File 2 has the no-check mark, yet its build 5 is recorded.
TEST_F(DownloadListTest, ThinModeRecordsTheBuildOfEveryActiveFile)
{
    std::vector<OSDownloadFile> files(std::begin(kFiles), std::end(kFiles));
    files.push_back(kMissingChecked);
    files.push_back(kMissingUnchecked);
    EXPECT_EQ(run(files, true), VR_OK);
    // The program answers 2 unchecked, a failed check is recorded as it is, an inactive file not at all.
    expectPatches({{0, 2}, {1, 7}, {2, 5}, {4, 4}, {5, 9}, {6, kFailed}, {7, kFailed}}, "thin");
    EXPECT_TRUE(Logged("Required file nothere.dll not located in Vorn install 'binary' directory(s)."));
    EXPECT_TRUE(Logged("nothere.dll file not available for Download version checking."));
    // Neither the program nor a file with the no-check mark is looked for in the install directory;
    // an upgradable file is checked quietly.
    EXPECT_FALSE(Logged("Required file vornpg.exe not located in Vorn install 'binary' directory(s)."));
    EXPECT_FALSE(Logged("Required file absent.dll not located in Vorn install 'binary' directory(s)."));
    EXPECT_FALSE(Logged("absent.dll file not available for Download version checking."));
}

// Two separate marks keep a file out of standard mode: the thin-only kind of file 2 and the
// thin-client flag of file 4. File 3 is skipped because it is inactive, so slots 2, 3 and 4 stay
// at 99.
TEST_F(DownloadListTest, StandardModeSkipsThinClientFiles)
{
    EXPECT_EQ(run({std::begin(kFiles), std::end(kFiles)}, false), VR_OK);
    expectPatches({{0, 2}, {1, 7}, {5, 9}}, "standard");
}

// Every list puts the refused file between the program and vrnpmap.dll, which would pass. Slot 5
// staying at 99 therefore shows that the pass stopped. Unlike thin mode, the refused file's own
// slot is left alone too, and the no-check mark does not excuse a missing file.
TEST_F(DownloadListTest, StandardModeRefusesAFileItCannotVouchFor)
{
    const struct {
        const char* what;
        std::vector<OSDownloadFile> files;
        const char* version; // of vomrpc
    } cases[] = {
        {"wrong version", {kFiles[0], kFiles[1], kFiles[5]}, "6.3.11.7"},
        {"no version entry", {kFiles[0], kFiles[1], kFiles[5]}, "none"},
        {"missing, checked", {kFiles[0], kMissingChecked, kFiles[5]}, "6.3.12.7"},
        {"missing, unchecked", {kFiles[0], kMissingUnchecked, kFiles[5]}, "6.3.12.7"},
    };
    for (const auto& c : cases) {
        setenv("VORN_STANDIN_VOMRPC_VERSION", c.version, 1);
        // Resets the slots for each row, because SetUp runs once for the whole loop.
        for (uint32_t number = 0; number < OS_DOWNLOAD_FILE_COUNT; ++number)
            OSIdentification::osSetFilePatchNumber(number, kUntouched);
        EXPECT_EQ(run(c.files, false), 0xFFFFFFFFu) << c.what;
        // The pass ends at the refused file: nothing after it is checked or recorded.
        expectPatches({{0, 2}}, c.what);
    }
}

TEST_F(DownloadListTest, CompiledInListLetsBothModesStart)
{
    // A null list with count 0 selects the compiled-in list again.
    OSIdentification::osReplaceDownloadListForTests(nullptr, 0);
    for (const bool thin : {false, true}) {
        g_isThinClient = thin;
        CRunTime runtime;
        EXPECT_EQ(CRunTimeTestAccess::CheckDownloadList(runtime), VR_OK) << (thin ? "thin" : "standard");
        EXPECT_EQ(OSIdentification::osGetFilePatchNumber(0), 2u);
    }
    // The handshake array has one element per file number, so the program's 2 must appear at index
    // 0.
    uint32_t numbers[OS_DOWNLOAD_FILE_COUNT];
    OSIdentification::osGetHandshakePatchNumbers(numbers);
    EXPECT_EQ(numbers[0], 2u);
}

// Uses no fixture, so it installs and removes the log sink itself. The library name is mapped to
// the platform's form, vomrpc.dll to libvomrpc.so, and names containing a path are refused.
TEST(RequiredFile, LocatedInTheInstallDirectoryOnly)
{
    vomSetLogSink(&CaptureLogLine);
    std::string path;
    EXPECT_TRUE(LocateRequiredFile("vomrpc.dll", path));
    EXPECT_EQ(path, vosGetInstallDirectory() + "libvomrpc.so");
    // The cast gives the null entry the same type as the strings; a bare nullptr would keep the
    // list's element type from being deduced.
    for (const char* name : {"nothere.dll", "../bin/libvomrpc.so", "/usr/lib/libvomrpc.so", "", static_cast<const char*>(nullptr)}) {
        // Filled beforehand, so the check below proves that a failed search empties the path.
        path = "stale";
        EXPECT_FALSE(LocateRequiredFile(name, path)) << (name ? name : "null");
        EXPECT_TRUE(path.empty());
    }
    EXPECT_TRUE(Logged("Required file ../bin/libvomrpc.so not located in Vorn install 'binary' directory(s)."));
    vomSetLogSink(nullptr);
}

} // namespace
