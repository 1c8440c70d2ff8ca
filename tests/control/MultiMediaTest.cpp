// The multimedia control against a player that records what it is asked: the definition record, the
// player properties it forwards, media bytes in a temporary file of its own that goes when the media
// closes, the player's open errors, and the values it refuses.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "ControlTestSupport.h"
#include "control/CMultiMedia.h"
#include "drawkit/PGMediaPlayer.h"
#include "general/protocol/Properties.h"
#include "vomos/FileSystem.h"

namespace {

namespace P = MultiMediaProperty;

// Tests CMultiMedia with a player that plays nothing and writes down the commands and settings it
// receives as lines of text. A value set through SetProperty passes through the control to the
// player, and the tests then look for the exact line. Media bytes take a longer way: the control
// writes them to a file under TMPDIR, with an extension chosen from the first bytes, has the
// player open it and deletes it on closing. The fixture gives each test a fresh directory as
// TMPDIR, so files left behind can be noticed.
class RecordingPlayer : public Java::PGMediaPlayer {
public:
    // Lines are kept in the order of the calls. Tests clear the list before a step to see only
    // what that step caused.
    void note(std::string call) { calls.push_back(std::move(call)); }
    // A bool arrives here as a number, so setPGMRepeat(true) is kept as "setPGMRepeat 1", the form
    // the case table uses.
    void noteValue(const char* name, int32_t value) { note(std::string(name) + " " + std::to_string(value)); }

    // The name is kept even when the answer is an error, so that a test can check afterwards what
    // became of the file.
    int32_t open(const char* name) override
    {
        note(std::string("open ") + name);
        opened = name;
        return openAnswer;
    }
    void pgmClose() override { note("pgmClose"); }
    void pgmPlay() override { note("pgmPlay"); }
    void pgmStop() override { note("pgmStop"); }
    void pgmPause() override { note("pgmPause"); }
    void pgmRecord() override { note("pgmRecord"); }
    void pgmSave(const char* name) override { note(std::string("pgmSave ") + name); }
    void pgmNewFile(const char* name) override { note(std::string("pgmNewFile ") + name); }
    void pgmPlayFromTo(int32_t from, int32_t to) override
    {
        note("pgmPlayFromTo " + std::to_string(from) + " " + std::to_string(to));
    }
    void pgmStepRelative(int32_t value) override { noteValue("pgmStepRelative", value); }
    void setPGMAutoSize(bool on) override { noteValue("setPGMAutoSize", on); }
    void setPGMRepeat(bool on) override { noteValue("setPGMRepeat", on); }
    void setPGMShowMenu(bool on) override { noteValue("setPGMShowMenu", on); }
    void setPGMShowMode(bool on) override { noteValue("setPGMShowMode", on); }
    void setPGMShowName(bool on) override { noteValue("setPGMShowName", on); }
    void setPGMShowOpenMenu(bool on) override { noteValue("setPGMShowOpenMenu", on); }
    void setPGMShowPlayBar(bool on) override { noteValue("setPGMShowPlayBar", on); }
    void setPGMShowPosition(bool on) override { noteValue("setPGMShowPosition", on); }
    void setPGMShowRecord(bool on) override { noteValue("setPGMShowRecord", on); }
    void setPGMTimerPeriod(int32_t value) override { noteValue("setPGMTimerPeriod", value); }
    void setPGMZoom(int32_t value) override { noteValue("setPGMZoom", value); }
    void setPGMVolume(int32_t value) override { noteValue("setPGMVolume", value); }
    void setPGMSpeed(int32_t value) override { noteValue("setPGMSpeed", value); }
    void setPGMMediaPosition(int32_t value) override { noteValue("setPGMMediaPosition", value); }
    void setPGMTimeFormat(const char* text) override { note(std::string("setPGMTimeFormat ") + text); }
    // A fixed length that the control can only have got from the player when it answers GetLength.
    int32_t getPGMLength() override { return 4200; }
    bool getPGMHasAudio() override { return true; }
    int setBackground(uint32_t) override { return 0; }
    int invalidate(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    Rect* getBounds(Rect& rect) override
    {
        rect = Rect{0, 0, 0, 0};
        return &rect;
    }

    std::vector<std::string> calls;
    std::string opened;
    // What open returns: 0 for success, another value for an error that the control should pass
    // on.
    int32_t openAnswer = 0;
};

class MultiMediaTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        const char* previous = std::getenv("TMPDIR");
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // has run.
        savedTmp = previous ? previous : "";
        // Tells an unset variable from an empty one, since savedTmp is empty in both cases.
        hadTmp = previous != nullptr;
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char pattern[] = "/tmp/mmtestXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        setenv("TMPDIR", directory.c_str(), 1);
        control = new CMultiMedia;
        control->SetOwnerForm(form);
        control->SetObjectId(77);
        control->LinkInFormList();
        ASSERT_EQ(control->Create(0, "", 0x44000000, 10, 10, 120, 60, form), 0u);
        control->SetPeer(&player);
    }
    void TearDown() override
    {
        // Closing comes first: a media file still in the directory would make the rmdir at the end
        // fail, as that removes only empty directories. The player is detached before the base
        // tears down, so that the control no longer points at it by then.
        control->CloseMedia(false);
        control->SetPeer(nullptr);
        ControlTest::TearDown();
        // The environment belongs to the whole process, so later tests would otherwise inherit a
        // directory that is gone.
        if (hadTmp)
            setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        rmdir(directory.c_str());
    }

