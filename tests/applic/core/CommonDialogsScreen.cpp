// The server's file dialog on a real display: it appears with the server's title, a user's choice typed
// into it comes back as the answer block with the path and its title, the directory becomes the current
// one, and Esc cancels it, leaving the first value as the server sent it. The colour and font dialogs show
// the server's choice and answer the user's; the folder chooser answers the folder the user names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/EventThreadApp.h"
#include "support/ScreenRobot.h"
#include "applic/CApplication.h"
#include "applic/CommonDialogBlocks.h"
#include "applic/RunTimeState.h"
#include "datastrm/CReadDataStream.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"
#include "vomos/VornJVM.h"
#include "vomutil/ParamValues.h"

namespace {

constexpr int kWaitMs = 15000;

using Bytes = std::vector<uint8_t>;

void put32(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putText(Bytes& bytes, const std::string& text)
{
    if (text.empty()) {
        bytes.push_back('$');
        return;
    }
    bytes.push_back(25);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

std::string run(const std::string& command)
{
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

// The X window of the dialog with this title, once it shows; empty after the time-out.
std::string waitForWindow(const std::string& title)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string id = run("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n1");
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

Rect windowRect(const std::string& id)
{
    const std::string shell = "\n" + run("xdotool getwindowgeometry --shell " + id);
    auto value = [&](const std::string& key) {
        const size_t at = shell.find("\n" + key + "=");
        return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 2);
    };
    return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
}

// Clicks into the dialog's File Name field, which gives the dialog the keyboard, and presses the keys there.
void inFileName(const std::string& id, const std::string& xdotoolKeys)
{
    const Rect r = windowRect(id);
    // The field lies in the dialog's lower third, right of its label.
    ScreenRobot().click(r.x + r.width * 3 / 5, r.y + r.height - 92);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    run("xdotool " + xdotoolKeys);
}

void clickCancel(const std::string& id)
{
    const Rect r = windowRect(id);
    ScreenRobot().click(r.x + r.width - 50, r.y + r.height - 24);
}

bool windowGone(const std::string& id)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (run("xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -x " + id).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class CommonDialogsOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (HaveDisplay())
            s_app = StartEventThreadApp("Orders", &s_why);
    }
    static void TearDownTestSuite()
    {
        if (s_app)
            StopEventThreadApp();
    }
    void SetUp() override
    {
        if (!HaveDisplay()) {
            if (InCI())
                FAIL() << "no display for the common dialog screen tests (DISPLAY is not set)";
            GTEST_SKIP() << "no display";
        }
        ASSERT_NE(s_app, nullptr) << s_why;
        char pattern[] = "/tmp/vorndialogXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        if (!m_dir.empty()) {
            EXPECT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
        }
    }

    uint32_t OpenFile(DskParam* first, DskParam* out, const std::function<void()>& user)
    {
        return Ask([&] { return s_app->GetCommonDialogs().OpenFileDialog(134, first, out); }, "Open orders", user);
    }
    // The request runs on the event thread, which waits in the dialog, while the test plays the user.
    uint32_t Ask(const std::function<uint32_t()>& ask, const std::string& title, const std::function<void()>& user)
    {
        uint32_t result = 0xFFFFFFFF;
        std::atomic<bool> done{false};
        // The request returns only when the dialog has closed.
        std::thread request([&] {
            Java::VornJVM* jvm = Java::VornJVM::getVornJVM();
            jvm->attachCurrentThread("file dialog caller");
            OnEventThread([&] { result = ask(); });
            jvm->detachCurrentThread();
            done = true;
        });
        user();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!done) {
            // A dialog the user's input did not close must not hang the run.
            ADD_FAILURE() << "the dialog did not close";
            ScreenRobot().screenshot("CommonDialogsOnScreen.stuck.png");
            const std::string id = waitForWindow(title);
            if (!id.empty())
                clickCancel(id);
        }
        request.join();
        return result;
    }

    std::string m_dir;
    static const char* s_why;
    static CApplication* s_app;
};

const char* CommonDialogsOnScreen::s_why = "";
CApplication* CommonDialogsOnScreen::s_app = nullptr;

// The first value of a dialog request: the settings block as the server sends it.
uint32_t settingsValue(DskParam* first, const Bytes& settings)
{
    return paramCreateVornBinary(first, settings.data(), uint32_t(settings.size()), DSK_NO_MAXIMUM, DSK_CREATE_FLAGS);
}

Bytes fileSettings(const std::string& directory)
{
    Bytes block;
    put32(block, 0x400);
    put32(block, 1);
    for (const std::string& text : {std::string("Open orders"), directory, std::string("Orders|*.ord|All|*.*"),
                                    std::string(), std::string()})
        putText(block, text);
    return block;
}

