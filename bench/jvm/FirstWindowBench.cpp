// The time from the start of the process to the first painted window on the screen: the JVM, the
// windowing library, an application with its threads, a form, its first paint, seen by java.awt.Robot.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "FakeProgram.h"
#include "support/ScreenRobot.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"

namespace {

// Seconds since boot at which this process started.
double processStart()
{
    FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return 0;
    char buffer[1024] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    buffer[n] = '\0';
    const char* p = buffer;
    // Field 22 (start time, in clock ticks), counted after the command name's closing parenthesis.
    for (const char* q = buffer; *q; ++q)
        if (*q == ')')
            p = q + 1;
    unsigned long long start = 0;
    int field = 2;
    for (const char* q = p; *q && field < 22; ++q) {
        if (*q == ' ') {
            ++field;
            if (field == 22)
                start = std::strtoull(q + 1, nullptr, 10);
        }
    }
    return static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void BM_FirstPaintedWindow(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display");
        return;
    }
    double elapsed = 0;
    for (auto _ : state) {
        Java::PGRuntime* runtime = Java::PGRuntime::getInstance();
        if (!runtime) {
            state.SkipWithError("no JVM");
            return;
        }
        auto* app = new CApplication("first window");
        app->onPaint = [app](GuiEventRecord& record) {
            auto* g = reinterpret_cast<Java::Graphics*>(static_cast<intptr_t>(record.param1));
            Java::PGDraw* kit = app->wrapper()->getDrawKit();
            kit->pdrawFillColor(g, 0x0000FF);
            kit->pdrawFilledRectangle(g, Rect{0, 0, 200, 100});
            return 2;
        };
        if (!app->start(runtime)) {
            state.SkipWithError("the application did not start");
            return;
        }
        app->runOnEventThread([app] {
            Java::PGWindow* form = app->wrapper()->createForm("first", 0, 0, Rect{50, 50, 250, 150}, 0xFFFFFF, true);
            return form && form->show() == 0 ? 0u : 1u;
        });
        ScreenRobot robot;
        if (!robot.waitForPixel(150, 100, 0xFF0000, 10000)) {
            state.SkipWithError("the window was not painted");
            return;
        }
        elapsed = now() - processStart();
    }
    state.counters["first_paint_ms"] = elapsed * 1000.0;
}
BENCHMARK(BM_FirstPaintedWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
