// The window model on a display, run by hand under a display server: a full repaint of a form with 200
// filled, bordered and labelled children (median and 99th percentile), a Java mouse event to the target
// window's handler on the application's event thread (median), and the text extent of a 20-character
// string in a cached font.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/BackgroundWindow.h"
#include "support/BenchEventThread.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "cfont/CFont.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "guiObjects/CCanvas.h"
#include "vomos/CallBacks.h"
#include "vomos/ThreadManager.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "win32/Thread.h"
#include "win32/Tls.h"
#include "window/CWindow.h"
#include "window/EventFilter.h"
#include "window/WindowMessages.h"
#include "general/protocol/WindowTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChildren = 200;
constexpr int kColumns = 20;
constexpr int kCell = 36;
constexpr int kWaitMs = 10000;

// Microseconds since the clock's start, as the handler and the poster both read it.
int64_t nowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

std::atomic<int64_t> g_handledAt{0};
std::atomic<uint32_t> g_handled{0};

// A child that fills itself, draws a sunken border and its label, and notes when a mouse message reaches it.
class DrawnWindow : public BackgroundWindow {
public:
    using BackgroundWindow::BackgroundWindow;
    void Paint(CCanvas* canvas, const Rect& window, const Rect&, int32_t) override
    {
        if (GetType() == WindowType::Form)
            return;
        Rect box = window;
        canvas->DrawBorder(box, 0xA, 0x200F);
        canvas->SetTextColor(0);
        canvas->DrawText(GetName(), -1, box, 0x25);
    }
    void OnMouseMessage(uint32_t message, uint64_t, int32_t, int32_t) override
    {
        if (message != WM_MOUSEMOVE)
            return;
        g_handledAt.store(nowMicros());
        g_handled.fetch_add(1);
    }
};

DrawnWindow* g_form = nullptr;
DrawnWindow* g_target = nullptr;

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// The application, its event thread and a shown form with its children, made once; null and why when not.
const char* setUp()
{
    static const char* s_why = StartBenchApp(
        [](CApplication* app) {
            g_form = new DrawnWindow(WindowType::Form, 6, 0xFFFFFF);
            g_form->SetApplication(app);
            const int rows = kChildren / kColumns;
            if (g_form->Create(0, "bench", WS_VISIBLE, 20, 20, kColumns * kCell + 8, rows * kCell + 8, nullptr) != 0)
                return;
            for (int i = 0; i < kChildren; ++i) {
                auto* child = new DrawnWindow(1, 0, 0x00C0FF & (0x404040u * static_cast<uint32_t>(i % 4 + 1)));
                child->SetApplication(app);
                char name[16];
                std::snprintf(name, sizeof name, "C%03d", i);
                child->SetName(name);
                child->Create(0, nullptr, WS_VISIBLE, 4 + (i % kColumns) * kCell, 4 + (i / kColumns) * kCell,
                              kCell - 2, kCell - 2, g_form);
                if (i == 0)
                    g_target = child;
            }
            g_form->ShowWindow(5);
        },
        [] { return g_form && g_form->GetPeer() && g_target; });
    return s_why;
}

void BM_FullRepaintOf200Children(benchmark::State& state)
{
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    TimeOnEventThread(state, [] { g_form->RedrawNow(); });
}
BENCHMARK(BM_FullRepaintOf200Children)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// A mouse move posted to the Java side's event queue for the form's peer, until the child under it has it.
void BM_JavaMouseEventToHandler(benchmark::State& state)
{
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    JNIEnv* env = Java::VornJVM::getVornJVM()->getJNIEnv();
    Java::LocalRef<jclass> toolkitClass(env, env->FindClass("java/awt/Toolkit"));
    Java::LocalRef<jclass> queueClass(env, env->FindClass("java/awt/EventQueue"));
    Java::LocalRef<jclass> eventClass(env, env->FindClass("java/awt/event/MouseEvent"));
    const jmethodID getToolkit = env->GetStaticMethodID(toolkitClass.get(), "getDefaultToolkit", "()Ljava/awt/Toolkit;");
    const jmethodID getQueue = env->GetMethodID(toolkitClass.get(), "getSystemEventQueue", "()Ljava/awt/EventQueue;");
    const jmethodID post = env->GetMethodID(queueClass.get(), "postEvent", "(Ljava/awt/AWTEvent;)V");
    const jmethodID make = env->GetMethodID(eventClass.get(), "<init>", "(Ljava/awt/Component;IJIIIIZI)V");
    Java::LocalRef<jobject> toolkit(env, env->CallStaticObjectMethod(toolkitClass.get(), getToolkit));
    Java::LocalRef<jobject> queue(env, env->CallObjectMethod(toolkit.get(), getQueue));
    if (env->ExceptionCheck() || !queue.get() || !make) {
        env->ExceptionClear();
        state.SkipWithError("the Java event queue cannot be reached");
        return;
    }
    const jobject component = g_form->GetPeer()->getJavaObject();
    constexpr jint kMouseMoved = 503;
    std::vector<double> samples;
    int32_t x = 10;
    for (auto _ : state) {
        x = x == 10 ? 12 : 10;  // a move that does not move is dropped
        const uint32_t before = g_handled.load();
        Java::LocalRef<jobject> event(env, env->NewObject(eventClass.get(), make, component, kMouseMoved,
                                                          static_cast<jlong>(0), 0, x, 10, 0, JNI_FALSE, 0));
        const int64_t postedAt = nowMicros();
        env->CallVoidMethod(queue.get(), post, event.get());
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
        if (!waitUntil([before] { return g_handled.load() != before; }, kWaitMs)) {
            state.SkipWithError("the move did not reach the window");
            return;
        }
        const double us = static_cast<double>(g_handledAt.load() - postedAt);
        state.SetIterationTime(us / 1e6);
        samples.push_back(us);
    }
    state.counters["median_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = Percentile(samples, 0.99);
}
BENCHMARK(BM_JavaMouseEventToHandler)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TextExtentInCachedFont(benchmark::State& state)
{
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    CFont* font = nullptr;
    OnEventThread([&font] {
        font = CFont::Create("Dialog", 12, false, false, false, false, 0, 0, false);
        if (font)
            font->LoadMetrics();
    });
    if (!font || font->GetHeight() <= 0) {
        state.SkipWithError("no font metrics");
        return;
    }
    const char* text = "The quick brown fox!";  // 20 characters
    for (auto _ : state) {
        int32_t width = 0;
        int32_t height = 0;
        font->GetTextExtent(text, 0x20, &width, &height, true);
        benchmark::DoNotOptimize(width);
        benchmark::DoNotOptimize(height);
    }
    font->DecRef();
}
BENCHMARK(BM_TextExtentInCachedFont)->Unit(benchmark::kNanosecond);

} // namespace
