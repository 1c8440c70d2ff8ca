/*
 * Gives each request the client can send a fixed 32-bit number, so that code can write a name
 * where the record carries a number. The values are an agreement with the server: a number changed
 * here alone would make it read one request as another. The numbering has gaps, at 8, 9 and 30 for
 * instance, so the constants serve for equality tests and not for counting or indexing.
 */
#pragma once
// The numbers of the messages the client sends the server (the command of a client request record).
#include <cstdint>

namespace ClientMessage {

// The record's option then says which event, from EventNumber: Click goes out as command 2 with
// option 4.
constexpr uint32_t Event = 2;
constexpr uint32_t CloseDb = 3;
constexpr uint32_t DestroyWindow = 4;
constexpr uint32_t ExecuteScript = 5;
constexpr uint32_t CallFinalize = 6;
constexpr uint32_t Notification = 7;
constexpr uint32_t CallDisplayEntry = 10;
// For this command the option is a number from Properties.h, as it is for SetProperty (26) and
// PropertyChange (15).
constexpr uint32_t GetProperty = 11;
constexpr uint32_t InitializeApp = 12;
constexpr uint32_t InterruptMenuCommand = 13;
constexpr uint32_t NewFormRequest = 14;
constexpr uint32_t PropertyChange = 15;
constexpr uint32_t OcxCheckDuplicateName = 16;
constexpr uint32_t AboutRequest = 17;
constexpr uint32_t OpenDb = 18;
constexpr uint32_t RaiseException = 19;
constexpr uint32_t RunTheApp = 20;
constexpr uint32_t ScriptEnded = 21;
constexpr uint32_t SetClientSystemData = 22;
constexpr uint32_t SetVornAddress = 23;
constexpr uint32_t SetLocale = 24;
constexpr uint32_t SetOleObjectData = 25;
constexpr uint32_t SetProperty = 26;
constexpr uint32_t SetAppServerAddresses = 27;
constexpr uint32_t SignOff = 28;
constexpr uint32_t SignOn = 29;
constexpr uint32_t SendQueuedRequests = 31;
constexpr uint32_t TerminateAbortStatus = 32;
constexpr uint32_t WindowPosition = 33;
constexpr uint32_t DialogButton = 38;
constexpr uint32_t ProcessNotifications = 41;
constexpr uint32_t CheckSoftwareVersion = 44;
constexpr uint32_t GetCachedPicture = 45;
constexpr uint32_t ActiveXDeleteDispInterface = 48;
constexpr uint32_t ApplicationDataSync = 50;
constexpr uint32_t UnloadForm = 51;
constexpr uint32_t DownloadList = 52;
constexpr uint32_t DownloadFiles = 53;
constexpr uint32_t DownloadFinished = 54;
constexpr uint32_t GetMenuHelp = 55;
constexpr uint32_t GetWindowHelp = 56;
constexpr uint32_t ActiveXCallback = 57;
constexpr uint32_t Reconnect = 58;
constexpr uint32_t InactiveTimeout = 59;
constexpr uint32_t CreateFloatingForm = 60;
// A command apart from UnloadForm (51), so a switch over commands needs a case for each.
constexpr uint32_t UnloadForm2 = 61;
constexpr uint32_t ForceOffUser = 62;
constexpr uint32_t PositionCollection = 63;
constexpr uint32_t ThinClientPort = 67;
constexpr uint32_t DotNetCallback = 68;
constexpr uint32_t CreateXamlObject = 69;
constexpr uint32_t SetSilverlightCallback = 70;

} // namespace ClientMessage
