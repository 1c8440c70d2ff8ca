/*
 * Forwards calls from the Java side to the one registered ProgramCalls object. While none is
 * registered, each function does nothing or answers 0, null or an empty string, so callers need no
 * check of their own.
 */
#include "drawkit/JavaProgramCalls.h"

#include <atomic>

namespace JavaBridge {

namespace {

// Registered on the main thread before the JVM starts; read on the Java side's threads.
std::atomic<ProgramCalls*> g_calls{nullptr};

ProgramCalls* calls()
{
    return g_calls.load(std::memory_order_acquire);
}

} // namespace

// Stores the pointer without taking ownership, so the object must outlive its use. The release
// store pairs with the acquire load in calls(): a thread that sees the pointer also sees what was
// written to the object before registration.
void RegisterProgramCalls(ProgramCalls* programCalls)
{
    g_calls.store(programCalls, std::memory_order_release);
}

uint32_t ApplicationThreadEvent(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                int64_t data1, int64_t data2)
{
    // Loaded once into a local, so the test and the call use the same pointer.
    ProgramCalls* program = calls();
    return program ? program->ApplicationThreadEvent(application, value1, value2, kind, data1, data2) : 0;
}

void HelperThreadMain(CApplication* application)
{
    if (ProgramCalls* program = calls())
        program->HelperThreadMain(application);
}

int FilterJavaEvent(GuiEventRecord* record)
{
    ProgramCalls* program = calls();
    return program ? program->FilterJavaEvent(record) : 0;
}

int DispatchEvent(CApplication* application, GuiEventRecord* record)
{
    ProgramCalls* program = calls();
    return program ? program->DispatchEvent(application, record) : 0;
}

CApplication* CurrentApplication()
{
    ProgramCalls* program = calls();
    return program ? program->CurrentApplication() : nullptr;
}

const char* AnimationWindowName(void* animation)
{
    ProgramCalls* program = calls();
    return program ? program->AnimationWindowName(animation) : "";
}

void PlayAnimation(void* animation)
{
    if (ProgramCalls* program = calls())
        program->PlayAnimation(animation);
}

} // namespace JavaBridge
