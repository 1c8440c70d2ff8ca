// The text box as a user meets it, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server, the screen read through Xlib, keys pressed through XTest.
//  - a key press on a text box to its character on the screen, through the key hand-back to the
//    application's thread and back to the peer (median and 99th percentile; target below 5 ms);
//  - the server's text of 10,000 characters set into a box, from the request to its reply (median;
//    target below 10 ms).
#include <benchmark/benchmark.h>

#include <dlfcn.h>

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
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

// The screen through Xlib; the mouse and keys through XTest, loaded by name.
class Screen {
public:
    Screen()
    {
        m_display = XOpenDisplay(nullptr);
        m_xtest = dlopen("libXtst.so.6", RTLD_NOW);
        if (m_xtest) {
            m_motion = reinterpret_cast<Motion>(dlsym(m_xtest, "XTestFakeMotionEvent"));
            m_button = reinterpret_cast<Button>(dlsym(m_xtest, "XTestFakeButtonEvent"));
            m_key = reinterpret_cast<Key>(dlsym(m_xtest, "XTestFakeKeyEvent"));
        }
    }
    ~Screen()
    {
        if (m_display)
            XCloseDisplay(m_display);
        if (m_xtest)
            dlclose(m_xtest);
    }
    bool ok() const { return m_display && m_motion && m_button && m_key; }
    int32_t pixel(int x, int y)
    {
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return -1;
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return int32_t(value & 0xFFFFFF);
    }
    // The columns of the area with a dark pixel: the caret is one, a typed "w" several more.
    int darkColumns(int x, int y, int width, int height)
    {
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, unsigned(width), unsigned(height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return -1;
        int columns = 0;
        for (int i = 0; i < width; ++i) {
            for (int j = 0; j < height; ++j) {
                const unsigned long p = XGetPixel(image, i, j);
                if ((p >> 16 & 0xFF) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p & 0xFF) < 0x60) {
                    ++columns;
                    break;
                }
            }
        }
        XDestroyImage(image);
        return columns;
    }
    void click(int x, int y)
    {
        m_motion(m_display, -1, x, y, 0);
        m_button(m_display, 1, True, 0);
        m_button(m_display, 1, False, 0);
        XFlush(m_display);
    }
    void key(KeySym symbol)
    {
        const unsigned int code = XKeysymToKeycode(m_display, symbol);
        m_key(m_display, code, True, 0);
        m_key(m_display, code, False, 0);
        XFlush(m_display);
    }

private:
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned int, Bool, unsigned long);
    using Key = int (*)(Display*, unsigned int, Bool, unsigned long);
    Display* m_display = nullptr;
    void* m_xtest = nullptr;
    Motion m_motion = nullptr;
    Button m_button = nullptr;
    Key m_key = nullptr;
};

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

bool startWithBox(Screen& screen, FormSession& session)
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

const char* displayMissing(Screen& screen)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no display";
    if (!screen.ok())
        return "the display or XTest cannot be reached";
    return nullptr;
}

// The box's text area on the screen, inside its border.
constexpr int kAreaX = kLeft + kBoxLeft + 3;
constexpr int kAreaY = kTop + kBoxTop + 3;
constexpr int kAreaWidth = 60;
constexpr int kAreaHeight = kBoxHeight - 6;

void BM_KeyPressToCharacterOnScreen(benchmark::State& state)
{
    Screen screen;
    if (const char* why = displayMissing(screen)) {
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
        const int before = screen.darkColumns(kAreaX, kAreaY, kAreaWidth, kAreaHeight);
        screen.key(XK_W);
        const auto pressed = Clock::now();
        if (!session.ServeUntil(
                [&] { return screen.darkColumns(kAreaX, kAreaY, kAreaWidth, kAreaHeight) >= before + 3; }, 5000)) {
            state.SkipWithError("the typed character did not show");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        // The server empties the box again, out of the time.
        state.PauseTiming();
        session.Send(SetPropertyRequest(0, kBoxId, kPropertyText, TextValue("")), 0);
        session.ServeUntil([&] { return screen.darkColumns(kAreaX, kAreaY, kAreaWidth, kAreaHeight) <= 2; }, 5000);
        state.ResumeTiming();
    }
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = percentile(samples, 0.99);
}
BENCHMARK(BM_KeyPressToCharacterOnScreen)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SetText10000Characters(benchmark::State& state)
{
    Screen screen;
    if (const char* why = displayMissing(screen)) {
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
