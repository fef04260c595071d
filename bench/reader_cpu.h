// What the link benchmarks share: the CPU time of one thread, and a link
// whose reader thread can be watched.
#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

namespace kd::bench {

inline double ThreadCpuSeconds(pthread_t thread) {
    clockid_t clock;
    timespec now{};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &now) != 0) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A reader launcher for DeviceLink that remembers the reader's handle.
inline auto RememberingLauncher(pthread_t& reader) {
    return [&reader](std::function<void()> body) {
        std::thread thread(std::move(body));
        reader = thread.native_handle();
        return thread;
    };
}

// A thread that only wakes every 20 ms, as often as the reader: what the
// operating system charges for the wake-ups alone, measured beside the reader.
class WakeFloor {
  public:
    WakeFloor()
        : thread_([this] {
              while (!stop_.load()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~WakeFloor() {
        stop_ = true;
        thread_.join();
    }
    WakeFloor(const WakeFloor&) = delete;
    WakeFloor& operator=(const WakeFloor&) = delete;

    double CpuSeconds() { return ThreadCpuSeconds(thread_.native_handle()); }

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace kd::bench
