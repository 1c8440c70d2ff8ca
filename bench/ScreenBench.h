#pragma once
// What a benchmark of the real vornpg on a display starts with: the screen reachable, the client started
// against the scripted server and its first forms shown and painted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FormSession.h"
#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

// After the test headers, whose names Xlib's macros would take.
#include "support/BenchScreen.h"

// The columns of the screen's area that hold a dark pixel, -1 when it cannot be read: a caret is one, a
// typed character several more.
inline int DarkColumns(BenchScreen& screen, int x, int y, int width, int height)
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

// The CPU time all the client's threads have run, in milliseconds (0 when it cannot be read): on a loaded
// machine the work a step costs the client, where its latency mostly shows the wait for a core.
inline double ClientCpuMs(FormSession& session)
{
    if (session.run().pid <= 0)
        return 0;
    std::error_code failed;
    const std::filesystem::path tasks = "/proc/" + std::to_string(session.run().pid) + "/task";
    unsigned long long ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, failed)) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long ran = 0;
        if (stat >> ran)
            ns += ran;
    }
    return double(ns) / 1e6;
}

// Starts the client and has the server create and show the forms, answering the last showing.
inline ::testing::AssertionResult ShowBenchForms(FormSession& session, const std::vector<FormSpec>& forms)
{
    ::testing::AssertionResult shown = session.Start();
    for (const FormSpec& form : forms) {
        if (shown)
            shown = session.Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(form)), 1);
        if (shown)
            shown = session.Send(ShowFormRequest(1, form.objectId, false), 1);
    }
    if (shown && !session.peer().SendBody(ServerReply(1, 0)))
        shown = ::testing::AssertionFailure() << "the reply to the forms' showing was not sent";
    return shown;
}

// The screen reachable, the forms shown and the client served until painted() holds; false once the
// benchmark is skipped with the reason.
inline bool StartScreenBench(benchmark::State& state, BenchScreen& screen, FormSession& session,
                             const std::vector<FormSpec>& forms, const std::function<bool()>& painted)
{
    if (const char* why = screen.missing()) {
        state.SkipWithError(why);
        return false;
    }
    // Served without a poll's wait between the checks: woken by the client's messages and the screen's
    // changes, or, where the display cannot report changes, checking without pause.
    session.serving().pollMs = 0;
    if (screen.watchChanges()) {
        session.serving().pollMs = 1000;
        session.serving().wakeFd = screen.connection();
        session.serving().woken = [&screen] { return screen.changed(); };
    }
    ::testing::AssertionResult started = ShowBenchForms(session, forms);
    if (started)
        started = session.ServeUntil(painted, 20000);
    if (!started) {
        std::fprintf(stderr, "%s\n", started.message());
        state.SkipWithError("the forms were not shown and painted");
        return false;
    }
    return true;
}

// One sample: from now, first (when given) and then the client served until shown() holds, the
// milliseconds taken as the iteration's time and kept; false once the benchmark is skipped with the failure.
inline bool TimeUntilShown(benchmark::State& state, FormSession& session, std::vector<double>& samples,
                           const std::function<bool()>& shown, const char* failure,
                           const std::function<bool()>& first = {})
{
    const auto started = std::chrono::steady_clock::now();
    if ((first && !first()) || !session.ServeUntil(shown, 5000)) {
        state.SkipWithError(failure);
        return false;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(ms / 1000);
    samples.push_back(ms);
    return true;
}