TEST_F(CommonDialogsOnScreen, AFileChosenInTheOpenDialogComesBackAsTheAnswerBlock)
{
    const std::string chosen = m_dir + "/march.ord";
    std::FILE* file = std::fopen(chosen.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    Bytes settings = fileSettings(m_dir);
    DskParam first{};
    ASSERT_EQ(settingsValue(&first, settings), 0u);
    DskParam out{};
    MakeParamInteger(&out, 99, DSK_MODE_OUTPUT);

    std::string shown;
    const uint32_t result = OpenFile(&first, &out, [&] {
        shown = waitForWindow("Open orders");
        if (shown.empty())
            return;
        ScreenRobot().screenshot("CommonDialogsOnScreen.open.png");
        inFileName(shown, "type --delay 20 '" + chosen + "'; xdotool key Return");
    });
    ASSERT_FALSE(shown.empty()) << "the open dialog did not appear";
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(out.body.integer, 0u);
    uint32_t length = 0;
    uint8_t* bytes = static_cast<uint8_t*>(GetParamBinary(&first, &length));
    ASSERT_NE(bytes, nullptr);
    CReadDataUniversal answer(bytes, length);
    EXPECT_EQ(answer.ReadByte(), 1);   // flag bit 10
    EXPECT_EQ(answer.ReadByte(), 0);   // flag bit 0
    EXPECT_EQ(std::string(answer.ReadVornString()), chosen);
    EXPECT_EQ(std::string(answer.ReadVornString()), "march.ord");
    EXPECT_FALSE(answer.HasOverrun());
    EXPECT_EQ(std::string(AppRunTime()->GetCurrentDirectory().c_str()), m_dir);
    DeleteDskParam(&first, 1);
}

TEST_F(CommonDialogsOnScreen, EscapeCancelsTheDialogAndLeavesTheFirstValue)
{
    Bytes settings = fileSettings(m_dir);
    DskParam first{};
    ASSERT_EQ(settingsValue(&first, settings), 0u);
    DskParam out{};
    MakeParamInteger(&out, 0, DSK_MODE_OUTPUT);
    std::string shown;
    const uint32_t result = OpenFile(&first, &out, [&] {
        shown = waitForWindow("Open orders");
        if (!shown.empty())
            inFileName(shown, "key Escape");
    });
    ASSERT_FALSE(shown.empty()) << "the open dialog did not appear";
    EXPECT_TRUE(windowGone(shown));
    EXPECT_EQ(result, 0u);
    EXPECT_NE(out.body.integer, 0u);
    uint32_t length = 0;
    uint8_t* bytes = static_cast<uint8_t*>(GetParamBinary(&first, &length));
    EXPECT_EQ(Bytes(bytes, bytes + length), settings);
    DeleteDskParam(&first, 1);
}

TEST_F(CommonDialogsOnScreen, TheColourDialogShowsTheServersColourAndAnswersTheSwatchClicked)
{
    constexpr uint32_t kRed = 0x000000FF; // as the server gives colours: blue, green, red from the high byte
    constexpr uint32_t kNotAnswered = 0xFFFFFFFF;
    Bytes settings;
    put32(settings, kRed);
    put32(settings, 0);
    put32(settings, 0);
    putText(settings, "Pick a colour");
    DskParam first{};
    ASSERT_EQ(settingsValue(&first, settings), 0u);
    DskParam out{};
    MakeParamInteger(&out, 99, DSK_MODE_OUTPUT);
    std::string shown;
    int32_t preview = -1;
    uint32_t clicked = kNotAnswered;
    const uint32_t result = Ask([&] { return s_app->GetCommonDialogs().OpenColorDialog(&first, &out); }, "Pick a colour", [&] {
        shown = waitForWindow("Pick a colour");
        if (shown.empty())
            return;
        ScreenRobot robot;
        const Rect r = windowRect(shown);
        // The preview's plain square shows the server's colour; a swatch in the grid above is clicked. The
        // dialog paints a moment after its window appears, so the preview is waited for before anything is read.
        const int previewX = r.x + r.width - 186, previewY = r.y + r.height - 72;
        robot.waitForPixel(previewX, previewY, 0xFF0000, kWaitMs);
        preview = robot.pixel(previewX, previewY);
        const int swatchX = r.x + r.width / 3, swatchY = r.y + 125;
        const int32_t swatch = robot.pixel(swatchX, swatchY);
        clicked = uint32_t(swatch & 0xFF) << 16 | (swatch & 0xFF00) | uint32_t(swatch >> 16 & 0xFF);
        robot.click(swatchX, swatchY);
        robot.waitForPixel(previewX, previewY, swatch & 0xFFFFFF, kWaitMs);
        robot.screenshot("CommonDialogsOnScreen.colour.png");
        robot.click(r.x + r.width / 2 - 84, r.y + r.height - 18); // OK
    });
    ASSERT_FALSE(shown.empty()) << "the colour dialog did not appear";
    EXPECT_EQ(preview, 0xFF0000);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(out.body.integer, 0u);
    uint32_t length = 0;
    uint8_t* bytes = static_cast<uint8_t*>(GetParamBinary(&first, &length));
    ASSERT_NE(bytes, nullptr);
    CReadDataUniversal answer(bytes, length);
    EXPECT_EQ(answer.ReadUInt32(), clicked);
    EXPECT_NE(clicked, kRed);
    EXPECT_FALSE(answer.HasOverrun());
    DeleteDskParam(&first, 1);
}

TEST_F(CommonDialogsOnScreen, TheFontDialogAnswersTheServersFontWithTheStyleTheUserTicked)
{
    Bytes settings;
    put32(settings, 7);          // returned as it came
    put32(settings, 0x00336699); // the colour
    settings.resize(settings.size() + 16);
    settings.insert(settings.end(), {0, 0, 0, 0}); // bold, italic, strikeout, underline
    put32(settings, 12);
    putText(settings, "DejaVu Sans");
    putText(settings, "Choose a font");
    DskParam first{};
    ASSERT_EQ(settingsValue(&first, settings), 0u);
    DskParam out{};
    MakeParamInteger(&out, 99, DSK_MODE_OUTPUT);
    std::string shown;
    const uint32_t result = Ask([&] { return s_app->GetCommonDialogs().OpenFontDialog(&first, &out); }, "Choose a font", [&] {
        shown = waitForWindow("Choose a font");
        if (shown.empty())
            return;
        ScreenRobot robot;
        const Rect r = windowRect(shown);
        // The styles stand right of the face list: Bold under the size, OK at the bottom.
        robot.click(r.x + r.width - 80, r.y + 57);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        robot.screenshot("CommonDialogsOnScreen.font.png");
        robot.click(r.x + r.width - 118, r.y + r.height - 17);
    });
    ASSERT_FALSE(shown.empty()) << "the font dialog did not appear";
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(out.body.integer, 0u);
    uint32_t length = 0;
    uint8_t* bytes = static_cast<uint8_t*>(GetParamBinary(&first, &length));
    ASSERT_NE(bytes, nullptr);
    CReadDataUniversal answer(bytes, length);
    EXPECT_EQ(answer.ReadUInt32(), 0x00336699u);
    EXPECT_EQ(answer.ReadByte(), 1); // bold
    EXPECT_EQ(answer.ReadByte(), 0);
    EXPECT_EQ(answer.ReadByte(), 0);
    EXPECT_EQ(answer.ReadByte(), 0);
    EXPECT_EQ(answer.ReadUInt32(), 12u);
    EXPECT_EQ(answer.ReadUInt32(), 7u);
    EXPECT_EQ(std::string(answer.ReadVornString()), "DejaVu Sans");
    EXPECT_FALSE(answer.HasOverrun());
    DeleteDskParam(&first, 1);
}

TEST_F(CommonDialogsOnScreen, TheFolderChooserWithoutATitleAnswersTheChosenFolder)
{
    const std::string folder = m_dir + "/exports";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    DskParam title{};
    DskParam directory{};
    char empty[] = "";
    MakeParamText(&title, empty);
    SetParamString(&directory, m_dir.c_str());
    DskParam* list = AllocateDskParam(DSKPARAMLIST);
    ASSERT_NE(list, nullptr);
    MakeParamListElement(list, 0, &title);
    MakeParamListElement(list, 1, &directory);
    list->body.list.count = 2;
    DskParam chosen{};
    SetParamString(&chosen, "");
    std::string shown;
    const uint32_t result = Ask([&] { return s_app->ClientCommand(82, list, &chosen); }, "Browse for folder", [&] {
        shown = waitForWindow("Browse for folder");
        if (!shown.empty())
            // The chooser fills the field with the folder it shows: the user replaces it.
            inFileName(shown, "key ctrl+a; xdotool type --delay 20 '" + folder + "'; xdotool key Return");
    });
    ASSERT_FALSE(shown.empty()) << "the folder chooser did not appear with its own title";
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(std::string(GetParamString(&chosen, 0)), folder);
    DeleteDskParam(&directory, 1);
    DeleteDskParam(&chosen, 1);
    list->body.list.count = 0;
    DeleteDskParam(list, 0);
}

} // namespace
