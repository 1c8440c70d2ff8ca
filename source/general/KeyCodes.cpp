#include "general/KeyCodes.h"

// Codes that AWT and the window procedures share map to themselves; the rest are AWT's own numbers for
// keys that the window procedures know under another one (a shifted character goes to the key it is
// typed on).
const JavaKeyCodePair JavaKeyCodeMap[] = {
    // The same on both sides.
    {3, 3}, {8, 8}, {9, 9}, {12, 12}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}, {27, 27},
    {28, 28}, {29, 29},
    {32, 32}, {33, 33}, {34, 34}, {35, 35}, {36, 36}, {37, 37}, {38, 38}, {39, 39}, {40, 40},
    {48, 48}, {49, 49}, {50, 50}, {51, 51}, {52, 52}, {53, 53}, {54, 54}, {55, 55}, {56, 56}, {57, 57},
    {65, 65}, {66, 66}, {67, 67}, {68, 68}, {69, 69}, {70, 70}, {71, 71}, {72, 72}, {73, 73}, {74, 74},
    {75, 75}, {76, 76}, {77, 77}, {78, 78}, {79, 79}, {80, 80}, {81, 81}, {82, 82}, {83, 83}, {84, 84},
    {85, 85}, {86, 86}, {87, 87}, {88, 88}, {89, 89}, {90, 90},
    {96, 96}, {97, 97}, {98, 98}, {99, 99}, {100, 100}, {101, 101}, {102, 102}, {103, 103}, {104, 104},
    {105, 105}, {106, 106}, {107, 107}, {108, 108}, {109, 109}, {110, 110}, {111, 111}, {112, 112},
    {113, 113}, {114, 114}, {115, 115}, {116, 116}, {117, 117}, {118, 118}, {119, 119}, {120, 120},
    {121, 121}, {122, 122}, {123, 123},
    {144, 144}, {145, 145}, {192, 192}, {222, 222},
    // Enter, insert, delete and the keypad arrows.
    {10, 13}, {155, 45}, {127, 46}, {224, 38}, {225, 40}, {226, 37}, {227, 39},
    // F13 to F24.
    {61440, 124}, {61441, 125}, {61442, 126}, {61443, 127}, {61444, 128}, {61445, 129}, {61446, 130},
    {61447, 131}, {61448, 132}, {61449, 133}, {61450, 134}, {61451, 135},
    // Print screen, help, input method on/off.
    {154, 44}, {156, 47}, {263, 25},
    // ! @ # $ ^ & * ( ) go to their digit keys.
    {517, 49}, {512, 50}, {520, 51}, {515, 52}, {514, 54}, {150, 55}, {151, 56}, {519, 57}, {522, 48},
    // Punctuation.
    {59, 186}, {513, 186}, {61, 187}, {521, 187}, {44, 188}, {153, 188}, {45, 189}, {523, 189},
    {46, 190}, {160, 190}, {47, 191}, {152, 222}, {91, 219}, {161, 219}, {92, 220}, {93, 221}, {162, 221},
    {0, 0},
};

static_assert(sizeof JavaKeyCodeMap / sizeof JavaKeyCodeMap[0] == kJavaKeyCodePairs + 1);

int32_t MapJavaKeyCode(int32_t javaCode)
{
    const uint32_t code = static_cast<uint32_t>(javaCode);
    for (const JavaKeyCodePair* pair = JavaKeyCodeMap; pair->javaCode != 0; ++pair) {
        if (pair->javaCode == code)
            return static_cast<int32_t>(pair->virtualKey);
    }
    return javaCode;
}

bool IsAutoRepeatedModifier(uint32_t message, uint32_t key, uint32_t flags)
{
    if (message != WM_KEYDOWN_MESSAGE && message != WM_SYSKEYDOWN_MESSAGE)
        return false;
    if (key != VK_SHIFT_KEY && key != VK_CONTROL_KEY && key != VK_ALT_KEY)
        return false;
    return (flags & KEY_FLAG_WAS_DOWN) != 0;
}
