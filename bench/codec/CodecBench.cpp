// Compress and expand rates of the message codec beside LZ4's default mode, on messages like the ones
// the client exchanges; the counters give the compression ratio and each rate as a share of LZ4's, and
// the framing of a 64 KB message as a multiple of the codec's time alone.
#include "thintcp/ThinTcpCodec.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomos/XHeap.h"

#include <benchmark/benchmark.h>
#include <lz4.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void putText(Bytes& b, const std::string& text)
{
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
}

void put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// Request records: command, option, depth, target, then a text and a number value each.
Bytes records(size_t size, unsigned seed)
{
    static const char* names[] = {"CustomerName", "OrderNumber", "DeliveryDate", "Amount", "Street", "City", "Remark"};
    static const char* words[] = {"Miller", "Smith & Sons", "2026-12-16", "Main Street 12", "Springfield", "urgent", "n/a"};
    std::mt19937 random(seed);
    Bytes b;
    while (b.size() < size) {
        b.push_back(uint8_t(64));
        b.push_back(uint8_t(random() % 120));
        b.push_back(0);
        b.push_back(uint8_t(random() % 4));
        put32(b, 1000 + random() % 400);
        b.push_back(0x19);
        putText(b, std::string(names[random() % 7]) + "=" + words[random() % 7]);
        b.push_back(0x04);
        put32(b, random() % 100000);
    }
    b.resize(size);
    return b;
}

// A form definition: controls with their names, kinds, geometry and properties as tagged values.
Bytes formDefinition(size_t size)
{
    static const char* kinds[] = {"TextBox", "Label", "Button", "ComboBox", "Table", "CheckBox"};
    std::mt19937 random(42);
    Bytes b;
    for (int control = 0; b.size() < size; ++control) {
        b.push_back(25);
        putText(b, std::string(kinds[control % 6]) + std::to_string(control));
        for (int i = 0; i < 4; ++i)
            put32(b, uint32_t(random() % 800));
        b.push_back(1);
        putText(b, "Font=Arial;Size=9;Color=0x" + std::to_string(random() % 0xFFFFFF) + ";Visible=1;Enabled=1");
        b.push_back(11);
        put32(b, 8);
        for (int i = 0; i < 8; ++i)
            b.push_back(uint8_t(random()));
    }
    b.resize(size);
    return b;
}

// A mixed block: records, a form definition and a stretch of picture-like noise.
Bytes mixed(size_t size)
{
    Bytes b = records(size / 2, 3);
    Bytes f = formDefinition(size / 4);
    b.insert(b.end(), f.begin(), f.end());
    std::mt19937 random(9);
    while (b.size() < size)
        b.push_back(uint8_t(random() % 64 + (b.size() % 512 < 256 ? 0 : 128)));
    return b;
}

const Bytes& input(int which)
{
    static const Bytes inputs[] = {records(8 * 1024, 1), formDefinition(50 * 1024), mixed(1024 * 1024), records(64 * 1024, 5)};
    return inputs[which];
}
const char* inputName(int which)
{
    static const char* names[] = {"records 8 KB", "form definition 50 KB", "mixed 1 MB", "records 64 KB"};
    return names[which];
}

// Time per run over one short round.
template <typename F>
double secondsPerRun(F&& f)
{
    int runs = 0;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> spent{};
    do {
        f();
        ++runs;
        spent = std::chrono::steady_clock::now() - start;
    } while (spent.count() < 0.02);
    return spent.count() / runs;
}

// The best time per run of each function, measured in alternating rounds, so that a machine busy with
// other work slows both alike.
template <size_t N>
std::array<double, N> bestOfRounds(const std::array<std::function<void()>, N>& functions)
{
    std::array<double, N> best;
    best.fill(1e9);
    for (int round = 0; round < 10; ++round)
        for (size_t k = 0; k < N; ++k)
            best[k] = std::min(best[k], secondsPerRun(functions[k]));
    return best;
}

struct Comparison {
    double compressRatio, lz4CompressRatio, compressShare, expandShare;
};

// Measured once per input: our codec and LZ4 on the same bytes.
const Comparison& compare(int which)
{
    static Comparison results[4];
    static bool done[4];
    if (done[which])
        return results[which];
    const Bytes& in = input(which);
    Bytes packed(in.size() + 64), back(in.size());
    uint32_t packedLength = uint32_t(packed.size());
    CompressMessage(in.data(), uint32_t(in.size()), packed.data(), &packedLength);
    std::vector<char> lz(size_t(LZ4_compressBound(int(in.size()))));
    const int lzLength =
        LZ4_compress_default(reinterpret_cast<const char*>(in.data()), lz.data(), int(in.size()), int(lz.size()));
    const auto best = bestOfRounds<4>({
        [&] {
            uint32_t length = uint32_t(packed.size());
            CompressMessage(in.data(), uint32_t(in.size()), packed.data(), &length);
        },
        [&] {
            uint32_t length = uint32_t(back.size());
            DecompressMessage(packed.data(), packedLength, back.data(), &length);
        },
        [&] {
            LZ4_compress_default(reinterpret_cast<const char*>(in.data()), lz.data(), int(in.size()), int(lz.size()));
        },
        [&] { LZ4_decompress_safe(lz.data(), reinterpret_cast<char*>(back.data()), lzLength, int(back.size())); },
    });
    const double ours = best[0], oursExpand = best[1], lz4 = best[2], lz4Expand = best[3];
    results[which] = {double(packedLength) / double(in.size()), double(lzLength) / double(in.size()), lz4 / ours,
                      lz4Expand / oursExpand};
    done[which] = true;
    std::printf("%-22s ratio %.3f (LZ4 %.3f)  compress at %.2f of LZ4's speed  expand at %.2f of LZ4's speed\n",
                inputName(which), results[which].compressRatio, results[which].lz4CompressRatio,
                results[which].compressShare, results[which].expandShare);
    return results[which];
}

