#include "general/ReportAssertion.h"

#include "vomos/Assert.h"

#include <cstring>
#include <initializer_list>

namespace {

// The file's path in the source tree, whichever way the compiler was given it.
const char* pathInTree(const char* file)
{
    for (const char* root : {VORN_SOURCE_ROOT, VORN_SOURCE_FROM_BUILD}) {
        const std::size_t length = std::strlen(root);
        if (length > 1 && std::strncmp(file, root, length) == 0)
            return file + length;
    }
    return file;
}

} // namespace

void ReportAssertion(const char* condition, const char* file, int line)
{
    vosAssertFail("Vorn.exe Assertion failed", condition, "vornpg", file ? pathInTree(file) : file, line);
}
