/*
 * Checks the file, search, attribute, digest and directory functions against real files. Tests
 * that need files use the FileTest fixture, which makes a directory of its own for each test and
 * removes it afterwards; path builds names inside it and writeFile fills them. The functions
 * mostly answer 0 or a VOS_FILE_ error number and hand their results back through reference
 * arguments, so a test checks the number first and the result next. The Directories test works
 * without the fixture and changes environment variables of the whole process, so it must not run
 * beside code that reads them.
 */
#include "vomos/Directories.h"
#include "vomos/FileErrors.h"
#include "vomos/FileFind.h"
#include "vomos/FileSystem.h"
#include "vomos/VornFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A fresh directory under the temporary directory, removed with its files afterwards.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, which is why the pattern is a writable
        // string and not a literal.
        std::string pattern = vosGetTempPath() + "vomos-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
    }
    // Removes recursively because tests also create subdirectories. The single quotes keep a
    // temporary path with spaces in one piece.
    void TearDown() override
    {
        std::string command = "rm -rf '" + m_dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    std::string path(const char* name) const { return m_dir + name; }
    // Truncating lets a test write the same name again with shorter content. A failed assertion in
    // here returns from this helper only; the calling test goes on.
    void writeFile(const char* name, const std::string& bytes)
    {
        VornFile file;
        ASSERT_EQ(file.open(path(name).c_str(), 1, VOS_FILE_MODE_WRITE, 0, VOS_FILE_CREATE | VOS_FILE_TRUNCATE), 0u);
        ASSERT_EQ(file.write(bytes.data(), bytes.size()), 0u);
    }

    // Ends in a slash, so path can simply append the name.
    std::string m_dir;
};

TEST_F(FileTest, WriteReadLengthAndEnd)
{
    writeFile("a.bin", "hello world");
    VornFile file;
    ASSERT_EQ(file.open(path("a.bin").c_str(), 1, VOS_FILE_MODE_READ, VOS_FILE_SHARE_READERS, VOS_FILE_NORMAL), 0u);
    EXPECT_EQ(file.kind(), VOS_FILE_IS_PLAIN_KIND);
    uint64_t size = 0;
    EXPECT_EQ(file.getFileLength(size), 0u);
    EXPECT_EQ(size, 11u);
    char buffer[32] = {};
    std::size_t done = 0;
    // Takes 5 of the 11 bytes. The next read asks for 32, gets the remaining 6 and sets the end
    // mark; a further read still answers 0, with done at 0.
    EXPECT_EQ(file.read(buffer, 5, done), 0u);
    EXPECT_EQ(std::string(buffer, done), "hello");
    EXPECT_FALSE(file.isEof());
    EXPECT_EQ(file.read(buffer, sizeof buffer, done), 0u);
    EXPECT_EQ(std::string(buffer, done), " world");
    EXPECT_TRUE(file.isEof());
    EXPECT_EQ(file.read(buffer, sizeof buffer, done), 0u);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(file.seek(0, VOS_SEEK_BEGIN), 0u);
    // Twelve bytes are wanted and only 11 exist. Here the short count is an error, while read
    // reports it through done.
    EXPECT_EQ(file.readExactly(buffer, 12), VOS_FILE_END_OF_FILE);
}

