/*
 * Drives TimingDecoder directly, one status byte per tick, and checks what it writes into a
 * ResultsStore. DecoderHarness fills the store from a RunSetup, gives every segment 10 m and
 * resets the decoder, which must happen before bytes count; Feed then hands the bytes over in
 * chunks. A parameterised table covers the start modes, the refractory period, paired events and
 * the end of a run. Separate tests cover the special shuttle's table row, cumulative values, bytes
 * before any reset and independence from chunk size.
 */
#include "link/timing_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "support/status_stream.h"

namespace kd {
namespace {

using test::StatusStream;

struct RunSetup {
    int32_t mode = 0;
    // The defaults let table cases name only what they vary; an expected count of 50 keeps most
    // cases from finishing.
    int32_t refractory = 1000;
    int32_t expected = 50;
    int32_t timeCount = 0;
};

class DecoderHarness {
  public:
    explicit DecoderHarness(const RunSetup& setup) {
        store_->run.decoderMode = setup.mode;
        store_->run.expectedCount = setup.expected;
        store_->testKind = setup.mode;
        store_->refractoryTicks = setup.refractory;
        store_->timeCount = setup.timeCount;
        std::fill(std::begin(store_->segmentDistance), std::end(store_->segmentDistance), 10.0f);
        // The store is set before the reset, which is handed the run; bytes fed before any reset
        // are ignored.
        decoder_.DecoderReset(store_->run);
    }
    void Feed(const std::vector<uint8_t>& bytes, size_t chunk = 1) {
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            // The last chunk may be shorter; with chunk 1 every byte goes in its own call.
            const size_t size = std::min(chunk, bytes.size() - at);
            decoder_.DecodeStatusBytes(std::span(bytes).subspan(at, size));
        }
    }
    ResultsStore& store() { return *store_; }

