// What the link benchmarks share: the CPU time of one thread, and a link
// whose reader thread can be watched.
#pragma once

#include <pthread.h>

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

}  // namespace kd::bench
