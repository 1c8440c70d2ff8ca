/*
 * Fixes the numbers that tell one event from another inside a single client message. They fall
 * into two parts: table events, which the number alone identifies, and one user event, which takes
 * a name besides. A comparison with Count separates the two. The same small numbers mean other
 * things as message commands or property numbers, and since they are plain uint32_t values the
 * compiler accepts one for another.
 */
#pragma once
// The numbers of the events the client notifies the server of (the option of client message 2).
#include <cstdint>

namespace EventNumber {

// Zero is a real event, so an option of 0 cannot stand for "no event".
constexpr uint32_t Activate = 0;
constexpr uint32_t QuerySheetChg = 1;
constexpr uint32_t Validate = 2;
constexpr uint32_t CellInputReady = 3;
constexpr uint32_t Click = 4;
constexpr uint32_t Closeup = 5;
constexpr uint32_t Change = 6;
constexpr uint32_t DblClick = 7;
constexpr uint32_t Deactivate = 8;
constexpr uint32_t DragOver = 9;
constexpr uint32_t DropDown = 10;
constexpr uint32_t FormMove = 11;
constexpr uint32_t GotFocus = 12;
constexpr uint32_t KeyDown = 13;
constexpr uint32_t KeyPress = 14;
constexpr uint32_t KeyUp = 15;
constexpr uint32_t QueryRowColChg = 16;
constexpr uint32_t LostFocus = 17;
constexpr uint32_t MouseDown = 18;
constexpr uint32_t MouseEnter = 19;
constexpr uint32_t MouseLeave = 20;
constexpr uint32_t MouseMove = 21;
constexpr uint32_t MouseUp = 22;
constexpr uint32_t FirstChange = 23;
constexpr uint32_t Paint = 24;
constexpr uint32_t ContextMenu = 25;
constexpr uint32_t QueryDock = 26;
constexpr uint32_t Scrolled = 27;
constexpr uint32_t Resize = 28;
constexpr uint32_t Select = 29;
constexpr uint32_t RowColumnChg = 30;
constexpr uint32_t SheetChg = 31;
constexpr uint32_t UserNotify = 32;
constexpr uint32_t MenuClick = 33;  // named "click" on the wire, as event 4
constexpr uint32_t DisplayEntry = 34;
constexpr uint32_t Updated = 35;
constexpr uint32_t DragDrop = 36;
constexpr uint32_t NotifyMedia = 37;
constexpr uint32_t NotifyMode = 38;
constexpr uint32_t NotifyPosition = 39;
constexpr uint32_t WindowCreated = 40;
constexpr uint32_t ResizeColumn = 41;
constexpr uint32_t ResizeRow = 42;
constexpr uint32_t SysNotify = 43;
constexpr uint32_t Unload = 44;
constexpr uint32_t Browse = 45;
constexpr uint32_t QueryColumnMove = 46;
constexpr uint32_t QueryRowMove = 47;
constexpr uint32_t Load = 48;
constexpr uint32_t DisplayRow = 49;
constexpr uint32_t Openup = 50;
constexpr uint32_t PictureDblClick = 51;
constexpr uint32_t QueryUnload = 52;
constexpr uint32_t PictureClick = 53;
constexpr uint32_t Docked = 54;
constexpr uint32_t Floated = 55;
constexpr uint32_t TrayIconClicked = 56;
constexpr uint32_t UserResize = 57;
constexpr uint32_t LinkClicked = 58;
constexpr uint32_t SelChanged = 59;
constexpr uint32_t Protected = 60;
constexpr uint32_t DynamicTextBuilder = 61;
// 62 and 63 have no name here, so the painter events do not follow directly on 61.
constexpr uint32_t PainterDblClick = 64;
constexpr uint32_t PainterMouseDown = 65;
constexpr uint32_t PainterMouseMove = 66;
constexpr uint32_t PainterMouseUp = 67;
constexpr uint32_t PainterClick = 68;
// The highest named event, yet Count is 76 and not 70: numbers 70 to 75 pass a test of number <
// Count without having a name, while User (255) fails it.
constexpr uint32_t PainterSheetChg = 69;

// Events 0 to 75 are the event table's; their names need not travel with them.
constexpr uint32_t Count = 76;
// The user event, named by the application's user event name.
constexpr uint32_t User = 255;

} // namespace EventNumber
