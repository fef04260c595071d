// profile: the sprint profile of a split test read from a data file.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <span>

#include "argument_parser.h"
#include "command_arguments.h"
#include "commands.h"
#include "app/file_commands.h"
#include "data_file_reading.h"
#include "reports/store_sprint_profile.h"

namespace kd::cli {

namespace {

constexpr const char* kUsage =
    "kelvo-davod-cli profile FILE [--time-correction S] [--mass KG] [--height CM] [--json]\n\n"
    "Fits the sprint model v(t) = MSS (1 - e^(-t/TAU)) to the gates of a split test timed\n"
    "from the start signal (microphone or start block) and prints the figures with their\n"
    "units; with the subject's weight and height also the force-velocity profile.";

struct ProfileSettings {
    std::string path;
    SprintProfileOptions options;
    bool json = false;
};

// Reads the settings from the arguments; an empty result names the usage error.
std::string ReadSettings(const ArgumentParser& parser, ProfileSettings& settings) {
    if (parser.Positionals().size() != 1) {
        return "profile takes exactly one FILE";
    }
    settings.path = parser.Positionals()[0];
    settings.json = parser.Flag("json");
    if (const auto text = parser.Value("time-correction")) {
        const auto seconds = ParseNumber(*text);
        if (!seconds) {
            return "--time-correction takes a number of seconds";
        }
        settings.options.fit.timeCorrection = *seconds;
    }
    struct BodyOption {
        const char* name;
        std::optional<double>* target;
    };
    for (const BodyOption& option : {BodyOption{"mass", &settings.options.massKg},
                                     BodyOption{"height", &settings.options.heightCm}}) {
        const auto text = parser.Value(option.name);
        if (!text) {
            continue;
        }
        const auto value = ParseNumber(*text);
        if (!value || *value <= 0.0f) {
            return "--" + std::string(option.name) + " takes a number above 0";
        }
        *option.target = *value;
    }
    return {};
}

// printf-style, so that the decimal separator follows the numeric locale.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void WriteText(std::ostream& out, const SprintProfile& profile, double timeCorrection) {
    const SprintFit& fit = profile.fit;
    out << "Sprint profile of " << profile.gates.distances.size() << " gates, time correction "
        << Format("%.3f", timeCorrection) << " s\n"
        << "  MSS  " << Format("%9.3f", fit.model.maxSpeed) << " m/s\n"
        << "  TAU  " << Format("%9.3f", fit.model.timeConstant) << " s\n"
        << "  MAC  " << Format("%9.2f", fit.maxAcceleration) << " m/s²\n"
        << "  PMAX " << Format("%9.2f", fit.maxRelativePower) << " W/kg\n"
        << "  RSE  " << Format("%9.3f", fit.residualStandardError) << " s\n"
        << "\n  distance (m)  time (s)  model (s)  residual (s)\n";
    for (size_t i = 0; i < fit.residuals.size(); ++i) {
        const double time = profile.gates.times[i] + timeCorrection;
        out << "  " << Format("%12.1f", profile.gates.distances[i]) << Format("%10.3f", time)
            << Format("%11.3f", time - fit.residuals[i]) << Format("%14.3f", fit.residuals[i])
            << "\n";
    }
    out << "\n";
    if (!profile.forceVelocity) {
        out << profile.forceVelocityNote << "\n";
        return;
    }
    const ForceVelocityFigures& fv = *profile.forceVelocity;
    out << "Force-velocity profile, body mass " << Format("%.1f", profile.massKg) << " kg, height "
        << Format("%.1f", profile.heightCm) << " cm\n"
        << "  F0       " << Format("%9.1f", fv.maxForce) << " N\n"
        << "  F0 rel   " << Format("%9.2f", fv.maxForceRelative) << " N/kg\n"
        << "  V0       " << Format("%9.3f", fv.maxVelocity) << " m/s\n"
        << "  Pmax     " << Format("%9.1f", fv.maxPower) << " W\n"
        << "  Pmax rel " << Format("%9.2f", fv.maxPowerRelative) << " W/kg\n"
        << "  FV slope " << Format("%9.3f", fv.slope) << " N·s/(kg·m)\n"
        << "  RFmax    " << Format("%9.3f", fv.maxRatioOfForces) << "\n"
        << "  Drf      " << Format("%9.3f", fv.ratioOfForcesDecrease) << " s/m\n";
}

// Shortest round-trip form with a decimal point, whatever the locale.
std::string JsonNumber(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {text, result.ptr};
}

void WriteJson(std::ostream& out, const SprintProfile& profile) {
    const SprintFit& fit = profile.fit;
    out << "{\"MSS\":" << JsonNumber(fit.model.maxSpeed)
        << ",\"TAU\":" << JsonNumber(fit.model.timeConstant)
        << ",\"MAC\":" << JsonNumber(fit.maxAcceleration)
        << ",\"PMAX\":" << JsonNumber(fit.maxRelativePower)
        << ",\"RSE\":" << JsonNumber(fit.residualStandardError) << ",\"residuals\":[";
    for (size_t i = 0; i < fit.residuals.size(); ++i) {
        out << (i ? "," : "") << JsonNumber(fit.residuals[i]);
    }
    out << "]";
    if (const auto& fv = profile.forceVelocity) {
        out << ",\"F0\":" << JsonNumber(fv->maxForce)
            << ",\"F0_rel\":" << JsonNumber(fv->maxForceRelative)
            << ",\"V0\":" << JsonNumber(fv->maxVelocity) << ",\"Pmax\":" << JsonNumber(fv->maxPower)
            << ",\"Pmax_rel\":" << JsonNumber(fv->maxPowerRelative)
            << ",\"FV_slope\":" << JsonNumber(fv->slope)
            << ",\"RFmax\":" << JsonNumber(fv->maxRatioOfForces)
            << ",\"Drf\":" << JsonNumber(fv->ratioOfForcesDecrease);
    }
    out << "}\n";
}

}  // namespace

int RunProfileCommand(std::span<const std::string> args, Streams streams) {
    ArgumentParser parser(kUsage);
    parser.AddOption("time-correction", "seconds added to every time before the fit (default 0)");
    parser.AddOption("mass", "body mass in kg, in place of the subject's weight");
    parser.AddOption("height", "body height in cm, in place of the subject's height");
    parser.AddFlag("json",
                   "print one JSON object; a missing force part is explained on standard error");
    if (const auto exit = ParseCommandArguments(parser, "profile", args, streams)) {
        return *exit;
    }
    ProfileSettings settings;
    if (const std::string error = ReadSettings(parser, settings); !error.empty()) {
        return ReportUsageError(parser, "profile", error, streams);
    }
    const DataFileFormat* format = FormatOfPath(settings.path);
    if (format == nullptr) {
        return ReportUsageError(parser, "profile", kDataFileExtensionError, streams);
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

}  // namespace kd::cli
