// The rich-text control as the server fills it, run by hand on a display (DISPLAY set, no window manager
// needed): the real vornpg against the scripted server, the screen read through Xlib.
//  - a rich text of 1 MB loaded by the server (method load, replacing everything) until it shows on the
//    screen (median; target below 300 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "peer/ScriptedPeer.h"
#include "peer/ServerRecords.h"
#include "support/BenchSamples.h"

// After the other headers: it brings Xlib, whose macros would take the names of the headers above.
#include "ScreenBench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kFormId = 7701;
constexpr uint32_t kRichId = 7702;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
constexpr int16_t kRichLeft = 20;
constexpr int16_t kRichTop = 20;
constexpr int16_t kRichWidth = 400;
constexpr int16_t kRichHeight = 200;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint16_t kLoad = 251;

FormSpec richForm()
{
    ControlSpec rich;
    rich.type = ControlSpec::kRichText;
    rich.objectId = kRichId;
    rich.left = kRichLeft;
    rich.top = kRichTop;
    rich.width = kRichWidth;
    rich.height = kRichHeight;
    rich.tabIndex = 0;
    rich.backColor = 0x00FFFFFF;
    rich.fields = {{28, 4, 0}};
    FormSpec form;
    form.objectId = kFormId;
    form.left = kLeft;
    form.top = kTop;
    form.clientWidth = 440;
    form.clientHeight = 240;
    form.backColor = kBackColor;
    form.caption = "Rich";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls = {rich};
    return form;
}

std::function<bool()> formPainted(BenchScreen& screen)
{
    return [&screen] { return screen.pixel(kLeft + 435, kTop + 235) == kBackRgb; };
}

// About 1 MB of RTF: lines of plain, bold and coloured runs; red marks the text that is shown.
std::string megabyteRtf(bool red)
{
    std::string rtf = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}";
    const std::string line = red ? "{\\cf1 RED RED RED} plain {\\b bold} words of a line\\par "
                                 : "{\\cf2 DARK DARK} plain {\\b bold} words of a line\\par ";
    while (rtf.size() < 1024 * 1024)
        rtf += line;
    return rtf + "}";
}

int redPixels(BenchScreen& screen)
{
    int red = 0;
    for (int y = 0; y < 24; y += 2)
        for (int x = 0; x < 120; x += 2) {
            const int32_t px = screen.pixel(kLeft + kRichLeft + 4 + x, kTop + kRichTop + 4 + y);
            red += (px >> 16 & 0xFF) > 0xC0 && (px >> 8 & 0xFF) < 0x60 && (px & 0xFF) < 0x60;
        }
    return red;
}

void BM_LoadMegabyteRichTextUntilShown(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!StartScreenBench(state, screen, session, {richForm()}, formPainted(screen)))
        return;
    const std::string texts[2] = {megabyteRtf(true), megabyteRtf(false)};
    std::vector<double> samples;
    int which = 0;
    for (auto _ : state) {
        const bool red = which == 0;
        const Bytes request = ScriptedPeer::RequestRecord(65, int16_t(kLoad), 0, kRichId,
                                                          Concat({ListValue({TextValue(texts[which]), IntegerValue(1)}), {0}}));
        const auto started = Clock::now();
        if (!session.Send(request, 0) ||
            !session.ServeUntil([&] { return red ? redPixels(screen) > 10 : redPixels(screen) == 0; }, 10000)) {
            state.SkipWithError("the loaded text did not show");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        which ^= 1;
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
}
BENCHMARK(BM_LoadMegabyteRichTextUntilShown)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
