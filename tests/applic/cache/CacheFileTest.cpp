// The persistent cache file: its bytes, loading, the checks that discard it, and saving it whole.
#include "CacheTestSupport.h"
#include "applic/ThinCacheFormat.h"
#include "vomos/Directories.h"
#include "vomos/XHeap.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

const uint8_t kIdentity[8] = {1, 2, 3, 4, 5, 6, 7, 8};
const char kPicture[] = "PICTURE-BYTES-012345678"; // 23 bytes: three trailing bytes for the check words
// Not zero in either word, so the picture counts as one the server can refer to.
const uint32_t kReference[2] = {0x11, 0x22};
const std::string kModified = "Thin Client cache file has been modified - it has been discarded";

uint32_t Little32(const Bytes& bytes, size_t at)
{
    return LoadLittle32(bytes.data() + at);
}

// Starts from a saved file of known layout: a 48-byte header, then the entries, each a 32-byte
// head followed by its data. The form's head is at 48 and its 348 bytes at 80; the picture's head
// is at 428 and its 23 bytes at 460.
class CacheFileTest : public CacheTest {
protected:
    // One form and one picture with a server reference, saved.
    void SaveFormAndPicture()
    {
        // Sets the identity that the header carries at bytes 32 to 39, before there is a picture
        // that it could discard.
        Cache().DiscardCachedPictures(kIdentity);
        const Bytes form = MakeDefinition(FormLayout{});
        // Entries are numbered from 1 in a table of their own for each kind, so the form and the
        // picture both get 1; 0 would mean not kept.
        ASSERT_EQ(Cache().SaveFormCacheData(form.data(), static_cast<uint32_t>(form.size())), 1u);
        ASSERT_EQ(Cache().SavePictureCacheData(reinterpret_cast<const uint8_t*>(kPicture), 23, 0, kReference), 1u);
        Cache().SaveCacheFile();
    }
};

TEST_F(CacheFileTest, HeaderAndEntriesCarryTheirChainedCheckWords)
{
    SaveFormAndPicture();
    const Bytes file = ReadFile(CacheFileName());
    // 48 for the header, 32 + 348 for the form and 32 + 23 for the picture make 483.
    ASSERT_EQ(file.size(), 483u);
    // Header.
    EXPECT_EQ(Little32(file, 0), 47u);
    // The version's eight characters fill bytes 4 to 11, and the zeros checked next end the
    // string.
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 4), "6.3.12.2");
    EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 24), Bytes(12, 0));
    EXPECT_EQ(Little32(file, 24), 1u);
    EXPECT_EQ(Bytes(file.begin() + 28, file.begin() + 32), Bytes(4, 0));
    EXPECT_EQ(Bytes(file.begin() + 32, file.begin() + 40), Bytes(kIdentity, kIdentity + 8));
    // The check words start from the file's length and run on from entry to entry, so a change to
    // any earlier byte, or to the size, alters these values. The literals pin both the layout and
    // the algorithm.
    EXPECT_EQ(Little32(file, 40), 0x101919ceu);
    EXPECT_EQ(Little32(file, 44), 0xdd0992bau);
    // The form entry: tag, check words, length, 0, no reference, today.
    EXPECT_EQ(Little32(file, 48), 0x075BCD10u);
    EXPECT_EQ(Little32(file, 52), 0x50fbdfbdu);
    EXPECT_EQ(Little32(file, 56), 0x24448e84u);
    EXPECT_EQ(Little32(file, 60), 348u);
    EXPECT_EQ(Little32(file, 64), 0u);
    EXPECT_EQ(Little32(file, 68), 0u);
    EXPECT_EQ(Little32(file, 72), 0u);
    EXPECT_EQ(Little32(file, 76), 20000u);
    EXPECT_EQ(Bytes(file.begin() + 80, file.begin() + 80 + 348), MakeDefinition(FormLayout{}));
    // The picture entry with its reference.
    const size_t picture = 80 + 348;
    EXPECT_EQ(Little32(file, picture), 0x075BCD11u);
    EXPECT_EQ(Little32(file, picture + 4), 0x6ff600b7u);
    EXPECT_EQ(Little32(file, picture + 8), 0x7c89b023u);
    EXPECT_EQ(Little32(file, picture + 12), 23u);
    EXPECT_EQ(Little32(file, picture + 20), 0x11u);
    EXPECT_EQ(Little32(file, picture + 24), 0x22u);
    EXPECT_EQ(Little32(file, picture + 28), 20000u);
    EXPECT_EQ(std::memcmp(file.data() + picture + 32, kPicture, 23), 0);
}

