#pragma once
// A real application of the program on a Java event thread, as the runtime starts one: the bridge's calls
// bind the event thread, run work there for the caller, and pump the posting thread. For the screen test
// and the pictures' benchmark.
#include <functional>

class CApplication;

// Starts the application on the Java runtime (made first when needed); null with why set when it cannot.
CApplication* StartEventThreadApp(const char* name, const char** why);
// Runs the work on the application's event thread and waits for it.
void OnEventThread(const std::function<void()>& work);
// Ends the posting thread.
void StopEventThreadApp();
