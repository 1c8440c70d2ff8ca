// The media player wrapper over the real Java peer: a WAV written by the test opens with its length and
// plays to its end, or, without a sound device, fails to play with a log line and stays stopped; a
// recording (or, without a capture device, the open media) saves as a valid WAV; missing and unplayable
// files answer the peer's codes; the settings come back as set; an uncompressed clip opens as video.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "FakeProgram.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGMediaPlayer.h"
#include "vomos/XHeap.h"

namespace {

constexpr int32_t kNoFile = 1;
constexpr int32_t kNotPlayable = 2;
constexpr int32_t kModeNoMedia = 1;
constexpr int32_t kModeStopped = 2;
constexpr int32_t kModePlaying = 3;
constexpr int32_t kModeRecording = 4;

std::string Take(char* text)
{
    std::string copy = text ? text : "";
    vosPrivateHeap().free(text);
    return copy;
}

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// 8000 Hz, 16-bit mono PCM of a square wave lasting the milliseconds given.
std::vector<uint8_t> Wave(uint32_t milliseconds)
{
    const uint32_t samples = 8 * milliseconds;
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 36 + samples * 2);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 8000);
    put32(out, 16000);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(out, (i / 20) % 2 ? 0x2000 : 0xE000);
    return out;
}

// An AVI of two 4 x 4 frames of 8 bits with a grey palette, 100 ms a frame.
std::vector<uint8_t> Clip()
{
    std::vector<uint8_t> strf;
    put32(strf, 40);
    put32(strf, 4);
    put32(strf, 4);
    put16(strf, 1);
    put16(strf, 8);
    put32(strf, 0);
    put32(strf, 16);
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);
    for (uint32_t i = 0; i < 256; ++i)
        put32(strf, i * 0x010101);
    std::vector<uint8_t> hdrl;
    putTag(hdrl, "hdrl");
    putTag(hdrl, "avih");
    put32(hdrl, 56);
    put32(hdrl, 100000);
    for (int i = 0; i < 13; ++i)
        put32(hdrl, 0);
    putTag(hdrl, "LIST");
    put32(hdrl, static_cast<uint32_t>(4 + 8 + strf.size()));
    putTag(hdrl, "strl");
    putTag(hdrl, "strf");
    put32(hdrl, static_cast<uint32_t>(strf.size()));
    hdrl.insert(hdrl.end(), strf.begin(), strf.end());
    std::vector<uint8_t> movi;
    putTag(movi, "movi");
    for (int frame = 0; frame < 2; ++frame) {
        putTag(movi, "00db");
        put32(movi, 16);
        for (int i = 0; i < 16; ++i)
            movi.push_back(static_cast<uint8_t>(frame ? 200 : 20));
    }
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    put32(out, static_cast<uint32_t>(4 + 8 + hdrl.size() + 8 + movi.size()));
    putTag(out, "AVI ");
    putTag(out, "LIST");
    put32(out, static_cast<uint32_t>(hdrl.size()));
    out.insert(out.end(), hdrl.begin(), hdrl.end());
    putTag(out, "LIST");
    put32(out, static_cast<uint32_t>(movi.size()));
    out.insert(out.end(), movi.begin(), movi.end());
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsWave(const std::string& bytes)
{
    return bytes.size() >= 44 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

class MediaPlayers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CApplication("media");
        ASSERT_TRUE(s_app->start(JvmEnvironment::runtime()));
    }
    static void TearDownTestSuite() { s_app->stop(); }

    void TearDown() override
    {
        for (const std::string& file : m_files)
            std::remove(file.c_str());
    }

    std::string Write(const char* name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = "/tmp/vorn-media-" + std::to_string(getpid()) + "-" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        m_files.push_back(path);
        return path;
    }

    // A player made and used on the application's event thread.
    void WithPlayer(std::function<void(Java::PGMediaPlayer&)> work)
    {
        s_app->runOnEventThread([&] {
            auto* player = static_cast<Java::PGMediaPlayer*>(
                s_app->wrapper()->createMediaPlayer(0, 0, 40, 40, 0x50000000, nullptr));
            EXPECT_NE(player, nullptr);
            if (player) {
                work(*player);
                player->pgmClose();
                player->dispose();
                delete player;
            }
            return 0u;
        });
    }

    // Waits on the event thread, asking the player, until the condition holds or ten seconds pass.
    static bool WaitFor(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    static CApplication* s_app;
    std::vector<std::string> m_files;
};

CApplication* MediaPlayers::s_app = nullptr;

TEST_F(MediaPlayers, AWaveOpensWithItsLengthAndPlaysToItsEndOrFailsWithoutADevice)
{
    const std::string path = Write("tone.wav", Wave(300));
    WithPlayer([&](Java::PGMediaPlayer& player) {
        EXPECT_EQ(player.getPGMMode(), kModeNoMedia);
        EXPECT_FALSE(player.getPGMCanPlay());
        ASSERT_EQ(player.open(path.c_str()), 0);
        EXPECT_EQ(player.getPGMMode(), kModeStopped);
        EXPECT_EQ(player.getPGMLength(), 300);
        EXPECT_EQ(player.getPGMEndPosition(), 300);
        EXPECT_EQ(player.getPGMStartPosition(), 0);
        EXPECT_TRUE(player.getPGMHasAudio());
        EXPECT_FALSE(player.getPGMHasVideo());
        EXPECT_TRUE(player.getPGMCanPlay());
        EXPECT_EQ(Take(player.getPGMMediaName()), "file:" + path);

        player.pgmPlay();
        // With a device the clip plays and stops at its end; without one play fails at once and the
        // player stays stopped. Either way nothing waits.
        EXPECT_TRUE(WaitFor([&] { return player.getPGMMode() != kModePlaying; })) << "the play did not end";
        EXPECT_EQ(player.getPGMMode(), kModeStopped);
    });
}

