// The libftdi driver against an emulated FT232R (run under umockdev-wrapper).
#include "link/ftdi_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/results_store.h"
#include "emulated_ftdi_chip.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "support/status_stream.h"
#include "support/wait_for.h"

namespace kd {
namespace {

using namespace std::chrono_literals;
using test::EmulatedFtdiChip;
using test::VendorRequest;
using test::WaitFor;

// libftdi's requests to the chip.
constexpr uint8_t kReset = 0x00;
constexpr uint8_t kModemControl = 0x01;
constexpr uint8_t kBaudRate = 0x03;
constexpr uint8_t kData = 0x04;
constexpr uint8_t kLatencyTimer = 0x09;
constexpr uint8_t kBitMode = 0x0B;
// Requests to the chip's one port name it; the baud rate request carries divisor bits instead.
constexpr uint16_t kPort = 1;

// A fresh emulated chip per test, whose product string is the unit's description, so each test
// starts with an empty request log and nothing to send.
class FtdiDriverTest : public testing::Test {
  protected:
    EmulatedFtdiChip chip_{kUnitDescription};
};

TEST_F(FtdiDriverTest, OpensOnlyTheUnitWithItsDescription) {
    FtdiDriver other;
    // Open with a description other than the chip's product string must fail.
    EXPECT_FALSE(other.Open("Vivedozor"));
    FtdiDriver unit;
    ASSERT_TRUE(unit.Open(kUnitDescription));
    // Opening resets the chip and shortens its latency timer before any streaming.
    const std::vector<VendorRequest> requests = chip_.Requests();
    ASSERT_FALSE(requests.empty());
    // Opening begins with a reset of the chip's port and ends with the latency timer set to the
    // driver's value.
    EXPECT_EQ(requests.front(), (VendorRequest{kReset, 0, kPort}));
    EXPECT_EQ(requests.back(), (VendorRequest{kLatencyTimer, FtdiDriver::kLatencyTimerMs, kPort}));
    unit.Close();
}

TEST_F(FtdiDriverTest, EachSettingReachesTheChipWithItsValue) {
    FtdiDriver unit;
    ASSERT_TRUE(unit.Open(kUnitDescription));
    // Each row pairs one driver call with the exact vendor requests it must send, in order.
    const struct {
        const char* name;
        std::function<bool()> call;
        std::vector<VendorRequest> sent;
    } cases[] = {
        {"baud rate 23040",
         [&] { return unit.SetBaudRate(kUnitBaudRate); },
         {{kBaudRate, 0x8082, 0}}},
        {"8 data bits, one stop bit, no parity",
         [&] { return unit.SetDataCharacteristics(kWordLength8, kOneStopBit, kNoParity); },
         {{kData, 0x0008, kPort}}},
        {"purge both buffers",
         [&] { return unit.Purge(kPurgeReceive | kPurgeTransmit); },
         {{kReset, 2, kPort}, {kReset, 1, kPort}}},
        {"raise RTS", [&] { return unit.SetRts(); }, {{kModemControl, 0x0202, kPort}}},
        {"raise DTR", [&] { return unit.SetDtr(); }, {{kModemControl, 0x0101, kPort}}},
        {"sensitivity 5 on the CBUS lines",
         [&] { return unit.SetBitMode(240 + 5, kCbusBitMode); },
         {{kBitMode, 0x20F5, kPort}}},
    };
    for (const auto& c : cases) {
        // Clearing first leaves only this call's requests to compare.
        chip_.ClearRequests();
        EXPECT_TRUE(c.call()) << c.name;
        EXPECT_EQ(chip_.Requests(), c.sent) << c.name;
    }
    unit.Close();
}

// Runs DeviceLink over the real driver and the emulated chip; the chunk tap copies every chunk the
// link reads into received_ under mutex_, which Received also takes.
class FtdiLinkTest : public FtdiDriverTest {
  protected:
    FtdiLinkTest() {
        // A paired-events run expecting kMaxEntries times, with one already counted.
        store_->run.decoderMode = kPairedEvents;
        store_->run.expectedCount = kMaxEntries;
        store_->testKind = kPairedEvents;
        store_->refractoryTicks = 100;
        store_->timeCount = 1;
        link_.SetChunkTap([this](std::span<const uint8_t> bytes) {
            std::lock_guard lock(mutex_);
            received_.insert(received_.end(), bytes.begin(), bytes.end());
        });
    }
    size_t Received() {
        std::lock_guard lock(mutex_);
        return received_.size();
    }
    // The reader has purged the chip: from now on everything sent reaches it.
    bool Streaming() {
        // The configuration purge and the reader's purge each send value 2; bytes sent before the
        // second would be dropped, so tests wait for both.
        return WaitFor([this] {
            int purges = 0;
            for (const VendorRequest& r : chip_.Requests()) {
                purges += r == VendorRequest{kReset, 2, kPort};
            }
            return purges == 2;
        });
    }

