// The entry point through which the JVM host finds the Java windowing library's classes.
#include "vomos/VornJVMResource.h"

extern const Java::VORNJVMNativeResource g_vomviewClasses[];

extern "C" __attribute__((visibility("default"))) const Java::VORNJVMNativeResource* LoadJavaClasses()
{
    return g_vomviewClasses;
}
