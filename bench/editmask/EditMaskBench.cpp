// The edit mask as a user meets it, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server, the screen read through Xlib, keys pressed through XTest.
//  - a digit pressed in a mask of digit slots to its character on the screen: the key handed to the
//    application's thread, checked against its slot, the part's text set and shown (median and 99th
//    percentile; target below 5 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/BenchSamples.h"

// After the other headers: it brings Xlib, whose macros would take the names of the headers above.
#include "ScreenBench.h"

#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFormId = 7601;
constexpr uint32_t kMaskId = 7602;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
constexpr int16_t kMaskLeft = 20;
constexpr int16_t kMaskTop = 20;
constexpr int16_t kMaskHeight = 24;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint16_t kPropertyText = 1107;

// A form with one mask of twelve digit slots that raises no events, so that a typed key costs the client
// no wait for the server; the prompt is a blank, so that only typed digits are dark.
FormSpec maskForm()
{
    ControlSpec mask;
    mask.type = ControlSpec::kEditMask;
    mask.objectId = kMaskId;
    mask.left = kMaskLeft;
    mask.top = kMaskTop;
    mask.width = 200;
    mask.height = kMaskHeight;
    mask.flags |= ControlSpec::kTabStop;
    mask.backColor = 0x80000005;
    mask.fields = {{90, 4, 0}, {94, 1, 0}, {95, 1, 1}, {96, 1, 0}, {97, 1, 1}, {98, 1, 0}, {28, 4, 0}};
    mask.classValues = Concat({FormString(" "), FormString("999999999999"), FormString("")});
    FormSpec form;
    form.objectId = kFormId;
    form.left = kLeft;
    form.top = kTop;
    form.clientWidth = 360;
    form.clientHeight = 80;
    form.backColor = kBackColor;
    form.caption = "Entry";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls = {mask};
    return form;
}

// The form's far corner: its colour shows once it is painted.
std::function<bool()> maskPainted(BenchScreen& screen)
{
    return [&screen] { return screen.pixel(kLeft + 355, kTop + 75) == kBackRgb; };
}

// The keys typed before the counted ones.
constexpr int kWarmKeys = 200;
constexpr int kAreaX = kLeft + kMaskLeft + 3;
constexpr int kAreaY = kTop + kMaskTop + 3;
constexpr int kAreaWidth = 40;
constexpr int kAreaHeight = kMaskHeight - 6;

void BM_MaskKeyToCharacterOnScreen(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!StartScreenBench(state, screen, session, {maskForm()}, maskPainted(screen)))
        return;
    screen.click(kLeft + kMaskLeft + 6, kTop + kMaskTop + kMaskHeight / 2);
    // One digit typed and shown, then the mask emptied and the caret home again out of the time.
    auto typeOne = [&](double& ms, double& cpuMs) {
        const int before = DarkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight);
        const double ran = ClientCpuMs(session);
        screen.key(XK_8);
        const auto pressed = Clock::now();
        if (!session.ServeUntil(
                [&] { return DarkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight) >= before + 3; }, 5000))
            return false;
        ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        cpuMs = ClientCpuMs(session) - ran;
        session.Send(SetPropertyRequest(0, kMaskId, kPropertyText, TextValue("")), 0);
        screen.key(XK_Home);
        session.ServeUntil([&] { return DarkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight) <= 2; }, 5000);
        return true;
    };
    double ms = 0;
    double cpuMs = 0;
    // The first keys are not counted: they run while the JVM still compiles the path.
    for (int i = 0; i < kWarmKeys; ++i) {
        if (!typeOne(ms, cpuMs)) {
            state.SkipWithError("the typed digit did not show");
            return;
        }
    }
    std::vector<double> samples;
    std::vector<double> cpu;
    for (auto _ : state) {
        if (!typeOne(ms, cpuMs)) {
            state.SkipWithError("the typed digit did not show");
            return;
        }
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        cpu.push_back(cpuMs);
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
    state.counters["client_cpu_ms"] = Median(cpu);
}
BENCHMARK(BM_MaskKeyToCharacterOnScreen)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
