/*
 * Checks that the wrapper of the image library finds its entry points only in a file that has
 * them, gives the same answer when asked twice, and loads the library again after an unload.
 */
#include "general/FreeImageDesc.h"

#include <gtest/gtest.h>

TEST(FreeImageDesc, EntryPointsAreThereOnlyInTheImageLibrary)
{
    struct Case {
        const char* name;
        const char* file;
        bool loaded;
    };
    const Case cases[] = {
        {"the image library", FreeImageDesc::kFileName, true},
        {"a library without its entry points", "libm.so.6", false},
        {"no such library", "libvorn-no-such-image-library.so", false},
    };
    for (const Case& c : cases) {
        FreeImageDesc library(c.file, false);
        EXPECT_EQ(library.isProcLoaded(), c.loaded) << c.name;
        // Asked again, the answer stands.
        EXPECT_EQ(library.isProcLoaded(), c.loaded) << c.name;
    }
}

TEST(FreeImageDesc, AnUnloadedLibraryIsLoadedAgainWhenAsked)
{
    // Built with false, the library stays unloaded until isProcLoaded asks for its entry points;
    // that call does the loading.
    FreeImageDesc library(false);
    EXPECT_FALSE(library.isLoaded());
    ASSERT_TRUE(library.isProcLoaded());
    EXPECT_TRUE(library.isLoaded());
    library.unload();
    EXPECT_TRUE(library.isProcLoaded());
    EXPECT_TRUE(library.isLoaded());
}
