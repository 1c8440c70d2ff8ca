// The text box as a user meets it, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server, the screen read through Xlib, keys pressed through XTest.
//  - a key press on a text box to its character on the screen, through the key hand-back to the
//    application's thread and back to the peer (median and 99th percentile; target below 2 ms);
//  - the server's text of 10,000 characters set into a box, from the request to its reply (median;
//    target below 5 ms).
// Both count only after warming steps, and give the client's CPU time for a step beside its latency.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "peer/ControlParts.h"
#include "support/BenchSamples.h"

// After the other headers: it brings Xlib, whose macros would take the names of the headers above.
#include "ScreenBench.h"

#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFormId = 7301;
constexpr uint32_t kBoxId = 7302;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
constexpr int16_t kBoxLeft = 20;
constexpr int16_t kBoxTop = 20;
constexpr int16_t kBoxWidth = 300;
constexpr int16_t kBoxHeight = 24;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint16_t kPropertyText = 1916;
// The steps made before the counted ones, while the JVM compiles the path.
constexpr int kWarmKeys = 200;

// A form with one text box that scrolls sideways and raises no events, so that a typed key costs the
// client no wait for the server.
FormSpec boxForm()
{
    TextBoxPart part;
    part.scrollHorizontal = 1;
    ControlSpec box;
    box.type = ControlSpec::kTextBox;
    box.objectId = kBoxId;
    box.left = kBoxLeft;
    box.top = kBoxTop;
    box.width = kBoxWidth;
    box.height = kBoxHeight;
    box.tabIndex = 0;
    box.flags |= ControlSpec::kTabStop;
    box.fields = ClassPartFields(part);
    box.fields.push_back({28, 4, 0});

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
    form.controls = {box};
    return form;
}

// The form's far corner: its colour shows once it is painted.
std::function<bool()> boxPainted(BenchScreen& screen)
{
    return [&screen] { return screen.pixel(kLeft + 355, kTop + 75) == kBackRgb; };
}

// The box's text area on the screen, inside its border.
constexpr int kAreaX = kLeft + kBoxLeft + 3;
constexpr int kAreaY = kTop + kBoxTop + 3;
constexpr int kAreaWidth = 60;
constexpr int kAreaHeight = kBoxHeight - 6;

void BM_KeyPressToCharacterOnScreen(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!StartScreenBench(state, screen, session, {boxForm()}, boxPainted(screen)))
        return;
    screen.click(kLeft + kBoxLeft + 150, kTop + kBoxTop + kBoxHeight / 2);
    // One character typed and shown, then emptied by the server out of the time; false when it failed.
    auto typeOne = [&](double& ms, double& cpuMs) {
        const int before = DarkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight);
        const double ran = ClientCpuMs(session);
        screen.key(XK_W);
        const auto pressed = Clock::now();
        if (!session.ServeUntil(
                [&] { return DarkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight) >= before + 3; }, 5000))
            return false;
        ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        cpuMs = ClientCpuMs(session) - ran;
        session.Send(SetPropertyRequest(0, kBoxId, kPropertyText, TextValue("")), 0);
        session.ServeUntil([&] { return DarkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight) <= 2; }, 5000);
        return true;
    };
    double ms = 0;
    double cpuMs = 0;
    // The first keys are not counted: they run while the JVM still compiles the path.
    for (int i = 0; i < kWarmKeys; ++i) {
        if (!typeOne(ms, cpuMs)) {
            state.SkipWithError("the typed character did not show");
            return;
        }
    }
    std::vector<double> samples;
    std::vector<double> cpu;
    for (auto _ : state) {
        if (!typeOne(ms, cpuMs)) {
            state.SkipWithError("the typed character did not show");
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
BENCHMARK(BM_KeyPressToCharacterOnScreen)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SetText10000Characters(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!StartScreenBench(state, screen, session, {boxForm()}, boxPainted(screen)))
        return;
    std::string texts[2] = {std::string(10000, 'a'), std::string(10000, 'b')};
    int which = 0;
    for (int i = 0; i < kWarmKeys; ++i) {
        if (!session.Send(SetPropertyRequest(0, kBoxId, kPropertyText, TextValue(texts[which])), 0)) {
            state.SkipWithError("the text was not set");
            return;
        }
        which ^= 1;
    }
    std::vector<double> samples;
    std::vector<double> cpu;
    for (auto _ : state) {
        const Bytes request = SetPropertyRequest(0, kBoxId, kPropertyText, TextValue(texts[which]));
        const double ran = ClientCpuMs(session);
        const auto started = Clock::now();
        if (!session.Send(request, 0)) {
            state.SkipWithError("the text was not set");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        cpu.push_back(ClientCpuMs(session) - ran);
        which ^= 1;
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
    state.counters["client_cpu_ms"] = Median(cpu);
}
BENCHMARK(BM_SetText10000Characters)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
