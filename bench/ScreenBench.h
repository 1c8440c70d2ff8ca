#pragma once
// What a benchmark of the real vornpg on a display starts with: the screen reachable, the client started
// against the scripted server and its first forms shown and painted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "FormSession.h"
#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

// After the test headers, whose names Xlib's macros would take.
#include "support/BenchScreen.h"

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
