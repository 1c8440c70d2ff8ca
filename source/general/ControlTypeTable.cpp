/*
 * Keeps one constant row per control window type, holding its class name, skin kind, a size and
 * three flags, and answers questions about a type from that row. The rows stand in the order of
 * the type numbers, so a lookup is a subtraction and an index with no search. One function hands
 * out the whole table for walking, the other a single row by type. Both give views of the same
 * static storage, which is fixed at compile time, so calls need no set-up or order.
 */
#include "general/ControlTypeTable.h"

#include <iterator>

#include "general/protocol/WindowTypes.h"

namespace {

using K = ControlSkinKind;

// OLE, ActiveX and the hosts of 31 and 32 are always the placeholder; menus are the menu code's, not the
// control factory's; multimedia, rich text and the code editor need what a compact device does not offer.
constexpr ControlTypeRow kRows[] = {
    // type                          class name             skin                size class  builds compact
    {WindowType::BaseControl,         "Vorn:BaseControl",    K::Common,         93,  true,  true,  true},
    {WindowType::Browse,              "Vorn:BrowseButtons",  K::BrowseButtons,  90,  true,  true,  true},
    {WindowType::Button,              "Vorn:Button",         K::Button,         96,  true,  true,  true},
    {WindowType::CheckBox,            "Vorn:CheckBox",       K::CheckBox,       94,  true,  true,  true},
    {WindowType::ComboBox,            "Vorn:ComboBox",       K::ComboBox,       100, true,  true,  true},
    {WindowType::Folder,              "Vorn:Folder",         K::Folder,         106, true,  true,  true},
    {WindowType::Frame,               "Vorn:Frame",          K::Common,         116, true,  true,  true},
    {WindowType::GroupBox,            "Vorn:GroupBox",       K::GroupBox,       92,  true,  true,  true},
    {WindowType::HorzScrollBar,       "Vorn:HScrollBar",     K::ScrollBar,      110, true,  true,  true},
    {WindowType::Label,               "Vorn:Label",          K::Common,         94,  true,  true,  true},
    {WindowType::ListBox,             "Vorn:ListBox",        K::ListBox,        101, true,  true,  true},
    {WindowType::OleContainer,        "Vorn:Ocx",            K::Common,         91,  false, false, false},
    {WindowType::OleControl,          "Vorn:OleControl",     K::Common,         95,  false, false, false},
    {WindowType::OptionButton,        "Vorn:OptionButton",   K::Option,         94,  true,  true,  true},
    {WindowType::Picture,             "Vorn:Picture",        K::Common,         103, true,  true,  true},
    {WindowType::Sheet,               "Vorn:Sheet",          K::Sheet,          92,  true,  true,  true},
    {WindowType::StatusLine,          "Vorn:StatusLine",     K::Common,         112, true,  true,  true},
    {WindowType::Table,               "Vorn:Table",          K::Table,          141, true,  true,  true},
    {WindowType::TextBox,             "Vorn:Edit",           K::Common,         107, true,  true,  true},
    {WindowType::VertScrollBar,       "Vorn:VScrollBar",     K::ScrollBar,      110, true,  true,  true},
    {WindowType::MultiMedia,          "Vorn:MCIWndClass",    K::Common,         107, true,  true,  false},
    {WindowType::ProgressBar,         "Vorn:ProgressBar",    K::ProgressBar,    94,  true,  true,  true},
    {WindowType::MaskedPictureButton, "Vorn:VornMask",       K::VornMask,       224, true,  true,  true},
    {WindowType::ActiveX,             "Vorn:ActiveX",        K::Common,         91,  false, false, false},
    {WindowType::EditMask,            "Vorn:EditMask",       K::Common,         99,  true,  true,  true},
    {WindowType::DockBar,             "Vorn:DockBar",        K::Dock,           107, true,  true,  true},
    {WindowType::DockContainer,       "Vorn:DockContainer",  K::Dock,           104, true,  true,  true},
    {WindowType::RichText,            "Vorn:RichText",       K::Common,         113, true,  true,  false},
    {WindowType::Menu,                "Vorn:Menu",           K::Common,         90,  false, true,  true},
    {WindowType::CodeEditor,          "Vorn:VornTextEdit",   K::Common,         123, true,  true,  false},
    {WindowType::XamlHost,            "Vorn:Xaml",           K::Common,         90,  false, false, false},
    {WindowType::DotNetHost,          "Vorn:DotNet",         K::Common,         91,  false, false, false},
    {WindowType::Unsupported,         "Vorn::Unsupported",   K::Common,         0,   true,  false, false},
};

// Ties the table's length to the highest type number: 33 rows for types counted from 1. A type
// added at the end without its row stops the build here instead of letting the lookup index past
// the array. Only the count is checked, so a new row must also be put at the place its number
// gives it.
static_assert(std::size(kRows) == WindowType::LastControl);

} // namespace

// The span refers to the static rows and copies nothing, so it stays valid for the whole run and
// the caller frees nothing.
std::span<const ControlTypeRow> ControlTypeRows()
{
    return kRows;
}

// The row for a window type, or null for a number outside the control range, which callers have to
// test for. The pointer leads into the static table and can be kept.
const ControlTypeRow* FindControlType(uint32_t type)
{
    // This has to come before the subtraction: the type is unsigned, so a value below the first
    // control would wrap round to a huge index.
    if (type < WindowType::FirstControl || type > WindowType::LastControl)
        return nullptr;
    // The row's own type field is not compared, so position alone decides the answer: with
    // numbering from 1, type 31 reads index 30, the Xaml row.
    return &kRows[type - WindowType::FirstControl];
}
