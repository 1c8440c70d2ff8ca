#pragma once
// What the natives of the bridge ask of the program. The bridge lies below the applications and the
// runtime, so it reaches them only through the calls the program registers at start-up (the runtime
// does, from its constructor; tests register their own). Until calls are registered, each answers as
// for no application: 0, null or an empty name, and nothing runs.
#include <cstdint>

class CApplication;
struct GuiEventRecord;

namespace JavaBridge {

class ProgramCalls {
public:
    // Work on an application's event thread, reached through callInvokeAndWait; answers the work's result.
    virtual uint32_t ApplicationThreadEvent(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                            int64_t data1, int64_t data2) = 0;
    // The body of an application's posting thread; returns when the application has ended.
    virtual void HelperThreadMain(CApplication* application) = 0;
    // The event filter: 0 go on, 1 or 2 consumed.
    virtual int FilterJavaEvent(GuiEventRecord* record) = 0;
    // The application's event dispatcher.
    virtual int DispatchEvent(CApplication* application, GuiEventRecord* record) = 0;
    // The calling thread's application (its thread-local slot), or null.
    virtual CApplication* CurrentApplication() = 0;
    // The name of the window a picture animation belongs to, for its thread's name; then its play loop.
    virtual const char* AnimationWindowName(void* animation) = 0;
    virtual void PlayAnimation(void* animation) = 0;

protected:
    ~ProgramCalls() = default;
};

// The calls stay registered until others replace them; null takes them back.
void RegisterProgramCalls(ProgramCalls* calls);

// The bridge's side: each forwards to the registered calls.
uint32_t ApplicationThreadEvent(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                int64_t data1, int64_t data2);
void HelperThreadMain(CApplication* application);
int FilterJavaEvent(GuiEventRecord* record);
int DispatchEvent(CApplication* application, GuiEventRecord* record);
CApplication* CurrentApplication();
const char* AnimationWindowName(void* animation);
void PlayAnimation(void* animation);

} // namespace JavaBridge
