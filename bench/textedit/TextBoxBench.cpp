// The text box as a user meets it, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server, the screen read through Xlib, keys pressed through XTest.
//  - a key press on a text box to its character on the screen, through the key hand-back to the
//    application's thread and back to the peer (median and 99th percentile; target below 2 ms);
//  - the server's text of 10,000 characters set into a box, from the request to its reply (median;
//    target below 5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FormSession.h"
#include "peer/ClientFormRecords.h"
#include "peer/ControlParts.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

// After the test headers, whose names Xlib's macros would take.
#include "support/BenchScreen.h"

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

// The columns of the area with a dark pixel: the caret is one, a typed "w" several more.
int darkColumns(BenchScreen& screen, int x, int y, int width, int height)
{
    const std::vector<int32_t> colours = screen.area(x, y, width, height);
    if (colours.empty())
        return -1;
    int columns = 0;
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            const int32_t p = colours[size_t(j) * size_t(width) + size_t(i)];
            if ((p >> 16 & 0xFF) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p & 0xFF) < 0x60) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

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

bool startWithBox(BenchScreen& screen, FormSession& session)
{
    ::testing::AssertionResult started = session.Start();
    if (started)
        started = session.Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(boxForm())), 1);
    if (started)
        started = session.Send(ShowFormRequest(1, kFormId, false), 1);
    if (started && !session.peer().SendBody(ServerReply(1, 0)))
        started = ::testing::AssertionFailure() << "the reply to the form's showing";
    if (started)
        started = session.ServeUntil([&] { return screen.pixel(kLeft + 355, kTop + 75) == kBackRgb; }, 20000);
    if (!started)
        std::fprintf(stderr, "%s\n", started.message());
    return bool(started);
}

double percentile(std::vector<double> samples, double share)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = std::min(samples.size() - 1, static_cast<std::size_t>(share * double(samples.size())));
    return samples[at];
}

// The box's text area on the screen, inside its border.
constexpr int kAreaX = kLeft + kBoxLeft + 3;
constexpr int kAreaY = kTop + kBoxTop + 3;
constexpr int kAreaWidth = 60;
constexpr int kAreaHeight = kBoxHeight - 6;

void BM_KeyPressToCharacterOnScreen(benchmark::State& state)
{
    BenchScreen screen;
    if (const char* why = screen.missing()) {
        state.SkipWithError(why);
        return;
    }
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!startWithBox(screen, session)) {
        state.SkipWithError("the form was not shown");
        return;
    }
    screen.click(kLeft + kBoxLeft + 150, kTop + kBoxTop + kBoxHeight / 2);
    std::vector<double> samples;
    for (auto _ : state) {
        const int before = darkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight);
        screen.key(XK_W);
        const auto pressed = Clock::now();
        if (!session.ServeUntil(
                [&] { return darkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight) >= before + 3; }, 5000)) {
            state.SkipWithError("the typed character did not show");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        // The server empties the box again, out of the time.
        state.PauseTiming();
        session.Send(SetPropertyRequest(0, kBoxId, kPropertyText, TextValue("")), 0);
        session.ServeUntil([&] { return darkColumns(screen, kAreaX, kAreaY, kAreaWidth, kAreaHeight) <= 2; }, 5000);
        state.ResumeTiming();
    }
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = percentile(samples, 0.99);
}
BENCHMARK(BM_KeyPressToCharacterOnScreen)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SetText10000Characters(benchmark::State& state)
{
    BenchScreen screen;
    if (const char* why = screen.missing()) {
        state.SkipWithError(why);
        return;
    }
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!startWithBox(screen, session)) {
        state.SkipWithError("the form was not shown");
        return;
    }
    std::string texts[2] = {std::string(10000, 'a'), std::string(10000, 'b')};
    std::vector<double> samples;
    int which = 0;
    for (auto _ : state) {
        const Bytes request = SetPropertyRequest(0, kBoxId, kPropertyText, TextValue(texts[which]));
        const auto started = Clock::now();
        if (!session.Send(request, 0)) {
            state.SkipWithError("the text was not set");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        which ^= 1;
    }
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = percentile(samples, 0.99);
}
BENCHMARK(BM_SetText10000Characters)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