  private:
    std::unique_ptr<ResultsStore> store_ = std::make_unique<ResultsStore>();
    TimingDecoder decoder_{*store_};
};

struct StreamCase {
    std::string name;
    RunSetup setup;
    StatusStream stream;
    std::vector<int32_t> entries;  // segmentTicks[0 .. timeCount-1]
    int32_t finished = 0;
    // armed stays 1 only where no start was ever taken.
    int32_t armed = 0;
};

std::vector<StreamCase> StreamCases() {
    // Each byte is one tick. In the first case the start interruption begins at tick 0 and the
    // beam is broken again at 300 + 2000 = 2300; entry 0 stays 0 because storing begins at
    // timeCount 1.
    std::vector<StreamCase> cases;
    // Photocell start: the 300-tick start interruption continues the start.
    cases.push_back({"photocell_start_first_split",
                     {.mode = 1, .timeCount = 1},
                     StatusStream().Repeat(0x20, 300).Repeat(0x00, 2000).Repeat(0x20, 10),
                     {0, 2300}});
    // The event at tick 2300 falls inside the 5000-tick refractory period and is lost; the next
    // interruption at 2300 + 10 + 3000 = 5310 is stored instead.
    cases.push_back({"refractory_period_hides_early_event",
                     {.mode = 1, .refractory = 5000, .timeCount = 1},
                     StatusStream()
                         .Repeat(0x20, 300)
                         .Repeat(0x00, 2000)
                         .Repeat(0x20, 10)
                         .Repeat(0x00, 3000)
                         .Then(0x20),
                     {0, 5310}});
    // Released, interrupted again inside the refractory period and still
    // interrupted when it ends: taken on the first byte after it.
    cases.push_back({"held_beam_taken_when_refractory_ends",
                     {.mode = 1, .timeCount = 1},
                     StatusStream().Then(0x20).Repeat(0x00, 499).Repeat(0x20, 600),
                     {0, 1001}});
    // A beam broken from the first byte and never released gives no event in 5000 ticks.
    cases.push_back({"beam_never_released_gives_no_event",
                     {.mode = 1, .timeCount = 1},
                     StatusStream().Repeat(0x20, 5000),
                     {0}});
    // Microphone at tick 20, photocell 2000 ticks later: stored as 1994, 6 less; the next split is
    // not corrected.
    cases.push_back({"microphone_start_first_split_corrected",
                     {.mode = 0},
                     StatusStream().Repeat(0x00, 20).Then(0x10).EventAfter(2000).EventAfter(1500),
                     {1994, 1500}});
    // The 0x00 after 51 start-block bytes starts the count again, so neither run of 51 starts the
    // clock; the later event is not stored and the run stays armed.
    cases.push_back({"start_block_needs_52_bytes",
                     {.mode = 3},
                     StatusStream().Repeat(0x04, 51).Then(0x00).Repeat(0x04, 51).EventAfter(5000),
                     {},
                     0,
                     1});
    // An event 1000 ticks after the start-block bytes is stored as 944, 56 less; the second split
    // is not corrected.
    cases.push_back({"start_block_starts_on_52nd_byte",
                     {.mode = 3, .refractory = 500},
                     StatusStream().Repeat(0x04, 52).EventAfter(1000).EventAfter(1500),
                     {944, 1500}});
    // The same 56-tick correction can make the first split negative, 30 - 56 = -26; the 10-tick
    // refractory period lets that early event count.
    cases.push_back({"start_block_negative_first_split",
                     {.mode = 3, .refractory = 10},
                     StatusStream().Repeat(0x04, 52).EventAfter(30),
                     {-26}});
    // The reaction is 150 - 1 = 149, from microphone to start block; the first split is measured
    // from the microphone, 150 + 1850 = 2000, less 6 gives 1994.
    cases.push_back(
        {"reaction_then_splits_from_microphone",
         {.mode = 4},
         StatusStream().Then(0x10).EventAfter(150, 0x04).EventAfter(1850).EventAfter(1200),
         {149, 1994, 1200}});
    // One byte carries the start block and the first photocell event.
    cases.push_back({"reaction_and_first_split_in_one_byte",
                     {.mode = 4},
                     StatusStream().Then(0x10).EventAfter(1200, 0x24),
                     {1199, 1194}});
    // At entry 49 the reaction takes the last entry, and the split carried in the same byte is not
    // stored.
    cases.push_back({"reaction_at_last_entry_leaves_no_room_for_a_split",
                     {.mode = 4, .timeCount = 49},
                     StatusStream().Then(0x10).EventAfter(1200, 0x24),
                     std::vector<int32_t>(50, 0)});
    // Entries 0 to 48 stay 0.
    cases.back().entries[49] = 1199;
    // e1 closes the opening pair, e2 opens the next, e3 closes it.
    cases.push_back({"pairs_store_the_closing_events",
                     {.mode = 2, .expected = 3, .timeCount = 1},
                     StatusStream().Then(0x20).EventAfter(1500).EventAfter(1100).EventAfter(1200),
                     {0, 1500, 1200}});
    // Storing the closing event does not finish the run; the byte after it does, which is why the
    // case before still has finished at 0.
    cases.push_back(
        {"finish_on_the_byte_after_the_last_store",
         {.mode = 2, .expected = 3, .timeCount = 1},
         StatusStream().Then(0x20).EventAfter(1500).EventAfter(1100).EventAfter(1200).Then(0x00),
         {0, 1500, 1200},
         1});
    // Entry 49 is the last a run can hold: filling it ends the run even with 100 expected, and the
    // event after it is not stored.
    cases.push_back({"fifty_entries_end_the_run_whatever_was_expected",
                     {.mode = 1, .expected = 100, .timeCount = 49},
                     StatusStream().Then(0x20).EventAfter(1500).Then(0x00).EventAfter(1500),
                     std::vector<int32_t>(50, 0),
                     1});
    cases.back().entries[49] = 1500;
    // Once the run finishes on the byte after its single entry, a later event changes nothing.
    cases.push_back({"finished_run_ignores_further_events",
                     {.mode = 0, .expected = 1},
                     StatusStream().Then(0x10).EventAfter(2000).Then(0x00).EventAfter(3000),
                     {1994},
                     1});
    return cases;
}

// Lets gtest print a case by its name instead of its contents.
void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

class StreamTable : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamTable, StoresTheExpectedEntries) {
    const StreamCase& c = GetParam();
    DecoderHarness harness(c.setup);
    harness.Feed(c.stream.Bytes());
    ResultsStore& store = harness.store();

    const std::vector<int32_t> entries(store.segmentTicks,
                                       store.segmentTicks + store.timeCount.load());
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(store.run.finished.load(), c.finished);
    EXPECT_EQ(store.run.armed.load(), c.armed);
    EXPECT_EQ(store.run.dataReceived.load(), 1);
}

// Case names become test names, so they use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Decoder, StreamTable, ::testing::ValuesIn(StreamCases()),
                         [](const auto& info) { return info.param.name; });

// Events 0-3, a double passage at 4 held for a while, 5, and a double passage at 6.
StatusStream SpecialShuttleRun() {
    // Tick arithmetic: the second passage at event 4 comes 600 + 50 + 149 + 1 = 800 ticks after
    // event 3, and the one at event 6 comes 700 + 299 + 1 = 1000 ticks after event 5.
    return StatusStream()
        .Then(0x20)
        .EventAfter(1000)
        .EventAfter(1100)
        .EventAfter(1200)
        .EventAfter(1300)
        .EventAfter(600)
        .Repeat(0x20, 50)
        .Repeat(0x00, 149)
        .Then(0x20)  // second passage, 800 ticks after event 3
        .EventAfter(900)
        .EventAfter(700)
        .Repeat(0x00, 299)
        .Then(0x20);  // second passage, 1000 ticks after event 5
}

