// The client-file download's pieces without a server: the list and files records read within their
// lengths, the paths a list may name, the mapping onto this installation, the currency test, the
// download directories and deleting with retries.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "applic/CApplication.h"
#include "applic/ClientFiles.h"
#include "applic/DownloadDirectories.h"
#include "applic/DownloadList.h"
#include "vomos/FileDigest.h"
#include "vomos/VOSBasicFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first: 1000 becomes E8 03 00 00.
void put32(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An empty string is the single byte 36; any other is a lead byte 1, the characters and a closing
// zero.
void putString(Bytes& bytes, const std::string& text)
{
    if (text.empty()) {
        bytes.push_back(36);
        return;
    }
    bytes.push_back(1);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// Day and milliseconds together form the entry's time stamp; the milliseconds count within the
// day, so 3600000 is one hour after midnight.
struct ListedFile {
    std::string path;
    uint32_t size;
    uint32_t kind;
    uint32_t day;
    uint32_t milliseconds;
};

// Builds a list as the reader expects it: a byte with the number of header strings, the strings,
// then the entries. No entry count is written, so the entries simply run to the end of the bytes.
// With digests on, each entry ends in a flag byte, followed by 16 digest bytes only when the flag
// is 1.
Bytes listBytes(const std::vector<std::string>& header, const std::vector<ListedFile>& files, bool digests,
                const uint8_t* digest = nullptr)
{
    Bytes bytes{static_cast<uint8_t>(header.size())};
    for (const std::string& text : header)
        putString(bytes, text);
    for (const ListedFile& file : files) {
        putString(bytes, file.path);
        // The word 0 in front of the size is part of the record but has no member in ListedFile.
        for (uint32_t word : {0u, file.size, file.kind, file.day, file.milliseconds})
            put32(bytes, word);
        if (digests) {
            bytes.push_back(digest ? 1 : 0);
            if (digest)
                bytes.insert(bytes.end(), digest, digest + 16);
        }
    }
    return bytes;
}

const std::vector<std::string> kHeader{"6.3.12.7", "", "Please close other programs.", "vornpg.exe", ""};

TEST(DownloadList, AListIsReadWithItsHeaderEntriesAndDigests)
{
    // Sixteen different values, so the check of the last byte shows that the digest was copied to
    // its end and from the right place.
    const uint8_t digest[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Bytes bytes = listBytes(kHeader, {{"bin/vornpg.exe", 1000, 2, 20000, 3600000}, {"data/a.txt", 5, 5, 20001, 7}},
                                  true, digest);
    CDownloadList list;
    ASSERT_EQ(ReadDownloadList(bytes.data(), bytes.size(), true, list), 0u);
    EXPECT_EQ(list.header, kHeader);
    ASSERT_EQ(list.entries.size(), 2u);
    const CDownloadEntry& first = list.entries[0];
    EXPECT_EQ(first.path, "bin/vornpg.exe");
    EXPECT_EQ(first.size, 1000u);
    EXPECT_EQ(first.kind, 2u);
    EXPECT_EQ(first.stamp.date, 20000u);
    EXPECT_EQ(first.stamp.milliseconds, 3600000u);
    EXPECT_TRUE(first.digestFlagPresent);
    EXPECT_TRUE(first.hasDigest);
    EXPECT_EQ(first.digest[15], 16);
    EXPECT_EQ(list.entries[1].kind, 5u);

    const Bytes plain = listBytes(kHeader, {{"x.dll", 3, 2, 1, 2}}, false);
    // The same list object is read into again. The first entry lacking its digest flag shows that
    // the old entries were replaced and not added to.
    ASSERT_EQ(ReadDownloadList(plain.data(), plain.size(), false, list), 0u);
    EXPECT_FALSE(list.entries[0].digestFlagPresent);
}

TEST(DownloadList, AListThatBreaksOffOrHasTooFewHeaderStringsIsRefused)
{
    const uint8_t digest[16] = {};
    const Bytes whole = listBytes(kHeader, {{"bin/x.dll", 3, 2, 1, 2}}, true, digest);
    // Every cut inside the list is refused, whatever field it falls in; none reads past the end.
    const std::size_t entryStart = listBytes(kHeader, {}, true).size();
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        if (cut == entryStart)
            continue; // the header alone is a list without entries
        CDownloadList list;
        // The part is copied out, so the rest of the list does not lie behind the cut.
        const Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
        EXPECT_EQ(ReadDownloadList(part.data(), part.size(), true, list), 14173u) << cut;
    }
    // The count byte and the strings agree here, so the refusal comes from the number of header
    // strings alone.
    const Bytes three = listBytes({"1", "", ""}, {}, false);
    CDownloadList list;
    EXPECT_EQ(ReadDownloadList(three.data(), three.size(), false, list), 14173u);
    EXPECT_EQ(ReadDownloadList(nullptr, 0, false, list), 14173u);
}

TEST(DownloadList, AFilesReplyWhoseContentRunsPastItsEndIsRefused)
{
    // A files reply holds the same path and five words as a list entry, without a digest flag, and
    // then as many content bytes as the size word says, here 4.
    Bytes reply;
    putString(reply, "bin/a.dll");
    for (uint32_t word : {0u, 4u, 2u, 1u, 2u})
        put32(reply, word);
    reply.insert(reply.end(), {'a', 'b', 'c', 'd'});
    std::vector<CDownloadedFile> files;
    ASSERT_EQ(ReadDownloadedFiles(reply.data(), reply.size(), files), 0u);
    ASSERT_EQ(files.size(), 1u);
    // The content has no closing zero in the reply, so its length has to be given.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(files[0].content), 4), "abcd");
    // The size word still says 4 but only three bytes are left.
    reply.pop_back();
    EXPECT_EQ(ReadDownloadedFiles(reply.data(), reply.size(), files), 14173u);
}

TEST(DownloadList, OnlyRelativePathsWithoutParentStepsOrDrivesMayBeStaged)
{
    // A backslash counts as a separator like a slash, so "\x" is refused as absolute while
    // "a\b.txt" passes. A colon is refused in any part, also without a slash after it as in "C:x",
    // and so are empty parts, single dots and control characters such as the newline.
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"bin/x.dll", true}, {"x.dll", true}, {"data/sub/y.txt", true}, {"a\\b.txt", true},
        {"", false}, {"../x", false}, {"bin/../../x", false}, {"bin/..", false}, {"/etc/passwd", false},
        {"\\x", false}, {"c:/x", false}, {"C:x", false}, {"a//b", false}, {"a/./b", false}, {"a/b\n", false},
        {"bin/c:x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeDownloadPath(c.path), c.safe) << c.path;
}

TEST(DownloadList, TheProgramDirectoryIsMappedOntoThisInstallation)
{
    // The program's own entry tells the server's prefix, here "bin/". The last directory of this
    // installation, "bin64/", takes its place in each path that begins with it, and the program's
    // file gets the local name without ".exe". The data path has another prefix and stays as it
    // is.
    std::vector<CDownloadEntry> entries(3);
    entries[0].path = "bin/vornpg.exe";
    entries[1].path = "bin/x.dll";
    entries[2].path = "data/y.txt";
    std::vector<std::string> mapped = MapDownloadPaths(entries, "/opt/vorn/bin64/", "vornpg");
    EXPECT_EQ(mapped, (std::vector<std::string>{"bin64/vornpg", "bin64/x.dll", "data/y.txt"}));

    // A prefix matches without regard to case.
    entries[1].path = "BIN/z.dll";
    mapped = MapDownloadPaths(entries, "/opt/vorn/bin64/", "vornpg");
    EXPECT_EQ(mapped[1], "bin64/z.dll");

    // A top-level file before the program's entry ends the search: nothing is mapped but the name.
    std::vector<CDownloadEntry> early(2);
    early[0].path = "readme.txt";
    // The program is recognised whatever the case of its name, so it is renamed even though its
    // directory is kept.
    early[1].path = "bin/VORNPG.EXE";
    mapped = MapDownloadPaths(early, "/opt/vorn/bin64/", "vornpg");
    EXPECT_EQ(mapped, (std::vector<std::string>{"readme.txt", "bin/vornpg"}));

    // An installation with fewer levels than the server's prefix has no mapping.
    std::vector<CDownloadEntry> deep(1);
    // The prefix "a/b/c/" has three levels and "/x/" only one, so the directories stay and just
    // the name changes.
    deep[0].path = "a/b/c/vornpg.exe";
    EXPECT_EQ(MapDownloadPaths(deep, "/x/", "vornpg")[0], "a/b/c/vornpg");
}

class DownloadFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the generated name in place of the X characters.
        char pattern[] = "/tmp/vorn-download-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // The closing slash lets the tests append names directly, and FindFileInTree is given the
        // directory in this form too.
        m_dir += "/";
    }
    void TearDown() override
    {
        const std::string command = "rm -rf '" + m_dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // The times are set after the content, since a later write would move the modification time
    // again. The checks are EXPECT and not ASSERT because a fatal assertion cannot be used in a
    // function that returns a value.
    std::string Write(const std::string& name, const std::string& bytes, int64_t modified)
    {
        const std::string path = m_dir + name;
        VOSBasicFile file;
        EXPECT_EQ(file.open(path.c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_ANY,
                            VOS_FILE_CREATE | VOS_FILE_TRUNCATE),
                  0u);
        EXPECT_EQ(file.write(bytes.data(), bytes.size()), 0u);
        EXPECT_EQ(file.setTimes(VosFileTimes{modified, modified, modified}), 0u);
        file.close();
        return path;
    }
    std::string m_dir;
};

TEST_F(DownloadFileTest, AFileIsCurrentByItsSizeDigestOrTimeStamp)
{
    const int64_t modified = 1700000000;
    const std::string path = Write("a.txt", "hello", modified);
    const TimeStamp stamp = LocalStampFromFileTime(modified);
    uint8_t digest[16];
    vosMd5Bytes("hello", 5, digest);
    // With the second argument false the digest decides; with true the time stamp does, and the
    // digest may then be null as in the calls below. The size has to match as well.
    EXPECT_TRUE(CApplication::IsFileCurrent(path.c_str(), false, stamp, digest, 5));
    EXPECT_FALSE(CApplication::IsFileCurrent(path.c_str(), false, stamp, digest, 6)) << "another size";
    digest[0] ^= 1;
    EXPECT_FALSE(CApplication::IsFileCurrent(path.c_str(), false, stamp, digest, 5)) << "another digest";

    // Differences under 10000 ms count as the same time in either direction: 9000 passes, 10000
    // does not.
    const struct {
        int32_t shiftMs;
        bool current;
    } cases[] = {{0, true}, {9000, true}, {-9000, true}, {10000, false}, {-10000, false}};
    for (const auto& c : cases) {
        TimeStamp expected = LocalStampFromFileTime(modified);
        // Well inside the day, so that the shift stays on it.
        expected.milliseconds = 43200000;
        const std::string moved = Write("b.txt", "hello", FileTimeFromLocalStamp(expected));
        // The file already has the unshifted time; only the expectation moves, for example from
        // 43200000 to 43191000 for a shift of -9000. The sum is made in signed arithmetic because
        // the shift can be negative.
        expected.milliseconds = static_cast<uint32_t>(int32_t(expected.milliseconds) + c.shiftMs);
        EXPECT_EQ(CApplication::IsFileCurrent(moved.c_str(), true, expected, nullptr, 5), c.current) << c.shiftMs;
    }
    TimeStamp otherDay = stamp;
    // The time of day still agrees, so this fails on the date alone.
    otherDay.date += 1;
    EXPECT_FALSE(CApplication::IsFileCurrent(path.c_str(), true, otherDay, nullptr, 5));
    EXPECT_FALSE(CApplication::IsFileCurrent((m_dir + "missing").c_str(), true, stamp, nullptr, 5));
}

TEST_F(DownloadFileTest, DeletingAMissingFileSucceedsAndAPresentOneGoes)
{
    EXPECT_TRUE(DeleteFileWithRetry((m_dir + "missing").c_str(), 2, 10));
    // A missing directory on the way counts as success too: the file is not there, which is all
    // the caller needs.
    EXPECT_TRUE(DeleteFileWithRetry((m_dir + "no/such/dir/file").c_str(), 2, 10));
    const std::string path = Write("c.txt", "x", 1700000000);
    // The file is made read-only to show that this does not keep it from being deleted; on POSIX
    // systems the directory's permissions decide that.
    chmod(path.c_str(), 0444);
    EXPECT_TRUE(DeleteFileWithRetry(path.c_str(), 2, 10));
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(DownloadFileTest, AFileIsFoundAnywhereInATreeWithoutRegardToCase)
{
    ASSERT_EQ(mkdir((m_dir + "sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_dir + "sub/deeper").c_str(), 0755), 0);
    Write("sub/deeper/Vrndinst", "x", 1700000000);
    std::string found;
    ASSERT_TRUE(FindFileInTree(m_dir, "vrndinst", found));
    // The path found carries the spelling on disk, "Vrndinst", and not that of the name searched
    // for.
    EXPECT_EQ(found, m_dir + "sub/deeper/Vrndinst");
    EXPECT_FALSE(FindFileInTree(m_dir, "other", found));
}

TEST(DownloadDirectories, ASettingIsTheDefaultAnAbsolutePathOrAFolderBelowTheProgramData)
{
    // The program data directory ends in a slash, as the results do: "/srv/stage" gains one, and
    // "mine" becomes a folder below the data directory. An empty setting and "<Default>" both mean
    // the default folder.
    const std::string data = "/home/u/.local/share/vorn/";
    EXPECT_EQ(DownloadDirectoryFromSetting("", "download/", data), data + "download/");
    EXPECT_EQ(DownloadDirectoryFromSetting("<Default>", "download/", data), data + "download/");
    EXPECT_EQ(DownloadDirectoryFromSetting("/srv/stage", "download/", data), "/srv/stage/");
    EXPECT_EQ(DownloadDirectoryFromSetting("mine", "download/", data), data + "mine/");
}

} // namespace
