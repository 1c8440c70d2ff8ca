#pragma once
#include <cstddef>

// A named heap. The program keeps its objects on the private heap "vex"; containers and buffers handed to
// the platform live on the default heap. Both sit on the C allocator, so a block from one may be freed by
// the other without harm, but each owner frees through the heap it allocated from.
class XHeap {
public:
    explicit XHeap(const char* name) : m_name(name) {}
    XHeap(const XHeap&) = delete;
    XHeap& operator=(const XHeap&) = delete;

    // Answers null when the block cannot be had.
    void* alloc(std::size_t size);
    // Zero-filled block, or null.
    void* allocZeroed(std::size_t size);
    void* realloc(void* block, std::size_t size);
    void free(void* block);

    const char* name() const { return m_name; }

private:
    const char* m_name;
};

XHeap& vosDefaultHeap();
// The program's private heap "vex".
XHeap& vosPrivateHeap();
