/*
 * Keeps one factory function per control type in a fixed table of 64 slots, which the functions
 * here fill, query, call and clear without locking.
 */
#include "controlbase/ControlMakers.h"

#include <iterator>

namespace {

// Written at start-up only, before any form is loaded.
ControlMaker g_makers[64] = {};

} // namespace

void RegisterControlMaker(uint32_t type, ControlMaker maker)
{
    // A type of 64 or above is ignored silently; registering a type twice keeps the later maker.
    if (type < std::size(g_makers))
        g_makers[type] = maker;
}

CControl* MakeControl(uint32_t type, uint32_t requested)
{
    if (type >= std::size(g_makers) || !g_makers[type])
        return nullptr;
    return g_makers[type](requested);
}

bool HasControlMaker(uint32_t type)
{
    return type < std::size(g_makers) && g_makers[type] != nullptr;
}

void ForgetControlMakers()
{
    for (ControlMaker& maker : g_makers)
        maker = nullptr;
}
