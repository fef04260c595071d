#include "link/byte_clock.h"

#include <cmath>

namespace kd {

int64_t ByteClock::Due() const {
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - origin_;
    return static_cast<int64_t>(std::floor(elapsed.count() * speed_));
}

ByteClock::Clock::time_point ByteClock::DueTime(int64_t index) const {
    const std::chrono::duration<double, std::milli> offset(static_cast<double>(index + 1) / speed_);
    // A microsecond late rather than a rounding error early, which would wake too soon.
    return origin_ + std::chrono::ceil<Clock::duration>(offset) + std::chrono::microseconds(1);
}

}  // namespace kd
