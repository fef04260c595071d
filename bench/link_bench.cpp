// The reader's load while a simulated unit streams at 1 kHz, and how long
// LinkStop takes when the unit has gone silent.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "base/results_store.h"
#include "link/device_link.h"
#include "link/scenario.h"
#include "link/simulated_unit.h"
#include "link/timing_decoder.h"
#include "reader_cpu.h"

namespace {

using namespace std::chrono_literals;

// An hour of shuttle runs: a photocell event every 1.2 s.
kd::Scenario BusyScenario() {
    kd::Scenario scenario;
    // 3000 pulses in all: the last starts at 3,599,300 ms, since 500 + 3000 × 1200 is past the
    // hour; each holds the photocell bit for 40 ms.
    for (int64_t at = 500; at < 3'600'000; at += 1200) {
        scenario.pulses.push_back({at, 40, kd::kPhotocellBit});
    }
    return scenario;
}

// Members are built in declaration order, so link is constructed after decoder and reader exist;
// moving link above them would hand it a decoder not yet constructed.
struct Rig {
    explicit Rig(kd::Scenario scenario)
        : link(
              decoder,
              [scenario] {
                  // The scenario is captured by value, so each call of the factory builds a new
                  // unit from the same copy.
                  return std::make_unique<kd::SimulatedUnit>(scenario, "simulated",
                                                             kd::SimulatedUnit::Options{});
              },
              kd::bench::RememberingLauncher(reader)) {
        // Run settings are written after the link is built and before the run is passed to
        // LinkStart.
        store->run.decoderMode = kd::kPairedEvents;
        store->run.expectedCount = kd::kMaxEntries;
        store->refractoryTicks = 200;
    }

    std::unique_ptr<kd::ResultsStore> store = std::make_unique<kd::ResultsStore>();
    kd::TimingDecoder decoder{*store};
    pthread_t reader{};
    kd::DeviceLink link;
};

void BM_ReaderCpuPerStreamSecond(benchmark::State& state) {
    constexpr auto kWindow = 3s;
    double cpu = 0.0;
    double floorCpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        // A new rig per iteration, so each window starts from a fresh store, decoder and link.
        Rig rig(BusyScenario());
        if (!rig.link.LinkStart(rig.store->run)) {
            state.SkipWithError("the simulated unit did not start");
            return;
        }
        std::this_thread::sleep_for(200ms);
        kd::bench::WakeFloor wakeFloor;
        const double cpuBefore = kd::bench::ThreadCpuSeconds(rig.reader);
        const double floorBefore = wakeFloor.CpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kWindow);
        cpu += kd::bench::ThreadCpuSeconds(rig.reader) - cpuBefore;
        floorCpu += wakeFloor.CpuSeconds() - floorBefore;
        wall +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        rig.link.LinkStop();
    }
    // cpu and wall are summed over the three iterations; for example 0.03 s of reader CPU in 9 s
    // of wall gives 0.33 % of a core and 3333 µs per stream second.
    state.counters["reader_cpu_percent_of_core"] = 100.0 * cpu / wall;
    state.counters["reader_cpu_us_per_stream_s"] = 1e6 * cpu / wall;
    // The same share for a thread that does nothing but wake as often.
    state.counters["wake_floor_percent_of_core"] = 100.0 * floorCpu / wall;
}
BENCHMARK(BM_ReaderCpuPerStreamSecond)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void BM_LinkStopSilentUnit(benchmark::State& state) {
    // Silent from the start, as a unit unplugged before the run.
    kd::Scenario silent;
    silent.silences.push_back({0, kd::kNever});
    double longest = 0.0;
    double total = 0.0;
    // round sets the delay before LinkStop: 5 + (round × 7) mod 23 gives 5, 12, 19, 26, 10 ms and
    // so on; as 7 and 23 share no factor, every 23 rounds cover each offset from 5 to 27 ms once.
    int round = 0;
    for (auto _ : state) {
        Rig rig(silent);
        if (!rig.link.LinkStart(rig.store->run)) {
            state.SkipWithError("the simulated unit did not start");
            return;
        }
        // Stop at every phase of the reader's timed wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + (round++ * 7) % 23));
        const auto begin = std::chrono::steady_clock::now();
        rig.link.LinkStop();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        longest = std::max(longest, seconds);
        total += seconds;
        // With manual time only the LinkStop call is charged to the iteration, not the start or
        // the wait before it.
        state.SetIterationTime(seconds);
    }
    // The mean divides by the 60 iterations; longest keeps the single worst stop.
    state.counters["stop_mean_ms"] = total * 1e3 / static_cast<double>(state.iterations());
    state.counters["stop_longest_ms"] = longest * 1e3;
}
BENCHMARK(BM_LinkStopSilentUnit)->Iterations(60)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
