// The list box as a user meets it, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server, the screen read through Xlib, keys pressed through XTest.
//  - 10,000 items added by the server in one message, from the request to the rows painted (median;
//    target below 50 ms);
//  - a selection moved by Down to the highlight on the next row, after presses that warm the JVM up
//    (median; target below 5 ms);
//  - a PageDown in a display window onto 100,000 entries, the server sending the next page, to the new
//    page painted (median; target below 8 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/BenchSamples.h"

// After the other headers: it brings Xlib, whose macros would take the names of the headers above.
#include "ScreenBench.h"

#include <X11/keysym.h>

namespace {

constexpr uint32_t kFormId = 7501;
constexpr uint32_t kListId = 7502;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
constexpr int kLine = 20;
constexpr int kRows = 10;
constexpr int kWarmPresses = 300;
constexpr int16_t kListLeft = 20;
constexpr int16_t kListTop = 20;
constexpr int16_t kListWidth = 220;
constexpr int16_t kListHeight = 4 + kRows * kLine;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr uint16_t kMethodAddItemAt = 201;
constexpr uint16_t kMethodClear = 203;
constexpr uint16_t kMethodLoadEntries = 232;
constexpr uint16_t kMethodDisplayCollection = 233;
constexpr uint8_t kRequestMethod = 18;
constexpr uint8_t kRequestMethodMore = 65;

FormSpec listForm()
{
    ControlSpec list;
    list.type = ControlSpec::kListBox;
    list.objectId = kListId;
    list.left = kListLeft;
    list.top = kListTop;
    list.width = kListWidth;
    list.height = kListHeight;
    list.backColor = 0x80000005;
    list.flags |= ControlSpec::kTabStop;
    // A 3-D border, lines of 20 pixels, no integral height, a vertical bar; no events.
    list.fields = {{84, 1, 2}, {87, 1, 2}, {90, 2, kLine}, {95, 1, 0}, {97, 1, 2}, {98, 1, 1}, {28, 4, 0}};

    FormSpec form;
    form.objectId = kFormId;
    form.left = kLeft;
    form.top = kTop;
    form.clientWidth = 300;
    form.clientHeight = 260;
    form.backColor = kBackColor;
    form.caption = "Lists";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls = {list};
    return form;
}

// The form's far corner: its colour shows once it is painted.
std::function<bool()> formPainted(BenchScreen& screen)
{
    return [&screen] { return screen.pixel(kLeft + 295, kTop + 255) == kBackRgb; };
}

// A row's band inside the border, left of the bar.
constexpr int kRowX = kLeft + kListLeft + 2;
constexpr int kRowWidth = kListWidth - 4 - 20;

int rowY(int line)
{
    return kTop + kListTop + 2 + line * kLine;
}

int darkIn(BenchScreen& screen, int line)
{
    int n = 0;
    for (int32_t p : screen.area(kRowX, rowY(line), kRowWidth, kLine))
        n += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 0x50;
    return n;
}

bool highlighted(BenchScreen& screen, int line)
{
    int white = 0;
    for (int32_t p : screen.area(kRowX, rowY(line), kRowWidth, kLine))
        white += p == kWhite;
    return white < kRowWidth * kLine / 4;
}

Bytes method(uint8_t request, uint16_t number, uint8_t depth, const Bytes& value)
{
    return ScriptedPeer::RequestRecord(request, int16_t(number), depth, kListId, Concat({value, {0}}));
}

Bytes noValue(uint8_t request, uint16_t number, uint8_t depth)
{
    return ScriptedPeer::RequestRecord(request, int16_t(number), depth, kListId, {0, 0});
}

// The items added one by one; with ends the last record ends the message.
Bytes addItems(int first, int count, uint8_t depth, const char* prefix, bool ends = true)
{
    Bytes body;
    for (int i = 0; i < count; ++i) {
        const bool last = ends && i == count - 1;
        const Bytes record = method(last ? kRequestMethod : kRequestMethodMore, kMethodAddItemAt, depth,
                                    TextValue(prefix + std::to_string(first + i)));
        body.insert(body.end(), record.begin(), record.end());
    }
    return body;
}

void BM_TenThousandItemsToPainted(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    if (!StartScreenBench(state, screen, session, {listForm()}, formPainted(screen)))
        return;
    const Bytes fill = addItems(1, 10000, 0, "Item ");
    std::vector<double> samples;
    for (auto _ : state) {
        if (!TimeUntilShown(
                state, session, samples, [&] { return darkIn(screen, 0) > 10 && darkIn(screen, kRows - 1) > 10; },
                "the items did not show", [&] { return session.Send(fill, 0); }))
            return;
        state.PauseTiming();
        session.Send(noValue(kRequestMethod, kMethodClear, 0), 0);
        session.ServeUntil([&] { return darkIn(screen, 0) == 0; }, 5000);
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_TenThousandItemsToPainted)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DownToRepaint(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    if (!StartScreenBench(state, screen, session, {listForm()}, formPainted(screen)))
        return;
    if (!session.Send(addItems(1, 40, 0, "Item "), 0)) {
        state.SkipWithError("the form was not shown");
        return;
    }
    // The first row clicked: the list has the focus and item 1 is current.
    screen.click(kRowX + 40, rowY(0) + kLine / 2);
    if (!session.ServeUntil([&] { return highlighted(screen, 0); }, 5000)) {
        state.SkipWithError("the first row was not selected");
        return;
    }
    int line = 0;
    // Past the last row Home goes back to the first, out of the time.
    auto wrap = [&] {
        if (line < kRows - 1)
            return;
        screen.key(XK_Home);
        session.ServeUntil([&] { return highlighted(screen, 0); }, 5000);
        line = 0;
    };
    auto moved = [&](int next) {
        return [&screen, &line, next] { return highlighted(screen, next) && !highlighted(screen, line); };
    };
    // The presses a user makes first are not counted: they run while the JVM still compiles the path.
    for (int i = 0; i < kWarmPresses; ++i) {
        screen.key(XK_Down);
        if (!session.ServeUntil(moved(line + 1), 5000)) {
            state.SkipWithError("the selection did not move");
            return;
        }
        ++line;
        wrap();
    }
    std::vector<double> samples;
    std::vector<double> cpu;
    for (auto _ : state) {
        const double ran = ClientCpuMs(session);
        screen.key(XK_Down);
        if (!TimeUntilShown(state, session, samples, moved(line + 1), "the selection did not move"))
            return;
        cpu.push_back(ClientCpuMs(session) - ran);
        ++line;
        state.PauseTiming();
        wrap();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Median(samples);
    state.counters["client_cpu_ms"] = Median(cpu);
}
BENCHMARK(BM_DownToRepaint)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PageDownInHundredThousand(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    if (!StartScreenBench(state, screen, session, {listForm()}, formPainted(screen)))
        return;
    constexpr int kLogical = 100000;
    int first = 1;  // the collection entry shown on the top line
    // The server's page of the display window: the entries cleared and sent again from the new first one.
    auto page = [&](uint8_t depth) {
        Bytes body = noValue(kRequestMethodMore, kMethodClear, depth);
        const Bytes items = addItems(first, kRows, depth, (first / kRows) % 2 ? "Odd " : "Even ", false);
        body.insert(body.end(), items.begin(), items.end());
        const Bytes counts = method(kRequestMethod, kMethodLoadEntries, depth,
                                    ListValue({IntegerValue(kRows), IntegerValue(uint32_t(first + kRows - 1)),
                                               IntegerValue(kLogical), IntegerValue(1)}));
        body.insert(body.end(), counts.begin(), counts.end());
        return body;
    };
    session.serving().answer = [&](const Bytes& record) -> Bytes {
        const uint8_t depth = record.size() > 8 ? record[8] : 0;
        if (record.size() >= 13 && record[0] == 10) {
            first += kRows;
            if (!session.Send(page(depth), depth))
                std::fprintf(stderr, "the page was not taken\n");
        }
        return ServerReply(depth, 0);
    };
    if (!session.Send(method(kRequestMethod, kMethodDisplayCollection, 0, IntegerValue(kLogical)), 0) ||
        !session.Send(page(0), 0)) {
        state.SkipWithError("the collection was not shown");
        return;
    }
    screen.click(kRowX + 40, rowY(0) + kLine / 2);
    if (!session.ServeUntil([&] { return highlighted(screen, 0); }, 5000)) {
        state.SkipWithError("the first row was not selected");
        return;
    }
    std::vector<double> samples;
    std::vector<int32_t> shown = screen.area(kRowX, rowY(0), kRowWidth, kLine);
    for (auto _ : state) {
        const int before = first;
        screen.key(XK_Next);
        // The new page shows: its first line ("Odd" or "Even" and the entry's number) is drawn anew.
        if (!TimeUntilShown(
                state, session, samples,
                [&] {
                    return first != before && darkIn(screen, 0) > 10 &&
                           screen.area(kRowX, rowY(0), kRowWidth, kLine) != shown;
                },
                "the page did not move"))
            return;
        shown = screen.area(kRowX, rowY(0), kRowWidth, kLine);
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_PageDownInHundredThousand)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