    // store_, decoder_ and link_ are declared in the order each is built from the previous one.
    std::unique_ptr<ResultsStore> store_ = std::make_unique<ResultsStore>();
    TimingDecoder decoder_{*store_};
    DeviceLink link_{decoder_, [] { return std::make_unique<FtdiDriver>(); }};
    std::mutex mutex_;
    std::vector<uint8_t> received_;
};

TEST_F(FtdiLinkTest, SendsTheSensitivityThroughASetupAccess) {
    ASSERT_TRUE(link_.LinkOpenForSetup());
    chip_.ClearRequests();
    EXPECT_TRUE(link_.LinkSendSensitivity(15));
    link_.LinkCloseSetup();
    // Level 15 goes out as low byte 0xFF, 240 + 15.
    EXPECT_EQ(chip_.Requests().front(), (VendorRequest{kBitMode, 0x20FF, kPort}));
}

TEST_F(FtdiLinkTest, ALongStreamArrivesAndIsDecodedWithoutLosingAByte) {
    // Two and a half minutes of a shuttle run: pairs of events, then quiet.
    test::StatusStream stream;
    stream.Then(0x20);
    for (int pair = 1; pair < kMaxEntries; ++pair) {
        // Each pair adds one entry; the first interval grows with the pair number, so every entry
        // can be told apart.
        stream.EventAfter(2000 + pair * 3).EventAfter(400);
    }
    // Pads the stream with quiet bytes to 150,000 in total.
    stream.Repeat(0x00, 150'000 - static_cast<int>(stream.Bytes().size()));
    const std::vector<uint8_t>& bytes = stream.Bytes();

    ASSERT_TRUE(link_.LinkStart(store_->run));
    ASSERT_TRUE(Streaming());
    // In portions, as the unit sends them.
    for (size_t at = 0; at < bytes.size(); at += 10'000) {
        chip_.Send(std::vector<uint8_t>(
            bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at + 10'000, bytes.size()))));
        // Pausing one latency period between portions lets the reader catch up.
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(WaitFor([&] { return Received() == bytes.size(); }));
    link_.LinkStop();

    // The link's chunks must carry the serial bytes alone, with no modem status bytes, in their
    // exact order.
    EXPECT_TRUE(received_ == bytes);
    // Counting starts at 1, so kMaxEntries - 1 pairs bring it to kMaxEntries; each entry holds its
    // pair's first interval, e.g. 2003 for pair 1.
    ASSERT_EQ(store_->timeCount.load(), kMaxEntries);
    for (int pair = 1; pair < kMaxEntries; ++pair) {
        EXPECT_EQ(store_->segmentTicks[pair], 2000 + pair * 3) << pair;
    }
}

TEST_F(FtdiLinkTest, AUnitPulledOutMidRunGoesSilentAndStillStops) {
    ASSERT_TRUE(link_.LinkStart(store_->run));
    ASSERT_TRUE(Streaming());
    chip_.Send(std::vector<uint8_t>(500, 0x00));
    ASSERT_TRUE(WaitFor([&] { return Received() == 500; }));

    // After this every transfer fails, so the second 500 bytes never reach the link.
    chip_.Unplug();
    chip_.Send(std::vector<uint8_t>(500, 0x00));
    std::this_thread::sleep_for(30ms);
    // As the view's timer does: no byte in a period means the stream has stopped.
    store_->run.dataReceived = 0;
    std::this_thread::sleep_for(60ms);
    // No data arrived over 60 ms, so the stream is seen as stopped, yet the reader must still end
    // on LinkStop.
    EXPECT_EQ(store_->run.dataReceived.load(), 0);
    link_.LinkStop();
    EXPECT_FALSE(link_.LinkBusy());
    EXPECT_EQ(received_.size(), 500u);
    // A new start fails while the chip stays unplugged.
    EXPECT_FALSE(link_.LinkStart(store_->run));
}

}  // namespace
}  // namespace kd
