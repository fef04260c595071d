/*
 * Plays a recording back as a clocked unit. Due gives how many of its bytes the unit would have
 * sent by now, capped at the recording's size. WaitForData sleeps until a batch or the recording's
 * tail is due, and Read copies the due bytes from position_ and advances it. At kAsFastAsRead the
 * whole recording counts as due at once.
 */
#include "link/replay_driver.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <thread>

namespace kd {

// A null recording becomes an empty one, so recording_ is never null here; a batch below 1 is
// raised to 1.
ReplayDriver::ReplayDriver(std::shared_ptr<const std::string> recording, std::string description,
                           ReplayPace pace, int64_t batchBytes)
    : ClockedUnit(std::move(description), 1.0),
      recording_(recording ? std::move(recording) : std::make_shared<const std::string>()),
      pace_(pace),
      batchBytes_(std::max<int64_t>(batchBytes, 1)) {}

int64_t ReplayDriver::Due() const {
    const auto size = static_cast<int64_t>(recording_->size());
    return pace_ == ReplayPace::kAsFastAsRead ? size : std::min(clock_.Due(), size);
}

bool ReplayDriver::WaitForData(std::chrono::milliseconds timeout) {
    const auto deadline = ByteClock::Clock::now() + timeout;
    const auto size = static_cast<int64_t>(recording_->size());
    while (true) {
        const int64_t due = Due();
        // A tail shorter than a batch is still handed over once all of it is due: with 30 bytes
        // and batches of 20, bytes 20 to 29 count as ready when due reaches 30.
        if (due > position_ && (due - position_ >= batchBytes_ || due == size)) {
            return true;
        }
        // A used-up recording waits out the whole timeout and reports nothing, as an unplugged
        // unit would.
        if (position_ >= size) {
            std::this_thread::sleep_until(deadline);
            return false;
        }
        if (ByteClock::Clock::now() >= deadline) {
            return due > position_;
        }
        std::this_thread::sleep_until(
            std::min(deadline, clock_.DueTime(position_ + batchBytes_ - 1)));
    }
}

int32_t ReplayDriver::QueuedBytes() {
    return static_cast<int32_t>(
        std::min<int64_t>(Due() - position_, std::numeric_limits<int32_t>::max()));
}

int32_t ReplayDriver::Read(std::span<uint8_t> buffer) {
    handedOver_ = true;
    const auto count =
        static_cast<size_t>(std::clamp<int64_t>(Due() - position_, 0, std::ssize(buffer)));
    std::memcpy(buffer.data(), recording_->data() + position_, count);
    position_ += static_cast<int64_t>(count);
    return static_cast<int32_t>(count);
}

}  // namespace kd
