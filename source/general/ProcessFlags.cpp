/*
 * Defines process-wide settings and pointers, and exports the thin-client flag as 0 or 1.
 */
#include "general/ProcessFlags.h"

bool g_isThinClient = false;
bool g_unattendedMode = false;
uint8_t g_automaticDownload = 0;
void* g_sendToPmap = nullptr;
DllDesc* g_pmapLibrary = nullptr;

extern "C" __attribute__((visibility("default"))) uint8_t IsThinClient()
{
    return g_isThinClient ? 1 : 0;
}
