// profile: the sprint profile of a split test read from a data file.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "argument_values.h"
#include "base/field_validation.h"
#include "command_files.h"
#include "command_help.h"
#include "commands.h"
#include "data_file_reading.h"
#include "json_number.h"
#include "register/subject_record.h"
#include "reports/store_sprint_profile.h"
#include "text_columns.h"

namespace kd::cli {

namespace {

// Help text that DefineProfileCommand hands to SetHelp. The option ranges it names are the ones
// ReadSettings checks, so keep the two in step.
constexpr const char* kProfileUsage =
    "kelvo-davod-cli profile FILE [--time-correction S] [--mass KG] [--height CM] [--json]\n\n"
    "Fits the sprint model v(t) = MSS (1 - e^(-t/TAU)) to the gates of a split test timed\n"
    "from the start signal (microphone or start block) and prints the figures with their\n"
    "units; with the subject's weight and height also the force-velocity profile.";

// Filled by CLI11 from the options DefineProfileCommand declares. Numbers stay text so that
// ReadSettings can check them with the dialogs' words, and an option not given stays empty rather
// than reading as zero.
struct ProfileArguments {
    std::optional<std::string> timeCorrection;
    std::optional<std::string> mass;
    std::optional<std::string> height;
    bool json = false;
    std::vector<std::string> positionals;
};

// A start reacted to later than a second is no sprint start.
constexpr float kMaxTimeCorrectionS = 1.0f;

// The checked arguments: the data file's path, the fit and body options handed to SprintProfileOf,
// and whether to print JSON instead of text.
struct ProfileSettings {
    std::string path;
    SprintProfileOptions options;
    bool json = false;
};

// Reads the settings from the arguments; an empty result names the usage error.
std::string ReadSettings(const ProfileArguments& arguments, ProfileSettings& settings) {
    // No FILE, or more than one, is a usage error before any option is looked at.
    if (arguments.positionals.size() != 1) {
        return "profile takes exactly one FILE";
    }
    settings.path = arguments.positionals[0];
    settings.json = arguments.json;
    // The body's ranges are the subject dialog's, checked with the dialogs' words.
    struct NumberOption {
        const char* name;
        const std::optional<std::string>& text;
        float min;
        float max;
        const std::function<void(float)> take;
    };
    SprintProfileOptions& options = settings.options;
    // The table's order is time-correction, mass, height, so when several options are bad only the
    // first of them is reported.
    const NumberOption numberOptions[] = {
        {"time-correction", arguments.timeCorrection, -kMaxTimeCorrectionS, kMaxTimeCorrectionS,
         [&options](float value) { options.fit.timeCorrection = value; }},
        {"mass", arguments.mass, kMinRegisterWeight, kMaxRegisterWeight,
         [&options](float value) { options.massKg = value; }},
        {"height", arguments.height, kMinRegisterHeight, kMaxRegisterHeight,
         [&options](float value) { options.heightCm = value; }},
    };
    for (const NumberOption& option : numberOptions) {
        float value = 0.0f;
        // An option not given is skipped, which leaves its field in settings.options as it was.
        if (!option.text) {
            continue;
        }
        // A message from ValidateNumberField ends the whole read with the option's name in front,
        // as "--mass: " followed by the message. Otherwise value holds the number.
        if (const auto message = ValidateNumberField(*option.text, option.min, option.max, value)) {
            return "--" + std::string(option.name) + ": " + *message;
        }
        // Only a value that passed the check reaches options.
        option.take(value);
    }
    // An empty string tells Profile that the settings are complete.
    return {};
}

// The correction is passed in separately because each gate time is shown as read from the file
// plus that correction, the times the fit was made on.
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
    // Rows follow fit.residuals, so gates.times and gates.distances must hold at least as many
    // entries. The model column is the corrected time minus the residual: a time of 1.900 s with a
    // residual of 0.020 s shows a model time of 1.880 s.
    for (size_t i = 0; i < fit.residuals.size(); ++i) {
        const double time = profile.gates.times[i] + timeCorrection;
        out << "  " << FormatNumber("%12.1f", profile.gates.distances[i])
            << FormatNumber("%10.3f", time) << FormatNumber("%11.3f", time - fit.residuals[i])
            << FormatNumber("%14.3f", fit.residuals[i]) << "\n";
    }
    out << "\n";
    // Without force-velocity figures, the note saying why takes the place of that section.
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

// Unlike the text, the JSON holds only the figures and residuals, with no gate times or time
// correction. The force-velocity keys appear only when the profile has them.
void WriteJson(std::ostream& out, const SprintProfile& profile) {
    const SprintFit& fit = profile.fit;
    // ordered_json keeps keys in insertion order, so the object lists MSS first and any
    // force-velocity keys last.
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
    out << JsonText(figures) << "\n";
}

// Settings, format, file, fit and output follow one another, and each failure returns before the
// next step, so nothing reaches standard output for a bad argument, an unreadable file or a fit
// that fails.
int Profile(const CLI::App& command, const ProfileArguments& arguments, Streams streams) {
    ProfileSettings settings;
    if (const std::string error = ReadSettings(arguments, settings); !error.empty()) {
        return ReportUsageError(command, error, streams);
    }
    // The format comes from the path's extension. An unknown one is a usage error, reported before
    // the file is opened.
    const DataFileFormat* format = FormatOfPath(settings.path);
    if (format == nullptr) {
        return ReportUsageError(command, kDataFileExtensionError, streams);
    }
    LoadedTest test;
    // ReadTestFile writes its own message to streams.err, so only the exit code is returned here.
    if (!ReadTestFile("profile", *format, settings.path, test.Target(), streams.err)) {
        return kExitFailure;
    }
    const SprintProfileResult result = SprintProfileOf(*test.store, test.subject, settings.options);
    // A result without a profile carries its reason in result.error, printed after the file's
    // path.
    if (!result.profile) {
        streams.err << CommandPrefix("profile") << settings.path << ": " << result.error << "\n";
        return kExitFailure;
    }
    if (settings.json) {
        WriteJson(streams.out, *result.profile);
        // Standard output holds only the JSON object, so the note about a missing force-velocity
        // part goes to standard error, and the exit code stays success.
        if (!result.profile->forceVelocity) {
            streams.err << result.profile->forceVelocityNote << "\n";
        }
    } else {
        WriteText(streams.out, *result.profile, settings.options.fit.timeCorrection);
    }
    return kExitSuccess;
}

}  // namespace

// The arguments live in a shared_ptr held by the returned run: CLI11 writes into them while
// parsing, and the run reads them afterwards. The command is captured by reference and must
// outlive the run.
CommandRun DefineProfileCommand(CLI::App& command) {
    SetHelp(command, kProfileUsage);
    auto arguments = std::make_shared<ProfileArguments>();
    // The ranges in these help strings repeat the ones ReadSettings checks: kMaxTimeCorrectionS
    // and the register's weight and height limits.
    command
        .add_option("--time-correction", arguments->timeCorrection,
                    "seconds added to every time before the fit, -1 to 1 (default 0)")
        ->type_name("S");
    command
        .add_option("--mass", arguments->mass,
                    "body mass in kg, 15 to 250, in place of the subject's weight")
        ->type_name("KG");
    command
        .add_option("--height", arguments->height,
                    "body height in cm, 50 to 250, in place of the subject's height")
        ->type_name("CM");
    command.add_flag("--json", arguments->json,
                     "print one JSON object; a missing force part is explained on standard error");
    // Every word that is not an option lands here, so ReadSettings can count the words and report
    // too many or too few itself.
    command.add_option("positionals", arguments->positionals);
    return [&command, arguments](Streams streams) { return Profile(command, *arguments, streams); };
}

}  // namespace kd::cli
