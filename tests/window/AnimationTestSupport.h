#pragma once
// Doubles for the animation tests without a display: a Java application that loads images as numbers and
// runs animation threads as the Java side does, a drawing kit that records what the frames draw, a peer
// that hands out graphics, and a picture control stand-in that records its own paints.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "support/AppTestSupport.h"
#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "drawkit/JavaGeometry.h"
#include "drawkit/PGDraw.h"
#include "guiObjects/CCanvas.h"
#include "inusepic/CInUsePic.h"
#include "vomos/ThreadManager.h"
#include "window/CPictureAnimation.h"
#include "general/protocol/WindowTypes.h"

// One drawing call: "image" (value = the image id), "fill" (value = the colour) or "clip".
struct FrameDraw {
    std::string what;
    Rect r;
    int32_t value;
};

class FrameKit : public Java::PGDraw {
public:
    void drawImage(Java::Graphics*, const Rect& r, int32_t image, int32_t, int32_t, int32_t) override
    {
        add({"image", r, image});
    }
    void pdrawEraseRectangle(Java::Graphics*, const Rect& r, int32_t color) override { add({"fill", r, color}); }
    void setClipRectangle(Java::Graphics*, const Rect& r) override { add({"clip", r, 0}); }

    std::vector<FrameDraw> draws()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_draws;
    }
    std::vector<int32_t> images()
    {
        std::vector<int32_t> ids;
        for (const FrameDraw& d : draws())
            if (d.what == "image")
                ids.push_back(d.value);
        return ids;
    }
    void clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_draws.clear();
    }
    // Waits until the condition holds of what was drawn; false after the time-out.
    bool waitFor(const std::function<bool(const std::vector<FrameDraw>&)>& condition, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return condition(m_draws); });
    }

private:
    void add(FrameDraw draw)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_draws.push_back(std::move(draw));
        }
        m_changed.notify_all();
    }
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<FrameDraw> m_draws;
};

// A canvas on the recording kit with a stand-in graphics object it never hands to Java.
class KitCanvas : public CCanvas {
public:
    explicit KitCanvas(Java::PGDraw* kit)
    {
        m_pPGDraw = kit;
        m_pGraphics = &m_graphics;
    }

private:
    Java::Graphics2D m_graphics;
};

// Loads every image as the next number; starts animation threads as the Java side does, or refuses.
class AnimationJavaApp : public Java::PGApplication {
public:
    AnimationJavaApp() : Java::PGApplication(nullptr) {}
    ~AnimationJavaApp() override { joinThreads(); }

    int32_t loadImage(const void* bytes, int32_t length) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto* b = static_cast<const uint8_t*>(bytes);
        loaded.emplace_back(b, b + length);
        return static_cast<int32_t>(loaded.size());
    }
    Java::PGDraw* getDrawKit() override { return &kit; }
    bool startNewAnimationThread(int64_t animation) override
    {
        ++threadRequests;
        if (!startThreads)
            return refuseThreads ? false : true;
        void* played = reinterpret_cast<void*>(static_cast<intptr_t>(animation));
        std::lock_guard<std::mutex> guard(m_lock);
        m_threads.emplace_back([played] {
            std::string name = "Animation thread for ";
            name += CPictureAnimation::ThreadWindowName(played);
            ThreadManager::attachJVMThread(name.c_str());
            CPictureAnimation::RunThread(played);
            ThreadManager::detachJVMThread();
        });
        return true;
    }
    void joinThreads()
    {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            threads.swap(m_threads);
        }
        for (std::thread& t : threads)
            t.join();
    }

    FrameKit kit;
    std::vector<std::vector<uint8_t>> loaded;
    int threadRequests = 0;
    bool startThreads = false;   // otherwise the request is only counted
    bool refuseThreads = false;  // the Java side cannot start one

private:
    std::mutex m_lock;
    std::vector<std::thread> m_threads;
};

// A peer whose graphics the canvas takes; the stand-in graphics never reach Java.
class GraphicsPeer : public RecordingPeer {
public:
    Java::Graphics2D* getGraphics2D() override { return new Java::Graphics2D(); }
};

// The picture control stand-in: its own back colour, its form, and the paints of server frames.
class AnimatedWindow : public TestWindow {
public:
    explicit AnimatedWindow(uint32_t type = 1) : TestWindow(type) {}
    uint32_t GetBackColor() override { return backColor != COLOR_PARENT ? backColor : TestWindow::GetBackColor(); }
    CWindow* GetForm() override { return form; }
    void Paint(CCanvas*, const Rect&, const Rect& clip, int32_t mode) override
    {
        std::lock_guard<std::mutex> guard(lock);
        painted.push_back(clip);
        paintModes.push_back(mode);
        paintApplications.push_back(CApplication::ApplicationFromThread());
    }
    void SetTransparent(bool on) { m_transparent = on; }
    // The window takes the caller's reference to the picture.
    void SetBackBrush(CInUsePic* picture, uint8_t style)
    {
        m_pBackBrushPic = picture;
        m_backBrushStyle = style;
    }

    uint32_t backColor = COLOR_PARENT;
    CWindow* form = nullptr;
    std::mutex lock;
    std::vector<Rect> painted;
    std::vector<int32_t> paintModes;
    std::vector<CApplication*> paintApplications;
};

// Polls the condition until it holds; false after the time-out.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An application on the test's thread with the Java double, and a form with a shown owner of 20 x 20 at
// (5, 7) that draws on the form's graphics.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        thread = ThreadManager::attachJVMThread("animation test thread");
        app = new CApplication("Orders", "Sales", 0);
        javaApp = new AnimationJavaApp;
        app->SetJavaApplication(javaApp);
        CApplication::SetThreadApplication(app);
        form.SetApplication(app);
        form.SetPeer(&peer);
        place(form, nullptr, 0, 0, 200, 100);
        owner.SetApplication(app);
        place(owner, &form, 5, 7, 20, 20);
        owner.backColor = 0x00FF00;
    }
    void TearDown() override
    {
        CPictureAnimation::SetFormActiveQuery(nullptr);
        javaApp->joinThreads();
        owner.Unlink();
        form.SetPeer(nullptr);
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }

    // A picture of the size with one reference for the caller; its image id is the number of images loaded.
    CInUsePic* picture(uint32_t width = 20, uint32_t height = 20)
    {
        const std::vector<uint8_t> png = PngHeader(width, height);
        CInUsePic* made = nullptr;
        EXPECT_EQ(CInUsePic::Make(png.data(), static_cast<uint32_t>(png.size()), PICTURE_ANY, &made), VR_OK);
        return made;
    }

    Thread* thread = nullptr;
    CApplication* app = nullptr;
    AnimationJavaApp* javaApp = nullptr;
    GraphicsPeer peer;
    AnimatedWindow form{WindowType::Form};
    AnimatedWindow owner;
};
