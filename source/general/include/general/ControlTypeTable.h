#pragma once
// The one table of the control types a form definition can hold (window types 1 to 33): what the window
// class is called, which skin class its skin record is read into, the size of the fixed part of its
// definition record, and whether the client builds it. Each control component registers the makers of
// its types with the control base at start-up; the rest of a type is its row here.
#include <cstdint>
#include <span>

// The skin classes a control type's skin record is read into; Common for the types with no more than
// frame, colours and font.
enum class ControlSkinKind : uint8_t {
    Common,
    BrowseButtons,
    Button,
    CheckBox,
    ComboBox,
    Folder,
    GroupBox,
    ScrollBar,
    ListBox,
    Option,
    Sheet,
    Table,
    ProgressBar,
    VornMask,
    Dock,
};

struct ControlTypeRow {
    uint32_t type;
    const char* className;
    ControlSkinKind skin;
    // 0 while no class of the client's reads the type's record.
    uint32_t definitionSize;
    // Whether the control factory has a class for the type, built or still to come.
    bool hasClass;
    // Whether the client builds the type itself; otherwise the placeholder stands for it.
    bool clientBuilds;
    // Whether a compact application may build it too.
    bool compact;
};

// Every row, in window-type order.
std::span<const ControlTypeRow> ControlTypeRows();
// The row of the type, or none outside 1 to 33.
const ControlTypeRow* FindControlType(uint32_t type);
