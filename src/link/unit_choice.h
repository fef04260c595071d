// Chooses the timing unit from the environment variable KELVO_DAVOD_UNIT:
//
//   ftdi (or unset)   the real unit
//   simulator         a simulated unit playing a built-in run of each test
//   simulator:FILE    a simulated unit playing the scenario in FILE
//   replay:FILE       the raw status bytes recorded in FILE, at 1,000 a second
//
// A value that cannot be used is an error; there is never a silent fall-back
// to a simulated unit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/results_store.h"
#include "link/simulated_unit.h"
#include "link/unit_driver.h"

namespace kd {

inline constexpr const char* kUnitVariable = "KELVO_DAVOD_UNIT";
inline constexpr size_t kMaxRecordingBytes = 64 * 1024 * 1024;

struct UnitChoice {
    std::string description;  // what the program shows for the unit
    UnitDriverFactory factory;
    // What a simulated unit was sent; null for the real unit and a replay.
    std::shared_ptr<const SimulatorRecord> simulatorRecord;
};

// setting is the variable's value, empty when it is unset. The built-in
// simulator follows the runs of store, which must outlive the factory.
std::optional<UnitChoice> ChooseUnit(std::string_view setting, const ResultsStore& store,
                                     std::string& error);

std::optional<UnitChoice> ChooseUnitFromEnvironment(const ResultsStore& store, std::string& error);

}  // namespace kd
