#pragma once
// A text cut to a length for a drawing call, terminated in a copy so the caller's text is never written.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vomos/XHeap.h"

// A terminated copy of the first length characters, on the stack when it fits; null when the heap fails.
class TextCopy {
public:
    TextCopy(const char* text, int32_t length)
    {
        const std::size_t whole = std::strlen(text);
        if (length < 0 || static_cast<std::size_t>(length) >= whole) {
            m_text = text;
            return;
        }
        const auto n = static_cast<std::size_t>(length);
        m_buffer = n < sizeof m_small ? m_small : static_cast<char*>(vosPrivateHeap().alloc(n + 1));
        if (!m_buffer)
            return;
        std::memcpy(m_buffer, text, n);
        m_buffer[n] = '\0';
        m_text = m_buffer;
    }
    ~TextCopy()
    {
        if (m_buffer && m_buffer != m_small)
            vosPrivateHeap().free(m_buffer);
    }
    TextCopy(const TextCopy&) = delete;
    TextCopy& operator=(const TextCopy&) = delete;
    const char* get() const { return m_text; }

private:
    char m_small[256];
    char* m_buffer = nullptr;
    const char* m_text = nullptr;
};
