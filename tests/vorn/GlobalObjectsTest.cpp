// The program's global objects as the runtime builds them: the tables made with their room, the image
// library's descriptor made unloaded, and the window timers keeping their slots in the global table.
#include "general/FreeImageDesc.h"
#include "applic/GlobalObjects.h"
#include "applic/TimerSlot.h"
#include "applic/WindowTimers.h"
#include "vomos/Array.h"
#include "vomos/Vector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GlobalObjects, TablesAreMadeWithTheirRoom)
{
    InitGlobalObjects();
    EXPECT_EQ(VornFontTable().capacity(), 20u);
    EXPECT_EQ(VornFontTable().count(), 0u);
    EXPECT_GE(VornTimerSlots().capacity(), 3u);
    // Every accessor answers the same object each time.
    EXPECT_EQ(&VornFontTable(), &VornFontTable());
    EXPECT_EQ(&VornTimerSlots(), &VornTimerSlots());
}

TEST(GlobalObjects, ImageLibraryIsLoadedOnlyWhenAsked)
{
    FreeImageDesc& library = VornFreeImageLibrary();
    EXPECT_FALSE(library.isLoaded());
    EXPECT_STREQ(library.name(), "libfreeimage.so.3");
    // The runtime package's file name is the one the descriptor asks for.
    ASSERT_TRUE(library.load());
    EXPECT_NE(library.getMethod("FreeImage_GetVersion"), nullptr);
    library.unload();
    EXPECT_FALSE(library.isLoaded());
}

TEST(GlobalObjects, ImageLibraryIsLoadedWhenItsEntryPointsAreAskedFor)
{
    FreeImageDesc& library = VornFreeImageLibrary();
    EXPECT_TRUE(IsFreeImageLoaded());
    EXPECT_TRUE(library.isLoaded());
    // Unloaded by someone else, it comes back on the next question.
    library.unload();
    EXPECT_TRUE(IsFreeImageLoaded());
    library.unload();
}

TEST(GlobalObjects, WindowTimersKeepTheirSlotsInTheGlobalTable)
{
    auto* application = reinterpret_cast<CApplication*>(uintptr_t{0x1000});
    const uint32_t before = VornTimerSlots().count();
    {
        VornGlobalLock lock;
        VornTimerSlots().insertAt(tagTimerSlot{application, 0, TIMER_BUBBLE_HELP, 0, 0, 0}, before + 1);
    }
    EXPECT_EQ(CountWindowTimers(application), 1u);
    KillApplicationTimers(application);
    EXPECT_EQ(VornTimerSlots().count(), before);
    EXPECT_EQ(CountWindowTimers(application), 0u);
}

} // namespace