TEST_F(CacheFileTest, ChecksumOfOneBlockRotatesFromOneAndFoldsTrailingBytes)
{
    // Words 1 and 0x80000000, then the bytes 5 and 6: B takes 1 >> 1 and 0x80000000 >> 2.
    const uint8_t block[10] = {1, 0, 0, 0, 0, 0, 0, 0x80, 5, 6};
    CacheCheckWords words{0, 0};
    CacheChecksum(words, block, sizeof block);
    // A is the plain exclusive-or of the words, with the trailing bytes folded in one at a time.
    EXPECT_EQ(words.a, 0x80000001u ^ 5u ^ 6u);
    // B rotates the words right by 1 and then 2 before folding them in, but takes the trailing
    // bytes unrotated, just as A does.
    EXPECT_EQ(words.b, 0x80000000u ^ 0x20000000u ^ 5u ^ 6u);
    // The rotation goes back to 1 after 31.
    uint8_t ones[32 * 4] = {};
    for (int i = 0; i < 32; ++i)
        ones[4 * i] = 1;
    CacheCheckWords chained{0, 0};
    CacheChecksum(chained, ones, sizeof ones);
    uint32_t expected = 0;
    for (int i = 0; i < 32; ++i) {
        // The first and the last word both rotate by 1 and cancel out, which leaves bits 1 to 30:
        // 0x7FFFFFFE. A count that ran on to 32 would give 0xFFFFFFFF instead. Counts of 1 to 31
        // also keep both shifts below defined.
        const int r = i < 31 ? i + 1 : 1;
        expected ^= (1u >> r) | (1u << (32 - r));
    }
    EXPECT_EQ(chained.b, expected);
}

TEST_F(CacheFileTest, NextRunLoadsWhatWasSavedWithItsDayAndIdentity)
{
    SaveFormAndPicture();
    NewRun();
    s_today = 20005;
    ASSERT_EQ(Cache().LoadCacheFile(), 0u);
    ASSERT_EQ(Cache().FormCount(), 1u);
    EXPECT_EQ(Cache().FormEntry(1)->length, 348u);
    // The day comes from the file, not from the 20005 of this run: loading is not a use.
    EXPECT_EQ(Cache().FormEntry(1)->lastUseDay, 20000u);
    EXPECT_FALSE(Cache().FormEntry(1)->used);
    ASSERT_EQ(Cache().PictureCount(), 1u);
    const ThinPictureCacheMemory* picture = Cache().PictureEntry(1);
    EXPECT_EQ(picture->serverReference[0], 0x11u);
    EXPECT_EQ(picture->serverReference[1], 0x22u);
    EXPECT_EQ(picture->lastUseDay, 20000u);
    EXPECT_EQ(picture->length, 23u);
    EXPECT_EQ(std::memcmp(Cache().ProgramCacheIdentity(), kIdentity, 8), 0);
    EXPECT_FALSE(Logged(kModified));
    // Loading alone leaves nothing to save.
    EXPECT_FALSE(Cache().IsCacheChanged());
}

TEST_F(CacheFileTest, EntriesUnusedBeyondTheTimeoutAreDropped)
{
    SaveFormAndPicture();
    // The forms field is the expected count for both tables, as the two entries were saved on the
    // same day, 20000.
    struct Case {
        const char* setting;
        uint32_t today;
        uint32_t forms;
        const char* line; // expected log line or null
    };
    const Case cases[] = {
        {"CacheEntryTimeout=0\n", 90000, 1, nullptr},  // 0 keeps everything
        {"", 20030, 1, nullptr},                       // 30 days: exactly 30 is kept
        {"", 20031, 0, "1 forms discarded from cache file - unused in last 30 days"},
        {"CacheEntryTimeout=5\n", 20006, 0, "1 pictures discarded from cache file - unused in last 5 days"},
    };
    // Nothing is saved inside the loop, so each case loads the same file. With the limit of 5, day
    // 20006 is 6 days on and drops both entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " day " + std::to_string(c.today));
        WriteIni(c.setting);
        NewRun();
        // Lines from an earlier case would otherwise satisfy or spoil the checks below.
        ClearLog();
        s_today = c.today;
        ASSERT_EQ(Cache().LoadCacheFile(), 0u);
        EXPECT_EQ(Cache().FormCount(), c.forms);
        EXPECT_EQ(Cache().PictureCount(), c.forms);
        if (c.line) {
            EXPECT_TRUE(Logged(c.line));
        }
        EXPECT_FALSE(Logged(kModified));
    }
}

