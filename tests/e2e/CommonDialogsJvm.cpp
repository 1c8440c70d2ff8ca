// The real vornpg asks its user for a file when the server says so: application command 134 from the
// scripted server opens the file dialog over the shown form, a file the user types in comes back in the
// reply as the answer block, and the form takes the user's clicks again once the dialog has gone.
#include "FormScreen.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "RunChecks.h"

namespace {

using namespace formscreen;

constexpr uint8_t kInOut = 2;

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

bool contains(const Bytes& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

class DialogOnScreen : public FormOnScreen {
protected:
    void SetUp() override
    {
        FormOnScreen::SetUp();
        char pattern[] = "/tmp/vorndialogXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        FormOnScreen::TearDown();
        if (!m_dir.empty()) {
            EXPECT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
        }
    }
    std::string m_dir;
};

TEST_F(DialogOnScreen, TheServersFileDialogOpensOverTheFormAndAnswersTheUsersFile)
{
    const std::string chosen = m_dir + "/march.ord";
    std::FILE* file = std::fopen(chosen.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ShowOrdersForm();
    if (HasFatalFailure())
        return;

    // Flags (bit 10 comes back), filter index, then the title, directory, filter and two empty texts.
    Bytes settings = Concat({Le32(0x400), Le32(1)});
    for (const std::string& text : {std::string("Open orders"), m_dir, std::string("Orders|*.ord"), std::string(),
                                    std::string()})
        putText(settings, text);

    WindowPlace dialog;
    std::thread user([&] {
        dialog = AwaitWindow(m_display.name(), "Open orders", 20000);
        if (dialog.width == 0)
            return;
        // A click into the File Name field, in the dialog's lower third, gives the dialog the keyboard.
        m_display.click(dialog.x + dialog.width * 3 / 5, dialog.y + dialog.height - 92);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        m_display.type(chosen, 20);
        m_display.key("Return");
    });
    const ::testing::AssertionResult answered = m_session->Send(
        ScriptedPeer::RequestRecord(134, 0, 0, FormSession::kApplicationId,
                                    Concat({BinaryValue(settings, kInOut), OutValue(4)})),
        0);
    user.join();
    ASSERT_NE(dialog.width, 0) << "the file dialog did not appear";
    ASSERT_TRUE(answered);
    const Bytes& reply = m_session->serving().Last();
    EXPECT_TRUE(contains(reply, chosen)) << ToHex(reply, 120);
    EXPECT_TRUE(contains(reply, std::string("march.ord") + '\0')) << ToHex(reply, 120);
    EXPECT_FALSE(contains(reply, "Open orders")) << "the settings came back unchanged";

    // Owned by the form, the dialog was placed over it.
    const int formX = m_client.x + kClientWidth / 2, formY = m_client.y + kClientHeight / 2;
    EXPECT_LT(std::abs(dialog.x + dialog.width / 2 - formX), 40) << dialog.x << "," << dialog.y;
    EXPECT_LT(std::abs(dialog.y + dialog.height / 2 - formY), 40) << dialog.x << "," << dialog.y;

    // The form is the user's again.
    EXPECT_TRUE(Shows([&] { return !m_display.hasWindowNamed("Open orders"); }));
    ASSERT_TRUE(Click(kOpenPlace));
    EXPECT_TRUE(m_session->AwaitRecord(EventRecord(4, kOpenId, ControlEventValues(kOpenId))));
}

} // namespace
