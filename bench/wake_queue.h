// The window's event loop as far as a run needs it: the reader posts a wake,
// the loop takes it or times out for the next tick.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kd::bench {

class WakeQueue {
  public:
    using Clock = std::chrono::steady_clock;

    void Post() {
        {
            std::lock_guard lock(mutex_);
            ++pending_;
        }
        posted_.notify_one();
    }
    // True when a wake came before deadline.
    bool TakeBefore(Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_until(lock, deadline, [this] { return pending_ > 0; })) {
            return false;
        }
        --pending_;
        return true;
    }

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    int pending_ = 0;
};

}  // namespace kd::bench
