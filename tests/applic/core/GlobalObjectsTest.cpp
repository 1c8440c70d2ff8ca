// The program's global objects: built with the tables' room, empty, and the libraries described but not
// loaded; each named as the platform knows it; the image library loaded once a picture needs it; and the
// window timers keeping their slots in the global table.
#include "applic/GlobalObjects.h"
#include "applic/ProgramLog.h"
#include "applic/TimerSlot.h"
#include "applic/WindowTimers.h"
#include "general/FreeImageDesc.h"
#include "vomos/Array.h"
#include "vomos/DllDesc.h"
#include "vomos/ThreadMutex.h"
#include "vomos/Vector.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <iterator>

#include <sys/wait.h>

namespace {

// The global objects as the program expects them when they have just been built.
struct AsBuilt {
    const char* what;
    bool (*holds)();
};
const AsBuilt kAsBuilt[] = {
    {"the font table has room for 20", [] { return VornFontTable().capacity() == 20; }},
    {"the font table is empty", [] { return VornFontTable().count() == 0; }},
    {"the timer table has room for 3", [] { return VornTimerSlots().capacity() == 3; }},
    {"the timer table is empty", [] { return VornTimerSlots().count() == 0; }},
    {"the image library is not loaded", [] { return !VornFreeImageLibrary().isLoaded(); }},
    {"the editing library is not loaded", [] { return !VornEditLibrary().isLoaded(); }},
};

TEST(GlobalObjectsDeathTest, AreBuiltWithTheirRoomEmptyAndNothingLoaded)
{
    // In a process of its own, since the other tests fill the tables and load the libraries. It ends
    // with one bit of its exit status set for each expectation that does not hold.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int failed = -1;
    EXPECT_EXIT(
        {
            InitGlobalObjects();
            int bits = 0;
            for (std::size_t i = 0; i < std::size(kAsBuilt); ++i)
                bits |= kAsBuilt[i].holds() ? 0 : 1 << i;
            std::_Exit(bits);
        },
        [&failed](int status) {
            failed = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return failed == 0;
        },
        "");
    for (std::size_t i = 0; i < std::size(kAsBuilt); ++i)
        EXPECT_FALSE(failed > 0 && (failed & 1 << i) != 0) << "expected " << kAsBuilt[i].what;
}

TEST(GlobalObjects, CarryTheNamesThePlatformKnowsThemBy)
{
    // The program's heap is the platform's private heap, not one of its own of the same name.
    EXPECT_EQ(&VornPrivateHeap(), &vosPrivateHeap());
    EXPECT_STREQ(VornPrivateHeap().name(), "vex");
    EXPECT_STREQ(VornGlobalMutex().name(), "VornGlobal");
    EXPECT_STREQ(ScintillaIfaceMutex().name(), "ScintillaIface");
    EXPECT_STREQ(ThinTcpSslMutex().name(), "ThinTCPSSL");
    EXPECT_STREQ(ProgramLog().name(), "vornpg");
    EXPECT_STREQ(VornEditLibrary().name(), "vrnedit");
    // The runtime package's file name, which the library is found by.
    EXPECT_STREQ(VornFreeImageLibrary().name(), "libfreeimage.so.3");
}

TEST(GlobalObjects, TheImageLibraryIsLoadedWhenItsEntryPointsAreAskedFor)
{
    FreeImageDesc& library = VornFreeImageLibrary();
    library.unload(); // whatever a test before left
    ASSERT_FALSE(library.isLoaded());
    EXPECT_TRUE(IsFreeImageLoaded());
    EXPECT_TRUE(library.isLoaded());
    EXPECT_NE(library.getMethod("FreeImage_GetVersion"), nullptr);
    // Unloaded by someone else, it comes back on the next question.
    library.unload();
    EXPECT_TRUE(IsFreeImageLoaded());
    EXPECT_TRUE(library.isLoaded());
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
