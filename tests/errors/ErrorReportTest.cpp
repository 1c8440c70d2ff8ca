/*
 * Exercises error reporting with a recorder in place of the message box, so that no window opens.
 * The fixture puts recordBox into the command runtime, installs a test runtime and makes app the
 * thread's application. The tests then call ReportError, ShowErrorMessage or ShowServerError and
 * look at the recorded boxes, the lines caught by LogCapture and the marks left on the
 * application. Sign-on, the kind letter and the ending state decide whether an error reaches a
 * box, the log or the server.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ApplicationCommands.h"
#include "CApplication.h"
#include "CWriteDataStream.h"
#include "ErrorMessage.h"
#include "ReportError.h"
#include "ResultCodes.h"

namespace {

struct Box {
    std::string text;
    std::string caption;
    uint32_t style;
};
// Globals, because recordBox is a plain function with no object to carry them. SetUp resets both,
// so no box or answer reaches the next test.
std::vector<Box> g_boxes;
int32_t g_answer = 1;

int32_t recordBox(const char* text, const char* caption, uint32_t style)
{
    // A std::string must not be built from a null pointer, so null is recorded as empty and the
    // two look alike to the tests.
    g_boxes.push_back(Box{text ? text : "", caption ? caption : "", style});
    return g_answer;
}

class Errors : public ::testing::Test {
protected:
    // Built anew for each test, so a sign-on or kind letter set in one does not reach another.
    CApplication app{"Shop", "Sales", 0};
    void SetUp() override
    {
        g_boxes.clear();
        g_answer = 1;
        // Starts from the defaults and replaces one entry, leaving the other commands as they are.
        AppCommandRuntime runtime = DefaultAppCommandRuntime();
        runtime.messageBox = recordBox;
        SetAppCommandRuntime(runtime);
        CRunTimeTestAccess::install(nullptr, true);
        CApplication::SetThreadApplication(&app);
    }
    void TearDown() override
    {
        // app is destroyed after TearDown, so the thread must stop pointing to it here.
        CApplication::SetThreadApplication(nullptr);
        CRunTimeTestAccess::remove();
        SetAppCommandRuntime(DefaultAppCommandRuntime());
    }
};

TEST_F(Errors, BeforeSignOnAnErrorIsShownAndLogged)
{
    LogCapture log;
    // The last argument comes before the third in the box: "text", then "extra", each on its own
    // line.
    EXPECT_EQ(ReportError(0xFFFFFFFF, 14110, "extra", "text"), 0u);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].style, 16u);
    EXPECT_NE(g_boxes[0].text.find("= 14110 : "), std::string::npos);
    EXPECT_NE(g_boxes[0].text.find("text\r\nextra\r\n"), std::string::npos);
    EXPECT_TRUE(log.contains("= 14110 : "));
}

TEST_F(Errors, ForcedOffIsShownAs14255AndGuiKindsOnlyGetABox)
{
    ShowErrorMessage(0, 1217, nullptr);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].text.find("= 14255 : "), std::string::npos);
    app.SetKindLetter('B');
    LogCapture log;
    ShowErrorMessage(0, 14110, nullptr);
    // Still the single box of the first call; under kind letter 'B' the second error went to the
    // log alone.
    EXPECT_EQ(g_boxes.size(), 1u);
    EXPECT_TRUE(log.contains("= 14110 : "));
}

TEST_F(Errors, AResourceErrorIsLoggedAndNeverBoxed)
{
    LogCapture log;
    ShowErrorMessage(0, 14063, nullptr);
    ShowErrorMessage(8, 14001, nullptr);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(log.contains("= 14063 : "));
    EXPECT_TRUE(log.contains("Window's error: "));
}

TEST_F(Errors, FileMissingIsShownButNotLogged)
{
    LogCapture log;
    ShowErrorMessage(2, 5003, "a.txt");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text.find("Window's error"), std::string::npos);
    EXPECT_FALSE(log.contains("a.txt"));
}

TEST_F(Errors, SignedOnAnErrorGoesToTheServerAndItsMarksAreRestored)
{
    app.SetSignedOn(true);
    // A depth other than 0, since 0 could not tell a restored count from one that was merely
    // reset.
    app.SetCountedRequestDepth(3);
    LogCapture log;
    // No connection here: the raise request answers the send's failure, nothing is shown.
    const uint32_t result = ReportError(0x80000005, 14110, nullptr, "text");
    EXPECT_NE(result, 0u);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_FALSE(log.contains("= 14110 : "));
    EXPECT_EQ(app.GetCountedRequestDepth(), 3u);
    EXPECT_FALSE(app.IsRaisingError());
}

TEST_F(Errors, ServerErrorBoxAnswersByButton)
{
    const struct {
        int32_t button;
        uint32_t answer;
        bool declined;
    } cases[] = {{1, 0, false}, {3, 0, false}, {8, 0, false}, {4, 1, false}, {2, 2, true}};
    for (const auto& c : cases) {
        // A new application for each row, so that the declined mark left by one answer cannot
        // colour the next. Button 2 is the only one here that sets it.
        CApplication fresh("Shop", "Sales", 0);
        g_answer = c.button;
        g_boxes.clear();
        EXPECT_EQ(fresh.ShowServerError("lost", 14143, true, false), c.answer) << c.button;
        EXPECT_EQ(fresh.IsErrorBoxDeclined(), c.declined) << c.button;
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].caption, "Shop");
        // Position 0 means the text begins with this prefix, not just that it contains it.
        EXPECT_EQ(g_boxes[0].text.find("App Server: "), 0u);
        EXPECT_NE(g_boxes[0].text.find("= 14143 : "), std::string::npos);
        EXPECT_NE(g_boxes[0].text.find("lost\r\n"), std::string::npos);
    }
}

TEST_F(Errors, ServerErrorBoxIsNotShownWhenEndingOrWithoutAWindowKind)
{
    // Button 4 would make the answer 1, as the table of the test above shows, so the 0 expected
    // below also proves that no box was asked.
    g_answer = 4;
    app.SetState(APP_STATE_ENDING);
    EXPECT_EQ(app.ShowServerError("lost", 14143, true, true), 0u);
    EXPECT_TRUE(g_boxes.empty());
    CApplication batch("Batch", "Sales", 7);
    batch.SetKindLetter('B');
    CApplication::SetThreadApplication(&batch);
    LogCapture log;
    EXPECT_EQ(batch.ShowServerError("lost", 14143, true, true), 0u);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(log.contains("lost")) << (log.lines().empty() ? "" : log.lines()[0]);
    // batch is destroyed when the test body ends, before TearDown, so the thread is pointed back
    // at app first.
    CApplication::SetThreadApplication(&app);
    // Not first level, no retry: the note of 14526 is added.
    CApplication second("Second", "Sales", 7);
    g_answer = 1;
    EXPECT_EQ(second.ShowServerError(nullptr, 14143, false, false), 0u);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].text.find(MessageTextOf(14526)), std::string::npos);
}

TEST_F(Errors, UnknownMessageText)
{
    // Room for seven characters and the closing nul, so the 22 characters of "Unknown message
    // Number" are cut to "Unknown".
    char buffer[8];
    SetUnknownMessageText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Unknown");
    EXPECT_EQ(MessageTextOf(4000000000u), "Unknown message Number");
}

TEST_F(Errors, SystemDataBlockEndsWithTheFlagsAndNoLocale)
{
    app.SetMouseMoveTime(120);
    app.SetCompact(true);
    CWriteDataUniversal stream(400);
    EXPECT_EQ(app.SerializeLocale(stream, true), VR_OK);
    const uint8_t* data = stream.Data();
    const uint32_t length = stream.GetDataLength();
    // 460 bytes at least. It is an ASSERT because the reads below, at offset 452 and back from the
    // end, would leave a shorter block.
    ASSERT_GT(length, 29u * 4 + 84u * 4 + 8);
    // Colours and metrics, then the dialog base units.
    uint32_t units = 0;
    std::memcpy(&units, data + (29 + 84) * 4, 4);
    // 8 across in the low word and 16 down in the high word, the way Windows packs dialog base
    // units.
    EXPECT_EQ(units, 0x00100008u);
    uint32_t tail = 0xFF;
    std::memcpy(&tail, data + length - 4, 4);
    EXPECT_EQ(tail, 0u);
    // Counted from the end: four zero bytes, before them six bytes of flags, and before those the
    // four-byte mouse interval at length - 14. The checks read the second byte of each flag pair.
    const uint8_t* flags = data + length - 10;
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[3], 1); // compact
    EXPECT_EQ(flags[5], 0);
    uint32_t interval = 0;
    std::memcpy(&interval, data + length - 14, 4);
    EXPECT_EQ(interval, 120u);
}

} // namespace
