// The engine's own share of the editor's speed, against the tests' host without a window (its drawing
// services only count): run pinned, e.g. taskset -c 2 bench_vrnedit --benchmark_repetitions=9.
#include "EditTestHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Source(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "    int value" + std::to_string(i) + " = compute(" + std::to_string(i) + "); // step\n";
    return text;
}

void Prepare(CEditTestHost& host)
{
    std::string language = "c";
    std::string words = "int return while for if else";
    uint64_t group[VRNEDIT_BLOCK_SLOTS] = {1, reinterpret_cast<uintptr_t>(language.c_str()), 0,
                                           reinterpret_cast<uintptr_t>(words.c_str())};
    scintilla_AppCall(VRNEDIT_VERSION, VE_KEYWORD_GROUP, 0, group, nullptr);
    host.Call(VE_INIT, 0);
    host.Call(VE_SET_LANGUAGE, 1);
}

// A key in a 10,000-line document: the character typed and the screen painted again.
void KeyToCharacter(benchmark::State& state)
{
    CEditTestHost host;
    Prepare(host);
    host.CallText(VE_SET_TEXT, 0, Source(10000));
    host.Call(VE_SET_LINE, 5000);
    host.Paint();
    for (auto _ : state) {
        host.Call(VE_CHAR, 'x');
        host.Paint();
    }
}
BENCHMARK(KeyToCharacter)->Unit(benchmark::kMillisecond);

// A 1 MB source set as the text and painted for the first time.
void LoadToFirstPaint(benchmark::State& state)
{
    std::string text;
    while (text.size() < 1000000)
        text += Source(1000);
    text.resize(1000000);
    for (auto _ : state) {
        CEditTestHost host;
        Prepare(host);
        host.CallText(VE_SET_TEXT, 0, text);
        host.Paint();
    }
}
BENCHMARK(LoadToFirstPaint)->Unit(benchmark::kMillisecond);

// An edit in the middle of a 100,000-line document, restyled and repainted.
void MidDocumentEdit(benchmark::State& state)
{
    CEditTestHost host;
    Prepare(host);
    host.CallText(VE_SET_TEXT, 0, Source(100000));
    host.Call(VE_SET_LINE, 50000);
    host.Paint();
    for (auto _ : state) {
        host.CallText(VE_REPLACE_SEL, 0, "/*x*/");
        host.Paint();
    }
}
BENCHMARK(MidDocumentEdit)->Unit(benchmark::kMillisecond);

}  // namespace
