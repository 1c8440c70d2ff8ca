/*
 * Builds a line of text in a fixed buffer by appending, cutting off whatever does not fit. Each
 * method leaves the length below kSize and a nul at that position, and the next append relies on
 * this.
 */
#include "applic/TraceText.h"

#include <cstdarg>
#include <cstdio>

void CTraceText::Clear()
{
    m_length = 0;
    m_text[0] = '\0';
}

void CTraceText::Append(const char* text)
{
    if (text == nullptr)
        return;
    while (*text != '\0' && m_length + 1 < kSize)
        m_text[m_length++] = *text++;
    m_text[m_length] = '\0';
}

void CTraceText::AppendOutside(const char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0' && m_length + 1 < kSize; ++text) {
        const unsigned char c = static_cast<unsigned char>(*text);
        // Control characters would break up the line, so "a\nb" becomes "a?b". Bytes from 0x80 up
        // pass unchanged, which keeps UTF-8 names whole.
        m_text[m_length++] = c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    m_text[m_length] = '\0';
}

void CTraceText::AppendFormat(const char* format, ...)
{
    // The room includes the nul: with 10 left, a text of 25 characters adds 9. The arguments must
    // not point into this buffer, since vsnprintf does not allow overlap.
    const std::size_t room = kSize - m_length;
    if (room <= 1)
        return;
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(m_text + m_length, room, format, args);
    va_end(args);
    if (written < 0) {
        // A failed call may have left part of its output behind; this restores the old end.
        m_text[m_length] = '\0';
        return;
    }
    // vsnprintf cuts at the room it was given and still terminates.
    m_length += static_cast<std::size_t>(written) < room ? static_cast<std::size_t>(written) : room - 1;
}

void CTraceText::AppendBlanks(std::size_t count)
{
    while (count-- > 0 && m_length + 1 < kSize)
        m_text[m_length++] = ' ';
    m_text[m_length] = '\0';
}
