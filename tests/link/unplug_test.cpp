// A unit that stops in the middle of a run, in every decoder mode: whether its
// bytes simply stop or its reads fail, LinkStop ends the run and the times
// measured before stay as they were.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "base/results_store.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "support/scripted_unit.h"
#include "support/state_snapshot.h"
#include "support/status_stream.h"

namespace kd {
namespace {

using test::ScriptedUnit;
using test::StatusStream;
using test::UnitScript;

enum class Fault { kBytesStop, kReadsFail };

struct UnplugCase {
    const char* name;
    int32_t mode;
    std::vector<uint8_t> stream;  // a run under way, with its first times stored
    int32_t storedCount;
};

void PrintTo(const UnplugCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(Fault fault, std::ostream* out) {
    *out << (fault == Fault::kBytesStop ? "bytes stop" : "reads fail");
}

std::vector<UnplugCase> Cases() {
    // Each stream stores its first time(s) 1500 ticks after the start, then runs on.
    const auto after = [](StatusStream s) { return s.EventAfter(1500).Repeat(0x00, 300).Bytes(); };
    return {
        {"microphone", kMicrophoneStart, after(StatusStream().Then(0x10)), 1},
        {"photocell", kPhotocellStart, after(StatusStream().Then(0x20)), 1},
        {"pairs", kPairedEvents, after(StatusStream().Then(0x20)), 1},
        {"start_block", kStartBlockStart,
         after(StatusStream().Repeat(0x04, kStartBlockHoldBytes + 1)), 1},
        {"reaction", kMicrophoneWithReaction,
         StatusStream()
             .Then(0x10)
             .Repeat(0x00, 150)
             .Then(0x04)
             .EventAfter(1349)
             .Repeat(0x00, 300)
             .Bytes(),
         2},
        {"special_shuttle", kSpecialShuttle, after(StatusStream().Then(0x20)), 1},
    };
}

int Waits(UnitScript& script) {
    std::lock_guard lock(script.mutex);
    return script.waits;
}

class UnplugTest : public testing::TestWithParam<std::tuple<UnplugCase, Fault>> {};

TEST_P(UnplugTest, StopEndsTheRunAndKeepsTheTimesMeasured) {
    const auto& [c, fault] = GetParam();
    auto script = std::make_shared<UnitScript>();
    auto store = std::make_unique<ResultsStore>();
    store->run.decoderMode = c.mode;
    store->testKind = c.mode;
    store->run.expectedCount = 5;
    store->refractoryTicks = 1000;
    store->shuttleRow = 2;
    TimingDecoder decoder(*store);
    DeviceLink link(decoder, ScriptedUnit::Factory(script));

    ASSERT_TRUE(link.LinkStart(store->run));
    script->Deliver(c.stream);
    ASSERT_TRUE(
        script->WaitUntil([](UnitScript& s) { return s.deliveries.empty() && s.queue.empty(); }));
    // A further wait means the reader has decoded everything it read.
    const int waits = Waits(*script);
    ASSERT_TRUE(script->WaitUntil([waits](UnitScript& s) { return s.waits > waits; }));
    ASSERT_EQ(store->timeCount.load(), c.storedCount);
    ASSERT_EQ(store->run.finished.load(), 0);
    const std::string measured = test::Snapshot(*store);

    if (fault == Fault::kReadsFail) {
        std::lock_guard lock(script->mutex);
        script->readFails = true;
    }
    // As the view's timer does: a period without a byte shows the stream has stopped.
    store->run.dataReceived = 0;
    const int faultWaits = Waits(*script);
    ASSERT_TRUE(
        script->WaitUntil([faultWaits](UnitScript& s) { return s.waits >= faultWaits + 3; }));
    EXPECT_EQ(store->run.dataReceived.load(), 0);

    link.LinkStop();
    EXPECT_FALSE(link.LinkBusy());
    EXPECT_FALSE(link.DeviceOpen());
    EXPECT_EQ(script->opens, script->closes);
    // The reader never waits longer than the stop's bound for a unit that sends nothing.
    EXPECT_LE(script->longestWait, DeviceLink::kReaderWaitTimeout);
    EXPECT_EQ(test::Snapshot(*store), measured);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, UnplugTest,
                         testing::Combine(testing::ValuesIn(Cases()),
                                          testing::Values(Fault::kBytesStop, Fault::kReadsFail)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Fault::kBytesStop ? "_BytesStop"
                                                                                  : "_ReadsFail");
                         });

}  // namespace
}  // namespace kd
