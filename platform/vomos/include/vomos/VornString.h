#pragma once
// The platform's owned text: single-byte characters, always nul-terminated, held inline up to 64
// characters and on the default heap beyond. Operations that need memory answer false when it cannot be
// had, report it, and leave the string as it was.
#include <cstddef>

class VornString {
public:
    static constexpr std::size_t kInlineCapacity = 64;

    VornString() = default;
    VornString(const char* text);  // NOLINT: converts from text like the platform's string does
    VornString(const char* text, std::size_t length);
    VornString(const VornString& other);
    VornString(VornString&& other) noexcept;
    VornString& operator=(const VornString& other);
    VornString& operator=(VornString&& other) noexcept;
    ~VornString();

    const char* c_str() const { return m_pData; }
    // The characters, writable up to length(); the nul after them belongs to the string.
    char* data() { return m_pData; }
    std::size_t length() const { return m_length; }
    bool empty() const { return m_length == 0; }
    // Characters the string holds without taking more memory.
    std::size_t capacity() const { return m_capacity; }

    // A null text counts as empty.
    bool assign(const char* text);
    bool assign(const char* text, std::size_t length);
    bool append(const char* text);
    bool append(const char* text, std::size_t length);
    bool append(char c);
    // Sets the length; characters added at the end are fill.
    bool resize(std::size_t length, char fill = '\0');
    // Shortens to length characters; a longer length leaves the string as it is.
    void cut(std::size_t length);
    void clear() { cut(0); }
    bool reserve(std::size_t capacity);

    // <0, 0 or >0 as the bytes compare (unsigned); null counts as empty.
    int compare(const char* text) const;
    int compare(const VornString& other) const { return compare(other.m_pData); }
    bool operator==(const VornString& other) const { return compare(other) == 0; }
    bool operator==(const char* text) const { return compare(text) == 0; }

private:
    bool isInline() const { return m_pData == m_inline; }
    // Makes room for capacity characters, keeping the current ones.
    bool grow(std::size_t capacity);
    void release();

    char m_inline[kInlineCapacity + 1] = {};
    char* m_pData = m_inline;
    std::size_t m_length = 0;
    std::size_t m_capacity = kInlineCapacity;
};
