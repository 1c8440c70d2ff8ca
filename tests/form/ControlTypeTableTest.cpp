// The one table of the control types: a row for every type the factory can be asked for, in type order,
// and the window class names read from it and from the windows after the controls.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "general/ControlTypeTable.h"
#include "window/CWindow.h"

namespace {

// Checks that the control type table is complete and that what is derived from it agrees. The rows
// must run from 1 to 33 without a gap, each with a class name of its own, and a lookup must return
// the very row in the table, not a copy. Window class names are then read through real windows,
// and the skin kinds are checked by adding up every row.
TEST(ControlTypeTable, EveryControlTypeHasOneRowInTypeOrder)
{
    uint32_t expected = 1;
    std::set<std::string> names;
    for (const ControlTypeRow& row : ControlTypeRows()) {
        EXPECT_EQ(row.type, expected);
        EXPECT_EQ(FindControlType(row.type), &row);
        EXPECT_TRUE(names.insert(row.className).second) << row.className;
        ++expected;
    }
    EXPECT_EQ(expected, 34u);
    for (uint32_t type : {0u, 34u, 35u, 1000u, 0xFFFFFFFFu})
        EXPECT_EQ(FindControlType(type), nullptr) << type;
}

// Reports whatever type it is given, so the name lookup in CWindow can be tried with numbers that
// no real window class has.
class TypedWindow : public CWindow {
public:
    explicit TypedWindow(uint32_t type) : m_type(type) {}
    uint32_t GetType() const override { return m_type; }

private:
    uint32_t m_type;
};

TEST(ControlTypeTable, WindowClassNamesAreThoseOfTheTypes)
{
    // The index is the type. Types 34 to 41 are windows that are not controls, and the last entry,
    // 42, is past the known ones and falls back to the base name, as type 0 does.
    const char* const names[] = {
        "Vorn:BaseControl",  "Vorn:BaseControl",   "Vorn:BrowseButtons", "Vorn:Button",      "Vorn:CheckBox",
        "Vorn:ComboBox",     "Vorn:Folder",        "Vorn:Frame",         "Vorn:GroupBox",    "Vorn:HScrollBar",
        "Vorn:Label",        "Vorn:ListBox",       "Vorn:Ocx",           "Vorn:OleControl",  "Vorn:OptionButton",
        "Vorn:Picture",      "Vorn:Sheet",         "Vorn:StatusLine",    "Vorn:Table",       "Vorn:Edit",
        "Vorn:VScrollBar",   "Vorn:MCIWndClass",   "Vorn:ProgressBar",   "Vorn:VornMask",    "Vorn:ActiveX",
        "Vorn:EditMask",     "Vorn:DockBar",       "Vorn:DockContainer", "Vorn:RichText",    "Vorn:Menu",
        "Vorn:VornTextEdit", "Vorn:Xaml",          "Vorn:DotNet",        "Vorn::Unsupported", "Vorn:form",
        "Vorn:MdiClient",    "Vorn:OleWindow",     "Vorn:BubbleHelp",    "Vorn:MouseWheel",  "Vorn:DeskTopDrawing",
        "VornMsgBox:Form",   "VornException:Form", "Vorn:BaseControl"};
    for (uint32_t type = 0; type < std::size(names); ++type) {
        TypedWindow window(type);
        EXPECT_STREQ(window.GetWindowClassName(), names[type]) << type;
    }
    TypedWindow far(0xFFFFFFFF);
    EXPECT_STREQ(far.GetWindowClassName(), "Vorn:BaseControl");
}

TEST(ControlTypeTable, SkinClassesFollowTheTypes)
{
    // Lists the types with a skin kind of their own; each must have a row, since the lookup's
    // result is used without a null test.
    struct Case {
        uint32_t type;
        ControlSkinKind skin;
    } cases[] = {{2, ControlSkinKind::BrowseButtons}, {3, ControlSkinKind::Button},
                 {4, ControlSkinKind::CheckBox},       {5, ControlSkinKind::ComboBox},
                 {6, ControlSkinKind::Folder},         {8, ControlSkinKind::GroupBox},
                 {9, ControlSkinKind::ScrollBar},      {20, ControlSkinKind::ScrollBar},
                 {11, ControlSkinKind::ListBox},       {14, ControlSkinKind::Option},
                 {16, ControlSkinKind::Sheet},         {18, ControlSkinKind::Table},
                 {22, ControlSkinKind::ProgressBar},   {23, ControlSkinKind::VornMask},
                 {26, ControlSkinKind::Dock},          {27, ControlSkinKind::Dock}};
    uint32_t special = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(FindControlType(c.type)->skin, c.skin) << c.type;
        ++special;
    }
    uint32_t common = 0;
    for (const ControlTypeRow& row : ControlTypeRows())
        common += row.skin == ControlSkinKind::Common ? 1 : 0;
    // Proves the list above complete: its 16 types and the 17 common rows make 33. A type given a
    // special skin but not listed would bring the sum down to 32.
    EXPECT_EQ(common + special, 33u);
}

} // namespace
