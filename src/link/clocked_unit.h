// What the simulated and the replayed unit share: there is no chip to set up,
// and their stream is timed by a byte clock that starts when the link opens
// the unit for streaming.
#pragma once

#include <cstdint>
#include <string>

#include "link/byte_clock.h"
#include "link/unit_driver.h"

namespace kd {

class ClockedUnit : public UnitDriver {
  public:
    bool Open(const std::string& description) override;
    void Close() override {}
    bool SetBaudRate(int32_t) override { return true; }
    bool SetDataCharacteristics(uint8_t, uint8_t, uint8_t) override { return true; }
    // A receive purge before the first read restarts the stream, so its first
    // byte is never dropped; a later one skips what is due but not yet read.
    bool Purge(uint32_t mask) override;
    bool SetRts() override { return true; }
    bool SetDtr() override { return true; }
    std::string Describe() const override { return description_; }

    // Bytes handed over per wake-up of the reader, as a real chip batches
    // them: waking the reader costs far more than decoding a byte.
    static constexpr int64_t kBatchBytes = 20;

  protected:
    ClockedUnit(std::string description, double speed)
        : description_(std::move(description)), clock_(speed) {}

    // The stream position up to which bytes are due now.
    virtual int64_t Due() const = 0;

    std::string description_;
    ByteClock clock_;
    int64_t position_ = 0;  // the next byte of the stream to hand over
    bool handedOver_ = false;
};

}  // namespace kd
