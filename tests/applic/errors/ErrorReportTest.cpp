/*
 * Checks where a reported error ends up, in a message box, in the log or with the server, and what
 * the system data block contains. The route depends on the error number, the application's kind
 * and whether it is signed on. A recorder replaces the message box: a test sets the button it will
 * answer, causes the error and then looks at the recorded boxes and the captured log. The hook and
 * the current application are shared state, so the fixture sets them before each test and clears
 * them afterwards. The block is read back in order, through a cursor that notes any overrun.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "applic/AppFormServices.h"
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "datastrm/CWriteDataStream.h"
#include "applic/ErrorMessage.h"
#include "general/ProcessFlags.h"
#include "applic/ReportError.h"
#include "general/ResultCodes.h"

namespace {

// Holds copies of the strings, so a test can look at them after the call that passed the pointers
// has returned.
struct Box {
    std::string text;
    std::string caption;
    uint32_t style;
};
std::vector<Box> g_boxes;
// The button the next box will answer. SetUp resets it to 1, so a test that needs another must set
// it before causing the error.
int32_t g_answer = 1;

// A null text or caption is recorded as an empty string, which keeps the later searches valid.
int32_t recordBox(const char* text, const char* caption, uint32_t style)
{
    g_boxes.push_back(Box{text ? text : "", caption ? caption : "", style});
    return g_answer;
}

class Errors : public ::testing::Test {
protected:
    CApplication app{"Shop", "Sales", 0};
    void SetUp() override
    {
        g_boxes.clear();
        g_answer = 1;
        AppCommandRuntime runtime = DefaultAppCommandRuntime();
        runtime.messageBox = recordBox;
        SetAppCommandRuntime(runtime);
        CRunTimeTestAccess::install(nullptr, true);
        // ReportError and ShowErrorMessage are given no application. What a test sets on app, such
        // as its kind letter or sign-on, reaches them through this.
        CApplication::SetThreadApplication(&app);
    }
    void TearDown() override
    {
        // Cleared here because app is destroyed with the fixture, after TearDown, and the pointer
        // would then dangle.
        CApplication::SetThreadApplication(nullptr);
        CRunTimeTestAccess::remove();
        SetAppCommandRuntime(DefaultAppCommandRuntime());
    }
};

// Before sign-on the error goes both to a box and to the log, and the result is 0. In the box the
// fourth argument comes before the third: "text", then "extra".
TEST_F(Errors, BeforeSignOnAnErrorIsShownAndLogged)
{
    LogCapture log;
    EXPECT_EQ(ReportError(0xFFFFFFFF, 14110, "extra", "text"), 0u);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].style, 16u);
    EXPECT_NE(g_boxes[0].text.find("= 14110 : "), std::string::npos);
    EXPECT_NE(g_boxes[0].text.find("text\r\nextra\r\n"), std::string::npos);
    EXPECT_TRUE(log.contains("= 14110 : "));
}

// System error numbers are passed first and message numbers second. 1217 is shown under 14255.
// After the change to kind B the box count stays at 1, so the second error went to the log alone.
TEST_F(Errors, ForcedOffIsShownAs14255AndGuiKindsOnlyGetABox)
{
    ShowErrorMessage(0, 1217, nullptr);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].text.find("= 14255 : "), std::string::npos);
    app.SetKindLetter('B');
    LogCapture log;
    ShowErrorMessage(0, 14110, nullptr);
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

// Two forms of four and one control over the opaque form addresses the application's chain holds.
class CountedForms : public CAppFormServices {
public:
    // The slots only lend their addresses as identities, and no CForm is ever read through them.
    // The chain is the first slot, then the second, then null.
    CForm* first() { return reinterpret_cast<CForm*>(&slots[0]); }
    CForm* GetNextForm(CForm* form) override
    {
        return form == first() ? reinterpret_cast<CForm*>(&slots[1]) : nullptr;
    }
    uint32_t CountControls(CForm* form) override { return form == first() ? 4 : 1; }
    int slots[2] = {};
};

// The list is app, service, formless. App brings 2 forms with 4 + 1 = 5 controls, service is
// passed over for its kind, and formless counts as an application although it has no form. That
// makes 2 forms, 5 controls and 2 applications.
TEST_F(Errors, AResourceErrorCountsTheOrdinaryApplicationsFormsAndControls)
{
    CountedForms forms;
    RegisterAppFormServices(&forms);
    CApplication formless("Other", "Sales", 0);
    CApplication service("Service", "Sales", 0);
    service.SetKind(9); // not ordinary: its forms are not counted
    service.SetFormChain(forms.first());
    app.SetFormChain(forms.first());
    app.SetNextApplication(&service);
    service.SetNextApplication(&formless);
    CRunTimeTestAccess::setApplicationList(&app);
    LogCapture log;
    ShowErrorMessage(8, 14001, nullptr);
    EXPECT_TRUE(log.contains("Total of 2 Forms & 5 controls active in 2 Vorn applications"));
    EXPECT_TRUE(g_boxes.empty());

    // Without a form nothing is counted.
    app.SetFormChain(nullptr);
    // A fresh capture, so the total logged above cannot be mistaken for a new one. Service still
    // has its forms, but they do not count.
    LogCapture none;
    ShowErrorMessage(8, 14001, nullptr);
    EXPECT_FALSE(none.contains("Total of"));
    // The list and the links are undone by hand, since service, formless and forms end with this
    // test while app lives on until the fixture goes.
    CRunTimeTestAccess::setApplicationList(nullptr);
    app.SetNextApplication(nullptr);
    service.SetFormChain(nullptr);
    service.SetNextApplication(nullptr);
    RegisterAppFormServices(nullptr);
}

// System error 2 is passed, yet its words are not added to the box and nothing about the file
// reaches the log.
TEST_F(Errors, FileMissingIsShownButNotLogged)
{
    LogCapture log;
    ShowErrorMessage(2, 5003, "a.txt");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text.find("Window's error"), std::string::npos);
    EXPECT_FALSE(log.contains("a.txt"));
}

// The failing path matters here: the request depth must be back at 3 and the raising mark cleared
// even though the send did not succeed.
TEST_F(Errors, SignedOnAnErrorGoesToTheServerAndItsMarksAreRestored)
{
    app.SetSignedOn(true);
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

// With the raising mark set, an error is not raised to the server again, which could otherwise go
// on without end. It is shown locally and answers 0.
TEST_F(Errors, AnErrorWhileRaisingIsShownHere)
{
    app.SetSignedOn(true);
    app.SetRaisingError(true);
    EXPECT_EQ(ReportError(0xFFFFFFFF, 14110, nullptr, nullptr), 0u);
    EXPECT_EQ(g_boxes.size(), 1u);
    app.SetRaisingError(false);
}

TEST_F(Errors, ServerErrorBoxAnswersByButton)
{
    // Button 4 gives answer 1; button 2 gives answer 2 and also marks the box as declined; the
    // others give 0.
    const struct {
        int32_t button;
        uint32_t answer;
        bool declined;
    } cases[] = {{1, 0, false}, {3, 0, false}, {8, 0, false}, {4, 1, false}, {2, 2, true}};
    for (const auto& c : cases) {
        // A new application for each button, so that a declined mark from one case cannot carry
        // over to another.
        CApplication fresh("Shop", "Sales", 0);
        g_answer = c.button;
        g_boxes.clear();
        EXPECT_EQ(fresh.ShowServerError("lost", 14143, true, false), c.answer) << c.button;
        EXPECT_EQ(fresh.IsErrorBoxDeclined(), c.declined) << c.button;
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].caption, "Shop");
        EXPECT_EQ(g_boxes[0].text.find("App Server: "), 0u);
        EXPECT_NE(g_boxes[0].text.find("= 14143 : "), std::string::npos);
        EXPECT_NE(g_boxes[0].text.find("lost\r\n"), std::string::npos);
    }
}

TEST_F(Errors, ServerErrorBoxIsNotShownWhenEndingOrWithoutAWindowKind)
{
    // A box answered with 4 would make the result 1, as the table in the previous test shows. A
    // result of 0 therefore confirms that no box was asked.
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
    // Batch goes out of scope at the end of this test, so the thread must not keep pointing to it.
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
    // Room for seven characters and the terminator, so the longer text is cut to exactly
    // "Unknown".
    char buffer[8];
    SetUnknownMessageText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Unknown");
    EXPECT_EQ(MessageTextOf(4000000000u), "Unknown message Number");
}

// Reads the block field by field, as the server does.
struct BlockReader {
    const uint8_t* data;
    uint32_t length;
    uint32_t at = 0;
    // Goes false at the first read that would pass the end and stays so. Such a read returns 0 and
    // leaves the position alone, so a test can read everything and check this once at the end.
    bool ok = true;
    uint32_t u32()
    {
        uint32_t value = 0;
        if (at + 4 > length) {
            ok = false;
            return 0;
        }
        // Copied bytewise because single bytes and strings in the block leave later words
        // unaligned.
        std::memcpy(&value, data + at, 4);
        at += 4;
        return value;
    }
    uint8_t u8()
    {
        if (at + 1 > length) {
            ok = false;
            return 0;
        }
        return data[at++];
    }
    uint16_t u16()
    {
        uint16_t value = 0;
        if (at + 2 > length) {
            ok = false;
            return 0;
        }
        std::memcpy(&value, data + at, 2);
        at += 2;
        return value;
    }
    // Kind 36 stands for an empty string and has nothing after it. Kind 25 is followed by the
    // characters and a zero byte. Any other kind is read the same way, but reported as bad.
    std::string field()
    {
        const uint8_t kind = u8();
        if (kind == 36)
            return "<empty>";
        std::string text;
        while (ok && at < length && data[at] != 0)
            text += static_cast<char>(data[at++]);
        // Steps over the closing zero. If the data ended without one, this read clears ok.
        u8();
        return kind == 25 ? text : "<bad kind>";
    }
};

TEST_F(Errors, SystemDataBlockFieldByField)
{
    app.SetMouseMoveTime(120);
    app.SetCompact(true);
    CWriteDataUniversal stream(400);
    EXPECT_EQ(app.SerializeLocale(stream, true), VR_OK);
    BlockReader block{stream.Data(), stream.GetDataLength()};
    // 29 + 84 = 113 words of 4 bytes, so the next value lies at offset 452.
    for (int i = 0; i < 29 + 84; ++i)
        block.u32(); // colours and metrics: none without the Java runtime
    EXPECT_EQ(block.u32(), 0x00100008u);
    block.u32(); // locale id
    EXPECT_NE(block.field(), "<bad kind>");
    EXPECT_EQ(block.field(), "<empty>");
    EXPECT_EQ(static_cast<int32_t>(block.u32()), -3); // this system's platform id
    for (int i = 0; i < 6; ++i)
        block.u32();
    for (int i = 0; i < 4; ++i)
        block.u8();
    block.u32();
    block.u32();
    block.u32(); // resolutions
    block.u32();
    EXPECT_EQ(block.u16(), 0u); // no monitors without the Java runtime
    EXPECT_GT(block.u32(), 20000u); // the day number: well after 1970
    // A time of day in milliseconds: 24 * 60 * 60 * 1000 = 86400000 is the first value out of
    // range.
    EXPECT_LT(block.u32(), 86400000u);
    block.u32(); // bias
    EXPECT_EQ(block.u32(), 120u);
    block.u8();                  // "UseCacheFile"
    EXPECT_EQ(block.u8(), 1);
    block.u8();                  // headless
    EXPECT_EQ(block.u8(), 1);    // compact
    EXPECT_EQ(block.u8(), 0);    // font substitutions
    EXPECT_EQ(block.u8(), 0);
    EXPECT_EQ(block.u32(), 0u);  // no locale
    EXPECT_TRUE(block.ok);
    // Together with ok, this shows that the reads above account for the whole block. A field added
    // to or dropped from SerializeLocale must be followed here at the same place.
    EXPECT_EQ(block.at, block.length);
}

} // namespace

namespace {

// The socket number 10061 and the errno value 2 both find their words. A number without any, 9999,
// is logged as the number itself.
TEST_F(Errors, TheSystemsOwnWordsNameTheError)
{
    LogCapture log;
    ShowErrorMessage(10061, 14110, nullptr); // a refused connection, as the socket layer numbers it
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].text.find("Window's error: No connection could be made"), std::string::npos)
        << g_boxes[0].text;
    LogOsError("Open", 2); // an errno value, as the last error holds it
    EXPECT_TRUE(log.contains("Open error - No such file or directory"));
    LogOsError("Odd", 9999);
    EXPECT_TRUE(log.contains("Odd error - system error 9999"));
}

TEST_F(Errors, InThinModeTheBlockEndsWithTheUserLocale)
{
    const bool thin = g_isThinClient;
    g_isThinClient = true;
    CWriteDataUniversal with(400);
    EXPECT_EQ(app.SerializeLocale(with, true), VR_OK);
    CWriteDataUniversal without(400);
    EXPECT_EQ(app.SerializeLocale(without, false), VR_OK);
    // Restored before the first assertion, so a failure below cannot leave thin mode on for later
    // tests.
    g_isThinClient = thin;
    // Both blocks agree up to item 17 but for the time; the locale is after the 4 + 6 bytes that end item 16.
    const uint32_t item17 = without.GetDataLength() - 4;
    // What follows there is a 4-byte locale id, a kind byte of 11 and a 4-byte length, 9 bytes in
    // all, then the serialised locale. The check comes first because the copies below read that
    // far.
    ASSERT_GT(with.GetDataLength(), item17 + 9);
    const uint8_t* data = with.Data() + item17;
    uint32_t lcid = 0;
    uint32_t length = 0;
    std::memcpy(&lcid, data, 4);
    std::memcpy(&length, data + 5, 4);
    EXPECT_NE(lcid, 0u);
    EXPECT_EQ(data[4], 11);
    EXPECT_EQ(with.GetDataLength(), item17 + 9 + length);
    uint32_t serialisedId = 0;
    ASSERT_GE(length, 4u);
    // The serialised locale begins with its id again, which must match the one written ahead of
    // it.
    std::memcpy(&serialisedId, data + 9, 4);
    EXPECT_EQ(serialisedId, lcid);
    // Starts at 1 so that the zero expected below can only have come from the block.
    uint32_t none = 1;
    std::memcpy(&none, without.Data() + item17, 4);
    EXPECT_EQ(none, 0u);
}

} // namespace
