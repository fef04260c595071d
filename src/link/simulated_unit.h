// A timing unit that exists only in the program: it sends one status byte per
// millisecond of real time, worked out from a monotonic clock and handed over
// in batches, and takes its bytes from a scenario.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "base/results_store.h"
#include "link/clocked_unit.h"
#include "link/scenario.h"

namespace kd {

// What a simulated unit was last sent, shared by every open of it.
struct SimulatorRecord {
    std::atomic<int32_t> bitModeMask{-1};
    std::atomic<int32_t> bitMode{-1};
};

class SimulatedUnit : public ClockedUnit {
  public:
    struct Options {
        double speed = 1.0;  // stream milliseconds per real millisecond
        std::shared_ptr<SimulatorRecord> record = std::make_shared<SimulatorRecord>();
    };

    // Plays scenario from the start of the stream: the last receive purge
    // before the first read, which is when the link opens for streaming.
    SimulatedUnit(Scenario scenario, std::string description, Options options);
    // Plays a built-in run of the test set up in store each time the decoder
    // of store.run is armed, starting a moment later.
    SimulatedUnit(const ResultsStore& store, std::string description, Options options);

    bool WaitForData(std::chrono::milliseconds timeout) override;
    int32_t QueuedBytes() override;
    int32_t Read(std::span<uint8_t> buffer) override;
    bool SetBitMode(uint8_t mask, uint8_t mode) override;

    // Between the arming of the decoder and the start signal of a built-in run.
    static constexpr int64_t kStartDelayMs = 800;

  private:
    int64_t Due() const override { return clock_.Due(); }
    void FollowRun();

    const ResultsStore* store_ = nullptr;
    std::shared_ptr<SimulatorRecord> record_;
    ScenarioPlayer player_;
    int64_t runStart_ = -1;  // the start byte of the latest built-in run
};

}  // namespace kd
