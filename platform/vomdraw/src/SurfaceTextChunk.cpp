/*
 * Builds text chunks on the private heap and keeps their highlight inside the text.
 */
#include "vomdraw/SurfaceTypes.h"

#include "vomos/XHeap.h"

#include <new>

CSurfaceTextChunk* CSurfaceTextChunk::create(const char* text, uint32_t length, int32_t x, int32_t y, uint32_t flags,
                                             int32_t width)
{
    // Null text is accepted only with length 0, which makes an empty chunk.
    if (length > kMaxLength || (!text && length > 0))
        return nullptr;
    CSurfaceTextChunk* chunk = new CSurfaceTextChunk();
    // The class's operator new is noexcept, so a null from it skips the constructor and arrives
    // here.
    if (!chunk)
        return nullptr;
    chunk->m_text.assign(text ? text : "", length);
    chunk->m_x = x;
    chunk->m_y = y;
    chunk->m_flags = flags;
    chunk->m_width = width;
    return chunk;
}

void* CSurfaceTextChunk::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().alloc(size);
}

void CSurfaceTextChunk::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

void CSurfaceTextChunk::setHighlight(uint32_t start, uint32_t count)
{
    // A range beyond the text is cut to it.
    const uint32_t size = static_cast<uint32_t>(m_text.size());
    // The start is cut first, so size minus start cannot wrap. With 10 characters, start 8 and
    // count 5 become 8 and 2; start + count is avoided because it could overflow.
    m_highlightStart = start < size ? start : size;
    m_highlightCount = count < size - m_highlightStart ? count : size - m_highlightStart;
}
