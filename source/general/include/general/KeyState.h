#pragma once
// The modifier keys of the last input event, kept process-wide as the event dispatch stores them.
#include <cstdint>

// Java modifier mask bits.
constexpr uint32_t JAVA_SHIFT_DOWN_MASK = 64;
constexpr uint32_t JAVA_CTRL_DOWN_MASK = 128;
constexpr uint32_t JAVA_ALT_DOWN_MASK = 512;

// Answers of GetShiftState, added.
constexpr int32_t SHIFT_STATE_SHIFT = 1;
constexpr int32_t SHIFT_STATE_CONTROL = 2;
constexpr int32_t SHIFT_STATE_ALT = 4;

// Called by the event dispatch with the Java modifier mask of each mouse and key event.
void SetJavaModifierMask(uint32_t mask);
uint32_t GetJavaModifierMask();

// 1 shift, 2 control, 4 alt, added, from the last stored mask.
int32_t GetShiftState();
