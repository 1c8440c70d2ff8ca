/*
 * Checks the wording FormatMessageText gives for errno values, socket errors and unknown numbers,
 * and how it fills a buffer that is too short. The first test goes through textOf, which also
 * compares the returned length with the text; the second calls the function directly, to choose
 * the buffer's size.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "win32/Error.h"
#include "win32/Winsock.h"

namespace {

std::string textOf(DWORD error)
{
    char buffer[300];
    const DWORD length = FormatMessageText(error, buffer, sizeof buffer);
    // The length leaves out the terminator. A number without a text must still leave a terminated,
    // empty buffer, or strlen would read unset bytes.
    EXPECT_EQ(length, std::strlen(buffer));
    return buffer;
}

TEST(ErrorText, EachKindOfNumberHasItsWording)
{
    struct Case {
        DWORD error;
        const char* expected; // a part of the text; null: no text
    };
    const Case cases[] = {
        {ERROR_SUCCESS, "successfully"},
        {ENOENT, "No such file"},            // an errno value, as the last error holds it
        {EACCES, "ermission denied"},
        {DWORD(WSAECONNRESET), "forcibly closed"},
        {DWORD(WSAECONNREFUSED), "actively refused"},
        {DWORD(WSAETIMEDOUT), "did not properly respond"},
        {DWORD(WSAEWOULDBLOCK), "non-blocking"}, // 10035: not 10000 + EDEADLK
        {10000 + ENOENT, "No such file"},    // an errno without a socket number, as the socket layer carries it
        {9999, nullptr},
        {0x80040112, nullptr},
        {0xFFFFFFFF, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string text = textOf(c.error);
        if (!c.expected)
            EXPECT_EQ(text, "");
        else
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

TEST(ErrorText, ALongTextIsCutAndTerminated)
{
    char buffer[8];
    // Filled beforehand, so that a missing terminator would show.
    std::memset(buffer, 'x', sizeof buffer);
    // Eight bytes hold seven characters and the terminator; with a size of 1 only the terminator
    // fits.
    EXPECT_EQ(FormatMessageText(DWORD(WSAECONNRESET), buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "An exis");
    EXPECT_EQ(FormatMessageText(DWORD(WSAECONNRESET), buffer, 1), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(FormatMessageText(DWORD(WSAECONNRESET), nullptr, 10), 0u);
}

} // namespace
