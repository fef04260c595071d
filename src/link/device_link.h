// The connection to the timing unit: a short setup access that sends the
// microphone sensitivity, or a run in which a reader thread drains the unit's
// receive queue and decodes every byte.
//
// All operations run on the user-interface thread. The reader thread touches
// only the open driver, the decoder, stopRequested_ and the wake hook; it
// never waits on the user interface, so LinkStop cannot deadlock with it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <thread>

#include "base/results_store.h"
#include "link/timing_decoder.h"
#include "link/unit_driver.h"

namespace kd {

class DeviceLink {
  public:
    // Starts the reader; may throw std::system_error like std::thread does.
    using ReaderLauncher = std::function<std::thread(std::function<void()> body)>;
    // Sees every received chunk on the reader thread, before it is decoded.
    using ChunkTap = std::function<void(std::span<const uint8_t> bytes)>;
    // Called on the reader thread once for every time stored, for the start
    // recognised and for the run finished, after the look at the unit that
    // found them. It must only hand the news to the user-interface thread,
    // without waiting, as a queued call does.
    using WakeHook = std::function<void()>;

    // The longest the reader waits for data before it looks at a stop request.
    static constexpr std::chrono::milliseconds kReaderWaitTimeout{20};
    static constexpr int32_t kReadChunkBytes = 1024;

    DeviceLink(TimingDecoder& decoder, UnitDriverFactory factory,
               ReaderLauncher launcher = LaunchThread);
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Opens the unit and closes it at once; leaves the link state alone.
    bool LinkProbe();

    bool LinkOpenForSetup();
    // The upper four CBUS lines are outputs; the lower four carry the level.
    static constexpr int32_t kSensitivityOutputMask = 240;

    static constexpr int32_t kMaxSensitivity = 15;

    // Sends the microphone sensitivity (0 to kMaxSensitivity) on the four
    // lower CBUS lines through whatever handle holds the unit, the setup
    // access's or the run's. False without a unit, or for a level the lines
    // cannot carry.
    bool LinkSendSensitivity(int32_t sensitivity);
    // Closes the unit only when LinkOpenForSetup opened it.
    void LinkCloseSetup();

    // Resets the decoder for run, opens the unit for streaming and starts the reader.
    bool LinkStart(RunControl& run);
    // Ends a run; returns within about kReaderWaitTimeout even when the unit is silent.
    void LinkStop();

    bool LinkBusy() const { return linkBusy_; }
    // Counts the reader's looks at the unit twice: up by one as a look begins
    // (odd while it lasts) and by one more once all it found is decoded.
    uint64_t ReaderLooks() const { return readerLooks_.load(); }
    bool DeviceOpen() const { return deviceHandle_ != nullptr; }

    // Each must be set while no run is active.
    void SetChunkTap(ChunkTap tap) { tap_ = std::move(tap); }
    void SetWakeHook(WakeHook wake) { wake_ = std::move(wake); }

    static std::thread LaunchThread(std::function<void()> body) {
        return std::thread(std::move(body));
    }

  private:
    std::unique_ptr<UnitDriver> OpenUnit();
    bool OpenForStreaming();
    void StopRun();
    void ReaderLoop();
    // One look: waits a while for data and decodes all that is queued.
    void DecodeQueuedBytes(UnitDriver& unit, std::span<uint8_t, kReadChunkBytes> buffer);

    TimingDecoder& decoder_;
    UnitDriverFactory factory_;
    ReaderLauncher launcher_;
    ChunkTap tap_;
    WakeHook wake_;

    std::unique_ptr<UnitDriver> deviceHandle_;  // null is the invalid handle
    bool linkBusy_ = false;
    bool setupOpened_ = false;  // the setup access holds deviceHandle_
    std::thread readerThread_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<uint64_t> readerLooks_{0};
};

}  // namespace kd
