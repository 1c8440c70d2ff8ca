/*
 * Keeps text in a small buffer inside the object and moves it to a block of the default heap once
 * it outgrows that. assign, append and resize get their room from grow, which may move the text,
 * so pointers into it do not outlast them. m_capacity leaves out the closing zero, which is kept
 * at m_pData[m_length]. When memory runs out, the failure is reported, false is returned and the
 * old text stays.
 */
#include "vomos/VornString.h"

#include "vomos/Assert.h"
#include "vomos/XHeap.h"

#include <cstring>

namespace {

std::size_t textLength(const char* text)
{
    return text == nullptr ? 0 : std::strlen(text);
}

void reportNoMemory(int line)
{
    vosAssertFail("Assertion failed", "pData != NULL", "vornpg", "vomos/VornString.cpp", line);
}

} // namespace

VornString::VornString(const char* text)
{
    assign(text);
}

VornString::VornString(const char* text, std::size_t length)
{
    assign(text, length);
}

VornString::VornString(const VornString& other)
{
    assign(other.m_pData, other.m_length);
}

VornString::VornString(VornString&& other) noexcept
{
    *this = static_cast<VornString&&>(other);
}

VornString& VornString::operator=(const VornString& other)
{
    if (this != &other)
        assign(other.m_pData, other.m_length);
    return *this;
}

VornString& VornString::operator=(VornString&& other) noexcept
{
    if (this == &other)
        return *this;
    // Inline text lies inside the other object and cannot be handed over, so it is copied. It fits
    // into whatever buffer this string has, so nothing is allocated.
    if (other.isInline()) {
        assign(other.m_pData, other.m_length);
        other.cut(0);
        return *this;
    }
    release();
    m_pData = other.m_pData;
    m_length = other.m_length;
    m_capacity = other.m_capacity;
    // The other string goes back to its own buffer, or its destructor would free the block that
    // now belongs here.
    other.m_pData = other.m_inline;
    other.m_inline[0] = '\0';
    other.m_length = 0;
    other.m_capacity = kInlineCapacity;
    return *this;
}

VornString::~VornString()
{
    release();
}

void VornString::release()
{
    if (!isInline())
        vosDefaultHeap().free(m_pData);
    m_pData = m_inline;
    m_inline[0] = '\0';
    m_length = 0;
    m_capacity = kInlineCapacity;
}

bool VornString::grow(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return true;
    // Doubling keeps repeated appends cheap: from a capacity of 32, a wish for 33 gives 64 and a
    // wish for 100 gives 100.
    std::size_t wanted = m_capacity * 2;
    if (wanted < capacity)
        wanted = capacity;
    // True only for the largest size_t, where adding the closing zero would wrap to 0.
    if (wanted + 1 < wanted) {
        reportNoMemory(__LINE__);
        return false;
    }
    char* fresh = static_cast<char*>(vosDefaultHeap().alloc(wanted + 1));
    if (fresh == nullptr) {
        reportNoMemory(__LINE__);
        return false;
    }
    // The extra byte is the closing zero; the old block is freed only after this copy.
    std::memcpy(fresh, m_pData, m_length + 1);
    if (!isInline())
        vosDefaultHeap().free(m_pData);
    m_pData = fresh;
    m_capacity = wanted;
    return true;
}

bool VornString::reserve(std::size_t capacity)
{
    return grow(capacity);
}

bool VornString::assign(const char* text)
{
    return assign(text, textLength(text));
}

bool VornString::assign(const char* text, std::size_t length)
{
    if (text == nullptr)
        length = 0;
    // The text may be part of this string: it moves to the front, and growing keeps it.
    if (text != nullptr && text >= m_pData && text <= m_pData + m_length) {
        const std::size_t offset = static_cast<std::size_t>(text - m_pData);
        // The length is limited to what follows the offset: in "abcdef", a text at offset 2 with
        // length 10 leaves "cdef".
        if (length > m_length - offset)
            length = m_length - offset;
        std::memmove(m_pData, m_pData + offset, length);
        cut(length);
        return true;
    }
    if (!grow(length))
        return false;
    if (length != 0)
        std::memcpy(m_pData, text, length);
    m_length = length;
    m_pData[m_length] = '\0';
    return true;
}

bool VornString::append(const char* text)
{
    return append(text, textLength(text));
}

bool VornString::append(const char* text, std::size_t length)
{
    if (text == nullptr || length == 0)
        return true;
    // Keeps the sum of both lengths and the closing zero from wrapping round to a small number.
    if (length > static_cast<std::size_t>(-1) - 1 - m_length) {
        reportNoMemory(__LINE__);
        return false;
    }
    // A text inside this string is found again by its offset after growing.
    const bool inside = text >= m_pData && text <= m_pData + m_length;
    const std::size_t offset = inside ? static_cast<std::size_t>(text - m_pData) : 0;
    if (inside && length > m_length - offset)
        length = m_length - offset;
    if (!grow(m_length + length))
        return false;
    // m_pData may have changed in grow, so an inside text is addressed anew: "ab" appended to
    // itself gives "abab".
    std::memmove(m_pData + m_length, inside ? m_pData + offset : text, length);
    m_length += length;
    m_pData[m_length] = '\0';
    return true;
}

bool VornString::append(char c)
{
    return append(&c, 1);
}

bool VornString::resize(std::size_t length, char fill)
{
    if (length <= m_length) {
        cut(length);
        return true;
    }
    if (!grow(length))
        return false;
    // Only the new part is filled: "ab" resized to 4 with '-' becomes "ab--".
    std::memset(m_pData + m_length, fill, length - m_length);
    m_length = length;
    m_pData[m_length] = '\0';
    return true;
}

// Only shortens and keeps the capacity, so it needs no memory and cannot fail.
void VornString::cut(std::size_t length)
{
    if (length >= m_length)
        return;
    m_length = length;
    m_pData[m_length] = '\0';
}

int VornString::compare(const char* text) const
{
    // strcmp stops at the first zero byte, so anything stored behind an embedded zero is not
    // compared. Null counts as empty text.
    return std::strcmp(m_pData, text == nullptr ? "" : text);
}
