/*
 * Tests DeviceLink against a ScriptedUnit whose script records every call and feeds queued bytes
 * to the link's reader. A run starts with a probe, then the reader opens and configures the unit,
 * purges it and reads in chunks that the TimingDecoder turns into times in the ResultsStore. A
 * setup access to send the sensitivity excludes runs, except that during a special shuttle run the
 * level is sent through the run's own handle. The fixture takes a thread launcher so one subclass
 * can make starting the reader fail; the WaitUntil helpers block on the script's state while the
 * reader thread works.
 */
#include "link/device_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/results_store.h"
#include "link/timing_decoder.h"
#include "support/scripted_unit.h"
#include "support/status_stream.h"

namespace kd {
namespace {

using test::ScriptedUnit;
using test::StatusStream;
using test::UnitScript;

class DeviceLinkTest : public testing::Test {
  protected:
    // The launcher defaults to starting a real thread; ReaderWithoutThreadTest passes one that
    // throws instead.
    explicit DeviceLinkTest(DeviceLink::ReaderLauncher launcher = DeviceLink::LaunchThread)
        : link_(decoder_, ScriptedUnit::Factory(script_), std::move(launcher)) {
        // A photocell-start run expecting three times, with one time already counted, so two
        // events finish it.
        store_->run.decoderMode = kPhotocellStart;
        store_->run.expectedCount = 3;
        store_->testKind = kPhotocellStart;
        store_->refractoryTicks = 100;
        store_->timeCount = 1;
    }

    // The reader has purged the unit and waits for data.
    bool ReaderWaiting() {
        // A wait counted by the script means the reader has finished its setup calls and is
        // blocked reading.
        return script_->WaitUntil([](UnitScript& s) { return s.waits > 0; });
    }
    bool AllDecoded() {
        // Both the bytes still to deliver and those delivered but unread must be gone before the
        // decoded results are checked.
        return script_->WaitUntil(
            [](UnitScript& s) { return s.deliveries.empty() && s.queue.empty(); });
    }

