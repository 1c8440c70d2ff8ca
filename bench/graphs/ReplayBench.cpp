// Replaying 1,000 recorded drawing operations (lines, outlined and filled rectangles and filled ellipses,
// each in a cell of its own so that none is pruned): once onto a canvas that only counts its calls, the
// context's own cost, and, run by hand under a display server, as the repaint of a window on the screen
// (median and 99th percentile).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/BenchEventThread.h"
#include "GraphsTestSupport.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGRuntime.h"
#include "vomos/ThreadManager.h"
#include "win32/Thread.h"
#include "win32/Tls.h"
#include "vomos/CallBacks.h"
#include "window/EventFilter.h"
#include "window/GraphicsContextCalls.h"
#include "general/protocol/WindowTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOperations = 1000;
constexpr int kColumns = 40;
constexpr int kCell = 8;
constexpr int kWaitMs = 10000;
constexpr uint32_t kColours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};

// Records the operations through the context's method entry, as the server's calls do.
void recordOperations(const std::function<uint32_t(uint32_t, DskParam*)>& call)
{
    BooleanValue on(true);
    call(GC_PROP_AUTO_REDRAW, &on);
    IntegerValue fill(0x00FFFF);
    call(GC_PROP_FILL_COLOR, &fill);
    static constexpr uint32_t kKinds[4] = {GC_DRAW_LINE, GC_DRAW_RECTANGLE, GC_DRAW_ELLIPSE, GC_DRAW_FILLED_RECTANGLE};
    for (int i = 0; i < kOperations; ++i) {
        const float x = static_cast<float>((i % kColumns) * kCell);
        const float y = static_cast<float>((i / kColumns) * kCell);
        ParamList p;
        p.f(x + 1).f(y + 1).f(x + kCell - 2).f(y + kCell - 2).i(kColours[(i / 50) % 4]);
        call(kKinds[i % 4], p.get());
    }
}

// A canvas that draws nothing: the replay's own cost.
class CountingCanvas : public CCanvas {
public:
    bool IsPrinting() override { return true; }
    void DrawRectangle(const Rect&) override { ++calls; }
    void DrawEllipse(const Rect&) override { ++calls; }
    void DrawPolyline(const Java::Point*, int32_t) override { ++calls; }
    void MoveTo(int32_t, int32_t) override {}
    void LineTo(int32_t, int32_t) override { ++calls; }
    void SetFillColor(uint32_t) override {}
    int64_t calls = 0;
};

void BM_ReplayWithoutGraphics(benchmark::State& state)
{
    DrawTestWindow window;
    window.SetGeometry(0, 0, kColumns * kCell, 220);
    window.SetClientArea(0, 0, kColumns * kCell, 220);
    CGraphicsContext context(&window, nullptr);
    recordOperations([&](uint32_t number, DskParam* value) { return context.ReadMethodParams(number, value, nullptr); });
    if (context.GetOperationCount() < kOperations) {
        state.SkipWithError("operations were pruned");
        return;
    }
    CountingCanvas canvas;
    Java::Shape region;
    const Java::Point origin{0, 0};
    for (auto _ : state) {
        window.SetPaintState(&canvas, &region, &origin);
        context.ReplayOnPaint();
        window.SetPaintState(nullptr, nullptr, nullptr);
    }
    state.counters["operations"] = context.GetOperationCount();
    benchmark::DoNotOptimize(canvas.calls);
}
BENCHMARK(BM_ReplayWithoutGraphics)->Unit(benchmark::kMicrosecond);

// The screen: a form whose child has the operations recorded.
class BenchWindow : public CWindow {
public:
    BenchWindow(uint32_t type, int32_t peerKind) : m_type(type), m_peerKind(peerKind) { SetBackColor(0xFFFFFF); }
    uint32_t GetType() const override { return m_type; }
    int32_t GetPeerKind() const override { return m_peerKind; }
    void EraseBackground(CCanvas* canvas, const Rect&, const Rect& clip, bool) override
    {
        PaintBackground(canvas, clip);
    }
    uint32_t Draw(uint32_t number, DskParam* value)
    {
        GraphicsContextCalls* calls = GetGraphicsContextCalls();
        if (!m_pGraphicsContext)
            m_pGraphicsContext = calls->Create(this);
        return calls->ReadMethodParams(m_pGraphicsContext, number, value, nullptr);
    }

private:
    uint32_t m_type;
    int32_t m_peerKind;
};

BenchWindow* g_form = nullptr;
BenchWindow* g_drawing = nullptr;

const char* setUp()
{
    static const char* s_why = [] {
        RegisterGraphicsContext();
        return StartBenchApp(
            [](CApplication* app) {
                g_form = new BenchWindow(WindowType::Form, 6);
                g_drawing = new BenchWindow(1, 0);
                g_form->SetApplication(app);
                g_drawing->SetApplication(app);
                if (g_form->Create(0, "bench", WS_VISIBLE, 20, 20, kColumns * kCell + 40, 260, nullptr) != 0)
                    return;
                g_drawing->Create(0, nullptr, WS_VISIBLE, 10, 10, kColumns * kCell, 220, g_form);
                g_form->ShowWindow(5);
                recordOperations([](uint32_t number, DskParam* value) { return g_drawing->Draw(number, value); });
            },
            [] { return g_form && g_form->GetPeer() && g_drawing; });
    }();
    return s_why;
}

// The repaint of the drawing window: its background, then its 1,000 operations replayed off screen and
// copied to the screen in one step.
void BM_ReplayOnScreen(benchmark::State& state)
{
    if (const char* why = setUp()) {
        state.SkipWithError(why);
        return;
    }
    TimeOnEventThread(state, [] { g_drawing->RedrawNow(); });
}
BENCHMARK(BM_ReplayOnScreen)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
