/*
 * Checks how file names become paths in the work directory and how a directory tree is walked,
 * using real files. The fixture gives the process its own root under the temporary directory and
 * points XDG_DATA_HOME into it, so the work directory lands there too. TearDown deletes the tree
 * but leaves the variable set.
 */
#include "general/Paths.h"

#include "vomos/Directories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vorn-paths-" + std::to_string(getpid()));
        // An earlier run with the same process id may have left its tree behind.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        // The work directory is made below the program-data directory: keep it in the test's own tree.
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
};

} // namespace

TEST_F(PathsTest, RelativePathsJoinTheWorkDirectory)
{
    char out[kMaxPathChars];
    MakeWorkDirectoryPath("/var/cache/forms.vfm", out);
    EXPECT_STREQ(out, "/var/cache/forms.vfm");

    const std::string work = vosGetWorkDirectory();
    ASSERT_EQ(work, (m_root / "data" / "vorn" / "work").string() + "/");
    MakeWorkDirectoryPath("thinlock.fil", out);
    EXPECT_EQ(std::string(out), work + "thinlock.fil");

    // Together with the work directory, 400 characters overrun the buffer: the result is cut to
    // kMaxPathChars - 1 characters plus the terminator, and the directory in front survives whole.
    const std::string longName(400, 'a');
    MakeWorkDirectoryPath(longName.c_str(), out);
    EXPECT_EQ(std::string(out).size(), kMaxPathChars - 1);
    EXPECT_EQ(std::string(out).substr(0, work.size()), work);
    MakeWorkDirectoryPath(("/" + longName).c_str(), out);
    EXPECT_EQ(std::string(out), "/" + std::string(kMaxPathChars - 2, 'a'));
    MakeWorkDirectoryPath(nullptr, out);
    EXPECT_EQ(std::string(out), work);
}

TEST_F(PathsTest, WalksTheWholeTree)
{
    fs::create_directories(m_root / "a" / "b" / "c");
    fs::create_directories(m_root / "d");
    std::ofstream(m_root / "a" / "file.txt") << "x";
    std::ofstream(m_root / "a" / "b" / "x") << "y";
    EXPECT_TRUE(WalkDirectoryTree(m_root.c_str()));
    EXPECT_TRUE(WalkDirectoryTree((m_root.string() + "/").c_str()));
    EXPECT_FALSE(WalkDirectoryTree((m_root / "missing").c_str()));
    EXPECT_FALSE(WalkDirectoryTree(""));
    EXPECT_FALSE(WalkDirectoryTree(nullptr));
}

TEST_F(PathsTest, ALoopOfLinkedDirectoriesEndsTheWalk)
{
    fs::create_directories(m_root / "a");
    // The link leads back to the root, so paths could grow as a/up/a/up without end; the walk has
    // to give up and return false.
    fs::create_directory_symlink(m_root, m_root / "a" / "up");
    EXPECT_FALSE(WalkDirectoryTree(m_root.c_str()));
}
