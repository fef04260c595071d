// The operations the device link needs from a timing unit, whatever carries it:
// the real unit behind its FTDI chip, a simulated unit or a replayed recording.
//
// One driver object is one open of the unit. The link calls every operation on
// the user-interface thread, except that while a run streams the reader thread
// purges once and then calls WaitForData, QueuedBytes and Read. SetBitMode may
// come from the user-interface thread while the reader is waiting or reading,
// so every driver must allow that one overlap.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace kd {

// The unit is found by its USB product description; there is no other choice.
inline constexpr const char* kUnitDescription = "Vivedozoro";

inline constexpr int32_t kUnitBaudRate = 23040;
inline constexpr uint8_t kWordLength8 = 8;
inline constexpr uint8_t kOneStopBit = 0;
inline constexpr uint8_t kNoParity = 0;
inline constexpr uint32_t kPurgeReceive = 1;
inline constexpr uint32_t kPurgeTransmit = 2;
// The chip's CBUS bit-bang mode: the upper four mask bits make the four CBUS
// lines outputs, the lower four are their levels.
inline constexpr uint8_t kCbusBitMode = 0x20;

class UnitDriver {
  public:
    virtual ~UnitDriver() = default;

    // False when no unit with this description is present or it is held elsewhere.
    virtual bool Open(const std::string& description) = 0;
    virtual void Close() = 0;

    virtual bool SetBaudRate(int32_t baud) = 0;
    virtual bool SetDataCharacteristics(uint8_t wordLength, uint8_t stopBits, uint8_t parity) = 0;
    // mask: kPurgeReceive and/or kPurgeTransmit.
    virtual bool Purge(uint32_t mask) = 0;
    virtual bool SetRts() = 0;
    virtual bool SetDtr() = 0;

    // Returns true as soon as received bytes are queued, false once timeout has
    // passed without any. Honours the timeout also when the unit has gone.
    virtual bool WaitForData(std::chrono::milliseconds timeout) = 0;
    // The number of bytes in the receive queue.
    virtual int32_t QueuedBytes() = 0;
    // Reads up to buffer.size() queued bytes in arrival order; returns how many.
    virtual int32_t Read(std::span<uint8_t> buffer) = 0;

    virtual bool SetBitMode(uint8_t mask, uint8_t mode) = 0;

    // What the program shows for this unit; names a simulated or replayed unit as such.
    virtual std::string Describe() const = 0;
};

// Makes a driver for one open of the unit.
using UnitDriverFactory = std::function<std::unique_ptr<UnitDriver>()>;

}  // namespace kd