TEST_F(CacheFileTest, FileCutShortAfterACompleteEntryLoadsItThenDiscardsEverything)
{
    SaveFormAndPicture();
    Bytes file = ReadFile(CacheFileName());
    // Keep the form entry and half of the picture's head; the header's seed no longer matches either,
    // so fix the header up as a writer of that shorter file would have.
    file.resize(80 + 348 + 16);
    // The seed is the shortened size, 444, as the loader will take it from the file it finds.
    const uint32_t seed = static_cast<uint32_t>(file.size());
    CacheCheckWords words{seed, seed};
    // The header's check fields must hold this constant while the header is summed; the results
    // then replace it.
    StoreLittle32(file.data() + 40, kCacheHeaderCheckSeed);
    StoreLittle32(file.data() + 44, kCacheHeaderCheckSeed);
    CacheChecksum(words, file.data(), 48);
    StoreLittle32(file.data() + 40, words.a);
    StoreLittle32(file.data() + 44, words.b);
    // The form entry's own check words follow on from the header's.
    uint8_t head[32];
    std::memcpy(head, file.data() + 48, 32);
    // An entry's check fields count as zero while it is summed, unlike the header's.
    StoreLittle32(head + 4, 0);
    StoreLittle32(head + 8, 0);
    // The words carry on from the header's result without a reset; that is the chain between
    // entries.
    CacheChecksum(words, head, 32);
    CacheChecksum(words, file.data() + 80, 348);
    StoreLittle32(file.data() + 52, words.a);
    StoreLittle32(file.data() + 56, words.b);
    WriteFile(CacheFileName(), file);

    NewRun();
    ASSERT_EQ(Cache().LoadCacheFile(), 0u);
    EXPECT_TRUE(Logged(kModified));
    // The form's own check words matched, yet it goes too: one bad entry discards the whole file.
    EXPECT_EQ(Cache().FormCount(), 0u);
    EXPECT_EQ(Cache().PictureCount(), 0u);
    // Marked as changed, so that the next save replaces the bad file.
    EXPECT_TRUE(Cache().IsCacheChanged());
    // The form did reach the temporary file before the walk ran out.
    uint64_t length = 0;
    m_temporary->length(length);
    // The temporary file holds only the entry's data, without its 32-byte head.
    EXPECT_EQ(length, 348u);
}

TEST_F(CacheFileTest, AnyModifiedOrMissingByteDiscardsTheFileAndTheNextSaveRebuildsIt)
{
    SaveFormAndPicture();
    const Bytes good = ReadFile(CacheFileName());
    // A byte of the header, of each head and of each data block; then files cut at several places.
    const size_t flips[] = {5, 33, 41, 48 + 12, 100, 80 + 348 + 28, good.size() - 1};
    // An empty file counts as modified, unlike a missing one. 47 is one byte short of a header, 49
    // leaves one byte of a head, and 460 ends right after the picture's head.
    const size_t cuts[] = {0, 20, 47, 49, 80 + 348 + 32, good.size() - 1};
    std::vector<Bytes> variants;
    for (size_t at : flips) {
        Bytes bad = good;
        bad[at] ^= 0x40;
        variants.push_back(bad);
    }
    for (size_t at : cuts)
        variants.push_back(Bytes(good.begin(), good.begin() + static_cast<long>(at)));
    for (const Bytes& bad : variants) {
        SCOPED_TRACE("file of " + std::to_string(bad.size()) + " bytes");
        WriteFile(CacheFileName(), bad);
        NewRun();
        ClearLog();
        ASSERT_EQ(Cache().LoadCacheFile(), 0u);
        EXPECT_TRUE(Logged(kModified));
        EXPECT_EQ(Cache().FormCount(), 0u);
        EXPECT_EQ(Cache().PictureCount(), 0u);
        // Nothing used in this run, but the bad file is rewritten (empty, as the tables are).
        Cache().SaveCacheFile();
        const Bytes rebuilt = ReadFile(CacheFileName());
        // A header with no entries is a valid file, as the clean reload below shows.
        ASSERT_EQ(rebuilt.size(), 48u);
        NewRun();
        ClearLog();
        ASSERT_EQ(Cache().LoadCacheFile(), 0u);
        EXPECT_FALSE(Logged(kModified));
    }
}

