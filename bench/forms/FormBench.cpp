// The forms as a user meets them, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server, the screen read through Xlib and clicked through XTest.
//  - a form of 200 controls (labels, buttons and check boxes) from request 138 to the end of its first
//    paint, seen as its colour on the screen (median; target below 10 ms and below half of headless
//    Chromium's time to the frame for the same form, bench/browser/chromium-form200, on the same cores);
//  - a click on a button to event 4 written to the socket, read by the server: from the release, the button
//    held until it shows pressed as a finger holds it (median; target below 0.5 ms), and from the press;
//  - a repaint of a skinned form (picture borders, a caption band, the close, maximise and minimise
//    buttons and the system-menu corner, three controls) asked by method 92 refreshNow, which paints at
//    once: request to reply (median; target below 4 ms);
//  - an application skin (command 152) taken by 20 open forms, alternating between two skins of different
//    colours: request to the last form's caption band on the screen in the new colour (median; target
//    below 50 ms), and the share until the client's reply;
//  - the client's resident memory (VmRSS) over 20 forms of 200 controls made, shown and unloaded one
//    after another: after the first and after the last (target: the last within 1.3 times the first),
//    and once the idle client has given memory back; the same over 800 empty forms; and around a text
//    box given a million characters and then a short text again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ScreenSkins.h"
#include "peer/ClientFormRecords.h"
#include "peer/ControlParts.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

#include "support/BenchForms.h"
#include "support/BenchSamples.h"

// Last: it brings Xlib, whose macros would take the names of the headers above.
#include "ScreenBench.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace screenskins;

constexpr uint32_t kBaseFormId = 7001;
constexpr uint32_t kButtonId = 7003;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
// Colours as the server writes them (0x00BBGGRR) and as the screen shows them.
constexpr uint32_t kBaseColor = 0x00D09060;
constexpr int32_t kBaseRgb = 0x6090D0;
constexpr uint32_t kBenchColors[2] = {0x0060C0A0, 0x00A0C060};
constexpr int32_t kBenchRgb[2] = {0xA0C060, 0x60C0A0};

// The form the server shows first: 300 by 200 with a label, a button and a check box.
FormSpec baseForm()
{
    return OrdersForm(kBaseFormId, kLeft, kTop, kBaseColor);
}

// 200 controls in 20 rows of 10, a label, a button and a check box in turn; a free strip at the bottom.
constexpr int16_t kGridWidth = 10 * 80 + 20;
constexpr int16_t kGridHeight = 20 * 28 + 40;
FormSpec gridForm(uint32_t id, int colour)
{
    FormSpec form;
    form.objectId = id;
    form.left = kLeft;
    form.top = kTop;
    form.clientWidth = kGridWidth;
    form.clientHeight = kGridHeight;
    form.backColor = kBenchColors[colour];
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    const uint8_t kinds[3] = {ControlSpec::kLabel, ControlSpec::kButton, ControlSpec::kCheckBox};
    for (uint32_t i = 0; i < 200; ++i) {
        const int16_t left = int16_t(10 + (i % 10) * 80);
        const int16_t top = int16_t(10 + (i / 10) * 28);
        form.controls.push_back(BenchControl(kinds[i % 3], id + 1 + i, left, top, 76, 24, "Item " + std::to_string(i)));
    }
    return form;
}

// The base form's far corner: its colour shows once it is painted.
std::function<bool()> basePainted(BenchScreen& screen)
{
    return [&screen] { return screen.pixel(kLeft + 295, kTop + 195) == kBaseRgb; };
}

