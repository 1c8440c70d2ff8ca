// The combo box as a user meets it, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server, the screen read through Xlib, clicks made through XTest.
//  - a click on the drop button to the dropped list on the screen (median and 99th percentile; target
//    below 16 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/BenchSamples.h"

// After the other headers: it brings Xlib, whose macros would take the names of the headers above.
#include "ScreenBench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFormId = 7801;
constexpr uint32_t kComboId = 7802;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
constexpr int16_t kComboLeft = 20, kComboTop = 20, kComboWidth = 200, kComboHeight = 24;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr int32_t kWhite = 0xFFFFFF;

// A list alone (style 2) of twenty items; no events, so that a click costs no wait for the server.
FormSpec comboForm()
{
    FormSpec form;
    form.objectId = kFormId;
    form.left = kLeft;
    form.top = kTop;
    form.clientWidth = 400;
    form.clientHeight = 420;
    form.backColor = kBackColor;
    form.caption = "Choice";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    ControlSpec combo;
    combo.type = ControlSpec::kComboBox;
    combo.objectId = kComboId;
    combo.left = kComboLeft;
    combo.top = kComboTop;
    combo.width = kComboWidth;
    combo.height = kComboHeight;
    combo.backColor = 0x80000005;
    combo.flags |= ControlSpec::kTabStop;
    combo.fields = {{28, 4, 0}, {84, 1, 2}, {87, 1, 2}, {99, 1, 2}};
    form.controls.push_back(combo);
    return form;
}

// Whether the dropped list shows below the combo box: its band is white.
bool listShows(BenchScreen& screen)
{
    const std::vector<int32_t> band =
        screen.area(kLeft + kComboLeft + 4, kTop + kComboTop + 40, kComboWidth - 30, 40);
    return std::count(band.begin(), band.end(), kWhite) > static_cast<long>(band.size() / 2);
}

void BM_DropButtonClickToListPainted(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    const auto painted = [&screen] { return screen.pixel(kLeft + 395, kTop + 415) == kBackRgb; };
    if (!StartScreenBench(state, screen, session, {comboForm()}, painted))
        return;
    for (int i = 1; i <= 20; ++i) {
        const std::string item = "Item " + std::to_string(i);
        if (!session.Send(ScriptedPeer::RequestRecord(18, 201, 0, kComboId, Concat({TextValue(item), {0}})), 0)) {
            state.SkipWithError("the items did not go in");
            return;
        }
    }
    std::vector<double> samples;
    const int buttonX = kLeft + kComboLeft + kComboWidth - 10;
    const int buttonY = kTop + kComboTop + kComboHeight / 2;
    for (auto _ : state) {
        screen.click(buttonX, buttonY);
        const auto clicked = Clock::now();
        if (!session.ServeUntil([&] { return listShows(screen); }, 5000)) {
            state.SkipWithError("the list did not show");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        // Closed again by the button, outside the time taken.
        screen.click(buttonX, buttonY);
        if (!session.ServeUntil([&] { return !listShows(screen); }, 5000)) {
            state.SkipWithError("the list did not close");
            return;
        }
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
}
BENCHMARK(BM_DropButtonClickToListPainted)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
