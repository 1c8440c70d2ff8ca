#pragma once
// The text of one trace line as its caller builds it: room for 499 characters and the nul. What does not
// fit is cut, so no caller can overrun it.
#include <cstddef>

class CTraceText {
public:
    static constexpr std::size_t kSize = 500;

    const char* c_str() const { return m_text; }
    std::size_t length() const { return m_length; }
    void Clear();
    // A null text appends nothing.
    void Append(const char* text);
    // A text that came from outside (the server, a window's name): control characters become '?', so
    // that it cannot break the trace's lines.
    void AppendOutside(const char* text);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // count blanks.
    void AppendBlanks(std::size_t count);

private:
    char m_text[kSize] = {};
    std::size_t m_length = 0;
};
