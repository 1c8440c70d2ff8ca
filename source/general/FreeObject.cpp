/*
 * Gives a block back to the private heap, ignoring null.
 */
#include "general/FreeObject.h"

#include "vomos/XHeap.h"

void FreeObject(void* block)
{
    if (block)
        vosPrivateHeap().free(block);
}
