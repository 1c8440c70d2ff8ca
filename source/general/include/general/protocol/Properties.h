#pragma once
// The numbers of the properties every window has (1 to 80): the option of the property requests and
// of the client's property-change notice.
#include <cstdint>

namespace WindowProperty {

constexpr uint32_t AutoRedraw = 1;
constexpr uint32_t BackColor = 2;
constexpr uint32_t BorderStyle = 3;
constexpr uint32_t BubbleHelp = 4;
constexpr uint32_t ClipControls = 5;
constexpr uint32_t DisableEvents = 7;
constexpr uint32_t DragCursor = 8;
constexpr uint32_t DragMode = 9;
constexpr uint32_t DrawFillColor = 10;
constexpr uint32_t DrawFillStyle = 11;
constexpr uint32_t DrawFontBold = 12;
constexpr uint32_t DrawFontItalic = 13;
constexpr uint32_t DrawFontName = 14;
constexpr uint32_t DrawFontSize = 15;
constexpr uint32_t DrawFontUnderline = 16;
constexpr uint32_t DrawFontStrikethru = 17;
constexpr uint32_t DrawMode = 18;
constexpr uint32_t DrawStyle = 19;
constexpr uint32_t DrawTextAlign = 20;
constexpr uint32_t DrawTextRotation = 21;
constexpr uint32_t DrawTextCharRotation = 22;
constexpr uint32_t DrawWidth = 23;
constexpr uint32_t DrawWindow = 24;
constexpr uint32_t Enabled = 25;
constexpr uint32_t FontBold = 26;
constexpr uint32_t FontItalic = 27;
constexpr uint32_t FontName = 28;
constexpr uint32_t FontSize = 29;
constexpr uint32_t FontUnderline = 30;
constexpr uint32_t FontStrikethru = 31;
constexpr uint32_t ForeColor = 32;
constexpr uint32_t Height = 33;
constexpr uint32_t Hwnd = 36;
constexpr uint32_t Left = 37;
constexpr uint32_t MouseCursor = 38;
constexpr uint32_t MousePointer = 39;
constexpr uint32_t Parent = 41;
constexpr uint32_t RelativeHeight = 42;
constexpr uint32_t RelativeLeft = 43;
constexpr uint32_t RelativeTop = 44;
constexpr uint32_t RelativeWidth = 45;
constexpr uint32_t Scaleleft = 46;
constexpr uint32_t Scaleheight = 47;
constexpr uint32_t ScaleMode = 48;
constexpr uint32_t ScaleTop = 49;
constexpr uint32_t ScaleWidth = 50;
constexpr uint32_t ScrollBars = 51;
constexpr uint32_t ScrollHorzPos = 52;
constexpr uint32_t ScrollVertPos = 53;
constexpr uint32_t TabIndex = 57;
constexpr uint32_t TabStop = 58;
constexpr uint32_t Top = 60;
constexpr uint32_t Transparent = 61;
constexpr uint32_t Visible = 62;
constexpr uint32_t Width = 63;
constexpr uint32_t ClientHeight = 64;
constexpr uint32_t ClientWidth = 65;
constexpr uint32_t ActiveControl = 67;
constexpr uint32_t BackBrush = 68;
constexpr uint32_t AutomaticCellControl = 70;
constexpr uint32_t AllowDocking = 71;
constexpr uint32_t IgnoreSkin = 72;
constexpr uint32_t ParentAspect = 75;
constexpr uint32_t SkinCategoryName = 76;
constexpr uint32_t HeightRatio = 77;
constexpr uint32_t WidthRatio = 78;
constexpr uint32_t BackBrushStyle = 79;
constexpr uint32_t BorderColorSingle = 80;

constexpr uint32_t LastCommon = 80;

} // namespace WindowProperty

// The numbers of the properties of a form (100 to 134).
namespace FormProperty {

constexpr uint32_t Caption = 100;
constexpr uint32_t MdiScrollHorzPos = 102;
constexpr uint32_t MdiScrollVertPos = 103;
constexpr uint32_t WindowState = 104;
constexpr uint32_t ControlBox = 105;
constexpr uint32_t Maximize = 106;
constexpr uint32_t Minimize = 107;
constexpr uint32_t TabNext = 108;
constexpr uint32_t TabPrior = 109;
constexpr uint32_t Icon = 110;
constexpr uint32_t AlwaysOnTop = 111;
constexpr uint32_t AllowFormClose = 112;
constexpr uint32_t IsPainterForm = 113;
constexpr uint32_t ActiveChild = 115;
constexpr uint32_t FormActivate = 116;
constexpr uint32_t FormDeactivate = 117;
constexpr uint32_t SetSystemTrayEntry = 118;
constexpr uint32_t RemoveSystemTrayEntry = 119;
constexpr uint32_t ScreenPosition = 121;
constexpr uint32_t MinimumHeight = 122;
constexpr uint32_t MinimumWidth = 123;
constexpr uint32_t MdiClientRect = 124;
constexpr uint32_t ResetFirstChange = 126;
constexpr uint32_t MenuCaption = 130;
constexpr uint32_t MenuChecked = 131;
constexpr uint32_t MenuEnabled = 132;
constexpr uint32_t MenuPicture = 133;
constexpr uint32_t MenuShortcut = 134;

} // namespace FormProperty