void BM_Compress(benchmark::State& state)
{
    const int which = int(state.range(0));
    const Bytes& in = input(which);
    const Comparison& c = compare(which);
    Bytes out(in.size() + 64);
    for (auto _ : state) {
        uint32_t length = uint32_t(out.size());
        benchmark::DoNotOptimize(CompressMessage(in.data(), uint32_t(in.size()), out.data(), &length));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    state.SetLabel(inputName(which));
    state.counters["ratio"] = c.compressRatio;
    state.counters["lz4_ratio"] = c.lz4CompressRatio;
    state.counters["share_of_lz4"] = c.compressShare;
}

void BM_Expand(benchmark::State& state)
{
    const int which = int(state.range(0));
    const Bytes& in = input(which);
    const Comparison& c = compare(which);
    Bytes packed(in.size() + 64), out(in.size());
    uint32_t packedLength = uint32_t(packed.size());
    CompressMessage(in.data(), uint32_t(in.size()), packed.data(), &packedLength);
    for (auto _ : state) {
        uint32_t length = uint32_t(out.size());
        benchmark::DoNotOptimize(DecompressMessage(packed.data(), packedLength, out.data(), &length));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    state.SetLabel(inputName(which));
    state.counters["share_of_lz4"] = c.expandShare;
}

void BM_Lz4Compress(benchmark::State& state)
{
    const Bytes& in = input(int(state.range(0)));
    std::vector<char> out(size_t(LZ4_compressBound(int(in.size()))));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LZ4_compress_default(reinterpret_cast<const char*>(in.data()), out.data(), int(in.size()), int(out.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    state.SetLabel(inputName(int(state.range(0))));
}

void BM_Lz4Expand(benchmark::State& state)
{
    const Bytes& in = input(int(state.range(0)));
    std::vector<char> packed(size_t(LZ4_compressBound(int(in.size()))));
    const int length =
        LZ4_compress_default(reinterpret_cast<const char*>(in.data()), packed.data(), int(in.size()), int(packed.size()));
    Bytes out(in.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(out.data()), length, int(out.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    state.SetLabel(inputName(int(state.range(0))));
}

// Framing of a 64 KB message: a fresh buffer holding the message after the header, made ready to send.
// Mode 1 compresses, checks and encrypts; mode 0 only compresses.
void frameOnce(ThinTcpConnection& connection, const Bytes& in)
{
    const uint32_t h = connection.HeaderSize();
    uint32_t length = uint32_t(in.size() + h);
    auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().alloc(length));
    std::memcpy(buffer + h, in.data(), in.size());
    benchmark::DoNotOptimize(connection.WritePrepare(&buffer, &length, true));
    vosPrivateHeap().free(buffer);
}

// Framing time over the time of the codec alone on the same message, per mode, measured once.
double framingRatio(int mode)
{
    static double ratios[2];
    if (ratios[mode])
        return ratios[mode];
    const Bytes& in = input(3);
    ThinTcpConnection connection;
    if (mode)
        connection.SetEncryption("Internal", 4711);
    Bytes out(in.size() + 64);
    const auto best = bestOfRounds<2>({
        [&] { frameOnce(connection, in); },
        [&] {
            uint32_t length = uint32_t(out.size());
            CompressMessage(in.data(), uint32_t(in.size()), out.data(), &length);
        },
    });
    ratios[mode] = best[0] / best[1];
    std::printf("framing 64 KB in mode %d at %.2f times the codec alone\n", mode, ratios[mode]);
    return ratios[mode];
}

// Framing of a 64 KB message in mode 1: compress, checksum, encrypt; compare with BM_Compress/3.
// Argument 0 frames without encryption (mode 0), which shows what the cipher adds.
void BM_Frame64K(benchmark::State& state)
{
    const Bytes& in = input(3);
    const int mode = int(state.range(0));
    const double ratio = framingRatio(mode);
    ThinTcpConnection connection;
    if (mode)
        connection.SetEncryption("Internal", 4711);
    for (auto _ : state)
        frameOnce(connection, in);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    state.counters["framing_ratio"] = ratio;
}

} // namespace

BENCHMARK(BM_Compress)->DenseRange(0, 3);
BENCHMARK(BM_Lz4Compress)->DenseRange(0, 3);
BENCHMARK(BM_Expand)->DenseRange(0, 3);
BENCHMARK(BM_Lz4Expand)->DenseRange(0, 3);
BENCHMARK(BM_Frame64K)->Arg(1)->Arg(0);
