#pragma once
// The user's edits of one part of an edit mask, worked out on the part's text and selection: where the
// caret may stand, the editing keys, deleting without moving literals, and a typed character.
#include <cstdint>
#include <string>

#include "editmask/MaskElements.h"

// Keys the edit mask handles itself.
namespace MaskKey {
constexpr uint32_t Backspace = 8;
constexpr uint32_t End = 35;
constexpr uint32_t Home = 36;
constexpr uint32_t Left = 37;
constexpr uint32_t Right = 39;
constexpr uint32_t Delete = 46;
} // namespace MaskKey

// The outcome of an edit: the caret, and the new text when it changed.
struct MaskEdit {
    std::string text;
    int32_t caret = 0;
    bool changed = false;
};

// The place the caret goes when position p is asked for.
int32_t PlaceMaskCaret(const MaskPartDef& part, const std::string& text, int32_t p);
// Where the caret goes when the part takes the focus: the first input position, or in a part that fills
// from the right after the last one.
int32_t FocusMaskCaret(const MaskPartDef& part, const std::string& text);

// Home, End, Left, Right, Backspace and Delete with the selection [start, end): MaskResult::Moved when
// the key moved the caret, 0 when the key is not the mask's (left to the text box) or deleted what it
// should, else the fault of the text it would make.
uint32_t MaskEditKey(const MaskPartDef& part, const MaskLocale& locale, const std::string& text, int32_t start,
                     int32_t end, uint32_t key, MaskEdit& edit);

// The range's input positions emptied and the rest of its run closed up, then checked.
uint32_t MaskDeleteRange(const MaskPartDef& part, const MaskLocale& locale, const std::string& text, int32_t start,
                         int32_t end, bool backspace, MaskEdit& edit);

// A typed character over the selection; 0 or the fault.
uint32_t MaskTypeChar(const MaskPartDef& part, const MaskLocale& locale, const std::string& text, int32_t start,
                      int32_t end, char c, bool insertMode, MaskEdit& edit);

// Pasted characters over the selection; 0 or the fault.
uint32_t MaskPaste(const MaskPartDef& part, const MaskLocale& locale, const std::string& text, int32_t start,
                   int32_t end, const std::string& pasted, MaskEdit& edit);

// Whether every element from position p to the part's end is a literal.
bool OnlyLiteralsFrom(const MaskPartDef& part, int32_t p);
