// The start data of command 208 applied to the application, and start data cut short.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "applic/CApplication.h"
#include "datastrm/CWriteDataStream.h"
#include "peer/StartData.h"

namespace {

TEST(StartData, AreAppliedAndTheApplicationIsRegisteredUnderItsId)
{
    CApplication app("Orders", "Sales", 0);
    CWriteDataUniversal data(200);
    WriteStartData(data, 9001, 'S', 5, true);
    ASSERT_TRUE(app.Initialize(data.Data(), data.GetDataLength()));
    EXPECT_TRUE(app.IsInitialized());
    EXPECT_EQ(app.FindObject(9001), &app);
    // 17 and 3 are not among the arguments above; WriteStartData supplies them itself.
    EXPECT_EQ(app.GetServerAppNumber(), 17u);
    EXPECT_EQ(app.GetOwnerAppNumber(), 3u);
    EXPECT_EQ(app.GetKindLetter(), 'S');
    EXPECT_EQ(app.GetFormShowOption(), 5u);
    EXPECT_TRUE(app.IsNotInterruptible());
    // Initialize registered the application under 9001, so the entry is removed before the object
    // goes out of scope.
    app.UnregisterObject(&app);
}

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
        // The application has to be running before WaitForWork, where the check for remaining
        // forms is made. With none left, 'G' and 'B' end, while 'F', 'S', 'N' and 'U' stay.
        app.SetRunning();
        // Idle, no form left: the posting thread's look decides whether the application ends.
        app.WaitForWork();
        EXPECT_EQ(app.IsEnding(), c.ends) << c.kind;
        app.UnregisterObject(&app);
    }
}

TEST(StartData, CutShortAreRefusedWithoutReadingPastThem)
{
    CWriteDataUniversal data(200);
    WriteStartData(data, 9001, 'G');
    // The buffer holds complete start data and only the stated length is short, from nothing at
    // all to 20 bytes.
    for (uint32_t length : {0u, 3u, 10u, 20u}) {
        CApplication app("Orders", "Sales", 0);
        EXPECT_FALSE(app.Initialize(data.Data(), length)) << length;
        // Refused data still leaves the application initialised, but it is not registered, so no
        // UnregisterObject is needed here.
        EXPECT_TRUE(app.IsInitialized()) << length;
        EXPECT_EQ(app.FindObject(9001), nullptr) << length;
    }
}

} // namespace