TEST_F(FileTest, ErrorNumbers)
{
    writeFile("plain", "x");
    VornFile file;
    EXPECT_EQ(file.open("", 1, VOS_FILE_MODE_READ, 0, 0), VOS_FILE_BAD_NAME);
    EXPECT_EQ(file.open(path("missing").c_str(), 1, VOS_FILE_MODE_READ, 0, 0), VOS_FILE_NOT_FOUND);
    // VOS_FILE_CREATE makes the file but not its missing directories, so the answer differs from
    // that for a missing file.
    EXPECT_EQ(file.open(path("no/such/dir/x").c_str(), 1, VOS_FILE_MODE_WRITE, 0, VOS_FILE_CREATE),
              VOS_FILE_PATH_NOT_FOUND);
    // 9 is not an accepted mode, and 7 in the next check is not an accepted share value; both are
    // refused although the file exists.
    EXPECT_EQ(file.open(path("plain").c_str(), 1, 9, 0, 0), VOS_FILE_BAD_ARGUMENT);
    EXPECT_EQ(file.open(path("plain").c_str(), 1, VOS_FILE_MODE_READ, 7, 0), VOS_FILE_BAD_ARGUMENT);
    EXPECT_EQ(file.open(path("plain").c_str(), 1, VOS_FILE_MODE_WRITE, 0, VOS_FILE_CREATE | VOS_FILE_NEW),
              VOS_FILE_EXISTS);
    // The refused opens above must leave the object closed, so reading, writing and closing all
    // answer that nothing is open.
    std::size_t done = 0;
    char byte = 0;
    EXPECT_EQ(file.read(&byte, 1, done), VOS_FILE_NOT_OPEN);
    EXPECT_EQ(file.write(&byte, 1), VOS_FILE_NOT_OPEN);
    EXPECT_EQ(file.close(), VOS_FILE_NOT_OPEN);

    ASSERT_EQ(file.open(path("plain").c_str(), 1, VOS_FILE_MODE_READ, 0, 0), 0u);
    // An open object is not silently reopened. The first open stays in force, as the write refused
    // for its read-only mode shows.
    EXPECT_EQ(file.open(path("plain").c_str(), 1, VOS_FILE_MODE_READ, 0, 0), VOS_FILE_ALREADY_OPEN);
    EXPECT_EQ(file.write("y", 1), VOS_FILE_NOT_WRITABLE);
    EXPECT_EQ(file.seek(-5, VOS_SEEK_BEGIN), VOS_FILE_BAD_POSITION);
    file.close();

    ASSERT_EQ(file.open(path("plain").c_str(), 1, VOS_FILE_MODE_WRITE, 0, 0), 0u);
    EXPECT_EQ(file.read(&byte, 1, done), VOS_FILE_NOT_READABLE);
    file.close();

    VornFile dir;
    // A directory can be opened for reading, to ask its kind, but its bytes cannot be read, and
    // opening it for writing fails at once.
    ASSERT_EQ(dir.open(m_dir.c_str(), 1, VOS_FILE_MODE_READ, 0, 0), 0u);
    EXPECT_EQ(dir.kind(), VOS_FILE_IS_DIRECTORY_KIND);
    EXPECT_EQ(dir.read(&byte, 1, done), VOS_FILE_IS_DIRECTORY);
    EXPECT_EQ(file.open(m_dir.c_str(), 1, VOS_FILE_MODE_WRITE, 0, 0), VOS_FILE_IS_DIRECTORY);

    // A named pipe answers at once: a reader sees no plain file, a writer without a reader is refused.
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(file.open(path("pipe").c_str(), 1, VOS_FILE_MODE_READ, 0, 0), 0u);
    EXPECT_EQ(file.kind(), VOS_FILE_IS_OTHER_KIND);
    file.close();
    EXPECT_EQ(file.open(path("pipe").c_str(), 1, VOS_FILE_MODE_WRITE, 0, 0), VOS_FILE_NOT_PLAIN);

    // Pins the range of error numbers: 5001 to 5030 each have a text of their own or at least not
    // the fallback, and 5031 is the first without one.
    for (uint32_t error = 5001; error <= 5030; ++error)
        EXPECT_STRNE(vosFileErrorText(error), "Unknown file error") << error;
    EXPECT_STREQ(vosFileErrorText(5031), "Unknown file error");
}

// Both objects belong to the same process, so the lock has to work between two openers within one
// process as well.
TEST_F(FileTest, ExclusiveShareRefusesASecondOpener)
{
    writeFile("lock.fil", "");
    VornFile first;
    VornFile second;
    const std::string name = path("lock.fil");
    ASSERT_EQ(first.open(name.c_str(), 1, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_EXCLUSIVE, 0x85), 0u);
    EXPECT_EQ(second.open(name.c_str(), 1, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_EXCLUSIVE, 0x85),
              VOS_FILE_SHARING_VIOLATION);
    // The exclusive holder keeps out a reader that asks for a share lock, not only a second
    // writer.
    EXPECT_EQ(second.open(name.c_str(), 1, VOS_FILE_MODE_READ, VOS_FILE_SHARE_READERS, 0x80),
              VOS_FILE_SHARING_VIOLATION);
    // Opening without a lock is always possible, and the refused open did not cut the file.
    first.write("abc", 3);
    EXPECT_EQ(second.open(name.c_str(), 1, VOS_FILE_MODE_READ, VOS_FILE_SHARE_ALL, 0x80), 0u);
    // The 3 bytes are visible through the second object while the first is still open, so the
    // write has reached the file by then.
    uint64_t size = 0;
    second.length(size);
    EXPECT_EQ(size, 3u);
    second.close();
    first.close();
    // Closing the first object released its lock; the identical request that failed above now
    // succeeds.
    EXPECT_EQ(second.open(name.c_str(), 1, VOS_FILE_MODE_WRITE, VOS_FILE_SHARE_EXCLUSIVE, 0x85), 0u);
    // purge removes the file itself: the name is gone although close was not called on second.
    EXPECT_EQ(second.purge(), 0u);
    EXPECT_EQ(vosFileAccess(name.c_str(), VOS_ACCESS_EXISTS), VOS_FILE_NOT_FOUND);
}

