// A training day streamed through the link faster than real time: every run
// of it decodes to its planned times, no byte is lost and memory stays flat.
//
//   KD_SOAK_MINUTES  minutes of the unit's stream (default 3; scripts/soak.sh: 60)
//   KD_SOAK_SPEED    stream milliseconds per real millisecond (default 100)
//   KD_SOAK_SEED     seed of the day (default: a fresh one, printed)
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "link/device_link.h"
#include "link/simulated_unit.h"
#include "link/timing_decoder.h"
#include "support/wait_for.h"
#include "training_day.h"

namespace kd {
namespace {

using namespace std::chrono_literals;

double Setting(const char* name, double fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtod(value, nullptr) : fallback;
}

uint64_t Seed() {
    const char* value = std::getenv("KD_SOAK_SEED");
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10)
                                              : std::random_device{}();
}

// The resident set of this process in KiB.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

std::vector<int32_t> DecodedTimes(const ResultsStore& store, const test::TrainingRun& run) {
    std::vector<int32_t> times;
    if (run.mode == kSpecialShuttle) {
        const auto& row = store.shuttleTable[run.shuttleRow];
        times.assign(std::begin(row), std::end(row));
    } else {
        times.assign(store.segmentTicks, store.segmentTicks + store.timeCount.load());
    }
    return times;
}

TEST(Soak, ATrainingDayDecodesTickForTickWithoutLosingAByte) {
    const double minutes = Setting("KD_SOAK_MINUTES", 3);
    const double speed = Setting("KD_SOAK_SPEED", 100);
    const uint64_t seed = Seed();
    std::cout << "soak: " << minutes << " min of stream at " << speed << "x, seed " << seed << "\n";
    SCOPED_TRACE("KD_SOAK_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);

    auto store = std::make_unique<ResultsStore>();
    TimingDecoder decoder(*store);
    std::shared_ptr<const Scenario> playing;
    DeviceLink link(decoder, [&playing, speed] {
        return std::make_unique<SimulatedUnit>(*playing, "soak",
                                               SimulatedUnit::Options{.speed = speed});
    });
    std::vector<uint8_t> received;
    std::atomic<int64_t> receivedCount{0};
    link.SetChunkTap([&](std::span<const uint8_t> bytes) {
        received.insert(received.end(), bytes.begin(), bytes.end());
        receivedCount.fetch_add(static_cast<int64_t>(bytes.size()));
    });

    const auto streamBytes = static_cast<int64_t>(minutes * 60'000);
    int64_t streamed = 0;
    int runs = 0;
    long warmResident = -1;
    while (streamed < streamBytes) {
        const test::TrainingRun run = test::MakeTrainingRun(random);
        SCOPED_TRACE("run " + std::to_string(runs) + ", mode " + std::to_string(run.mode));
        playing = std::make_shared<const Scenario>(run.scenario);
        store->ClearSegmentTables();
        std::fill(&store->shuttleTable[0][0],
                  &store->shuttleTable[0][0] + kShuttleRows * kShuttleColumns, 0);
        store->timeCount = 0;
        store->shuttleRow = run.shuttleRow;
        store->refractoryTicks = run.refractoryTicks;
        store->testKind = run.mode;
        store->run.decoderMode = run.mode;
        store->run.expectedCount = run.expectedCount;
        received.clear();
        receivedCount = 0;

        ASSERT_TRUE(link.LinkStart(store->run));
        const bool allArrived =
            test::WaitFor([&] { return receivedCount.load() == std::ssize(run.bytes); }, 60s);
        link.LinkStop();
        ASSERT_TRUE(allArrived) << receivedCount.load() << " of " << run.bytes.size() << " bytes";
        ASSERT_TRUE(received == run.bytes) << "the bytes arrived changed or out of order";
        EXPECT_EQ(store->run.finished.load(), 1);
        ASSERT_EQ(DecodedTimes(*store, run), run.times);

        streamed += std::ssize(run.bytes);
        ++runs;
        if (warmResident < 0 && streamed >= streamBytes / 10) {
            warmResident = ResidentKiB();
        }
    }
    const long endResident = ResidentKiB();
    std::cout << "soak: " << runs << " runs, " << streamed << " bytes; resident " << warmResident
              << " KiB after a tenth, " << endResident << " KiB at the end\n";
    // Every run reuses the link, the store and the buffers: growth would be a
    // leak. The sanitizers' own bookkeeping grows with the run, so only the
    // plain build can tell.
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_LE(endResident - warmResident, 4096);
#endif
}

}  // namespace
}  // namespace kd
