// The screen's answers that need no Java runtime: the frame of a style and the keys of the last event.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/AppTestSupport.h"
#include "general/KeyState.h"
#include "general/SystemValues.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/ScreenServices.h"

namespace {

// Fixed measures in place of the system's, so that the rectangles expected below can be worked out
// by hand. An index not listed answers 0.
uint32_t metricOf(int32_t index)
{
    switch (index) {
    case 4:
        return 18;  // caption
    case 15:
        return 19;  // menu bar
    case 7:
    case 8:
        return 3;  // dialog frame
    case 32:
    case 33:
        return 4;  // sizing frame
    case 16:
        return 1280;
    case 17:
        return 1000;
    default:
        return 0;
    }
}
uint32_t colorOf(int32_t index)
{
    return index == 17 ? 0x808080 : 0;  // grey text
}
// Handed over by address, so it lives at file scope and outlasts each test.
const SystemValueSource g_source{colorOf, metricOf};

class Screen : public ::testing::Test {
protected:
    void SetUp() override { SetSystemValueSource(&g_source); }
    void TearDown() override
    {
        // The value source and the modifier mask are shared by the whole program. Both are put
        // back so that no later test sees this one's values.
        SetSystemValueSource(nullptr);
        SetJavaModifierMask(0);
    }
};

TEST_F(Screen, StylesAddTheirFrame)
{
    struct Case {
        uint32_t style;
        bool menu;
        uint32_t exStyle;
        Rect expected;
    };
    // Each row starts from 100, 100, 200, 150. The first adds 1 on each side, and the second only
    // the caption: 100 - 18 = 82. The third adds the sizing frame of 4, the caption and the menu
    // bar, so its top is 100 - 4 - 18 - 19 = 59. The last adds the dialog frame of 3 and the
    // caption: 100 - 3 - 18 = 79.
    const Case cases[] = {
        {0x00800000, false, 0, {99, 99, 201, 151}},
        {0x00C00000, false, 0, {100, 82, 200, 150}},
        {0x00C40000, true, 0, {96, 59, 204, 154}},
        {0x00C00000, false, 1, {97, 79, 203, 153}},
    };
    for (const Case& c : cases) {
        Rect r{100, 100, 200, 150};
        AdjustRectForStyle(r, c.style, c.menu, c.exStyle);
        EXPECT_TRUE(EqualRect(r, c.expected)) << std::hex << c.style << " " << r.left << "," << r.top << ","
                                              << r.right << "," << r.bottom;
    }
}

TEST_F(Screen, KeyStateFollowsTheLastEventsModifiers)
{
    // Of the keys asked next, 16 and 1 are down in this mask and 17 is not.
    SetJavaModifierMask(0x40 | 0x400);
    EXPECT_EQ(GetKeyStateFlag(16), 1);
    EXPECT_EQ(GetKeyStateFlag(17), 0);
    EXPECT_EQ(GetKeyStateFlag(1), 1);
    // Capturing starts only here, so the logged text has to come from the question about key 91,
    // which also answers 0.
    LogCapture log;
    EXPECT_EQ(GetKeyStateFlag(91), 0);
    EXPECT_TRUE(log.contains("false"));
}

TEST_F(Screen, OneMonitorWithoutARuntimeIsTheFullScreen)
{
    EXPECT_EQ(RefreshMonitorRects(), 1u);
    Rect r{};
    // The point lies outside the 1280 by 1000 screen, yet the answer is still monitor 0 with the
    // full screen as its rectangle.
    EXPECT_EQ(GetMonitorRectAtPoint(5000, 5000, r), 0u);
    EXPECT_TRUE(EqualRect(r, Rect{0, 0, 1280, 1000}));
    EXPECT_FALSE(CopyStringToClipboard("text"));
}

} // namespace

TEST_F(Screen, DisabledTextTakesTheSettingOrGreyText)
{
    // The process number in the name keeps test programs running at the same time from sharing the
    // file.
    const std::string path = ::testing::TempDir() + "screen-" + std::to_string(getpid()) + ".ini";
    struct Case {
        const char* ini;
        bool has;
        uint32_t color;
    };
    // A setting of 0 counts as no setting, and the colour is then the grey text of colorOf. The
    // last value is read as a signed number: -2147483640 is -2147483648 + 8, whose bits are
    // 0x80000008.
    const Case cases[] = {
        {"", false, 0x808080},
        {"[Vorn]\ndisabledTextColor=0\n", false, 0x808080},
        {"[Vorn]\ndisabledTextColor=255\n", true, 255},
        {"[Vorn]\ndisabledTextColor=-2147483640\n", true, 0x80000008},  // a system colour, left to the caller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the setting is read.
        std::ofstream(path, std::ios::trunc) << c.ini;
        setenv("VORN_INI", path.c_str(), 1);
        // Forgets the value read for the previous case. Without this the new file would not be
        // looked at.
        ResetDisabledTextColor();
        EXPECT_EQ(HasDisabledTextColor(), c.has);
        EXPECT_EQ(GetDisabledTextColor(), c.color);
        // Read once: a changed file is not seen until the setting is forgotten.
        std::ofstream(path, std::ios::trunc) << "[Vorn]\ndisabledTextColor=7\n";
        EXPECT_EQ(GetDisabledTextColor(), c.color);
    }
    unsetenv("VORN_INI");
    std::remove(path.c_str());
    // Drops the value kept from the last case, which would otherwise stay in force for later
    // tests.
    ResetDisabledTextColor();
}
