// The scenario parser on arbitrary text: whatever it accepts is written back
// as a scenario file that parses to the same events, and plays without fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/scenario.h"
#include "link/scenario_parser.h"

namespace {

constexpr const char* LineName(uint8_t bits) {
    switch (bits) {
        case 0x04:
            return "start-block";
        case 0x10:
            return "microphone";
        default:
            return "photocell";
    }
}

std::string Write(const kd::Scenario& scenario) {
    std::string text;
    for (const kd::Pulse& p : scenario.pulses) {
        text +=
            std::to_string(p.at) + " " + LineName(p.bits) + " " + std::to_string(p.duration) + "\n";
    }
    for (const kd::Silence& s : scenario.silences) {
        text += std::to_string(s.at) + " silence";
        if (s.duration != kd::kNever) {
            text += " " + std::to_string(s.duration);
        }
        text += "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kd::Scenario scenario;
    std::string error;
    if (!kd::ParseScenario(text, scenario, error)) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string written = Write(scenario);
    kd::Scenario again;
    if (!kd::ParseScenario(written, again, error) || Write(again) != written) {
        std::abort();
    }
    // A few steps of play, forward only, across the scenario's first events.
    kd::ScenarioPlayer player;
    player.Add(scenario);
    int64_t at = 0;
    for (int step = 0; step < 64; ++step) {
        const int64_t next = player.NextSent(at);
        if (next >= kd::kNever) {
            break;
        }
        if (player.CountSent(at, next + 1) != 1) {
            std::abort();
        }
        player.StatusAt(next);
        at = next + 1 + step * 97;
    }
    return 0;
}