void BM_Form200FromRequestToFirstPaint(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!StartScreenBench(state, screen, session, {baseForm()}, basePainted(screen)))
        return;
    std::vector<double> samples;
    uint32_t id = 10000;
    int colour = 0;
    for (auto _ : state) {
        const Bytes create = CreateFormRequest(0, FormSession::kApplicationId, FormRecord(gridForm(id, colour)));
        const auto started = Clock::now();
        if (!session.Send(create, 0) || !session.Send(ShowFormRequest(0, id, false), 0) ||
            !screen.waitForPixel(kLeft + kGridWidth - 5, kTop + kGridHeight - 5, kBenchRgb[colour], 10000)) {
            state.SkipWithError("the form of 200 controls was not painted");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        state.PauseTiming();
        session.Send(UnloadFormRequest(0, id), 0);
        state.ResumeTiming();
        id += 1000;
        colour ^= 1;
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_Form200FromRequestToFirstPaint)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ButtonClickToEventOnTheSocket(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!StartScreenBench(state, screen, session, {baseForm()}, basePainted(screen)))
        return;
    const auto isClick = [](const Bytes& r) {
        return r.size() >= 13 && r[0] == 2 && (r[1] | r[2] << 8) == 4 &&
               uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) == kButtonId;
    };
    // The button's edges as the screen shows them: its pressed face draws them in other colours, and the
    // focus mark it takes with the first click lies inside them.
    const auto button = [&] {
        std::vector<int32_t> edges = screen.area(kLeft + 20, kTop + 60, 100, 2);
        const std::vector<int32_t> bottom = screen.area(kLeft + 20, kTop + 88, 100, 2);
        edges.insert(edges.end(), bottom.begin(), bottom.end());
        return edges;
    };
    const auto shows = [&](const std::vector<int32_t>& face, bool same, int timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while ((button() == face) != same)
            if (Clock::now() > deadline)
                return false;
        return true;
    };
    // The face it shows once it has the focus, which the first click gives it: taken when it has stayed
    // the same a while.
    screen.moveTo(kLeft + 70, kTop + 75);
    screen.press(true);
    screen.press(false);
    if (!session.serving().AwaitMatch(isClick, 10000, true, "the first click") || !session.serving().Answer(session.serving().Last())) {
        state.SkipWithError("no event 4 came");
        return;
    }
    std::vector<int32_t> up = button();
    for (auto since = Clock::now(), deadline = since + std::chrono::seconds(2); Clock::now() < deadline;) {
        std::vector<int32_t> now = button();
        if (now != up) {
            up = std::move(now);
            since = Clock::now();
        } else if (Clock::now() - since > std::chrono::milliseconds(200)) {
            break;
        }
    }
    std::vector<double> samples;
    std::vector<double> fromPress;
    // Two places on the button far enough apart that no click counts as the second of a double click.
    const int places[2] = {kLeft + 30, kLeft + 110};
    int place = 0;
    for (auto _ : state) {
        screen.moveTo(places[place], kTop + 75);
        place ^= 1;
        // The last click's pressed face stays a moment; as a user's finger does, the button is pressed
        // when it shows up and let go once it shows pressed.
        if (!shows(up, true, 2000)) {
            state.SkipWithError("the button did not show up again");
            return;
        }
        screen.press(true);
        const auto pressed = Clock::now();
        if (!shows(up, false, 2000)) {
            state.SkipWithError("the button did not show pressed");
            return;
        }
        screen.press(false);
        const auto released = Clock::now();
        if (!session.serving().AwaitMatch(isClick, 10000, true, "the click")) {
            state.SkipWithError("no event 4 came");
            return;
        }
        const auto read = Clock::now();
        const double us = std::chrono::duration<double, std::micro>(read - released).count();
        session.serving().Answer(session.serving().Last());
        state.SetIterationTime(us / 1e6);
        samples.push_back(us);
        fromPress.push_back(std::chrono::duration<double, std::micro>(read - pressed).count());
    }
    state.counters["median_us"] = Median(samples);
    // The press, its pressed face painted and shown, and the release: what a click without a pause costs.
    state.counters["press_median_us"] = Median(fromPress);
}
BENCHMARK(BM_ButtonClickToEventOnTheSocket)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);


// The skinned forms' benchmarks.
constexpr uint32_t kSkinnedFormId = 8001;
constexpr uint8_t kRequestMethod = 65;
constexpr int16_t kMethodRefreshNow = 92;
constexpr uint8_t kRequestSetFormSkin = 21;
constexpr uint8_t kCommandApplicationSkin = 152;
constexpr int kForms = 20;

// A form with a control box, maximise and minimise boxes and three controls.
FormSpec skinnedForm(uint32_t id, int16_t left, int16_t top, int16_t width = 300, int16_t height = 200)
{
    FormSpec form;
    form.objectId = id;
    form.left = left;
    form.top = top;
    form.clientWidth = width;
    form.clientHeight = height;
    form.backColor = kBaseColor;
    form.borderStyle = 2;
    form.flags = 0x0002 | 0x0004 | 0x0010 | 0x0040;
    form.caption = "Orders";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    const auto control = [&](uint8_t type, uint32_t offset, int16_t y, const char* caption) {
        ControlSpec c;
        c.type = type;
        c.objectId = id + offset;
        c.left = 20;
        c.top = y;
        c.width = 150;
        c.height = 26;
        c.caption = caption;
        return c;
    };
    form.controls = {control(ControlSpec::kLabel, 1, 20, "Customer orders"),
                     control(ControlSpec::kButton, 2, 60, "Open"),
                     control(ControlSpec::kCheckBox, 3, 110, "Express")};
    return form;
}

