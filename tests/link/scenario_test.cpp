/*
 * Checks the scenario text format, the player that turns a scenario into one status byte per sent
 * millisecond, and the built-in runs planned from a store's setup. Parsed or hand-built scenarios
 * go into a ScenarioPlayer, and Play collects the bytes of its sent milliseconds. The built-in
 * test feeds those bytes through a TimingDecoder and compares what the decoder stores with the
 * times the plan gives. Silenced milliseconds send no byte, so a byte's place in Play's result
 * need not equal its millisecond.
 */
#include "link/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "link/builtin_scenarios.h"
#include "link/scenario_parser.h"
#include "link/timing_decoder.h"

namespace kd {
namespace {

// Every byte the scenario sends for milliseconds [0, end).
std::vector<uint8_t> Play(const Scenario& scenario, int64_t end) {
    ScenarioPlayer player;
    player.Add(scenario);
    std::vector<uint8_t> bytes;
    // NextSent skips silenced milliseconds, and starting the next search at at + 1 reads each
    // millisecond once. The loop ends when NextSent returns kNever, as long as end does not exceed
    // it.
    for (int64_t at = player.NextSent(0); at < end; at = player.NextSent(at + 1)) {
        bytes.push_back(player.StatusAt(at));
    }
    return bytes;
}

TEST(ScenarioParser, ReadsPulsesAndSilencesInAnyOrder) {
    Scenario scenario;
    std::string error;
    ASSERT_TRUE(
        ParseScenario("# a sprint\n"
                      "\n"
                      "2500 photocell 30   # Photocell I\r\n"
                      "500 microphone 20\n"
                      "\t 600  start-block 1000\n"
                      "9000 silence\n"
                      "4000 silence 250",
                      scenario, error))
        << error;
    // Pulses keep file order, not time order: the 2500 line comes first. Comments after '#', blank
    // lines, a CRLF ending and leading tabs or spaces are all accepted.
    ASSERT_EQ(scenario.pulses.size(), 3u);
    EXPECT_EQ(scenario.pulses[0].at, 2500);
    EXPECT_EQ(scenario.pulses[0].duration, 30);
    EXPECT_EQ(scenario.pulses[0].bits, kPhotocellBit);
    EXPECT_EQ(scenario.pulses[1].bits, kMicrophoneBit);
    EXPECT_EQ(scenario.pulses[2].bits, kStartBlockBit);
    ASSERT_EQ(scenario.silences.size(), 2u);
    EXPECT_EQ(scenario.silences[0].at, 9000);
    // A silence written without a duration lasts for ever (kNever).
    EXPECT_EQ(scenario.silences[0].duration, kNever);
    EXPECT_EQ(scenario.silences[1].duration, 250);
}

TEST(ScenarioParser, NamesTheLineOfAMalformedEventAndKeepsTheOldScenario) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"100 photocell", "line 1: a pulse on photocell needs a duration"},
        {"100", "line 1: expected 'AT LINE DURATION' or 'AT silence [DURATION]'"},
        {"100 photocell 30 40", "line 1: expected"},
        {"\n-5 photocell 30", "line 2: the time must be"},
        {"1e3 photocell 30", "line 1: the time must be"},
        {"86400001 photocell 30", "line 1: the time must be"},
        {"100 photocell 0", "line 1: the duration must be"},
        {"100 silence 99999999999999999999", "line 1: the duration must be"},
        {"100 laser 30", "line 1: unknown line 'laser'"},
        {"# only a comment\n\n", "no events"},
    };
    for (const auto& c : cases) {
        Scenario scenario;
        // This pulse is seeded before each parse and must survive every failure, which shows a
        // failed parse leaves its target untouched.
        scenario.pulses.push_back({1, 2, 3});
        std::string error;
        EXPECT_FALSE(ParseScenario(c.text, scenario, error)) << c.text;
        // rfind(prefix, 0) == 0 checks that the error begins with the listed text, so each case
        // names only the start of its message; only the event-less case has no line prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
        EXPECT_EQ(scenario.pulses.size(), 1u);
    }
}

TEST(ScenarioParser, RefusesAFileItCannotUse) {
    Scenario scenario;
    std::string error;
    EXPECT_FALSE(LoadScenarioFile("/nonexistent/run.scenario", scenario, error));
    EXPECT_EQ(error, "scenario file '/nonexistent/run.scenario': cannot read it");
    // A directory cannot be used as a scenario either; only the failure is checked here.
    EXPECT_FALSE(LoadScenarioFile("/", scenario, error));
}

TEST(ScenarioPlayer, OverlappingLinesCombineAndSilencesSendNothing) {
    Scenario scenario;
    scenario.pulses = {{5, 3, kPhotocellBit}, {2, 4, kMicrophoneBit}, {6, 1, kStartBlockBit}};
    scenario.silences = {{9, 2}, {14, kNever}};
    // Worked bytes: the microphone pulse covers ms 2-5 (0x10), the photocell ms 5-7 (0x20) and the
    // start block ms 6 (0x04), so ms 5 is 0x30 and ms 6 is 0x24. The silence at 9 drops ms 9 and
    // 10, and the endless one at 14 ends the stream after ms 13.
    const std::vector<uint8_t> expected = {
        0x00, 0x00, 0x10, 0x10, 0x10, 0x30, 0x24, 0x20, 0x00,  // ms 0..8
        0x00, 0x00, 0x00,                                      // ms 11..13
    };
    EXPECT_EQ(Play(scenario, 100), expected);

    ScenarioPlayer player;
    player.Add(scenario);
    // CountSent is half-open: [0, 12) holds 12 milliseconds, less the two silenced ones, giving
    // 10; [12, 1000) holds only ms 12 and 13.
    EXPECT_EQ(player.CountSent(0, 12), 10);
    EXPECT_EQ(player.NextSent(9), 11);
    EXPECT_EQ(player.NextSent(14), kNever);
    EXPECT_EQ(player.CountSent(12, 1000), 2);
}

