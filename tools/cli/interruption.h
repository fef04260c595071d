// Ctrl-C (SIGINT) and SIGTERM during a run end it as ESC does instead of
// killing the tool, so that what was measured or recorded is kept; the tool
// then exits with the signal's usual status, 128 + its number.
#pragma once

namespace kd::cli {

// Catches the two signals while alive and restores their handling after.
class InterruptionCatcher {
  public:
    InterruptionCatcher();
    ~InterruptionCatcher();
    InterruptionCatcher(const InterruptionCatcher&) = delete;
    InterruptionCatcher& operator=(const InterruptionCatcher&) = delete;

    // The signal caught since construction, or 0; safe to poll from any thread.
    int Caught() const;
    // 128 + the signal caught.
    int ExitCode() const;
};

}  // namespace kd::cli