Bytes binaryRequest(uint8_t command, uint32_t target, const Bytes& block)
{
    return ScriptedPeer::RequestRecord(command, 0, 0, target, Concat({BinaryValue(block), {0}}));
}

bool servedUntilPixel(FormSession& session, BenchScreen& screen, int x, int y, int32_t rgb)
{
    return session.ServeUntil([&] { return screen.pixel(x, y) == rgb; }, 20000);
}

void BM_SkinnedFormRepaint(benchmark::State& state)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    if (!StartScreenBench(state, screen, session, {skinnedForm(kSkinnedFormId, kLeft, kTop)}, [] { return true; }))
        return;
    if (!session.Send(binaryRequest(kRequestSetFormSkin, kSkinnedFormId, FrameSkinBlock()), 0) ||
        !servedUntilPixel(session, screen, kLeft + 150, kTop + 2, int32_t(kTopRgb)) ||
        !servedUntilPixel(session, screen, kLeft + kSide + 295, kTop + kCaption + 195, kBaseRgb)) {
        state.SkipWithError("the skinned form was not shown");
        return;
    }
    const Bytes refresh = ScriptedPeer::RequestRecord(kRequestMethod, kMethodRefreshNow, 0, kSkinnedFormId, {0, 0});
    std::vector<double> samples;
    for (auto _ : state) {
        const auto started = Clock::now();
        if (!session.Send(refresh, 0)) {
            state.SkipWithError("no reply to refreshNow");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_SkinnedFormRepaint)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ApplicationSkinTo20Forms(benchmark::State& state)
{
    BenchScreen screen;
    // Side by side in five rows of four, so that no form hides another's caption band.
    constexpr int16_t kWidth = 230, kHeight = 140, kStepX = 250, kStepY = 180;
    std::vector<FormSpec> forms;
    for (int i = 0; i < kForms; ++i)
        forms.push_back(skinnedForm(kSkinnedFormId + 10 * uint32_t(i), int16_t(kLeft + kStepX * (i % 4)),
                                    int16_t(kTop + kStepY * (i / 4)), kWidth, kHeight));
    FormSession session(std::getenv("DISPLAY"));
    session.serving().pollMs = 0;
    // The last form's caption band and its client's far corner.
    const int lastX = kLeft + kStepX * 3;
    const int lastY = kTop + kStepY * 4;
    const Bytes blocks[2] = {FrameSkinBlock(), FrameSkinBlock(0x20C0C0)};
    const int32_t colours[2] = {int32_t(kTopRgb), 0x20C0C0};
    if (!StartScreenBench(state, screen, session, forms,
                          [&] { return screen.pixel(lastX + kWidth - 5, lastY + kHeight - 5) == kBaseRgb; }))
        return;
    std::vector<double> samples;
    std::vector<double> replies;
    int which = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        if (!session.Send(binaryRequest(kCommandApplicationSkin, FormSession::kApplicationId, Bytes(blocks[which])), 0)) {
            state.SkipWithError("no reply to the application skin");
            return;
        }
        replies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        if (!servedUntilPixel(session, screen, lastX + kWidth / 2, lastY + 2, colours[which])) {
            const std::string why = "the application skin was not shown after " + std::to_string(samples.size()) +
                                    " changes: the caption band shows " + std::to_string(screen.pixel(lastX + kWidth / 2, lastY + 2));
            state.SkipWithError(why.c_str());
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        which ^= 1;
    }
    state.counters["median_ms"] = Median(samples);
    // The share until the client's reply: the skin read and every frame re-styled, before the paints.
    state.counters["reply_median_ms"] = Median(replies);
}
BENCHMARK(BM_ApplicationSkinTo20Forms)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);


// The memory benchmarks.

// The client's resident memory in MB, as /proc tells it; 0 when it cannot be read.
double residentMb(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
    return 0;
}

