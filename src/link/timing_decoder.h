// Turns the unit's stream of status bytes (one per millisecond) into times.
//
// A push decoder: the reader thread hands it every received byte in order.
// It runs in constant time, allocates nothing, takes no lock and never waits.
#pragma once

#include <cstdint>
#include <span>

#include "base/results_store.h"

namespace kd {

inline constexpr uint8_t kStartBlockBit = 0x04;
inline constexpr uint8_t kMicrophoneBit = 0x10;
inline constexpr uint8_t kPhotocellBit = 0x20;

// A start block must be held this many bytes in a row before the next one
// starts the run, so that a touch of the block is not taken for the start.
inline constexpr int32_t kStartBlockHoldBytes = 51;
// Latencies of the unit's start signals, taken off the first stored split.
inline constexpr int32_t kMicrophoneLatencyTicks = 6;
inline constexpr int32_t kStartBlockLatencyTicks = 56;

class TimingDecoder {
  public:
    explicit TimingDecoder(ResultsStore& store) : store_(store) {}

    // Called by the link start before the reader thread exists.
    void DecoderReset(RunControl& run);

    // Consumes one received byte; called only by the reader thread.
    void DecodeStatusByte(uint8_t b);

    // Consumes a chunk of received bytes in order; chunk size never matters.
    void DecodeStatusBytes(std::span<const uint8_t> bytes) {
        for (const uint8_t b : bytes) {
            DecodeStatusByte(b);
        }
    }

    // Counts what the user interface shows as it happens: a time stored, the
    // start recognised, the run finished. Read on the reader thread only.
    uint32_t Milestones() const { return milestones_; }

  private:
    void ApplyStartRules(RunControl& run, uint8_t b);
    void ApplyRunningRules(RunControl& run, uint8_t b, int32_t n);
    void AcceptPairedEvent(int32_t n, int32_t t);
    void AcceptShuttleEvent(int32_t n, int32_t t);
    void AcceptSplitEvent(const RunControl& run, int32_t n, int32_t t);
    // Stores a time at entry n and publishes it, cumulative values included.
    void StoreEntry(int32_t n, int32_t ticks, bool recompute);

    ResultsStore& store_;
    RunControl* activeRun_ = nullptr;
    int32_t tickCounter_ = 0;    // ticks since the clock was last restarted
    int32_t signalRun_ = 0;      // consecutive bytes with the photocell bit
    int32_t reactionTicks_ = 0;  // reaction mode: ticks without the start block since the start
    bool pairOpen_ = false;      // paired mode: the clock runs for an open pair
    bool firstPassage_ = true;   // special shuttle: next passage at event 4 or 6 is the first
    uint32_t milestones_ = 0;
};

}  // namespace kd
