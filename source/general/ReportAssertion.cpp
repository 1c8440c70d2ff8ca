#include "general/ReportAssertion.h"

#include "vomos/Assert.h"

void ReportAssertion(const char* condition, const char* file, int line)
{
    vosAssertFail("Vorn.exe Assertion failed", condition, "vornpg", file, line);
}
