// The link streaming from the simulated and the replayed unit, on a real reader thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/results_store.h"
#include "link/builtin_scenarios.h"
#include "link/device_link.h"
#include "link/replay_driver.h"
#include "link/scenario_parser.h"
#include "link/simulated_unit.h"
#include "link/timing_decoder.h"
#include "support/status_stream.h"
#include "support/wait_for.h"

namespace kd {
namespace {

using namespace std::chrono_literals;
using test::WaitFor;

// Scenario milliseconds per real millisecond: ten seconds of stream in half a second.
constexpr double kFast = 20.0;
// Stream bytes after a finish by which a runner has long left the last beam.
constexpr int64_t kLeftTheGateBytes = 500;

// Owns one store, a decoder bound to it and a link that each test builds through Use. Members
// initialise in declaration order, so store_ exists before decoder_ takes a reference to it, and
// link_ is destroyed before both.
class SimulatedLinkTest : public testing::Test {
  protected:
    // Every test here uses a refractory period of 1000 ticks; mode, expected count and first entry
    // come from the caller.
    void Prepare(int32_t mode, int32_t expectedCount, int32_t timeCount) {
        store_->run.decoderMode = mode;
        store_->run.expectedCount = expectedCount;
        store_->testKind = mode;
        store_->timeCount = timeCount;
        store_->refractoryTicks = 1000;
    }
    void Use(UnitDriverFactory factory) {
        link_ = std::make_unique<DeviceLink>(decoder_, std::move(factory));
        // The tap is fed as chunks are read, off the test thread, so received_ is atomic; it
        // counts bytes without copying them, which lets the tests wait on stream progress.
        link_->SetChunkTap([this](std::span<const uint8_t> bytes) {
            received_.fetch_add(static_cast<int64_t>(bytes.size()));
        });
    }

    std::unique_ptr<ResultsStore> store_ = std::make_unique<ResultsStore>();
    TimingDecoder decoder_{*store_};
    std::unique_ptr<DeviceLink> link_;
    std::atomic<int64_t> received_{0};
};

TEST_F(SimulatedLinkTest, TenSecondsOfAScenarioDecodeToExactlyItsTimes) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(
        ParseScenario("500 microphone 20\n"
                      "2500 photocell 40\n3700 photocell 40\n4900 photocell 35\n"
                      "6000 photocell 40\n7100 photocell 40\n8200 photocell 300\n"
                      "9900 photocell 40\n"
                      "10000 silence\n",
                      scenario, error))
        << error;
    // Seven photocell events follow the microphone; the 300 ms pulse at 8200 ends well before the
    // next one at 9900, so it counts as one event.
    Prepare(kMicrophoneStart, 7, 0);
    Use([&scenario] {
        return std::make_unique<SimulatedUnit>(scenario, "simulated",
                                               SimulatedUnit::Options{kFast});
    });

