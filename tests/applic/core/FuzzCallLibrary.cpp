// The one library the client-commands fuzz target lets the server's library call load: its entry takes
// the values as a server's library would and answers how many there were.
#include <cstdint>

#include "vomutil/DskParam.h"

extern "C" uint32_t vornFuzzEntry(DskParam* in, DskParam*)
{
    if (!in)
        return 0;
    return in->header.format == DSKPARAMLIST ? in->body.list.count : 1;
}