TEST_F(MediaPlayers, MissingAndUnplayableFilesAnswerThePeersCodes)
{
    const std::string text = Write("notes.wav", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
    WithPlayer([&](Java::PGMediaPlayer& player) {
        EXPECT_EQ(player.open("/nonexistent/vorn/none.wav"), kNoFile);
        EXPECT_EQ(player.open(text.c_str()), kNotPlayable);
        EXPECT_EQ(player.getPGMMode(), kModeNoMedia);
        EXPECT_EQ(Take(player.getPGMMediaName()), "");
        // Actions without media do nothing and answer nothing.
        player.pgmPlay();
        player.pgmPause();
        player.pgmResume();
        player.pgmPlayFromTo(100, 50);
        player.pgmPlayReverse();
        player.pgmStepRelative(2);
        player.pgmEject();
        player.pgmStop();
        EXPECT_EQ(player.getPGMMode(), kModeNoMedia);
        EXPECT_EQ(player.cloneMediaPlayer(), nullptr);
    });
}

TEST_F(MediaPlayers, SettingsComeBackAsSet)
{
    WithPlayer([&](Java::PGMediaPlayer& player) {
        player.setPGMVolume(700);
        player.setPGMZoom(200);
        player.setPGMTimerPeriod(45);
        player.setPGMSpeed(1500);
        player.setPGMTimeFormat("frames");
        player.setPGMMediaPosition(25);
        EXPECT_EQ(player.getPGMVolume(), 700);
        EXPECT_EQ(player.getPGMZoom(), 200);
        EXPECT_EQ(player.getPGMTimerPeriod(), 45);
        EXPECT_EQ(player.getPGMSpeed(), 1500);
        EXPECT_EQ(Take(player.getPGMTimeFormat()), "frames");
        EXPECT_EQ(player.getPGMMediaPosition(), 25);
        EXPECT_TRUE(player.getPGMUsesFiles());
        EXPECT_TRUE(player.getPGMCanRecord());
        EXPECT_FALSE(player.getPGMCanEject());
        // The display settings are taken without an answer of their own.
        player.setPGMAutoSize(true);
        player.setPGMRepeat(true);
        player.setPGMShowMenu(true);
        player.setPGMShowMode(true);
        player.setPGMShowName(true);
        player.setPGMShowOpenMenu(true);
        player.setPGMShowPlayBar(true);
        player.setPGMShowPosition(true);
        player.setPGMShowRecord(true);
    });
}

TEST_F(MediaPlayers, ARecordingOrTheOpenMediaSavesAsAValidWave)
{
    const std::string source = Write("source.wav", Wave(100));
    const std::string saved = Write("saved.wav", {});
    std::remove(saved.c_str());
    WithPlayer([&](Java::PGMediaPlayer& player) {
        player.pgmRecord();
        const bool recording = player.getPGMMode() == kModeRecording;
        if (recording) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            player.pgmStop();
        } else {
            // No capture device: the player stays as it was and saves the media it holds.
            EXPECT_EQ(player.getPGMMode(), kModeNoMedia);
            ASSERT_EQ(player.open(source.c_str()), 0);
        }
        EXPECT_TRUE(player.getPGMCanSave());
        player.pgmSave(saved.c_str());
        const std::string bytes = ReadFile(saved);
        EXPECT_TRUE(IsWave(bytes)) << (recording ? "recording" : "copy") << " of " << bytes.size() << " bytes";
        if (!recording) {
            EXPECT_EQ(bytes, ReadFile(source));
        }
    });
}

TEST_F(MediaPlayers, AnUncompressedClipOpensAsVideoAndACutOneStillOpens)
{
    const std::vector<uint8_t> clip = Clip();
    const std::string whole = Write("clip.avi", clip);
    const std::string cut = Write("cut.avi", std::vector<uint8_t>(clip.begin(), clip.begin() + 80));
    WithPlayer([&](Java::PGMediaPlayer& player) {
        ASSERT_EQ(player.open(whole.c_str()), 0);
        EXPECT_TRUE(player.getPGMHasVideo());
        EXPECT_FALSE(player.getPGMHasAudio());
        EXPECT_EQ(player.getPGMLength(), 200) << "two frames of 100 ms";
        player.pgmPlay();
        EXPECT_EQ(player.getPGMMode(), kModePlaying);
        player.pgmStop();
        EXPECT_EQ(player.getPGMMode(), kModeStopped);
        // A clip whose frames are missing opens with none and plays its own animation.
        ASSERT_EQ(player.open(cut.c_str()), 0);
        EXPECT_EQ(player.getPGMLength(), 0);
        player.pgmPlay();
        player.pgmStop();
    });
}

} // namespace
