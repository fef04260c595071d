// profile: the sprint profile of a split test read from a data file.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "app/file_commands.h"
#include "argument_values.h"
#include "command_help.h"
#include "commands.h"
#include "data_file_reading.h"
#include "json_number.h"
#include "reports/store_sprint_profile.h"
#include "text_columns.h"

namespace kd::cli {

namespace {

constexpr const char* kProfileUsage =
    "kelvo-davod-cli profile FILE [--time-correction S] [--mass KG] [--height CM] [--json]\n\n"
    "Fits the sprint model v(t) = MSS (1 - e^(-t/TAU)) to the gates of a split test timed\n"
    "from the start signal (microphone or start block) and prints the figures with their\n"
    "units; with the subject's weight and height also the force-velocity profile.";

struct ProfileArguments {
    std::optional<std::string> timeCorrection;
    std::optional<std::string> mass;
    std::optional<std::string> height;
    bool json = false;
    std::vector<std::string> positionals;
};

struct ProfileSettings {
    std::string path;
    SprintProfileOptions options;
    bool json = false;
};

// Reads the settings from the arguments; an empty result names the usage error.
std::string ReadSettings(const ProfileArguments& arguments, ProfileSettings& settings) {
    if (arguments.positionals.size() != 1) {
        return "profile takes exactly one FILE";
    }
    settings.path = arguments.positionals[0];
    settings.json = arguments.json;
    if (arguments.timeCorrection) {
        const auto seconds = ParseNumber(*arguments.timeCorrection);
        if (!seconds) {
            return "--time-correction takes a number of seconds";
        }
        settings.options.fit.timeCorrection = *seconds;
    }
    struct BodyOption {
        const char* name;
        const std::optional<std::string>& text;
        std::optional<double>* target;
    };
    for (const BodyOption& option :
         {BodyOption{"mass", arguments.mass, &settings.options.massKg},
          BodyOption{"height", arguments.height, &settings.options.heightCm}}) {
        if (!option.text) {
            continue;
        }
        const auto value = ParseNumber(*option.text);
        if (!value || *value <= 0.0f) {
            return "--" + std::string(option.name) + " takes a number above 0";
        }
        *option.target = *value;
    }
    return {};
}

void WriteText(std::ostream& out, const SprintProfile& profile, double timeCorrection) {
    const SprintFit& fit = profile.fit;
    out << "Sprint profile of " << profile.gates.distances.size() << " gates, time correction "
        << FormatNumber("%.3f", timeCorrection) << " s\n"
        << "  MSS  " << FormatNumber("%9.3f", fit.model.maxSpeed) << " m/s\n"
        << "  TAU  " << FormatNumber("%9.3f", fit.model.timeConstant) << " s\n"
        << "  MAC  " << FormatNumber("%9.2f", fit.maxAcceleration) << " m/s²\n"
        << "  PMAX " << FormatNumber("%9.2f", fit.maxRelativePower) << " W/kg\n"
        << "  RSE  " << FormatNumber("%9.3f", fit.residualStandardError) << " s\n"
        << "\n  distance (m)  time (s)  model (s)  residual (s)\n";
    for (size_t i = 0; i < fit.residuals.size(); ++i) {
        const double time = profile.gates.times[i] + timeCorrection;
        out << "  " << FormatNumber("%12.1f", profile.gates.distances[i])
            << FormatNumber("%10.3f", time) << FormatNumber("%11.3f", time - fit.residuals[i])
            << FormatNumber("%14.3f", fit.residuals[i]) << "\n";
    }
    out << "\n";
    if (!profile.forceVelocity) {
        out << profile.forceVelocityNote << "\n";
        return;
    }
    const ForceVelocityFigures& fv = *profile.forceVelocity;
    out << "Force-velocity profile, body mass " << FormatNumber("%.1f", profile.massKg)
        << " kg, height " << FormatNumber("%.1f", profile.heightCm) << " cm\n"
        << "  F0       " << FormatNumber("%9.1f", fv.maxForce) << " N\n"
        << "  F0 rel   " << FormatNumber("%9.2f", fv.maxForceRelative) << " N/kg\n"
        << "  V0       " << FormatNumber("%9.3f", fv.maxVelocity) << " m/s\n"
        << "  Pmax     " << FormatNumber("%9.1f", fv.maxPower) << " W\n"
        << "  Pmax rel " << FormatNumber("%9.2f", fv.maxPowerRelative) << " W/kg\n"
        << "  FV slope " << FormatNumber("%9.3f", fv.slope) << " N·s/(kg·m)\n"
        << "  RFmax    " << FormatNumber("%9.3f", fv.maxRatioOfForces) << "\n"
        << "  Drf      " << FormatNumber("%9.3f", fv.ratioOfForcesDecrease) << " s/m\n";
}

void WriteJson(std::ostream& out, const SprintProfile& profile) {
    const SprintFit& fit = profile.fit;
    auto residuals = nlohmann::ordered_json::array();
    for (const double residual : fit.residuals) {
        residuals.push_back(JsonNumber(residual));
    }
    nlohmann::ordered_json figures;
    figures["MSS"] = JsonNumber(fit.model.maxSpeed);
    figures["TAU"] = JsonNumber(fit.model.timeConstant);
    figures["MAC"] = JsonNumber(fit.maxAcceleration);
    figures["PMAX"] = JsonNumber(fit.maxRelativePower);
    figures["RSE"] = JsonNumber(fit.residualStandardError);
    figures["residuals"] = residuals;
    if (const auto& fv = profile.forceVelocity) {
        figures["F0"] = JsonNumber(fv->maxForce);
        figures["F0_rel"] = JsonNumber(fv->maxForceRelative);
        figures["V0"] = JsonNumber(fv->maxVelocity);
        figures["Pmax"] = JsonNumber(fv->maxPower);
        figures["Pmax_rel"] = JsonNumber(fv->maxPowerRelative);
        figures["FV_slope"] = JsonNumber(fv->slope);
        figures["RFmax"] = JsonNumber(fv->maxRatioOfForces);
        figures["Drf"] = JsonNumber(fv->ratioOfForcesDecrease);
    }
    out << figures.dump() << "\n";
}

int Profile(const CLI::App& command, const ProfileArguments& arguments, Streams streams) {
    ProfileSettings settings;
    if (const std::string error = ReadSettings(arguments, settings); !error.empty()) {
        return ReportUsageError(command, error, streams);
    }
    const DataFileFormat* format = FormatOfPath(settings.path);
    if (format == nullptr) {
        return ReportUsageError(command, kDataFileExtensionError, streams);
    }
    LoadedTest test;
    ErrorStreamPrompts prompts(streams.err);
    if (!LoadDataFile(*format, settings.path, test.Target(), prompts)) {
        return kExitFailure;
    }
    const SprintProfileResult result = SprintProfileOf(*test.store, test.subject, settings.options);
    if (!result.profile) {
        streams.err << result.error << "\n";
        return kExitFailure;
    }
    if (settings.json) {
        WriteJson(streams.out, *result.profile);
        if (!result.profile->forceVelocity) {
            streams.err << result.profile->forceVelocityNote << "\n";
        }
    } else {
        WriteText(streams.out, *result.profile, settings.options.fit.timeCorrection);
    }
    return kExitSuccess;
}

}  // namespace

CommandRun DefineProfileCommand(CLI::App& command) {
    SetHelp(command, kProfileUsage);
    auto arguments = std::make_shared<ProfileArguments>();
    command.add_option("--time-correction", arguments->timeCorrection,
                       "seconds added to every time before the fit (default 0)");
    command.add_option("--mass", arguments->mass,
                       "body mass in kg, in place of the subject's weight");
    command.add_option("--height", arguments->height,
                       "body height in cm, in place of the subject's height");
    command.add_flag("--json", arguments->json,
                     "print one JSON object; a missing force part is explained on standard error");
    command.add_option("positionals", arguments->positionals);
    return [&command, arguments](Streams streams) { return Profile(command, *arguments, streams); };
}

}  // namespace kd::cli
