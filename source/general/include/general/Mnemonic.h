#pragma once
// The mnemonic of a caption: the character after a single "&" ("&&" stands for an ampersand).
#include <cstdint>

// Whether the caption's mnemonic, upper-cased, is the given upper-case character. With several single
// ampersands the last one counts.
bool FindMnemonicChar(uint8_t upperCaseChar, const char* caption);
