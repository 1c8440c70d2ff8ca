// From starting the process to the start-up application's posting thread running. The posting thread's
// first action is to have the event thread bound, which the program logs; the time until that line
// appears is what is measured (the target is below 700 ms). The run then ends by itself.
#include "ProgramRunner.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void ProcessStartToPostingThread(benchmark::State& state)
{
    ProgramRunner runner;
    runner.setEnv("DISPLAY", "");
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        ProgramRun run = runner.start({"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=9"});
        if (!runner.waitForOutput(run, " bound, result 0", 30000)) {
            state.SkipWithError("the posting thread never ran");
            runner.wait(run, 1000);
            break;
        }
        const auto running = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(running - started).count());
        runner.wait(run, 30000);
    }
}
BENCHMARK(ProcessStartToPostingThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
