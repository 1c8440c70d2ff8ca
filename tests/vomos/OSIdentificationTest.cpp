/*
 * Checks the list of files a system can download, the patch number kept for each file slot, and
 * the mapping from listed names to local file names. An OSIdentification object walks the list for
 * one identity and holds its own place in it. The list and the patch numbers are shared by the
 * whole process, so tests swap in small lists and the fixture clears up afterwards. The hand-shake
 * array combines both: it takes patch numbers only for active files of the list.
 */
#include "vomos/OSIdentification.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

using namespace VomOs;

namespace {

class OSIdentificationTest : public ::testing::Test {
protected:
    // The list and the patch numbers are reached through static calls and outlive a test, so
    // changes would otherwise leak into the next one.
    void TearDown() override
    {
        OSIdentification::osReplaceDownloadListForTests(nullptr, 0);
        OSIdentification::osClearPatchNumbersForTests();
    }
};

TEST_F(OSIdentificationTest, ThisSystemHasItsOwnIdentity)
{
#if defined(__x86_64__)
    EXPECT_EQ(OSIdentification::getMyId(), OS_ID_LINUX_X86_64);
#endif
    // 40 is the identity the connect check treats apart.
    EXPECT_NE(OSIdentification::getMyId(), 40u);
}

TEST_F(OSIdentificationTest, CompiledInListHasDistinctNumbersInRange)
{
    OSIdentification walk(OSIdentification::getMyId());
    std::set<uint32_t> numbers;
    std::set<std::string> names;
    bool program = false;
    // true starts the walk and false continues it; a null answer ends the loop.
    for (const OSDownloadFile* file = walk.osGetNextDownloadFile(true); file; file = walk.osGetNextDownloadFile(false)) {
        EXPECT_LT(file->number, OS_DOWNLOAD_FILE_COUNT);
        // insert answers false in second for a number already seen, which is how a duplicate
        // shows.
        EXPECT_TRUE(numbers.insert(file->number).second) << file->name;
        ASSERT_NE(file->name, nullptr);
        EXPECT_TRUE(names.insert(file->name).second) << file->name;
        EXPECT_FALSE(OSIdentification::osLocalFileName(file->name).empty()) << file->name;
        program = program || (std::string(file->name) == "vornpg.exe" && file->active);
    }
    EXPECT_TRUE(program);
    // The walk stays at its end, and another identity has no list.
    EXPECT_EQ(walk.osGetNextDownloadFile(false), nullptr);
    OSIdentification other(OS_ID_UNKNOWN);
    EXPECT_EQ(other.osGetNextDownloadFile(true), nullptr);
}

TEST_F(OSIdentificationTest, WalksKeepTheirOwnPlace)
{
    // The walk answers pointers into this very array, not copies. It is static because the list
    // stays installed until TearDown, after the test body has returned.
    static const OSDownloadFile files[] = {
        {0, "a.dll", OS_FILE_KIND_INSTALLED, true, false, false, false, OS_FILE_TYPE_LIBRARY},
        {1, "b.dll", OS_FILE_KIND_INSTALLED, true, false, false, false, OS_FILE_TYPE_LIBRARY},
    };
    OSIdentification::osReplaceDownloadListForTests(files, 2);
    OSIdentification first(OSIdentification::getMyId());
    OSIdentification second(OSIdentification::getMyId());
    EXPECT_EQ(first.osGetNextDownloadFile(true), &files[0]);
    EXPECT_EQ(second.osGetNextDownloadFile(true), &files[0]);
    // Moving first on to its end must not move second, which still gets files[1] next.
    EXPECT_EQ(first.osGetNextDownloadFile(false), &files[1]);
    EXPECT_EQ(first.osGetNextDownloadFile(false), nullptr);
    EXPECT_EQ(second.osGetNextDownloadFile(false), &files[1]);
    // true starts again.
    EXPECT_EQ(first.osGetNextDownloadFile(true), &files[0]);
}

TEST_F(OSIdentificationTest, PatchNumbersBySlot)
{
    EXPECT_TRUE(OSIdentification::osSetFilePatchNumber(0, 2));
    // Slots run from 0 to 24, so 24 is the last one accepted. 25 is refused and reads back as 0
    // instead of touching memory beyond the slots.
    EXPECT_TRUE(OSIdentification::osSetFilePatchNumber(24, 7));
    EXPECT_FALSE(OSIdentification::osSetFilePatchNumber(25, 9));
    EXPECT_FALSE(OSIdentification::osSetFilePatchNumber(0xFFFFFFFF, 9));
    EXPECT_EQ(OSIdentification::osGetFilePatchNumber(0), 2u);
    EXPECT_EQ(OSIdentification::osGetFilePatchNumber(24), 7u);
    EXPECT_EQ(OSIdentification::osGetFilePatchNumber(25), 0u);

    // Another thread (the hand-shake's) sees what start-up recorded.
    uint32_t seen = 0;
    std::thread([&] { seen = OSIdentification::osGetFilePatchNumber(24); }).join();
    EXPECT_EQ(seen, 7u);
}

TEST_F(OSIdentificationTest, HandshakeCarriesActiveFilesOnly)
{
    static const OSDownloadFile files[] = {
        {3, "a.dll", OS_FILE_KIND_INSTALLED, true, false, false, false, OS_FILE_TYPE_LIBRARY},
        {5, "b.dll", OS_FILE_KIND_INSTALLED, false, false, false, false, OS_FILE_TYPE_LIBRARY},
        {24, "c.exe", OS_FILE_KIND_THIN_ONLY, true, true, false, true, OS_FILE_TYPE_PROGRAM},
        // A number beyond the slots is never written anywhere.
        {40, "d.dll", OS_FILE_KIND_INSTALLED, true, false, false, false, OS_FILE_TYPE_LIBRARY},
    };
    OSIdentification::osReplaceDownloadListForTests(files, 4);
    OSIdentification::osSetFilePatchNumber(3, 11);
    OSIdentification::osSetFilePatchNumber(5, 12);
    // The largest 32-bit value must come through unchanged, not be taken for an empty slot.
    OSIdentification::osSetFilePatchNumber(24, 0xFFFFFFFF);
    OSIdentification::osSetFilePatchNumber(7, 13); // no file of the list has this number

    uint32_t numbers[OS_DOWNLOAD_FILE_COUNT];
    // A slot the call leaves unwritten would still hold 99, so this proves that unused slots are
    // set to 0.
    for (uint32_t& number : numbers)
        number = 99;
    OSIdentification::osGetHandshakePatchNumbers(numbers);
    for (uint32_t i = 0; i < OS_DOWNLOAD_FILE_COUNT; ++i) {
        // Only slots 3 and 24 carry a number: the file of slot 5 is inactive, and slot 7 belongs
        // to no file of the list although both have patch numbers.
        const uint32_t expected = i == 3 ? 11u : i == 24 ? 0xFFFFFFFFu : 0u;
        EXPECT_EQ(numbers[i], expected) << "slot " << i;
    }
}

TEST_F(OSIdentificationTest, LocalFileNames)
{
    // The ending is matched in either case and the rest keeps its case: .exe is dropped, .dll
    // turns into lib plus name plus .so, and other endings stay as they are.
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"vornpg.exe", "vornpg"},
        {"VRNDINST.EXE", "VRNDINST"},
        {"vomview.dll", "libvomview.so"},
        {"vomsec.DLL", "libvomsec.so"},
        {"readme.txt", "readme.txt"},
        {"libfreeimage.so.3", "libfreeimage.so.3"},
        // A name from a list must not leave the program's directory.
        {"../vornpg.exe", ""},
        {"/usr/bin/vornpg", ""},
        {"sub\\x.dll", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OSIdentification::osLocalFileName(c.name), c.file) << c.name;
    EXPECT_EQ(OSIdentification::osLocalFileName(nullptr), "");
}

} // namespace