    ASSERT_TRUE(link_->LinkStart(store_->run));
    // At kFast the 10,000 sent milliseconds take about half a second of real time.
    ASSERT_TRUE(WaitFor([this] { return received_.load() >= 10'000; }));
    // Past the end of the scenario the unit stays silent, and stopping is still quick.
    std::this_thread::sleep_for(50ms);
    link_->LinkStop();

    // Exactly 10,000: the endless silence from ms 10000 sends nothing, even during the extra 50
    // ms.
    EXPECT_EQ(received_.load(), 10'000);
    EXPECT_EQ(store_->timeCount.load(), 7);
    const std::vector<int32_t> times(store_->segmentTicks, store_->segmentTicks + 7);
    // First split: 2500 - 500 = 2000, less the 6 ticks a microphone start takes off; the rest are
    // plain gaps between photocell starts, e.g. 9900 - 8200 = 1700.
    EXPECT_EQ(times, (std::vector<int32_t>{2000 - 6, 1200, 1200, 1100, 1100, 1100, 1700}));
}

TEST_F(SimulatedLinkTest, BuiltInUnitGivesEverySpecialShuttleItsOwnRun) {
    Prepare(kSpecialShuttle, kShuttleEvents, 0);
    store_->specialShuttleActive.distanceIa = 4.0f;
    store_->specialShuttleActive.distanceIIa = 8.0f;
    Use([this] {
        // Built from the store, the unit plans its runs from the store's setup, including the
        // special-shuttle distances set above.
        return std::make_unique<SimulatedUnit>(*store_, "simulated", SimulatedUnit::Options{kFast});
    });
    ASSERT_TRUE(link_->LinkStart(store_->run));

    for (int32_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(WaitFor([this] { return store_->run.finished.load() == 1; }));
        EXPECT_EQ(store_->timeCount.load(), kShuttleEvents);
        RunSetup setup = ReadRunSetup(*store_);
        // The plan is recomputed from the current store for each row and compared with what the
        // decoder wrote into that row.
        const std::vector<int32_t> planned = PlanBuiltinRun(setup, 0).times;
        EXPECT_EQ(std::vector<int32_t>(store_->shuttleTable[row],
                                       store_->shuttleTable[row] + kShuttleEvents),
                  planned);
        // The coach presses Start for the next shuttle once the athlete has left
        // the gate; armed while the last beam is still held, the decoder would
        // start on that beam before the unit could send a new run.
        const int64_t atFinish = received_.load();
        ASSERT_TRUE(WaitFor([&] { return received_.load() >= atFinish + kLeftTheGateBytes; }));
        // Reset for the next row; arming comes last, after the row, count and flags are in place.
        store_->shuttleRow = row + 1;
        store_->timeCount = 0;
        store_->run.finished = 0;
        store_->run.dataReceived = 0;
        store_->run.armed = 1;
    }
    link_->LinkStop();
    // The second row's total must exceed the first's, so the unit did not just send the first run
    // again.
    EXPECT_GT(store_->shuttleTable[1][kShuttleTotalColumn],
              store_->shuttleTable[0][kShuttleTotalColumn]);
}

std::shared_ptr<const std::string> Recording() {
    test::StatusStream stream;
    // A microphone byte, then three photocell events 1500, 1250 and 1300 ticks apart, then 500
    // quiet bytes after the last one.
    stream.Then(0x10).EventAfter(1500).EventAfter(1250).EventAfter(1300).Repeat(0x00, 500);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    return std::make_shared<const std::string>(bytes.begin(), bytes.end());
}

TEST_F(SimulatedLinkTest, ReplayFeedsTheRecordingAsFastAsTheReaderTakesIt) {
    Prepare(kMicrophoneStart, 3, 0);
    const auto recording = Recording();
    Use([recording] {
        return std::make_unique<ReplayDriver>(recording, "replayed", ReplayPace::kAsFastAsRead);
    });
    ASSERT_TRUE(link_->LinkStart(store_->run));
    // Equality, not >=: the replay must deliver exactly the recording.
    ASSERT_TRUE(WaitFor([&] { return received_.load() == std::ssize(*recording); }));
    link_->LinkStop();
    EXPECT_EQ(std::vector<int32_t>(store_->segmentTicks, store_->segmentTicks + 3),
              (std::vector<int32_t>{1500 - 6, 1250, 1300}));
    EXPECT_EQ(store_->run.finished.load(), 1);
}

TEST(ReplayDriver, PacedReplayHandsOverEveryByteInOrderAtTheUnitsRate) {
    auto recording = std::make_shared<std::string>();
    for (int i = 0; i < 150; ++i) {
        // Bytes 0 to 149, all distinct, so any loss or reordering shows in the comparison.
        recording->push_back(static_cast<char>(i));
    }
    ReplayDriver unit(recording, "replayed", ReplayPace::kRealTime);
    ASSERT_TRUE(unit.Open(kUnitDescription));
    unit.Purge(kPurgeReceive | kPurgeTransmit);
    const auto begin = std::chrono::steady_clock::now();
    std::string got;
    // Gives up after 5 s so a stalled replay fails instead of hanging.
    while (got.size() < recording->size() && std::chrono::steady_clock::now() - begin < 5s) {
        if (unit.WaitForData(20ms)) {
            uint8_t buffer[1024];
            const int32_t count = unit.Read(
                std::span(buffer).first(static_cast<size_t>(std::min(unit.QueuedBytes(), 1024))));
            got.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
        }
    }
    EXPECT_EQ(got, *recording);
    // 150 bytes at 1,000 a second cannot all be there sooner.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 149ms);
    // Once the recording is used up, no more data arrives.
    EXPECT_FALSE(unit.WaitForData(5ms));
}

}  // namespace
}  // namespace kd
