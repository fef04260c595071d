// A unit that sends a recorded stream of raw status bytes again, at the unit's
// own 1,000 bytes a second or as fast as the reader takes them. Once the
// recording is used up it sends nothing more, as an unplugged unit would.
#pragma once

#include <memory>
#include <string>

#include "link/byte_clock.h"
#include "link/unit_driver.h"

namespace kd {

enum class ReplayPace { kRealTime, kAsFastAsRead };

class ReplayDriver : public UnitDriver {
  public:
    ReplayDriver(std::shared_ptr<const std::string> recording, std::string description,
                 ReplayPace pace);

    bool Open(const std::string& description) override;
    void Close() override {}
    bool SetBaudRate(int32_t) override { return true; }
    bool SetDataCharacteristics(uint8_t, uint8_t, uint8_t) override { return true; }
    bool Purge(uint32_t mask) override;
    bool SetRts() override { return true; }
    bool SetDtr() override { return true; }
    bool WaitForData(std::chrono::milliseconds timeout) override;
    int32_t QueuedBytes() override;
    int32_t Read(std::span<uint8_t> buffer) override;
    bool SetBitMode(uint8_t, uint8_t) override { return true; }
    std::string Describe() const override { return description_; }

    // Bytes handed over per wake-up of the reader at the unit's own rate.
    static constexpr int64_t kBatchBytes = 20;

  private:
    int64_t Due() const;

    std::shared_ptr<const std::string> recording_;
    std::string description_;
    ReplayPace pace_;
    ByteClock clock_;
    int64_t position_ = 0;
    bool handedOver_ = false;
};

}  // namespace kd