TEST_F(CacheFileTest, OtherFormatOrCharacterSetIsDiscardedWithItsOwnLine)
{
    SaveFormAndPicture();
    const Bytes good = ReadFile(CacheFileName());
    struct Case {
        size_t at;
        uint8_t value;
        const char* line;
    };
    const Case cases[] = {
        {0, 46, "Thin Client cache file discarded: internal version change"},
        {24, 2, "Thin Client cache file discarded: internal version change"},
        {28, 1, "Thin Client cache file discarded: unicode incompatibility"},
    };
    // The changed byte also breaks the header's check words. That the modified line stays out of
    // the log shows that these fields are judged before the checksum.
    for (const Case& c : cases) {
        Bytes bad = good;
        bad[c.at] = c.value;
        WriteFile(CacheFileName(), bad);
        NewRun();
        ClearLog();
        ASSERT_EQ(Cache().LoadCacheFile(), 0u);
        EXPECT_TRUE(Logged(c.line)) << c.at;
        EXPECT_FALSE(Logged(kModified));
        EXPECT_EQ(Cache().FormCount(), 0u);
    }
}

TEST_F(CacheFileTest, SavingAgainOnTheSameDayWritesNothing)
{
    SaveFormAndPicture();
    const Bytes first = ReadFile(CacheFileName());
    WriteFile(CacheFileName(), Bytes{'k', 'e', 'p', 't'}); // a marker: any write would replace it
    Cache().SaveCacheFile();
    EXPECT_EQ(ReadFile(CacheFileName()), (Bytes{'k', 'e', 'p', 't'}));

    // Next run, same day: reading the entries back changes nothing either.
    WriteFile(CacheFileName(), first);
    NewRun();
    ASSERT_EQ(Cache().LoadCacheFile(), 0u);
    // The default layout is the one SaveFormAndPicture used, so the short record made from it
    // finds the cached form.
    const FormLayout layout;
    const Bytes record = MakeShortRecord(layout, Bytes{0, 0}, 0, Bytes(8, 0));
    const uint8_t* definition = record.data();
    uint32_t length = static_cast<uint32_t>(record.size());
    // On success the call points definition at a new heap block and changes length. The caller
    // frees that block, and both variables must be set again before the next read.
    ASSERT_EQ(Cache().ReadCachedForm(definition, length), 0u);
    vosPrivateHeap().free(const_cast<uint8_t*>(definition));
    WriteFile(CacheFileName(), Bytes{'k', 'e', 'p', 't'});
    Cache().SaveCacheFile();
    EXPECT_EQ(ReadFile(CacheFileName()), (Bytes{'k', 'e', 'p', 't'}));

    // A day later the same use is written, with the new day.
    WriteFile(CacheFileName(), first);
    NewRun();
    s_today = 20001;
    ASSERT_EQ(Cache().LoadCacheFile(), 0u);
    definition = record.data();
    length = static_cast<uint32_t>(record.size());
    ASSERT_EQ(Cache().ReadCachedForm(definition, length), 0u);
    vosPrivateHeap().free(const_cast<uint8_t*>(definition));
    Cache().SaveCacheFile();
    const Bytes later = ReadFile(CacheFileName());
    // Same size, since only the days and the check words that depend on them differ.
    ASSERT_EQ(later.size(), first.size());
    EXPECT_EQ(Little32(later, 76), 20001u);           // the form was used
    EXPECT_EQ(Little32(later, 80 + 348 + 28), 20000u); // the picture kept its day
}

TEST_F(CacheFileTest, NothingIsWrittenWithTheCacheFileOff)
{
    Cache().Configure(false, 8080);
    const Bytes form = MakeDefinition(FormLayout{});
    // 0 is no entry number: with the cache off the form is not kept.
    EXPECT_EQ(Cache().SaveFormCacheData(form.data(), static_cast<uint32_t>(form.size())), 0u);
    Cache().SavePictureCacheData(reinterpret_cast<const uint8_t*>(kPicture), 23, 0, kReference);
    Cache().SaveCacheFile();
    EXPECT_TRUE(ReadFile(CacheFileName()).empty());
}

