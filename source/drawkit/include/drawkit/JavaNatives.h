#pragma once
// The natives the client registers for the Java side: on the runtime class when the runtime is made, on
// the application class for each application wrapper. Each table ends with a record whose name is null.
#include <jni.h>

namespace Java {

const JNINativeMethod* runtimeNatives();
const JNINativeMethod* applicationNatives();

} // namespace Java
