#pragma once
// A dialog template of a library's resources, read in the standard or the extended layout, and the
// dialog units its sizes are given in. Kept free of windows so that every template can be checked alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Window classes of the items: the atoms of a button, an edit field and a static text.
constexpr uint16_t DLG_CLASS_BUTTON = 0x80;
constexpr uint16_t DLG_CLASS_EDIT = 0x81;
constexpr uint16_t DLG_CLASS_STATIC = 0x82;
constexpr uint16_t DLG_CLASS_UNKNOWN = 0;

constexpr uint32_t DLG_STYLE_SETFONT = 0x40;

struct DialogTemplateItem {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t id = 0;
    uint16_t classAtom = DLG_CLASS_UNKNOWN; // a class given by a name other than "Button" or "Static" stays unknown
    std::string className;
    std::string title;
};

struct DialogTemplate {
    bool extended = false;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int16_t cx = 0, cy = 0;
    std::string title;
    bool hasFont = false;
    uint16_t pointSize = 0;
    uint16_t weight = 0;
    bool italic = false;
    std::string face;
    std::vector<DialogTemplateItem> items;
};

// False for bytes that end before the header or an item does; nothing is read past length.
bool ParseDialogTemplate(const uint8_t* bytes, std::size_t length, DialogTemplate& out);

// Dialog units to pixels for a character cell of cw by ch, rounding half away from 0.
int32_t DialogUnitsToPixelsX(int32_t units, int32_t cw);
int32_t DialogUnitsToPixelsY(int32_t units, int32_t ch);

// The library and resource of a template the program keeps by name ("INPUT_DIALOG" of "vomos"); 0 for a
// name the program has no template of. A number is its own resource.
uint32_t DialogTemplateResourceId(const char* library, const char* name);
