#pragma once
// The benchmarks of work on the application's event thread: its start on the display, made once, and the
// timing of a call there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "support/BenchSamples.h"
#include "support/EventThreadApp.h"

class CApplication;

// Starts the benchmarks' application on the display and has make build its windows on the event thread:
// null, or why not, also when made says the windows were not made. A benchmark keeps the answer for all its
// runs, as the application starts only once.
inline const char* StartBenchApp(const std::function<void(CApplication*)>& make, const std::function<bool()>& made)
{
    CApplication* app = nullptr;
    if (const char* why = StartAppOnDisplay("bench", "Bench", &app))
        return why;
    OnEventThread([&make, app] { make(app); });
    return made() ? nullptr : "the form was not made";
}

// Each iteration's time is the call's on the event thread alone, without the hand-over to it; the median
// and 99th percentile go with it.
inline void TimeOnEventThread(benchmark::State& state, const std::function<void()>& call)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> samples;
    for (auto _ : state) {
        double ms = 0;
        OnEventThread([&ms, &call] {
            const auto start = Clock::now();
            call();
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        });
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
}
