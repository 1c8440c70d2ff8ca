// Process start to the first painted form, run by hand on a display (DISPLAY set, no window manager
// needed): the real vornpg starts, connects to the scripted server, signs on and takes the start data of
// a windowed application; the server shows a form with a label, a button and a check box, and the time
// ends when the form's far corner shows its colour on the screen (median of 21 runs; target below
// 400 ms). Each run ends its client before the next starts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "support/BenchForms.h"
#include "support/BenchSamples.h"

// After the other headers: it brings Xlib, whose macros would take their names.
#include "ScreenBench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFormId = 7001;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
// The form's colour as the server writes it (0x00BBGGRR) and as the screen shows it.
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;

FormSpec firstForm()
{
    return OrdersForm(kFormId, kLeft, kTop, kBackColor);
}

void BM_ProcessStartToFirstPaintedForm(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    BenchScreen screen;
    if (!display || !*display || !screen.ok()) {
        state.SkipWithError("no display, or the display or XTest cannot be reached");
        return;
    }
    const int cornerX = kLeft + 295;
    const int cornerY = kTop + 195;
    std::vector<double> samples;
    for (auto _ : state) {
        // The previous run's form is gone from the screen before this run starts.
        if (!screen.waitForPixel(cornerX, cornerY, 0, 5000)) {
            state.SkipWithError("the screen still shows a form");
            return;
        }
        FormSession session(display);
        const auto started = Clock::now();
        const bool painted = ShowBenchForms(session, {firstForm()}) && screen.waitForPixel(cornerX, cornerY, kBackRgb, 20000);
        if (!painted) {
            state.SkipWithError("the form was not painted");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        session.runner().wait(session.run(), 1);
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_ProcessStartToFirstPaintedForm)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
