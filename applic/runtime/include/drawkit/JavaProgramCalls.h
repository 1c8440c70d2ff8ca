#pragma once
// What the natives of the bridge call in the program. The client runtime provides these (forwarding to
// CRunTime::ApplicationThreadEvent, CApplication::HelperThreadMain, CRunTime::FilterJavaEvent,
// CApplication::DispatchEvent, the thread's application slot and CPictureAnimation::Play); tests provide
// their own.
#include <cstdint>

class CApplication;
struct GuiEventRecord;

namespace JavaBridge {

// Work on an application's event thread, reached through callInvokeAndWait; answers the work's result.
uint32_t ApplicationThreadEvent(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                int64_t data1, int64_t data2);
// The body of an application's posting thread; returns when the application has ended.
void HelperThreadMain(CApplication* application);
// The event filter: 0 go on, 1 or 2 consumed.
int FilterJavaEvent(GuiEventRecord* record);
// The application's event dispatcher.
int DispatchEvent(CApplication* application, GuiEventRecord* record);
// The calling thread's application (its thread-local slot), or null.
CApplication* CurrentApplication();
// The name of the window a picture animation belongs to, for its thread's name; then its play loop.
const char* AnimationWindowName(void* animation);
void PlayAnimation(void* animation);

} // namespace JavaBridge
