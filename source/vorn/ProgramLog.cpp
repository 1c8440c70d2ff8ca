/*
 * Builds the program's log on the first call and hands every caller that same object.
 */
#include "ProgramLog.h"

#include "vomos/VomLog.h"

VomLog& ProgramLog()
{
    static VomLog log("vornpg");
    return log;
}