    // Returns the control's answer unchanged, which may be 0, an error of the player or a VR code.
    // An empty vector becomes a block of length 0, which closes the media.
    uint32_t setBytes(const std::vector<uint8_t>& bytes)
    {
        DskParam value;
        MakeParamBinaryBlock(&value, const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
        return control->SetProperty(P::MediaData, &value);
    }
    int32_t mode()
    {
        DskParam out;
        MakeParamInteger(&out, 0, DSK_MODE_INOUT);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(control->GetProperty(P::GetMode, &out), 0u);
        return static_cast<int32_t>(out.body.integer);
    }
    std::string mediaName()
    {
        // Filled with zeros, so that a text shorter than the buffer is terminated whether or not
        // the control writes a terminator.
        char buffer[512] = {};
        DskParam out;
        out.header = {DSK_FMT_CHAR_BLOCK, DSK_MODE_OUTPUT, 0};
        out.body.charBlockPtr.buffer = buffer;
        out.body.charBlockPtr.length = sizeof buffer;
        EXPECT_EQ(control->GetProperty(P::MediaName, &out), 0u);
        return buffer;
    }
    bool called(const std::string& call) const
    {
        // Compares whole lines, value included: "setPGMZoom 20" does not match "setPGMZoom 200".
        for (const std::string& c : player.calls) {
            if (c == call)
                return true;
        }
        return false;
    }

    RecordingPlayer player;
    CMultiMedia* control = nullptr;
    std::string directory;
    std::string savedTmp;
    bool hadTmp = false;
};

std::vector<uint8_t> bytesOf(const char* head, std::size_t size = 16)
{
    // The filler keeps the bytes after the head from matching by chance: bytesOf("ID3") is three
    // letters and thirteen bytes of 0x55. A head longer than the size is cut, and its terminator
    // is not copied.
    std::vector<uint8_t> bytes(size, 0x55);
    std::memcpy(bytes.data(), head, std::min(size, std::strlen(head)));
    return bytes;
}

// A RIFF header of the kind ("AVI ", "WAVE") with its length word.
std::vector<uint8_t> riff(const char* kind, std::size_t size = 16)
{
    // The size must be at least 12, since bytes 4 to 11 are written without a check.
    std::vector<uint8_t> bytes = bytesOf("RIFF", size);
    // A RIFF length leaves out the tag and the length word itself, so 44 bytes give 36. Only the
    // low byte is filled, which is enough for sizes up to 263.
    bytes[4] = static_cast<uint8_t>(size - 8);
    bytes[5] = bytes[6] = bytes[7] = 0;
    std::memcpy(bytes.data() + 8, kind, 4);
    return bytes;
}

bool fileExists(const std::string& name)
{
    // An answer of 0 means that the file is there.
    return vosFileAccess(name.c_str(), VOS_ACCESS_EXISTS) == 0;
}

TEST(MultiMediaExtension, FirstBytesChooseTheExtension)
{
    struct Case {
        std::vector<uint8_t> bytes;
        const char* extension;
    };
    // Near misses stand beside the matches: 0xB3 and 0xBA as fourth byte give .mpg, but 0xB4 does
    // not. RIFF with filler where the kind belongs still gives .wav, so only "AVI " leads to .avi.
    // The two-byte row must fall to .tmp without a read past its end.
    const Case cases[] = {
        {{0, 0, 1, 0xB3, 9}, ".mpg"},
        {{0, 0, 1, 0xBA}, ".mpg"},
        {{0, 0, 1, 0xB4}, ".tmp"},
        {bytesOf("ID3"), ".mp3"},
        {{0xFF, 0xF3, 0x10}, ".mp3"},
        {{0xFF, 0xFB}, ".tmp"},
        {bytesOf("MThd"), ".mid"},
        {riff("AVI "), ".avi"},
        {riff("WAVE"), ".wav"},
        {bytesOf("RIFF"), ".wav"},
        {bytesOf("OggS"), ".tmp"},
        {{}, ".tmp"},
        {{'R', 'I'}, ".tmp"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(MediaFileExtension(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), c.extension);
    // The length claims four bytes, so the pointer has to be checked as well as the size.
    EXPECT_STREQ(MediaFileExtension(nullptr, 4), ".tmp");
}

TEST_F(MultiMediaTest, TheConstantAnswersAndStartValues)
{
    EXPECT_EQ(control->GetType(), 21u);
    EXPECT_EQ(control->GetDefinitionSize(), 107u);
    EXPECT_EQ(control->GetPeerKind(), 4);
    EXPECT_TRUE(control->IsNativeControl());
    EXPECT_TRUE(control->HasPaintObject());
    EXPECT_FALSE(control->StoresCaption("x"));
    EXPECT_EQ(control->GetBorderStyle(), 1);
    // Mode 1 with an empty name is the state without media. Closing, empty bytes and a failed open
    // must all come back to it.
    EXPECT_EQ(mode(), 1);
    EXPECT_EQ(control->GetZoom(), 100u);
    EXPECT_EQ(control->GetTimerPeriod(), 100u);
    EXPECT_EQ(mediaName(), "");
}

TEST_F(MultiMediaTest, MediaBytesGoToATemporaryFileThatClosingRemoves)
{
    const std::vector<uint8_t> wave = riff("WAVE", 44);
    ASSERT_EQ(setBytes(wave), 0u);
    // A copy, because the control answers an empty name after closing and the test still has to
    // look for the old file.
    const std::string name = control->GetMediaFile();
    ASSERT_FALSE(name.empty());
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(name.rfind(directory + "/MM~", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".wav");
    std::ifstream in(name, std::ios::binary);
    // The parentheses around the first iterator keep the line from being parsed as the declaration
    // of a function.
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, wave);
    EXPECT_EQ(player.opened, name);
    EXPECT_EQ(mode(), 2);
    EXPECT_EQ(mediaName(), name);
    // Only the media file is left in the directory: the reserved name is gone.
    EXPECT_FALSE(fileExists(name.substr(0, name.size() - 4)));

    DskParam close;
    MakeParamBoolean(&close, true);
    EXPECT_EQ(control->SetProperty(P::Close, &close), 0u);
    EXPECT_FALSE(fileExists(name));
    EXPECT_TRUE(called("pgmClose"));
    EXPECT_EQ(mode(), 1);
    EXPECT_EQ(control->GetMediaFile(), "");
}

TEST_F(MultiMediaTest, EmptyBytesCloseAndOpenNothing)
{
    ASSERT_EQ(setBytes(bytesOf("MThd", 20)), 0u);
    const std::string first = control->GetMediaFile();
    EXPECT_EQ(first.substr(first.size() - 4), ".mid");
    // Drops the calls of the first load, whose open would otherwise fail the loop below.
    player.calls.clear();
    ASSERT_EQ(setBytes({}), 0u);
    EXPECT_FALSE(fileExists(first));
    EXPECT_TRUE(called("pgmClose"));
    // Looks for the prefix and not a whole line, because the name of a wrongly opened file could
    // not be known beforehand.
    for (const std::string& call : player.calls)
        EXPECT_NE(call.rfind("open", 0), 0u) << call;
    EXPECT_EQ(mode(), 1);
}

TEST_F(MultiMediaTest, APlayerOpenErrorPassesThroughAndLeavesNoFile)
{
    player.openAnswer = 2;
    EXPECT_EQ(setBytes(bytesOf("OggS", 30)), 2u);
    // Shows that the open was really tried; the checks after it then mean that the file was made
    // and removed again.
    EXPECT_FALSE(player.opened.empty());
    EXPECT_EQ(player.opened.substr(player.opened.size() - 4), ".tmp");
    EXPECT_FALSE(fileExists(player.opened));
    EXPECT_FALSE(control->IsMediaOpen());
    EXPECT_EQ(mode(), 1);
}

TEST_F(MultiMediaTest, NoTemporaryDirectoryAnswers14014)
{
    // This subdirectory is not created, so no temporary file can be made in it. TearDown restores
    // the variable from its saved value, so the test need not undo this.
    setenv("TMPDIR", (directory + "/missing").c_str(), 1);
    EXPECT_EQ(setBytes(bytesOf("RIFF", 20)), VR_TEMP_FILE_FAILED);
    // The failure has to come before the player is asked for anything.
    EXPECT_TRUE(player.opened.empty());
    EXPECT_EQ(control->GetMediaFile(), "");
}

TEST_F(MultiMediaTest, ANewFileNameIsTheServersAndIsNeverDeleted)
{
    const std::string kept = directory + "/kept.wav";
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // control gets its name.
    std::ofstream(kept) << "data";
    DskParam name;
    MakeParamText(&name, const_cast<char*>(kept.c_str()));
    EXPECT_EQ(control->SetProperty(P::NewFile, &name), 0u);
    EXPECT_TRUE(called("pgmNewFile " + kept));
    EXPECT_EQ(mediaName(), kept);
    // The file has to survive both an explicit close and the change to another name, here an empty
    // one.
    control->CloseMedia(true);
    DskParam other;
    MakeParamText(&other, const_cast<char*>(""));
    EXPECT_EQ(control->SetProperty(P::NewFile, &other), 0u);
    EXPECT_TRUE(fileExists(kept));
    // The control leaves this file alone, so the test removes it; otherwise the directory would
    // not be empty for the rmdir in TearDown.
    vosDeleteFile(kept.c_str());
}

TEST_F(MultiMediaTest, ValuesOfTheWrongKindAnswer14006)
{
    DskParam number;
    MakeParamInteger(&number, 5);
    for (uint32_t property : {P::TimeFormat, P::MediaName, P::Save, P::NewFile, P::MediaData})
        EXPECT_EQ(control->SetProperty(property, &number), VR_WRONG_PARAM_TYPE) << property;
    DskParam cut;
    // The right kind of value but with no data behind its length of 12. A block of length 0 is
    // accepted, so the refusal depends on the length and the pointer together.
    MakeParamBinaryBlock(&cut, nullptr, 12);
    EXPECT_EQ(control->SetProperty(P::MediaData, &cut), VR_WRONG_PARAM_TYPE);
}

TEST_F(MultiMediaTest, PlayerPropertiesAreStoredAndForwarded)
{
    struct Case {
        uint32_t property;
        uint32_t value;
        const char* call;
    };
    // Values reach the player unchanged except for a short timer period: 10 is raised to 30, while
    // 31 passes as it is.
    const Case cases[] = {
        {P::Repeat, 1, "setPGMRepeat 1"},         {P::ShowMenu, 1, "setPGMShowMenu 1"},
        {P::ShowMode, 1, "setPGMShowMode 1"},     {P::ShowName, 1, "setPGMShowName 1"},
        {P::ShowOpenMenu, 1, "setPGMShowOpenMenu 1"}, {P::ShowPlayBar, 1, "setPGMShowPlayBar 1"},
        {P::ShowPos, 1, "setPGMShowPosition 1"},  {P::ShowRecord, 1, "setPGMShowRecord 1"},
        {P::AutoSize, 1, "setPGMAutoSize 1"},     {P::Zoom, 200, "setPGMZoom 200"},
        {P::TimerPeriod, 10, "setPGMTimerPeriod 30"}, {P::TimerPeriod, 31, "setPGMTimerPeriod 31"},
        {P::Volume, 700, "setPGMVolume 700"},     {P::Speed, 500, "setPGMSpeed 500"},
        {P::Position, 1500, "setPGMMediaPosition 1500"}, {P::Step, 3, "pgmStepRelative 3"},
        {P::Play, 1, "pgmPlay"},                  {P::Pause, 1, "pgmPause"},
        {P::Stop, 1, "pgmStop"},                  {P::Record, 1, "pgmRecord"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a line from an earlier row cannot satisfy this one.
        player.calls.clear();
        DskParam value;
        // Switches and commands are sent as integers too, so the control must take the integer 1
        // as true.
        MakeParamInteger(&value, c.value);
        EXPECT_EQ(control->SetProperty(c.property, &value), 0u) << c.property;
        EXPECT_TRUE(called(c.call)) << c.call;
    }
    // These read what the rows above left in the control, which shows that the values were stored
    // and not only passed on.
    EXPECT_TRUE(control->IsRepeat());
    EXPECT_TRUE(control->IsAutoSize());
    EXPECT_EQ(control->GetZoom(), 200u);
    // A zoom that does not change is not sent again.
    player.calls.clear();
    DskParam same;
    MakeParamInteger(&same, 200);
    EXPECT_EQ(control->SetProperty(P::Zoom, &same), 0u);
    EXPECT_FALSE(called("setPGMZoom 200"));

    DskParam out;
    MakeParamInteger(&out, 0, DSK_MODE_INOUT);
    EXPECT_EQ(control->GetProperty(P::GetLength, &out), 0u);
    EXPECT_EQ(out.body.integer, 4200u);
}

TEST_F(MultiMediaTest, WithoutAPlayerNumbersAreZeroAndFlagsFalse)
{
    control->SetPeer(nullptr);
    for (uint32_t property : {P::Position, P::GetLength, P::Volume, P::Zoom}) {
        DskParam out;
        // Starts at 9 so that a 0 afterwards proves the control wrote the answer. Zoom gives 0
        // here as well, although the control's own zoom starts at 100.
        MakeParamInteger(&out, 9, DSK_MODE_INOUT);
        EXPECT_EQ(control->GetProperty(property, &out), 0u);
        EXPECT_EQ(out.body.integer, 0u) << property;
    }
    for (uint32_t property : {P::CanPlay, P::HasAudio, P::HasVideo}) {
        DskParam out;
        MakeParamBoolean(&out, true, DSK_MODE_INOUT);
        EXPECT_EQ(control->GetProperty(property, &out), 0u);
        EXPECT_EQ(out.body.boolean, 0) << property;
    }
    // Bytes without a player open nothing and leave no file.
    EXPECT_EQ(setBytes(bytesOf("RIFF", 20)), 0u);
    EXPECT_EQ(control->GetMediaFile(), "");
    // Put back so that TearDown closes the control with the player attached, as in the other
    // tests.
    control->SetPeer(&player);
}

TEST_F(MultiMediaTest, TheDefinitionRecordSetsTheClassFields)
{
    // The size matches GetDefinitionSize. The two numbers start at 90 and 94, and setting their
    // first byte is enough for values below 256, as the remaining bytes stay 0.
    std::vector<uint8_t> record(107, 0);
    record[90] = 10;   // timerPeriod 10
    record[94] = 150;  // zoom 150
    record[98] = 1;    // autoSize
    record[99] = 1;    // repeat
    record[106] = 1;   // showRecord
    CMultiMedia loaded;
    // The record's period of 10 is kept as it stands, although the same 10 set as a property
    // reaches the player as 30.
    loaded.ApplyDefinition(record.data(), 0);
    EXPECT_EQ(loaded.GetTimerPeriod(), 10u);
    EXPECT_EQ(loaded.GetZoom(), 150u);
    EXPECT_TRUE(loaded.IsAutoSize());
    EXPECT_TRUE(loaded.IsRepeat());
}

} // namespace
