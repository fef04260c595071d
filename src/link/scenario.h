// A simulated unit's stream: timed pulses on its three input lines and spans
// in which it sends nothing. Millisecond n of a scenario is byte n of the
// stream, counted from the moment the stream began.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kd {

inline constexpr int64_t kNever = std::numeric_limits<int64_t>::max() / 4;

struct Pulse {
    int64_t at = 0;
    int64_t duration = 0;
    uint8_t bits = 0;  // kStartBlockBit, kMicrophoneBit and/or kPhotocellBit
};

struct Silence {
    int64_t at = 0;
    int64_t duration = kNever;  // kNever: the unit never sends again, as if unplugged
};

struct Scenario {
    std::vector<Pulse> pulses;
    std::vector<Silence> silences;
};

// Turns a scenario into status bytes. Byte n is the OR of the lines of every
// pulse covering millisecond n; a millisecond inside a silence sends no byte.
// Queries move forward only: each `from` is at least the previous one.
class ScenarioPlayer {
  public:
    // Adds pulses and silences that begin at or after the last `from` asked about.
    void Add(const Scenario& more);
    // Forgets everything the scenario would do from millisecond `from` on.
    void DropFrom(int64_t from);

    // The first millisecond at or after `from` that sends a byte, or kNever.
    int64_t NextSent(int64_t from);
    // The number of bytes sent for the milliseconds [from, to).
    int64_t CountSent(int64_t from, int64_t to);
    // The byte of millisecond `at`, which must send one.
    uint8_t StatusAt(int64_t at);

  private:
    std::vector<Pulse> pulses_;      // in order of `at`
    std::size_t nextPulse_ = 0;      // pulses_ below it have begun
    std::vector<Pulse> active_;      // begun, perhaps ended
    std::vector<Silence> silences_;  // in order of `at`
};

}  // namespace kd
