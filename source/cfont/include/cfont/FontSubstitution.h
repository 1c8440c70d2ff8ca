#pragma once
// Font substitution: the ini section "VornFontSubstitutions" maps requested fonts onto other faces,
// sizes, weights and slants. Each key is a match specification, its value the new one.
#include <cstdint>

class CFont;

constexpr const char* FONT_SUBSTITUTION_SECTION = "VornFontSubstitutions";

// Kinds of a specification's parts.
constexpr uint32_t FONT_SPEC_ANY = 1;     // "*": any, or keep the asked value
constexpr uint32_t FONT_SPEC_EXACT = 2;   // a name, an absolute size, a given weight or slant
constexpr uint32_t FONT_SPEC_PREFIX = 3;  // a name mask ending in "*"; a relative size ("+2", "-1")

// The size of a specification that gives none.
constexpr float FONT_SPEC_NO_SIZE = 9999.0f;

// One half of a substitution record.
struct FontSpec {
    char name[32];
    uint32_t nameLength;
    uint32_t nameKind;
    float size;
    uint32_t sizeKind;
    uint8_t bold;
    uint32_t weightKind;
    uint8_t italic;
    uint32_t slantKind;
};

struct FontSubstitution {
    FontSpec match;
    FontSpec replacement;
    uint32_t ordinal;  // 1-based among the valid specifications; 9999 until valid
    FontSubstitution* pNext;
};

// 0 until the substitutions are loaded, then 1 (log font creations) or 2 (do not).
extern uint32_t g_logCFontCreations;

// Empties a specification: names, flags and numbers 0, the size FONT_SPEC_NO_SIZE.
void InitFontSpec(FontSpec* spec);
// Parses "name:size:weight:slant" into spec (emptied first, every part's kind "any"); null, or the error text of the first fault met.
const char* ParseFontSpec(const char* text, FontSpec* spec, bool isMatch);
// Reads the section once (under the global mutex).
void LoadFontSubstitutions();
// The first record that matches the font sets what is in force; its ordinal, or 0 when none matched.
uint32_t ApplySubstitution(CFont* font);
// The list, in ini order (for the tests and the system data).
const FontSubstitution* FontSubstitutions();
// Forgets the list so that the next substitutable font reads the section again (the shutdown and tests).
void ResetFontSubstitutions();