TEST_F(FileTest, TimesRoundTrip)
{
    writeFile("t", "1");
    VornFile file;
    ASSERT_EQ(file.open(path("t").c_str(), 1, VOS_FILE_MODE_READ_WRITE, 0, 0), 0u);
    VosFileTimes set;
    // Two different times, so that an exchange of accessed and modified would be noticed. The
    // creation time is not set here and is only required to be positive.
    set.accessed = 1000000000;
    set.modified = 1200000000;
    EXPECT_EQ(file.setTimes(set), 0u);
    VosFileTimes got;
    EXPECT_EQ(file.times(got), 0u);
    EXPECT_EQ(got.accessed, set.accessed);
    EXPECT_EQ(got.modified, set.modified);
    EXPECT_GT(got.created, 0);
}

TEST_F(FileTest, AccessDeleteCopyAttributes)
{
    writeFile("src", "payload");
    EXPECT_EQ(vosFileAccess(path("src").c_str(), VOS_ACCESS_READ_WRITE), 0u);
    EXPECT_EQ(vosFileAccess(path("none").c_str(), VOS_ACCESS_EXISTS), VOS_FILE_NOT_FOUND);
    // The missing part decides the number: a missing last name is VOS_FILE_NOT_FOUND, a missing
    // directory before it VOS_FILE_PATH_NOT_FOUND.
    EXPECT_EQ(vosFileAccess(path("nodir/none").c_str(), VOS_ACCESS_EXISTS), VOS_FILE_PATH_NOT_FOUND);

    // With true as the last argument an existing target is refused, so the first copy succeeds and
    // the second does not.
    EXPECT_EQ(vosCopyFile(path("src").c_str(), path("dst").c_str(), true), 0u);
    EXPECT_EQ(vosCopyFile(path("src").c_str(), path("dst").c_str(), true), VOS_FILE_EXISTS);
    // Even with overwriting allowed, copying a file onto itself is refused.
    EXPECT_EQ(vosCopyFile(path("src").c_str(), path("src").c_str(), false), VOS_FILE_SAME_FILE);
    EXPECT_EQ(vosCopyFile(path("none").c_str(), path("x").c_str(), false), VOS_FILE_NOT_FOUND);
    VornFile copy;
    ASSERT_EQ(copy.open(path("dst").c_str(), 1, VOS_FILE_MODE_READ, 0, 0), 0u);
    char buffer[16] = {};
    std::size_t done = 0;
    copy.read(buffer, sizeof buffer, done);
    EXPECT_EQ(std::string(buffer, done), "payload");
    copy.close();

    uint32_t attributes = 0;
    EXPECT_EQ(vosGetFileAttributes(path("dst").c_str(), attributes), 0u);
    EXPECT_EQ(attributes, VOS_ATTR_NORMAL);
    EXPECT_EQ(vosSetFileAttributes(path("dst").c_str(), VOS_ATTR_READONLY), 0u);
    if (geteuid() != 0) { // root may write anyway
        EXPECT_EQ(vosGetFileAttributes(path("dst").c_str(), attributes), 0u);
        EXPECT_EQ(attributes & VOS_ATTR_READONLY, VOS_ATTR_READONLY);
    }
    EXPECT_EQ(vosSetFileAttributes(path("dst").c_str(), VOS_ATTR_NORMAL), 0u);
    EXPECT_EQ(vosGetFileAttributes(m_dir.c_str(), attributes), 0u);
    EXPECT_TRUE(attributes & VOS_ATTR_DIRECTORY);

    EXPECT_EQ(vosDeleteFile(path("dst").c_str()), 0u);
    EXPECT_EQ(vosDeleteFile(path("dst").c_str()), VOS_FILE_NOT_FOUND);
    // Creates the missing parents a and a/b too, and repeating the call is no error. Below src it
    // must fail, because src is a plain file.
    EXPECT_EQ(vosCreateDirectory(path("a/b/c").c_str()), 0u);
    EXPECT_EQ(vosCreateDirectory(path("a/b/c").c_str()), 0u);
    EXPECT_EQ(vosCreateDirectory(path("src/x").c_str()), VOS_FILE_PATH_NOT_FOUND);
}

// The content decides, not the permission bits: a script with mode 0755 is refused, while the
// running test program, reached through /proc/self/exe, is accepted.
TEST_F(FileTest, ExecutableTest)
{
    writeFile("script", "#!/bin/sh\n");
    chmod(path("script").c_str(), 0755);
    EXPECT_FALSE(vosFileImageLooksExecutable(path("script").c_str()));
    EXPECT_FALSE(vosFileImageLooksExecutable(path("missing").c_str()));
    EXPECT_TRUE(vosFileImageLooksExecutable("/proc/self/exe"));
}

