// The clock of a unit that sends one status byte per millisecond: byte n of
// its stream is due n + 1 ms after the stream began. Tests may run it faster
// than real time.
#pragma once

#include <chrono>
#include <cstdint>

namespace kd {

class ByteClock {
  public:
    using Clock = std::chrono::steady_clock;

    // speed: stream milliseconds per real millisecond.
    explicit ByteClock(double speed = 1.0) : speed_(speed > 0.0 ? speed : 1.0) {}

    void Restart() { origin_ = Clock::now(); }
    // The number of bytes due by now.
    int64_t Due() const;
    // When byte `index` falls due.
    Clock::time_point DueTime(int64_t index) const;

  private:
    double speed_;
    Clock::time_point origin_ = Clock::now();
};

}  // namespace kd
