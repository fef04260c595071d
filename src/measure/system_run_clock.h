// The real pauses and calendar, for the window and the command line.
#pragma once

#include <ctime>
#include <thread>

#include "measure/run_ports.h"

namespace kd {

class SystemRunClock : public RunClock {
  public:
    void Wait(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }
    int64_t CalendarNow() override { return static_cast<int64_t>(std::time(nullptr)); }
};

}  // namespace kd
