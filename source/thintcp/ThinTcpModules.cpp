#include "ThinTcpSsl.h"

// TODO: load through the OS library's DllDesc (by name, from the program's directory) once it exists;
// until then no library can be loaded and the modes that need one report 1706.
void* ThinTcpLoadLibrary(const char*, bool* wasLoaded)
{
    *wasLoaded = false;
    return nullptr;
}

void* ThinTcpGetMethod(void*, const char*)
{
    return nullptr;
}
