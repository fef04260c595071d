// The real timing unit behind its FTDI USB serial chip, through libftdi.
//
// libftdi has no receive event and its read call keeps reading until its
// buffer is full, so WaitForData does one bulk transfer at a time on the
// device libftdi opened: the chip answers with two modem-status bytes and
// whatever it has received, which this driver queues.
//
// Transfers are paced kTransferInterval apart. Every wake-up of the reader
// costs far more than the bytes it brings, and the chip keeps what it receives
// meanwhile (at least 256 bytes, a quarter of a second of the unit's stream),
// so asking once per interval loses nothing and finds the latency timer
// expired: the chip answers at once instead of holding the transfer open.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "link/unit_driver.h"

struct ftdi_context;

namespace kd {

class FtdiDriver : public UnitDriver {
  public:
    static constexpr int kVendorId = 0x0403;
    // FT232R and FT232BM, FT-X series, FT232H: the single-port chips.
    static constexpr int kProductIds[] = {0x6001, 0x6015, 0x6014};
    // The chip sends what it has at least this often (ms).
    static constexpr uint8_t kLatencyTimerMs = 2;
    static constexpr std::chrono::milliseconds kTransferInterval{20};

    FtdiDriver() = default;
    ~FtdiDriver() override;
    FtdiDriver(const FtdiDriver&) = delete;
    FtdiDriver& operator=(const FtdiDriver&) = delete;

    bool Open(const std::string& description) override;
    void Close() override;
    bool SetBaudRate(int32_t baud) override;
    bool SetDataCharacteristics(uint8_t wordLength, uint8_t stopBits, uint8_t parity) override;
    bool Purge(uint32_t mask) override;
    bool SetRts() override;
    bool SetDtr() override;
    bool WaitForData(std::chrono::milliseconds timeout) override;
    int32_t QueuedBytes() override;
    int32_t Read(std::span<uint8_t> buffer) override;
    bool SetBitMode(uint8_t mask, uint8_t mode) override;
    std::string Describe() const override;

  private:
    bool OpenByDescription(const std::string& description);
    // One bulk transfer; false when it failed.
    bool Transfer(std::chrono::milliseconds timeout);

    ftdi_context* context_ = nullptr;
    std::deque<uint8_t> received_;
    std::vector<uint8_t> transfer_;
    std::chrono::steady_clock::time_point nextTransfer_{};
    bool gone_ = false;  // unplugged: every further transfer would fail at once
};

}  // namespace kd
