#pragma once
// The descriptor of the image library FreeImage, which reads and writes the picture formats. The global
// object is built unloaded; the picture code loads the library when it first needs it.
#include <mutex>

#include "vomos/DllDesc.h"

class FreeImageDesc : public DllDesc {
public:
    // The runtime package installs the library under its versioned name only (the plain libfreeimage.so
    // comes with the development package).
    static constexpr const char* kFileName = "libfreeimage.so.3";

    explicit FreeImageDesc(bool loadNow) : DllDesc(kFileName, loadNow) {}
    // Another file in the library's place (tests).
    FreeImageDesc(const char* fileName, bool loadNow) : DllDesc(fileName, loadNow) {}

    // True when the library is loaded (it is loaded here on first use) and has every entry point the
    // picture code calls. A library that cannot be had is not tried again.
    bool isProcLoaded();

private:
    std::mutex m_checkMutex;
    bool m_checked = false;
    bool m_procLoaded = false;
};

// The program's image library is there with its entry points; otherwise "FreeImage entry points
// missing" is logged and the answer is false.
bool IsFreeImageLoaded();