    // script_ is declared before link_, and store_ before decoder_, because each later member is
    // built from the earlier one.
    std::shared_ptr<UnitScript> script_ = std::make_shared<UnitScript>();
    std::unique_ptr<ResultsStore> store_ = std::make_unique<ResultsStore>();
    TimingDecoder decoder_{*store_};
    DeviceLink link_;
};

TEST_F(DeviceLinkTest, OpensAndConfiguresTheUnitInOrderForARun) {
    ASSERT_TRUE(link_.LinkStart(store_->run));
    ASSERT_TRUE(ReaderWaiting());
    link_.LinkStop();
    const std::vector<std::string> calls = script_->Calls();
    const std::vector<std::string> expected = {
        "open Vivedozoro", "close",  // the probe
        "open Vivedozoro", "baud 23040", "data 8 0 0", "purge 3", "rts", "dtr",
        "purge 3",  // the reader, before it reads
    };
    // Guards the slice below, which takes the first nine calls, and leaves room for the final
    // close.
    ASSERT_GE(calls.size(), expected.size() + 1);
    EXPECT_EQ(std::vector(calls.begin(), calls.begin() + 9), expected);
    EXPECT_EQ(calls.back(), "close");
    EXPECT_FALSE(link_.LinkBusy());
    EXPECT_FALSE(link_.DeviceOpen());
}

TEST_F(DeviceLinkTest, ReadsAQueueOf2500BytesIn1024ByteChunksDecodedInOrder) {
    // Start, then events on the second chunk and on the first byte of the third.
    StatusStream stream;
    // 1 + 1030 + 1018 = 2049 bytes come before the padding, so the second event falls on byte
    // 2048, the first byte of the third chunk.
    stream.Then(0x20).EventAfter(1030).EventAfter(1018).Repeat(0x00, 2500 - 2049);
    ASSERT_EQ(stream.Bytes().size(), 2500u);
    script_->Deliver(stream.Bytes());

    ASSERT_TRUE(link_.LinkStart(store_->run));
    ASSERT_TRUE(AllDecoded());
    link_.LinkStop();

    // The reader asks for at most 1024 bytes at a time: 2500 bytes arrive as 1024, 1024 and the
    // remaining 452.
    EXPECT_EQ(script_->readSizes, (std::vector<int32_t>{1024, 1024, 452}));
    // Two events raise the count from 1 to 3, which meets the expected count and marks the run
    // finished.
    EXPECT_EQ(store_->timeCount.load(), 3);
    EXPECT_EQ(store_->segmentTicks[1], 1030);
    EXPECT_EQ(store_->segmentTicks[2], 1018);
    EXPECT_EQ(store_->run.finished.load(), 1);
}

TEST_F(DeviceLinkTest, WithoutAUnitNothingStartsAndNothingIsSent) {
    script_->present = false;
    EXPECT_FALSE(link_.LinkProbe());
    EXPECT_FALSE(link_.LinkStart(store_->run));
    EXPECT_FALSE(link_.LinkBusy());
    EXPECT_FALSE(link_.LinkOpenForSetup());
    EXPECT_FALSE(link_.LinkSendSensitivity(10));
    link_.LinkCloseSetup();
    link_.LinkStop();
    EXPECT_FALSE(link_.LinkBusy());
    // Every recorded call is a failed open: nothing is configured, sent or closed on an absent
    // unit.
    for (const std::string& call : script_->Calls()) {
        EXPECT_EQ(call, "open Vivedozoro");
    }
}

TEST_F(DeviceLinkTest, SetupAccessSendsTheSensitivityAndKeepsRunsOut) {
    ASSERT_TRUE(link_.LinkOpenForSetup());
    // A second setup access is refused while the first is open, and so is a run.
    EXPECT_FALSE(link_.LinkOpenForSetup());
    EXPECT_FALSE(link_.LinkStart(store_->run));
    EXPECT_TRUE(link_.LinkSendSensitivity(3));
    // A level the four lines cannot carry would change the output lines' mask.
    EXPECT_FALSE(link_.LinkSendSensitivity(16));
    EXPECT_FALSE(link_.LinkSendSensitivity(-1));
    link_.LinkCloseSetup();
    EXPECT_FALSE(link_.LinkBusy());
    EXPECT_FALSE(link_.DeviceOpen());
    // Only the valid level 3 was sent, as 240 + 3; the rejected 16 and -1 reached the unit not at
    // all.
    EXPECT_EQ(script_->Calls(),
              (std::vector<std::string>{"open Vivedozoro", "bitmode 243 32", "close"}));
    // Stopping a link that runs nothing changes nothing.
    link_.LinkStop();
    // Stopping an idle link adds no call to the three already recorded.
    EXPECT_EQ(script_->Calls().size(), 3u);
}

// During a special shuttle run the setup access itself is refused, but the level is still sent on
// the run's open handle and closing the setup leaves the run open.
TEST_F(DeviceLinkTest, SetupBetweenSpecialShuttleRunsUsesTheRunsHandle) {
    store_->run.decoderMode = kSpecialShuttle;
    store_->run.expectedCount = kShuttleEvents;
    store_->timeCount = 0;
    ASSERT_TRUE(link_.LinkStart(store_->run));
    ASSERT_TRUE(ReaderWaiting());

    EXPECT_FALSE(link_.LinkOpenForSetup());
    EXPECT_TRUE(link_.LinkSendSensitivity(12));
    link_.LinkCloseSetup();
    EXPECT_TRUE(link_.LinkBusy());
    EXPECT_TRUE(link_.DeviceOpen());

    // The run still streams.
    script_->Deliver(std::vector<uint8_t>(10, 0x00));
    // Polls for up to five seconds for the reader to report data, without depending on thread
    // timing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (store_->run.dataReceived.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(store_->run.dataReceived.load(), 1);
    {
        std::lock_guard lock(script_->mutex);
        // Two opens, the probe and the reader, and one close for the probe: the setup access
        // neither opened nor closed the unit; 12 was sent as "bitmode 252 32".
        EXPECT_EQ(script_->opens, 2);
        EXPECT_EQ(script_->closes, 1);
        EXPECT_EQ(script_->calls.back(), "bitmode 252 32");
    }
    link_.LinkStop();
    // Stopping the run closes the reader's handle.
    EXPECT_EQ(script_->closes, 2);
}

TEST_F(DeviceLinkTest, StopEndsTheReaderOfASilentUnit) {
    ASSERT_TRUE(link_.LinkStart(store_->run));
    // The reader has come back from several timed waits without a byte.
    ASSERT_TRUE(script_->WaitUntil([](UnitScript& s) { return s.waits >= 3; }));
    link_.LinkStop();
    EXPECT_FALSE(link_.LinkBusy());
    EXPECT_GT(script_->longestWait.count(), 0);
    // Each wait was bounded by kReaderWaitTimeout, which lets LinkStop end the reader promptly.
    EXPECT_LE(script_->longestWait, DeviceLink::kReaderWaitTimeout);
    EXPECT_EQ(store_->run.dataReceived.load(), 0);
}

class ReaderWithoutThreadTest : public DeviceLinkTest {
  protected:
    ReaderWithoutThreadTest()
        : DeviceLinkTest([](std::function<void()>) -> std::thread {
              // Fails the way a thread that cannot be created fails, as std::thread reports with
              // std::system_error.
              throw std::system_error(
                  std::make_error_code(std::errc::resource_unavailable_try_again));
          }) {}
};

TEST_F(ReaderWithoutThreadTest, StartFailsAndClosesTheUnit) {
    EXPECT_FALSE(link_.LinkStart(store_->run));
    EXPECT_FALSE(link_.LinkBusy());
    EXPECT_FALSE(link_.DeviceOpen());
    // Every open of the unit, the probe's and the reader's, was matched by a close.
    EXPECT_EQ(script_->opens, script_->closes);
    // The link is idle again: a setup access may open the unit.
    EXPECT_TRUE(link_.LinkOpenForSetup());
    link_.LinkCloseSetup();
}

}  // namespace
}  // namespace kd
