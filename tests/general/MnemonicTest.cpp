/*
 * Runs FindMnemonicChar over a table of captions, then once with a null caption, to pin down which
 * ampersand marks the key.
 */
#include "general/Mnemonic.h"

#include <gtest/gtest.h>

TEST(Mnemonic, TheLastSingleAmpersandCounts)
{
    struct Case {
        uint8_t key;
        const char* caption;
        bool found;
    };
    // Keys are given upper-cased. In "Cu&&&t" the first two ampersands are a literal pair and the
    // third marks the t; a trailing ampersand marks nothing, and in "E&xit&" it also cancels the
    // earlier one.
    const Case cases[] = {
        {'A', "&Save &As", true},
        {'S', "&Save &As", false},
        {'C', "&&Cut &Save", false},
        {'S', "&&Cut &Save", true},
        {'C', "Cu&&t", false},
        {'T', "Cu&&&t", true},
        {'X', "E&xit", true},
        {'X', "Exit", false},
        {'X', "Exit&", false},
        {'X', "E&xit&", false},
        {'1', "Item &1", true},
        {0xC4, "&\xe4nderung", true},  // Windows-1252 a umlaut, upper-cased
        {0x8A, "&\x9a", true},
        {'A', "", false},
        {0, "&", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindMnemonicChar(c.key, c.caption), c.found) << c.caption << " " << int(c.key);
    EXPECT_FALSE(FindMnemonicChar('A', nullptr));
}
