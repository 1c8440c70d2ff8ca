// The start data of command 208 applied to the application, and start data cut short.
#include <gtest/gtest.h>

#include <string>

#include "support/AppTestSupport.h"
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "datastrm/CWriteDataStream.h"
#include "peer/StartData.h"
#include "vomutil/DskParam.h"

namespace {

// The id, kind letter, show option and last flag go in through WriteStartData's arguments; 17 and
// 3 are values that helper writes by itself.
TEST(StartData, AreAppliedAndTheApplicationIsRegisteredUnderItsId)
{
    CApplication app("Orders", "Sales", 0);
    CWriteDataUniversal data(200);
    WriteStartData(data, 9001, 'S', 5, true);
    ASSERT_TRUE(app.Initialize(data.Data(), data.GetDataLength()));
    EXPECT_TRUE(app.IsInitialized());
    EXPECT_EQ(app.FindObject(9001), &app);
    EXPECT_EQ(app.GetServerAppNumber(), 17u);
    EXPECT_EQ(app.GetOwnerAppNumber(), 3u);
    EXPECT_EQ(app.GetKindLetter(), 'S');
    EXPECT_EQ(app.GetFormShowOption(), 5u);
    EXPECT_TRUE(app.IsNotInterruptible());
    app.UnregisterObject(&app);
}

// What the font layer was asked for: the command and the list's name, size and weight.
struct FontAsked {
    uint32_t command = 0;
    std::string name;
    double size = 0;
    bool bold = false;
    int calls = 0;
} g_fontAsked;

// Stands in for the font command and notes what it was given. A missing name is kept as an empty
// string and a size that is not a double as 0, so a wrong parameter fails an expectation instead
// of crashing the test.
uint32_t recordFontCommand(CApplication*, uint32_t command, DskParam* in, DskParam*)
{
    ++g_fontAsked.calls;
    g_fontAsked.command = command;
    const char* name = CommandText(in, 0);
    g_fontAsked.name = name ? name : "";
    const DskParam* size = CommandElement(in, 1);
    g_fontAsked.size = size && size->header.format == DSK_FMT_DOUBLE ? size->body.doubleValue : 0;
    CommandBoolean(in, 2, &g_fontAsked.bold);
    return 0;
}

TEST(StartData, TheirFontBecomesTheApplicationsFont)
{
    g_fontAsked = {};
    AppCommandRuntime runtime = DefaultAppCommandRuntime();
    runtime.fontCommand = recordFontCommand;
    // The hook has to be in place before Initialize, because the font command is issued during
    // that call.
    SetAppCommandRuntime(runtime);
    CApplication app("Orders", "Sales", 0);
    CWriteDataUniversal data(200);
    WriteStartData(data, 9001, 'G');
    ASSERT_TRUE(app.Initialize(data.Data(), data.GetDataLength()));
    // Put back before the expectations, as the command runtime is shared with the tests that
    // follow.
    SetAppCommandRuntime(DefaultAppCommandRuntime());
    // Made as a change of the default font makes it: Arial 9, bold.
    EXPECT_EQ(g_fontAsked.calls, 1);
    EXPECT_EQ(g_fontAsked.command, 200u);
    EXPECT_EQ(g_fontAsked.name, "Arial");
    EXPECT_DOUBLE_EQ(g_fontAsked.size, 9.0);
    EXPECT_TRUE(g_fontAsked.bold);
    app.UnregisterObject(&app);
}

// No form is ever set here, so the kind letter alone makes the difference: G and B end once idle,
// the other four go on.
TEST(StartData, KindsThatWorkWithoutWindowsOutliveTheirLastForm)
{
    const struct {
        char kind;
        bool ends;
    } cases[] = {{'G', true}, {'B', true}, {'F', false}, {'S', false}, {'N', false}, {'U', false}};
    for (const auto& c : cases) {
        CApplication app("Orders", "Sales", 0);
        CWriteDataUniversal data(200);
        WriteStartData(data, 9001, c.kind);
        ASSERT_TRUE(app.Initialize(data.Data(), data.GetDataLength())) << c.kind;
        app.SetRunning();
        // Idle, no form left: the posting thread's look decides whether the application ends.
        app.WaitForWork();
        EXPECT_EQ(app.IsEnding(), c.ends) << c.kind;
        app.UnregisterObject(&app);
    }
}

// The whole block lies behind each shortened length. A reader that ignored the length would find
// valid values there and succeed, so the refusal shows that the length is kept to.
TEST(StartData, CutShortAreRefusedWithoutReadingPastThem)
{
    CWriteDataUniversal data(200);
    WriteStartData(data, 9001, 'G');
    for (uint32_t length : {0u, 3u, 10u, 20u}) {
        CApplication app("Orders", "Sales", 0);
        EXPECT_FALSE(app.Initialize(data.Data(), length)) << length;
        // Refused data still leave the application marked as initialised. Success shows only in
        // the return value and in the registration under 9001, which is absent here.
        EXPECT_TRUE(app.IsInitialized()) << length;
        EXPECT_EQ(app.FindObject(9001), nullptr) << length;
    }
}

} // namespace
