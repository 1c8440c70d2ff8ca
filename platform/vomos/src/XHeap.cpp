/*
 * Passes each request to the C allocator without consulting the heap object, so both shared heaps
 * draw on the same storage.
 */
#include "vomos/XHeap.h"

#include <cstdlib>
#include <cstring>

void* XHeap::alloc(std::size_t size)
{
    return std::malloc(size == 0 ? 1 : size);
}

void* XHeap::allocZeroed(std::size_t size)
{
    return std::calloc(1, size == 0 ? 1 : size);
}

void* XHeap::realloc(void* block, std::size_t size)
{
    // Size 0 becomes 1, because realloc with 0 may free the block and answer null, which looks
    // like failure.
    return std::realloc(block, size == 0 ? 1 : size);
}

void XHeap::free(void* block)
{
    std::free(block);
}

XHeap& vosDefaultHeap()
{
    static XHeap heap("default");
    return heap;
}

XHeap& vosPrivateHeap()
{
    static XHeap heap("vex");
    return heap;
}
