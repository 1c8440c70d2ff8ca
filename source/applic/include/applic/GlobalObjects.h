#pragma once
// The program's global objects. They are built together, in a fixed order, on first use (the entry
// touches them before anything else runs) and destroyed in the reverse order when the process exits.
#include <cstdint>

class CFont;
class DllDesc;
class FreeImageDesc;
class ThreadMutex;
class VomLog;
class XHeap;
struct tagTimerSlot;
template <typename T, uint32_t N>
class Array;
template <typename T, uint32_t N>
class Vector;

// The program's module record.
struct Module {
    virtual ~Module() = default;
    const char* name;     // "vornpg"
    const char* version;  // "6.3.12.2"
    void* handle;         // 0 while the file runs as a program; set once by DllMain
};

Module& VornModule();
// The private heap "vex" that every object of the program lives on.
XHeap& VornPrivateHeap();
// "VornGlobal": applications, fonts, pictures, caches, timers, the look-up of windows by Java peer.
ThreadMutex& VornGlobalMutex();
// The global font table: every font the windows use, shared by all applications (under "VornGlobal").
Array<CFont, 20>& VornFontTable();
// The loader of the image library (not loaded until a picture needs it).
FreeImageDesc& VornFreeImageLibrary();
// The window timers started on the applications' posting threads (under "VornGlobal").
Vector<tagTimerSlot, 3>& VornTimerSlots();
// The descriptor of the editing-component library "vrnedit" (not loaded until the code editor needs it).
DllDesc& VornEditLibrary();
// The code editor's interface mutex "ScintillaIface" and the SSL/TLS library's "ThinTCPSSL".
ThreadMutex& ScintillaIfaceMutex();
ThreadMutex& ThinTcpSslMutex();
// Builds every global object in its order; the entry calls this first.
void InitGlobalObjects();

// Holds the global mutex for the life of a scope.
class VornGlobalLock {
public:
    VornGlobalLock();
    ~VornGlobalLock();
    VornGlobalLock(const VornGlobalLock&) = delete;
    VornGlobalLock& operator=(const VornGlobalLock&) = delete;
};
