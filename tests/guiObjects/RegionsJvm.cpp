// The regions of the calling thread's drawing kit on the real Java library: the icon ellipse and the
// point test that the window code asks of a region.
#include <gtest/gtest.h>

#include "guiObjects/Regions.h"
#include "support/EventThreadApp.h"

namespace {

class RegionsOnTheKit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_app = StartEventThreadApp("Orders", &s_why); }
    static void TearDownTestSuite()
    {
        if (s_app)
            StopEventThreadApp();
    }
    void SetUp() override { ASSERT_NE(s_app, nullptr) << s_why; }

    static inline CApplication* s_app = nullptr;
    static inline const char* s_why = "";
};

TEST_F(RegionsOnTheKit, TheEllipseHoldsItsMiddleButNotTheCornersOfItsBox)
{
    struct Case {
        int32_t x, y;
        bool inside;
    } cases[] = {{16, 16, true}, {2, 16, true}, {16, 29, true}, {1, 1, false}, {30, 30, false}, {0, 16, false},
                 {40, 16, false}};
    OnEventThread([&] {
        Java::Shape* region = nullptr;
        MakeEllipticRegion(region);
        ASSERT_NE(region, nullptr);
        for (const Case& c : cases)
            EXPECT_EQ(IsPointInRegion(region, c.x, c.y), c.inside) << c.x << "," << c.y;
        // A second ellipse replaces the first in the same holder.
        MakeEllipticRegion(region);
        EXPECT_TRUE(IsPointInRegion(region, 16, 16));
        ReleaseJavaObject(region);
        EXPECT_EQ(region, nullptr);
        EXPECT_FALSE(IsPointInRegion(region, 16, 16)) << "no region holds no point";
    });
}

} // namespace
