// The cost of crossing: a synchronous round trip onto an application's event thread, and drawing-kit calls
// through the wrappers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "FakeProgram.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"

namespace {

Java::PGRuntime* runtime()
{
    static Java::PGRuntime* instance = [] {
        Java::PGRuntime::addJVMOption("-Djava.awt.headless=true");
        return Java::PGRuntime::getInstance();
    }();
    return instance;
}

CApplication* application()
{
    static CApplication* app = [] {
        auto* created = new CApplication("bench");
        return runtime() && created->start(runtime()) ? created : nullptr;
    }();
    return app;
}

// 10,000 round trips from a program thread; the median and the 99th percentile in microseconds.
void BM_CallInvokeAndWaitRoundTrip(benchmark::State& state)
{
    CApplication* app = application();
    if (!app) {
        state.SkipWithError("no JVM");
        return;
    }
    constexpr int kCalls = 10000;
    std::vector<double> micros;
    micros.reserve(kCalls);
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < kCalls; ++i) {
            const auto start = std::chrono::steady_clock::now();
            app->runOnEventThread([] { return 0u; });
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_CallInvokeAndWaitRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

struct Kit {
    Java::PGDraw* kit = nullptr;
    Java::Graphics2D* g = nullptr;
};

Kit& kit()
{
    static Kit k = [] {
        Kit made;
        if (runtime()) {
            made.kit = Java::PGDraw::fromJava(nullptr);
            made.g = made.kit ? made.kit->mcreateOffscreenBuffer(400, 300) : nullptr;
            if (made.g)
                made.kit->pdrawFillColor(made.g, 0x0000FF);
        }
        return made;
    }();
    return k;
}

// A filled rectangle of the given side: small ones show the cost of the call, large ones the fill.
void BM_FilledRectangle(benchmark::State& state)
{
    Kit& k = kit();
    if (!k.g) {
        state.SkipWithError("no JVM");
        return;
    }
    const auto side = static_cast<int32_t>(state.range(0));
    const Rect r{10, 10, 10 + side, 10 + side};
    for (auto _ : state)
        k.kit->pdrawFilledRectangle(k.g, r);
}
BENCHMARK(BM_FilledRectangle)->Arg(8)->Arg(64);

// A call that only sets the canvas's fill colour: the crossing alone, without drawing.
void BM_FillColorCall(benchmark::State& state)
{
    Kit& k = kit();
    if (!k.g) {
        state.SkipWithError("no JVM");
        return;
    }
    for (auto _ : state)
        k.kit->pdrawFillColor(k.g, 0x0000FF);
}
BENCHMARK(BM_FillColorCall);

void BM_DrawString20(benchmark::State& state)
{
    Kit& k = kit();
    if (!k.g) {
        state.SkipWithError("no JVM");
        return;
    }
    const Rect r{10, 10, 310, 40};
    for (auto _ : state)
        k.kit->drawString(k.g, "Twenty characters ok", r, 0x20);
}
BENCHMARK(BM_DrawString20);

} // namespace
