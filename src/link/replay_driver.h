// A unit that sends a recorded stream of raw status bytes again, at the unit's
// own 1,000 bytes a second or as fast as the reader takes them. Once the
// recording is used up it sends nothing more, as an unplugged unit would.
#pragma once

#include <memory>
#include <string>

#include "link/clocked_unit.h"

namespace kd {

enum class ReplayPace { kRealTime, kAsFastAsRead };

class ReplayDriver : public ClockedUnit {
  public:
    // batchBytes: bytes handed over per wake-up of the reader at the unit's rate.
    ReplayDriver(std::shared_ptr<const std::string> recording, std::string description,
                 ReplayPace pace, int64_t batchBytes = kBatchBytes);

    bool WaitForData(std::chrono::milliseconds timeout) override;
    int32_t QueuedBytes() override;
    int32_t Read(std::span<uint8_t> buffer) override;
    bool SetBitMode(uint8_t, uint8_t) override { return true; }

  private:
    int64_t Due() const override;

    std::shared_ptr<const std::string> recording_;
    ReplayPace pace_;
    int64_t batchBytes_;
};

}  // namespace kd
