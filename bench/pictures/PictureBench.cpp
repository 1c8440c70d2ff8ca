// A 256 x 256 PNG from the server's bytes: made into a picture (checked, decoded by the Java side) and
// drawn, against the same bytes found again in the picture cache and drawn, against drawing the picture
// already made. Each on the application's event thread into an off-screen buffer; medians of 200 runs.
#include <benchmark/benchmark.h>

#include <FreeImage.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "support/EventThreadApp.h"
#include "TestImages.h"
#include "applic/CApplication.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"

namespace {

constexpr int kSide = 256;
constexpr int kRuns = 200;

// Red follows x, green follows y and blue is their exclusive or: (3, 5) gives 0x030506. Both
// coordinates must stay below 256, as kSide ensures; a larger y would spill into red and a larger
// x past red.
uint32_t gradient(int x, int y)
{
    return static_cast<uint32_t>((x << 16) | (y << 8) | ((x ^ y) & 0xFF));
}

struct Setup {
    CApplication* app = nullptr;
    Java::Graphics2D* graphics = nullptr;
    Bytes png;
};

// The first benchmark to call this builds the static Setup, and the later ones share its
// application, buffer and PNG. If the application does not start, graphics stays null, which is
// what each benchmark tests before it skips.
Setup& setup()
{
    static Setup s = [] {
        Setup made;
        // Added before the application starts, because a JVM takes its options when it is created.
        Java::PGRuntime::addJVMOption("-Djava.awt.headless=true");
        const char* why = "";
        made.app = StartEventThreadApp("bench", &why);
        if (!made.app)
            return made;
        made.png = EncodeImage(FIF_PNG, kSide, kSide, gradient);
        OnEventThread([&made] {
            Java::PGDraw* kit = made.app->GetJavaApplication()->getDrawKit();
            // The 20 extra pixels leave a margin of 10 on each side of kPlace: the picture covers
            // 10 to 266 of 276.
            made.graphics = kit ? kit->mcreateOffscreenBuffer(kSide + 20, kSide + 20) : nullptr;
        });
        return made;
    }();
    return s;
}

// Runs the step kRuns times on the event thread; the median in microseconds.
template <class Step>
double median(Step step)
{
    std::vector<double> micros;
    // The whole loop is one task on the event thread, so the hand-over to that thread stays out of
    // each sample; the runs share one canvas.
    OnEventThread([&] {
        CCanvas canvas(setup().graphics);
        for (int i = 0; i < kRuns; ++i) {
            const auto start = std::chrono::steady_clock::now();
            step(canvas);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    });
    std::sort(micros.begin(), micros.end());
    // For 200 sorted samples this is index 100, the upper of the two middle values; with no
    // samples the result is 0.
    return micros.empty() ? 0 : micros[micros.size() / 2];
}

const Rect kPlace{10, 10, 10 + kSide, 10 + kSide};

void draw(CInUsePic* picture, CCanvas& canvas)
{
    DrawPicture(picture, &canvas, kPlace, 0, 0, false, PICTURE_SRCCOPY, 0xFFFFFFFF, 1);
}

void BM_DecodeAndDrawPng(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.graphics) {
        state.SkipWithError("no Java runtime");
        return;
    }
    double us = 0;
    for (auto _ : state) {
        us = median([&s](CCanvas& canvas) {
            CInUsePic* picture = nullptr;
            if (CInUsePic::Make(s.png.data(), static_cast<uint32_t>(s.png.size()), 0, &picture) == VR_OK) {
                // Drawing and releasing are both inside the step, so both count in the sample and
                // no picture is carried over to the next run.
                draw(picture, canvas);
                picture->Release();
            }
        });
    }
    state.counters["median_us"] = us;
}
// One iteration is enough, since median repeats the step kRuns times itself; the figure to read is
// median_us, while the library's own time covers the whole batch.
BENCHMARK(BM_DecodeAndDrawPng)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CachedBytesAndDrawPng(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.graphics) {
        state.SkipWithError("no Java runtime");
        return;
    }
    // This reference is held through all the runs, so the release at the end of a step does not
    // give up the last one and the next run can find the picture again.
    CInUsePic* kept = nullptr;
    OnEventThread([&] {
        CreatePictureFromValue(&kept, s.png.data(), static_cast<uint32_t>(s.png.size()), 0, true, 0, 0);
    });
    double us = 0;
    for (auto _ : state) {
        us = median([&s](CCanvas& canvas) {
            CInUsePic* picture = nullptr;
            CreatePictureFromValue(&picture, s.png.data(), static_cast<uint32_t>(s.png.size()), 0, true, 0, 0);
            draw(picture, canvas);
            ReleasePictureRef(&picture);
        });
    }
    // Given back on the event thread, where it was taken, and after the last run has finished.
    OnEventThread([&] { ReleasePictureRef(&kept); });
    state.counters["median_us"] = us;
}
BENCHMARK(BM_CachedBytesAndDrawPng)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawDecodedPng(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.graphics) {
        state.SkipWithError("no Java runtime");
        return;
    }
    CInUsePic* picture = nullptr;
    // Made once before the loop, so the samples hold the drawing alone.
    OnEventThread([&] { CInUsePic::Make(s.png.data(), static_cast<uint32_t>(s.png.size()), 0, &picture); });
    double us = 0;
    for (auto _ : state)
        us = median([picture](CCanvas& canvas) { draw(picture, canvas); });
    OnEventThread([&] { ReleasePictureRef(&picture); });
    state.counters["median_us"] = us;
}
BENCHMARK(BM_DrawDecodedPng)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
