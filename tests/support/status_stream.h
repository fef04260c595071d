// Builds streams of status bytes for decoder and link tests.
#pragma once

#include <cstdint>
#include <vector>

namespace kd::test {

class StatusStream {
  public:
    StatusStream& Repeat(uint8_t b, int count) {
        bytes_.insert(bytes_.end(), static_cast<size_t>(count), b);
        return *this;
    }
    StatusStream& Then(uint8_t b) { return Repeat(b, 1); }
    // Quiet bytes, then one photocell byte: an event `ticks` after the last clock restart.
    StatusStream& EventAfter(int ticks, uint8_t eventByte = 0x20) {
        return Repeat(0x00, ticks - 1).Then(eventByte);
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace kd::test
