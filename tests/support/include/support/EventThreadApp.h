#pragma once
// A real application of the program on a Java event thread, as the runtime starts one: the bridge's calls
// bind the event thread, run work there for the caller, and pump the posting thread. For the screen tests
// and the benchmarks on a display.
#include <functional>

class CApplication;
struct GuiEventRecord;

// What a suite adds to the bridge's calls: a look at each Java event before the window filter takes it,
// and the calls of the animation thread.
struct EventThreadHooks {
    std::function<void(const GuiEventRecord&)> seeJavaEvent;
    const char* (*animationWindowName)(void* animation) = nullptr;
    void (*playAnimation)(void* animation) = nullptr;
};

// Starts the application on the Java runtime (made first when needed); null with why set when it cannot.
// A started application ends with StopEventThreadApp, after which another may start.
CApplication* StartEventThreadApp(const char* name, const char** why, const char* title = "Tests",
                                  const EventThreadHooks& hooks = {});
// Starts the application when there is a display and a Java runtime that shows windows: null when it
// started, else why not.
const char* StartAppOnDisplay(const char* name, const char* title, CApplication** application,
                              const EventThreadHooks& hooks = {});
// Runs the work on the application's event thread and waits for it.
void OnEventThread(const std::function<void()>& work);
// Ends the posting thread.
void StopEventThreadApp();
