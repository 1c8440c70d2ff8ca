#pragma once
// Bytes with a movable gap at the place of the last edit, so that typing in one place costs no copying of
// the rest of the document.
#include <cstdint>
#include <string>
#include <vector>

class CGapBuffer {
public:
    int64_t Length() const { return static_cast<int64_t>(m_data.size()) - (m_gapEnd - m_gapStart); }
    // 0 outside the buffer.
    char At(int64_t position) const
    {
        if (position < 0 || position >= Length())
            return 0;
        return m_data[static_cast<size_t>(position < m_gapStart ? position : position + (m_gapEnd - m_gapStart))];
    }
    void Insert(int64_t position, const char* bytes, int64_t length);
    void InsertFill(int64_t position, char value, int64_t length);
    void Delete(int64_t position, int64_t length);
    void Set(int64_t position, char value);
    // length bytes from position into out (clipped to the buffer).
    void Copy(int64_t position, int64_t length, char* out) const;
    std::string Range(int64_t position, int64_t length) const;

private:
    void MoveGap(int64_t position, int64_t room);

    std::vector<char> m_data;
    int64_t m_gapStart = 0;
    int64_t m_gapEnd = 0;
};
