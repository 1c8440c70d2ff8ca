#pragma once
// What the program hands to the OS library for later use.
#include <cstdint>

// The index of the thread-local slot in which each thread finds the program's current application.
void vosSetVornThreadStore(uint32_t slot);
// The slot given last; 0xFFFFFFFF while none was given.
uint32_t vosGetVornThreadStore();
