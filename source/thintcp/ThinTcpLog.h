#pragma once
#include "vomos/VomLog.h"

// The program's log, where the transport reports.
inline VomLog& thinTcpLog()
{
    static VomLog log("vornpg");
    return log;
}
