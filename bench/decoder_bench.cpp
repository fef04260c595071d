// Cost of decoding one status byte over a long stream that mixes starts,
// held beams, refractory periods and accepted events.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "base/results_store.h"
#include "link/timing_decoder.h"

namespace {

std::vector<uint8_t> MixedStream(size_t size) {
    std::mt19937 random(12345);
    const uint8_t signals[] = {0x00, 0x00, 0x00, 0x04, 0x10, 0x20, 0x24, 0x30};
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        const uint8_t b = signals[random() % std::size(signals)];
        bytes.insert(bytes.end(), std::min<size_t>(1 + random() % 400, size - bytes.size()), b);
    }
    return bytes;
}

void BM_DecodeStatusByte(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const std::vector<uint8_t> bytes = MixedStream(1 << 20);
    auto store = std::make_unique<kd::ResultsStore>();
    kd::TimingDecoder decoder(*store);
    for (auto _ : state) {
        state.PauseTiming();
        store->timeCount = 0;
        store->run.decoderMode = mode;
        store->run.expectedCount = 50;
        store->testKind = mode;
        store->refractoryTicks = 200;
        decoder.DecoderReset(store->run);
        state.ResumeTiming();
        for (const uint8_t b : bytes) {
            decoder.DecodeStatusByte(b);
            // Keep the run going: a finished run would only count bytes.
            if (store->run.finished.load(std::memory_order_relaxed)) {
                store->timeCount.store(0, std::memory_order_relaxed);
                store->run.finished.store(0, std::memory_order_relaxed);
            }
        }
        benchmark::DoNotOptimize(store->segmentTicks);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    // An inverted rate gives seconds per count: count billionths of bytes for ns per byte.
    state.counters["decode_ns_per_byte"] =
        benchmark::Counter(static_cast<double>(state.iterations() * bytes.size()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeStatusByte)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
