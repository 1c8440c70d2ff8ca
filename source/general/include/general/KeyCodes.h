#pragma once
// Java key codes and the virtual-key numbers the window procedures work with.
#include <cstdint>

struct JavaKeyCodePair {
    uint32_t javaCode;
    uint32_t virtualKey;
};

// The map, ended by a pair with Java code 0. Looked up from the start; the first match wins.
extern const JavaKeyCodePair JavaKeyCodeMap[];
// Pairs in the map, the end pair not counted.
constexpr int kJavaKeyCodePairs = 137;

// The virtual key of a Java key code; a code the map does not hold is used unchanged.
int32_t MapJavaKeyCode(int32_t javaCode);

// Window messages and keys of IsAutoRepeatedModifier.
constexpr uint32_t WM_KEYDOWN_MESSAGE = 256;
constexpr uint32_t WM_SYSKEYDOWN_MESSAGE = 260;
constexpr uint32_t VK_SHIFT_KEY = 16;
constexpr uint32_t VK_CONTROL_KEY = 17;
constexpr uint32_t VK_ALT_KEY = 18;
// Key flags bit 30: the key was already down (the key-down repeats).
constexpr uint32_t KEY_FLAG_WAS_DOWN = 1u << 30;

// A key-down or system key-down of shift, control or alt that only repeats a key already held.
bool IsAutoRepeatedModifier(uint32_t message, uint32_t key, uint32_t flags);
