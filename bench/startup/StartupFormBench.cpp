// The client's own forms at the start of a session, run by hand on a display (DISPLAY set, no window
// manager needed), the real vornpg against the scripted server:
//  - process start to the start-up form on the screen: the splash picture's centre leaves the screen's
//    black (median of 21 runs; target below 350 ms);
//  - the input dialog from the server's request (getUserInput) to the dialog painted on the screen, then
//    closed with its Cancel button (median; target below 16 ms).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/BenchForms.h"
#include "support/BenchSamples.h"

// After the other headers: it brings Xlib, whose macros would take their names.
#include "ScreenBench.h"

namespace {

using Clock = std::chrono::steady_clock;

// The splash picture and the input dialog are centred on the screen; the benchmark's form lies top left.
constexpr int kCentreX = 640;
constexpr int kCentreY = 512;
constexpr uint32_t kFormId = 7401;
// The input dialog's Cancel button on a 1280 x 1024 screen without a window manager.
constexpr int kCancelX = 775;
constexpr int kCancelY = 532;
constexpr uint8_t kThinClientCommand = 158;
constexpr int16_t kGetUserInput = 6;

void BM_ProcessStartToStartupForm(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    BenchScreen screen;
    if (!display || !*display || !screen.ok()) {
        state.SkipWithError("no display, or the display or XTest cannot be reached");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        if (!screen.waitForPixel(kCentreX, kCentreY, 0, 5000)) {
            state.SkipWithError("the screen still shows a window");
            return;
        }
        FormSession session(display);
        std::atomic<bool> stop{false};
        std::atomic<double> shownMs{-1};
        const auto started = Clock::now();
        // The splash shows before the client connects: the screen is watched while the session starts.
        std::thread watch([&] {
            BenchScreen eye;
            while (!stop.load()) {
                if (eye.pixel(kCentreX, kCentreY) != 0) {
                    shownMs.store(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
                    return;
                }
            }
        });
        const bool signedOn = session.Start();
        session.ServeUntil([&] { return shownMs.load() >= 0; }, 10000);
        stop.store(true);
        watch.join();
        if (!signedOn || shownMs.load() < 0) {
            state.SkipWithError("the start-up form was not shown");
            return;
        }
        state.SetIterationTime(shownMs.load() / 1000);
        samples.push_back(shownMs.load());
        session.runner().wait(session.run(), 1);
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_ProcessStartToStartupForm)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InputDialogRequestToPainted(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    const FormSpec form = OrdersForm(kFormId, 20, 20, 0x00D09060);
    if (!StartScreenBench(state, screen, session, {form}, [&] { return screen.pixel(kCentreX, kCentreY) == 0; }))
        return;
    const Bytes request = ScriptedPeer::RequestRecord(
        kThinClientCommand, kGetUserInput, 1, FormSession::kApplicationId,
        Concat({ListValue({TextValue("Order number:"), TextValue("Order"), IntegerValue(20)}), OutValue(4)}));
    std::vector<double> samples;
    for (auto _ : state) {
        const auto sent = Clock::now();
        if (!session.peer().SendBody(request) ||
            !session.ServeUntil([&] { return screen.pixel(kCentreX, kCentreY) != 0; }, 5000)) {
            state.SkipWithError("the input dialog was not shown");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        // A click on Cancel closes it; the dialog's reply is served meanwhile.
        screen.click(kCancelX, kCancelY);
        if (!session.ServeUntil([&] { return screen.pixel(kCentreX, kCentreY) == 0; }, 5000)) {
            state.SkipWithError("the input dialog did not close");
            return;
        }
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_InputDialogRequestToPainted)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
