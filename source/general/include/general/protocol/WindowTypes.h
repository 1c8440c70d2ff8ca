#pragma once
// The window types of a form definition's controls (1 to 33), of the form itself and of the client's
// own windows.
#include <cstdint>

namespace WindowType {

constexpr uint32_t BaseControl = 1;
constexpr uint32_t Browse = 2;
constexpr uint32_t Button = 3;
constexpr uint32_t CheckBox = 4;
constexpr uint32_t ComboBox = 5;
constexpr uint32_t Folder = 6;
constexpr uint32_t Frame = 7;
constexpr uint32_t GroupBox = 8;
constexpr uint32_t HorzScrollBar = 9;
constexpr uint32_t Label = 10;
constexpr uint32_t ListBox = 11;
constexpr uint32_t OleContainer = 12;
constexpr uint32_t OleControl = 13;
constexpr uint32_t OptionButton = 14;
constexpr uint32_t Picture = 15;
constexpr uint32_t Sheet = 16;  // a folder's sheet
constexpr uint32_t StatusLine = 17;
constexpr uint32_t Table = 18;
constexpr uint32_t TextBox = 19;
constexpr uint32_t VertScrollBar = 20;
constexpr uint32_t MultiMedia = 21;
constexpr uint32_t ProgressBar = 22;
constexpr uint32_t MaskedPictureButton = 23;
constexpr uint32_t ActiveX = 24;
constexpr uint32_t EditMask = 25;
constexpr uint32_t DockBar = 26;
constexpr uint32_t DockContainer = 27;
constexpr uint32_t RichText = 28;
constexpr uint32_t Menu = 29;
constexpr uint32_t CodeEditor = 30;
constexpr uint32_t XamlHost = 31;
constexpr uint32_t DotNetHost = 32;
constexpr uint32_t Unsupported = 33;  // the placeholder of a control the client does not build
constexpr uint32_t Form = 34;
constexpr uint32_t MdiClient = 35;
constexpr uint32_t OleWindow = 36;
constexpr uint32_t BubbleHelp = 37;
constexpr uint32_t MouseWheel = 38;
constexpr uint32_t DeskTopDrawing = 39;  // the overlay a drag draws its rectangle on

constexpr uint32_t FirstControl = BaseControl;
constexpr uint32_t LastControl = Unsupported;

} // namespace WindowType
