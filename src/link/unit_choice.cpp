/*
 * Turns the unit setting, usually the kUnitVariable environment variable, into a UnitChoice. A
 * choice holds a description, a factory that makes a fresh driver on each call and, for
 * simulators, the shared SimulatorRecord. Scenario and recording files are read once here, so a
 * bad file is reported before any driver exists. Each call of the factory copies the scenario or
 * shares the recording.
 */
#include "link/unit_choice.h"

#include <cstdlib>

#include "datafiles/file_access.h"
#include "link/ftdi_driver.h"
#include "link/replay_driver.h"
#include "link/scenario_parser.h"

namespace kd {

namespace {

std::optional<std::string_view> FileAfter(std::string_view setting, std::string_view prefix) {
    // A plain prefix match, so the returned rest may be empty.
    if (setting.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    return setting.substr(prefix.size());
}

}  // namespace

std::optional<UnitChoice> ChooseUnit(std::string_view setting, const ResultsStore& store,
                                     std::string& error) {
    // Every error begins with the variable's name.
    const std::string variable = std::string(kUnitVariable) + ": ";
    if (setting.empty() || setting == "ftdi") {
        UnitChoice choice;
        // Only this temporary driver's Describe is called here.
        choice.description = FtdiDriver().Describe();
        choice.factory = [] { return std::make_unique<FtdiDriver>(); };
        return choice;
    }
    // One record per choice, handed to every simulated unit its factory makes and kept in the
    // choice, so bit-mode settings stay visible across opens.
    auto record = std::make_shared<SimulatorRecord>();
    const SimulatedUnit::Options options{1.0, record};
    if (setting == "simulator") {
        UnitChoice choice{"Simulated timing unit (built-in runs)", {}, record};
        // store is captured by reference, so the store must outlive the factory.
        choice.factory = [&store, options, description = choice.description] {
            return std::make_unique<SimulatedUnit>(store, description, options);
        };
        return choice;
    }
    if (const auto path = FileAfter(setting, "simulator:")) {
        if (path->empty()) {
            error = variable + "simulator: needs a scenario FILE";
            return std::nullopt;
        }
        Scenario scenario;
        if (!LoadScenarioFile(std::string(*path), scenario, error)) {
            error = variable + error;
            return std::nullopt;
        }
        UnitChoice choice{
            "Simulated timing unit (scenario " + std::string(*path) + ")", {}, record};
        // The scenario is copied into the factory and again into each unit, so every open plays it
        // from the start.
        choice.factory = [scenario, options, description = choice.description] {
            return std::make_unique<SimulatedUnit>(scenario, description, options);
        };
        return choice;
    }
    if (const auto path = FileAfter(setting, "replay:")) {
        if (path->empty()) {
            error = variable + "replay: needs a recorded FILE";
            return std::nullopt;
        }
        auto recording = std::make_shared<std::string>();
        switch (ReadFileBytes(std::string(*path), kMaxRecordingBytes, *recording)) {
            case FileRead::kUnreadable:
                error = variable + "cannot read the recording '" + std::string(*path) + "'";
                return std::nullopt;
            case FileRead::kTooLarge:
                error =
                    variable + "the recording '" + std::string(*path) + "' is larger than 64 MiB";
                return std::nullopt;
            case FileRead::kOk:
                break;
        }
        UnitChoice choice;
        choice.description = "Replayed timing unit (recording " + std::string(*path) + ")";
        // Converted to a shared const string, so every replay driver shares the one copy read
        // here.
        choice.factory = [recording = std::shared_ptr<const std::string>(std::move(recording)),
                          description = choice.description]() -> std::unique_ptr<UnitDriver> {
            // Replays from a setting are always paced at the unit's own rate.
            return std::make_unique<ReplayDriver>(recording, description, ReplayPace::kRealTime);
        };
        return choice;
    }
    // Anything else is refused, including names that differ only in case.
    error = variable + "unknown unit '" + std::string(setting) +
            "'; use ftdi, simulator, simulator:FILE or replay:FILE";
    return std::nullopt;
}

std::optional<UnitChoice> ChooseUnitFromEnvironment(const ResultsStore& store, std::string& error) {
    const char* setting = std::getenv(kUnitVariable);
    // An unset variable counts as empty and so selects the FTDI driver.
    return ChooseUnit(setting ? setting : "", store, error);
}

}  // namespace kd
