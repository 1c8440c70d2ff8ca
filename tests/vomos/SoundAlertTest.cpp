/*
 * Checks that alerts raise the process-wide count with or without a handler, and that the handler
 * runs once for each alert made while it is set.
 */
#include "vomos/SoundAlert.h"

#include <gtest/gtest.h>

namespace {

int g_heard = 0;

void hear()
{
    ++g_heard;
}

} // namespace

TEST(SoundAlert, EveryAlertIsCountedAndHeardThroughTheHandler)
{
    const uint32_t before = vosSoundAlertCount();
    vosSoundAlert();
    EXPECT_EQ(vosSoundAlertCount(), before + 1) << "counted without a handler too";
    vosSetSoundAlertHandler(hear);
    vosSoundAlert();
    vosSoundAlert();
    vosSetSoundAlertHandler(nullptr);
    EXPECT_EQ(vosSoundAlertCount(), before + 3);
    EXPECT_EQ(g_heard, 2);
}
