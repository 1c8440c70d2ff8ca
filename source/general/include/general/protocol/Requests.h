#pragma once
// The numbers of the requests the server sends the client: the command byte of a request record. What
// else is known of each request (its target, its trace name, whether it ends its message) is a row of
// the request table, general/protocol/RequestTable.h.
#include <cstdint>

namespace ServerRequest {

constexpr uint32_t IndexedGetProperty = 1;  // read an indexed property
constexpr uint32_t GetProperty = 3;  // read a property
constexpr uint32_t RequiredResynch = 6;  // the server asks for a property's value again
constexpr uint32_t DoWindowEvents = 10;
constexpr uint32_t OcxMethod = 11;
constexpr uint32_t OcxProperty = 12;
constexpr uint32_t PopupMenu = 13;
constexpr uint32_t Show = 14;  // show a form; option 1 shows it modal
constexpr uint32_t ShowHelp = 15;
constexpr uint32_t MenuShowHelp = 16;
constexpr uint32_t UnloadForm = 17;
constexpr uint32_t CallMethod = 18;  // run a window method, the option names it
constexpr uint32_t CreateControlNow = 19;
constexpr uint32_t SetSkin = 20;
constexpr uint32_t SetFormSkin = 21;
constexpr uint32_t SetApplicationSkin = 22;
constexpr uint32_t CreateControl = 50;
constexpr uint32_t MenuDelete = 51;
constexpr uint32_t Delete = 52;
constexpr uint32_t LoadCalled = 53;
constexpr uint32_t LoadMenu = 55;
constexpr uint32_t OcxMethod2 = 57;
constexpr uint32_t OcxProperty2 = 58;
constexpr uint32_t IndexedSetProperty = 60;  // set an indexed property
constexpr uint32_t Menu = 63;  // a menu item's state, the option says which
constexpr uint32_t SetProperty = 64;  // set a property; carries one parameter only
constexpr uint32_t CallMethod2 = 65;  // run a window method, as 18
constexpr uint32_t ColumnProperty = 66;  // a table column's property
constexpr uint32_t RowProperty = 67;  // a table row's property
constexpr uint32_t SheetMethod = 68;  // a table sheet's method
constexpr uint32_t CellProperty = 69;  // a table cell's property
constexpr uint32_t ColumnPropertyAt = 70;  // a property of the column at an index
constexpr uint32_t RowPropertyAt = 71;  // a property of the row at an index
constexpr uint32_t SheetProperty = 72;  // a table sheet's property
constexpr uint32_t DiscardPictureCache = 75;
constexpr uint32_t ActiveXHelpDirectory = 100;
constexpr uint32_t ClsidString = 101;
constexpr uint32_t PictureConvertPicture = 102;
constexpr uint32_t AppCopyStringToClipboard = 103;
constexpr uint32_t AppCopyStringFromClipboard = 104;
constexpr uint32_t DeleteObject = 105;
constexpr uint32_t TextSize = 106;
constexpr uint32_t AppFlushThinClient = 108;
constexpr uint32_t FontInfo = 109;
constexpr uint32_t FontWidthData = 110;
constexpr uint32_t AppGetMenuFont = 111;
constexpr uint32_t AppGetMsgBoxFont = 112;
constexpr uint32_t AppGetStatusFont = 113;
constexpr uint32_t AppIsAppRunning = 114;
constexpr uint32_t SystemMetrics = 115;
constexpr uint32_t AppActivateApp = 130;
constexpr uint32_t MakeAutomationObject = 131;
constexpr uint32_t ActiveXCommand = 132;
constexpr uint32_t ColorDialog = 133;
constexpr uint32_t FileOpenDialog = 134;
constexpr uint32_t FileSaveDialog = 135;
constexpr uint32_t FontDialog = 136;
constexpr uint32_t PrintDialog = 137;
constexpr uint32_t FormCreate = 138;
constexpr uint32_t PictureConvertPicToFile = 139;
constexpr uint32_t AppDebuggerEvent = 140;
constexpr uint32_t AppDebugGo = 141;
constexpr uint32_t AppDoWindowEvents = 142;
constexpr uint32_t Synchronize = 143;
constexpr uint32_t ActiveXToolboxBitmap = 144;
constexpr uint32_t GetOcxBitmap = 145;
constexpr uint32_t IsClassRegistered = 146;
constexpr uint32_t AppIsServerRegistered = 147;
constexpr uint32_t LoadOcxList = 148;
constexpr uint32_t LoadOleList = 149;
constexpr uint32_t RegisterActiveX = 150;
constexpr uint32_t RegisterOcx = 151;
constexpr uint32_t AppSetApplicationSkin = 152;
constexpr uint32_t SetSkin2 = 153;
constexpr uint32_t ScriptEnded = 154;
constexpr uint32_t ScriptStarted = 155;
constexpr uint32_t AppStartApplication = 156;
constexpr uint32_t AppTerminate = 157;
constexpr uint32_t AppCommand = 158;  // an application command, the option is its sub-command
constexpr uint32_t SessionTimeout = 159;
constexpr uint32_t UnregisterOcx = 160;
constexpr uint32_t AppWinHelp = 161;
constexpr uint32_t DoVteKeywordListGroup = 162;
constexpr uint32_t GetVteKeywordListGroup = 163;
constexpr uint32_t GetVteGlobalSettings = 164;
constexpr uint32_t GetVteOneSetting = 165;
constexpr uint32_t UpdateVteAppSettings = 166;
constexpr uint32_t XamlPageCreate = 167;
constexpr uint32_t ForcedOff = 169;
constexpr uint32_t AppFindApp = 170;
constexpr uint32_t AppPaintIfRequired = 171;
constexpr uint32_t AppFontChanged = 200;
constexpr uint32_t AppIcon = 202;
constexpr uint32_t AppMousePointer = 203;
constexpr uint32_t AppShowBubbleHelp = 204;
constexpr uint32_t AppAllowZeroForms = 205;
constexpr uint32_t AppDebuggerExit = 207;
constexpr uint32_t AppInitialize = 208;
constexpr uint32_t Synchronize2 = 209;
constexpr uint32_t AppCommand2 = 210;  // an application command, as 158
constexpr uint32_t AppSetMouseMoveTime = 211;
constexpr uint32_t AppSetMdiCaption = 213;
constexpr uint32_t AppHelpFile = 214;
constexpr uint32_t SetInactiveTimeoutPeriod = 215;
constexpr uint32_t SetMsgBoxStrings = 216;
constexpr uint32_t DestroyControl = 241;
constexpr uint32_t ActiveXRequest = 242;  // an ActiveX control's request
constexpr uint32_t ActiveXProperty = 243;
constexpr uint32_t CallActiveXMethod = 244;
constexpr uint32_t SavePicture = 245;
constexpr uint32_t LoadPicture = 246;
constexpr uint32_t CreatePicture = 247;
constexpr uint32_t BeginNotifyEvent = 248;
constexpr uint32_t EndNotifyEvent = 249;
constexpr uint32_t GetInterface = 250;

} // namespace ServerRequest

// What a menu request (63) sets of its menu item: its option.
namespace MenuItemState {

constexpr uint32_t Enabled = 1;
constexpr uint32_t Checked = 2;
constexpr uint32_t Visible = 3;
constexpr uint32_t Caption = 4;
constexpr uint32_t Picture = 5;

} // namespace MenuItemState

// The first byte of a record of a message, where it is not a request's command.
namespace MessageRecord {

constexpr uint8_t Reply = 0;     // a reply to a request of the other side's
constexpr uint8_t Short = 254;   // a request with the target and depth of the one before it
constexpr uint8_t Repeat = 255;  // the request before it once more

} // namespace MessageRecord