TEST_F(FileTest, FindWithPatterns)
{
    writeFile("one.txt", "1");
    writeFile("two.dat", "22");
    writeFile("three", "333");
    vosCreateDirectory(path("sub").c_str());
    struct Case {
        const char* pattern;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"*.*", {".", "..", "one.txt", "two.dat", "three", "sub"}},
        {"*.txt", {"one.txt"}},
        {"t*", {"two.dat", "three"}},
        {"???.*", {"one.txt", "two.dat"}},
        {"nothing*", {}},
    };
    for (const Case& c : cases) {
        // A set makes the comparison independent of the order in which the directory is read.
        std::set<std::string> found;
        VosFindFile find;
        VosFindData data;
        // findFirst already delivers an entry, so the loop stores it before asking for the next.
        // When nothing matches, findFirst itself answers VOS_FILE_NO_MORE_FILES and the body is
        // skipped.
        uint32_t error = find.findFirst(m_dir.c_str(), c.pattern, data);
        while (error == 0) {
            found.insert(data.name);
            if (data.name == "sub") {
                EXPECT_TRUE(data.isDirectory());
            }
            if (data.name == "three") {
                EXPECT_EQ(data.size, 3u);
            }
            error = find.findNext(data);
        }
        EXPECT_EQ(error, VOS_FILE_NO_MORE_FILES) << c.pattern;
        EXPECT_EQ(found, c.names) << c.pattern;
    }
    VosFindFile find;
    VosFindData data;
    // A missing directory has its own number and is not reported as an empty result.
    EXPECT_EQ(find.findFirst(path("absent").c_str(), "*.*", data), VOS_FILE_PATH_NOT_FOUND);
}

TEST(Directories, ConventionsOfThePlatform)
{
    const std::string install = vosGetInstallDirectory();
    ASSERT_FALSE(install.empty());
    EXPECT_EQ(install.front(), '/');
    EXPECT_EQ(install.back(), '/');
    // rfind with position 0 looks only at the start, so this checks that the install directory
    // begins with the home directory.
    EXPECT_EQ(install.rfind(vosGetHomeDirectory(), 0), 0u);
    // Backslashes become slashes and a closing slash is added if needed. An empty name stays
    // empty; adding a slash would turn it into the root directory.
    EXPECT_EQ(vosNormaliseDirectory("a\\b"), "a/b/");
    EXPECT_EQ(vosNormaliseDirectory("/x/"), "/x/");
    EXPECT_EQ(vosNormaliseDirectory(""), "");

    // Copied into strings before the first setenv, because that call may invalidate the pointer
    // from getenv. A variable that was not set is kept as an empty string.
    const std::string oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(vosGetProgramDataDirectory(), "/data/home/vorn/");
    setenv("XDG_DATA_HOME", "relative", 1); // ignored, as XDG says
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(vosGetProgramDataDirectory(), "/home/someone/.local/share/vorn/");
    if (oldData.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);

    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(vosGetTempPath(), "/var/tmp/");
    // An empty TMPDIR counts as no setting and gives /tmp/.
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(vosGetTempPath(), "/tmp/");
    unsetenv("TMPDIR");

    std::string name;
    ASSERT_EQ(vosGetTempFileName(vosGetTempPath(), "tmp", name), 0u);
    EXPECT_EQ(name.rfind("/tmp/tmp", 0), 0u);
    // vosGetTempFileName creates the file as well as choosing its name, so it can be opened
    // already and has to be deleted here.
    EXPECT_EQ(vosFileAccess(name.c_str(), VOS_ACCESS_READ_WRITE), 0u);
    EXPECT_EQ(vosDeleteFile(name.c_str()), 0u);
    EXPECT_EQ(vosGetTempFileName("/no/such/dir", "tmp", name), VOS_FILE_PATH_NOT_FOUND);
}

} // namespace

#include "vomos/FileDigest.h"

namespace {

TEST_F(FileTest, Md5OfAFile)
{
    // Known digests; the empty content covers a file from which no byte can be read.
    const struct {
        const char* content;
        const char* hex;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"}};
    for (const auto& c : cases) {
        writeFile("digest", c.content);
        uint8_t digest[16];
        ASSERT_EQ(vosFileMd5(path("digest").c_str(), digest), 0u);
        // 32 digits and the terminator. Each step writes two digits and a zero, which the next
        // step overwrites: byte 1 starts at position 2.
        char hex[33] = {};
        for (int i = 0; i < 16; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
        EXPECT_STREQ(hex, c.hex);
    }
    uint8_t digest[16];
    EXPECT_EQ(vosFileMd5(path("missing").c_str(), digest), VOS_FILE_NOT_FOUND);
    // A directory is told apart from a missing file, although neither has content to digest.
    EXPECT_EQ(vosFileMd5(m_dir.c_str(), digest), VOS_FILE_NOT_PLAIN);
}

} // namespace
