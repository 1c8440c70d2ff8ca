// The registries with 100,000 windows: registration, look-up by server id, window id and peer, and
// removal. The tables have 197 buckets, so a bucket holds about 500 objects at this size; per_lookup is
// the time of one look-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "applic/WindowBase.h"
#include "applic/ObjectRegistry.h"

namespace {

constexpr uint32_t kObjects = 100000;

struct Population {
    Population(uint32_t count, bool withPeers) : windows(count)
    {
        for (uint32_t i = 0; i < count; ++i) {
            windows[i].SetObjectId(i + 1);
            if (withPeers)
                windows[i].SetPeer(reinterpret_cast<Java::PGWindow*>(uintptr_t{0x10000} + uintptr_t{16} * i));
        }
    }
    std::vector<CWindowBase> windows;
};

void Register(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto population = std::make_unique<Population>(count, true);
        CObjectRegistry registry;
        state.ResumeTiming();
        for (CWindowBase& window : population->windows)
            registry.Register(&window);
        benchmark::DoNotOptimize(registry.LastWindowId());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <typename Lookup>
void LookupAll(benchmark::State& state, Lookup lookup)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    Population population(count, true);
    CObjectRegistry registry;
    for (CWindowBase& window : population.windows)
        registry.Register(&window);
    uint32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(registry, population.windows[i]));
        i = i + 7919 < count ? i + 7919 : (i + 7919) % count;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FindObject(benchmark::State& state)
{
    LookupAll(state, [](const CObjectRegistry& r, const CWindowBase& w) { return r.FindObject(w.GetObjectId()); });
}

void FindWindowById(benchmark::State& state)
{
    LookupAll(state, [](const CObjectRegistry& r, const CWindowBase& w) { return r.FindWindowById(w.GetWindowId()); });
}

void FindWindowByHandle(benchmark::State& state)
{
    LookupAll(state, [](const CObjectRegistry& r, const CWindowBase& w) { return r.FindWindowByHandle(w.GetPeer()); });
}

void RegisterAndUnregister(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto population = std::make_unique<Population>(count, true);
        CObjectRegistry registry;
        for (CWindowBase& window : population->windows)
            registry.Register(&window);
        state.ResumeTiming();
        for (CWindowBase& window : population->windows)
            benchmark::DoNotOptimize(registry.Unregister(&window));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(Register)->Arg(1000)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(FindObject)->Arg(1000)->Arg(kObjects);
BENCHMARK(FindWindowById)->Arg(1000)->Arg(kObjects);
BENCHMARK(FindWindowByHandle)->Arg(1000)->Arg(kObjects);
BENCHMARK(RegisterAndUnregister)->Arg(1000)->Arg(kObjects)->Unit(benchmark::kMillisecond);
