// The reader's load while the libftdi driver streams from an emulated FT232R
// at 1 kHz. Runs under umockdev-wrapper.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "base/results_store.h"
#include "emulated_ftdi_chip.h"
#include "link/device_link.h"
#include "link/ftdi_driver.h"
#include "link/timing_decoder.h"
#include "reader_cpu.h"

namespace {

using namespace std::chrono_literals;

// Each iteration measures the reader thread's CPU time over a 3 s window, beside a WakeFloor
// thread, while a separate thread plays the unit into the emulated chip; with two iterations the
// counters average over 6 s of wall time.
void BM_FtdiReaderCpuPerStreamSecond(benchmark::State& state) {
    constexpr auto kWindow = 3s;
    // Declared outside the loop, so the one emulated chip serves both iterations and outlives
    // every link and sender thread that uses it.
    kd::test::EmulatedFtdiChip chip(kd::kUnitDescription);
    double cpu = 0.0;
    double floorCpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        auto store = std::make_unique<kd::ResultsStore>();
        store->run.decoderMode = kd::kPairedEvents;
        store->run.expectedCount = kd::kMaxEntries;
        store->refractoryTicks = 200;
        kd::TimingDecoder decoder(*store);
        pthread_t reader{};
        kd::DeviceLink link(
            decoder, [] { return std::make_unique<kd::FtdiDriver>(); },
            kd::bench::RememberingLauncher(reader));
        if (!link.LinkStart(store->run)) {
            state.SkipWithError("the emulated chip did not open");
            return;
        }
        // The unit's line: one byte a millisecond, as the chip receives them.
        std::atomic<bool> sending{true};
        // Sleeping until an absolute time that advances by 5 ms keeps the schedule from drifting
        // when a wake is late: five bytes every 5 ms still average one byte a millisecond.
        std::thread unit([&] {
            auto next = std::chrono::steady_clock::now();
            while (sending.load()) {
                next += 5ms;
                std::this_thread::sleep_until(next);
                chip.Send(std::vector<uint8_t>(5, 0x00));
            }
        });
        // Lets the link settle before the window opens, so start-up work is not charged to the
        // reader.
        std::this_thread::sleep_for(300ms);
        kd::bench::WakeFloor wakeFloor;
        const double cpuBefore = kd::bench::ThreadCpuSeconds(reader);
        const double floorBefore = wakeFloor.CpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kWindow);
        cpu += kd::bench::ThreadCpuSeconds(reader) - cpuBefore;
        floorCpu += wakeFloor.CpuSeconds() - floorBefore;
        wall +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        // The sender is stopped and joined before LinkStop, so no Send runs while or after the
        // link stops.
        sending = false;
        unit.join();
        link.LinkStop();
    }
    state.counters["reader_cpu_percent_of_core"] = 100.0 * cpu / wall;
    state.counters["reader_cpu_us_per_stream_s"] = 1e6 * cpu / wall;
    // The same share for a thread that does nothing but wake as often.
    state.counters["wake_floor_percent_of_core"] = 100.0 * floorCpu / wall;
}
BENCHMARK(BM_FtdiReaderCpuPerStreamSecond)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
