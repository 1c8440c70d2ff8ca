// Skinned forms as a user meets them, run by hand on a display (DISPLAY set, no window manager needed): the
// real vornpg against the scripted server.
//  - a repaint of a skinned form (picture borders, a caption band, the close, maximise and minimise
//    buttons and the system-menu corner, three controls) asked by method 92 refreshNow, which paints at
//    once: request to reply (median; target below 4 ms);
//  - an application skin (command 152) taken by 20 open forms, alternating between two skins of different
//    colours: request to the last form's caption band on the screen in the new colour (median; target
//    below 50 ms), and the share until the client's reply.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "FormSession.h"
#include "ScreenSkins.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

// After the test headers, whose names Xlib's macros would take.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace screenskins;

constexpr uint32_t kFormId = 7001;
constexpr int16_t kLeft = 40;
constexpr int16_t kTop = 40;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint8_t kRequestMethod = 65;
constexpr int16_t kMethodRefreshNow = 92;
constexpr uint8_t kRequestSetFormSkin = 21;
constexpr uint8_t kCommandApplicationSkin = 152;
constexpr int kForms = 20;

class Screen {
public:
    Screen() : m_display(XOpenDisplay(nullptr)) {}
    ~Screen()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool ok() const { return m_display != nullptr; }
    int32_t pixel(int x, int y)
    {
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return -1;
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return int32_t(value & 0xFFFFFF);
    }

private:
    Display* m_display;
};

// A form with a control box, maximise and minimise boxes and three controls.
FormSpec skinnedForm(uint32_t id, int16_t left, int16_t top, int16_t width = 300, int16_t height = 200)
{
    FormSpec form;
    form.objectId = id;
    form.left = left;
    form.top = top;
    form.clientWidth = width;
    form.clientHeight = height;
    form.backColor = kBackColor;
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

bool waitForPixel(FormSession& session, Screen& screen, int x, int y, int32_t rgb)
{
    return session.ServeUntil([&] { return screen.pixel(x, y) == rgb; }, 20000);
}

// A session with its forms created and shown while the run waits.
bool startWithForms(FormSession& session, const std::vector<FormSpec>& forms)
{
    if (!session.Start())
        return false;
    for (const FormSpec& form : forms)
        if (!session.Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(form)), 1) ||
            !session.Send(ShowFormRequest(1, form.objectId, false), 1))
            return false;
    return bool(session.peer().SendBody(ServerReply(1, 0)));
}

double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

const char* displayMissing(const Screen& screen)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no display";
    return screen.ok() ? nullptr : "the display cannot be reached";
}

void BM_SkinnedFormRepaint(benchmark::State& state)
{
    Screen screen;
    if (const char* why = displayMissing(screen)) {
        state.SkipWithError(why);
        return;
    }
    FormSession session(std::getenv("DISPLAY"));
    if (!startWithForms(session, {skinnedForm(kFormId, kLeft, kTop)}) ||
        !session.Send(binaryRequest(kRequestSetFormSkin, kFormId, FrameSkinBlock()), 0) ||
        !waitForPixel(session, screen, kLeft + 150, kTop + 2, int32_t(kTopRgb)) ||
        !waitForPixel(session, screen, kLeft + kSide + 295, kTop + kCaption + 195, kBackRgb)) {
        state.SkipWithError("the skinned form was not shown");
        return;
    }
    const Bytes refresh = ScriptedPeer::RequestRecord(kRequestMethod, kMethodRefreshNow, 0, kFormId, {0, 0});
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
    state.counters["median_ms"] = median(samples);
}
BENCHMARK(BM_SkinnedFormRepaint)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ApplicationSkinTo20Forms(benchmark::State& state)
{
    Screen screen;
    if (const char* why = displayMissing(screen)) {
        state.SkipWithError(why);
        return;
    }
    // Side by side in five rows of four, so that no form hides another's caption band.
    constexpr int16_t kWidth = 230, kHeight = 140, kStepX = 250, kStepY = 180;
    std::vector<FormSpec> forms;
    for (int i = 0; i < kForms; ++i)
        forms.push_back(skinnedForm(kFormId + 10 * uint32_t(i), int16_t(kLeft + kStepX * (i % 4)),
                                    int16_t(kTop + kStepY * (i / 4)), kWidth, kHeight));
    FormSession session(std::getenv("DISPLAY"));
    // The last form's caption band and its client's far corner.
    const int lastX = kLeft + kStepX * 3;
    const int lastY = kTop + kStepY * 4;
    const Bytes blocks[2] = {FrameSkinBlock(), FrameSkinBlock(0x20C0C0)};
    const int32_t colours[2] = {int32_t(kTopRgb), 0x20C0C0};
    if (!startWithForms(session, forms) || !waitForPixel(session, screen, lastX + kWidth - 5, lastY + kHeight - 5, kBackRgb)) {
        state.SkipWithError("the forms were not shown");
        return;
    }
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
        if (!waitForPixel(session, screen, lastX + kWidth / 2, lastY + 2, colours[which])) {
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
    state.counters["median_ms"] = median(samples);
    // The share until the client's reply: the skin read and every frame re-styled, before the paints.
    state.counters["reply_median_ms"] = median(replies);
}
BENCHMARK(BM_ApplicationSkinTo20Forms)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