// The resident memory once the idle client has given back what it holds: the least seen while it
// stays idle, until it has not fallen for over twice the collector's idle interval (a last young
// collection just after the forms puts the idle one off by up to an interval), or for 40 s in all.
double idleResidentMb(int pid)
{
    double least = residentMb(pid);
    auto fell = Clock::now();
    const auto deadline = fell + std::chrono::seconds(40);
    while (Clock::now() < deadline && Clock::now() - fell < std::chrono::seconds(12)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const double now = residentMb(pid);
        if (now < least - 0.5) {
            least = now;
            fell = Clock::now();
        }
    }
    return least;
}

// Makes, shows and unloads forms one after another, each seen painted, and reports the resident memory
// after the first and after the last.
void formsOneAfterAnother(benchmark::State& state, int count, const std::function<FormSpec(uint32_t, int)>& make,
                          int16_t width, int16_t height)
{
    BenchScreen screen;
    FormSession session(std::getenv("DISPLAY"));
    if (!StartScreenBench(state, screen, session, {baseForm()}, basePainted(screen)))
        return;
    const int pid = session.run().pid;
    for (auto _ : state) {
        double first = 0;
        uint32_t id = 10000;
        for (int i = 0; i < count; ++i, id += 1000) {
            const int colour = i % 2;
            if (!session.Send(CreateFormRequest(0, FormSession::kApplicationId, FormRecord(make(id, colour))), 0) ||
                !session.Send(ShowFormRequest(0, id, false), 0) ||
                !screen.waitForPixel(kLeft + width - 5, kTop + height - 5, kBenchRgb[colour], 10000) ||
                !session.Send(UnloadFormRequest(0, id), 0)) {
                state.SkipWithError("a form was not shown");
                return;
            }
            if (i == 0)
                first = residentMb(pid);
        }
        const double last = residentMb(pid);
        state.counters["first_MB"] = first;
        state.counters["last_MB"] = last;
        state.counters["last_to_first"] = first > 0 ? last / first : 0;
        const double idle = idleResidentMb(pid);
        state.counters["idle_MB"] = idle;
        state.counters["idle_to_first"] = first > 0 ? idle / first : 0;
    }
}

void BM_ResidentMemoryOver20FormsOf200Controls(benchmark::State& state)
{
    formsOneAfterAnother(state, 20, gridForm, kGridWidth, kGridHeight);
}
BENCHMARK(BM_ResidentMemoryOver20FormsOf200Controls)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ResidentMemoryOver800EmptyForms(benchmark::State& state)
{
    const auto empty = [](uint32_t id, int colour) {
        FormSpec form = gridForm(id, colour);
        form.controls.clear();
        return form;
    };
    formsOneAfterAnother(state, 800, empty, kGridWidth, kGridHeight);
}
BENCHMARK(BM_ResidentMemoryOver800EmptyForms)->Iterations(1)->Unit(benchmark::kMillisecond);

// A text box of several lines on the base form takes a million characters, then a short text again.
void BM_ResidentMemoryAroundAMillionCharacterText(benchmark::State& state)
{
    constexpr uint32_t kBoxId = 7005;
    constexpr uint16_t kPropertyText = 1916;
    BenchScreen screen;
    FormSpec form = baseForm();
    TextBoxPart part;
    part.scrollVertical = 1;
    part.integralHeight = 0;
    ControlSpec box = BenchControl(ControlSpec::kTextBox, kBoxId, 180, 60, 110, 120, "");
    box.fields = ClassPartFields(part);
    form.controls.push_back(box);
    FormSession session(std::getenv("DISPLAY"));
    if (!StartScreenBench(state, screen, session, {form}, basePainted(screen)))
        return;
    const int pid = session.run().pid;
    std::string text;
    for (int line = 0; text.size() < 1000000; ++line)
        text += "Line " + std::to_string(line) + " of a long text given to one box\n";
    text.resize(1000000);
    for (auto _ : state) {
        state.counters["before_MB"] = residentMb(pid);
        if (!session.Send(SetPropertyRequest(0, kBoxId, kPropertyText, TextValue(text)), 0)) {
            state.SkipWithError("the long text was refused");
            return;
        }
        state.counters["long_MB"] = residentMb(pid);
        if (!session.Send(SetPropertyRequest(0, kBoxId, kPropertyText, TextValue("short")), 0)) {
            state.SkipWithError("the short text was refused");
            return;
        }
        state.counters["short_MB"] = residentMb(pid);
        state.counters["idle_MB"] = idleResidentMb(pid);
    }
}
BENCHMARK(BM_ResidentMemoryAroundAMillionCharacterText)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
