/*
 * Checks the system information calls, the loading of shared libraries by name, and the lookup of
 * service ports. The loader tests work on a small test library whose entry point answers which
 * parameters it received and whose version call fills a record. They follow a library from name to
 * file, through calls, to the answers given once it is unloaded or was never found.
 */
#include "vomos/DllDesc.h"
#include "vomos/SystemInfo.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(SystemInfo, TickCountAndSleep)
{
    const uint32_t start = vosGetTickCount();
    vosSleep(30);
    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 gives 32.
    const uint32_t elapsed = vosGetTickCount() - start;
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(SystemInfo, LastErrorBelongsToTheThread)
{
    vosSetLastError(5003);
    uint32_t other = 1;
    // other starts at 1, so the expected 0 must really have been read. The 7 set here must not
    // replace the 5003 of the calling thread.
    std::thread([&] { other = vosGetLastError(); vosSetLastError(7); }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(vosGetLastError(), 5003u);
    vosSetLastError(0);
}

TEST(SystemInfo, IdentityAndVersion)
{
    EXPECT_NE(vosGetCurrentThreadId(), 0u);
    uint32_t otherId = 0;
    std::thread([&] { otherId = vosGetCurrentThreadId(); }).join();
    EXPECT_NE(otherId, vosGetCurrentThreadId());
    EXPECT_FALSE(vosGetUserName().empty());
    EXPECT_FALSE(vosGetComputerName().empty());
    VosVersionInfo version;
    ASSERT_TRUE(vosGetVersion(version));
    EXPECT_EQ(version.platformId, VOS_PLATFORM_LINUX);
    EXPECT_GE(version.major, 3u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(version.text.rfind("Linux ", 0), 0u);
    VosTime local;
    vosGetLocalTime(local);
    EXPECT_GE(local.year, 2020);
    EXPECT_GE(local.month, 1);
    EXPECT_LE(local.month, 12);
    EXPECT_LE(local.dayOfWeek, 6);
}

TEST(DllDesc, FileNamesForLibraryNames)
{
    // A bare name gets lib and .so, with .dll dropped in either case; a name that already has .so
    // stays. An absolute path is kept, but a relative path, a ".." part or a backslash gives an
    // empty name.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"vrnpmap", "libvrnpmap.so"}, {"Vrnpmap.dll", "libVrnpmap.so"}, {"vomsec.DLL", "libvomsec.so"},
                 {"libx.so", "libx.so"}, {"libx.so.1", "libx.so.1"}, {"/opt/v/libh.so", "/opt/v/libh.so"},
                 {"../evil", ""}, {"sub/lib", ""}, {"/opt/../etc/x.so", ""}, {"a\\b", ""}, {"", ""}, {".dll", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(vosLibraryFileName(c.name), c.file) << c.name;
}

TEST(DllDesc, LoadsFromTheProgramsDirectoryAndCalls)
{
    DllDesc library("vomostestlib");
    ASSERT_TRUE(library.isLoaded());
    EXPECT_NE(std::string(library.path()).find("/libvomostestlib.so"), std::string::npos);
    int in = 0;
    int out = 0;
    // TestEntry answers 1 for a non-null in plus 2 for a non-null out, so both give 3 and out
    // alone gives 2. It never reads through the pointers, so plain ints can serve.
    EXPECT_EQ(library.callFunction("TestEntry", reinterpret_cast<DskParam*>(&in), reinterpret_cast<DskParam*>(&out)), 3u);
    EXPECT_EQ(library.callFunction("TestEntry", nullptr, reinterpret_cast<DskParam*>(&out)), 2u);
    EXPECT_EQ(library.callFunction("Missing", nullptr, nullptr), VOS_DLL_NO_ENTRY);
    EXPECT_EQ(library.getMethod("Missing"), nullptr);
    VosDllVersion version;
    // The library refuses a record whose size is below 20, so an answer of 0 also shows that the
    // size was filled in before the call.
    EXPECT_EQ(library.getDllGetVersion(version), 0u);
    EXPECT_EQ(version.major, 6u);
    EXPECT_EQ(version.minor, 3u);
    EXPECT_EQ(version.build, 12u);
    EXPECT_EQ(version.platform, 2u);
    library.unload();
    EXPECT_EQ(library.callFunction("TestEntry", nullptr, nullptr), VOS_DLL_NOT_LOADED);

    // The name rule keeps case and gives libVomosTestLib.so, so the loader has to bridge the
    // difference to the lower-case file.
    DllDesc byWindowsName("VomosTestLib.dll");
    EXPECT_TRUE(byWindowsName.isLoaded());
    DllDesc later("vomostestlib", false);
    EXPECT_FALSE(later.isLoaded());
    EXPECT_TRUE(later.load());
    DllDesc missing("nosuchlibraryanywhere");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(missing.getDllGetVersion(version), VOS_DLL_NOT_LOADED);
    DllDesc refused("../vomostestlib");
    EXPECT_FALSE(refused.isLoaded());
    DllDesc self("");
    EXPECT_TRUE(self.isLoaded());
}

TEST(DllDesc, Preload)
{
    DllDesc::registerPreload("vomostestlib");
    // A name registered twice counts once and a library that cannot be found does not count, hence
    // 1. Preloading again gives the same answer.
    DllDesc::registerPreload("vomostestlib");
    DllDesc::registerPreload("nosuchlibraryanywhere");
    EXPECT_EQ(DllDesc::preloadLibraries(), 1u);
    EXPECT_EQ(DllDesc::preloadLibraries(), 1u);
}

} // namespace

#include "vomos/ServicePort.h"

namespace {

TEST(ServicePort, NumbersAndNames)
{
    // Blanks around a number are ignored and the range is 1 to 65535. Everything else must give 0:
    // cut to 16 bits, "-1" would turn into port 65535.
    const struct {
        const char* service;
        uint16_t port;
    } cases[] = {{"4000", 4000}, {" 80 ", 80}, {"65535", 65535}, {"65536", 0}, {"0", 0}, {"", 0}, {"-1", 0},
                 {"99999999999999999999", 0}, {"no-such-service-name", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(vosServbyname(c.service, "tcp"), c.port) << c.service;
    EXPECT_EQ(vosServbyname(nullptr, "tcp"), 0);
}

} // namespace
