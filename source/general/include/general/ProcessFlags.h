#pragma once
// The program's process-wide flags, set during start-up.
#include <cstdint>

class DllDesc;

// True in thin-client mode (connected to an application server over TCP).
extern bool g_isThinClient;
// [Vorn] "UnattendedMode": message boxes are answered automatically and logged.
extern bool g_unattendedMode;
// Automatic download of client files: 0 off, 1 on, 2 done by a connection of this process.
extern uint8_t g_automaticDownload;
// Standard mode: the presentation-map library's entry "PmapFromGui" and the library itself.
// TODO: the entry's type comes with the hand-over to the presentation-map library.
extern void* g_sendToPmap;
extern DllDesc* g_pmapLibrary;

// Exported: the thin-client flag, for libraries the program loads.
extern "C" uint8_t IsThinClient();
