// The registries with 100,000 windows: registration, look-up by server id, window id and peer, and
// removal; per_lookup is the time of one look-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "applic/WindowBase.h"
#include "applic/ObjectRegistry.h"

namespace {

constexpr uint32_t kObjects = 100000;

// Server ids run from 1 to count, so 0 is not used. The vector gets its full size at once and must
// not grow afterwards, since the registries are handed the addresses of its elements.
struct Population {
    Population(uint32_t count, bool withPeers) : windows(count)
    {
        for (uint32_t i = 0; i < count; ++i) {
            windows[i].SetObjectId(i + 1);
            // Made-up but distinct addresses 16 bytes apart: window 0 gets 0x10000 and window 3
            // gets 0x10030. No object lives there, so they serve as keys and must not be
            // dereferenced.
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
        // Declared after the population and therefore destroyed before it, so the registry does
        // not outlive the windows it was given.
        CObjectRegistry registry;
        state.ResumeTiming();
        for (CWindowBase& window : population->windows)
            registry.Register(&window);
        benchmark::DoNotOptimize(registry.LastWindowId());
    }
    // One iteration handles count windows, so the reported rate is per window and can be compared
    // between sizes.
    state.SetItemsProcessed(state.iterations() * count);
}

// The keys are taken from the windows before the timing, in a scattered order, so that the figure is the
// registry's look-up and not the benchmark's own cache miss on the window it reads the key from.
template <typename KeyOf, typename Lookup>
void LookupAll(benchmark::State& state, KeyOf keyOf, Lookup lookup)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    Population population(count, true);
    CObjectRegistry registry;
    // Registration comes before the keys are read: Population sets server ids and peers but no
    // window ids.
    for (CWindowBase& window : population.windows)
        registry.Register(&window);
    using Key = decltype(keyOf(population.windows[0]));
    std::vector<Key> keys(count);
    uint32_t i = 0;
    for (Key& key : keys) {
        key = keyOf(population.windows[i]);
        // 7919 is a prime that divides neither 1000 nor 100000, so the walk reaches each window
        // once before it repeats. With 1000 windows it goes 0, 919, 838; with 100000 it goes 0,
        // 7919 and so on up to 95028, then wraps to 2947. A count that is a multiple of 7919 would
        // repeat a few keys.
        i = i + 7919 < count ? i + 7919 : (i + 7919) % count;
    }
    i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(registry, keys[i]));
        // Wraps by a comparison, which keeps a division out of the timed loop.
        i = i + 1 < count ? i + 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    // The rate is look-ups per second and the inversion turns it into seconds per look-up:
    // 1,000,000 in 0.02 s shows as 20 ns.
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FindObject(benchmark::State& state)
{
    LookupAll(state, [](const CWindowBase& w) { return w.GetObjectId(); },
              [](const CObjectRegistry& r, uint32_t id) { return r.FindObject(id); });
}

void FindWindowById(benchmark::State& state)
{
    LookupAll(state, [](const CWindowBase& w) { return w.GetWindowId(); },
              [](const CObjectRegistry& r, uint32_t id) { return r.FindWindowById(id); });
}

void FindWindowByHandle(benchmark::State& state)
{
    // The cast makes the key type const void*, the type the look-up takes; the address itself is
    // the key.
    LookupAll(state, [](const CWindowBase& w) { return static_cast<const void*>(w.GetPeer()); },
              [](const CObjectRegistry& r, const void* peer) { return r.FindWindowByHandle(peer); });
}

void RegisterAndUnregister(benchmark::State& state)
{
    const auto count = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto population = std::make_unique<Population>(count, true);
        // Built anew in each iteration with the clock stopped, because the timed loop takes out
        // every window, in the order of registration.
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

// Two sizes a hundredfold apart show how the cost grows with the number of windows.
BENCHMARK(Register)->Arg(1000)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(FindObject)->Arg(1000)->Arg(kObjects);
BENCHMARK(FindWindowById)->Arg(1000)->Arg(kObjects);
BENCHMARK(FindWindowByHandle)->Arg(1000)->Arg(kObjects);
BENCHMARK(RegisterAndUnregister)->Arg(1000)->Arg(kObjects)->Unit(benchmark::kMillisecond);
