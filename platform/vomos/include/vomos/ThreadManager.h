#pragma once
// The threads the OS library knows: those it made and those attached to it.
#include "vomos/Thread.h"

#include <cstdint>

class ThreadManager {
public:
    // The calling thread's Thread, or null for a thread not made or attached here.
    static Thread* currentThread();
    // Starts body(argument) on a new thread named name (the system sees the first 15 bytes). Answers null
    // when it cannot be started (logged, last error set). The caller releases the answer when done with it.
    static Thread* createThread(const char* name, ThreadBody body, void* argument);
    // Registers the calling thread, made by someone else (the Java side), so that it has a Thread with a
    // message queue, and names it. A thread already known keeps its Thread, which is answered.
    static Thread* attachJVMThread(const char* name);
    // Forgets the calling thread's Thread (queued messages are dropped). Only for attached threads.
    static void detachJVMThread();
    // "Idle", "Lowest", "BelowNormal", "Normal", "AboveNormal", "Highest" or "TimeCritical" (any case) for
    // threads made from now on; on Linux a nice value of 19, 10, 5, 0, -5, -10 or -20, where raising
    // needs the privilege to (a refusal is logged and the thread runs at normal priority). False and no
    // change for another name (logged).
    static bool setDefaultThreadPriority(const char* priority);
    static int defaultThreadNice();
    // Run on every thread made here as it starts (with its name) and as its body returns: the JVM host
    // attaches such threads, so that a program thread can reach Java. Null for none.
    using StartHook = void (*)(const char* name);
    using EndHook = void (*)();
    static void setThreadHooks(StartHook start, EndHook end);
};