TEST_F(CacheFileTest, FailedSaveLeavesTheOldFileAndNoPartialFile)
{
    SaveFormAndPicture();
    const Bytes old = ReadFile(CacheFileName());
    // A new, larger entry; then a file-size limit that the new file runs into while it is written.
    FormLayout big;
    // A different instance makes this a new form instead of a match for the saved one.
    big.instance = 2002;
    big.controls.assign(40, 1000);
    const Bytes form = MakeDefinition(big);
    ASSERT_NE(Cache().SaveFormCacheData(form.data(), static_cast<uint32_t>(form.size())), 0u);

    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
    // error that the save can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    // Only the soft limit is lowered, so the old value can be restored without privileges.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Cache().SaveCacheFile();
    // Restored before the checks, so that the last save below can write the larger file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(Logged("Unable to save thin client cache file error - "));
    EXPECT_EQ(ReadFile(CacheFileName()), old);
    const std::vector<std::string> names = DirectoryEntries();
    for (const std::string& name : names)
        EXPECT_EQ(name.find("forms.vfm."), std::string::npos) << name;
    // The change is still pending: the next save writes it.
    Cache().SaveCacheFile();
    EXPECT_GT(ReadFile(CacheFileName()).size(), old.size());
}

TEST_F(CacheFileTest, UnreadableEntryIsLeftOutAndTheFileStillChecksOut)
{
    SaveFormAndPicture();
    // The picture's bytes are no longer in the temporary file; the form's still are.
    ASSERT_EQ(m_temporary->setLength(348 + 10), 0u);
    // On day 20000 the save would find nothing to write; the new day makes it rewrite the file.
    s_today = 20001;
    Cache().SaveCacheFile();
    // The size seeds the check words, so the picture must be missing from the seed as well as from
    // the file, or the reload below would report a modification.
    EXPECT_EQ(ReadFile(CacheFileName()).size(), 48u + 32u + 348u);
    NewRun();
    ClearLog();
    ASSERT_EQ(Cache().LoadCacheFile(), 0u);
    EXPECT_FALSE(Logged(kModified));
    EXPECT_EQ(Cache().FormCount(), 1u);
    EXPECT_EQ(Cache().PictureCount(), 0u);
}

TEST_F(CacheFileTest, DefaultNameIsTheWorkDirectoryProductWordAndPort)
{
    // Moves the work directory under the test's own, so that the names below do not depend on the
    // user's home.
    setenv("XDG_DATA_HOME", (Directory() + "/data").c_str(), 1);
    WriteIni("FormCacheFile=<default>\n");
    char name[260];
    Cache().GetCacheFileName(name, sizeof name);
    EXPECT_EQ(std::string(name), vosGetWorkDirectory() + "Vorn8080.vfm");
    WriteIni("FormCacheFile=default\n");
    Cache().GetCacheFileName(name, sizeof name);
    EXPECT_EQ(std::string(name), vosGetWorkDirectory() + "Vorn8080.vfm");
    // A bare file name is placed in the work directory too.
    WriteIni("FormCacheFile=mine.vfm\n");
    Cache().GetCacheFileName(name, sizeof name);
    EXPECT_EQ(std::string(name), vosGetWorkDirectory() + "mine.vfm");
    EXPECT_EQ(vosGetWorkDirectory(), Directory() + "/data/vorn/work/");
    // The environment belongs to the whole process, so the setting must not last into later tests.
    unsetenv("XDG_DATA_HOME");
}

TEST_F(CacheFileTest, MissingFileIsNoErrorAndALockedOneIsRetriedThenShown)
{
    EXPECT_EQ(Cache().LoadCacheFile(), 0u);
    EXPECT_EQ(Cache().FormCount(), 0u);

    SaveFormAndPicture();
    VOSBasicFile holder;
    // The exclusive handle stays open until the test ends, so no retry of the load can succeed.
    ASSERT_EQ(holder.open(CacheFileName().c_str(), VOS_FILE_KIND_BINARY, VOS_FILE_MODE_READ, VOS_FILE_SHARE_EXCLUSIVE, 0),
              0u);
    NewRun();
    ClearLog();
    // A missing file gave 0 above; one that exists but cannot be opened returns the error to the
    // caller.
    EXPECT_EQ(Cache().LoadCacheFile(), 5030u);
    EXPECT_TRUE(Logged("Unable to open Thin Client Cache file"));
}

} // namespace
