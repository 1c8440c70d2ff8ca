#pragma once
// The descriptor of the image library FreeImage, which reads and writes the picture formats. The global
// object is built unloaded; the picture code loads the library when it first needs it.
#include "vomos/DllDesc.h"

class FreeImageDesc : public DllDesc {
public:
    // The runtime package installs the library under its versioned name only (the plain libfreeimage.so
    // comes with the development package).
    static constexpr const char* kFileName = "libfreeimage.so.3";

    explicit FreeImageDesc(bool loadNow) : DllDesc(kFileName, loadNow) {}
};