TEST(ScenarioPlayer, DroppingTheRestEndsEveryPulseAndSilence) {
    Scenario scenario;
    scenario.pulses = {{0, 10, kPhotocellBit}, {6, 10, kMicrophoneBit}};
    scenario.silences = {{3, 100}};
    ScenarioPlayer player;
    player.Add(scenario);
    EXPECT_EQ(player.StatusAt(1), kPhotocellBit);
    // From ms 2 on, both the running photocell pulse and the microphone pulse due at 6 send zero,
    // while NextSent(2) still gives 2, so bytes keep being sent.
    player.DropFrom(2);
    EXPECT_EQ(player.NextSent(2), 2);
    EXPECT_EQ(player.StatusAt(2), 0);
    EXPECT_EQ(player.StatusAt(7), 0);
}

// Sets the store as the test command of the plan's kind does before it starts the link.
struct BuiltinCase {
    const char* name;
    int32_t mode;
    int32_t expectedCount;
    int32_t firstEntry;  // timeCount at the start
    // Copied into the first entries of setup.splitDistance; an empty list leaves the store's
    // distances unchanged.
    std::vector<float> splitDistances;
};

TEST(BuiltinScenarios, EachTestKindGivesItsCompleteRunWithThePlannedTimes) {
    const BuiltinCase cases[] = {
        {"sprint, microphone start", kMicrophoneStart, 3, 0, {20, 10, 10}},
        {"sprint, Photocell I start", kPhotocellStart, 3, 1, {0, 10, 10}},
        {"sprint, start-block start", kStartBlockStart, 6, 0, {5, 5, 10, 10, 10, 20}},
        {"sprint, microphone start with reaction time", kMicrophoneWithReaction, 3, 0, {20, 10}},
        {"shuttle run", kPairedEvents, 6, 1, {}},
        {"players test", kPairedEvents, 4, 0, {}},
        {"special shuttle", kSpecialShuttle, kShuttleEvents, 0, {}},
    };
    // Every case runs under both refractory periods, so each plan's times must work with a short
    // and a long one alike.
    for (const int32_t refractory : {200, 1000}) {
        for (const BuiltinCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", refractory " + std::to_string(refractory));
            auto store = std::make_unique<ResultsStore>();
            store->run.decoderMode = c.mode;
            store->run.expectedCount = c.expectedCount;
            store->testKind = c.mode;
            store->refractoryTicks = refractory;
            store->timeCount = c.firstEntry;
            store->setup.shuttleSegments = 5;
            store->setup.shuttleDistance = 10.0f;
            std::copy(c.splitDistances.begin(), c.splitDistances.end(), store->setup.splitDistance);
            // The plan is built from the setup read back out of the store. The two kPairedEvents
            // cases differ only in count and first entry, and the name check shows the planner
            // tells them apart.
            const RunPlan plan = PlanBuiltinRun(ReadRunSetup(*store), 800);
            EXPECT_EQ(plan.name, c.name);

            TimingDecoder decoder(*store);
            decoder.DecoderReset(store->run);
            // 120,000 ms of stream covers every run here, so the played bytes alone must bring the
            // decoder to finished.
            decoder.DecodeStatusBytes(Play(plan.scenario, 120'000));

            EXPECT_EQ(store->run.finished.load(), 1);
            EXPECT_EQ(store->timeCount.load(), c.expectedCount);
            // Only entries from firstEntry up to expectedCount are compared, since the run starts
            // storing at the timeCount it was given.
            std::vector<int32_t> stored(store->segmentTicks + c.firstEntry,
                                        store->segmentTicks + c.expectedCount);
            if (c.mode == kSpecialShuttle) {
                // The special shuttle stores its times in row 0 of the shuttle table, so that row
                // is compared instead.
                stored.assign(store->shuttleTable[0], store->shuttleTable[0] + kShuttleEvents);
            }
            EXPECT_EQ(stored, plan.times);
            // Every time but a reaction outlasts the refractory period, and no
            // run over these distances takes long.
            for (size_t i = c.mode == kMicrophoneWithReaction ? 1 : 0; i < plan.times.size(); ++i) {
                EXPECT_GT(plan.times[i], refractory - 56) << i;
                EXPECT_LT(plan.times[i], 6000) << i;
            }
        }
    }
}

TEST(BuiltinScenarios, SprintTimesGrowWithTheDistance) {
    auto store = std::make_unique<ResultsStore>();
    store->run.expectedCount = 2;
    store->setup.splitDistance[0] = 10.0f;
    store->setup.splitDistance[1] = 10.0f;
    const std::vector<int32_t> ten = PlanBuiltinRun(ReadRunSetup(*store), 0).times;
    store->setup.splitDistance[0] = 30.0f;
    store->setup.splitDistance[1] = 30.0f;
    const std::vector<int32_t> thirty = PlanBuiltinRun(ReadRunSetup(*store), 0).times;
    ASSERT_EQ(ten.size(), 2u);
    ASSERT_EQ(thirty.size(), 2u);
    EXPECT_GT(thirty[0], 2 * ten[0]);
    // Flying splits: top speed gives about 9 m/s.
    EXPECT_NEAR(thirty[1], 30'000 / 9.2, 250);
}

}  // namespace
}  // namespace kd
