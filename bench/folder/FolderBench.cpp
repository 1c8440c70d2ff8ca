// The folder as a user meets it, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server, the screen read through Xlib, clicks made through XTest.
//  - a click on a tab to the new page's button on the screen (median and 99th percentile; target below
//    16 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/BenchSamples.h"

// After the other headers: it brings Xlib, whose macros would take the names of the headers above.
#include "ScreenBench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFormId = 7701;
constexpr uint32_t kFolderId = 7702;
constexpr uint32_t kSheetIds[] = {7703, 7704};
constexpr uint32_t kButtonIds[] = {7705, 7706};
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
constexpr int16_t kFolderLeft = 20, kFolderTop = 20, kFolderWidth = 360, kFolderHeight = 220;
// Each page's button at a height of its own, below the strip of tabs (some 24 pixels).
constexpr int16_t kButtonLeft = 20, kButtonWidth = 100, kButtonHeight = 30;
constexpr int16_t kButtonTops[] = {20, 100};
constexpr int kStrip = 24;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;

ControlSpec control(uint8_t type, uint32_t id, int16_t left, int16_t top, int16_t width, int16_t height,
                    const std::string& caption)
{
    ControlSpec c;
    c.type = type;
    c.objectId = id;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.backColor = 0x8000000F;
    c.caption = caption;
    c.flags |= ControlSpec::kTabStop;
    c.fields = {{28, 4, 0}};
    return c;
}

// Two pages of a folder, each with one button; no events, so that a click costs no wait for the server.
FormSpec folderForm()
{
    FormSpec form;
    form.objectId = kFormId;
    form.left = kLeft;
    form.top = kTop;
    form.clientWidth = 400;
    form.clientHeight = 260;
    form.backColor = kBackColor;
    form.caption = "Pages";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls.push_back(
        control(ControlSpec::kFolder, kFolderId, kFolderLeft, kFolderTop, kFolderWidth, kFolderHeight, ""));
    const char* captions[] = {"General", "Address"};
    for (int i = 0; i < 2; ++i) {
        ControlSpec sheet = control(ControlSpec::kSheet, kSheetIds[i], 0, 0, 100, 100, captions[i]);
        sheet.flags |= ControlSpec::kParentByIndex;
        sheet.fields.push_back({36, 4, 0});
        form.controls.push_back(sheet);
    }
    const char* buttons[] = {"First", "Second"};
    for (int i = 0; i < 2; ++i) {
        ControlSpec button = control(ControlSpec::kButton, kButtonIds[i], kButtonLeft, kButtonTops[i], kButtonWidth,
                                     kButtonHeight, buttons[i]);
        button.flags |= ControlSpec::kParentByIndex;
        button.fields.push_back({36, 4, static_cast<uint32_t>(1 + i)});
        form.controls.push_back(button);
    }
    return form;
}

// Whether page i's button shows: its caption's letters are dark.
bool pageShows(BenchScreen& screen, int i)
{
    int n = 0;
    for (int32_t p : screen.area(kLeft + kFolderLeft + kButtonLeft + 5, kTop + kFolderTop + kStrip + kButtonTops[i] + 4,
                                 kButtonWidth - 10, kButtonHeight - 12))
        n += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 0x50;
    return n > 10;
}

void BM_TabClickToNewPagePainted(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    const auto painted = [&screen] {
        return screen.pixel(kLeft + 395, kTop + 255) == kBackRgb && pageShows(screen, 0);
    };
    if (!StartScreenBench(state, screen, session, {folderForm()}, painted))
        return;
    std::vector<double> samples;
    int next = 1;
    for (auto _ : state) {
        // The two tabs share the strip's width.
        screen.click(kLeft + kFolderLeft + kFolderWidth / 4 + next * kFolderWidth / 2, kTop + kFolderTop + 8);
        const auto clicked = Clock::now();
        if (!session.ServeUntil([&] { return pageShows(screen, next) && !pageShows(screen, 1 - next); }, 5000)) {
            state.SkipWithError("the new page did not show");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        next = 1 - next;
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
}
BENCHMARK(BM_TabClickToNewPagePainted)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
