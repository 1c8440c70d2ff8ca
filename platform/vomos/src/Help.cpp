#include "vomos/Help.h"

uint32_t vosHelp(const char*, uint32_t, uintptr_t)
{
    // Help files of the platform are Windows help files; nothing on this system shows them.
    return VOS_HELP_NO_VIEWER;
}