TEST(TimingDecoder, SpecialShuttleCompletesDoublePassagesOnTheSecond) {
    DecoderHarness harness({.mode = 5, .refractory = 500, .expected = 7});
    harness.store().shuttleRow = 2;
    harness.Feed(SpecialShuttleRun().Bytes());
    ResultsStore& store = harness.store();

    const std::vector<int32_t> row(store.shuttleTable[2], store.shuttleTable[2] + 8);
    // Each double passage stores the time to its second passage (800 and 1000), and the eighth
    // value is the sum of the seven, 7300.
    EXPECT_EQ(row, (std::vector<int32_t>{1000, 1100, 1200, 1300, 800, 900, 1000, 7300}));
    EXPECT_EQ(store.timeCount.load(), 7);
    EXPECT_EQ(store.run.finished.load(), 0);
    // The special shuttle writes into its table row, not segmentTicks, and it finishes only on the
    // byte after the last event.
    EXPECT_EQ(store.segmentTicks[0], 0);

    harness.Feed({0x00});
    EXPECT_EQ(store.run.finished.load(), 1);
}

TEST(TimingDecoder, SpecialShuttleNeverWritesPastItsSevenEvents) {
    DecoderHarness harness({.mode = 5, .refractory = 500, .expected = 50});
    harness.store().shuttleRow = 9;
    // Two extra events after the seventh change neither the count nor the total, and the run
    // finishes even though 50 were expected.
    harness.Feed(SpecialShuttleRun().EventAfter(1000).EventAfter(1000).Bytes());

    EXPECT_EQ(harness.store().timeCount.load(), 7);
    EXPECT_EQ(harness.store().shuttleTable[9][7], 7300);
    EXPECT_EQ(harness.store().run.finished.load(), 1);
}

TEST(TimingDecoder, CumulativeValuesFollowEachStoredSplit) {
    DecoderHarness harness({.mode = 4});
    // Only segment 0 gets 20 m; the harness set all the others to 10.
    harness.store().segmentDistance[0] = 20.0f;
    harness.Feed(
        StatusStream().Then(0x10).EventAfter(150, 0x04).EventAfter(2356).EventAfter(1200).Bytes());
    ResultsStore& store = harness.store();

    // Index 0 holds the reaction and is left out of the sums. Index 1 is 150 + 2356 from the
    // microphone, less 6, giving 2500 over 20 m; index 2 adds 1200 ticks and 10 m.
    EXPECT_EQ(store.elapsedTicks[1], 2500);
    EXPECT_EQ(store.elapsedDistance[1], 20.0f);
    EXPECT_EQ(store.elapsedTicks[2], 3700);
    EXPECT_EQ(store.elapsedDistance[2], 30.0f);
}

TEST(TimingDecoder, BytesBeforeAnyResetAreIgnored) {
    auto store = std::make_unique<ResultsStore>();
    TimingDecoder decoder(*store);
    // Without DecoderReset the byte is dropped before dataReceived is set.
    decoder.DecodeStatusByte(0x20);
    EXPECT_EQ(store->run.dataReceived.load(), 0);
}

// A long stream mixing every signal, for chunking and for the thread test.
std::vector<uint8_t> LongPairedStream() {
    StatusStream stream;
    // 30 start-block bytes and 5 microphone bytes come before the opening photocell interruption,
    // and the paired mode must pass over them. The 24 pairs that follow carry other bits alongside
    // the photocell.
    stream.Repeat(0x04, 30).Repeat(0x10, 5).Then(0x20).Repeat(0x20, 40);
    for (int pair = 0; pair < 24; ++pair) {
        stream.EventAfter(300 + pair * 7).Repeat(0x24, 3).EventAfter(1000 + pair * 13, 0x30);
    }
    return stream.Bytes();
}

TEST(TimingDecoder, ChunkSizeNeverChangesTheResult) {
    const std::vector<uint8_t> bytes = LongPairedStream();
    DecoderHarness reference({.mode = 2, .refractory = 200, .timeCount = 1});
    reference.Feed(bytes);
    // Entry 0 plus 24 closing events gives 25; the 200-tick refractory period is shorter than
    // every gap, which is at least 300.
    ASSERT_EQ(reference.store().timeCount.load(), 25);

    // Sizes around 1024 and up to the whole stream, each compared with the byte-by-byte reference.
    for (const size_t chunk : {size_t{2}, size_t{7}, size_t{64}, size_t{1023}, size_t{1024},
                               bytes.size() - 1, bytes.size()}) {
        SCOPED_TRACE(testing::Message() << "chunk " << chunk);
        DecoderHarness harness({.mode = 2, .refractory = 200, .timeCount = 1});
        harness.Feed(bytes, chunk);
        ResultsStore& a = reference.store();
        ResultsStore& b = harness.store();
        EXPECT_EQ(b.timeCount.load(), a.timeCount.load());
        // Whole arrays are compared, including entries beyond timeCount.
        EXPECT_TRUE(std::equal(std::begin(a.segmentTicks), std::end(a.segmentTicks),
                               std::begin(b.segmentTicks)));
        EXPECT_TRUE(std::equal(std::begin(a.elapsedTicks), std::end(a.elapsedTicks),
                               std::begin(b.elapsedTicks)));
        EXPECT_EQ(b.run.finished.load(), a.run.finished.load());
    }
}

}  // namespace
}  // namespace kd
