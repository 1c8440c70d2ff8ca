#pragma once
// Frees a block of the private heap "vex" (null is allowed).

void FreeObject(void* block);
