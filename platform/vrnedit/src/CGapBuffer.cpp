/*
 * Holds text in one array with a movable gap, so that repeated edits at one place copy little.
 * Bytes before m_gapStart lie at their own position, later ones at position plus the gap's size.
 * Insertions and deletions first bring the gap to their place through MoveGap; those out of range
 * are ignored, while reads are clamped.
 */
#include "CGapBuffer.h"

#include <algorithm>
#include <cstring>

void CGapBuffer::MoveGap(int64_t position, int64_t room)
{
    int64_t gap = m_gapEnd - m_gapStart;
    if (gap < room) {
        int64_t length = Length();
        // The spare quarter keeps growth rare: 1000 bytes with room for 10 get a gap of 10 + 250 =
        // 260.
        int64_t grown = std::max<int64_t>(room + length / 4, 256);
        std::vector<char> data(static_cast<size_t>(length + grown));
        Copy(0, position, data.data());
        Copy(position, length - position, data.data() + position + grown);
        m_data.swap(data);
        m_gapStart = position;
        m_gapEnd = position + grown;
        return;
    }
    char* base = m_data.data();
    // The bytes between the old and new place cross to the gap's other side. The two areas can
    // overlap, hence memmove.
    if (position < m_gapStart)
        std::memmove(base + position + gap, base + position, static_cast<size_t>(m_gapStart - position));
    else if (position > m_gapStart)
        std::memmove(base + m_gapStart, base + m_gapEnd, static_cast<size_t>(position - m_gapStart));
    m_gapStart = position;
    m_gapEnd = position + gap;
}

void CGapBuffer::Insert(int64_t position, const char* bytes, int64_t length)
{
    if (length <= 0 || position < 0 || position > Length())
        return;
    MoveGap(position, length);
    std::memcpy(m_data.data() + m_gapStart, bytes, static_cast<size_t>(length));
    m_gapStart += length;
}

void CGapBuffer::InsertFill(int64_t position, char value, int64_t length)
{
    if (length <= 0 || position < 0 || position > Length())
        return;
    MoveGap(position, length);
    std::memset(m_data.data() + m_gapStart, value, static_cast<size_t>(length));
    m_gapStart += length;
}

void CGapBuffer::Delete(int64_t position, int64_t length)
{
    if (position < 0 || length <= 0 || position + length > Length())
        return;
    // Room 0 never makes the array grow; the deleted bytes are just taken into the gap.
    MoveGap(position, 0);
    m_gapEnd += length;
}

void CGapBuffer::Set(int64_t position, char value)
{
    if (position < 0 || position >= Length())
        return;
    m_data[static_cast<size_t>(position < m_gapStart ? position : position + (m_gapEnd - m_gapStart))] = value;
}

void CGapBuffer::Copy(int64_t position, int64_t length, char* out) const
{
    position = std::clamp<int64_t>(position, 0, Length());
    length = std::clamp<int64_t>(length, 0, Length() - position);
    const char* base = m_data.data();
    // How much of the range lies before the gap: with the gap at 5, 4 bytes from 3 split into 2
    // and 2.
    int64_t before = std::clamp<int64_t>(m_gapStart - position, 0, length);
    if (before > 0)
        std::memcpy(out, base + position, static_cast<size_t>(before));
    if (length > before)
        std::memcpy(out + before, base + m_gapEnd + (position + before - m_gapStart),
                    static_cast<size_t>(length - before));
}

std::string CGapBuffer::Range(int64_t position, int64_t length) const
{
    position = std::clamp<int64_t>(position, 0, Length());
    length = std::clamp<int64_t>(length, 0, Length() - position);
    std::string text(static_cast<size_t>(length), '\0');
    Copy(position, length, text.data());
    return text;
}
