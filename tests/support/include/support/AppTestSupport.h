#pragma once
// Doubles for the application tests: the client runtime's operations that the application calls, a
// Java application object that records the internal events posted to it, a window that records what
// reaches it, an application on the test's own thread, and a log capture.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "applic/WindowBase.h"
#include "drawkit/GuiEventRecord.h"
#include "drawkit/PGApplication.h"

class Thread;

// What the runtime double saw.
struct RunTimeCalls {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<CApplication*> added;
    std::vector<CApplication*> removed;
    std::vector<std::string> viewerTexts;
    std::vector<uint32_t> bindResults;
    int ended = 0;
    int selectActive = 0;
};
RunTimeCalls& runTimeCalls();

// Makes a runtime whose main thread is the given one (null: no runtime).
class CRunTimeTestAccess {
public:
    static void install(Thread* mainThread, bool startupComplete);
    static void remove();
    static void setDisplayAvailable(bool on);
    static void setAppServer(const char* server);
    static void setMouseMoveTime(int32_t milliseconds);
    // The runtime's list of applications, newest first, linked through their next-application field.
    static void setApplicationList(CApplication* first);
};

struct PostedEvent {
    uint32_t id;
    uint32_t windowId;
    int64_t data1;
    int64_t data2;
};

class RecordingJavaApp : public Java::PGApplication {
public:
    RecordingJavaApp() : Java::PGApplication(nullptr) {}
    void postInternalEvent(uint32_t id, uint32_t windowId, int64_t data1, int64_t data2) override;
    void closeApplication() override { ++closed; }
    std::vector<PostedEvent> events();
    // Waits until at least count events have been posted.
    bool waitForEvents(std::size_t count, int timeoutMs);
    int closed = 0;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<PostedEvent> m_events;
};

class RecordingWindow : public CWindowBase {
public:
    int64_t WindowProc(uint32_t message, uint64_t param1, int64_t param2) override;
    int HandleGuiEvent(GuiEventRecord& record) override;
    void OnTimer(uint32_t timerId) override { timers.push_back(timerId); }
    uint32_t FireEvent(uint32_t event, DskParam*, DskParam*) override
    {
        events.push_back(event);
        return 0;
    }
    void BringToFront() override { ++broughtToFront; }

    struct Message {
        uint32_t message;
        uint64_t param1;
        int64_t param2;
    };
    std::vector<Message> messages;
    std::vector<uint32_t> guiEvents;
    std::vector<uint32_t> timers;
    std::vector<uint32_t> events;
    int broughtToFront = 0;
    int guiResult = 7;
};

// An application whose posting thread is the test's own thread, with a Java object that records what is
// posted to it; the thread's queue is emptied before and after each test, and the runtime double goes.
class AppOnTestThread : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Thread* thread = nullptr;
    CApplication* app = nullptr;
    RecordingJavaApp* javaApp = nullptr;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool contains(const std::string& part) const;
    std::vector<std::string> lines() const;
};

// A fake peer address: never dereferenced, only compared and hashed.
inline Java::PGWindow* fakePeer(uintptr_t address)
{
    return reinterpret_cast<Java::PGWindow*>(address);
}

// The header of a PNG file of the size: enough for the picture's kind and size, and loaded unconverted.
inline std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(v >> shift));
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// A Java side that loads every image and brush as the next number, for pictures of a chosen size.
class ImageNumberingJavaApp : public Java::PGApplication {
public:
    ImageNumberingJavaApp() : Java::PGApplication(nullptr) {}
    int32_t loadImage(const void*, int32_t) override { return ++m_next; }
    int32_t loadBrush(const void*, int32_t) override { return ++m_next; }

private:
    int32_t m_next = 0;
};
