#pragma once
// One compiled Java class as a library embeds it. A table of these ends with a record whose name is null.
#include <cstdint>

namespace Java {

struct VORNJVMNativeResource {
    const char* className;        // binary name with slashes, "vornkit/portableGUI/utility/PGRuntime"
    const unsigned char* bytes;   // the class file
    uint32_t length;              // its size in bytes
};

} // namespace Java

// The entry point of a library that carries Java classes.
using VornLoadJavaClassesProc = const Java::VORNJVMNativeResource* (*)();
